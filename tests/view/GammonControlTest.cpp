// GammonControl: the human's moves through real Qt mouse events sent to the widget.
#include "view/GammonControl.h"

#include "tests/support/BoardText.h"
#include "tests/support/StateNames.h"
#include "tests/view/TestPictures.h"
#include "tests/view/TurnScene.h"
#include "view/BoardPainter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtMath>

#include <gtest/gtest.h>

namespace {

// Light anchors, and places near them where the dragged checker does not hide the marker.
constexpr QPoint Point24 {456, 40};
constexpr QPoint Point18 {210, 40};
constexpr QPoint Near18 {210, 75};
constexpr QPoint Near19 {290, 75};
constexpr QPoint Point13 {43, 40};
constexpr QPoint Point4 {356, 364};
constexpr QPoint LightTray {496, 364};

class GammonControlTest : public testing::Test, protected TurnScene {
protected:
    void Move(QPoint at, Qt::MouseButtons held = Qt::NoButton)
    {
        Send(QEvent::MouseMove, at, Qt::NoButton, held);
    }
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonPress, at, button, button);
    }
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    // Hover over the place, press, drag to the target and let go, all with one button.
    void DragAndDrop(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
    {
        Move(from);
        Press(from, button);
        Move(to, button);
        Release(to, button);
    }
    void StartTurn(const char* board, TGammonBones dice)
    {
        Board = BoardFromText(board);
        Bones = dice;
        Control.BeginTurn();
    }
    QRgb BufferAt(QPoint at) const { return Control.Buffer.Pixels.pixel(at); }
};

TEST_F(GammonControlTest, NearestPlaceTiesGoToTheLowerIndex)
{
    StartTurn(InitialPosition, Dice(6, 5));
    struct NearestCase {
        QPoint Pixel;
        int32_t Expected;
    };
    const NearestCase cases[] = {
        {{476, 364}, 0}, // half way between the light tray and point 1
        {{230, 364}, 7}, // half way between point 7 and the light bar
        {{270, 364}, 6}, // half way between the light bar and point 6
        {{43, 202}, 12}, // half way between points 12 and 13
        {{456, 202}, 1}, // half way between points 1 and 24
        {{496, 40}, 24}, // the dark tray is never a candidate
        {{250, 40}, 18}, // nor the dark bar: 18 and 19 are 40 away, 18 first
        {{456, 364}, 1},
        {{250, 364}, 25},
        {{-1000, -1000}, 13},
        {{10000, 10000}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Pixel.x() << ", " << c.Pixel.y());
        EXPECT_EQ(TGammonControl::NearestPoint(c.Pixel), c.Expected);
        Move(c.Pixel);
        // Off the board the mouse is over no place at all.
        const bool onBoard = QRect(0, 0, 500, 400).contains(c.Pixel);
        EXPECT_EQ(Control.HoverPoint, onBoard ? c.Expected : TGammonControl::NoPoint);
    }
}

TEST_F(GammonControlTest, MouseIsScaledFromTheWidgetToThePicture)
{
    StartTurn(InitialPosition, Dice(6, 5));
    struct ScaleCase {
        QSize Widget;
        QPoint Mouse;
        int32_t Expected;
    };
    const ScaleCase cases[] = {
        {{1000, 800}, {912, 728}, 1}, // (456, 364)
        {{1000, 800}, {952, 728}, 0}, // (476, 364): the tie goes to the tray
        {{1000, 800}, {540, 728}, 6}, // (270, 364): the tie with the bar goes to 6
        {{1000, 800}, {500, 728}, 25}, // (250, 364): the light bar
        {{250, 200}, {228, 20}, 24}, // (456, 40)
        {{501, 400}, {476, 364}, 1}, // (475, 364): off the tie, nearer point 1
        {{500, 400}, {230, 364}, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Mouse.x() << ", " << c.Mouse.y());
        Control.resize(c.Widget);
        Move(c.Mouse);
        EXPECT_EQ(Control.HoverPoint, c.Expected);
    }
}

