// GammonControl: shows the board picture and turns the human's mouse into moves of row 0.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"
#include "game/GammonMover.h"
#include "platform/Bitmap.h"

#include <cstdint>

#include <QPoint>
#include <QWidget>

class TBoardPainter;

// What the mouse does on the board. Idle: before the first human turn; Picking: a press lifts a
// checker where a listed move starts; Dragging: one checker lifted, following the mouse;
// TurnOver: no legal move left. Idle and TurnOver ignore the mouse.
enum class InputMode : uint8_t { Idle = 0, Picking = 1, Dragging = 2, TurnOver = 4 };

class TGammonControl : public QWidget {
public:
    explicit TGammonControl(QWidget* parent = nullptr);

    // Its Moves are the human's legal single moves in force.
    TGammonMover Mover;
    // The painter's picture, shown stretched over the widget; the sequencer draws into it too.
    TBitmap Buffer;
    InputMode InputState = InputMode::Idle;
    // Index 0..25 of the light anchor nearest the mouse at the last handled move.
    int32_t HoverPoint = 0;
    // Where the lifted checker came from.
    int32_t PickedPoint = 0;
    // The move matched by the last successful CanDrop.
    TGammonMove Chosen;
    // Borrowed from the main window; never freed here.
    TBoardPainter* Painter = nullptr;
    TGammonBoard* Board = nullptr;
    TGammonBones* Bones = nullptr;

    // Lists the legal moves for the board and dice as they stand: Picking, or TurnOver when none.
    void BeginTurn();
    // Puts a lifted checker back, forgets the move list and returns to Idle (new game).
    void ResetInput();
    bool CanPick(int32_t index) const;
    // Records the last listed move from PickedPoint to the index in Chosen.
    bool CanDrop(int32_t index);
    // The index whose light anchor is nearest a picture pixel; ties go to the lower index.
    static int32_t NearestPoint(QPoint pixel);
    // Board and dice drawn afresh into Buffer.
    void Redraw();

    // Positions in widget pixels. Any button lifts and drops.
    void MouseDown(QPoint position);
    void MouseMove(QPoint position);
    // Drops on the place of the last move, then draws the position as it now stands.
    void MouseUp(QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // A position in widget pixels scaled to Buffer pixels, truncating.
    QPoint ToBuffer(QPoint position) const;
};
