// GammonMatch: whole games between two players with seeded dice, for measuring their strength.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"

#include <cstdint>
#include <functional>
#include <random>

namespace gammon {

class GammonMatch {
public:
    // Fills `play` with the play of row 0, the side to move, for the roll.
    using Chooser = std::function<void(
        const TGammonBoard& board, const TGammonBones& dice, TGammonMoves& play)>;

    // Games won by each side so far.
    int64_t Wins[2] = {0, 0};
    // When set: each turn's side, roll and play (in the mover's numbering), and each game's winner.
    std::function<void(int side, const TGammonBones& dice, const TGammonMoves& play)> OnTurn;
    std::function<void(int winner)> OnGameOver;

    // Side 0 plays with `first`, side 1 with `second`; the dice come from `seed` alone.
    GammonMatch(Chooser first, Chooser second, uint64_t seed);

    // Plays `games` more games: side 0 starts the first, and the sides take turns starting.
    void Play(int64_t games);

    // The 95% interval (Wilson's) of a win rate measured as `wins` of `games`.
    struct Interval {
        double Low;
        double High;
    };
    static Interval WinInterval(int64_t wins, int64_t games);

    // Throws two fair dice from `random` as the game does: the second draw goes to slot 0.
    static TGammonBones Roll(std::mt19937_64& random);

private:
    Chooser Choosers[2];
    std::mt19937_64 Random;
    int64_t Played = 0;
    TGammonMoves PlayMoves;

    // Plays one game from the initial position; returns the winning side.
    int PlayGame(int starter);
};

}
