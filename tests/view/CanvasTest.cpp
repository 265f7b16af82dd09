// Canvas: copies at integer positions with clipping and a colour key, the marker's circle, text.
#include "platform/Canvas.h"

#include "platform/Bitmap.h"
#include "tests/view/TestPictures.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

constexpr QRgb Ground = qRgb(1, 2, 3);

// 3 x 2, every pixel its own colour.
QRgb Source(int x, int y) { return qRgb(100 + x, 150 + y, 200); }

QImage SourceImage()
{
    QImage image(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, Source(x, y));
    return image;
}

TEST(Canvas, DrawCopiesAtIntegerPositionsClippedToTheTarget)
{
    struct DrawCase {
        const char* Name;
        QPoint At;
        // The 4 x 3 target afterwards: '.' untouched, 'a'..'f' the source pixels
        // (0, 0), (1, 0), (2, 0), (0, 1), (1, 1), (2, 1).
        const char* Rows[3];
    };
    const DrawCase cases[] = {
        {"inside", {1, 1}, {"....", ".abc", ".def"}},
        {"at the origin", {0, 0}, {"abc.", "def.", "...."}},
        {"over the top-left corner", {-2, -1}, {"f...", "....", "...."}},
        {"over the bottom-right corner", {3, 2}, {"....", "....", "...a"}},
        {"over the right edge", {2, 0}, {"..ab", "..de", "...."}},
        {"wholly outside", {4, 0}, {"....", "....", "...."}},
        {"wholly above", {0, -2}, {"....", "....", "...."}},
    };
    TBitmap source;
    source.Assign(SourceImage());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap target(4, 3);
        target.Pixels.fill(Ground);
        target.Canvas().Draw(c.At.x(), c.At.y(), source);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                const int from = c.Rows[y][x] - 'a';
                EXPECT_EQ(target.Pixels.pixel(x, y),
                    c.Rows[y][x] == '.' ? Ground : Source(from % 3, from / 3))
                    << "at " << x << ", " << y;
            }
    }
}

