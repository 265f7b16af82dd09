// GammonPlayer: the computer's play for one roll at the level of strength chosen for the game.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"

#include <cstdint>
#include <memory>
#include <string_view>

class TGammonAI;
class TGammonNetAI;

class TGammonPlayer {
public:
    // Normal is the exhaustive search by the fixed score; Strong judges the same plays by the
    // learned estimate and looks one roll ahead.
    enum class Level : uint8_t { Normal = 0, Strong = 1 };

    // A level's name where it is written down or typed: "normal" or "strong".
    static const char* Name(Level level);
    // The level a name stands for; false for any other text.
    static bool FromName(std::string_view name, Level& level);

    // The chosen play after FindBest, 0 to 4 moves for row 0 in the given board's numbering.
    TGammonMoves Best;

    explicit TGammonPlayer(Level level);
    ~TGammonPlayer();
    // Chooses row 0's play for the roll. Reads board and dice only.
    void FindBest(const TGammonBoard& board, const TGammonBones& dice);

private:
    // Exactly one of them, the one for the level.
    std::unique_ptr<TGammonAI> Normal;
    std::unique_ptr<TGammonNetAI> Strong;
};
