// Canvas: copies at integer positions with clipping and a colour key, the marker's circle, text.
#include "platform/Canvas.h"

#include "platform/Bitmap.h"
#include "tests/view/TestPictures.h"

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

} // namespace
