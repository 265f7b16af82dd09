#include "tests/app/FormTest.h"

#include <cstdlib>

#include <QGuiApplication>
#include <QScreen>

using namespace testing_app;

namespace {

class MainForm : public FormTest {
protected:
    // Space between the right-hand button and the strip's right edge.
    int RightGap() const { return form.pnAD->width() - 1 - form.Button2->geometry().right(); }
};

}

TEST_F(MainForm, LaysOutTheBoardAboveTheButtonStrip)
{
    Show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Нарды Orvik 1.2"));
    EXPECT_FALSE(form.windowIcon().isNull());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((form.geometry().center() - screen.center()).manhattanLength(), 2);

    // The board at the picture's own size, the strip under it across the whole window.
    const QSize picture(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight);
    EXPECT_EQ(form.Control->geometry(), QRect(QPoint(0, 0), picture));
    const int strip = form.height() - picture.height();
    EXPECT_EQ(form.width(), picture.width());
    EXPECT_EQ(form.pnAD->geometry(), QRect(0, picture.height(), picture.width(), strip));
    EXPECT_EQ(form.pnAD->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(form.pnAD->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(form.pnAD->toolTip(), QStringLiteral("Нажмите для перехода на сайт мобильных игр"));
    EXPECT_EQ(form.pnAD->font().family(), QStringLiteral("Tahoma"));
    EXPECT_TRUE(form.pnAD->font().bold());
    EXPECT_EQ(form.pnAD->font().pointSize(), 10);

    // Two buttons of one size at the two ends of the strip, as far from its sides within a
    // pixel, with as much room above as below.
    EXPECT_EQ(form.Button1->text(), QStringLiteral("новая партия"));
    EXPECT_EQ(form.Button2->text(), QStringLiteral("о программе"));
    const QRect left = form.Button1->geometry();
    const QRect right = form.Button2->geometry();
    EXPECT_EQ(left.size(), right.size());
    EXPECT_EQ(left.top(), right.top());
    EXPECT_EQ(left.top(), strip - 1 - left.bottom());
    EXPECT_GT(left.left(), 0);
    EXPECT_LE(std::abs(RightGap() - left.left()), 1);
    EXPECT_LT(left.right(), right.left());
    // The first button has the keyboard when the window comes up; Tab goes to the second.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), form.Button1);
    EXPECT_EQ(form.Button1->nextInFocusChain(), form.Button2);
    // Both buttons take the strip's font.
    EXPECT_EQ(form.Button1->font(), form.pnAD->font());

    // Resized, the board takes the new room; the left button stays where it was, the right one
    // keeps its gap to the right edge.
    const int gap = RightGap();
    form.resize(700, 541);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Control->geometry(), QRect(0, 0, 700, 541 - strip));
    EXPECT_EQ(form.pnAD->geometry(), QRect(0, 541 - strip, 700, strip));
    EXPECT_EQ(form.Button1->geometry(), left);
    EXPECT_EQ(form.Button2->geometry(), right.translated(200, 0));
    EXPECT_EQ(RightGap(), gap);
}

TEST_F(MainForm, ShrunkToNothingTheBoardStaysVisibleAndPlayable)
{
    Show();
    ToHumanTurn(InitialPosition, Dice(6, 5));
    const int strip = form.pnAD->height();
    const int gap = RightGap();
    form.resize(0, 0);
    QCoreApplication::processEvents();
    // A quarter of the picture at the least, so that the mouse still finds every place.
    EXPECT_GE(form.Control->width(), TBoardPainter::PictureWidth / 4);
    EXPECT_GE(form.Control->height(), TBoardPainter::PictureHeight / 4);
    EXPECT_EQ(form.pnAD->height(), strip);
    EXPECT_EQ(RightGap(), gap);
    EXPECT_LT(form.Button1->geometry().right(), form.Button2->geometry().left());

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
