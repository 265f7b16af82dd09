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

// A play drawn as arrows over the position, in the human's numbering: the coach's hint.
struct ShownPlay {
    std::vector<TGammonMove> Moves;
    QColor Colour;
    int32_t Width = 3;
};

class TGammonControl : public QWidget {
    Q_OBJECT

public:
    explicit TGammonControl(gammon::HumanTurn& turn, QWidget* parent = nullptr);
    ~TGammonControl() override;

    // HoverPoint when the mouse was off the board.
    static constexpr int32_t NoPoint = -1;

    // The human's turn: its legal moves, the moves played and their take-back, and the input's
    // state. Borrowed from the game; never freed here.
    gammon::HumanTurn& Turn;
    // The turn's generator: its Moves are the human's legal single moves in force.
    TGammonMover& Mover = Turn.Mover;
    InputMode& InputState = Turn.InputState;
    // Where the lifted checker came from.
    int32_t& PickedPoint = Turn.PickedPoint;
    // The frame on screen, in device pixels: the widget's size times its device pixel ratio,
    // the painter's 500 x 400 picture in the largest rectangle of its proportions that fits,
    // centred, the rest black. Everyone draws into its canvas in picture pixels: the painter
    // for this control, the main window and the turn sequencer.
    TBitmap Buffer;
    // Index 0..25 of the light anchor nearest the mouse at the last handled move, or NoPoint
    // when the mouse was off the board.
    int32_t HoverPoint = 0;
    // The move matched by the last successful CanDrop.
    TGammonMove Chosen;
    // Guidance: rings on the checkers that can move while picking, discs where the lifted one
    // may land.
    bool MarkMovable = false;
    bool MarkTargets = false;
    // Drawn by Redraw over the board and dice, the last on top; none in the plain picture.
    std::vector<ShownPlay> Arrows;
    // Borrowed from the main window; never freed here.
    TBoardPainter* Painter = nullptr;
    TGammonBoard* Board = nullptr;
    TGammonBones* Bones = nullptr;

    // The turn begins on the board and dice: Picking, or TurnOver when no move is listed.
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
    // A move the turn played without the mouse (the keys, a typed move): the position drawn as it
    // stands, then PlayedChanged.
    void ShowPlayed();
    bool CanPick(int32_t index) const;
    // Records the last listed move from PickedPoint to the index in Chosen.
    bool CanDrop(int32_t index);
    // The index whose light anchor is nearest a picture pixel; ties go to the lower index.
    static int32_t NearestPoint(QPoint pixel);
    // Board and dice drawn afresh into Buffer.
    void Redraw();
    // The pictures of the game's own moments, drawn into Buffer: the board without dice; the
    // board and dice, «Нет хода» across them when the roll on show can't be played; the dice over
    // what is shown; the board and dice with a checker of the side `light` flying `percent` of
    // the move's way (lifted off the board already); the winner's text over the bare board.
    void ShowBoard();
    void ShowBoardAndDice(bool blocked);
    void ShowDice(bool blocked);
    void ShowFlight(const TGammonMove& move, int32_t percent, bool light);
    void ShowWinner();
    // The human's turn has begun: the rings, when they are on, show before the mouse moves.
    void TurnBegun();
    // Asks for a paint of what Buffer's picture changed since it was last asked for; a picture
    // drawn again just as it was asks for none.
    void ShowChanges();

    // Positions in widget pixels. Any button lifts and drops.
    void MouseDown(QPoint position);
    void MouseMove(QPoint position);
    // Drops on the place of the last move, then draws the position as it now stands.
    void MouseUp(QPoint position);

signals:
    // ShowChanges is about to ask for a paint: what is drawn over the picture now is shown with
    // it (the keyboard's cursor).
    void AboutToShow();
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

    // The widget's size in device pixels.
    QSize DeviceSize() const;
    // Buffer at the widget's device size, its picture drawn again when the size changed.
    void FitBuffer();
    // A position in widget pixels to the picture pixel under it, through the rectangle the
    // picture is shown in; beyond the picture's edges too.
    QPoint ToPicture(QPoint position) const;
};
