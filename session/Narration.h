// Narration: what the game tells the player in words as it happens: the human's roll, the
// computer's play, the end of the game.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"
#include "store/GameDatabase.h"
#include "store/TurnPhase.h"

#include <vector>

#include <QString>

namespace gammon {

class TurnSequencer;

// The computer's play for its roll, `plan` in its own numbering, written in the human's as
// played from `board` (row 0 the human's): «Компьютер: 6-4, 1/7 12/16»; «..., хода нет».
QString ComputerPlayText(
    const TGammonBoard& board, const TGammonBones& dice, const std::vector<TGammonMove>& plan);
// The human's roll: «Ваш бросок: 5-3»; «Ваш бросок: 5-3, хода нет» when nothing can be played.
QString RollText(const TGammonBoard& board, const TGammonBones& dice);
// Who won; empty for None.
QString WinnerText(Winner winner);

// Follows the sequencer tick by tick and words what changed.
class Narration {
public:
    // The text for what the tick that left the game in its phase did, coming from `before`;
    // empty when there is nothing to tell.
    QString After(const TurnSequencer& game, TurnPhase before);

private:
    // The computer's play, written when it was chosen and told once it has been flown.
    QString ComputerPlay;
    // The human's roll, told once the turn opens.
    QString HumanRoll;
};

}
