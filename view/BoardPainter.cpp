// BoardPainter: draws the board, the checker stacks, the dice and a checker in flight.
#include "view/BoardPainter.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace {

constexpr int32_t StackStep = 10;
// Top-left corners of the faces of dice slots 0 and 1: (106, 180) and (353, 180).
const QPoint DicePlaces[2]
    = {TBoardPainter::ToPixels({32, 45}), TBoardPainter::ToPixels({106, 45})};

// Stacks grow toward the middle of the board: down from the top row, up from the bottom row.
int32_t StackDirection(QPoint grid) { return grid.y() <= TBoardPainter::GridHeight / 2 ? 1 : -1; }

void DrawRow(TCanvas& canvas, const TGammonBoard& board, int row, const TBitmap& checker)
{
    const bool light = row == 0;
    for (int32_t index = 0; index <= TGammonBoard::Bar; ++index) {
        const QPoint grid = TBoardPainter::PointPos(index, light);
        const int32_t step = StackDirection(grid) * StackStep;
        const QPoint anchor = TBoardPainter::ToPixels(grid);
        int32_t y = anchor.y();
        for (int32_t n = 0; n < board.Points[row][index]; ++n, y += step)
            canvas.Draw(anchor.x() - TBoardPainter::CheckerOffset, y - TBoardPainter::CheckerOffset,
                checker);
    }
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

void TBoardPainter::SetBackground(const QImage& picture)
{
    Background.SetSize(picture.width(), picture.height());
    TBitmap source;
    source.Assign(picture);
    Background.Canvas().Draw(0, 0, source);
}

void TBoardPainter::DrawBoard(TCanvas& canvas, const TGammonBoard& board) const
{
    canvas.Draw(0, 0, Background);
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Pen.Color = Qt::black;
    canvas.Brush.Color = Qt::yellow;
    DrawRow(canvas, board, 0, LightChecker);
    canvas.Brush.Color = Qt::blue;
    DrawRow(canvas, board, 1, Pictures[0]);
}

void TBoardPainter::DrawDice(TCanvas& canvas, const TGammonBones& dice) const
{
    // The game-over text is written later in this same font.
    canvas.Font.Name = QStringLiteral("Tahoma");
    canvas.Font.Bold = true;
    canvas.Font.Size = 36;
    canvas.Font.Color = QColor(0, 0, 128);
    canvas.Brush.Style = TBrushStyle::Clear;
    for (int slot = 0; slot < 2; ++slot) {
        assert(dice.Values[slot] >= 0 && dice.Values[slot] <= 6);
        if (dice.Values[slot] > 0)
            canvas.Draw(DicePlaces[slot].x(), DicePlaces[slot].y(), Pictures[dice.Values[slot]]);
    }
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

    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Pen.Color = Qt::black;
    canvas.Brush.Color = light ? Qt::yellow : Qt::blue;
    canvas.Draw(x - CheckerOffset, y - CheckerOffset, light ? LightChecker : Pictures[0]);
}
