// HighDensity: the board control and the about window on a screen of more device pixels than
// widget pixels, through Qt's own scaling (QT_SCALE_FACTOR; 2 unless the environment says
// otherwise).
#include "platform/Bitmap.h"
#include "platform/JpegImage.h"
#include "tests/support/BoardText.h"
#include "tests/view/TurnScene.h"
#include "view/BoardPainter.h"
#include "view/GammonControl.h"
#include "windows/About.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QtMath>

#include <gtest/gtest.h>

namespace {

class HighDensity : public testing::Test, protected TurnScene {
protected:
    // The frame as painted onto the screen, in device pixels.
    QImage Painted() { return Control.grab().toImage().convertToFormat(QImage::Format_ARGB32); }
    qreal Ratio() const { return Control.devicePixelRatioF(); }
};

// The frame is drawn at the screen's resolution: the number of pixels painted follows the
// ratio, and a checker dropped where the marker shows lands on that place.
TEST_F(HighDensity, DropLandsWhereTheMarkerShows)
{
    ASSERT_GT(Ratio(), 1);
    const QPoint from {456, 40};
    const QPoint to {210, 40};
    const QPoint beside {210, 75}; // where the dragged checker leaves the marker uncovered
    Board = BoardFromText(InitialPosition);
    Bones = Dice(6, 5);
    Control.BeginTurn();
    Send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseMove, beside, Qt::NoButton, Qt::LeftButton);

    const QImage painted = Painted();
    ASSERT_EQ(painted.size(),
        QSize(qRound(TBoardPainter::PictureWidth * Ratio()),
            qRound(TBoardPainter::PictureHeight * Ratio())));
    const auto onDevice = [&](QPoint picture) {
        return QPoint(qCeil(picture.x() * Ratio()), qCeil(picture.y() * Ratio()));
    };
    EXPECT_EQ(painted.pixel(onDevice(to)), qRgb(255, 0, 0));
    EXPECT_NE(painted.pixel(onDevice(to + QPoint(0, 8))), qRgb(255, 0, 0));
    Send(QEvent::MouseButtonRelease, beside, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Board, BoardFromText("24:1 18:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5"));
}

// At two device pixels to one, what is painted are the pictures made for that ratio, unscaled,
// at twice their places: the board itself, a die, and a checker on a stack's top, on the bar
// and on the tray (cut off by the frame's edge), wherever a checker covers what lies beneath.
TEST_F(HighDensity, AtRatioTwoTheLargerPicturesAtTwiceTheirPlaces)
{
    ASSERT_EQ(Ratio(), 2);
    const QImage board = LoadJpegResource(QStringLiteral("board@2x"));
    const QImage light(QStringLiteral(":/pictures/ZW@2x"));
    const QImage three(QStringLiteral(":/pictures/BN3@2x"));
    ASSERT_EQ(board.size(), QSize(1000, 800));
    ASSERT_EQ(light.size(), QSize(56, 56));

    Board = BoardFromText("bar:1 off:1 13:5 / 1:15");
    Bones = Dice(3, 0);
    Control.Redraw();
    const QImage painted = Painted();
    ASSERT_EQ(painted.size(), QSize(1000, 800));

    // Nothing drawn over the board between the points of the left half's top row.
    const QRect bare(2 * 93, 2 * 60, 20, 60);
    EXPECT_EQ(painted.copy(bare).convertToFormat(QImage::Format_RGB32), board.copy(bare));
    EXPECT_EQ(painted.copy(QRect(212, 360, 74, 76)).convertToFormat(QImage::Format_RGB32),
        three.convertToFormat(QImage::Format_RGB32));

    struct CheckerCase {
        const char* Name;
        QPoint Centre; // in picture pixels
        int Columns; // of the 56 that are on the frame
    };
    const CheckerCase cases[] = {
        {"a stack's top", {43, 80}, 56},
        {"the bar", {250, 364}, 56},
        {"the tray", {496, 364}, 38},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QPoint corner
            = 2 * (c.Centre - QPoint(TBoardPainter::CheckerOffset, TBoardPainter::CheckerOffset));
        int compared = 0;
        for (int y = 0; y < 56; ++y)
            for (int x = 0; x < c.Columns; ++x) {
                if (qAlpha(light.pixel(x, y)) != 255)
                    continue;
                ++compared;
                ASSERT_EQ(painted.pixel(corner + QPoint(x, y)), light.pixel(x, y))
                    << "at " << x << ", " << y;
            }
        EXPECT_GT(compared, c.Columns * 40);
    }
}

// The about window's pictures come from their sets for the screen's ratio, shown at the size
// their places in the window have.
TEST(HighDensityAbout, PicturesFromTheirSetsForTheRatio)
{
    TfrAbout about;
    const qreal ratio = about.devicePixelRatioF();
    ASSERT_EQ(ratio, 2);
    struct PictureCase {
        QLabel* Label;
        const char* Larger;
        QSize Size;
    };
    const PictureCase cases[] = {
        {about.Image1, ":/pictures/about_board@2x", {69, 55}},
        {about.Image2, ":/pictures/promo@2x", {343, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Larger);
        const QPixmap shown = c.Label->pixmap();
        EXPECT_EQ(shown.deviceIndependentSize().toSize(), c.Size);
        EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_RGB32),
            QImage(QString::fromLatin1(c.Larger)).convertToFormat(QImage::Format_RGB32));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
