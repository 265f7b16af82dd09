#include "tests/app/FormTest.h"

#include <QGuiApplication>
#include <QScreen>

using namespace testing_app;

namespace {

class MainForm : public FormTest { };

}

TEST_F(MainForm, LaysOutTheBoardAboveTheButtonStrip)
{
    Show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Нарды Orvik 1.2"));
    EXPECT_FALSE(form.windowIcon().isNull());
    EXPECT_EQ(form.size(), QSize(500, 441));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((form.geometry().center() - screen.center()).manhattanLength(), 2);

    EXPECT_EQ(form.Control->geometry(), QRect(0, 0, 500, 400));
    EXPECT_EQ(form.pnAD->geometry(), QRect(0, 400, 500, 41));
    EXPECT_EQ(form.pnAD->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(form.pnAD->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(form.pnAD->toolTip(), QStringLiteral("Нажмите для перехода на сайт мобильных игр"));
    EXPECT_EQ(form.pnAD->font().family(), QStringLiteral("Tahoma"));
    EXPECT_TRUE(form.pnAD->font().bold());
    EXPECT_EQ(form.pnAD->font().pointSize(), 10);

    EXPECT_EQ(form.Button1->text(), QStringLiteral("новая партия"));
    EXPECT_EQ(form.Button1->geometry(), QRect(12, 8, 117, 25));
    EXPECT_EQ(form.Button2->text(), QStringLiteral("о программе"));
    EXPECT_EQ(form.Button2->geometry(), QRect(372, 8, 117, 25));
    // The first button has the keyboard when the window comes up; Tab goes to the second.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), form.Button1);
    EXPECT_EQ(form.Button1->nextInFocusChain(), form.Button2);
    // Both buttons take the strip's font.
    EXPECT_EQ(form.Button1->font(), form.pnAD->font());

    form.resize(700, 541);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Control->geometry(), QRect(0, 0, 700, 500));
    EXPECT_EQ(form.pnAD->geometry(), QRect(0, 500, 700, 41));
    EXPECT_EQ(form.Button1->geometry(), QRect(12, 8, 117, 25));
    EXPECT_EQ(form.Button2->geometry(), QRect(572, 8, 117, 25));
}

TEST_F(MainForm, ShrunkToNothingTheBoardStaysVisibleAndPlayable)
{
    Show();
    ToHumanTurn(InitialPosition, Dice(6, 5));
    form.resize(0, 0);
    QCoreApplication::processEvents();
    EXPECT_GE(form.Control->width(), 125);
    EXPECT_GE(form.Control->height(), 100);
    EXPECT_EQ(form.pnAD->height(), 41);
    EXPECT_EQ(form.Button2->geometry().right(), form.pnAD->width() - 12);

    Drag(Anchor(24), Anchor(18));
    EXPECT_EQ(*form.Board, BoardFromText("24:1 18:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5"));
    EXPECT_EQ(form.Bones->Values[0], 0);
    EXPECT_EQ(form.Bones->Values[1], 5);
}

// The release of a drag can't reach the board while the modal window is up, so the checker
// must not be left in the air when it opens.
TEST_F(MainForm, AboutWindowOpenedMidDragPutsTheCheckerBack)
{
    Show();
    ToHumanTurn(InitialPosition, Dice(6, 5));
    const std::vector<TGammonMove> moves = form.Control->Mover.Moves.Items;
    QTest::mouseMove(form.Control.get(), Anchor(24));
    QTest::mousePress(form.Control.get(), Qt::LeftButton, {}, Anchor(24));
    ASSERT_EQ(form.Control->InputState, InputMode::Dragging);
    ASSERT_EQ(form.Board->Points[0][24], 1);

    bool boardWhole = false;
    AboutCloser closer([&] {
        boardWhole = RowsValid(*form.Board);
        return true;
    });
    QTest::keyClick(form.Button2, Qt::Key_Space);
    EXPECT_EQ(closer.Closed, 1);
    EXPECT_TRUE(boardWhole);

    EXPECT_EQ(form.Control->InputState, InputMode::Picking);
    EXPECT_EQ(*form.Board, BoardFromText(InitialPosition));
    EXPECT_EQ(form.Control->Mover.Moves.Items, moves);
    // The button comes up over the board again; its release changes nothing.
    QTest::mouseRelease(form.Control.get(), Qt::LeftButton, {}, Anchor(18));
    EXPECT_EQ(*form.Board, BoardFromText(InitialPosition));

    Drag(Anchor(24), Anchor(18));
    EXPECT_EQ(*form.Board, BoardFromText("24:1 18:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5"));
}

TEST_F(MainForm, GameGoesOnBehindTheAboutWindow)
{
    Show();
    form.Timer.setInterval(1);
    form.Timer.start();
    ASSERT_EQ(form.Phase, TurnPhase::RollPause);
    {
        AboutCloser closer([&] { return form.Phase == TurnPhase::DiceShown; });
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        EXPECT_EQ(closer.Closed, 1);
    }
    form.Timer.stop();
    EXPECT_GE(form.Phase, TurnPhase::DiceShown);

    // And it opens again.
    AboutCloser again([] { return true; });
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    EXPECT_EQ(again.Closed, 1);
}
