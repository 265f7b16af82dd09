// Bitmap: a picture in memory that the painter draws with and draws into.
#pragma once

#include "platform/Canvas.h"

#include <memory>

#include <QImage>
#include <QString>

class TBitmap {
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Loads a picture compiled into the program; the name is matched without regard to case.
    // Throws PictureError when there is none by that name or it can't be read.
    void LoadFromResourceName(const QString& name);
    // Takes a copy of an already decoded picture (the board JPEG).
    void Assign(const QImage& image);
    // A white picture of the size in place of the old one.
    void SetSize(int width, int height);

    int Width() const { return Pixels.width(); }
    int Height() const { return Pixels.height(); }

    // When set, drawing skips every pixel of exactly the bottom-left pixel's colour.
    bool Transparent = false;

    // Format_RGB32. Everything drawn on Canvas() lands here.
    QImage Pixels;

    // The canvas keeps its font, brush and pen between calls, as long as the bitmap lives.
    TCanvas& Canvas();

private:
    std::unique_ptr<TCanvas> OwnCanvas;
};
