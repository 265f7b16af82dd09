// JpegImage: the board picture through libjpeg, and damaged data refused without ending the run.
#include "platform/JpegImage.h"

#include "platform/PictureResource.h"
#include "tests/support/QtPrinters.h"
#include "view/BoardPainter.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

// Reads the still encoded bytes of the board picture, for the tests that decode or damage them.
// gtest's ASSERT macros can't be used in a function that returns a value, so a failed open is only
// recorded and the reading goes on; DamagedDataThrowsLibjpegsMessage stops on its size check if
// too little comes back.
QByteArray BoardBytes()
{
    QFile file(PictureResourcePath(QStringLiteral("board")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The message of the runtime_error the call throws; empty when it throws none.
template <typename Call> std::string ErrorOf(Call call)
{
    // Only runtime_error is caught: an exception of another kind leaves this helper and fails the
    // test that called it.
    try {
        call();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

TEST(JpegImage, DecodesTheBoardPicture)
{
    // Capitals here, small letters in BoardBytes: both spellings must lead to the same picture, or
    // the comparison below fails.
    const QImage board = LoadJpegResource(QStringLiteral("BOARD"));
    ASSERT_EQ(board.size(), QSize(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight));
    EXPECT_EQ(board.format(), QImage::Format_RGB32);
    // The frame is orange-brown wood: red well above blue, so the channels are in order.
    const QRgb frame = board.pixel(8, 200);
    EXPECT_GT(qRed(frame), qBlue(frame) + 40);

    // The skip leaves the test at this point, so the checks that need no second decoder come
    // before it.
    if (!QImageReader::supportedImageFormats().contains("jpeg"))
        GTEST_SKIP() << "Qt has no JPEG reader to compare with";
    const QImage reference
        = QImage::fromData(BoardBytes(), "JPEG").convertToFormat(QImage::Format_RGB32);
    // The largest difference in one channel of one pixel: 120, 80, 40 against 121, 78, 40 gives 2,
    // which still passes, as decoders may round differently.
    int worst = 0;
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x) {
            const QRgb a = board.pixel(x, y), b = reference.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 2);
}

TEST(JpegImage, DamagedDataThrowsLibjpegsMessage)
{
    const QByteArray board = BoardBytes();
    // Makes the cuts below real ones: left(100) would return the whole array if it held no more
    // than 100 bytes.
    ASSERT_GT(board.size(), 1000);
    struct DamageCase {
        const char* Name;
        QByteArray Bytes;
        const char* Message; // part of libjpeg's own text
    };
    // libjpeg itself only warns of a premature end and fills in the rest, so the cut pictures
    // throw only if DecodeJpeg takes that warning as a failure. The empty Message accepts whatever
    // text comes, since find("") gives 0.
    const DamageCase cases[] = {
        {"no bytes", QByteArray(), "Empty input"},
        {"not a JPEG", QByteArray("GIF89a and then some bytes that are no picture"), "Not a JPEG"},
        {"cut in half", board.left(board.size() / 2), "Premature end"},
        {"cut inside the header", board.left(100), ""},
        {"end marker missing", board.left(board.size() - 2), "Premature end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string error = ErrorOf([&] { DecodeJpeg(c.Bytes); });
        // For the case with an empty Message this alone demands a throw.
        EXPECT_NE(error, "");
        EXPECT_NE(error.find(c.Message), std::string::npos) << error;
    }
    // A failure leaves nothing behind that would spoil the next picture.
    EXPECT_EQ(
        DecodeJpeg(board).size(), QSize(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight));
}

TEST(JpegImage, ResourceErrorsNameThePicture)
{
    // Without a throw ErrorOf returns an empty string, where the name isn't found, so this fails
    // then too.
    EXPECT_NE(ErrorOf([] { LoadJpegResource(QStringLiteral("chessboard")); }).find("chessboard"),
        std::string::npos);
    // This one is found but can't be decoded: the message must carry both the picture's name and
    // libjpeg's reason.
    const std::string notJpeg = ErrorOf([] { LoadJpegResource(QStringLiteral("zw")); });
    EXPECT_NE(notJpeg.find("zw"), std::string::npos) << notJpeg;
    EXPECT_NE(notJpeg.find("Not a JPEG"), std::string::npos) << notJpeg;
}

} // namespace
