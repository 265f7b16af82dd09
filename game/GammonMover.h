// GammonMover: every legal single-die move of row 0 for the dice left.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"

#include <cassert>
#include <cstdint>

class TGammonMover {
public:
    // The result of the latest Generate. Callers depend on its order: entering moves in die-slot
    // order; otherwise grouped by die slot 0..3, each group by source point from 1 upwards.
    TGammonMoves Moves;

    TGammonMover();
    // Lists row 0's legal single moves; a double lists each move once per slot holding it.
    void Generate(const TGammonBoard& board, const TGammonBones& dice);

    // Calls visit(from, to) for each legal move of row 0 with one die of 1..6, in the order
    // Generate lists a slot: the entering move alone while row 0 has a checker on the bar,
    // otherwise by source point from 1 upwards. A bearing-off move comes with `to` 0.
    template <typename Visit>
    static void ForEachMove(const TGammonBoard& board, int32_t die, Visit&& visit);
};

template <typename Visit>
void TGammonMover::ForEachMove(const TGammonBoard& board, int32_t die, Visit&& visit)
{
    assert(die >= 1 && die <= 6);
    const int32_t* own = board.Points[0];
    const int32_t* other = board.Points[1];

    if (own[TGammonBoard::Bar] > 0) {
        const int32_t to = TGammonBoard::Bar - die;
        if (other[to] < 2)
            visit(TGammonBoard::Bar, to);
        return;
    }

    // Bearing off needs every checker home, and a larger die bears off only from the highest
    // occupied point.
    if (board.AllHome()) {
        int32_t highest = 6;
        while (highest > 0 && own[highest] <= 0)
            --highest;
        for (int32_t p = 1; p <= die; ++p)
            if (own[p] > 0 && (p == die || p == highest))
                visit(p, TGammonBoard::Off);
    }
    for (int32_t p = die + 1; p <= 24; ++p)
        if (own[p] > 0 && other[p - die] < 2)
            visit(p, p - die);
}
