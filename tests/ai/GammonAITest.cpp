#include "ai/GammonAI.h"

#include "tests/ai/AllocationCount.h"
#include "tests/ai/PlainSearch.h"
#include "tests/ai/PlayedPositions.h"
#include "tests/support/BoardText.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <random>

#include <gtest/gtest.h>

namespace {

// Fifteen blots and nothing to block them: double 1s make the largest search we know of.
const char* const Heavy = "24:1 22:1 21:1 19:1 18:1 16:1 15:1 13:1 12:1 10:1 9:1 7:1 6:1 4:1 3:1 "
                          "/ off:15";

bool SameDice(const TGammonBones& a, const TGammonBones& b)
{
    return std::memcmp(a.Values, b.Values, sizeof a.Values) == 0;
}

// A position, a roll and the play the search must choose there.
struct PlayCase {
    const char* name;
    const char* board;
    TGammonBones dice;
    std::vector<TGammonMove> best;
    int32_t bestScore;
};

void ExpectPlays(std::initializer_list<PlayCase> cases)
{
    TGammonAI ai;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
            << c.name << ": " << c.board << " " << c.dice.Values[0] << "-" << c.dice.Values[1]);
        ai.FindBest(BoardFromText(c.board), c.dice);
        EXPECT_EQ(ai.Best.Items, c.best);
        EXPECT_EQ(ai.BestScore, c.bestScore);
    }
}

}

TEST(GammonAI, ChoosesTheFirstPlayInSearchOrderWithTheHighestScore)
{
    ExpectPlays({
        // Six plays reach 197, 24->21 21->20 among them; 8->5 6->5 comes first.
        {"3-1 makes the 5 point", InitialPosition, Dice(3, 1), {{8, 5, 3}, {6, 5, 1}}, 197},
        {"1-3: the 1 is tried first", InitialPosition, Dice(1, 3), {{6, 5, 1}, {8, 5, 3}}, 197},
        {"6-5 runs a back checker", InitialPosition, Dice(6, 5), {{24, 18, 6}, {18, 13, 5}}, 204},
        {"5-6 runs it too", InitialPosition, Dice(5, 6), {{24, 18, 6}, {18, 13, 5}}, 204},
        {"double 6", InitialPosition, Dice(6, 6, 6, 6),
            {{13, 7, 6}, {13, 7, 6}, {24, 18, 6}, {24, 18, 6}}, 217},
        {"double 5", InitialPosition, Dice(5, 5, 5, 5),
            {{8, 3, 5}, {8, 3, 5}, {13, 8, 5}, {13, 8, 5}}, 213},
        {"double 1", InitialPosition, Dice(1, 1, 1, 1),
            {{6, 5, 1}, {5, 4, 1}, {6, 5, 1}, {5, 4, 1}}, 197},
        // Leaves: 13->8 12->11 1311, 12->11 11->6 1308, 12->11 13->8 1311; 13->12 leaves no 5
        // and keeps no blot: 12 * 2 + 1300 = 1324.
        {"one move beats two", "off:13 12:1 13:1 / off:4 1:3 7:3 20:2 23:3", Dice(5, 1),
            {{13, 12, 1}}, 1324},
        // Row 1 holds 19 and 22: 193 from the points, 0 for the blot on 24, +100 for the two
        // checkers off the points, -1000 for the bar.
        {"no entry, no move", "bar:1 24:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:3 22:2", Dice(6, 3), {},
            -707},
        {"no dice left", InitialPosition, Dice(0, 0), {}, 193},
    });
}

// Leaves counts the full walk's leaves: every sequence, each copy of a double's moves included.
TEST(GammonAI, CountsEveryLeafOfTheFullWalk)
{
    struct Case {
        const char* board;
        int32_t die;
        int64_t leaves;
    };
    const Case cases[] = {
        {InitialPosition, 1, 5880},
        {InitialPosition, 2, 12912},
        {InitialPosition, 3, 12864},
        {InitialPosition, 4, 9864},
        {InitialPosition, 5, 360},
        {InitialPosition, 6, 1704},
        {Heavy, 1, 1018752},
    };
    TGammonAI ai;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.board << " double " << c.die);
        ai.FindBest(BoardFromText(c.board), Dice(c.die, c.die, c.die, c.die));
        EXPECT_EQ(ai.Leaves, c.leaves);
    }

    int64_t fewest = 1000000;
    int64_t most = 0;
    for (int32_t a = 1; a <= 6; ++a)
        for (int32_t b = 1; b <= 6; ++b)
            if (a != b) {
                ai.FindBest(BoardFromText(InitialPosition), Dice(a, b));
                fewest = std::min(fewest, ai.Leaves);
                most = std::max(most, ai.Leaves);
            }
    EXPECT_EQ(fewest, 14);
    EXPECT_EQ(most, 37);
}