// The frame is kept at the widget's size: a paint copies it, and a larger widget gets a larger
// frame drawn afresh, not the small one stretched.
TEST_F(GammonControlTest, PaintCopiesTheFrameKeptAtTheWidgetsSize)
{
    // Four flat quarters: whatever the frame holds is what a paint shows.
    QImage& buffer = Control.Buffer.Pixels;
    const QRgb quarters[2][2]
        = {{qRgb(200, 0, 0), qRgb(0, 200, 0)}, {qRgb(0, 0, 200), qRgb(90, 90, 90)}};
    for (int y = 0; y < buffer.height(); ++y)
        for (int x = 0; x < buffer.width(); ++x)
            buffer.setPixel(x, y, quarters[2 * y / buffer.height()][2 * x / buffer.width()]);

    const QImage same = Control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(same, buffer);

    UseTestPictures(Painter);
    StartTurn(InitialPosition, Dice(6, 5));
    Move(Point24);
    Control.resize(1000, 800);
    const QImage twice = Control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(twice.size(), QSize(1000, 800));
    EXPECT_EQ(twice, Control.Buffer.Pixels);
    // Drawn again at the new size: the dice, a checker and the marker at twice their places.
    EXPECT_EQ(twice.pixel(2 * 106 + 1, 2 * 180 + 1), DieColour(6));
    EXPECT_EQ(twice.pixel(2 * 389 - 2, 2 * 217 - 2), DieColour(5));
    EXPECT_EQ(twice.pixel(2 * 46, 2 * 45), LightColours.Body);
    EXPECT_EQ(twice.pixel(2 * 456 - 4, 2 * 40 - 4), MarkerRed);
}

TEST_F(GammonControlTest, LiftAndDropSpendsTheDie)
{
    StartTurn(InitialPosition, Dice(6, 5));
    ASSERT_EQ(Control.InputState, InputMode::Picking);

    Move(Point24);
    Press(Point24);
    EXPECT_EQ(Control.InputState, InputMode::Dragging);
    EXPECT_EQ(Control.PickedPoint, 24);
    EXPECT_EQ(Board.Points[0][24], 1);

    // 24 to 18 plays the 6; 24 to 19 would play the 5 onto five dark checkers.
    Move(Near18, Qt::LeftButton);
    EXPECT_EQ(BufferAt(Point18), MarkerRed);
    Move(Near19, Qt::LeftButton);
    EXPECT_NE(BufferAt({290, 40}), MarkerRed);
    Move(Near18, Qt::LeftButton);

    Release(Near18);
    EXPECT_EQ(Board, BoardFromText("24:1 18:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5"));
    EXPECT_EQ(Control.Chosen, (TGammonMove {24, 18, 6}));
    EXPECT_EQ(Bones.Values[0], 0);
    EXPECT_EQ(Bones.Values[1], 5);
    EXPECT_EQ(Control.InputState, InputMode::Picking);
    EXPECT_EQ(Control.Mover.Moves.Items, GeneratedMoves(Board, Dice(0, 5)));
}

TEST_F(GammonControlTest, PressLiftsOnlyWhereAListedMoveStarts)
{
    StartTurn(InitialPosition, Dice(6, 5));
    // Neither die moves a checker from 6: 6 - 6 bears off before all are home, 1 is held.
    Move({290, 364});
    Press({290, 364});
    EXPECT_EQ(Control.InputState, InputMode::Picking);
    EXPECT_EQ(Board, BoardFromText(InitialPosition));
    Release({290, 364});
    EXPECT_EQ(Control.InputState, InputMode::Picking);
}

TEST_F(GammonControlTest, PressUsesThePlaceOfTheLastMove)
{
    StartTurn(InitialPosition, Dice(6, 5));
    // No move yet: the place is still the new control's 0, where nothing can be lifted.
    Press(Point24);
    EXPECT_EQ(Control.InputState, InputMode::Picking);
    // That press moved the mouse over 24, so the next lifts there.
    Release(Point24);
    Press(Point24);
    EXPECT_EQ(Control.InputState, InputMode::Dragging);
    EXPECT_EQ(Control.PickedPoint, 24);
}

