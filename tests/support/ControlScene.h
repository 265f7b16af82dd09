// ControlScene: a board control at the picture's size with its own painter, on the real board
// picture, and its own board and dice; the control's tests and benchmarks start from it.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "view/BoardPainter.h"
#include "view/GammonControl.h"

struct ControlScene {
    ControlScene()
    {
        Painter.LoadBackground(QStringLiteral("board"));
        Control.Painter = &Painter;
        Control.Board = &Board;
        Control.Bones = &Bones;
        Control.resize(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight);
    }

    TBoardPainter Painter;
    TGammonBoard Board;
    TGammonBones Bones;
    // Borrows the three above, so it comes after them and is destroyed first.
    TGammonControl Control;
};
