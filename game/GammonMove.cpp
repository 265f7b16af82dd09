// GammonMove: one single-checker move and an ordered list of them.
#include "game/GammonMove.h"

namespace {

// Copies, trims and renumbers moves; a point p mirrors to 25 - p, so 8 becomes 17 and a second
// mirroring gives 8 again.
int32_t MirrorIndex(int32_t index) { return index >= 1 && index <= 24 ? 25 - index : index; }

}

void TGammonMoves::Assign(const TGammonMoves& source) { Items = source.Items; }

void TGammonMoves::DeleteLast()
{
    // pop_back on an empty vector is undefined.
    if (!Items.empty())
        Items.pop_back();
}

void TGammonMoves::Clear()
{
    Items.clear();
    Items.shrink_to_fit();
}

void TGammonMoves::MirrorMove(TGammonMove& move)
{
    move.FromPoint = MirrorIndex(move.FromPoint);
    move.ToPoint = MirrorIndex(move.ToPoint);
}
