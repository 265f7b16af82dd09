#include "ai/GammonMatch.h"

#include "ai/GammonAI.h"
#include "ai/GammonNet.h"
#include "ai/GammonNetAI.h"
#include "ai/Levels.h"
#include "tests/ai/PlayedPositions.h"
#include "tests/support/BoardText.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A match between the greedy net and the normal level; every position, roll and play goes
// into `log`.
struct LoggedMatch {
    std::vector<std::string> log;
    gammon::GammonNetAI strong {gammon::GammonNet::Builtin(), 0};
    TGammonAI normal;
    int64_t wins[2] = {0, 0};

    void Play(uint64_t seed, int64_t games)
    {
        gammon::GammonMatch match(
            [this](const TGammonBoard& board, const TGammonBones& dice, TGammonMoves& play) {
                strong.FindBest(board, dice);
                play.Assign(strong.Best);
                Record(0, board, dice, play);
            },
            [this](const TGammonBoard& board, const TGammonBones& dice, TGammonMoves& play) {
                normal.FindBest(board, dice);
                play.Assign(normal.Best);
                Record(1, board, dice, play);
            },
            seed);
        match.Play(games);
        wins[0] = match.Wins[0];
        wins[1] = match.Wins[1];
    }

    void Record(
        int side, const TGammonBoard& board, const TGammonBones& dice, const TGammonMoves& play)
    {
        std::string line = std::to_string(side) + " " + BoardText(board) + "; "
            + std::to_string(dice.Values[0]) + std::to_string(dice.Values[1]) + ":";
        for (const TGammonMove& move : play.Items)
            line += " " + std::to_string(move.FromPoint) + "/" + std::to_string(move.ToPoint);
        log.push_back(line);
    }
};

}

TEST(GammonMatch, SameWeightsAndSeedPlayTheSameGames)
{
    LoggedMatch first, second, other;
    first.Play(77, 6);
    second.Play(77, 6);
    other.Play(78, 6);
    EXPECT_EQ(first.wins[0] + first.wins[1], 6);
    EXPECT_EQ(first.wins[0], second.wins[0]);
    EXPECT_EQ(first.log, second.log);
    EXPECT_NE(first.log, other.log);
}

// Each game starts from the initial position, the sides taking turns to move first, and
// ends with fifteen checkers off the winner's tray.
TEST(GammonMatch, SidesTakeTurnsStartingAndEveryGameIsFinished)
{
    LoggedMatch match;
    match.Play(5, 4);
    const std::string start = BoardText(BoardFromText(InitialPosition));
    std::vector<char> starters;
    for (std::size_t i = 0; i < match.log.size(); ++i)
        if (match.log[i].compare(2, start.size(), start) == 0)
            starters.push_back(match.log[i][0]);
    EXPECT_EQ(starters, (std::vector<char> {'0', '1', '0', '1'}));
    EXPECT_EQ(match.wins[0] + match.wins[1], 4);
}

// Wilson's interval, worked by hand: z = 1.96, n = 100, p = 0.5: centre 0.5, half-width
// 1.96 / 1.0384 * sqrt(0.0025 + 0.000096) = 0.0962; for 0 of 10 the top is 3.84 / 13.84.
TEST(GammonMatch, WinIntervalIsWilsons)
{
    struct Case {
        int64_t wins, games;
        double low, high;
    };
    const Case cases[] = {
        {50, 100, 0.4038, 0.5962},
        {0, 10, 0.0, 0.2775},
        {10, 10, 0.7225, 1.0},
        {9000, 10000, 0.8940, 0.9058},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wins << " of " << c.games);
        const auto interval = gammon::GammonMatch::WinInterval(c.wins, c.games);
        EXPECT_NEAR(interval.Low, c.low, 1e-4);
        EXPECT_NEAR(interval.High, c.high, 1e-4);
    }
}

// The window asks the player for its move: the normal level is the search, untouched, and the
// strong level the net with its look-ahead over the built-in weights.
TEST(Levels, LevelsPlayAsTheirChoosers)
{
    const auto normalPlayer = gammon::LevelOf(gammon::Level::Normal).Make();
    const auto strongPlayer = gammon::LevelOf(gammon::Level::Strong).Make();
    gammon::GammonPlayer& normal = *normalPlayer;
    gammon::GammonPlayer& strong = *strongPlayer;
    TGammonAI search;
    gammon::GammonNetAI net(gammon::GammonNet::Builtin());
    bool differ = false;
    for (const PlayedPosition& p : PlayedPositions(123, 40)) {
        SCOPED_TRACE(BoardText(p.board));
        normal.FindBest(p.board, p.dice);
        search.FindBest(p.board, p.dice);
        ASSERT_EQ(normal.Best.Items, search.Best.Items);
        strong.FindBest(p.board, p.dice);
        net.FindBest(p.board, p.dice);
        ASSERT_EQ(strong.Best.Items, net.Best.Items);
        differ = differ || strong.Best.Items != normal.Best.Items;
    }
    EXPECT_TRUE(differ);
}

// Every name a level is written under finds its own row, and no other text finds one.
TEST(Levels, NamesFindTheirRows)
{
    for (const gammon::LevelRow& row : gammon::Levels()) {
        SCOPED_TRACE(row.Name);
        ASSERT_NE(gammon::LevelNamed(row.Name), nullptr);
        EXPECT_EQ(gammon::LevelNamed(row.Name)->Id, row.Id);
        EXPECT_EQ(&gammon::LevelOf(row.Id), gammon::LevelNamed(row.Name));
    }
    for (const char* text : {"", "Normal", "strong ", "greedy"})
        EXPECT_EQ(gammon::LevelNamed(text), nullptr) << text;
}
