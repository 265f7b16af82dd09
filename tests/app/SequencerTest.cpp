#include "tests/app/FailingAllocation.h"
#include "tests/app/FormTest.h"

#include <functional>

using namespace testing_app;

namespace {

class Sequencer : public FormTest {
protected:
    // A side's last checker is off, in the turn still going on: the tick that ends the turn ends
    // the game, with the other side to move, and the winner's text follows 30 ticks later.
    void ExpectGameOverOnTheNextTick(TurnPhase turn)
    {
        EXPECT_EQ(form.Session.Sequencer.Phase, turn);
        Ticks(1);
        EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::GameOver);
        EXPECT_EQ(form.Session.Sequencer.HumanToMove, turn == TurnPhase::ComputerMoves);
        ExpectWinnerOnTheThirtiethTick();
    }
};

}

TEST_F(Sequencer, BareBoardForSixteenTicksAfterNewGameThenTheRollForThirty)
{
    form.Session.Sequencer.Bones->Assign(Dice(0, 0));
    const TGammonBoard initial = BoardFromText(InitialPosition);
    for (int tick = 1; tick <= 15; ++tick) {
        Ticks(1);
        ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause) << "tick " << tick;
        ASSERT_EQ(Shown(), Frame(initial)) << "tick " << tick;
    }
    EXPECT_EQ(form.Session.Sequencer.Bones->Values[0], 0);

    Ticks(1);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::DiceShown);
    for (int32_t value : form.Session.Sequencer.Bones->Values)
        EXPECT_TRUE(value >= 0 && value <= 6);
    EXPECT_GE(form.Session.Sequencer.Bones->Values[0], 1);
    EXPECT_GE(form.Session.Sequencer.Bones->Values[1], 1);
    const QImage rolled = Shown();
    EXPECT_EQ(rolled, Frame(initial, form.Session.Sequencer.Bones.get()));

    for (int tick = 1; tick <= 29; ++tick) {
        Ticks(1);
        ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::DiceShown) << "tick " << tick;
    }
    EXPECT_EQ(Shown(), rolled);
    EXPECT_EQ(form.Control->InputState, InputMode::Idle);

    Ticks(1);
    EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::HumanTurn);
    EXPECT_EQ(form.Control->InputState, InputMode::Idle);
    Ticks(1);
    EXPECT_EQ(form.Control->InputState, InputMode::Picking);
    EXPECT_TRUE(form.Session.Sequencer.HumanToMove);
    EXPECT_EQ(Shown(), rolled);
}

TEST_F(Sequencer, HumanWithNoLegalMoveHandsOverOnTheFirstTickOfTheTurn)
{
    // Every entry point is closed to the checker on the bar.
    const char* board = "bar:1 6:14 / 18:3 19:2 20:2 21:2 22:2 23:2 24:2";
    ToHumanTurn(board, Dice(2, 3));
    EXPECT_EQ(form.Control->InputState, InputMode::TurnOver);
    EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
    EXPECT_FALSE(form.Session.Sequencer.HumanToMove);
    EXPECT_EQ(form.Session.Sequencer.Tick, 1);
    EXPECT_EQ(*form.Session.Sequencer.Board, BoardFromText(board));

    // The computer's roll follows the usual pause.
    Ticks(14);
    EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
    Ticks(1);
    EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::DiceShown);
}

TEST_F(Sequencer, ComputerWithNoLegalMovePlaysNothingAndTheHumanRollsNext)
{
    const char* board = "1:2 2:2 3:2 4:2 5:2 6:2 7:3 / bar:1 12:14";
    ToComputerTurn(board, Dice(3, 5));
    EXPECT_EQ(form.Session.Sequencer.Plan->Count(), 0);
    EXPECT_EQ(form.Session.Sequencer.PlanIndex, 0);

    Ticks(1);
    EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
    EXPECT_TRUE(form.Session.Sequencer.HumanToMove);
    EXPECT_EQ(form.Session.Sequencer.PlanIndex, -1);
    EXPECT_EQ(*form.Session.Sequencer.Board, BoardFromText(board));
    // Its dice still on show, and the board says why nothing moved.
    TBitmap expected(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight);
    form.Painter->DrawBoard(expected.Canvas(), *form.Session.Sequencer.Board);
    form.Painter->DrawDice(expected.Canvas(), *form.Session.Sequencer.Bones);
    form.Painter->DrawNotice(expected.Canvas(), QStringLiteral("Нет хода"));
    EXPECT_EQ(Shown(), expected.Pixels);

    Ticks(15);
    EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::DiceShown);
}

