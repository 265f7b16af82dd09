// TurnScene: a board control at the picture's size with its own painter, on the real board
// picture, and its own human turn, board and dice, as the game lends them to the window's control.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/HumanTurn.h"
#include "view/BoardPainter.h"
#include "view/GammonControl.h"

#include <QApplication>
#include <QMouseEvent>

struct TurnScene {
    TurnScene()
    {
        Painter.LoadBackground(QStringLiteral("board"));
        Control.Painter = &Painter;
        Control.Board = &Board;
        Control.Bones = &Bones;
        Control.resize(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight);
    }

    // A mouse event as the window system hands it to the control, at a position in its pixels.
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(
            type, QPointF(at), QPointF(Control.mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(&Control, &event);
    }

    TBoardPainter Painter;
    TGammonBoard Board;
    TGammonBones Bones;
    gammon::HumanTurn Turn;
    // Borrows the four above, so it comes after them and is destroyed first.
    TGammonControl Control {Turn};
};
