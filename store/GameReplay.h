// GameReplay: a recorded game's turns played again from its start, as far as they follow the
// rules.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/PlayRules.h"
#include "store/GameDatabase.h"

#include <cstdint>
#include <optional>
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
    // The position after the last turn that followed; the start when none did.
    TGammonBoard After;
    // The side of the last turn that followed; none when none did.
    std::optional<Side> LastMover;

    int32_t Followed() const { return static_cast<int32_t>(Steps.size()); }
};

// Whether `turn` follows in `board`, the position after `lastMover`'s turn (none at the start;
// `fromInitial` when that start is the initial position, where the human rolls first): the other
// side moves, with a roll of two dice, a whole play of it, and no side has won yet. When it
// follows, the board is played on to the position after it.
bool ReplayTurn(TGammonBoard& board, std::optional<Side> lastMover, bool fromInitial,
    const RecordedTurn& turn, Rules rules);

// Plays `turns` under `rules` from `from`, the initial position when none, and stops at the
// first turn that doesn't follow (ReplayTurn).
GameReplay ReplayTurns(std::span<const RecordedTurn> turns, Rules rules,
    const std::optional<TGammonBoard>& from = std::nullopt);

}
