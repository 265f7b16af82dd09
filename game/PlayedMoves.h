// PlayedMoves: the moves of row 0 that led from the position at a turn's start to the position and
// dice left part way through it, for a turn whose first moves are known only by their result.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"
#include "game/PlayRules.h"

#include <optional>
#include <vector>

namespace gammon {

struct PlayedMoves {
    // The dice as rolled, every slot filled.
    TGammonBones Rolled;
    std::vector<TGammonMove> Moves;
};

// The first roll, in the order 1-1, 1-2 .. 6-6, and the first play of it, in the order the
// generator lists moves, that the rules allow from `start` and that leaves `now` with the dice
// `left` (spent slots 0); none when no roll and play does. Several plays may reach the same
// position: any of them is as good a record of the turn.
std::optional<PlayedMoves> FindPlayedMoves(
    const TGammonBoard& start, const TGammonBoard& now, const TGammonBones& left, Rules rules);

}
