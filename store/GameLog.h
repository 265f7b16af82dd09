// GameLog: the game in progress as it is played: its level and rules, each side's whole turn with
// the dice as rolled, the coach's judgements and the end. The window fills it at the sequencer's
// moments; the recorder writes the same turns, and any window that looks back at the game reads
// them here.
#pragma once

#include "ai/Levels.h"
#include "store/GameDatabase.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"
#include "game/PlayRules.h"

#include <cstdint>
#include <optional>
#include <vector>

#include <QDateTime>

namespace gammon {

class GameLog {
public:
    // Its Turns in the order played; Result set once the game has ended.
    RecordedGame Game;

    // A new game from the initial position: no turn, no roll.
    void Start(Level level, Rules rules, const QDateTime& at);
    // The game taken up again: `earlier` is what the database kept of it before this run; turns
    // logged since go after its turns.
    void Resume(const RecordedGame& earlier);
    // The side's whole turn: the dice as rolled (slots 0 and 1) and its moves; returns it as
    // logged.
    const RecordedTurn& Played(
        Side side, const TGammonBones& dice, std::vector<TGammonMove> moves, const QDateTime& at);
    void Ended(Winner winner, const QDateTime& at);
    // A game is logged from its start, or its resumption, until it ends.
    bool Open() const { return Logging && !Game.Result; }
    // How many of the human's turns have been logged: the number of the last, from 1.
    int32_t HumanTurns() const;
    // Sets the loss of the human's turn `humanTurn` (from 1); false when there is no such turn.
    bool Judged(int32_t humanTurn, double loss);

private:
    bool Logging = false;
};

}