TEST_F(GammonControlTest, RefusedDropsPutTheCheckerBack)
{
    struct RefusedCase {
        const char* Name;
        QPoint Target;
    };
    const RefusedCase cases[] = {
        {"onto a blocked point", Near19},
        {"back onto its own point", Point24},
        {"far from any target", {250, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        StartTurn(InitialPosition, Dice(6, 5));
        DragAndDrop(Point24, c.Target);
        EXPECT_EQ(Control.InputState, InputMode::Picking);
        EXPECT_EQ(Board, BoardFromText(InitialPosition));
        EXPECT_EQ(Bones.Values[0], 6);
        EXPECT_EQ(Bones.Values[1], 5);
    }
}

TEST_F(GammonControlTest, BearingOffWithEitherDieSpendsTheLaterSlot)
{
    UseTestPictures(Painter);
    // Both dice bear the checker on 4 off; the list holds (4, 0, 6) before (4, 0, 5).
    StartTurn("4:1 off:14 / 19:15", Dice(6, 5));
    const QPoint nearTray {480, 340};
    DragAndDrop(Point4, nearTray);
    EXPECT_EQ(Control.Chosen, (TGammonMove {4, 0, 5}));
    EXPECT_EQ(Board.Points[0][TGammonBoard::Off], TGammonBoard::CheckersPerSide);
    EXPECT_EQ(Bones.Values[0], 6);
    EXPECT_EQ(Bones.Values[1], 0);
    EXPECT_EQ(Control.InputState, InputMode::TurnOver);
    // The turn is over: the picture shows the tray full, no checker at the mouse and no marker.
    EXPECT_EQ(CheckerCentres(Control.Buffer.Pixels, LightColours), Stack({496, 224}, 15, 10));
    EXPECT_NE(BufferAt(LightTray), MarkerRed);
}

TEST_F(GammonControlTest, AnyButtonLiftsAndDrops)
{
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button);
        StartTurn(InitialPosition, Dice(6, 5));
        DragAndDrop(Point24, Near18, button);
        EXPECT_EQ(Board, BoardFromText("24:1 18:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5"));
        EXPECT_EQ(Bones.Values[0], 0);
    }
}

