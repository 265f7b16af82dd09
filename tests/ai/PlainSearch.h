// PlainSearch: the move search written plainly, the yardstick for TGammonAI. The tests hold the
// search to its answers and the bench times the two side by side.
#pragma once

#include "ai/GammonAI.h"
#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"
#include "game/GammonMover.h"

#include <cstdint>
#include <vector>

struct PlainResult {
    std::vector<TGammonMove> best;
    int32_t bestScore = TGammonAI::NoScore;
    int64_t leaves = 0;
};

// A fresh board, dice and generator at every node; every listed move is walked, each copy of a
// double's moves included, and each leaf is scored from scratch.
inline void PlainWalk(const TGammonBoard& board, const TGammonBones& dice,
    std::vector<TGammonMove>& path, PlainResult& result)
{
    TGammonMover mover;
    if (dice.AnyLeft())
        mover.Generate(board, dice);
    if (mover.Moves.Count() == 0) {
        ++result.leaves;
        if (board.Score() > result.bestScore) {
            result.bestScore = board.Score();
            result.best = path;
        }
        return;
    }
    for (const TGammonMove move : mover.Moves.Items) {
        path.push_back(move);
        TGammonBoard next;
        next.Assign(board);
        next.ApplyMove(move);
        TGammonBones nextDice;
        nextDice.Assign(dice);
        nextDice.UseDie(move.Die);
        PlainWalk(next, nextDice, path, result);
        path.pop_back();
    }
}

inline PlainResult PlainSearch(const TGammonBoard& board, const TGammonBones& dice)
{
    PlainResult result;
    std::vector<TGammonMove> path;
    PlainWalk(board, dice, path, result);
    return result;
}
