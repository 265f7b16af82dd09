// BoardPainter: draws the board picture: checker stacks, dice, a checker in flight, the marker,
// the dragged checker and the winner's text.
#include "view/BoardPainter.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include <QCoreApplication>

namespace {

constexpr int32_t StackStep = 10;
// Top-left corners of the faces of dice slots 0 and 1: (106, 180) and (353, 180).
const QPoint DicePlaces[2]
    = {TBoardPainter::ToPixels({32, 45}), TBoardPainter::ToPixels({106, 45})};

constexpr int32_t MarkerRadius = 5;
// The moves a double has left, one small white disc each, in a column beside the right-hand
// face: centres from (397, 184) down, 10 apart.
constexpr int32_t MovesLeftRadius = 4;
const QPoint MovesLeftFirst = DicePlaces[1] + QPoint(44, 4);
constexpr int32_t MovesLeftStep = 10;
// The winner's text starts here and must end inside the board's right-hand frame.
constexpr int32_t WinnerLeft = 10;
constexpr int32_t WinnerTop = 180;
constexpr int32_t WinnerRight = TBoardPainter::PictureWidth - WinnerLeft;
// A die's face, 37 x 38.
const QSize DieSize(37, 38);
// Point numbers stand in the frame, above the top row's checkers and below the bottom row's.
constexpr int32_t NumberTop = 4;
constexpr int32_t NumberBottom = TBoardPainter::PictureHeight - 15;
const QColor NumberColour(255, 240, 200);
const QColor MarkColour(40, 220, 40);
constexpr int32_t MovableRadius = 15;
constexpr int32_t TargetRadius = 6;

// Checkers and the marker are drawn with a solid brush of their colour and a black pen.
void SetSolidBrush(TCanvas& canvas, QColor colour)
{
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Pen.Color = Qt::black;
    canvas.Brush.Color = colour;
}

void DrawDisc(TCanvas& canvas, QPoint centre, int32_t radius)
{
    canvas.Ellipse(
        centre.x() - radius, centre.y() - radius, centre.x() + radius, centre.y() + radius);
}

// Leaves the brush and pen as they were: the caller's settings outlive DrawDice.
void DrawMovesLeft(TCanvas& canvas, int32_t count)
{
    const TBrush brush = canvas.Brush;
    const TPen pen = canvas.Pen;
    SetSolidBrush(canvas, Qt::white);
    for (int32_t n = 0; n < count; ++n)
        DrawDisc(canvas, MovesLeftFirst + QPoint(0, n * MovesLeftStep), MovesLeftRadius);
    canvas.Brush = brush;
    canvas.Pen = pen;
}

void DrawCentred(TCanvas& canvas, QPoint centre, const TBitmap& checker)
{
    canvas.Draw(centre.x() - TBoardPainter::CheckerOffset,
        centre.y() - TBoardPainter::CheckerOffset, checker);
}

// Stacks grow toward the middle of the board: down from the top row, up from the bottom row.
int32_t StackDirection(QPoint grid) { return grid.y() <= TBoardPainter::GridHeight / 2 ? 1 : -1; }

void DrawRow(TCanvas& canvas, const TGammonBoard& board, int row, const TBitmap& checker)
{
    const bool light = row == 0;
    for (int32_t index = 0; index <= TGammonBoard::Bar; ++index) {
        const QPoint grid = TBoardPainter::PointPos(index, light);
        const QPoint step(0, StackDirection(grid) * StackStep);
        QPoint centre = TBoardPainter::ToPixels(grid);
        for (int32_t n = 0; n < board.Points[row][index]; ++n, centre += step)
            DrawCentred(canvas, centre, checker);
    }
}

// Shrinks the canvas font until the text fits: a wider face standing in for Tahoma would run
// off the board.
void WriteWinner(TCanvas& canvas, const QString& text)
{
    while (canvas.Font.Size > 1 && WinnerLeft + canvas.TextWidth(text) > WinnerRight)
        --canvas.Font.Size;
    // Centred: a shorter text, in another language, stands in the middle too.
    const int32_t left
        = std::max(WinnerLeft, (TBoardPainter::PictureWidth - canvas.TextWidth(text)) / 2);
    canvas.TextOut(left, WinnerTop, text);
}

void DrawPointNumbers(TCanvas& canvas)
{
    const TFont font = canvas.Font;
    const TBrush brush = canvas.Brush;
    canvas.Font = {QStringLiteral("Tahoma"), 7, true, NumberColour};
    canvas.Brush.Style = TBrushStyle::Clear;
    for (int32_t point = 1; point <= 24; ++point) {
        const QString number = QString::number(point);
        const QPoint anchor = TBoardPainter::ToPixels(TBoardPainter::PointPos(point, true));
        const int32_t y = point >= 13 ? NumberTop : NumberBottom;
        canvas.TextOut(anchor.x() - canvas.TextWidth(number) / 2, y, number);
    }
    canvas.Font = font;
    canvas.Brush = brush;
}

// The place on top of the checkers of both sides counted at the index, in pixels.
QPoint StackTop(const TGammonBoard& board, int32_t index, bool light)
{
    const QPoint grid = TBoardPainter::PointPos(index, light);
    const int32_t count = board.Points[0][index] + board.Points[1][index];
    const QPoint anchor = TBoardPainter::ToPixels(grid);
    return {anchor.x(), anchor.y() + StackDirection(grid) * StackStep * count};
}

} // namespace

