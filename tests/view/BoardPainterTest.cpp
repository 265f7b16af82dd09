// BoardPainter: the layout, the stacks, the dice and the checker in flight, read back from pixels.
#include "view/BoardPainter.h"

#include "platform/JpegImage.h"
#include "tests/support/BoardText.h"
#include "tests/support/RedText.h"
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
    TBitmap Target {TBoardPainter::PictureWidth, TBoardPainter::PictureHeight};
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
        // A double with two moves left keeps both faces.
        {Dice(0, 0, 4, 4), {4, 4}},
        {Dice(0, 0), {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Faces[0] << " " << c.Faces[1]);
        TBitmap target(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight);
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

// Spending a die clears the first slot holding its value, so a double's faces used to vanish
// after two moves with two still to play.
TEST_F(BoardPainterTest, DoubleKeepsBothFacesAndADiscForEachMoveLeft)
{
    // Disc centres beside the right-hand face, top down.
    const QPoint discs[4] = {{397, 184}, {397, 194}, {397, 204}, {397, 214}};
    struct DoubleCase {
        TGammonBones Dice;
        int Faces[2];
        int Discs;
    };
    const DoubleCase cases[] = {
        {Dice(6, 6, 6, 6), {6, 6}, 4},
        {Dice(0, 6, 6, 6), {6, 6}, 3},
        {Dice(0, 0, 6, 6), {6, 6}, 2},
        {Dice(0, 0, 0, 6), {6, 6}, 1},
        {Dice(0, 0, 0, 0), {0, 0}, 0},
        // Not a double: a spent die goes, and no discs.
        {Dice(3, 5), {3, 5}, 0},
        {Dice(0, 5), {0, 5}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
            << c.Dice.Values[0] << c.Dice.Values[1] << c.Dice.Values[2] << c.Dice.Values[3]);
        Target.Pixels.fill(FieldColour);
        TCanvas& canvas = Target.Canvas();
        canvas.Brush = {TBrushStyle::Solid, Qt::blue};
        canvas.Pen.Color = Qt::black;
        Painter.DrawDice(canvas, c.Dice);
        EXPECT_EQ(Target.Pixels.pixel(106 + 18, 180 + 19),
            c.Faces[0] ? DieColour(c.Faces[0]) : FieldColour);
        EXPECT_EQ(Target.Pixels.pixel(353 + 18, 180 + 19),
            c.Faces[1] ? DieColour(c.Faces[1]) : FieldColour);
        for (int n = 0; n < 4; ++n) {
            SCOPED_TRACE(n);
            const QRgb centre = Target.Pixels.pixel(discs[n]);
            EXPECT_EQ(centre, n < c.Discs ? qRgb(255, 255, 255) : FieldColour);
            // Outlined in black, 8 pixels across.
            EXPECT_EQ(Target.Pixels.pixel(discs[n] + QPoint(-4, 0)),
                n < c.Discs ? qRgb(0, 0, 0) : FieldColour);
            EXPECT_EQ(Target.Pixels.pixel(discs[n] + QPoint(-5, 0)), FieldColour);
        }
        // Clear of the right-hand face, and the canvas left as DrawDice always leaves it.
        EXPECT_EQ(Target.Pixels.pixel(391, 199), FieldColour);
        EXPECT_EQ(canvas.Brush.Style, TBrushStyle::Clear);
        EXPECT_EQ(canvas.Brush.Color, QColor(Qt::blue));
        EXPECT_EQ(canvas.Pen.Color, QColor(Qt::black));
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

    // Written in red in that font: capitals of a 48-pixel font.
    Painter.DrawBoard(canvas, BoardFromText("off:15 / off:15"));
    canvas.Font.Color = Qt::red;
    canvas.TextOut(100, 100, QStringLiteral("БЕЛЫЕ"));
    QRect ink;
    int field = 0;
    for (int y = 100; y < 160; ++y)
        for (int x = 100; x < 100 + canvas.TextWidth(QStringLiteral("БЕЛЫЕ")); ++x) {
            const QRgb pixel = Target.Pixels.pixel(x, y);
            if (qRed(pixel) > 200 && qGreen(pixel) < 80)
                ink |= QRect(x, y, 1, 1);
            field += pixel == FieldColour;
        }
    // The clear brush leaves the background between the letters as it was.
    EXPECT_GE(ink.height(), 30);
    EXPECT_LE(ink.height(), 40);
    EXPECT_GT(field, 0);
}

// What the user reads at the end of a game: the winner in red letters across the middle of the
// board, in the face the dice leave, as large as the board's width allows, and wholly on the board.
TEST_F(BoardPainterTest, WinnersTextEndsInsideTheBoard)
{
    struct WinnerCase {
        const char* Board; // the loser's checkers kept clear of the middle, behind no letter
        const char* Text;
    };
    const WinnerCase cases[] = {
        {"off:15 / 19:5 20:5 21:5", "БЕЛЫЕ ВЫИГРАЛИ"},
        {"1:5 2:5 3:5 / off:15", "ЧЁРНЫЕ ВЫИГРАЛИ"},
        {"off:14 1:1 / off:14 24:1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Board);
        const TGammonBoard board = BoardFromText(c.Board);
        TCanvas& canvas = Target.Canvas();
        Painter.DrawDice(canvas, Dice(0, 0));
        const TFont diceFont = canvas.Font;
        Painter.DrawBoard(canvas, board);
        const QImage bare = Target.Pixels.copy();
        Painter.DrawWinner(canvas, board);
        const QRect red = RedArea(Target.Pixels);
        if (*c.Text == 0) {
            EXPECT_EQ(Target.Pixels, bare);
            continue;
        }
        EXPECT_TRUE(WinnerRoom().contains(red)) << red.left() << ".." << red.right();
        EXPECT_LT(red.top(), TBoardPainter::MiddleLine);
        EXPECT_GT(red.bottom(), TBoardPainter::MiddleLine);
        // Only letters: the board around them and between them shows as it was. Their smoothed
        // edges may reach a pixel beyond the red ones.
        const QRect letters = red.adjusted(-1, -1, 1, 1);
        int changedAround = 0;
        int fieldBetween = 0;
        for (int y = 0; y < bare.height(); ++y)
            for (int x = 0; x < bare.width(); ++x) {
                const QRgb pixel = Target.Pixels.pixel(x, y);
                if (letters.contains(x, y))
                    fieldBetween += pixel == FieldColour;
                else
                    changedAround += pixel != bare.pixel(x, y);
            }
        EXPECT_EQ(changedAround, 0);
        EXPECT_GT(fieldBetween, 0);

        EXPECT_EQ(canvas.Font.Name, diceFont.Name);
        EXPECT_EQ(canvas.Font.Bold, diceFont.Bold);
        EXPECT_EQ(canvas.Font.Color, QColor(Qt::red));
        EXPECT_EQ(canvas.Brush.Style, TBrushStyle::Clear);
        // The letters are the text's, written in the font the canvas keeps.
        TBitmap written(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight);
        written.Pixels.fill(FieldColour);
        written.Canvas().Font = canvas.Font;
        written.Canvas().Brush.Style = TBrushStyle::Clear;
        written.Canvas().TextOut(0, 0, QString::fromUtf8(c.Text));
        EXPECT_EQ(RedLetters(Target.Pixels), RedLetters(written.Pixels));

        // Cut no further than it must be: a point larger, the painter cuts it back to this size.
        const int fitted = canvas.Font.Size;
        EXPECT_LE(fitted, diceFont.Size);
        if (fitted < diceFont.Size) {
            canvas.Font.Size = fitted + 1;
            Painter.DrawWinner(canvas, board);
            EXPECT_EQ(canvas.Font.Size, fitted);
        }
    }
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
    const QSize picture(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight);
    TBitmap frame(2 * picture.width(), 2 * picture.height());
    frame.Canvas().SetPlacement(Placement::Fit(picture, 2 * picture));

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
