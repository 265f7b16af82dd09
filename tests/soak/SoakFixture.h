// SoakFixture: the main window driven by a seeded stream of ticks and mouse events, with the
// rules of play checked after every one of them.
#pragma once

#include "game/PlayRules.h"
#include "tests/app/FormTest.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace soak {

constexpr Qt::MouseButton MainButtons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};

// A race near its end: a few checkers a side in the home quarter, now and then one still on
// the bar, the rest borne off. Display numbering: row 1's home is 19..24.
inline TGammonBoard NearEnd(std::mt19937& random)
{
    TGammonBoard board;
    std::memset(board.Points, 0, sizeof board.Points);
    for (int row = 0; row < 2; ++row) {
        const int32_t left = 1 + static_cast<int32_t>(random() % 5);
        board.Points[row][TGammonBoard::Off] = TGammonBoard::CheckersPerSide - left;
        for (int32_t i = 0; i < left; ++i) {
            const int32_t point = 1 + static_cast<int32_t>(random() % 6);
            const bool onBar = random() % 10 == 0;
            ++board.Points[row][onBar ? TGammonBoard::Bar : row == 0 ? point : 25 - point];
        }
    }
    return board;
}

// Any position of play: fifteen a side spread anywhere, bars and trays included, no point
// held by both.
inline TGammonBoard Scattered(std::mt19937& random)
{
    TGammonBoard board;
    std::memset(board.Points, 0, sizeof board.Points);
    for (int i = 0; i < TGammonBoard::CheckersPerSide; ++i)
        ++board.Points[0][random() % 26];
    for (int i = 0; i < TGammonBoard::CheckersPerSide; ++i) {
        int32_t index = 0;
        do
            index = static_cast<int32_t>(random() % 26);
        while (index >= 1 && index <= 24 && board.Points[0][index] > 0);
        ++board.Points[1][index];
    }
    return board;
}

// What a run has been through, so that a test can show it didn't idle.
struct Reach {
    std::set<TurnPhase> Phases;
    std::set<InputMode> InputStates;
    int GamesOver = 0;
};

class SoakFixture : public testing_app::FormTest, public testing::WithParamInterface<uint32_t> {
protected:
    SoakFixture()
        : random(GetParam())
    {
    }

    std::mt19937 random;
    // Set by the first broken rule; every later step does nothing, so the run stops there.
    bool Broken = false;
    int64_t TickCount = 0;
    int64_t EventCount = 0;
    // Dice spent by the mouse: moves the human made.
    int64_t HumanMoves = 0;
    Reach Reached;

    int32_t Uniform(int32_t low, int32_t high)
    {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    }

