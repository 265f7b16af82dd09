// GammonControl: shows the board picture and turns the human's mouse into moves of row 0.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"
#include "game/GammonMover.h"
#include "game/HumanTurn.h"
#include "platform/Bitmap.h"

#include <cstdint>
#include <vector>

#include <QColor>
#include <QPoint>
#include <QWidget>

class TBoardPainter;

namespace gammon {
class BoardAccess;
}

// What the mouse does on the board. Idle: before the first human turn; Picking: a press lifts a
// checker where a listed move starts; Dragging: one checker lifted, following the mouse;
// Confirming: no legal move left, and the turn waits for a click on the dice (ConfirmTurnEnd);
// TurnOver: no legal move left. Idle and TurnOver ignore the mouse.
enum class InputMode : uint8_t {
    Idle = 0,
    Picking = 1,
    Dragging = 2,
    Confirming = 3,
    TurnOver = 4
};

// A play drawn as arrows over the position, in the human's numbering: the coach's hint.
struct ShownPlay {
    std::vector<TGammonMove> Moves;
    QColor Colour;
    int32_t Width = 3;
};

class TGammonControl : public QWidget {
    Q_OBJECT

public:
    explicit TGammonControl(QWidget* parent = nullptr);

    // HoverPoint when the mouse was off the board.
    static constexpr int32_t NoPoint = -1;

    // The rules of the human's turn: its legal moves, the moves played and their take-back.
    gammon::HumanTurn Turn;
    // The turn's generator: its Moves are the human's legal single moves in force.
    TGammonMover& Mover = Turn.Mover;
    // The frame on screen, in device pixels: the widget's size times its device pixel ratio,
    // the painter's 500 x 400 picture in the largest rectangle of its proportions that fits,
    // centred, the rest black. Everyone draws into its canvas in picture pixels: the painter
    // for this control, the main window and the turn sequencer.
    TBitmap Buffer;
    InputMode InputState = InputMode::Idle;
    // Index 0..25 of the light anchor nearest the mouse at the last handled move, or NoPoint
    // when the mouse was off the board.
    int32_t HoverPoint = 0;
    // Where the lifted checker came from.
    int32_t PickedPoint = 0;
    // The move matched by the last successful CanDrop.
    TGammonMove Chosen;
    // Guidance: rings on the checkers that can move while picking, discs where the lifted one
    // may land.
    bool MarkMovable = false;
    bool MarkTargets = false;
    // A turn whose last move was played waits in Confirming for ConfirmTurn, so that the last
    // move too can be taken back.
    bool ConfirmTurnEnd = false;
    // Drawn by Redraw over the board and dice, the last on top; none in the plain picture.
    std::vector<ShownPlay> Arrows;
    // Borrowed from the main window; never freed here.
    TBoardPainter* Painter = nullptr;
    TGammonBoard* Board = nullptr;
    TGammonBones* Bones = nullptr;
    // The keyboard and the screen reader's texts; a Qt child.
    gammon::BoardAccess* Access = nullptr;

    // Lists the legal moves for the board and dice as they stand: Picking, or TurnOver when none.
    void BeginTurn();
    // Puts a lifted checker back, forgets the move list and the played moves and returns to Idle
    // (new game).
    void ResetInput();
    // Puts a lifted checker back and shows the position as it stands, without the marker.
    void CancelDrag();
    bool CanTakeBack() const { return Turn.CanTakeBack(); }
    // Undoes the last played move: a lifted checker goes back first, then the position and dice
    // are as they were before the move (a hit checker back from the bar, the die in its own
    // slot), and the moves are listed afresh. False when nothing was played.
    bool TakeBack();
    // The turn has passed on: its moves can't be taken back any more.
    void ForgetPlayed();
    // Ends a turn waiting in Confirming; false in any other state.
    bool ConfirmTurn();
    bool CanPick(int32_t index) const;
    // Records the last listed move from PickedPoint to the index in Chosen.
    bool CanDrop(int32_t index);
    // The index whose light anchor is nearest a picture pixel; ties go to the lower index.
    static int32_t NearestPoint(QPoint pixel);
    // Board and dice drawn afresh into Buffer.
    void Redraw();
    // Asks for a paint of what Buffer's picture changed since it was last asked for; a picture
    // drawn again just as it was asks for none.
    void ShowChanges();

    // Positions in widget pixels. Any button lifts and drops.
    void MouseDown(QPoint position);
    void MouseMove(QPoint position);
    // Drops on the place of the last move, then draws the position as it now stands.
    void MouseUp(QPoint position);

signals:
    // A move was played, taken back or forgotten: whether CanTakeBack may have changed.
    void PlayedChanged();
    // A turn waiting in Confirming was ended.
    void TurnConfirmed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The marker goes with the pointer, unless it marks where a lifted checker may drop.
    void leaveEvent(QEvent* event) override;

private:
    // What Buffer's canvas had drawn when ShowChanges last asked for a paint.
    std::vector<CanvasStep> Shown;

    // What follows a move played or taken back: Picking while a move is listed, else Confirming
    // or TurnOver.
    InputMode AfterChange() const;
    // The widget's size in device pixels.
    QSize DeviceSize() const;
    // Buffer at the widget's device size, its picture drawn again when the size changed.
    void FitBuffer();
    // A position in widget pixels to the picture pixel under it, through the rectangle the
    // picture is shown in; beyond the picture's edges too.
    QPoint ToPicture(QPoint position) const;
};
