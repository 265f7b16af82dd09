// GammonPlayer: what every computer level offers: its play for one roll.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"
#include "game/PlayRules.h"

namespace gammon {

class GammonPlayer {
public:
    virtual ~GammonPlayer() = default;

    // The chosen play after FindBest, 0 to 4 moves for row 0 in the given board's numbering.
    TGammonMoves Best;
    // The rules Best keeps: under the standard one, a play of the most dice the roll allows
    // (gammon::StandardDemand). Every level honours it; the game sets it before FindBest.
    Rules PlayRules = Rules::Free;

    // Chooses row 0's play for the roll. Reads board and dice only.
    virtual void FindBest(const TGammonBoard& board, const TGammonBones& dice) = 0;
};

}
