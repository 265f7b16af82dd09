// GammonMover: every legal single-die move of row 0 for the dice left.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"

class TGammonMover {
public:
    // The result of the latest Generate. Callers depend on its order: entering moves in die-slot
    // order; otherwise grouped by die slot 0..3, each group by source point from 1 upwards.
    TGammonMoves Moves;

    TGammonMover();
    // Lists row 0's legal single moves; a double lists each move once per slot holding it.
    void Generate(const TGammonBoard& board, const TGammonBones& dice);
};
