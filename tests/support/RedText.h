// RedText: the winner's red letters read back from a picture.
#pragma once

#include "view/BoardPainter.h"

#include <QColor>
#include <QImage>
#include <QRect>

// The pixels the winner's text may be drawn in are pure red ones.
inline bool IsRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// Bounding box of the red pixels of a picture; empty when there are none.
inline QRect RedArea(const QImage& picture)
{
    QRect area;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (IsRed(picture.pixel(x, y)))
                area |= QRect(x, y, 1, 1);
    return area;
}

// Where the winner's letters may stand: the board picture less the outer half of its 18-pixel
// wooden frame, where they would be cut off or lost in the rim.
inline QRect WinnerRoom()
{
    return QRect(0, 0, TBoardPainter::PictureWidth, TBoardPainter::PictureHeight)
        .adjusted(9, 9, -9, -9);
}

// The red letters alone, wherever they stand: their bounding box as black on white.
inline QImage RedLetters(const QImage& picture)
{
    const QRect area = RedArea(picture);
    QImage letters(area.size(), QImage::Format_RGB32);
    letters.fill(Qt::white);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (IsRed(picture.pixel(area.left() + x, area.top() + y)))
                letters.setPixel(x, y, qRgb(0, 0, 0));
    return letters;
}
