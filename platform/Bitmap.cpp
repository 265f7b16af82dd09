// Bitmap: a picture in memory that the painter draws with and draws into.
#include "platform/Bitmap.h"

#include "platform/PictureResource.h"

#include <cassert>

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

TBitmap::~TBitmap() = default;

void TBitmap::LoadFromResourceName(const QString& name)
{
    const QString path = PictureResourcePath(name);
    QImage image(path);
    if (image.isNull())
        throw PictureError(name, "picture cannot be read: " + name.toStdString());
    Assign(image);
}

void TBitmap::Assign(const QImage& image) { Pixels = image.convertToFormat(QImage::Format_RGB32); }

void TBitmap::SetSize(int width, int height)
{
    assert(width >= 0 && height >= 0);
    Pixels = QImage(width, height, QImage::Format_RGB32);
    Pixels.fill(Qt::white);
}

TCanvas& TBitmap::Canvas()
{
    if (!OwnCanvas)
        OwnCanvas = std::make_unique<TCanvas>(Pixels);
    return *OwnCanvas;
}