// The search walks each of a double's copies of a move once and counts the leaves of the
// others; the plain walk goes down every copy. Mixed rolls first, then doubles alone.
TEST(GammonAI, AgreesWithAPlainSearch)
{
    TGammonAI ai;
    int index = 0;
    std::vector<PlayedPosition> cases = PlayedPositions(7031, 300, {.partlySpent = true});
    for (const PlayedPosition& c :
        PlayedPositions(4242, 100, {.partlySpent = true, .doublesOnly = true}))
        cases.push_back(c);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << index++);
        const PlainResult expected = PlainSearch(c.board, c.dice);
        ai.FindBest(c.board, c.dice);
        ASSERT_EQ(ai.Best.Items, expected.best);
        ASSERT_EQ(ai.BestScore, expected.bestScore);
        ASSERT_EQ(ai.Leaves, expected.leaves);
    }
}

TEST(GammonAI, BestIsALegalPlayScoringBestScoreAndInputsStayUnchanged)
{
    TGammonAI ai;
    TGammonMover mover;
    int index = 0;
    for (const auto& c : PlayedPositions(90210, 300, {.partlySpent = true})) {
        SCOPED_TRACE(testing::Message() << "case " << index++);
        const TGammonBoard board = c.board;
        const TGammonBones dice = c.dice;
        ai.FindBest(board, dice);
        ASSERT_EQ(board, c.board);
        ASSERT_TRUE(SameDice(dice, c.dice));
        ASSERT_LE(ai.Best.Count(), dice.CountLeft());

        TGammonBoard replayed = board;
        TGammonBones diceLeft = dice;
        for (const TGammonMove& move : ai.Best.Items) {
            mover.Generate(replayed, diceLeft);
            ASSERT_NE(std::find(mover.Moves.Items.begin(), mover.Moves.Items.end(), move),
                mover.Moves.Items.end())
                << move;
            replayed.ApplyMove(move);
            diceLeft.UseDie(move.Die);
        }
        EXPECT_EQ(ai.BestScore, replayed.Score());

        const std::vector<TGammonMove> first = ai.Best.Items;
        const int32_t firstScore = ai.BestScore;
        ai.FindBest(board, dice);
        EXPECT_EQ(ai.Best.Items, first);
        EXPECT_EQ(ai.BestScore, firstScore);
    }
}

// The search runs inside one timer tick of every computer turn; once built it takes no memory,
// whatever the roll: a double, a non-double, a pass, a checker on the bar, the largest search.
TEST(GammonAI, FindBestAllocatesNothing)
{
    const PlayedPosition cases[] = {
        {BoardFromText(Heavy), Dice(1, 1, 1, 1)},
        {BoardFromText(InitialPosition), Dice(6, 5)},
        {BoardFromText(InitialPosition), Dice(0, 3, 3, 3)},
        {BoardFromText("bar:1 24:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:3 22:2"), Dice(6, 3)},
        {BoardFromText("bar:1 22:2 15:2 11:3 6:4 4:3 / bar:1 2:2 9:1 14:2 17:4 19:3 20:2"),
            Dice(3, 3, 3, 3)},
    };
    TGammonAI ai;
    const int64_t before = AllocationCount();
    for (const auto& c : cases)
        ai.FindBest(c.board, c.dice);
    EXPECT_EQ(AllocationCount(), before);
}

// The AI's signature: the plays it chooses in a few fixed positions. A change to the search or
// the score that alters them must be meant, and its commit says why; refactors leave them.
TEST(GammonAI, SignaturePlays)
{
    const char* const midGame = "24:1 20:2 13:4 8:3 6:4 5:1 / 1:1 3:2 12:4 17:3 19:3 21:2";
    ExpectPlays({
        {"mid-game", midGame, Dice(4, 2), {{5, 1, 4}, {8, 6, 2}}, 281},
        {"mid-game double", midGame, Dice(6, 6, 6, 6),
            {{13, 7, 6}, {7, 1, 6}, {13, 7, 6}, {7, 1, 6}}, 301},
        {"race", "off:3 9:2 7:2 6:3 5:2 4:2 2:1 / off:2 18:3 19:3 20:2 22:3 23:2", Dice(5, 3),
            {{7, 2, 5}, {7, 4, 3}}, 526},
        {"both on the bar", "bar:1 22:2 15:2 11:3 6:4 4:3 / bar:1 2:2 9:1 14:2 17:4 19:3 20:2",
            Dice(3, 3, 3, 3), {{25, 22, 3}, {15, 12, 3}, {12, 9, 3}, {9, 6, 3}}, 393},
        {"bearing off", "off:8 6:2 5:2 3:2 1:1 / off:5 24:3 23:3 22:2 20:2", Dice(6, 4),
            {{6, 0, 6}, {5, 1, 4}}, 995},
    });
}
