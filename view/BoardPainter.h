// BoardPainter: draws the board, the checker stacks, the dice and a checker in flight.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"
#include "platform/Bitmap.h"

#include <QImage>
#include <QPoint>

class TBoardPainter {
public:
    // Loads the checker and die pictures; throws naming the first one missing.
    TBoardPainter();
    virtual ~TBoardPainter() = default;

    // Empty until SetBackground.
    TBitmap Background;
    // The light checker (the human's), drawn transparent.
    TBitmap LightChecker;
    // 0: the dark checker, drawn transparent; 1..6: the die faces, opaque.
    TBitmap Pictures[7];

    // The anchor (centre of a stack's first checker) of an index on the 150 x 100 layout grid.
    // Points 1..24 are shared by both sides; 0 (the tray) and 25 (the bar) differ by side.
    static QPoint PointPos(int32_t index, bool light);
    // Grid to picture pixels, truncating: (gx * 500 / 150, gy * 400 / 100).
    static QPoint ToPixels(QPoint grid);

    void SetBackground(const QImage& picture);
    // The background and every checker of both rows; leaves a solid blue brush and black pen.
    void DrawBoard(TCanvas& canvas, const TGammonBoard& board) const;
    // Sets the bold 36-point Tahoma font (kept for the game-over text) and draws dice slots 0, 1.
    void DrawDice(TCanvas& canvas, const TGammonBones& dice) const;
    // One checker of the side at progress percent from FromPoint to ToPoint (display numbering),
    // bent along an arc toward the middle line; the caller has lifted it off its source.
    void DrawFlyingChecker(TCanvas& canvas, const TGammonBoard& board, const TGammonMove& move,
        int32_t progress, bool light) const;
};
