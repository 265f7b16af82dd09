// BoardPainter: the layout, the stacks, the dice and the checker in flight, read back from pixels.
#include "view/BoardPainter.h"

#include "platform/JpegImage.h"
#include "tests/support/BoardText.h"
#include "tests/view/TestPictures.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace {

class BoardPainterTest : public testing::Test {
protected:
    BoardPainterTest() { UseTestPictures(Painter); }

    std::vector<QPoint> Light() const { return CheckerCentres(Target.Pixels, LightColours); }
    std::vector<QPoint> Dark() const { return CheckerCentres(Target.Pixels, DarkColours); }

    TBoardPainter Painter;
    TBitmap Target {500, 400};
};

TEST(BoardPainterLayout, AnchorsOnGridAndInPixels)
{
    struct AnchorCase {
        int32_t Index;
        bool Light;
        QPoint Grid;
        QPoint Pixels;
    };
    const AnchorCase cases[] = {
        {0, true, {149, 91}, {496, 364}},
        {0, false, {149, 10}, {496, 40}},
        {1, true, {137, 91}, {456, 364}},
        {2, false, {127, 91}, {423, 364}},
        {3, true, {117, 91}, {390, 364}},
        {4, true, {107, 91}, {356, 364}},
        {5, true, {97, 91}, {323, 364}},
        {6, true, {87, 91}, {290, 364}},
        {7, true, {63, 91}, {210, 364}},
        {8, true, {53, 91}, {176, 364}},
        {9, true, {43, 91}, {143, 364}},
        {10, true, {33, 91}, {110, 364}},
        {11, false, {23, 91}, {76, 364}},
        {12, true, {13, 91}, {43, 364}},
        {13, true, {13, 10}, {43, 40}},
        {14, true, {23, 10}, {76, 40}},
        {15, true, {33, 10}, {110, 40}},
        {16, true, {43, 10}, {143, 40}},
        {17, false, {53, 10}, {176, 40}},
        {18, true, {63, 10}, {210, 40}},
        {19, true, {87, 10}, {290, 40}},
        {20, true, {97, 10}, {323, 40}},
        {21, true, {107, 10}, {356, 40}},
        {22, true, {117, 10}, {390, 40}},
        {23, true, {127, 10}, {423, 40}},
        {24, false, {137, 10}, {456, 40}},
        {25, true, {75, 91}, {250, 364}},
        {25, false, {75, 10}, {250, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.Index << (c.Light ? " light" : " dark"));
        EXPECT_EQ(TBoardPainter::PointPos(c.Index, c.Light), c.Grid);
        EXPECT_EQ(TBoardPainter::ToPixels(c.Grid), c.Pixels);
    }
}

TEST_F(BoardPainterTest, InitialPositionStacksTowardTheMiddle)
{
    Painter.DrawBoard(Target.Canvas(), TGammonBoard());
    EXPECT_EQ(Light(),
        Joined({Stack({43, 40}, 5, 10), Stack({176, 344}, 3, 10), Stack({290, 324}, 5, 10),
            Stack({456, 40}, 2, 10)}));
    EXPECT_EQ(Dark(),
        Joined({Stack({43, 324}, 5, 10), Stack({176, 40}, 3, 10), Stack({290, 40}, 5, 10),
            Stack({456, 354}, 2, 10)}));
}

TEST_F(BoardPainterTest, TraysAndBars)
{
    struct StackCase {
        const char* Name;
        const char* Board;
        std::vector<QPoint> Light;
        std::vector<QPoint> Dark;
    };
    // Trays: the bottom one reaches up to 224, the top one down to 180. Bars grow the same ways.
    const StackCase cases[] = {
        {"both sides borne off", "off:15 / off:15", Stack({496, 224}, 15, 10),
            Stack({496, 40}, 15, 10)},
        {"both bars", "bar:3 6:12 / bar:2 1:13",
            Joined({Stack({250, 344}, 3, 10), Stack({290, 254}, 12, 10)}),
            Joined({Stack({250, 40}, 2, 10), Stack({456, 244}, 13, 10)})},
        {"nothing drawn for counts of zero or less", "6:-1 / 1:0", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Painter.DrawBoard(Target.Canvas(), BoardFromText(c.Board));
        EXPECT_EQ(Light(), c.Light);
        EXPECT_EQ(Dark(), c.Dark);
    }
}

TEST_F(BoardPainterTest, CheckerOnTrayIsClippedAtRightEdge)
{
    Painter.DrawBoard(Target.Canvas(), BoardFromText("off:1 / off:1"));
    // Drawn from column 481; the columns 481..499 are on the surface.
    for (const int y : {364, 40}) {
        EXPECT_EQ(Target.Pixels.pixel(480, y), FieldColour);
        EXPECT_NE(Target.Pixels.pixel(481, y), FieldColour);
        EXPECT_NE(Target.Pixels.pixel(499, y), FieldColour);
    }
}

TEST_F(BoardPainterTest, BoardLeavesSolidBlueBrushAndBlackPen)
{
    TCanvas& canvas = Target.Canvas();
    canvas.Brush = {TBrushStyle::Clear, Qt::green};
    canvas.Pen.Color = Qt::white;
    Painter.DrawBoard(canvas, TGammonBoard());
    EXPECT_EQ(canvas.Brush.Style, TBrushStyle::Solid);
    EXPECT_EQ(canvas.Brush.Color, QColor(Qt::blue));
    EXPECT_EQ(canvas.Pen.Color, QColor(Qt::black));
}

// The real pictures: a face replaces every pixel under it, including its wood-coloured rim.
TEST(BoardPainterDice, FacesOnlyForSlotsZeroAndOne)
{
    TBoardPainter painter;
    painter.SetBackground(LoadJpegResource(QStringLiteral("board")));
    const QRect places[2] = {{106, 180, 37, 38}, {353, 180, 37, 38}};
    struct DiceCase {
        TGammonBones Dice;
        int Faces[2]; // the value shown at each place, 0 for the board showing through
    };
    const DiceCase cases[] = {
        {Dice(3, 5), {3, 5}},
        {Dice(0, 5), {0, 5}},
        {Dice(6, 0), {6, 0}},
        {Dice(0, 0, 4, 4), {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Faces[0] << " " << c.Faces[1]);
        TBitmap target(500, 400);
        painter.DrawBoard(target.Canvas(), TGammonBoard());
        painter.DrawDice(target.Canvas(), c.Dice);
        for (int slot = 0; slot < 2; ++slot) {
            const QRect& place = places[slot];
            const int face = c.Faces[slot];
            EXPECT_EQ(target.Pixels.copy(place),
                face ? painter.Pictures[face].Pixels : painter.Background.Pixels.copy(place));
            // Nothing around the place changes.
            const QRect around = place.adjusted(-1, -1, 1, 1);
            for (const QPoint p : {around.topLeft(), around.topRight(), around.bottomLeft(),
                     around.bottomRight(), QPoint(around.left(), place.center().y())})
                EXPECT_EQ(target.Pixels.pixel(p), painter.Background.Pixels.pixel(p));
        }
    }
}

TEST_F(BoardPainterTest, DiceLeaveTheFontForTheGameOverText)
{
    TCanvas& canvas = Target.Canvas();
    Painter.DrawDice(canvas, Dice(3, 5));
    EXPECT_EQ(canvas.Font.Name, QStringLiteral("Tahoma"));
    EXPECT_TRUE(canvas.Font.Bold);
    EXPECT_EQ(canvas.Font.Size, 36);
    EXPECT_EQ(canvas.Font.Color, QColor(0, 0, 128));
    EXPECT_EQ(canvas.Brush.Style, TBrushStyle::Clear);

    // As the turn sequencer writes the winner: only the colour changes.
    Painter.DrawBoard(canvas, BoardFromText("off:15 / off:15"));
    canvas.Font.Color = Qt::red;
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.TextOut(10, 180, QStringLiteral("БЕЛЫЕ"));
    QRect ink;
    int field = 0;
    for (int y = 180; y < 240; ++y)
        for (int x = 10; x < 10 + canvas.TextWidth(QStringLiteral("БЕЛЫЕ")); ++x) {
            const QRgb pixel = Target.Pixels.pixel(x, y);
            if (qRed(pixel) > 200 && qGreen(pixel) < 80)
                ink |= QRect(x, y, 1, 1);
            field += pixel == FieldColour;
        }
    // Capitals of a 48-pixel font, on a background left as it was.
    EXPECT_GE(ink.height(), 30);
    EXPECT_LE(ink.height(), 40);
    EXPECT_GT(field, 0);
}

TEST_F(BoardPainterTest, FlyingCheckerFollowsTheArc)
{
    struct FlightCase {
        const char* Name;
        const char* Board; // the moving checker already lifted off its source
        TGammonMove Move;
        int32_t Progress;
        bool Light;
        QPoint Centre;
    };
    const FlightCase cases[] = {
        // From (456, 354) on top of the checker left on 1, to (323, 364).
        {"start", "/ 1:1", {1, 5, 4}, 0, false, {456, 354}},
        // Straight line (390, 359): -133 * 50 / 100 truncates to -66; k = -53, the sine is 1.
        {"half way", "/ 1:1", {1, 5, 4}, 50, false, {390, 306}},
        // Straight line (417, 357); k = -157 / 3 = -52; -0.809 * 52 = -42.07 rounds to -42.
        {"30 percent", "/ 1:1", {1, 5, 4}, 30, false, {417, 315}},
        {"end", "/ 1:1", {1, 5, 4}, 100, false, {323, 364}},
        // The dark tray counts the light checkers borne off too: 40 + 10 * (3 + 5).
        {"dark bearing off", "off:3 / off:5 22:1", {22, 0, 3}, 100, false, {496, 120}},
        {"dark leaving point 22", "off:3 / off:5 22:1", {22, 0, 3}, 0, false, {390, 50}},
        // Both sides' checkers on the bar count, though they stand in different stacks.
        {"light entering", "bar:1 / bar:2", {25, 20, 5}, 0, true, {250, 334}},
        // To (323, 40): straight line (286, 187), k = 13 / 3 = 4, bending down to the middle.
        {"light entering half way", "bar:1 / bar:2", {25, 20, 5}, 50, true, {286, 191}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Target.Pixels.fill(FieldColour);
        Painter.DrawFlyingChecker(
            Target.Canvas(), BoardFromText(c.Board), c.Move, c.Progress, c.Light);
        EXPECT_EQ(Light(), c.Light ? std::vector<QPoint> {c.Centre} : std::vector<QPoint> {});
        EXPECT_EQ(Dark(), c.Light ? std::vector<QPoint> {} : std::vector<QPoint> {c.Centre});
        EXPECT_EQ(Target.Canvas().Brush.Color, QColor(c.Light ? Qt::yellow : Qt::blue));
    }
}

TEST_F(BoardPainterTest, FlyingCheckerHalfWayDrawnFromItsTopLeftCorner)
{
    Target.Pixels.fill(FieldColour);
    Painter.DrawFlyingChecker(Target.Canvas(), BoardFromText("/ 1:1"), {1, 5, 4}, 50, false);
    // Top-left corner (375, 291): its corner pixel is magenta and skipped, its neighbours not.
    EXPECT_EQ(Target.Pixels.pixel(375, 291), FieldColour);
    EXPECT_EQ(Target.Pixels.pixel(376, 291), DarkColours.Body);
    EXPECT_EQ(Target.Pixels.pixel(375, 292), DarkColours.Body);
    EXPECT_EQ(Target.Pixels.pixel(374, 292), FieldColour);
    EXPECT_EQ(Target.Pixels.pixel(376, 290), FieldColour);
}

// Stand-ins of twice the size, their bodies of another colour than the small ones, so that the
// set drawn can be told from the pixels. Marker pixels in column 30, rows 0 and 55: a checker
// centred on picture (x, y) is drawn from device (2x - 30, 2y - 30), so at ratio 2 they land
// on (2x, 2y - 30) and (2x, 2y + 25).
constexpr QRgb LargerBody = qRgb(230, 215, 170);

QImage LargerChecker()
{
    QImage image(56, 56, QImage::Format_ARGB32);
    image.fill(LargerBody);
    for (const QPoint corner : {QPoint(0, 0), QPoint(55, 0), QPoint(0, 55), QPoint(55, 55)})
        image.setPixel(corner, qRgba(0, 0, 0, 0));
    image.setPixel(30, 0, LightColours.Top);
    image.setPixel(30, 55, LightColours.Bottom);
    return image;
}

QRgb LargerDieColour(int value) { return qRgb(250 - 30 * value, 90, 40 * value); }

std::vector<QPoint> LargerCentres(const QImage& image)
{
    std::vector<QPoint> centres;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            if (pixel == (LightColours.Top & 0xFFFFFF))
                centres.emplace_back(x / 2, (y + 30) / 2);
            else if (pixel == (LightColours.Bottom & 0xFFFFFF))
                centres.emplace_back(x / 2, (y - 25) / 2);
        }
    std::sort(centres.begin(), centres.end(),
        [](QPoint a, QPoint b) { return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y(); });
    centres.erase(std::unique(centres.begin(), centres.end()), centres.end());
    return centres;
}

// At two device pixels to one the painter draws the pictures made for that ratio, unscaled, at
// twice the places; a checker on the tray is cut off at the frame's right edge as before.
TEST_F(BoardPainterTest, AtRatioTwoTheLargerSetsAtTwiceThePlaces)
{
    Painter.LightChecker.AssignLarger(2, LargerChecker());
    for (int value = 1; value <= 6; ++value)
        Painter.Pictures[value].AssignLarger(2, FlatImage(74, 76, LargerDieColour(value)));
    TBitmap frame(1000, 800);
    frame.Canvas().SetPlacement(Placement::Fit({500, 400}, {1000, 800}));

    struct LargerCase {
        const char* Name;
        const char* Board;
        std::vector<QPoint> Light;
    };
    const LargerCase cases[] = {
        {"a stack's top", "13:5 / ", Stack({43, 40}, 5, 10)},
        {"the bar", "bar:1 / ", {{250, 364}}},
        {"the tray", "off:1 / ", {{496, 364}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Painter.DrawBoard(frame.Canvas(), BoardFromText(c.Board));
        EXPECT_EQ(LargerCentres(frame.Pixels), c.Light);
    }
    // The stack's top checker shows whole: the larger set's body from its edge to its middle.
    Painter.DrawBoard(frame.Canvas(), BoardFromText("13:5 / "));
    EXPECT_EQ(frame.Pixels.pixel(2 * 43 - 26, 2 * 80), LargerBody);
    EXPECT_EQ(frame.Pixels.pixel(2 * 43 - 31, 2 * 80), FieldColour);
    // A checker on the tray: columns 962..999 of the frame.
    Painter.DrawBoard(frame.Canvas(), BoardFromText("off:1 / "));
    EXPECT_EQ(frame.Pixels.pixel(961, 2 * 364), FieldColour);
    EXPECT_EQ(frame.Pixels.pixel(963, 2 * 364), LargerBody);
    EXPECT_EQ(frame.Pixels.pixel(999, 2 * 364), LargerBody);

    // The die of slot 0 covers exactly 212..285 x 360..435.
    Painter.DrawDice(frame.Canvas(), Dice(3, 0));
    QRect die;
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 1000; ++x)
            if (frame.Pixels.pixel(x, y) == LargerDieColour(3))
                die |= QRect(x, y, 1, 1);
    EXPECT_EQ(die, QRect(212, 360, 74, 76));
}

} // namespace
