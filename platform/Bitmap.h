// Bitmap: a picture in memory that the painter draws with and draws into.
#pragma once

#include "platform/Canvas.h"

#include <iterator>
#include <memory>

#include <QImage>
#include <QString>

class TBitmap {
public:
    // The larger sets a picture may have besides its own pixels: drawn with two and three
    // device pixels to each of its pixels.
    static constexpr int LargerScales[] = {2, 3};

    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Loads a picture compiled into the program; the name is matched without regard to case.
    // Its larger sets come along when they are compiled in too, as "name@2x" and "name@3x", and
    // are decoded when first drawn. Throws PictureError when there is none by that name, or when
    // one of its sets can't be read.
    void LoadFromResourceName(const QString& name);
    // Starts decoding that JPEG picture on a thread of its own; the next LoadFromResourceName of
    // the name takes it from there, waiting for it if need be, failures included. The start
    // decodes the board while Qt is still connecting to the display.
    static void ReadAhead(const QString& name);
    // Takes a copy of an already decoded picture (the board JPEG); drops any larger set.
    void Assign(const QImage& image);
    // Takes the picture drawn at `scale` (one of LargerScales) times its size each way.
    void AssignLarger(int scale, const QImage& image);
    // A white picture of the size in place of the old one, without larger sets.
    void SetSize(int width, int height);

    int Width() const { return Pixels.width(); }
    int Height() const { return Pixels.height(); }

    // When set, drawing skips every pixel of exactly the bottom-left pixel's colour. Larger sets
    // carry their own edges in alpha instead.
    bool Transparent = false;

    // Format_RGB32. Everything drawn on Canvas() lands here.
    QImage Pixels;
    // The sets of LargerScales in that order; null where the picture has none or it hasn't been
    // needed yet.
    mutable QImage Larger[std::size(LargerScales)];

    // The picture as drawn at `scale` device pixels to one of its own: the smallest set at least
    // that large (the largest there is beyond), smoothly resized to Width() x Height() times the
    // scale, rounded; transparent pixels have alpha 0. Kept until the scale or the pictures
    // change, so a frame redrawn at the same size costs no resizing.
    const QImage& AtScale(qreal scale) const;

    // The canvas keeps its font, brush and pen between calls, as long as the bitmap lives.
    TCanvas& Canvas();

private:
    std::unique_ptr<TCanvas> OwnCanvas;
    // The names of larger sets not read yet: they are read when a scale first needs them, so
    // that a start at scale 1 decodes none of them.
    mutable QString LargerName[std::size(LargerScales)];

    struct Resized {
        qreal Scale = 0;
        qint64 Source = 0; // cacheKey of the set it was made from
        bool Keyed = false;
        QImage Image;
    };
    mutable Resized Cache;
};