TBoardPainter::TBoardPainter()
{
    LightChecker.LoadFromResourceName(QStringLiteral("ZW"));
    Pictures[0].LoadFromResourceName(QStringLiteral("ZB"));
    for (int value = 1; value <= 6; ++value)
        Pictures[value].LoadFromResourceName(QStringLiteral("bn%1").arg(value));
    LightChecker.Transparent = true;
    Pictures[0].Transparent = true;
}

QPoint TBoardPainter::PointPos(int32_t index, bool light)
{
    int32_t y = 91;
    if (index >= 13 && index <= 24)
        y = 10;
    if (!light && (index == 0 || index == 25))
        y = 10;

    int32_t x = 149;
    if (index >= 1 && index <= 6)
        x = 147 - 10 * index;
    else if (index >= 7 && index <= 12)
        x = 133 - 10 * index;
    else if (index >= 13 && index <= 18)
        x = 10 * index - 117;
    else if (index >= 19 && index <= 24)
        x = 10 * index - 103;
    else if (index == 25)
        x = 75;
    return {x, y};
}

QPoint TBoardPainter::ToPixels(QPoint grid)
{
    return {grid.x() * PictureWidth / GridWidth, grid.y() * PictureHeight / GridHeight};
}

void TBoardPainter::SetBackground(const QImage& picture) { Background.Assign(picture); }

void TBoardPainter::LoadBackground(const QString& name) { Background.LoadFromResourceName(name); }

void TBoardPainter::DrawBoard(TCanvas& canvas, const TGammonBoard& board) const
{
    canvas.Draw(0, 0, Background);
    SetSolidBrush(canvas, Qt::yellow);
    DrawRow(canvas, board, 0, LightChecker);
    canvas.Brush.Color = Qt::blue;
    DrawRow(canvas, board, 1, Pictures[0]);
    if (PointNumbers)
        DrawPointNumbers(canvas);
}

void TBoardPainter::DrawDice(TCanvas& canvas, const TGammonBones& dice) const
{
    // The game-over text is written later in this same font.
    canvas.Font.Name = QStringLiteral("Tahoma");
    canvas.Font.Bold = true;
    canvas.Font.Size = 36;
    canvas.Font.Color = QColor(0, 0, 128);
    canvas.Brush.Style = TBrushStyle::Clear;
    // A double spends slot 3 last, so while it holds a value the double has moves left: both
    // faces stay, with a disc for each move.
    const int32_t doubleValue = dice.Values[3];
    for (int slot = 0; slot < 2; ++slot) {
        const int32_t value = doubleValue > 0 ? doubleValue : dice.Values[slot];
        assert(value >= 0 && value <= 6);
        if (value > 0)
            canvas.Draw(DicePlaces[slot].x(), DicePlaces[slot].y(), Pictures[value]);
    }
    if (doubleValue > 0)
        DrawMovesLeft(canvas, dice.CountLeft());
}

void TBoardPainter::DrawFlyingChecker(TCanvas& canvas, const TGammonBoard& board,
    const TGammonMove& move, int32_t progress, bool light) const
{
    const QPoint from = StackTop(board, move.FromPoint, light);
    const QPoint to = StackTop(board, move.ToPoint, light);
    const int32_t x = from.x() + (to.x() - from.x()) * progress / 100;
    int32_t y = from.y() + (to.y() - from.y()) * progress / 100;
    // Bend toward the middle line, most at half way; the rounding is half to even.
    const int32_t bend = (MiddleLine - y) / 3;
    const double sine = std::sin(progress * std::numbers::pi / 100);
    y += static_cast<int32_t>(std::nearbyint(sine * bend));

    SetSolidBrush(canvas, light ? Qt::yellow : Qt::blue);
    DrawCentred(canvas, {x, y}, light ? LightChecker : Pictures[0]);
}

