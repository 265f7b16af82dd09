// Canvas: drawing onto a bitmap at integer positions, with font, brush and pen that persist.
#include "platform/Canvas.h"

#include "platform/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>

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

// Division rounding toward minus infinity, for places left of or above the picture.
int64_t FloorDivide(int64_t numerator, int64_t denominator)
{
    const int64_t quotient = numerator / denominator;
    return quotient * denominator > numerator ? quotient - 1 : quotient;
}

// Copies the source with its top-left corner at `at`, touching only pixels inside `clip`; with
// `keyed`, pixels of the source's key colour are skipped.
void Copy(QImage& target, QPoint at, const QImage& source, bool keyed, const QRect& clip)
{
    const QRect area = QRect(at, source.size()).intersected(clip);
    if (area.isEmpty())
        return;
    const int sourceX = area.left() - at.x();
    const int sourceY = area.top() - at.y();
    const int width = area.width();
    const QRgb key = KeyColour(source);
    uchar* const targetBits = target.bits();
    const qsizetype targetStride = target.bytesPerLine();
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

// A painter on an image's device pixels, whatever device pixel ratio the image is marked with:
// a marked image is painted through a second image over the same memory.
class DevicePainter {
public:
    explicit DevicePainter(QImage& target)
        : View(target.devicePixelRatio() == 1
                ? QImage()
                : QImage(target.bits(), target.width(), target.height(), target.bytesPerLine(),
                    target.format()))
        , Painter(View.isNull() ? &target : &View)
    {
    }
    QPainter* operator->() { return &Painter; }
    QPainter& operator*() { return Painter; }

private:
    QImage View;
    QPainter Painter;
};

// Picture pixels to device pixels on a painter that draws in device pixels.
void MapPicture(QPainter& painter, const Placement& where)
{
    if (where.Origin != QPoint(0, 0))
        painter.translate(where.Origin);
    if (!where.OneToOne())
        painter.scale(where.Scale(), where.Scale());
}

} // namespace

Placement Placement::Fit(QSize picture, QSize frame)
{
    Placement result;
    result.Picture = picture;
    const int64_t pictureWidth = std::max(picture.width(), 1);
    const int64_t pictureHeight = std::max(picture.height(), 1);
    const int64_t frameWidth = std::max(frame.width(), 0);
    const int64_t frameHeight = std::max(frame.height(), 0);
    // The left-over band, halved and rounded half up: (free + span) / (2 * span) in whole pixels.
    if (frameWidth * pictureHeight <= frameHeight * pictureWidth) {
        result.DeviceSpan = frameWidth;
        result.PictureSpan = pictureWidth;
        const int64_t free = frameHeight * pictureWidth - pictureHeight * frameWidth;
        result.Origin = {0, static_cast<int>((free + pictureWidth) / (2 * pictureWidth))};
    } else {
        result.DeviceSpan = frameHeight;
        result.PictureSpan = pictureHeight;
        const int64_t free = frameWidth * pictureHeight - pictureWidth * frameHeight;
        result.Origin = {static_cast<int>((free + pictureHeight) / (2 * pictureHeight)), 0};
    }
    return result;
}

QRect Placement::Area() const
{
    const QPoint end = ToDevice({Picture.width(), Picture.height()});
    return {Origin, QSize(end.x() - Origin.x(), end.y() - Origin.y())};
}

QPoint Placement::ToDevice(QPoint picture) const
{
    const auto scale = [this](int64_t at) {
        return static_cast<int>(FloorDivide(at * DeviceSpan + PictureSpan - 1, PictureSpan));
    };
    return Origin + QPoint(scale(picture.x()), scale(picture.y()));
}

QPoint Placement::ToPicture(QPoint device) const
{
    if (DeviceSpan == 0)
        return {-1, -1};
    const auto scale = [this](int64_t at) {
        return static_cast<int>(FloorDivide(at * PictureSpan, DeviceSpan));
    };
    return {scale(int64_t(device.x()) - Origin.x()), scale(int64_t(device.y()) - Origin.y())};
}

TCanvas::TCanvas(QImage& target)
    : Target(target)
{
}

void TCanvas::SetPlacement(const Placement& placement)
{
    Place = placement;
    Placed = true;
}

Placement TCanvas::Where() const
{
    if (Placed)
        return Place;
    Placement whole;
    whole.Picture = Target.size();
    return whole;
}

QRect TCanvas::Clip() const { return Where().Area().intersected(Target.rect()); }

