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
    // Keep the reserved storage: the search calls this at every node.
    Moves.Items.clear();
    const int32_t* own = board.Points[0];
    const int32_t* other = board.Points[1];

    if (own[TGammonBoard::Bar] > 0) {
        for (int32_t die : dice.Values) {
            assert(die >= 0 && die <= 6);
            if (die > 0 && other[25 - die] < 2)
                Moves.Add(TGammonBoard::Bar, 25 - die, die);
        }
        return;
    }

    int32_t highestHome = 0;
    for (int32_t p = 6; p >= 1; --p)
        if (own[p] > 0) {
            highestHome = p;
            break;
        }
    const bool allHome = board.AllHome();

    for (int32_t die : dice.Values) {
        assert(die >= 0 && die <= 6);
        if (die == 0)
            continue;
        for (int32_t p = 1; p <= 24; ++p) {
            if (own[p] <= 0)
                continue;
            const int32_t t = p - die;
            // A larger die bears off only from the highest occupied home point.
            const bool allowed = t >= 1 ? other[t] < 2 : allHome && (t == 0 || p >= highestHome);
            if (allowed)
                Moves.Add(p, t, die);
        }
    }
}