TEST(Canvas, TransparentBitmapSkipsExactlyItsBottomLeftColour)
{
    const QRgb key = qRgb(255, 0, 255);
    const QRgb nearKey = qRgb(254, 0, 255);
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(key);
    image.setPixel(1, 0, nearKey);
    image.setPixel(2, 1, qRgb(9, 9, 9));
    TBitmap bitmap;
    bitmap.Assign(image);

    TBitmap target(3, 2);
    target.Pixels.fill(Ground);
    bitmap.Transparent = true;
    target.Canvas().Draw(0, 0, bitmap);
    const QRgb shown[2][3] = {{Ground, nearKey, Ground}, {Ground, Ground, qRgb(9, 9, 9)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(target.Pixels.pixel(x, y), shown[y][x]) << "at " << x << ", " << y;

    bitmap.Transparent = false;
    target.Canvas().Draw(0, 0, bitmap);
    EXPECT_EQ(target.Pixels, image);
}

// The marker: the rectangle (ax - 5, ay - 5) to (ax + 5, ay + 5) gives a disc ten pixels across,
// ax - 5 .. ax + 4, outlined in the pen colour and filled with the brush.
TEST(Canvas, EllipseExcludesRightAndBottomEdges)
{
    TBitmap target(30, 30);
    target.Pixels.fill(Ground);
    TCanvas& canvas = target.Canvas();
    canvas.Brush = {TBrushStyle::Solid, Qt::red};
    canvas.Pen.Color = Qt::black;
    canvas.Ellipse(10, 10, 20, 20);
    const QImage& p = target.Pixels;
    QRect covered;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if (p.pixel(x, y) != Ground)
                covered |= QRect(x, y, 1, 1);
    EXPECT_EQ(covered, QRect(10, 10, 10, 10));
    EXPECT_EQ(p.pixel(15, 15), MarkerRed);
    EXPECT_EQ(p.pixel(14, 14), MarkerRed);
    EXPECT_EQ(p.pixel(10, 15), qRgb(0, 0, 0));
    EXPECT_EQ(p.pixel(19, 15), qRgb(0, 0, 0));
    EXPECT_EQ(p.pixel(15, 19), qRgb(0, 0, 0));

    // A clear brush only outlines.
    target.Pixels.fill(Ground);
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Ellipse(10, 10, 20, 20);
    EXPECT_EQ(p.pixel(15, 15), Ground);
    EXPECT_EQ(p.pixel(10, 15), qRgb(0, 0, 0));
}

TEST(Canvas, TextBackgroundFollowsTheBrush)
{
    TBitmap target(200, 80);
    TCanvas& canvas = target.Canvas();
    canvas.Font = {QStringLiteral("Tahoma"), 20, true, Qt::black};
    const QString text = QStringLiteral("Нарды");
    const int width = canvas.TextWidth(text);
    ASSERT_GT(width, 20);

    const auto countIn = [&](QRgb colour) {
        int n = 0;
        for (int y = 5; y < 30; ++y)
            for (int x = 5; x < 5 + width; ++x)
                n += target.Pixels.pixel(x, y) == colour;
        return n;
    };
    target.Pixels.fill(Ground);
    canvas.Brush = {TBrushStyle::Solid, Qt::white};
    canvas.TextOut(5, 5, text);
    EXPECT_EQ(countIn(Ground), 0);
    EXPECT_GT(countIn(qRgb(255, 255, 255)), 0);
    EXPECT_EQ(target.Pixels.pixel(4, 5), Ground);
    EXPECT_EQ(target.Pixels.pixel(5 + width, 5), Ground);

    target.Pixels.fill(Ground);
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.TextOut(5, 5, text);
    EXPECT_GT(countIn(Ground), 0);
    EXPECT_EQ(countIn(qRgb(255, 255, 255)), 0);
    EXPECT_GT(countIn(qRgb(0, 0, 0)), 0);
}

TEST(Canvas, FontSizeIsInPointsAtNinetySixDotsPerInch)
{
    TBitmap target(10, 10);
    TCanvas& canvas = target.Canvas();
    const QString text = QStringLiteral("ЧЁРНЫЕ ВЫИГРАЛИ");
    canvas.Font = {QStringLiteral("Tahoma"), 36, true, Qt::black};
    const int large = canvas.TextWidth(text);
    canvas.Font.Size = 18;
    const int half = canvas.TextWidth(text);
    EXPECT_NEAR(large, 2 * half, large / 20);
}

// Where a picture lands in a frame: as large as fits, centred, the odd pixel to the left or top
// band; exactly the frame at the picture's own proportions.
TEST(Placement, FitsThePictureCentredInItsProportions)
{
    struct FitCase {
        QSize Frame;
        QRect Area;
        QPoint Origin;
    };
    const FitCase cases[] = {
        {{500, 400}, {0, 0, 500, 400}, {0, 0}},
        {{1000, 800}, {0, 0, 1000, 800}, {0, 0}},
        {{250, 200}, {0, 0, 250, 200}, {0, 0}},
        {{501, 400}, {1, 0, 500, 400}, {1, 0}},
        {{700, 400}, {100, 0, 500, 400}, {100, 0}},
        {{500, 600}, {0, 100, 500, 400}, {0, 100}},
        // 1080 / 400 = 2.7: 1350 wide, (1920 - 1350) / 2 = 285 either side.
        {{1920, 1080}, {285, 0, 1350, 1080}, {285, 0}},
        // 1039 / 400: 1298.75 wide, rounded to 1299; the band left over is 621.25, halved 310.6.
        {{1920, 1039}, {311, 0, 1299, 1039}, {311, 0}},
        {{0, 0}, {0, 0, 0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Frame.width() << " x " << c.Frame.height());
        const Placement place = Placement::Fit({500, 400}, c.Frame);
        EXPECT_EQ(place.Area(), c.Area);
        EXPECT_EQ(place.Origin, c.Origin);
    }
}

// Device pixels map back to the picture pixel they lie in, rounding down on both sides of the
// picture, and every picture pixel's first device pixel maps back to it (at a scale of at least
// one; smaller, pixels share).
TEST(Placement, MapsDevicePixelsBackToThePicture)
{
    struct MapCase {
        QSize Frame;
        QPoint Device;
        QPoint Picture;
    };
    const MapCase cases[] = {
        {{1000, 800}, {912, 728}, {456, 364}},
        {{1000, 800}, {913, 729}, {456, 364}},
        {{1000, 800}, {-1, -2}, {-1, -1}},
        {{501, 400}, {476, 364}, {475, 364}},
        {{501, 400}, {0, 0}, {-1, 0}},
        {{700, 400}, {99, 10}, {-1, 10}},
        {{700, 400}, {600, 10}, {500, 10}},
        // 285 + 456 * 2.7 = 1516.2: pixel 1516 still lies in 455.
        {{1920, 1080}, {1516, 983}, {455, 364}},
        {{1920, 1080}, {1517, 983}, {456, 364}},
        {{1920, 1080}, {284, 0}, {-1, 0}},
        {{0, 0}, {0, 0}, {-1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Frame.width() << " x " << c.Frame.height() << " at "
                                        << c.Device.x() << ", " << c.Device.y());
        EXPECT_EQ(Placement::Fit({500, 400}, c.Frame).ToPicture(c.Device), c.Picture);
    }
    for (const QSize frame : {QSize(750, 600), QSize(1920, 1039), QSize(777, 555)}) {
        const Placement place = Placement::Fit({500, 400}, frame);
        for (const QPoint picture : {QPoint(0, 0), QPoint(456, 364), QPoint(499, 399)})
            EXPECT_EQ(place.ToPicture(place.ToDevice(picture)), picture);
    }
}

// 8 x 6, one flat colour per set, so the colour drawn tells which set was used.
constexpr QRgb SetColours[3] = {qRgb(200, 40, 40), qRgb(40, 200, 40), qRgb(40, 40, 200)};

void AssignSets(TBitmap& bitmap)
{
    bitmap.Assign(FlatImage(8, 6, SetColours[0]));
    bitmap.AssignLarger(2, FlatImage(16, 12, SetColours[1]));
    bitmap.AssignLarger(3, FlatImage(24, 18, SetColours[2]));
}

TEST(Canvas, ScaledDrawingTakesTheSmallestSetAtLeastAsLarge)
{
    struct SetCase {
        int Frame; // width of a square frame for a 10 x 10 picture
        int Set; // index into SetColours
        QRect Drawn; // the device pixels the 8 x 6 bitmap at (1, 1) covers
    };
    const SetCase cases[] = {
        {5, 0, {1, 1, 4, 3}}, // scale 0.5: the picture's own set, halved
        {15, 1, {2, 2, 12, 9}}, // 1.5
        {20, 1, {2, 2, 16, 12}},
        {25, 2, {3, 3, 20, 15}}, // 2.5: from 2.5 rounded up, 20 x 15 pixels
        {30, 2, {3, 3, 24, 18}},
        {40, 2, {4, 4, 32, 24}}, // beyond the largest set, the largest enlarged
    };
    TBitmap bitmap;
    AssignSets(bitmap);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.Frame);
        TBitmap target(c.Frame, c.Frame);
        target.Pixels.fill(Ground);
        target.Canvas().SetPlacement(Placement::Fit({10, 10}, {c.Frame, c.Frame}));
        target.Canvas().Draw(1, 1, bitmap);
        QRect covered;
        for (int y = 0; y < c.Frame; ++y)
            for (int x = 0; x < c.Frame; ++x)
                if (target.Pixels.pixel(x, y) != Ground) {
                    covered |= QRect(x, y, 1, 1);
                    EXPECT_EQ(target.Pixels.pixel(x, y), SetColours[c.Set]) << x << ", " << y;
                }
        EXPECT_EQ(covered, c.Drawn);
    }
}

// A resize draws the frame again from what was drawn since its last full background: the
// result is what drawing the same at the new size gives, and the settings stay as they were.
TEST(Canvas, RedoDrawsTheSameFrameAtTheNewPlacement)
{
    TBitmap background;
    background.Assign(FlatImage(50, 40, Ground));
    TBitmap checker;
    checker.Assign(MarkedChecker(LightColours));
    checker.Transparent = true;
    const auto drawFrame = [&](TCanvas& canvas) {
        canvas.Draw(0, 0, background); // forgets what came before
        canvas.Draw(5, 5, checker);
        canvas.Brush = {TBrushStyle::Solid, Qt::red};
        canvas.Ellipse(30, 10, 40, 20);
        canvas.Font = {QStringLiteral("Tahoma"), 10, true, Qt::blue};
        canvas.Brush.Style = TBrushStyle::Clear;
        canvas.TextOut(2, 25, QStringLiteral("ВЫИГРАЛИ"));
        canvas.Pen = {Qt::yellow, 3};
        canvas.Line(45, 35, 10, 5);
        canvas.Pen = {Qt::black, 1};
    };

    TBitmap resized(50, 40);
    resized.Canvas().Draw(9, 9, checker);
    drawFrame(resized.Canvas());
    ASSERT_EQ(resized.Canvas().Steps().size(), 5u);
    resized.SetSize(130, 90);
    resized.Canvas().SetPlacement(Placement::Fit({50, 40}, {130, 90}));
    resized.Canvas().Font.Size = 30;
    resized.Canvas().Redo();

    TBitmap fresh(130, 90);
    fresh.Canvas().SetPlacement(Placement::Fit({50, 40}, {130, 90}));
    drawFrame(fresh.Canvas());
    EXPECT_EQ(resized.Pixels, fresh.Pixels);
    EXPECT_EQ(resized.Canvas().Steps(), fresh.Canvas().Steps());
    EXPECT_EQ(resized.Canvas().Font.Size, 30);
}

// Only what a step's bounds hold is repainted after it changes: nothing it draws may lie
// outside them, at any scale.
TEST(Canvas, StepsDrawNothingOutsideTheirBounds)
{
    TBitmap checker;
    checker.Assign(MarkedChecker(DarkColours));
    checker.Transparent = true;
    using Draw = std::function<void(TCanvas&)>;
    const Draw steps[] = {
        [&](TCanvas& canvas) { canvas.Draw(10, 12, checker); },
        [](TCanvas& canvas) {
            canvas.Brush = {TBrushStyle::Solid, Qt::red};
            canvas.Ellipse(20, 20, 30, 30);
        },
        [](TCanvas& canvas) {
            canvas.Font = {QStringLiteral("Tahoma"), 20, true, Qt::black};
            canvas.Brush.Style = TBrushStyle::Clear;
            canvas.TextOut(5, 40, QStringLiteral("ЧЁРНЫЕ"));
        },
        // A line's ends in either order, a wide pen's round caps reaching past them.
        [](TCanvas& canvas) {
            canvas.Pen = {Qt::yellow, 4};
            canvas.Line(70, 10, 20, 60);
        },
        [](TCanvas& canvas) {
            canvas.Pen = {QColor(255, 255, 255, 170), 3};
            canvas.Line(10, 70, 90, 5);
        },
    };
    for (const QSize frame : {QSize(100, 80), QSize(151, 120), QSize(260, 200), QSize(333, 250)})
        for (const Draw& step : steps) {
            SCOPED_TRACE(testing::Message() << frame.width() << " x " << frame.height());
            TBitmap target(frame.width(), frame.height());
            target.Pixels.fill(Ground);
            target.Canvas().SetPlacement(Placement::Fit({100, 80}, frame));
            step(target.Canvas());
            const QRect bounds = target.Canvas().Bounds(target.Canvas().Steps().back());
            int inked = 0;
            for (int y = 0; y < frame.height(); ++y)
                for (int x = 0; x < frame.width(); ++x)
                    if (target.Pixels.pixel(x, y) != Ground) {
                        ++inked;
                        EXPECT_TRUE(bounds.contains(x, y)) << x << ", " << y;
                    }
            EXPECT_GT(inked, 0);
        }
}

} // namespace
