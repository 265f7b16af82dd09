// The pictures compiled into the program: found by any case of their names, of the sizes the
// layout expects, the checkers keyed on magenta in their corners only.
#include "platform/Bitmap.h"
#include "platform/JpegImage.h"
#include "platform/PictureResource.h"
#include "view/BoardPainter.h"

#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

constexpr QRgb Magenta = qRgb(255, 0, 255);

TEST(Pictures, EveryPictureLoadsByNameInAnyCase)
{
    struct PictureCase {
        const char* Name;
        QSize Size;
    };
    const PictureCase cases[] = {
        {"ZW", {28, 28}},
        {"zb", {28, 28}},
        {"bn1", {37, 38}},
        {"BN2", {37, 38}},
        {"bn3", {37, 38}},
        {"Bn4", {37, 38}},
        {"bn5", {37, 38}},
        {"bn6", {37, 38}},
        {"about_board", {69, 55}},
        {"PROMO", {343, 200}},
        {"icon", {32, 32}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap bitmap;
        bitmap.LoadFromResourceName(QString::fromLatin1(c.Name));
        EXPECT_EQ(bitmap.Pixels.size(), c.Size);
        EXPECT_EQ(bitmap.Pixels.format(), QImage::Format_RGB32);
    }
    EXPECT_EQ(LoadJpegResource(QStringLiteral("board")).size(),
        QSize(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight));
}

TEST(Pictures, MissingPictureThrowsNamingIt)
{
    TBitmap bitmap;
    try {
        bitmap.LoadFromResourceName(QStringLiteral("bn7"));
        FAIL() << "no error for a missing picture";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("bn7"), std::string::npos) << error.what();
    }
}

// A picture read ahead is the one a plain load gives, and only the load of its own name takes it;
// one that can't be read ahead fails at that load as it would have without.
TEST(Pictures, ReadAheadGivesTheSamePictureAndTheSameFailure)
{
    const QImage board = LoadJpegResource(QStringLiteral("board"));
    TBitmap::ReadAhead(QStringLiteral("BOARD"));
    TBitmap other;
    other.LoadFromResourceName(QStringLiteral("bn1"));
    EXPECT_EQ(other.Pixels.size(), QSize(37, 38));
    TBitmap ahead;
    ahead.LoadFromResourceName(QStringLiteral("BOARD"));
    EXPECT_EQ(ahead.Pixels, board);
    // Taken once: the next load reads the picture again and finds its larger sets as ever.
    TBitmap again;
    again.LoadFromResourceName(QStringLiteral("BOARD"));
    EXPECT_EQ(again.Pixels, board);
    EXPECT_EQ(again.AtScale(2).size(), board.size() * 2);

    TBitmap::ReadAhead(QStringLiteral("bn7"));
    TBitmap missing;
    try {
        missing.LoadFromResourceName(QStringLiteral("bn7"));
        FAIL() << "no error for a missing picture read ahead";
    } catch (const PictureError& error) {
        EXPECT_EQ(error.Picture, QStringLiteral("bn7"));
    }
}

// Drawn over any ground, a checker lets it show in its four corners and nowhere else.
TEST(Pictures, CheckersShowTheGroundOnlyInTheirCorners)
{
    for (const char* name : {"ZW", "ZB"}) {
        SCOPED_TRACE(name);
        TBitmap checker;
        checker.LoadFromResourceName(QString::fromLatin1(name));
        checker.Transparent = true;
        ASSERT_EQ(checker.Pixels.pixel(0, 27), Magenta);

        const QRgb ground = qRgb(0, 128, 0);
        TBitmap target(40, 40);
        target.Pixels.fill(ground);
        target.Canvas().Draw(5, 5, checker);
        int shown = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const QRgb pixel = target.Pixels.pixel(x, y);
                EXPECT_NE(pixel, Magenta);
                if (pixel != ground)
                    continue;
                // The disc touches the picture's edges: ground inside the picture lies outside
                // a circle of radius 13 round its middle.
                const double dx = x - 5 - 13.5, dy = y - 5 - 13.5;
                if (x >= 5 && x < 33 && y >= 5 && y < 33) {
                    EXPECT_GE(std::hypot(dx, dy), 13.0) << "at " << x << ", " << y;
                    ++shown;
                }
            }
        EXPECT_GT(shown, 4);
        for (const QPoint corner : {QPoint(5, 5), QPoint(32, 5), QPoint(5, 32), QPoint(32, 32)})
            EXPECT_EQ(target.Pixels.pixel(corner), ground);
    }
}

} // namespace
