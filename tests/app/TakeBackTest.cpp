// Taking back the human's moves: Ctrl+Z, Backspace and «вернуть ход», through the main window.
#include "tests/app/FormTest.h"

#include <array>
#include <vector>

using namespace testing_app;

namespace {

enum class Way { CtrlZ, Backspace, Button };

class TakeBack : public FormTest {
protected:
    // Shortcuts act only in the active window.
    void Activate()
    {
        Show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    void TakeBackBy(Way way)
    {
        switch (way) {
        case Way::CtrlZ:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
            break;
        case Way::Backspace:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            break;
        case Way::Button:
            QTest::mouseClick(form.TakeBackButton, Qt::LeftButton);
            break;
        }
    }

    std::array<int32_t, 4> DiceLeft() const
    {
        const int32_t* values = form.Session.Sequencer.Bones->Values;
        return {values[0], values[1], values[2], values[3]};
    }
};

// What the board, the dice and the control held before a move.
struct Before {
    TGammonBoard Board;
    TGammonBones Dice;
    std::vector<TGammonMove> Moves;
};

std::array<int32_t, 4> Values(const TGammonBones& dice)
{
    return {dice.Values[0], dice.Values[1], dice.Values[2], dice.Values[3]};
}

}

TEST_F(TakeBack, UndoesTheTurnsMovesLastFirstExactly)
{
    Activate();
    struct Drop {
        int32_t From;
        int32_t To;
    };
    struct TakeBackCase {
        const char* Name;
        const char* Board;
        TGammonBones Dice;
        std::vector<Drop> Drops;
        const char* Played;
    };
    const TakeBackCase cases[] = {
        {"plain moves", InitialPosition, Dice(6, 5), {{24, 18}, {13, 8}},
            "24:1 18:1 13:4 8:4 6:5 / 1:2 12:5 17:3 19:5"},
        {"a hit", "24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 18:1 19:4", Dice(6, 5), {{24, 18}},
            "24:1 18:1 13:5 8:3 6:5 / bar:1 1:2 12:5 17:3 19:4"},
        // The 6 would enter on 19, which is held.
        {"an entry from the bar", "bar:1 24:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5", Dice(6, 5),
            {{25, 20}}, "24:1 20:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5"},
        // The 5 bears off from 5; then the 3 bears off from 2, the highest point left. The turn,
        // and the game, is over until the sequencer's next tick sees it.
        {"bearing off", "5:1 2:1 off:13 / 19:15", Dice(3, 5), {{5, 0}, {2, 0}}, "off:15 / 19:15"},
        // Each die back in the slot it came from, so the dice and the list read as before.
        {"a double", InitialPosition, Dice(6, 6, 6, 6), {{24, 18}, {24, 18}, {13, 7}, {13, 7}},
            "18:2 13:3 8:3 7:2 6:5 / 1:2 12:5 17:3 19:5"},
    };
    const Way ways[] = {Way::CtrlZ, Way::Backspace, Way::Button};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ToHumanTurn(c.Board, c.Dice);
        EXPECT_FALSE(form.TakeBackButton->isEnabled());
        std::vector<Before> before;
        for (const Drop& drop : c.Drops) {
            before.push_back({*form.Session.Sequencer.Board, *form.Session.Sequencer.Bones, form.Control->Mover.Moves.Items});
            Drag(Anchor(drop.From), Anchor(drop.To));
            ASSERT_EQ(form.Session.Sequencer.Bones->CountLeft(), before.back().Dice.CountLeft() - 1)
                << drop.From << " to " << drop.To;
            EXPECT_TRUE(form.TakeBackButton->isEnabled());
        }
        EXPECT_EQ(*form.Session.Sequencer.Board, BoardFromText(c.Played));

        for (size_t n = before.size(); n-- > 0;) {
            SCOPED_TRACE(testing::Message() << "taking back move " << n);
            TakeBackBy(ways[n % 3]);
            EXPECT_EQ(*form.Session.Sequencer.Board, before[n].Board);
            EXPECT_EQ(DiceLeft(), Values(before[n].Dice));
            EXPECT_EQ(form.Control->Mover.Moves.Items, before[n].Moves);
            EXPECT_EQ(form.Control->InputState, InputMode::Picking);
            EXPECT_EQ(Shown(), Frame(before[n].Board, &before[n].Dice));
            EXPECT_EQ(form.TakeBackButton->isEnabled(), n > 0);
        }
        // Nothing further to take back.
        TakeBackBy(Way::CtrlZ);
        EXPECT_EQ(*form.Session.Sequencer.Board, BoardFromText(c.Board));
        EXPECT_EQ(DiceLeft(), Values(c.Dice));
        EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::HumanTurn);
    }
}

TEST_F(TakeBack, PutsALiftedCheckerBackFirst)
{
    Activate();
    ToHumanTurn(InitialPosition, Dice(6, 5));
    Drag(Anchor(24), Anchor(18));
    TGammonControl* control = form.Control.get();
    QTest::mouseMove(control, Anchor(13));
    QTest::mousePress(control, Qt::LeftButton, {}, Anchor(13));
    QTest::mouseMove(control, Anchor(8));
    ASSERT_EQ(control->InputState, InputMode::Dragging);

    TakeBackBy(Way::Backspace);
    EXPECT_EQ(*form.Session.Sequencer.Board, BoardFromText(InitialPosition));
    EXPECT_EQ(DiceLeft(), Values(Dice(6, 5)));
    EXPECT_EQ(control->InputState, InputMode::Picking);
    // The release of that drag finds nothing lifted.
    QTest::mouseRelease(control, Qt::LeftButton, {}, Anchor(8));
    EXPECT_EQ(*form.Session.Sequencer.Board, BoardFromText(InitialPosition));
    EXPECT_EQ(DiceLeft(), Values(Dice(6, 5)));
}

// The sequencer hands the turn over on the tick after the last move; until then the move can be
// taken back and the turn goes on. After it, nothing of the turn can be.
TEST_F(TakeBack, NothingOnceTheTurnHasPassedToTheComputer)
{
    Activate();
    ToHumanTurn(InitialPosition, Dice(6, 5));
    Drag(Anchor(24), Anchor(18));
    Drag(Anchor(13), Anchor(8));
    ASSERT_EQ(form.Control->InputState, InputMode::TurnOver);
    TakeBackBy(Way::CtrlZ);
    EXPECT_EQ(form.Control->InputState, InputMode::Picking);
    Ticks(1);
    EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::HumanTurn);

    Drag(Anchor(13), Anchor(8));
    ASSERT_EQ(form.Control->InputState, InputMode::TurnOver);
    Ticks(1);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
    ASSERT_FALSE(form.Session.Sequencer.HumanToMove);
    const TGammonBoard played = BoardFromText("24:1 18:1 13:4 8:4 6:5 / 1:2 12:5 17:3 19:5");
    EXPECT_FALSE(form.TakeBackButton->isEnabled());
    for (const Way way : {Way::CtrlZ, Way::Backspace, Way::Button}) {
        TakeBackBy(way);
        EXPECT_EQ(*form.Session.Sequencer.Board, played);
    }
    // Nor while the computer's checker is in the air.
    Ticks(15);
    form.Session.Sequencer.Bones->Assign(Dice(3, 1));
    Ticks(40);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::ComputerMoves);
    const TGammonBoard inFlight = *form.Session.Sequencer.Board;
    TakeBackBy(Way::CtrlZ);
    TakeBackBy(Way::Backspace);
    EXPECT_EQ(*form.Session.Sequencer.Board, inFlight);
    EXPECT_EQ(form.Control->InputState, InputMode::TurnOver);
}