TEST_F(Sequencer, ComputerDoubleFliesFourMovesWithBothDiceShown)
{
    // The dark checkers' only play with 6-6: both from 1 to 7 to 13, since the light pair on 19
    // closes the way on. Which checker goes first is the search's choice.
    ToComputerTurn("19:2 3:13 / off:13 1:2", Dice(6, 6, 6, 6));
    ASSERT_EQ(form.Session.Sequencer.Plan->Count(), 4);

    TGammonBoard before = *form.Session.Sequencer.Board;
    const TGammonBones doubleSix = Dice(6, 6, 6, 6);
    for (int flight = 0; flight < 4; ++flight) {
        SCOPED_TRACE(flight);
        for (int tick = 1; tick <= 32; ++tick) {
            Ticks(1);
            ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::ComputerMoves);
            const TGammonMove move = form.Session.Sequencer.CurMove;
            ASSERT_TRUE(move.FromPoint == 1 || move.FromPoint == 7) << move;
            ASSERT_EQ(move.ToPoint, move.FromPoint + 6) << move;
            TGammonBoard lifted = before;
            --lifted.Points[1][move.FromPoint];
            ASSERT_EQ(*form.Session.Sequencer.Board, lifted) << "tick " << tick;
            const Flight onItsWay {move, tick * 3};
            ASSERT_EQ(Shown(), Frame(lifted, &doubleSix, &onItsWay)) << "tick " << tick;
        }
        const TGammonMove move = form.Session.Sequencer.CurMove;
        Ticks(1);
        --before.Points[1][move.FromPoint];
        ++before.Points[1][move.ToPoint];
        ASSERT_EQ(*form.Session.Sequencer.Board, before);
        EXPECT_EQ(Shown(), Frame(before, form.Session.Sequencer.Bones.get()));
        EXPECT_EQ(form.Session.Sequencer.Tick, 1);
        EXPECT_EQ(form.Session.Sequencer.PlanIndex, flight + 1);
    }
    EXPECT_EQ(*form.Session.Sequencer.Board, BoardFromText("19:2 3:13 / off:13 13:2"));
    for (int32_t value : form.Session.Sequencer.Bones->Values)
        EXPECT_EQ(value, 6);

    Ticks(1);
    EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
    EXPECT_TRUE(form.Session.Sequencer.HumanToMove);
    EXPECT_EQ(form.Session.Sequencer.PlanIndex, -1);
    EXPECT_EQ(Shown(), Frame(*form.Session.Sequencer.Board, form.Session.Sequencer.Bones.get()));
}

TEST_F(Sequencer, HitLandsOnTheFlightsLastTick)
{
    // Forced: the 4 hits on 5; the 6 is blocked from 1 (light pair on 7) and then from 5 (on 11).
    ToComputerTurn("24:10 11:2 7:2 5:1 / off:14 1:1", Dice(4, 6));
    ASSERT_EQ(form.Session.Sequencer.Plan->Count(), 1);
    for (int tick = 1; tick <= 32; ++tick) {
        Ticks(1);
        ASSERT_EQ(form.Session.Sequencer.Board->Points[0][5], 1) << "tick " << tick;
        ASSERT_EQ(form.Session.Sequencer.Board->Points[0][TGammonBoard::Bar], 0) << "tick " << tick;
    }
    Ticks(1);
    EXPECT_EQ(*form.Session.Sequencer.Board, BoardFromText("bar:1 24:10 11:2 7:2 / off:14 5:1"));
    Ticks(1);
    EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
    EXPECT_TRUE(form.Session.Sequencer.HumanToMove);
}

TEST_F(Sequencer, ComputerBearingOffItsLastCheckerEndsTheGame)
{
    ToComputerTurn("6:15 / off:14 24:1", Dice(6, 5));
    ASSERT_EQ(form.Session.Sequencer.Plan->Count(), 1);
    Ticks(33);
    EXPECT_EQ(form.Session.Sequencer.Board->Points[1][TGammonBoard::Off], TGammonBoard::CheckersPerSide);
    // Found only at the end of the turn, on the tick that finds the plan played out.
    ExpectGameOverOnTheNextTick(TurnPhase::ComputerMoves);
}

TEST_F(Sequencer, HumanBearingOffTheLastCheckerByMouseEndsTheGame)
{
    Show();
    ToHumanTurn("3:1 off:14 / 24:15", Dice(3, 4));
    Drag(Anchor(3), Anchor(TGammonBoard::Off));
    EXPECT_EQ(form.Session.Sequencer.Board->Points[0][TGammonBoard::Off], TGammonBoard::CheckersPerSide);
    EXPECT_EQ(form.Control->InputState, InputMode::TurnOver);
    ExpectGameOverOnTheNextTick(TurnPhase::HumanTurn);
}

// The winner's text comes back every 30 ticks for as long as the game stays over, whoever won.
TEST_F(Sequencer, WinnersTextIsRedrawnEveryThirtyTicks)
{
    for (const char* board : {"off:15 / 3:15", "3:15 / off:15"}) {
        SCOPED_TRACE(board);
        // Already over, so the end of the human's empty turn finds it.
        ToHumanTurn(board, Dice(0, 0));
        ExpectWinnerOnTheThirtiethTick();
        // Scribbled over, it comes back on the 60th tick and not before.
        form.Control->Buffer.Pixels.fill(Qt::black);
        ExpectWinnerOnTheThirtiethTick();
    }
}

