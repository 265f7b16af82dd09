// Options: the player's choices besides the level, remembered between runs.
#pragma once

#include "game/PlayRules.h"

namespace gammon {

// Every option off is the program as it always played: its own rule, no marks, no waiting.
struct Options {
    // Rings on the checkers that can move as the turn begins.
    bool MarkMovable = false;
    // Discs where a lifted checker may land.
    bool MarkTargets = false;
    // Point numbers 1..24 from the player's side along the board's edges.
    bool PointNumbers = false;
    // The turn waits for a click on the dice, Enter or Space once its last die is spent.
    bool ConfirmTurnEnd = false;
    // The rules of the next game; a game in progress keeps its own.
    Rules NextRules = Rules::Free;
    // The coach judges each of the human's plays and says how much it gave away.
    bool JudgePlays = false;
    // The human's chance of winning in the status line, after every play.
    bool ShowChances = false;

    // From the settings (QSettings); a value that is missing or unknown reads as its default.
    static Options Load();
    void Save() const;

    bool operator==(const Options&) const = default;
};

}