    // Every rule of play that holds between two events, allowing for the one checker in the
    // air while the human drags or the computer's move flies.
    ::testing::AssertionResult Healthy() const
    {
        using ::testing::AssertionFailure;
        if (form.windowTitle() == QStringLiteral("ERROR"))
            return AssertionFailure() << "a tick failed";
        if (form.Session.Sequencer.Phase < TurnPhase::RollPause || form.Session.Sequencer.Phase > TurnPhase::GameOver)
            return AssertionFailure() << "phase " << testing::PrintToString(form.Session.Sequencer.Phase);
        const TGammonControl& control = *form.Control;
        const InputMode input = control.InputState;
        if (input != InputMode::Idle && input != InputMode::Picking && input != InputMode::Dragging
            && input != InputMode::Confirming && input != InputMode::TurnOver)
            return AssertionFailure() << "input state " << testing::PrintToString(input);
        // Only a turn of the human's with a move to take back and none left to play waits.
        if (input == InputMode::Confirming
            && (form.Session.Sequencer.Phase != TurnPhase::HumanTurn || !control.CanTakeBack() || !control.Turn.Over()
                || !form.Session.Chosen.ConfirmTurnEnd))
            return AssertionFailure() << "waiting for a confirmation that can't come";
        for (int32_t value : form.Session.Sequencer.Bones->Values)
            if (value < 0 || value > 6)
                return AssertionFailure() << "die " << value;

        TGammonBoard board = *form.Session.Sequencer.Board;
        if (input == InputMode::Dragging) {
            if (control.PickedPoint < 0 || control.PickedPoint > TGammonBoard::Bar)
                return AssertionFailure() << "picked from " << control.PickedPoint;
            ++board.Points[0][control.PickedPoint];
        }
        if (form.Session.Sequencer.CheckerInFlight()) {
            if (form.Session.Sequencer.CurMove.FromPoint < 1 || form.Session.Sequencer.CurMove.FromPoint > TGammonBoard::Bar)
                return AssertionFailure() << "flying from " << int32_t(form.Session.Sequencer.CurMove.FromPoint);
            ++board.Points[1][form.Session.Sequencer.CurMove.FromPoint];
        }
        if (!RowsValid(board))
            return AssertionFailure()
                << "broken position " << BoardText(*form.Session.Sequencer.Board) << "(input state "
                << testing::PrintToString(input) << ", phase " << testing::PrintToString(form.Session.Sequencer.Phase)
                << ", tick " << form.Session.Sequencer.Tick << ")";

        // The moves on offer are those of the position as it stands: a drop applies a listed
        // move, and one listed for another position could take a checker that isn't there.
        // Under the standard rule, the moves that begin a play of the most dice.
        if (input == InputMode::Picking || input == InputMode::Dragging) {
            TGammonMover listed;
            listed.Generate(board, *form.Session.Sequencer.Bones);
            if (form.Session.Sequencer.GameRules == gammon::Rules::Standard)
                gammon::KeepStandardMoves(board, *form.Session.Sequencer.Bones, listed.Moves);
            if (listed.Moves.Items != control.Mover.Moves.Items)
                return AssertionFailure() << "stale move list for " << BoardText(board);
        }

        // Only the moves of the human's turn in progress can be taken back, and the button says
        // whether there are any.
        if (control.CanTakeBack() && form.Session.Sequencer.Phase != TurnPhase::HumanTurn)
            return AssertionFailure()
                << "moves to take back in phase " << testing::PrintToString(form.Session.Sequencer.Phase);
        if (form.TakeBackButton->isEnabled() != control.CanTakeBack())
            return AssertionFailure() << "take-back button out of step";

        if (form.Session.Sequencer.Phase == TurnPhase::GameOver && HasWon(board, 0) == HasWon(board, 1))
            return AssertionFailure() << "game over at " << BoardText(board);
        return ::testing::AssertionSuccess();
    }

    void Check(const char* after)
    {
        if (Broken)
            return;
        Reached.Phases.insert(form.Session.Sequencer.Phase);
        Reached.InputStates.insert(form.Control->InputState);
        const ::testing::AssertionResult healthy = Healthy();
        if (!healthy) {
            Broken = true;
            ADD_FAILURE() << healthy.message() << "\n  after " << after << ", event " << EventCount
                          << ", tick " << TickCount << ", seed " << GetParam();
        }
    }

    // One tick of the sequencer. A fresh roll is replaced by dice from the seed so that a run
    // can be replayed.
    void Tick()
    {
        if (Broken)
            return;
        const bool over = form.Session.Sequencer.Phase == TurnPhase::GameOver;
        form.TimerTimer();
        ++TickCount;
        if (form.Session.Sequencer.Phase == TurnPhase::DiceShown && form.Session.Sequencer.Tick == 1)
            form.Session.Sequencer.Bones->SetDice(Uniform(1, 6), Uniform(1, 6));
        Reached.GamesOver += !over && form.Session.Sequencer.Phase == TurnPhase::GameOver;
        Check("tick");
    }

    // Now and then the timer fires between two mouse events.
    void MaybeTick()
    {
        if (random() % 6 == 0)
            Tick();
    }

    // A mouse event as the window system hands it to the board, at a position in its pixels.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        if (Broken)
            return;
        TGammonControl* control = form.Control.get();
        QMouseEvent event(
            type, QPointF(at), control->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        const int32_t diceLeft = form.Session.Sequencer.Bones->CountLeft();
        QApplication::sendEvent(control, &event);
        ++EventCount;
        HumanMoves += form.Session.Sequencer.Bones->CountLeft() < diceLeft;
        Check(type == QEvent::MouseMove              ? "mouse move"
                : type == QEvent::MouseButtonPress   ? "mouse press"
                : type == QEvent::MouseButtonRelease ? "mouse release"
                                                     : "double click");
    }

