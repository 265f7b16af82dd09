/*
 * Checks the board's setup, moves, flip, home test and score against positions written as text,
 * which BoardFromText turns into boards. The row before the slash belongs to the side that moves,
 * the row after it to the opponent, and both number the points from the mover's side. Boards are
 * compared whole, so a change to an untouched point, bar or off count fails too.
 */
#include "game/GammonBoard.h"

#include "tests/support/BoardText.h"

#include <random>

#include <gtest/gtest.h>

namespace {

}

TEST(GammonBoard, NewAndSetUpBoardsHoldTheInitialPositionWhichFlipsToItself)
{
    TGammonBoard fresh;
    EXPECT_EQ(fresh, BoardFromText(InitialPosition));
    EXPECT_TRUE(RowsValid(fresh));

    // Starts with checkers on the bar and borne off, so a Setup that only filled the points would
    // leave them behind.
    TGammonBoard board = BoardFromText("bar:3 off:12 / 5:15");
    board.Setup();
    EXPECT_EQ(board, fresh);

    // A point p becomes 25 - p as the rows swap: 24:2 turns into 1:2, and 8:3 into 17:3.
    board.Flip();
    EXPECT_EQ(board, fresh);
}

TEST(GammonBoard, ApplyMove)
{
    struct Case {
        const char* name;
        const char* before;
        TGammonMove move;
        const char* after;
    };
    // Moves read from, to, die; 25 is the bar and 0 is off. Entering with a 3 lands on 25 - 3 =
    // 22.
    const Case cases[] = {
        {"plain move", InitialPosition, {8, 3, 5}, "24:2 13:5 8:2 6:5 3:1 / 1:2 12:5 17:3 19:5"},
        {"hits a lone checker", "13:15 / 10:1 19:14", {13, 10, 3}, "13:14 10:1 / bar:1 19:14"},
        {"bears off, never hits row 1's borne-off", "3:15 / off:4 20:11", {3, 0, 3},
            "3:14 off:1 / off:4 20:11"},
        {"enters from the bar", "bar:1 6:14 / 1:15", {25, 20, 5}, "20:1 6:14 / 1:15"},
        {"enters with a hit", "bar:1 6:14 / 22:1 1:14", {25, 22, 3}, "22:1 6:14 / bar:1 1:14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TGammonBoard board = BoardFromText(c.before);
        board.ApplyMove(c.move);
        EXPECT_EQ(board, BoardFromText(c.after));
    }
}

TEST(GammonBoard, FlipCarriesBarAndOffWithTheirRowAndMirrorsPoints)
{
    TGammonBoard board = BoardFromText("bar:2 off:3 5:10 / bar:1 off:4 7:10");
    board.Flip();
    EXPECT_EQ(board, BoardFromText("bar:1 off:4 18:10 / bar:2 off:3 20:10"));
    board.Flip();
    EXPECT_EQ(board, BoardFromText("bar:2 off:3 5:10 / bar:1 off:4 7:10"));
}

TEST(GammonBoard, AllHome)
{
    struct Case {
        const char* board;
        bool expected;
    };
    // Home is points 1 to 6, and borne-off checkers count as home. One checker on 7 or on the bar
    // is enough for false; the opponent's row has no say.
    const Case cases[] = {
        {"off:15 / 1:15", true},
        {"6:5 1:10 / 24:15", true},
        {"6:5 1:9 7:1 / 24:15", false},
        {"6:5 1:9 bar:1 / 24:15", false},
        {"off:14 2:1 / 3:15", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        EXPECT_EQ(BoardFromText(c.board).AllHome(), c.expected);
    }
}

TEST(GammonBoard, Score)
{
    struct Case {
        const char* board;
        int32_t expected;
    };
    // A checker on point p adds 24 - p, so the two on 24 add nothing to the 193. In the second
    // case 21 + 90 + 32 + 55 gives the 198.
    const Case cases[] = {
        // 5 x 11 + 3 x 16 + 5 x 18 from points 13, 8 and 6.
        {InitialPosition, 193},
        // 198 from the points, -13 for the blot on 3, +200 off the points, +100, -1000.
        {"bar:1 off:1 3:1 6:5 8:2 13:5 / bar:1 1:2 12:5 17:3 19:4", -515},
        {"off:15 / off:15", 1500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        EXPECT_EQ(BoardFromText(c.board).Score(), c.expected);
    }
}
