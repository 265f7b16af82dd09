// GammonAI: the computer's play for one roll, by exhaustive search over its move sequences.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"
#include "game/GammonMover.h"

#include <cstdint>

class TGammonAI {
public:
    // Every move spends one die slot, so a sequence has at most four moves.
    static constexpr int MaxMoves = 4;
    // "No play scored yet": lower than any position with fifteen checkers a side can score (none
    // goes below -15225), so the first play judged always becomes Best.
    static constexpr int32_t NoScore = -999999;

    // The chosen play after FindBest, 0 to 4 moves for row 0 in the given board's numbering.
    TGammonMoves Best;
    // Score of the position Best leads to.
    int32_t BestScore = NoScore;
    // Leaves judged by the latest FindBest, repeated sequences of a double included.
    int64_t Leaves = 0;

    TGammonAI();
    // Tries every sequence of single moves the roll allows for row 0 and keeps the first one,
    // in the generator's order, whose final position scores highest. Reads board and dice only.
    void FindBest(const TGammonBoard& board, const TGammonBones& dice);

private:
    // The sequence under exploration: Path[0..depth) leads from FindBest's board to the node.
    TGammonMove Path[MaxMoves];
    // The node at a depth lives in Boards, Dice and Movers at that index; a child one deeper.
    // Nothing is allocated while searching.
    TGammonBoard Boards[MaxMoves];
    TGammonBones Dice[MaxMoves];
    TGammonMover Movers[MaxMoves];

    // Searches the node at `depth`, whose board scores `score`.
    void Search(int depth, int32_t score);
    // A sequence of `depth` moves ends in a position scoring `score`.
    void Leaf(int depth, int32_t score);
};