TEST_F(Sequencer, NewGameInEveryPhaseStartsAfreshWithTheBareBoard)
{
    Show();
    struct Case {
        const char* name;
        std::function<void()> reach;
        TurnPhase phase;
    };
    const Case cases[] = {
        {"roll pause", [&] { Ticks(5); }, TurnPhase::RollPause},
        {"dice shown", [&] { Ticks(20); }, TurnPhase::DiceShown},
        {"human picking", [&] { ToHumanTurn(InitialPosition, Dice(6, 5)); }, TurnPhase::HumanTurn},
        {"computer mid-flight",
            [&] {
                ToComputerTurn(InitialPosition, Dice(3, 1));
                Ticks(10);
            },
            TurnPhase::ComputerMoves},
        {"game over",
            [&] {
                ToComputerTurn("6:15 / off:14 24:1", Dice(6, 5));
                Ticks(64);
            },
            TurnPhase::GameOver},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.NewGame();
        c.reach();
        ASSERT_EQ(form.Session.Sequencer.Phase, c.phase);
        const int32_t planIndex = form.Session.Sequencer.PlanIndex;

        QTest::mouseClick(form.Button1, Qt::LeftButton);
        EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
        EXPECT_EQ(form.Session.Sequencer.Tick, 0);
        EXPECT_TRUE(form.Session.Sequencer.HumanToMove);
        EXPECT_EQ(form.Session.Sequencer.PlanIndex, planIndex);
        EXPECT_EQ(form.Control->InputState, InputMode::Idle);
        EXPECT_EQ(*form.Session.Sequencer.Board, BoardFromText(InitialPosition));

        // No dice, flight or text survives the next tick.
        Ticks(1);
        EXPECT_EQ(Shown(), Frame(*form.Session.Sequencer.Board));
        Ticks(45);
        EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::HumanTurn);
        Ticks(1);
        EXPECT_EQ(form.Control->InputState, InputMode::Picking);
    }
}

// A key press on the focused button may start a new game while the mouse holds a checker.
TEST_F(Sequencer, NewGameMidDragDropsTheStaleMove)
{
    Show();
    ToHumanTurn("24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 20:5", Dice(6, 5));
    QTest::mouseMove(form.Control.get(), Anchor(24));
    QTest::mousePress(form.Control.get(), Qt::LeftButton, {}, Anchor(24));
    ASSERT_EQ(form.Control->InputState, InputMode::Dragging);
    QTest::mouseMove(form.Control.get(), Anchor(18));

    QTest::keyClick(form.Button1, Qt::Key_Space);
    EXPECT_EQ(*form.Session.Sequencer.Board, BoardFromText(InitialPosition));
    EXPECT_EQ(form.Control->InputState, InputMode::Idle);
    EXPECT_EQ(form.Control->Mover.Moves.Count(), 0);

    // The release that would have played 24/18 in the old game changes nothing.
    QTest::mouseRelease(form.Control.get(), Qt::LeftButton, {}, Anchor(18));
    EXPECT_EQ(*form.Session.Sequencer.Board, BoardFromText(InitialPosition));
    EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
    Ticks(47);
    EXPECT_EQ(form.Control->InputState, InputMode::Picking);
    EXPECT_EQ(*form.Session.Sequencer.Board, BoardFromText(InitialPosition));
}

// The failure staged is the heap running out as the computer's first plan is copied: the one
// kind of failure that the real work of a tick can meet, since the model trusts its callers and
// drawing reports nothing.
TEST_F(Sequencer, FailureInsideATickStopsTheGameForGood)
{
    const char* board = "24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 20:5";
    ToHumanTurn(board, Dice(0, 0));
    Ticks(15 + 29);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::DiceShown);
    ASSERT_FALSE(form.Session.Sequencer.HumanToMove);
    form.Timer.start();
    const QImage before = Shown();

    FailNextAllocation();
    Ticks(1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ERROR"));
    EXPECT_FALSE(form.Timer.isActive());
    // Nothing is put right: the board is still turned to the computer's view.
    EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::DiceShown);
    EXPECT_EQ(form.Session.Sequencer.Tick, 31);
    TGammonBoard turned = BoardFromText(board);
    turned.Flip();
    EXPECT_EQ(*form.Session.Sequencer.Board, turned);
    EXPECT_EQ(Shown(), before);

    Show();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
    EXPECT_EQ(*form.Session.Sequencer.Board, BoardFromText(InitialPosition));
    EXPECT_FALSE(form.Timer.isActive());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ERROR"));
}
