// Canvas: drawing onto a bitmap at integer positions, with font, brush and pen that persist.
#include "platform/Canvas.h"

#include "platform/Bitmap.h"

#include <algorithm>
#include <cstring>

#include <QFontMetrics>
#include <QPainter>
#include <QRect>

namespace {

constexpr QRgb ColourBits = 0x00FFFFFF;

QImage AsRgb32(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 ? image
                                                  : image.convertToFormat(QImage::Format_RGB32);
}

// The key colour of a transparent bitmap: its bottom-left pixel.
QRgb KeyColour(const QImage& image) { return image.pixel(0, image.height() - 1) & ColourBits; }

// Sizes are in points at 96 dots per inch, rounded to whole pixels as the font mapper does.
QFont ToQFont(const TFont& font)
{
    QFont result(font.Name);
    result.setStyleHint(QFont::SansSerif);
    result.setPixelSize(std::max(1, (font.Size * 96 + 36) / 72));
    result.setBold(font.Bold);
    return result;
}

} // namespace

TCanvas::TCanvas(QImage& target)
    : Target(target)
{
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap)
{
    if (bitmap.Pixels.isNull() || Target.isNull())
        return;
    const QImage source = AsRgb32(bitmap.Pixels);
    if (Target.format() != QImage::Format_RGB32)
        Target.convertTo(QImage::Format_RGB32);
    const QRect area = QRect(x, y, source.width(), source.height()).intersected(Target.rect());
    if (area.isEmpty())
        return;

    const int sourceX = area.left() - x;
    const int sourceY = area.top() - y;
    const int width = area.width();
    const bool keyed = bitmap.Transparent;
    const QRgb key = KeyColour(source);
    uchar* const targetBits = Target.bits();
    const qsizetype targetStride = Target.bytesPerLine();
    for (int row = 0; row < area.height(); ++row) {
        const QRgb* from
            = reinterpret_cast<const QRgb*>(source.constScanLine(sourceY + row)) + sourceX;
        QRgb* to
            = reinterpret_cast<QRgb*>(targetBits + (area.top() + row) * targetStride) + area.left();
        if (!keyed) {
            // Never overlapping: a bitmap drawn onto itself detaches its target at bits().
            std::memcpy(to, from, width * sizeof(QRgb));
            continue;
        }
        for (int column = 0; column < width; ++column)
            if ((from[column] & ColourBits) != key)
                to[column] = from[column];
    }
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    QPainter painter(&Target);
    painter.setPen(QPen(Pen.Color, Pen.Width));
    painter.setBrush(Brush.Style == TBrushStyle::Solid ? QBrush(Brush.Color) : QBrush(Qt::NoBrush));
    // An outlined QRect covers one pixel more than its size; the rectangle given here excludes
    // its right and bottom edges.
    painter.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    const QFont font = ToQFont(Font);
    const QFontMetrics metrics(font);
    QPainter painter(&Target);
    if (Brush.Style == TBrushStyle::Solid)
        painter.fillRect(
            QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), Brush.Color);
    painter.setFont(font);
    painter.setPen(Font.Color);
    painter.drawText(x, y + metrics.ascent(), text);
}

int TCanvas::TextWidth(const QString& text) const
{
    return QFontMetrics(ToQFont(Font)).horizontalAdvance(text);
}
