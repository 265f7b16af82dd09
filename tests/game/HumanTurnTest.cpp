/*
 * Tests a human player's turn at two levels. The first tests call Begin, FindMove, Play and
 * TakeBack directly; the table test starts with BeginTurn and sends lifts, drops, typed moves and
 * confirmations through Apply, which turns each result into a comparable Outcome. The turn works
 * on the board and dice it is given, so the tests own both, keep them alive for the whole turn and
 * read the effects of each move straight from them.
 */
#include "game/HumanTurn.h"

#include "tests/support/BoardText.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Looks a move up by its two points and returns it with the die it spends. The check is not fatal:
// when nothing is found, the test is marked as failed with the points printed, but it still runs
// on with the move as FindMove left it.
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
    // A copy, because playing changes `board` itself and the take-back has to be compared with the
    // position before it.
    const TGammonBoard start = board;
    gammon::HumanTurn turn;
    turn.Begin(board, dice);
    EXPECT_FALSE(turn.Over());
    EXPECT_TRUE(turn.CanMoveFrom(24));
    // Neither die moves a checker from 6: the 6 would bear it off while others stand outside the
    // home points, and the 5 lands on 1, which two opposing checkers hold.
    EXPECT_FALSE(turn.CanMoveFrom(6));
    EXPECT_FALSE(turn.CanTakeBack());

    turn.Play(Found(turn, 24, 18));
    EXPECT_EQ(board, BoardFromText("24:1 18:1 13:5 8:3 6:5 / bar:1 1:2 12:5 17:3 19:4"));
    // A spent die becomes 0 in its own slot and the other keeps its place, which is why the list
    // below is compared with the one for Dice(0, 5).
    EXPECT_EQ(dice.Values[0], 0);
    EXPECT_EQ(turn.Mover.Moves.Items, GeneratedMoves(board, Dice(0, 5)));

    ASSERT_TRUE(turn.TakeBack());
    EXPECT_EQ(board, start);
    EXPECT_EQ(dice.Values[0], 6);
    // Taking back restores three things together: the board, the spent die and the list of moves.
    // A stale list would still offer only the moves for the 5.
    EXPECT_EQ(turn.Mover.Moves.Items, GeneratedMoves(start, Dice(6, 5)));
    EXPECT_FALSE(turn.TakeBack());

    const TGammonMove first = Found(turn, 24, 18);
    turn.Play(first);
    // Looked up after the first move is played, so it comes from the list made for the new
    // position and the 5 alone.
    const TGammonMove second = Found(turn, 13, 8);
    turn.Play(second);
    EXPECT_TRUE(turn.Over());
    // The turn's moves in order, as the games database records them at the turn's end.
    ASSERT_EQ(turn.History.size(), 2u);
    EXPECT_EQ(turn.History[0].Move, first);
    EXPECT_EQ(turn.History[1].Move, second);
    // Each history entry holds the position before its move: here 13 still has five checkers and 8
    // has three, while the board after 13/8 has four on each.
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
    // Filled with values no lookup here would give, so the check below shows that a failed
    // FindMove leaves its output argument as it was.
    TGammonMove move {1, 2, 3};
    EXPECT_FALSE(turn.FindMove(4, 3, move));
    EXPECT_EQ(move, (TGammonMove {1, 2, 3}));
    turn.Play(Found(turn, 4, 0));
    EXPECT_TRUE(board.HasWon(0));
    // The 6 is still unspent, yet the turn is over: with all fifteen checkers off, no move is left
    // to list.
    EXPECT_TRUE(turn.Over());
}

// A closed board: the turn is over before it starts, and a reset forgets whatever was listed.
TEST(HumanTurn, NoLegalMoveIsOverAtOnce)
{
    // Entering with the 2 means point 23 and with the 3 point 22. Both are held by two checkers,
    // and with one on the bar nothing else may move.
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
    // From the start position 24/22 and 24/21 were both playable, so a refusal here shows that the
    // reset emptied the list.
    EXPECT_FALSE(turn.CanMoveFrom(24));
}

namespace {

using gammon::MoveFault;
using gammon::Rules;
using gammon::WrittenMove;

// One input operation of the turn, as the mouse, the keys or the move field give it.
enum class Op { Lift, Drop, PutBack, Typed, TakeBack, Confirm, Reset };

// Point is read only for Lift and Drop, and Moves only for Typed; the defaults let the other steps
// be written with the operation alone.
struct Step {
    Op Do;
    int32_t Point = 0;
    std::vector<WrittenMove> Moves = {};
};

Step Lift(int32_t from) { return {Op::Lift, from}; }
Step Drop(int32_t to) { return {Op::Drop, to}; }
Step Typed(std::vector<WrittenMove> moves) { return {Op::Typed, 0, std::move(moves)}; }
const Step PutBack {Op::PutBack};
const Step TakeBack {Op::TakeBack};
const Step Confirm {Op::Confirm};
const Step Reset {Op::Reset};

// What a step came to: whether it was done (for a typed move, its fault), the state after it and
// the whole position, a lifted checker counted where it came from.
struct Outcome {
    bool Done;
    InputMode State;
    std::string Board;
    MoveFault Fault = MoveFault::None;