    // Near the light anchor of an index, in the board's pixels at its present size.
    QPoint Near(int32_t index)
    {
        return OnControl(testing_app::Anchor(index)) + QPoint(Uniform(-6, 6), Uniform(-6, 6));
    }

    // Anywhere the mouse may be: over the board, beside it, or far outside the window.
    QPoint Anywhere()
    {
        const int w = form.Control->width();
        const int h = form.Control->height();
        switch (random() % 10) {
        case 0:
            return {Uniform(-100000, 100000), Uniform(-100000, 100000)};
        case 1:
        case 2:
            return {Uniform(-w, 2 * w), Uniform(-h, 2 * h)};
        case 3: {
            const QPoint edges[] = {{0, 0}, {-1, -1}, {w - 1, h - 1}, {w, h}, {w, -1}, {-1, h}};
            return edges[random() % std::size(edges)];
        }
        case 4:
        case 5:
            return Near(static_cast<int32_t>(random() % 26));
        default:
            return {Uniform(0, w - 1), Uniform(0, h - 1)};
        }
    }

    // One gesture of a careless human: mostly a checker carried from where a listed move
    // starts to one of its targets or anywhere, with any button; now and then a stray move,
    // click or double click.
    void HumanGesture()
    {
        // A turn that waits for its end to be confirmed: mostly a click on either die.
        if (form.Control->InputState == InputMode::Confirming && random() % 4 != 0) {
            const QPoint die = OnControl(random() % 2 ? QPoint(124, 199) : QPoint(371, 199));
            Mouse(QEvent::MouseButtonPress, die, Qt::LeftButton, Qt::LeftButton);
            Mouse(QEvent::MouseButtonRelease, die, Qt::LeftButton, Qt::NoButton);
            return;
        }
        const std::vector<TGammonMove> moves = form.Control->Mover.Moves.Items;
        const uint32_t kind = random() % 10;
        if (kind < 7 && !moves.empty()) {
            const TGammonMove move = moves[random() % moves.size()];
            const Qt::MouseButton button = MainButtons[random() % 3];
            Qt::MouseButtons held = button;
            if (random() % 8 == 0)
                held |= MainButtons[random() % 3];
            Mouse(QEvent::MouseMove, Near(move.FromPoint), Qt::NoButton, Qt::NoButton);
            Mouse(QEvent::MouseButtonPress, Near(move.FromPoint), button, held);
            MaybeTick();
            for (uint32_t i = random() % 3; i > 0; --i) {
                Mouse(QEvent::MouseMove, Anywhere(), Qt::NoButton, held);
                MaybeTick();
            }
            std::vector<int32_t> targets;
            for (const TGammonMove& listed : moves)
                if (listed.FromPoint == move.FromPoint)
                    targets.push_back(listed.ToPoint);
            const int32_t target = random() % 4 != 0 ? targets[random() % targets.size()]
                                                     : static_cast<int32_t>(random() % 26);
            Mouse(QEvent::MouseMove, Near(target), Qt::NoButton, held);
            MaybeTick();
            Mouse(QEvent::MouseButtonRelease, Near(target), button, held & ~button);
        } else if (kind < 8) {
            Mouse(QEvent::MouseMove, Anywhere(), Qt::NoButton, Qt::NoButton);
        } else if (kind < 9) {
            const Qt::MouseButton button = MainButtons[random() % 3];
            Mouse(QEvent::MouseButtonPress, Anywhere(), button, button);
            Mouse(QEvent::MouseButtonRelease, Anywhere(), button, Qt::NoButton);
        } else {
            // The order a window system delivers a double click in.
            const Qt::MouseButton button = MainButtons[random() % 3];
            const QPoint at = Anywhere();
            Mouse(QEvent::MouseButtonPress, at, button, button);
            Mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
            Mouse(QEvent::MouseButtonDblClick, at, button, button);
            Mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
        }
        MaybeTick();
    }
};

}
