// FormTest: a main window whose ticks come only from the test, and ways to drive it.
#pragma once

#include "windows/About.h"
#include "windows/Main.h"
#include "platform/Bitmap.h"
#include "tests/support/BoardText.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RedText.h"
#include "tests/support/StateNames.h"
#include "view/BoardPainter.h"
#include "view/GammonControl.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>
#include <QPoint>
#include <QRect>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// A phase that fails a comparison prints by name.
inline void PrintTo(TurnPhase phase, std::ostream* out)
{
    PrintName(phase,
        {{TurnPhase::None, "None"}, {TurnPhase::RollPause, "RollPause"},
            {TurnPhase::DiceShown, "DiceShown"}, {TurnPhase::HumanTurn, "HumanTurn"},
            {TurnPhase::ComputerMoves, "ComputerMoves"}, {TurnPhase::GameOver, "GameOver"}},
        out);
}

namespace testing_app {

// Where the human's checker at an index is picked up and dropped, in pixels of the picture.
inline QPoint Anchor(int32_t index)
{
    return TBoardPainter::ToPixels(TBoardPainter::PointPos(index, true));
}

// The message box shown over the window, if any.
inline QMessageBox* ShownMessage(QWidget* window)
{
    for (QMessageBox* box : window->findChildren<QMessageBox*>())
        if (box->isVisible())
            return box;
    return nullptr;
}

// Closes the about window from inside its modal loop once `ready` holds, or after ten seconds
// so that a failing test can't hang. Only a timer can act there; this one polls every
// millisecond.
class AboutCloser {
public:
    explicit AboutCloser(std::function<bool()> ready)
    {
        Waited.start();
        Poll.setInterval(1);
        QObject::connect(&Poll, &QTimer::timeout, [this, ready] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* about = dynamic_cast<TfrAbout*>(widget);
                if (about && about->isVisible() && (ready() || Waited.hasExpired(10000))) {
                    ++Closed;
                    about->close();
                }
            }
        });
        Poll.start();
    }

    int Closed = 0;

private:
    QElapsedTimer Waited;
    QTimer Poll;
};

class FormTest : public testing::Test {
protected:
    // The timer is stopped before any event loop could let it fire: only Ticks advances the game.
    FormTest() { form.Timer.stop(); }

    TMainForm form;

    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            form.TimerTimer();
    }

    void Show()
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // A new game on the given position, ticked to the first tick of the human's turn with the
    // given dice in place of the roll.
    void ToHumanTurn(const std::string& board, const TGammonBones& dice)
    {
        form.NewGame();
        *form.Session.Sequencer.Board = BoardFromText(board);
        Ticks(16);
        ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::DiceShown);
        form.Session.Sequencer.Bones->Assign(dice);
        Ticks(30);
        ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::HumanTurn);
        Ticks(1);
    }

    // A new game on the given position where the human can't move, ticked until the computer's
    // plan for the given dice is made and its first flight is about to start.
    void ToComputerTurn(const std::string& board, const TGammonBones& dice)
    {
        ToHumanTurn(board, Dice(0, 0));
        ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
        ASSERT_FALSE(form.Session.Sequencer.HumanToMove);
        Ticks(15);
        ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::DiceShown);
        form.Session.Sequencer.Bones->Assign(dice);
        Ticks(30);
        ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::ComputerMoves);
    }

    // A pixel of the picture in the control's own pixels, at whatever size it has:
    // the picture is shown as large as fits without changing its shape, centred.
    QPoint OnControl(QPoint pixel) const
    {
        const double width = form.Control->width();
        const double height = form.Control->height();
        const double scale
            = std::min(width / TBoardPainter::PictureWidth, height / TBoardPainter::PictureHeight);
        const QPointF origin((width - TBoardPainter::PictureWidth * scale) / 2,
            (height - TBoardPainter::PictureHeight * scale) / 2);
        return (origin + QPointF(pixel) * scale).toPoint();
    }

    // The human's mouse: rest over one place of the picture, press, move to another, release.
    void Drag(QPoint from, QPoint to)
    {
        TGammonControl* control = form.Control.get();
        // A move to where the cursor already is may be dropped; come from the board's middle,
        // where no place is.
        QTest::mouseMove(control, OnControl({250, 200}));
        QTest::mouseMove(control, OnControl(from));
        QTest::mousePress(control, Qt::LeftButton, {}, OnControl(from));
        QTest::mouseMove(control, OnControl(to));
        QTest::mouseRelease(control, Qt::LeftButton, {}, OnControl(to));
    }

    // The computer's checker on its way: the move in display numbering, percent of the way.
    struct Flight {
        TGammonMove Move;
        int32_t Progress;
    };

    // What the painter alone draws for the position: the board, then the dice when asked, then
    // the computer's checker in flight when asked (already lifted off the board given).
    QImage Frame(const TGammonBoard& board, const TGammonBones* dice = nullptr,
        const Flight* flight = nullptr) const
    {
        TBitmap picture(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight);
        form.Painter->DrawBoard(picture.Canvas(), board);
        if (dice)
            form.Painter->DrawDice(picture.Canvas(), *dice);
        if (flight)
            form.Painter->DrawFlyingChecker(
                picture.Canvas(), board, flight->Move, flight->Progress, false);
        return picture.Pixels;
    }

    // What the painter alone draws once the game is over: the board and the winner's text, in
    // the font the dice leave.
    QImage WinnerFrame() const
    {
        TBitmap picture(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight);
        form.Painter->DrawDice(picture.Canvas(), Dice(0, 0));
        form.Painter->DrawBoard(picture.Canvas(), *form.Session.Sequencer.Board);
        form.Painter->DrawWinner(picture.Canvas(), *form.Session.Sequencer.Board);
        return picture.Pixels;
    }

    const QImage& Shown() const { return form.Control->Buffer.Pixels; }

    // From the end of a game, or from the last showing of the winner's text: the picture stays
    // as it is, with no red text, for 29 ticks; the 30th shows the board and the winner's text.
    void ExpectWinnerOnTheThirtiethTick()
    {
        ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::GameOver);
        const QImage before = Shown();
        EXPECT_TRUE(RedArea(before).isEmpty());
        Ticks(29);
        EXPECT_EQ(Shown(), before);
        Ticks(1);
        EXPECT_EQ(Shown(), WinnerFrame());
    }
};

}