    // The defaulted comparison takes in each field, so a step fails on a wrong state, position or
    // fault even when its done flag is right.
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out)
{
    // Indexed by the state's numeric value, so the names must stand in the order of InputMode's
    // values, and a state added there needs a name here.
    constexpr const char* States[] = {"Idle", "Picking", "Dragging", "Confirming", "TurnOver"};
    *out << (outcome.Done ? "done, " : "refused, ") << States[static_cast<int>(outcome.State)]
         << ", " << outcome.Board << ", fault " << static_cast<int>(outcome.Fault);
}

// Carries out one step on the turn and reads the state and position afterwards. PutBack and Reset
// give no answer, so `done` stays true for them, even for a PutBack with nothing lifted.
Outcome Apply(gammon::HumanTurn& turn, const Step& step)
{
    bool done = true;
    MoveFault fault = MoveFault::None;
    switch (step.Do) {
    case Op::Lift:
        done = turn.Lift(step.Point);
        break;
    case Op::Drop:
        done = turn.Drop(step.Point);
        break;
    case Op::PutBack:
        turn.PutBack();
        break;
    case Op::Typed:
        // A typed step has no yes or no of its own: it counts as done exactly when the fault is
        // None.
        fault = turn.PlayWritten(step.Moves).Fault;
        done = fault == MoveFault::None;
        break;
    case Op::TakeBack:
        done = turn.TakeBack();
        break;
    case Op::Confirm:
        done = turn.Confirm();
        break;
    case Op::Reset:
        turn.Reset();
        break;
    }
    return {done, turn.InputState, BoardText(turn.WholeBoard()), fault};
}

constexpr InputMode Idle = InputMode::Idle;
constexpr InputMode Picking = InputMode::Picking;
constexpr InputMode Dragging = InputMode::Dragging;
constexpr InputMode Confirming = InputMode::Confirming;
constexpr InputMode TurnOver = InputMode::TurnOver;

}

