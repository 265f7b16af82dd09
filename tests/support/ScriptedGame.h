// ScriptedGame: a whole game of the normal level against itself with seeded dice, column 0 (the
// human's) beginning; each turn in the mover's own numbering. The script the recorder, its kill
// test and the export replay.
#pragma once

#include "ai/GammonMatch.h"
#include "ai/Levels.h"
#include "game/MatchText.h"

#include <cstdint>
#include <random>

inline gammon::MatchGame ScriptedGame(uint64_t seed)
{
    std::mt19937_64 random(seed);
    const auto player = gammon::LevelOf(gammon::Level::Normal).Make();
    gammon::MatchGame game;
    game.Names[0] = "Player";
    game.Names[1] = "Computer";
    TGammonBoard board;
    for (int mover = 0;; mover = 1 - mover) {
        const TGammonBones dice = gammon::GammonMatch::Roll(random);
        player->FindBest(board, dice);
        game.Turns.push_back({mover, {dice.Values[0], dice.Values[1]}, player->Best.Items});
        for (const TGammonMove& move : player->Best.Items)
            board.ApplyMove(move);
        if (board.HasWon(0)) {
            game.Winner = mover;
            return game;
        }
        board.Flip();
    }
}
