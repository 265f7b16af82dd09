/*
 * Checks the move list: adding, deleting from the end, copying, and mirroring a single move to the
 * other side's numbering. A move holds from, to and die, with 25 for the bar and 0 for borne off.
 */
#include "game/GammonMove.h"

#include "tests/support/BoardText.h"

#include <gtest/gtest.h>

TEST(GammonMoves, AddClampsNegativeTargetToBorneOff)
{
    TGammonMoves list;
    list.Add(8, 3, 5);
    // Bearing off from 4 with a 6 gives 4 - 6 = -2, stored as 0; the die stays 6.
    list.Add(4, -2, 6);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items[0], (TGammonMove {8, 3, 5}));
    EXPECT_EQ(list.Items[1], (TGammonMove {4, 0, 6}));
}

TEST(GammonMoves, DeleteLastRemovesOnlyTheLastAndIgnoresAnEmptyList)
{
    TGammonMoves list;
    list.DeleteLast();
    EXPECT_EQ(list.Count(), 0);
    list.Add(1, 2, 1);
    list.Add(3, 4, 1);
    list.Add(5, 6, 1);
    list.DeleteLast();
    EXPECT_EQ(list.Items, (std::vector<TGammonMove> {{1, 2, 1}, {3, 4, 1}}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(GammonMoves, AssignMakesAnIndependentCopy)
{
    TGammonMoves source, copy;
    // Assigning an empty list must drop this old entry.
    copy.Add(9, 9, 9);
    copy.Assign(source);
    EXPECT_EQ(copy.Count(), 0);

    source.Add(24, 18, 6);
    source.Add(18, 13, 5);
    copy.Assign(source);
    // Changes the source after the copy, which must still hold both moves.
    source.DeleteLast();
    source.Add(13, 7, 6);
    EXPECT_EQ(copy.Items, (std::vector<TGammonMove> {{24, 18, 6}, {18, 13, 5}}));
}

TEST(GammonMoves, MirrorMoveMapsPointsAndKeepsBarAndOff)
{
    struct Case {
        TGammonMove in, out;
    };
    // Points 1 to 24 become 25 - p, so 13 to 8 turns into 12 to 17. Bar and off must be exempt, or
    // 25 would become 0.
    const Case cases[] = {
        {{25, 19, 6}, {25, 6, 6}},
        {{3, 0, 3}, {22, 0, 3}},
        {{13, 8, 5}, {12, 17, 5}},
        {{24, 1, 2}, {1, 24, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.in));
        TGammonMove move = c.in;
        TGammonMoves::MirrorMove(move);
        EXPECT_EQ(move, c.out);
        TGammonMoves::MirrorMove(move);
        EXPECT_EQ(move, c.in);
    }
}
