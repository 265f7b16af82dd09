// The player's record from lists of game summaries, without a database.
#include "store/GameStatistics.h"

#include <gtest/gtest.h>

using gammon::GameResult;
using gammon::GameSummary;
using gammon::GroupStatistics;

namespace {

// One-letter names let a list of results read as a line of play, oldest game first.
constexpr GameResult W = GameResult::Won;
constexpr GameResult L = GameResult::Lost;
constexpr GameResult A = GameResult::Abandoned;
constexpr GameResult U = GameResult::Unfinished;

// Every game gets the same level and rules, no judged plays and no loss. That is why the groups
// expected from these lists have 0 judged plays and an empty average rather than 0.0.
std::vector<GameSummary> Games(
    const char* level, const char* rules, std::initializer_list<GameResult> results)
{
    std::vector<GameSummary> games;
    for (GameResult result : results)
        games.push_back({level, rules, result, 0, 0.0});
    return games;
}

}

TEST(GameStatistics, CountsEachLevelAndRulesApart)
{
    const struct {
        const char* name;
        std::vector<GameSummary> games;
        // After level and rules, a group holds finished games, wins, percent won, the streak at
        // the end, the longest streak, abandoned games, judged plays and average loss. W A W U L A
        // gives 3 finished, 2 won, 200/3 percent, streaks 0 and 2, and 2 abandoned; the unfinished
        // game is counted nowhere.
        std::vector<GroupStatistics> expected;
    } cases[] = {
        {"no games", {}, {}},
        {"a streak running at the end", Games("normal", "free", {W, L, W, W, L, W, W, W}),
            {{"normal", "free", 8, 6, 75.0, 3, 3, 0, 0, std::nullopt}}},
        {"the longest streak before the last loss", Games("normal", "free", {W, W, W, W, L, W, L}),
            {{"normal", "free", 7, 5, 500.0 / 7, 0, 4, 0, 0, std::nullopt}}},
        // A game left for a new one, or cut off, is neither won nor lost: it doesn't break a run.
        {"abandoned and unfinished games", Games("strong", "free", {W, A, W, U, L, A}),
            {{"strong", "free", 3, 2, 200.0 / 3, 0, 2, 2, 0, std::nullopt}}},
        {"only abandoned", Games("strong", "standard", {A}),
            {{"strong", "standard", 0, 0, 0.0, 0, 0, 1, 0, std::nullopt}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gammon::ComputeStatistics(c.games).Groups, c.expected);
    }

    // Interleaved groups keep their own streaks, listed by level's order, then rules.
    const std::vector<GameSummary> mixed = {
        {"strong", "free", W, 0, 0.0},
        {"normal", "standard", W, 0, 0.0},
        {"normal", "free", L, 0, 0.0},
        {"strong", "free", W, 0, 0.0},
        {"normal", "standard", L, 0, 0.0},
        {"tutor", "free", W, 0, 0.0},
        {"strong", "free", L, 0, 0.0},
        {"normal", "free", W, 0, 0.0},
    };
    // The two strong wins have a normal loss between them and still make a streak of 2, which the
    // later strong loss ends.
    const std::vector<GroupStatistics> expected = {
        {"normal", "free", 2, 1, 50.0, 1, 1, 0, 0, std::nullopt},
        {"normal", "standard", 2, 1, 50.0, 0, 1, 0, 0, std::nullopt},
        {"strong", "free", 3, 2, 200.0 / 3, 0, 2, 0, 0, std::nullopt},
        {"tutor", "free", 1, 1, 100.0, 1, 1, 0, 0, std::nullopt},
    };
    EXPECT_EQ(gammon::ComputeStatistics(mixed).Groups, expected);
}

// The average is per judged play, not per game: a game of many judged plays weighs more.
TEST(GameStatistics, AveragesTheLossOfJudgedPlays)
{
    // The last two values are the count of judged plays and the sum of their losses. Normal adds
    // up to 0.8 over 16 plays, with the abandoned game's 6 included.
    const std::vector<GameSummary> games = {
        {"normal", "free", W, 10, 0.5},
        {"normal", "free", L, 0, 0.0},
        {"strong", "free", L, 2, 1.1},
        {"normal", "free", A, 6, 0.3},
    };
    const gammon::Statistics statistics = gammon::ComputeStatistics(games);
    // Stops the test here on a wrong count, since the lines below index both groups.
    ASSERT_EQ(statistics.Groups.size(), 2u);
    EXPECT_EQ(statistics.Groups[0].JudgedPlays, 16);
    EXPECT_DOUBLE_EQ(*statistics.Groups[0].AverageLoss, 0.8 / 16);
    EXPECT_DOUBLE_EQ(*statistics.Groups[1].AverageLoss, 0.55);
    EXPECT_EQ(statistics.JudgedPlays, 18);
    EXPECT_DOUBLE_EQ(*statistics.AverageLoss, 1.9 / 18);
}

TEST(GameStatistics, WinningSeriesOverTheLastGames)
{
    const struct {
        const char* name;
        std::vector<GameSummary> games;
        int32_t window;
        // One point per finished game: the percent won among the last `window` finished games, or
        // among those so far while there are fewer. With a window of 2, W W L L gives 100, 100,
        // 50, 0.
        std::vector<double> expected;
    } cases[] = {
        {"fewer games than the window", Games("normal", "free", {W, L, W}), 5,
            {100.0, 50.0, 200.0 / 3}},
        {"the window slides", Games("normal", "free", {W, W, L, L, W, L}), 2,
            {100.0, 100.0, 50.0, 0.0, 50.0, 50.0}},
        {"abandoned and unfinished games are not points", Games("normal", "free", {A, W, U, L, A}),
            3, {100.0, 50.0}},
        {"a window of one", Games("normal", "free", {L, W}), 1, {0.0, 100.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Vectors of doubles compare exactly, so thirds are written as quotients, not rounded
        // decimals.
        EXPECT_EQ(gammon::WinningSeries(c.games, c.window), c.expected);
    }
}
