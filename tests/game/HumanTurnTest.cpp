#include "game/HumanTurn.h"

#include "tests/support/BoardText.h"

#include <gtest/gtest.h>

namespace {

TGammonMove Found(const gammon::HumanTurn& turn, int32_t from, int32_t to)
{
    TGammonMove move;
    EXPECT_TRUE(turn.FindMove(from, to, move)) << from << "/" << to;
    return move;
}

}

// A whole turn through the turn alone, as a keyboard or a hint will play it: a hit, taken back
// with the checker it hit, played again, then the other die ends the turn.
TEST(HumanTurn, MakesTakesBackAndFinishesATurn)
{
    TGammonBoard board = BoardFromText("24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 18:1 19:4");
    TGammonBones dice = Dice(6, 5);
    const TGammonBoard start = board;
    gammon::HumanTurn turn;
    turn.Begin(board, dice);
    EXPECT_FALSE(turn.Over());
    EXPECT_TRUE(turn.CanMoveFrom(24));
    EXPECT_FALSE(turn.CanMoveFrom(6));
    EXPECT_FALSE(turn.CanTakeBack());

    turn.Play(Found(turn, 24, 18));
    EXPECT_EQ(board, BoardFromText("24:1 18:1 13:5 8:3 6:5 / bar:1 1:2 12:5 17:3 19:4"));
    EXPECT_EQ(dice.Values[0], 0);
    EXPECT_EQ(turn.Mover.Moves.Items, GeneratedMoves(board, Dice(0, 5)));

    ASSERT_TRUE(turn.TakeBack());
    EXPECT_EQ(board, start);
    EXPECT_EQ(dice.Values[0], 6);
    EXPECT_EQ(turn.Mover.Moves.Items, GeneratedMoves(start, Dice(6, 5)));
    EXPECT_FALSE(turn.TakeBack());

    const TGammonMove first = Found(turn, 24, 18);
    turn.Play(first);
    const TGammonMove second = Found(turn, 13, 8);
    turn.Play(second);
    EXPECT_TRUE(turn.Over());
    // The turn's moves in order, as the games database records them at the turn's end.
    ASSERT_EQ(turn.History.size(), 2u);
    EXPECT_EQ(turn.History[0].Move, first);
    EXPECT_EQ(turn.History[1].Move, second);
    EXPECT_EQ(
        turn.History[1].Board, BoardFromText("24:1 18:1 13:5 8:3 6:5 / bar:1 1:2 12:5 17:3 19:4"));
    EXPECT_EQ(board, BoardFromText("24:1 18:1 13:4 8:4 6:5 / bar:1 1:2 12:5 17:3 19:4"));

    // Passed on: nothing of it can be taken back.
    turn.Forget();
    EXPECT_FALSE(turn.TakeBack());
    EXPECT_EQ(board, BoardFromText("24:1 18:1 13:4 8:4 6:5 / bar:1 1:2 12:5 17:3 19:4"));
}

// Bearing off from the 4 with 6-5: either die takes it off the board, and the later slot's die
// is the one spent, as the generator lists slot 0 first; asking for a place nothing reaches
// finds nothing.
TEST(HumanTurn, FindsTheLastListedMoveAndNothingElse)
{
    TGammonBoard board = BoardFromText("off:14 4:1 / 1:15");
    TGammonBones dice = Dice(6, 5);
    gammon::HumanTurn turn;
    turn.Begin(board, dice);
    EXPECT_EQ(Found(turn, 4, 0), (TGammonMove {4, 0, 5}));
    TGammonMove move {1, 2, 3};
    EXPECT_FALSE(turn.FindMove(4, 3, move));
    EXPECT_EQ(move, (TGammonMove {1, 2, 3}));
    turn.Play(Found(turn, 4, 0));
    EXPECT_TRUE(board.HasWon(0));
    EXPECT_TRUE(turn.Over());
}

// A closed board: the turn is over before it starts, and a reset forgets whatever was listed.
TEST(HumanTurn, NoLegalMoveIsOverAtOnce)
{
    TGammonBoard board = BoardFromText("bar:1 6:14 / 18:3 19:2 20:2 21:2 22:2 23:2 24:2");
    TGammonBones dice = Dice(2, 3);
    gammon::HumanTurn turn;
    turn.Begin(board, dice);
    EXPECT_TRUE(turn.Over());
    board = BoardFromText(InitialPosition);
    turn.Begin(board, dice);
    EXPECT_FALSE(turn.Over());
    turn.Reset();
    EXPECT_TRUE(turn.Over());
    EXPECT_FALSE(turn.CanMoveFrom(24));
}
