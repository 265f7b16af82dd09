// GameReplay: a recorded game's turns played again from the initial position, as far as they
// follow the rules.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/PlayRules.h"
#include "store/GameDatabase.h"

#include <cstdint>
#include <span>
#include <vector>

namespace gammon {

// Positions are in the human's numbering (row 0 the human), as the board is shown.
struct GameReplay {
    // A turn that followed: the position it was played from and its roll.
    struct Step {
        TGammonBoard Before;
        TGammonBones Roll;
    };
    // One for each turn that followed, in order: the turns before the first that doesn't.
    std::vector<Step> Steps;
    // The position after the last turn that followed; the initial one when none did.
    TGammonBoard After;

    int32_t Followed() const { return static_cast<int32_t>(Steps.size()); }
};

// Plays `turns` from the initial position under `rules`, each mover's moves as row 0 of the board
// turned to its side, and stops at the first turn that is no whole play of a roll of two dice in
// the position reached, or that comes after a side has won.
GameReplay ReplayTurns(std::span<const RecordedTurn> turns, Rules rules);

}
