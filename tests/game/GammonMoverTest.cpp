/*
 * Pins down what the move generator lists and what it leaves alone. A table compares whole lists,
 * order and duplicates included; a second test checks that generating changes neither argument; a
 * third plays random games. In those games the steps for one die are generate, pick, apply, spend,
 * repeated until nothing is listed, and then the board is flipped so that the next side also plays
 * as row 0.
 */
#include "game/GammonMover.h"

#include "tests/support/BoardText.h"

#include <cstring>
#include <random>

#include <gtest/gtest.h>

namespace {

// Joins whole copies of the list end to end, so the order stays slot by slot: two copies of a, b
// give a, b, a, b and not a, a, b, b.
std::vector<TGammonMove> Repeat(const std::vector<TGammonMove>& moves, int times)
{
    std::vector<TGammonMove> out;
    for (int i = 0; i < times; ++i)
        out.insert(out.end(), moves.begin(), moves.end());
    return out;
}

}

TEST(GammonMover, ListsExactlyTheLegalMovesInOrder)
{
    const std::vector<TGammonMove> threes = {{6, 3, 3}, {8, 5, 3}, {13, 10, 3}, {24, 21, 3}};
    struct Case {
        const char* name;
        const char* board;
        TGammonBones dice;
        std::vector<TGammonMove> expected;
    };
    // Moves come grouped by die slot, and within a slot by rising starting point. With 6-3 and
    // checkers on 4 and 2, the 6 bears off from 4 as nothing stands higher, but neither die may
    // take one off from 2 while 4 is occupied.
    const Case cases[] = {
        {"6-5 from the start: 19 and 1 blocked, no bearing off", InitialPosition, Dice(6, 5),
            {{8, 2, 6}, {13, 7, 6}, {24, 18, 6}, {8, 3, 5}, {13, 8, 5}}},
        {"5-6: the slot order decides the order", InitialPosition, Dice(5, 6),
            {{8, 3, 5}, {13, 8, 5}, {8, 2, 6}, {13, 7, 6}, {24, 18, 6}}},
        {"double 3 lists each move once per slot", InitialPosition, Dice(3, 3, 3, 3),
            Repeat(threes, 4)},
        {"three slots of a double left", InitialPosition, Dice(0, 3, 3, 3), Repeat(threes, 3)},
        {"must enter first", "bar:1 24:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5", Dice(6, 5),
            {{25, 20, 5}}},
        {"bar with no entry lists nothing else", "bar:1 24:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5",
            Dice(6, 6, 6, 6), {}},
        {"entry onto a blot", "bar:1 6:14 / 22:1 1:14", Dice(3, 4), {{25, 22, 3}, {25, 21, 4}}},
        {"larger die only from the highest home point", "off:10 4:2 2:3 / 24:15", Dice(6, 3),
            {{4, 0, 6}, {4, 1, 3}}},
        {"exact bear-off below the highest point", "off:10 4:2 2:3 / 24:15", Dice(6, 2),
            {{4, 0, 6}, {2, 0, 2}, {4, 2, 2}}},
        {"one checker, two dice bear it off", "off:14 4:1 / 24:15", Dice(6, 5),
            {{4, 0, 6}, {4, 0, 5}}},
        {"no bearing off with a checker outside", "off:13 7:1 3:1 / 24:15", Dice(3, 4),
            {{7, 4, 3}, {7, 3, 4}}},
        {"a blot is a target, a point of two is not", "10:15 / 7:1 6:2 off:12", Dice(3, 4),
            {{10, 7, 3}}},
        {"no dice", InitialPosition, Dice(0, 0), {}},
        {"all borne off", "off:15 / 1:15", Dice(6, 5), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GeneratedMoves(BoardFromText(c.board), c.dice), c.expected);
    }
}

TEST(GammonMover, GenerateLeavesBoardAndDiceUntouched)
{
    const TGammonBoard board = BoardFromText(InitialPosition);
    const TGammonBones dice = Dice(2, 2, 2, 2);
    TGammonBoard boardCopy = board;
    TGammonBones diceCopy = dice;
    TGammonMover mover;
    mover.Generate(boardCopy, diceCopy);
    EXPECT_EQ(board, boardCopy);
    EXPECT_EQ(0, std::memcmp(dice.Values, diceCopy.Values, sizeof dice.Values));
}

// Random games, each side playing random generated moves: the rules must keep every position
// valid and every generated move playable with a die left.
TEST(GammonMover, RandomGamesKeepEveryInvariant)
{
    // A fixed seed repeats the same games on each run, so the game and turn in a failure message
    // can be found again.
    std::mt19937 random(20261215);
    TGammonMover mover;
    for (int game = 0; game < 300; ++game) {
        TGammonBoard board;
        // The cap stops a game that never finishes, and the check after the loop then reports it.
        // The flip ending a turn puts a winner in row 1 by the time this condition is read.
        for (int turn = 0; turn < 1000 && !HasWon(board, 0) && !HasWon(board, 1); ++turn) {
            TGammonBones dice;
            dice.SetDice(
                1 + static_cast<int32_t>(random() % 6), 1 + static_cast<int32_t>(random() % 6));
            for (;;) {
                mover.Generate(board, dice);
                if (mover.Moves.Count() == 0)
                    break;
                const TGammonMove move = mover.Moves.Items[random() % mover.Moves.Items.size()];
                ASSERT_NE(std::find(std::begin(dice.Values), std::end(dice.Values), move.Die),
                    std::end(dice.Values));
                // A bear-off may use more pips than needed: 4 with a 6 gives -2, which is raised
                // to 0, the index for off.
                const int32_t expectedTarget = std::max(move.FromPoint - move.Die, 0);
                ASSERT_EQ(move.ToPoint, expectedTarget);
                board.ApplyMove(move);
                dice.UseDie(move.Die);
                ASSERT_TRUE(RowsValid(board)) << "game " << game << " turn " << turn;
            }
            // Two flips must give the position back. A copy is used because the game itself needs
            // just one flip here.
            TGammonBoard twice = board;
            twice.Flip();
            twice.Flip();
            ASSERT_EQ(twice, board);
            board.Flip();
        }
        EXPECT_TRUE(HasWon(board, 0) || HasWon(board, 1)) << "game " << game;
    }
}