// Each row begins a turn and gives it input step by step; after every step the outcome is
// compared whole, and the borrowed board must be the whole position less a lifted checker.
TEST(HumanTurn, TakesInputStepByStep)
{
    // 6-5 here: 24/18 hits, then 13/8 ends the turn.
    const std::string hit = "24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 18:1 19:4";
    const std::string afterHit = "24:1 18:1 13:5 8:3 6:5 / bar:1 1:2 12:5 17:3 19:4";
    const std::string afterBoth = "24:1 18:1 13:4 8:4 6:5 / bar:1 1:2 12:5 17:3 19:4";
    // 6-3 here: only one die plays, and the standard rule asks for the 6.
    const std::string oneDie = "24:1 1:14 / 15:2 22:13";
    // After 24/18 the 3 would land on 15, held by two checkers, so the turn ends with one die
    // unspent.
    const std::string afterSix = "18:1 1:14 / 15:2 22:13";
    // After 24/21 the 6 would land on 15 as well, so either die shuts out the other.
    const std::string afterThree = "21:1 1:14 / 15:2 22:13";
    const std::string shut = "bar:1 6:14 / 18:3 19:2 20:2 21:2 22:2 23:2 24:2";

    struct Case {
        const char* name;
        std::string board;
        TGammonBones dice;
        Rules rules;
        bool confirm;
        // The state expected straight after BeginTurn, before the first step.
        InputMode begun;
        // Steps build on each other: an outcome is the result of its step and of those before it
        // in the row.
        std::vector<std::pair<Step, Outcome>> steps;
    };
    // A refused lift keeps the checker already in hand, while a refused drop puts it back: 24 to
    // 20 needs a 4, so the state returns to Picking. A take-back with no move played is refused
    // and leaves the checker lifted; with one played, it ends the drag and undoes the move. In the
    // typed row 13/7 is good by itself, but 24/19 meets four checkers, so the board stays as it
    // was. Typing 24/18 18/13 moves one checker twice, giving six on 13.
    const Case cases[] = {
        {"lift where a move starts, drop where it lands; anything else is refused", hit, Dice(6, 5),
            Rules::Free, false, Picking,
            {
                {Lift(6), {false, Picking, hit}},
                {Drop(18), {false, Picking, hit}},
                {Lift(24), {true, Dragging, hit}},
                {Lift(13), {false, Dragging, hit}},
                {Drop(20), {false, Picking, hit}},
                {Lift(24), {true, Dragging, hit}},
                {Drop(18), {true, Picking, afterHit}},
                {Lift(13), {true, Dragging, afterHit}},
                {Drop(8), {true, TurnOver, afterBoth}},
                {Lift(13), {false, TurnOver, afterBoth}},
                {Confirm, {false, TurnOver, afterBoth}},
            }},
        {"the last move waits for its confirmation, and can be taken back till then", hit,
            Dice(6, 5), Rules::Free, true, Picking,
            {
                {Confirm, {false, Picking, hit}},
                {Lift(24), {true, Dragging, hit}},
                {Drop(18), {true, Picking, afterHit}},
                {Lift(13), {true, Dragging, afterHit}},
                {Drop(8), {true, Confirming, afterBoth}},
                {Lift(8), {false, Confirming, afterBoth}},
                {Typed({{8, 2}}), {false, Confirming, afterBoth, MoveFault::NotYourTurn}},
                {TakeBack, {true, Picking, afterHit}},
                {Typed({{13, 8}}), {true, Confirming, afterBoth}},
                {Confirm, {true, TurnOver, afterBoth}},
                {Confirm, {false, TurnOver, afterBoth}},
            }},
        {"a lifted checker goes back before a take-back, a typed move and a reset", hit, Dice(6, 5),
            Rules::Free, false, Picking,
            {
                {Lift(24), {true, Dragging, hit}},
                {PutBack, {true, Picking, hit}},
                {PutBack, {true, Picking, hit}},
                {Lift(24), {true, Dragging, hit}},
                {TakeBack, {false, Dragging, hit}},
                {Typed({{24, 18}}), {true, Picking, afterHit}},
                {Lift(13), {true, Dragging, afterHit}},
                {TakeBack, {true, Picking, hit}},
                {Lift(13), {true, Dragging, hit}},
                {Typed({{24, 18}, {13, 8}}), {true, TurnOver, afterBoth}},
                {TakeBack, {true, Picking, afterHit}},
                {Lift(13), {true, Dragging, afterHit}},
                {Reset, {true, Idle, afterHit}},
                {Lift(13), {false, Idle, afterHit}},
                {Typed({{13, 8}}), {false, Idle, afterHit, MoveFault::NotYourTurn}},
            }},
        {"typed moves are all played or none", hit, Dice(6, 5), Rules::Free, false, Picking,
            {
                {Typed({{13, 7}, {24, 19}}), {false, Picking, hit, MoveFault::Blocked}},
                {Typed({{24, 18}, {13, 8}, {8, 2}}), {false, Picking, hit, MoveFault::NoDiceLeft}},
                {Typed({{24, 18}, {18, 13}}),
                    {true, TurnOver, "24:1 13:6 8:3 6:5 / bar:1 1:2 12:5 17:3 19:4"}},
            }},
        {"the free rule lets the smaller die play alone", oneDie, Dice(6, 3), Rules::Free, false,
            Picking,
            {
                {Lift(24), {true, Dragging, oneDie}},
                {Drop(21), {true, TurnOver, afterThree}},
            }},
        {"the standard rule asks for the larger die, by mouse and typed alike", oneDie, Dice(6, 3),
            Rules::Standard, false, Picking,
            {
                {Lift(24), {true, Dragging, oneDie}},
                {Drop(21), {false, Picking, oneDie}},
                {Typed({{24, 21}}), {false, Picking, oneDie, MoveFault::LargerDie}},
                {Lift(24), {true, Dragging, oneDie}},
                {Typed({{24, 18}}), {true, TurnOver, afterSix}},
            }},
        {"the standard rule's only move waits for its confirmation too", oneDie, Dice(6, 3),
            Rules::Standard, true, Picking,
            {
                {Lift(24), {true, Dragging, oneDie}},
                {Drop(18), {true, Confirming, afterSix}},
                {TakeBack, {true, Picking, oneDie}},
                {Typed({{24, 18}}), {true, Confirming, afterSix}},
                {Confirm, {true, TurnOver, afterSix}},
            }},
        {"a turn with nothing to play is over at once, with nothing to confirm", shut, Dice(2, 3),
            Rules::Standard, true, TurnOver,
            {
                {Lift(25), {false, TurnOver, shut}},
                {Confirm, {false, TurnOver, shut}},
                {Typed({{25, 23}}), {false, TurnOver, shut, MoveFault::NotYourTurn}},
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Board and dice are copied from the row because the turn changes them in place and the
        // table is constant.
        TGammonBoard board = BoardFromText(c.board);
        TGammonBones dice = c.dice;
        gammon::HumanTurn turn;
        // Rules and confirmation are set before the turn begins, since beginning it already
        // settles a state: the shut position asks for confirmation and must still start as
        // TurnOver.
        turn.PlayRules = c.rules;
        turn.ConfirmTurnEnd = c.confirm;
        turn.BeginTurn(board, dice);
        EXPECT_EQ(turn.InputState, c.begun);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            const auto& [step, outcome] = c.steps[i];
            Outcome expected = outcome;
            // Passing the expected text through a board and back gives it the same form as the
            // text Apply returns, so a row need not copy the writer's exact layout.
            expected.Board = BoardText(BoardFromText(expected.Board));
            EXPECT_EQ(Apply(turn, step), expected);
            TGammonBoard lifted = turn.WholeBoard();
            // While a checker is lifted, the turn's own board lacks it: after lifting from 24 with
            // two there, `board` has one and WholeBoard still two. PickedPoint is read only in
            // this state.
            if (turn.InputState == Dragging)
                --lifted.Points[0][turn.PickedPoint];
            // Checked after refused steps too, so a refusal that changed the board in passing
            // would show.
            EXPECT_EQ(board, lifted);
        }
    }
}
