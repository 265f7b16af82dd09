// GameLog: the turns of the game in progress, gathered as they are played, for the review and
// the games kept.
#pragma once

#include "app/GameDatabase.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"

#include <cstdint>
#include <vector>

namespace gammon {

// Writes into a game it borrows; never freed here.
class GameLog {
public:
    explicit GameLog(RecordedGame& game);

    // A new game at the level and rules (their names as the settings write them): no turn yet.
    void Start(const QString& level, const QString& rules);
    // A turn played: the roll (the first two dice) and its moves in the mover's own numbering,
    // none for a roll that couldn't be played. Returns its index among the mover's turns.
    int32_t Add(Side mover, const TGammonBones& roll, const std::vector<TGammonMove>& moves);
    // The coach's judgement of the human's turn of that index; ignored for a turn not logged.
    void Judge(int32_t humanTurn, double loss);
    // The turns the side has played.
    int32_t Count(Side mover) const;

private:
    RecordedGame& Game;
};

}
