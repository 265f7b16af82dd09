// BoardPainter: draws the board picture: checker stacks, dice, a checker in flight, the marker,
// the dragged checker and the winner's text.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"
#include "platform/Bitmap.h"

#include <vector>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class TBoardPainter {
public:
    // The picture everything is drawn on, in pixels; every other place is derived from these.
    static constexpr int32_t PictureWidth = 500;
    static constexpr int32_t PictureHeight = 400;
    // The layout grid laid over the same picture.
    static constexpr int32_t GridWidth = 150;
    static constexpr int32_t GridHeight = 100;
    // Checkers in flight bend toward this row, the board's horizontal middle.
    static constexpr int32_t MiddleLine = PictureHeight / 2;
    // A checker centred on (x, y) is drawn from (x - CheckerOffset, y - CheckerOffset).
    static constexpr int32_t CheckerOffset = 15;

    // Loads the checker and die pictures; throws naming the first one missing.
    TBoardPainter();
    virtual ~TBoardPainter() = default;

    // Point numbers 1..24 in the human's numbering along the board's edges, drawn by DrawBoard.
    bool PointNumbers = false;
    // Empty until SetBackground.
    TBitmap Background;
    // The light checker (the human's), drawn transparent.
    TBitmap LightChecker;
    // 0: the dark checker, drawn transparent; 1..6: the die faces, opaque.
    TBitmap Pictures[7];

    // The anchor (centre of a stack's first checker) of an index on the layout grid.
    // Points 1..24 are shared by both sides; 0 (the tray) and 25 (the bar) differ by side.
    static QPoint PointPos(int32_t index, bool light);
    // Grid to picture pixels, truncating toward zero.
    static QPoint ToPixels(QPoint grid);

    void SetBackground(const QImage& picture);
    // The board picture compiled into the program under the name, with its larger sets.
    void LoadBackground(const QString& name);
    // The background and every checker of both rows; leaves a solid blue brush and black pen.
    void DrawBoard(TCanvas& canvas, const TGammonBoard& board) const;
    // Sets the bold 36-point Tahoma font (kept for the game-over text) and draws dice slots 0, 1.
    // While a double has moves left, both its faces show, with a small disc beside them for
    // each move left.
    void DrawDice(TCanvas& canvas, const TGammonBones& dice) const;
    // One checker of the side at progress percent from FromPoint to ToPoint (display numbering),
    // bent along an arc toward the middle line; the caller has lifted it off its source.
    void DrawFlyingChecker(TCanvas& canvas, const TGammonBoard& board, const TGammonMove& move,
        int32_t progress, bool light) const;
    // The red marker on a place: a disc 10 pixels across with a black outline.
    void DrawMarker(TCanvas& canvas, QPoint centre) const;
    // The light checker the human drags, centred under the mouse.
    void DrawDraggedChecker(TCanvas& canvas, QPoint centre) const;
    // A ring round the top checker of each of the human's places listed.
    void DrawMovable(
        TCanvas& canvas, const TGammonBoard& board, const std::vector<int32_t>& places) const;
    // A green disc where a checker dropped on each place listed would stand, 0 the tray.
    void DrawTargets(
        TCanvas& canvas, const TGammonBoard& board, const std::vector<int32_t>& places) const;
    // The text in a dark box across the middle line, between the dice (a roll that can't be
    // played). Font, brush and pen are left as they were.
    void DrawNotice(TCanvas& canvas, const QString& text) const;
    // An arrow for each move of the human's play from the position, from the checker it lifts to
    // where it lands, in the colour (its alpha blends it with the picture); `width` the line's.
    // Pen left as it was.
    void DrawPlay(TCanvas& canvas, const TGammonBoard& board, const std::vector<TGammonMove>& moves,
        QColor colour, int32_t width) const;
    // Whether a picture pixel lies on the face of dice slot 0 or 1.
    static bool OnDice(QPoint pixel);
    // The winner's text in red on no background, centred, in the font DrawDice left on the
    // canvas; the canvas keeps the size cut down until the text ends inside the board.
    void DrawWinner(TCanvas& canvas, const TGammonBoard& board) const;
};
