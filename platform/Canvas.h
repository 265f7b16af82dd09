// Canvas: drawing onto a bitmap at integer positions, with font, brush and pen that persist.
#pragma once

#include <cstdint>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class TBitmap;

enum class TBrushStyle { Solid, Clear };

struct TFont {
    QString Name = QStringLiteral("Sans Serif");
    int Size = 8; // points, at 96 dots per inch
    bool Bold = false;
    QColor Color = Qt::black;
    bool operator==(const TFont&) const = default;
};

struct TBrush {
    TBrushStyle Style = TBrushStyle::Solid;
    QColor Color = Qt::white;
    bool operator==(const TBrush&) const = default;
};

struct TPen {
    QColor Color = Qt::black;
    int Width = 1;
    bool operator==(const TPen&) const = default;
};

// Where a picture lands on the target it is drawn into. Positions are given in the picture's
// own pixels; picture pixel (x, y) covers the device pixels from Origin + (x, y) * Scale() on,
// the scale kept as the fraction DeviceSpan / PictureSpan so that mapping back is exact.
struct Placement {
    QSize Picture;
    QPoint Origin;
    int64_t DeviceSpan = 1;
    int64_t PictureSpan = 1;

    // The largest placement of the picture inside a frame that keeps its proportions, centred;
    // an odd pixel left over goes to the band on the left or at the top.
    static Placement Fit(QSize picture, QSize frame);

    qreal Scale() const { return qreal(DeviceSpan) / qreal(PictureSpan); }
    bool OneToOne() const { return DeviceSpan == PictureSpan; }
    // The device pixels the picture covers.
    QRect Area() const;
    // The first device pixel of a picture pixel: the place scaled, rounded up.
    QPoint ToDevice(QPoint picture) const;
    // The picture pixel a device pixel lies in, rounding down; beyond the picture's edges too.
    // Nothing lies in a picture shrunk to no pixels: the answer is then (-1, -1).
    QPoint ToPicture(QPoint device) const;

    bool operator==(const Placement&) const = default;
};

// One operation the canvas was asked for, with the settings it used.
struct CanvasStep {
    enum class Kind : uint8_t { Draw, Ellipse, Text, Line };
    Kind What = Kind::Draw;
    // Draw and Text: the top-left corner; Ellipse: the corners (x1, y1) and (x2, y2); Line: its
    // ends, (x1, y1) the top-left corner and (x2, y2) the bottom-right one, unordered.
    QRect Where;
    // Draw: the picture. Borrowed; pictures drawn into a canvas must outlive its steps (the
    // painter's do).
    const TBitmap* Bitmap = nullptr;
    QString Text;
    TFont Font;
    TBrush Brush;
    TPen Pen;
    bool operator==(const CanvasStep&) const = default;
};

class TCanvas {
public:
    // Borrowed; the target image belongs to the bitmap that owns this canvas.
    explicit TCanvas(QImage& target);

    TFont Font;
    TBrush Brush;
    TPen Pen;

    // Until placed, the picture is the whole target, one pixel to one.
    void SetPlacement(const Placement& placement);
    Placement Where() const;

    // Copies the bitmap with its top-left corner at (x, y), clipped to the picture; a
    // transparent bitmap leaves the target showing through its key-coloured pixels. At another
    // scale the bitmap's set for that scale is drawn, its edges blended.
    void Draw(int x, int y, const TBitmap& bitmap);
    // Fills (with a solid brush) and outlines (with the pen) the ellipse inside the rectangle
    // from (x1, y1) to (x2, y2), the right and bottom edges excluded.
    void Ellipse(int x1, int y1, int x2, int y2);
    // A smoothed line in the pen's colour and width, round at its ends.
    void Line(int x1, int y1, int x2, int y2);
    // Writes the text with the top-left corner of its cell at (x, y); a clear brush leaves the
    // background showing, a solid one fills the text cell first.
    void TextOut(int x, int y, const QString& text);
    // Width in pixels of the picture that TextOut of the text would take with the current font.
    int TextWidth(const QString& text) const;

    // What was drawn since an opaque bitmap last covered the whole picture: enough to draw the
    // picture again at another size, and to tell whether a new one differs.
    const std::vector<CanvasStep>& Steps() const { return Drawn; }
    // The device pixels a step may have touched, as placed now.
    QRect Bounds(const CanvasStep& step) const;
    // Draws those steps again, after the target has been resized or placed anew. The font,
    // brush and pen are left as they were.
    void Redo();

private:
    QImage& Target;
    Placement Place;
    bool Placed = false;
    std::vector<CanvasStep> Drawn;

    // The part of the target that drawing may touch.
    QRect Clip() const;
};
