// Canvas: drawing onto a bitmap at integer positions, with font, brush and pen that persist.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

class TBitmap;

enum class TBrushStyle { Solid, Clear };

struct TFont {
    QString Name = QStringLiteral("Sans Serif");
    int Size = 8; // points, at 96 dots per inch
    bool Bold = false;
    QColor Color = Qt::black;
};

struct TBrush {
    TBrushStyle Style = TBrushStyle::Solid;
    QColor Color = Qt::white;
};

struct TPen {
    QColor Color = Qt::black;
    int Width = 1;
};

class TCanvas {
public:
    // Borrowed; the target image belongs to the bitmap that owns this canvas.
    explicit TCanvas(QImage& target);

    TFont Font;
    TBrush Brush;
    TPen Pen;

    // Copies the bitmap with its top-left corner at (x, y), clipped to the target; a transparent
    // bitmap leaves the target showing through its key-coloured pixels.
    void Draw(int x, int y, const TBitmap& bitmap);
    // Fills (with a solid brush) and outlines (with the pen) the ellipse inside the rectangle
    // from (x1, y1) to (x2, y2), the right and bottom edges excluded.
    void Ellipse(int x1, int y1, int x2, int y2);
    // Writes the text with the top-left corner of its cell at (x, y); a clear brush leaves the
    // background showing, a solid one fills the text cell first.
    void TextOut(int x, int y, const QString& text);
    // Width in pixels that TextOut of the text would take with the current font.
    int TextWidth(const QString& text) const;

private:
    QImage& Target;
};
