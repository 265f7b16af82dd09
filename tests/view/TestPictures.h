// TestPictures: flat, distinctly coloured stand-ins for the game's pictures, so that where a
// painter put each checker and die can be read back from single pixels.
#pragma once

#include "view/BoardPainter.h"

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <vector>

#include <QImage>
#include <QPoint>

constexpr QRgb Magenta = qRgb(255, 0, 255);
constexpr QRgb FieldColour = qRgb(30, 90, 30);
constexpr QRgb MarkerRed = qRgb(255, 0, 0);

struct CheckerColours {
    QRgb Body;
    QRgb Top;
    QRgb Bottom;
};
const CheckerColours LightColours {qRgb(220, 200, 150), qRgb(250, 120, 0), qRgb(0, 250, 0)};
const CheckerColours DarkColours {qRgb(60, 40, 20), qRgb(0, 0, 250), qRgb(0, 250, 250)};

inline QImage FlatImage(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A 28 x 28 checker of one colour with magenta corners and two marker pixels in column 15: drawn
// centred on (x, y), that is from (x - 15, y - 15), its top marker lands on (x, y - 15) and its
// bottom marker on (x, y + 12). A stack hides neither the top markers of a stack growing down
// nor the bottom markers of one growing up, so every checker shows at least one of the two.
inline QImage MarkedChecker(const CheckerColours& colours)
{
    QImage image = FlatImage(28, 28, colours.Body);
    for (const QPoint corner : {QPoint(0, 0), QPoint(27, 0), QPoint(0, 27), QPoint(27, 27)})
        image.setPixel(corner, Magenta);
    image.setPixel(15, 0, colours.Top);
    image.setPixel(15, 27, colours.Bottom);
    return image;
}

inline QRgb DieColour(int value) { return qRgb(40 * value, 160, 250 - 30 * value); }

// Swaps the painter's pictures for the stand-ins, over a flat background.
inline void UseTestPictures(TBoardPainter& painter)
{
    painter.SetBackground(FlatImage(500, 400, FieldColour));
    painter.LightChecker.Assign(MarkedChecker(LightColours));
    painter.Pictures[0].Assign(MarkedChecker(DarkColours));
    for (int value = 1; value <= 6; ++value)
        painter.Pictures[value].Assign(FlatImage(37, 38, DieColour(value)));
}

// The centres of all checkers of the given colours on the picture, sorted by x, then y.
inline std::vector<QPoint> CheckerCentres(const QImage& image, const CheckerColours& colours)
{
    std::vector<QPoint> centres;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            if (pixel == (colours.Top & 0xFFFFFF))
                centres.emplace_back(x, y + 15);
            else if (pixel == (colours.Bottom & 0xFFFFFF))
                centres.emplace_back(x, y - 12);
        }
    }
    const auto before
        = [](QPoint a, QPoint b) { return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y(); };
    std::sort(centres.begin(), centres.end(), before);
    centres.erase(std::unique(centres.begin(), centres.end()), centres.end());
    return centres;
}

// A stack of count checkers from the first centre, each step pixels further in y.
inline std::vector<QPoint> Stack(QPoint first, int count, int step)
{
    std::vector<QPoint> centres;
    for (int n = 0; n < count; ++n)
        centres.emplace_back(first.x(), first.y() + n * step);
    return centres;
}

// The stacks one after another, given in the order CheckerCentres sorts them.
inline std::vector<QPoint> Joined(std::initializer_list<std::vector<QPoint>> stacks)
{
    std::vector<QPoint> all;
    for (const auto& stack : stacks)
        all.insert(all.end(), stack.begin(), stack.end());
    return all;
}

// Readable failures for points and whole lists of them.
inline void PrintTo(const QPoint& point, std::ostream* out)
{
    *out << "(" << point.x() << ", " << point.y() << ")";
}