TEST_F(GammonControlTest, SecondPressWhileDraggingLiftsNothing)
{
    StartTurn(InitialPosition, Dice(6, 5));
    Move(Point24);
    Press(Point24);
    Move(Point13, Qt::LeftButton);
    Send(QEvent::MouseButtonPress, Point13, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    // A double click arrives as a press too.
    Send(QEvent::MouseButtonDblClick, Point13, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(Control.InputState, InputMode::Dragging);
    EXPECT_EQ(Control.PickedPoint, 24);
    EXPECT_EQ(Board.Points[0][24], 1);
    EXPECT_EQ(Board.Points[0][13], 5);
    Release(Point13, Qt::RightButton);
    EXPECT_EQ(Board, BoardFromText(InitialPosition));
}

TEST_F(GammonControlTest, MarkerFollowsTheMouseToEveryPlaceWhilePicking)
{
    StartTurn(InitialPosition, Dice(6, 5));
    // The tray, the bar and a point nothing can leave are marked as well.
    for (const QPoint place : {LightTray, QPoint(250, 364), QPoint(290, 364), Point24}) {
        SCOPED_TRACE(testing::Message() << place.x() << ", " << place.y());
        Move(place + QPoint(3, -2));
        EXPECT_EQ(BufferAt(place), MarkerRed);
        EXPECT_EQ(BufferAt(place + QPoint(-3, -3)), MarkerRed);
        EXPECT_NE(BufferAt(place + QPoint(-6, 0)), MarkerRed);
    }
}

// The marker stayed on the last place when the pointer went to the buttons or out of the
// window.
TEST_F(GammonControlTest, MarkerLeavesWithThePointerUnlessACheckerIsLifted)
{
    UseTestPictures(Painter);
    const auto leave = [&] {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&Control, &event);
    };
    StartTurn(InitialPosition, Dice(6, 5));
    Move(Point24);
    ASSERT_EQ(BufferAt(Point24), MarkerRed);
    leave();
    TBitmap bare(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight);
    Painter.DrawBoard(bare.Canvas(), Board);
    Painter.DrawDice(bare.Canvas(), Bones);
    EXPECT_EQ(Control.Buffer.Pixels, bare.Pixels);
    // Back with the next move.
    Move(Point24 + QPoint(2, 2));
    EXPECT_EQ(BufferAt(Point24), MarkerRed);

    // A lifted checker keeps its target marked and stays under the last mouse position.
    Press(Point24);
    Move(Near18, Qt::LeftButton);
    const QImage dragging = Control.Buffer.Pixels.copy();
    leave();
    EXPECT_EQ(Control.Buffer.Pixels, dragging);
    Release(Near18);

    // With the turn over the picture is the sequencer's: a leave draws nothing.
    StartTurn(InitialPosition, Dice(0, 0));
    ASSERT_EQ(Control.InputState, InputMode::TurnOver);
    Control.Buffer.Pixels.fill(FieldColour);
    leave();
    EXPECT_EQ(Control.Buffer.Pixels, FlatImage(500, 400, FieldColour));
}

TEST_F(GammonControlTest, IdleAndTurnOverIgnoreTheMouse)
{
    struct IgnoreCase {
        const char* Name;
        bool BeginTurn;
    };
    for (const IgnoreCase c : {IgnoreCase {"idle", false}, IgnoreCase {"turn over", true}}) {
        SCOPED_TRACE(c.Name);
        Board = BoardFromText(InitialPosition);
        Bones = Dice(0, 0);
        if (c.BeginTurn)
            Control.BeginTurn();
        const InputMode state = Control.InputState;
        EXPECT_EQ(state, c.BeginTurn ? InputMode::TurnOver : InputMode::Idle);
        Control.Buffer.Pixels.fill(FieldColour);
        const QImage before = Control.Buffer.Pixels.copy();
        DragAndDrop(Point24, Near18);
        EXPECT_EQ(Control.InputState, state);
        EXPECT_EQ(Control.HoverPoint, 0);
        EXPECT_EQ(Board, BoardFromText(InitialPosition));
        EXPECT_EQ(Control.Buffer.Pixels, before);
    }
}

TEST_F(GammonControlTest, ResetInputPutsTheLiftedCheckerBack)
{
    StartTurn(InitialPosition, Dice(6, 5));
    Move(Point24);
    Press(Point24);
    Move(Near18, Qt::LeftButton);
    Control.ResetInput();
    EXPECT_EQ(Control.InputState, InputMode::Idle);
    EXPECT_EQ(Control.Mover.Moves.Count(), 0);
    EXPECT_EQ(Board, BoardFromText(InitialPosition));

    // The release of that drag finds nothing to drop.
    Release(Near18);
    EXPECT_EQ(Control.InputState, InputMode::Idle);
    EXPECT_EQ(Board, BoardFromText(InitialPosition));
    EXPECT_EQ(Bones.Values[0], 6);

    StartTurn(InitialPosition, Dice(6, 5));
    Control.ResetInput();
    EXPECT_EQ(Control.InputState, InputMode::Idle);
    EXPECT_EQ(Board, BoardFromText(InitialPosition));
}

TEST_F(GammonControlTest, BufferAfterReleaseShowsThePositionAsItStands)
{
    UseTestPictures(Painter);
    const QPoint letGo {215, 60}; // nearest to 18, off its anchor
    const auto lightCentres = [&] { return CheckerCentres(Control.Buffer.Pixels, LightColours); };
    const std::vector<QPoint> initialLight = Joined({Stack({43, 40}, 5, 10),
        Stack({176, 344}, 3, 10), Stack({290, 324}, 5, 10), Stack({456, 40}, 2, 10)});

    StartTurn(InitialPosition, Dice(6, 5));
    Move(Point24);
    Press(Point24);
    Move(letGo, Qt::LeftButton);
    // While dragging, the lifted checker follows the mouse.
    std::vector<QPoint> dragging = initialLight;
    dragging.erase(std::find(dragging.begin(), dragging.end(), QPoint(456, 50)));
    dragging.insert(dragging.begin() + 8, letGo);
    EXPECT_EQ(lightCentres(), dragging);

    Release(letGo);
    std::vector<QPoint> dropped = initialLight;
    dropped.erase(std::find(dropped.begin(), dropped.end(), QPoint(456, 50)));
    dropped.insert(dropped.begin() + 8, Point18);
    EXPECT_EQ(lightCentres(), dropped);
    EXPECT_EQ(BufferAt(Point18), MarkerRed);

    // Refused: 13 to 12 plays no die; the checker is back on 13, none left under the mouse.
    DragAndDrop(Point13, {43, 330});
    EXPECT_EQ(Control.InputState, InputMode::Picking);
    EXPECT_EQ(lightCentres(), dropped);
}

TEST_F(GammonControlTest, WidgetShrunkToNothingStillTakesTheMouse)
{
    StartTurn(InitialPosition, Dice(6, 5));
    Control.resize(0, 0);
    ASSERT_EQ(Control.size(), QSize(0, 0));
    for (const QPoint at : {QPoint(0, 0), QPoint(5, 7), QPoint(-3, 2), QPoint(100000, 100000)}) {
        Move(at);
        Press(at);
        Move(at, Qt::LeftButton);
        Release(at);
        // No board is shown, so the mouse is over no place.
        EXPECT_EQ(Control.HoverPoint, TGammonControl::NoPoint);
    }
    EXPECT_TRUE(RowsValid(Board));
}

// Out of proportion, the board is shown as large as fits, centred, with black bands; the mouse
// maps through the same rectangle, and over a band it is over no place.
TEST_F(GammonControlTest, MouseMapsThroughTheRectangleTheBoardIsShownIn)
{
    struct LetterboxCase {
        QSize Widget;
        QPoint Mouse;
        int32_t Expected;
    };
    const LetterboxCase cases[] = {
        // 200 wider: the board from x = 100 to 599.
        {{700, 400}, {556, 364}, 1},
        {{700, 400}, {100 + 250, 364}, 25},
        {{700, 400}, {99, 200}, TGammonControl::NoPoint},
        {{700, 400}, {600, 200}, TGammonControl::NoPoint},
        // 200 taller: from y = 100 to 499.
        {{500, 600}, {456, 464}, 1},
        {{500, 600}, {456, 140}, 24},
        {{500, 600}, {250, 99}, TGammonControl::NoPoint},
        {{500, 600}, {250, 500}, TGammonControl::NoPoint},
        // A maximised window: 1350 x 1080 from x = 285, 2.7 widget pixels to one; point 1's
        // anchor (456, 364) is first covered by (1517, 983).
        {{1920, 1080}, {1517, 983}, 1},
        {{1920, 1080}, {285 + 675, 108}, 18},
        {{1920, 1080}, {284, 500}, TGammonControl::NoPoint},
        {{1920, 1080}, {1635, 500}, TGammonControl::NoPoint},
    };
    StartTurn(InitialPosition, Dice(6, 5));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Widget.width() << " x " << c.Widget.height() << " at "
                                        << c.Mouse.x() << ", " << c.Mouse.y());
        Control.resize(c.Widget);
        Move(c.Mouse);
        EXPECT_EQ(Control.HoverPoint, c.Expected);
        // Over a band the frame shows no marker.
        const QImage shown = Control.grab().toImage();
        int red = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                red += (shown.pixel(x, y) & 0xFFFFFF) == (MarkerRed & 0xFFFFFF);
        EXPECT_EQ(red > 0, c.Expected != TGammonControl::NoPoint);
    }
}

