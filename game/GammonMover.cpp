// GammonMover: every legal single-die move of row 0 for the dice left.
#include "game/GammonMover.h"

#include <cassert>

namespace {

// Four die slots times 24 source points.
constexpr int MaxMoves = 96;

}

TGammonMover::TGammonMover() { Moves.Items.reserve(MaxMoves); }

void TGammonMover::Generate(const TGammonBoard& board, const TGammonBones& dice)
{
    // clear, not Clear: the storage reserved for the longest list stays.
    Moves.Items.clear();
    for (int32_t die : dice.Values) {
        assert(die >= 0 && die <= 6);
        if (die > 0)
            ForEachMove(board, die, [&](int32_t from, int32_t to) { Moves.Add(from, to, die); });
    }
}
