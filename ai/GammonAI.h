// GammonAI: the computer's play for one roll, by exhaustive search over its move sequences.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"
#include "game/PlayRules.h"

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
    // Leaves of the whole search tree of the latest FindBest, each copy of a double's moves
    // counted, although a copy's subtree is walked only once.
    int64_t Leaves = 0;

    TGammonAI();
    // Judges every sequence of single moves the roll allows for row 0 and keeps the first one,
    // in the generator's order, whose final position scores highest. Reads board and dice only
    // and allocates nothing: Best's room for four moves is reserved by the constructor.
    void FindBest(const TGammonBoard& board, const TGammonBones& dice);
    // The same, among only the plays that meet the demand (gammon::StandardDemand's for the
    // standard rule); an empty demand is met by every play.
    void FindBest(
        const TGammonBoard& board, const TGammonBones& dice, const gammon::PlayDemand& demand);

private:
    gammon::PlayDemand Demand;
    // The sequence under exploration: Path[0..depth) leads from FindBest's board to the node.
    TGammonMove Path[MaxMoves];
    // The board of the node at each depth; a node whose children are leaves copies none.
    TGammonBoard Boards[MaxMoves];
    // Row 1's checkers on points 1..i, filled for the root and for a node reached by a hit;
    // every other node borrows its parent's.
    int32_t OtherUpTo[MaxMoves][25];

    // Searches the node at `depth`, whose board scores `score`; returns its leaves.
    int64_t Search(int depth, const TGammonBones& dice, int32_t score, const int32_t* otherUpTo);
    // The node at `depth` has one die left: its children are leaves, judged in place.
    int64_t SearchLastDie(int depth, int32_t die, int32_t score, const int32_t* otherUpTo);
    // A sequence of `depth` moves ends in a position scoring `score`.
    void Leaf(int depth, int32_t score);
};
