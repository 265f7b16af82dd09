#include "ai/BearOff.h"

#include "ai/GammonPlays.h"
#include "tests/support/BoardText.h"

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

using gammon::BearOff;

// Checkers on the home points 1..6 at [1..6].
using Home = std::vector<int32_t>;

int32_t IndexOf(const Home& home) { return BearOff::Index(home.data()); }

std::vector<float> Rolls(const Home& home, int upTo)
{
    const float* chance = BearOff::Table().Chance(IndexOf(home));
    return std::vector<float>(chance, chance + upTo);
}

TGammonBoard BoardOf(const Home& own, const Home& other)
{
    TGammonBoard board = BoardFromText("/");
    int32_t ownLeft = TGammonBoard::CheckersPerSide, otherLeft = TGammonBoard::CheckersPerSide;
    for (int p = 1; p <= 6; ++p) {
        board.Points[0][p] = own[p];
        board.Points[1][25 - p] = other[p];
        ownLeft -= own[p];
        otherLeft -= other[p];
    }
    board.Points[0][TGammonBoard::Off] = ownLeft;
    board.Points[1][TGammonBoard::Off] = otherLeft;
    return board;
}

}

// Worked by hand. One checker on the 6 stays on only after 1-2, 1-3, 1-4, 2-3 (twice each)
// and 1-1: 9 rolls of 36, and any roll takes it off from where those leave it: 1.25 rolls.
// Two on the 6: a double of 3 or more takes both (4 rolls); most other rolls leave a checker
// that one more roll takes off.
TEST(BearOff, RollsToBearOffWorkedByHand)
{
    struct Case {
        const char* name;
        Home home;
        float mean;
        std::vector<float> rolls; // chance of exactly 0, 1, 2, 3 rolls
    };
    const Case cases[] = {
        {"nothing left", {0, 0, 0, 0, 0, 0, 0}, 0.0f, {1, 0, 0, 0}},
        {"one on the 1", {0, 1, 0, 0, 0, 0, 0}, 1.0f, {0, 1, 0, 0}},
        {"two on the 1", {0, 2, 0, 0, 0, 0, 0}, 1.0f, {0, 1, 0, 0}},
        // A double takes all four; any other roll two.
        {"four on the 1", {0, 4, 0, 0, 0, 0, 0}, 1.0f + 30.0f / 36.0f,
            {0, 6.0f / 36.0f, 30.0f / 36.0f, 0}},
        {"one on the 6", {0, 0, 0, 0, 0, 0, 1}, 1.25f, {0, 27.0f / 36.0f, 9.0f / 36.0f, 0}},
        // Two on the 2: a 1 beside a bigger die leaves one on the 1 (10 rolls); 1-1 takes
        // both, each by two steps.
        {"two on the 2", {0, 0, 2, 0, 0, 0, 0}, 1.0f + 10.0f / 36.0f,
            {0, 26.0f / 36.0f, 10.0f / 36.0f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(BearOff::Table().Mean(IndexOf(c.home)), c.mean);
        const std::vector<float> rolls = Rolls(c.home, 4);
        for (int n = 0; n < 4; ++n)
            EXPECT_NEAR(rolls[n], c.rolls[n], 1e-6) << n << " rolls";
    }
}

TEST(BearOff, EveryArrangementHasItsOwnIndex)
{
    std::vector<bool> seen(BearOff::Positions, false);
    int32_t count = 0;
    Home home(7, 0);
    // Every arrangement of up to fifteen, by counting in base 16 and keeping those that fit.
    for (int32_t code = 0; code < (1 << 24); ++code) {
        int32_t total = 0;
        for (int p = 1; p <= 6; ++p) {
            home[p] = (code >> (4 * (p - 1))) & 15;
            total += home[p];
        }
        if (total > TGammonBoard::CheckersPerSide)
            continue;
        const int32_t index = IndexOf(home);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, BearOff::Positions);
        ASSERT_FALSE(seen[index]) << "index " << index << " twice";
        seen[index] = true;
        ++count;
    }
    EXPECT_EQ(count, BearOff::Positions);
}

// The table's own walk of a roll's plays must agree with the game's rules: from random
// arrangements, the best of the positions GammonPlays reaches for each roll gives the mean.
TEST(BearOff, MeanFollowsFromTheBestOfTheRulesPlays)
{
    const BearOff& table = BearOff::Table();
    std::mt19937 random(7);
    gammon::GammonPlays plays;
    TGammonBones dice;
    for (int n = 0; n < 150; ++n) {
        Home home(7, 0);
        const int32_t checkers = 1 + static_cast<int32_t>(random() % 15);
        for (int32_t c = 0; c < checkers; ++c)
            ++home[1 + random() % 6];
        const TGammonBoard board = BoardOf(home, {0, 0, 0, 0, 0, 0, 15});
        float mean = 1.0f;
        for (int32_t a = 1; a <= 6; ++a)
            for (int32_t b = a; b <= 6; ++b) {
                dice.SetDice(a, b);
                plays.Generate(board, dice);
                float best = 1e9f;
                for (const auto& play : plays.Items) {
                    int32_t after[7];
                    for (int p = 1; p <= 6; ++p)
                        after[p] = play.Board.Points[0][p];
                    best = std::min(best, table.Mean(BearOff::Index(after)));
                }
                mean += (a == b ? 1.0f : 2.0f) / 36.0f * best;
            }
        SCOPED_TRACE(BoardText(board));
        ASSERT_NEAR(table.Mean(IndexOf(home)), mean, 1e-4);
        const float* rolls = table.Chance(IndexOf(home));
        float sum = 0.0f;
        for (int r = 0; r < BearOff::MaxRolls; ++r)
            sum += rolls[r];
        ASSERT_NEAR(sum, 1.0f, 1e-5);
    }
}

// Row 1 rolls first. Row 0 with one checker on its 1 wins only when row 1, one checker on its
// 6, misses: 9 of 36. Row 0 with everything off has won.
TEST(BearOff, ChanceAfterCountsWhoRollsFirst)
{
    const BearOff& table = BearOff::Table();
    const struct {
        const char* board;
        float chance;
    } cases[] = {
        {"1:1 off:14 / 19:1 off:14", 0.25f},
        {"6:1 off:14 / 24:1 off:14", 0.0f},
        {"off:15 / 19:15", 1.0f},
        // Both need exactly one roll: whoever rolls first wins.
        {"1:2 off:13 / 24:2 off:13", 0.0f},
    };
    for (const auto& c : cases) {
        const TGammonBoard board = BoardFromText(c.board);
        ASSERT_TRUE(BearOff::Applies(board)) << c.board;
        EXPECT_NEAR(table.ChanceAfter(board), c.chance, 1e-6) << c.board;
    }
    // Not with contact: a checker out of its home board or on the bar, on either side. Row 1's
    // bar was once forgotten, and the table judged positions where row 1 still had to enter.
    for (const char* board : {InitialPosition, "7:1 off:14 / 24:1 off:14",
             "1:1 off:14 / 18:1 off:14", "bar:1 off:14 / 24:1 off:14", "1:1 off:14 / bar:1 off:14"})
        EXPECT_FALSE(BearOff::Applies(BoardFromText(board))) << board;
}
