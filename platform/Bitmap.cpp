// Bitmap: a picture in memory that the painter draws with and draws into.
#include "platform/Bitmap.h"

#include "platform/PictureResource.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

TBitmap::~TBitmap() = default;

void TBitmap::LoadFromResourceName(const QString& name)
{
    const QString path = PictureResourcePath(name);
    QImage image(path);
    if (image.isNull())
        throw std::runtime_error("picture cannot be read: " + name.toStdString());
    Assign(image);
}

void TBitmap::Assign(const QImage& image) { Pixels = image.convertToFormat(QImage::Format_RGB32); }

void TBitmap::SetSize(int width, int height)
{
    assert(width >= 0 && height >= 0);
    if (width == Pixels.width() && height == Pixels.height())
        return;
    // A fresh bitmap is white; whatever fits of the old picture stays in place.
    QImage resized(width, height, QImage::Format_RGB32);
    resized.fill(Qt::white);
    for (int y = 0; y < std::min(height, Pixels.height()); ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(Pixels.constScanLine(y)),
            std::min(width, Pixels.width()), reinterpret_cast<QRgb*>(resized.scanLine(y)));
    Pixels = std::move(resized);
}

TCanvas& TBitmap::Canvas()
{
    if (!OwnCanvas)
        OwnCanvas = std::make_unique<TCanvas>(Pixels);
    return *OwnCanvas;
}
