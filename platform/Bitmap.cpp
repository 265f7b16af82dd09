// Bitmap: a picture in memory that the painter draws with and draws into.
#include "platform/Bitmap.h"

#include "platform/JpegImage.h"
#include "platform/PictureResource.h"

#include <cassert>
#include <future>
#include <mutex>

#include <QFile>

namespace {

// The key colour's pixels made transparent, for drawing smoothly resized.
QImage KeyedToAlpha(const QImage& picture)
{
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = result.pixel(0, result.height() - 1) & 0x00FFFFFF;
    for (int y = 0; y < result.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if ((line[x] & 0x00FFFFFF) == key)
                line[x] = 0;
    }
    return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The one picture being read ahead, and its name as asked for.
std::mutex AheadLock;
QString AheadName;
std::future<QImage> Ahead;

QImage ReadResource(const QString& name)
{
    std::future<QImage> ahead;
    {
        const std::lock_guard<std::mutex> lock(AheadLock);
        if (Ahead.valid() && AheadName == name) {
            AheadName.clear();
            ahead = std::move(Ahead);
        }
    }
    if (ahead.valid())
        return ahead.get();
    return ReadPictureResource(name);
}

} // namespace

void TBitmap::ReadAhead(const QString& name)
{
    // Only the decoding leaves this thread: Qt takes the first thread that makes one of its
    // objects, a QFile too, for the main thread. A picture that can't be found or read is left
    // to the load, which says so.
    QByteArray bytes;
    try {
        bytes = PictureResourceBytes(name);
    } catch (const PictureError&) {
        return;
    }
    if (!IsJpeg(bytes))
        return;
    const std::lock_guard<std::mutex> lock(AheadLock);
    AheadName = name;
    Ahead
        = std::async(std::launch::async, [bytes = std::move(bytes)] { return DecodeJpeg(bytes); });
}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

TBitmap::~TBitmap() = default;

void TBitmap::LoadFromResourceName(const QString& name)
{
    Assign(ReadResource(name));
    for (std::size_t set = 0; set < std::size(LargerScales); ++set) {
        const QString larger = name + QStringLiteral("@%1x").arg(LargerScales[set]);
        const QString path = FindPictureResource(larger);
        if (path.isEmpty())
            continue;
        // Opened now, so that a set that can't be read fails the start as it always did.
        if (!QFile(path).open(QIODevice::ReadOnly))
            throw PictureError(larger, "picture cannot be read: " + larger.toStdString());
        LargerName[set] = larger;
    }
}

void TBitmap::Assign(const QImage& image)
{
    Pixels = image.convertToFormat(QImage::Format_RGB32);
    for (std::size_t set = 0; set < std::size(LargerScales); ++set) {
        Larger[set] = QImage();
        LargerName[set].clear();
    }
}

void TBitmap::AssignLarger(int scale, const QImage& image)
{
    for (std::size_t set = 0; set < std::size(LargerScales); ++set)
        if (LargerScales[set] == scale) {
            Larger[set] = image.convertToFormat(image.hasAlphaChannel()
                    ? QImage::Format_ARGB32_Premultiplied
                    : QImage::Format_RGB32);
            LargerName[set].clear();
        }
}

void TBitmap::SetSize(int width, int height)
{
    assert(width >= 0 && height >= 0);
    Pixels = QImage(width, height, QImage::Format_RGB32);
    Pixels.fill(Qt::white);
    for (QImage& larger : Larger)
        larger = QImage();
}

const QImage& TBitmap::AtScale(qreal scale) const
{
    const QImage* source = &Pixels;
    std::size_t chosen = std::size(LargerScales);
    for (std::size_t set = 0; set < std::size(LargerScales) && scale > 1; ++set) {
        if (Larger[set].isNull() && LargerName[set].isEmpty())
            continue;
        chosen = set;
        if (LargerScales[set] >= scale)
            break;
    }
    if (chosen < std::size(LargerScales)) {
        if (!LargerName[chosen].isEmpty()) {
            const QImage image = ReadPictureResource(LargerName[chosen]);
            Larger[chosen] = image.convertToFormat(image.hasAlphaChannel()
                    ? QImage::Format_ARGB32_Premultiplied
                    : QImage::Format_RGB32);
            LargerName[chosen].clear();
        }
        source = &Larger[chosen];
    }
    const bool keyed = Transparent && source == &Pixels;
    if (Cache.Scale == scale && Cache.Source == source->cacheKey() && Cache.Keyed == keyed)
        return Cache.Image;

    QImage image = keyed ? KeyedToAlpha(*source) : *source;
    const QSize size(qRound(Width() * scale), qRound(Height() * scale));
    if (!image.isNull() && image.size() != size)
        image = size.isEmpty()
            ? QImage()
            : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    Cache = {scale, source->cacheKey(), keyed, image};
    return Cache.Image;
}

TCanvas& TBitmap::Canvas()
{
    if (!OwnCanvas)
        OwnCanvas = std::make_unique<TCanvas>(Pixels);
    return *OwnCanvas;
}