// Wherever the board is shown, a checker dropped where the marker shows lands on that place.
TEST_F(GammonControlTest, DropLandsWhereTheMarkerShows)
{
    struct DropCase {
        QSize Widget;
        QPoint Origin; // where the board starts
        double Scale;
    };
    const DropCase cases[] = {
        {{500, 400}, {0, 0}, 1.0},
        {{750, 600}, {0, 0}, 1.5},
        {{700, 400}, {100, 0}, 1.0},
        {{1000, 900}, {0, 50}, 2.0},
        {{1920, 1080}, {285, 0}, 2.7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Widget.width() << " x " << c.Widget.height());
        const auto onWidget = [&](QPoint picture) {
            return c.Origin + QPoint(qCeil(picture.x() * c.Scale), qCeil(picture.y() * c.Scale));
        };
        Control.resize(c.Widget);
        StartTurn(InitialPosition, Dice(6, 5));
        Move(onWidget(Point24));
        Press(onWidget(Point24));
        // Beside 18's anchor, where the dragged checker leaves the marker uncovered.
        Move(onWidget(Near18), Qt::LeftButton);
        const QImage shown = Control.grab().toImage();
        EXPECT_EQ(shown.pixel(onWidget(Point18)) & 0xFFFFFF, MarkerRed & 0xFFFFFF);
        EXPECT_NE(shown.pixel(onWidget(Point18 + QPoint(0, 8))) & 0xFFFFFF, MarkerRed & 0xFFFFFF);
        Release(onWidget(Near18));
        EXPECT_EQ(Board, BoardFromText("24:1 18:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5"));
    }
}

} // namespace