void TBoardPainter::DrawMarker(TCanvas& canvas, QPoint centre) const
{
    SetSolidBrush(canvas, Qt::red);
    DrawDisc(canvas, centre, MarkerRadius);
}

void TBoardPainter::DrawMovable(
    TCanvas& canvas, const TGammonBoard& board, const std::vector<int32_t>& places) const
{
    const TBrush brush = canvas.Brush;
    const TPen pen = canvas.Pen;
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Pen = {MarkColour, 2};
    for (const int32_t index : places) {
        const int32_t count = board.Points[0][index];
        if (count == 0)
            continue;
        const QPoint grid = PointPos(index, true);
        const QPoint top
            = ToPixels(grid) + QPoint(0, StackDirection(grid) * StackStep * (count - 1));
        DrawDisc(canvas, top, MovableRadius);
    }
    canvas.Brush = brush;
    canvas.Pen = pen;
}

void TBoardPainter::DrawTargets(
    TCanvas& canvas, const TGammonBoard& board, const std::vector<int32_t>& places) const
{
    const TBrush brush = canvas.Brush;
    const TPen pen = canvas.Pen;
    SetSolidBrush(canvas, MarkColour);
    for (const int32_t index : places)
        DrawDisc(canvas, StackTop(board, index, true), TargetRadius);
    canvas.Brush = brush;
    canvas.Pen = pen;
}

void TBoardPainter::DrawNotice(TCanvas& canvas, const QString& text) const
{
    const TFont font = canvas.Font;
    const TBrush brush = canvas.Brush;
    canvas.Font = {QStringLiteral("Tahoma"), 16, true, Qt::white};
    canvas.Brush = {TBrushStyle::Solid, QColor(110, 20, 20)};
    // The text's cell is about 26 pixels high at 16 points; it stands on the middle line.
    canvas.TextOut((PictureWidth - canvas.TextWidth(text)) / 2, MiddleLine - 13, text);
    canvas.Font = font;
    canvas.Brush = brush;
}

void TBoardPainter::DrawPlay(TCanvas& canvas, const TGammonBoard& board,
    const std::vector<TGammonMove>& moves, QColor colour, int32_t width) const
{
    constexpr double HeadLength = 11.0;
    constexpr double HeadAngle = 0.45;
    const TPen pen = canvas.Pen;
    canvas.Pen = {colour, width};
    TGammonBoard shown = board;
    for (const TGammonMove& move : moves) {
        --shown.Points[0][move.FromPoint];
        const QPoint from = StackTop(shown, move.FromPoint, true);
        const QPoint to = StackTop(shown, move.ToPoint, true);
        ++shown.Points[0][move.FromPoint];
        shown.ApplyMove(move);
        canvas.Line(from.x(), from.y(), to.x(), to.y());
        const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
        for (const double side : {HeadAngle, -HeadAngle}) {
            const int32_t x
                = to.x() - static_cast<int32_t>(std::lround(HeadLength * std::cos(angle + side)));
            const int32_t y
                = to.y() - static_cast<int32_t>(std::lround(HeadLength * std::sin(angle + side)));
            canvas.Line(to.x(), to.y(), x, y);
        }
    }
    canvas.Pen = pen;
}

bool TBoardPainter::OnDice(QPoint pixel)
{
    return QRect(DicePlaces[0], DieSize).contains(pixel)
        || QRect(DicePlaces[1], DieSize).contains(pixel);
}

void TBoardPainter::DrawDraggedChecker(TCanvas& canvas, QPoint centre) const
{
    SetSolidBrush(canvas, Qt::yellow);
    DrawCentred(canvas, centre, LightChecker);
}

void TBoardPainter::DrawWinner(TCanvas& canvas, const TGammonBoard& board) const
{
    // Written in the font DrawDice left on the canvas, bold 36-point Tahoma.
    canvas.Font.Color = Qt::red;
    canvas.Brush.Style = TBrushStyle::Clear;
    if (board.Points[0][TGammonBoard::Off] == TGammonBoard::CheckersPerSide)
        WriteWinner(canvas, QCoreApplication::translate("TBoardPainter", "БЕЛЫЕ ВЫИГРАЛИ"));
    if (board.Points[1][TGammonBoard::Off] == TGammonBoard::CheckersPerSide)
        WriteWinner(canvas, QCoreApplication::translate("TBoardPainter", "ЧЁРНЫЕ ВЫИГРАЛИ"));
}