void TCanvas::Draw(int x, int y, const TBitmap& bitmap)
{
    const Placement where = Where();
    // An opaque picture over the whole picture starts it afresh: nothing before shows.
    if (!bitmap.Transparent
        && QRect(x, y, bitmap.Width(), bitmap.Height()).contains(QRect({0, 0}, where.Picture)))
        Drawn.clear();
    Drawn.push_back({CanvasStep::Kind::Draw, QRect(x, y, 0, 0), &bitmap, {}, {}, {}, {}});

    if (bitmap.Pixels.isNull() || Target.isNull())
        return;
    if (Target.format() != QImage::Format_RGB32)
        Target.convertTo(QImage::Format_RGB32);
    if (where.OneToOne()) {
        Copy(Target, where.Origin + QPoint(x, y), AsRgb32(bitmap.Pixels), bitmap.Transparent,
            Clip());
        return;
    }
    const QImage& picture = bitmap.AtScale(where.Scale());
    const QPoint at = where.ToDevice({x, y});
    if (picture.isNull())
        return;
    if (!picture.hasAlphaChannel()) {
        Copy(Target, at, picture, false, Clip());
        return;
    }
    DevicePainter painter(Target);
    painter->setClipRect(Clip());
    painter->drawImage(at, picture);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    Drawn.push_back({CanvasStep::Kind::Ellipse, QRect(QPoint(x1, y1), QPoint(x2, y2)), nullptr, {},
        {}, Brush, Pen});
    if (Target.isNull())
        return;
    const Placement where = Where();
    DevicePainter painter(Target);
    if (Clip() != Target.rect())
        painter->setClipRect(Clip());
    MapPicture(*painter, where);
    painter->setPen(QPen(Pen.Color, Pen.Width));
    painter->setBrush(
        Brush.Style == TBrushStyle::Solid ? QBrush(Brush.Color) : QBrush(Qt::NoBrush));
    if (where.OneToOne()) {
        // An outlined QRect covers one pixel more than its size; the rectangle given here
        // excludes its right and bottom edges.
        painter->drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
        return;
    }
    // The same disc, its outline centred half a pixel inside the rectangle, smoothed.
    painter->setRenderHint(QPainter::Antialiasing);
    painter->drawEllipse(QRectF(x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1));
}

void TCanvas::Line(int x1, int y1, int x2, int y2)
{
    Drawn.push_back(
        {CanvasStep::Kind::Line, QRect(QPoint(x1, y1), QPoint(x2, y2)), nullptr, {}, {}, {}, Pen});
    if (Target.isNull())
        return;
    DevicePainter painter(Target);
    if (Clip() != Target.rect())
        painter->setClipRect(Clip());
    MapPicture(*painter, Where());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(Pen.Color, Pen.Width, Qt::SolidLine, Qt::RoundCap));
    painter->drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    Drawn.push_back({CanvasStep::Kind::Text, QRect(x, y, 0, 0), nullptr, text, Font, Brush, {}});
    if (Target.isNull())
        return;
    const QFont font = ToQFont(Font);
    const QFontMetrics metrics(font);
    DevicePainter painter(Target);
    if (Clip() != Target.rect())
        painter->setClipRect(Clip());
    MapPicture(*painter, Where());
    if (Brush.Style == TBrushStyle::Solid)
        painter->fillRect(
            QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), Brush.Color);
    painter->setFont(font);
    painter->setPen(Font.Color);
    painter->drawText(x, y + metrics.ascent(), text);
}

QRect TCanvas::Bounds(const CanvasStep& step) const
{
    QRect picture;
    switch (step.What) {
    case CanvasStep::Kind::Draw:
        picture = QRect(step.Where.topLeft(), QSize(step.Bitmap->Width(), step.Bitmap->Height()));
        break;
    case CanvasStep::Kind::Ellipse:
        picture = step.Where;
        break;
    case CanvasStep::Kind::Line: {
        const int reach = step.Pen.Width;
        picture = QRect(step.Where.topLeft(), step.Where.bottomRight())
                      .normalized()
                      .adjusted(-reach, -reach, reach + 1, reach + 1);
        break;
    }
    case CanvasStep::Kind::Text: {
        // A font's glyphs may reach out of the advance; a line height either side is plenty.
        const QFontMetrics metrics(ToQFont(step.Font));
        const int height = metrics.height();
        picture = QRect(step.Where.x() - height, step.Where.y(),
            metrics.horizontalAdvance(step.Text) + 2 * height, height);
        break;
    }
    }
    const Placement where = Where();
    const QPoint from = where.ToDevice(picture.topLeft());
    const QPoint to = where.ToDevice(picture.topLeft() + QPoint(picture.width(), picture.height()));
    // A device pixel more all round for rounding and smoothed edges.
    return QRect(from, QSize(to.x() - from.x(), to.y() - from.y()))
        .adjusted(-1, -1, 1, 1)
        .intersected(Clip());
}

int TCanvas::TextWidth(const QString& text) const
{
    return QFontMetrics(ToQFont(Font)).horizontalAdvance(text);
}

void TCanvas::Redo()
{
    const std::vector<CanvasStep> steps = std::exchange(Drawn, {});
    const TFont font = Font;
    const TBrush brush = Brush;
    const TPen pen = Pen;
    for (const CanvasStep& step : steps) {
        switch (step.What) {
        case CanvasStep::Kind::Draw:
            Draw(step.Where.x(), step.Where.y(), *step.Bitmap);
            break;
        case CanvasStep::Kind::Ellipse:
            Brush = step.Brush;
            Pen = step.Pen;
            Ellipse(step.Where.left(), step.Where.top(), step.Where.right(), step.Where.bottom());
            break;
        case CanvasStep::Kind::Text:
            Font = step.Font;
            Brush = step.Brush;
            TextOut(step.Where.x(), step.Where.y(), step.Text);
            break;
        case CanvasStep::Kind::Line:
            Pen = step.Pen;
            Line(step.Where.left(), step.Where.top(), step.Where.right(), step.Where.bottom());
            break;
        }
    }
    Font = font;
    Brush = brush;
    Pen = pen;
}
