// GammonAI: the computer's play for one roll, by exhaustive search over its move sequences.
#include "ai/GammonAI.h"

#include "game/GammonMover.h"

#include <algorithm>
#include <cassert>

namespace {

using Board = TGammonBoard;

// The score of `board` after the move from `from` to `to`, worked out from the board's own
// `score` term by term, so a child is judged without copying the board. otherUpTo[i] holds
// row 1's checkers on 1..i. Forced inline: it runs once per leaf, and a call costs a tenth.
[[gnu::always_inline]] inline int32_t ScoreAfter(
    const TGammonBoard& board, int32_t score, const int32_t* otherUpTo, int32_t from, int32_t to)
{
    const int32_t* own = board.Points[0];
    const int32_t* other = board.Points[1];

    if (from == Board::Bar) {
        score += Board::OwnBarCost;
    } else {
        // Off the points earns the bonus until the checker lands on a point again.
        score += Board::OffPointsBonus - Board::Progress(from);
        if (own[from] == 1)
            score += Board::BlotCost(otherUpTo[from]);
        else if (own[from] == 2)
            score -= Board::BlotCost(otherUpTo[from]);
    }
    if (to == Board::Off)
        return score;

    score += Board::Progress(to) - Board::OffPointsBonus;
    if (other[to] == 1) {
        assert(own[to] == 0);
        score += Board::OtherBarBonus;
        // Row 1 now has one checker fewer on every point from `to` up, which changes the cost of
        // the new blot and of every row-0 blot above it.
        score -= Board::BlotCost(otherUpTo[to] - 1);
        for (int32_t i = to + 1; i <= 24; ++i)
            if (own[i] - (i == from) == 1)
                score -= Board::BlotCost(otherUpTo[i] - 1) - Board::BlotCost(otherUpTo[i]);
    } else if (own[to] == 0) {
        score -= Board::BlotCost(otherUpTo[to]);
    } else if (own[to] == 1) {
        score += Board::BlotCost(otherUpTo[to]);
    }
    return score;
}

// Fills and returns out: out[i] is row 1's checkers on points 1..i.
const int32_t* CountOtherUpTo(const TGammonBoard& board, int32_t* out)
{
    out[0] = 0;
    for (int32_t i = 1; i <= 24; ++i)
        out[i] = out[i - 1] + board.Points[1][i];
    return out;
}

}

TGammonAI::TGammonAI() { Best.Items.reserve(MaxMoves); }

void TGammonAI::FindBest(const TGammonBoard& board, const TGammonBones& dice)
{
    FindBest(board, dice, {});
}

void TGammonAI::FindBest(
    const TGammonBoard& board, const TGammonBones& dice, const gammon::PlayDemand& demand)
{
    Demand = demand;
    Best.Items.clear();
    BestScore = NoScore;
    Boards[0].Assign(board);
    Leaves = Search(0, dice, board.Score(), CountOtherUpTo(board, OtherUpTo[0]));
}

// The generator lists a double's move once for every slot holding the value, and every copy
// strikes off the same first slot, so the copies lead to one position with one set of dice:
// the same subtree. Only the first is walked and its leaves are counted once per copy. The
// later copies' leaves would score no higher than their twins found before them, and only a
// strictly higher score replaces Best, so the chosen play is the full walk's.
int64_t TGammonAI::Search(
    int depth, const TGammonBones& dice, int32_t score, const int32_t* otherUpTo)
{
    const int32_t diceLeft = dice.CountLeft();
    // Every move spends one of the four slots.
    assert(depth + diceLeft <= MaxMoves);
    if (diceLeft == 0) {
        Leaf(depth, score);
        return 1;
    }
    if (diceLeft == 1) {
        // The other three slots hold 0.
        const int32_t die = dice.Values[0] + dice.Values[1] + dice.Values[2] + dice.Values[3];
        return SearchLastDie(depth, die, score, otherUpTo);
    }

    const TGammonBoard& board = Boards[depth];
    int64_t leaves = 0;
    bool moved = false;
    const int32_t* slots = dice.Values;
    for (int slot = 0; slot < TGammonBones::Slots; ++slot) {
        const int32_t die = slots[slot];
        // Each value once, at the first slot holding it, for all the slots holding it.
        if (die == 0 || std::find(slots, slots + slot, die) != slots + slot)
            continue;
        const auto copies = std::count(slots + slot, slots + 4, die);

        TGammonBones childDice = dice;
        childDice.UseDie(die);
        TGammonMover::ForEachMove(board, die, [&](int32_t from, int32_t to) {
            moved = true;
            Path[depth] = {from, to, die};
            const bool hit = to != Board::Off && board.Points[1][to] == 1;
            const int32_t childScore = ScoreAfter(board, score, otherUpTo, from, to);
            TGammonBoard& child = Boards[depth + 1];
            child.Assign(board);
            child.ApplyMove(Path[depth]);
            const int32_t* childUpTo
                = hit ? CountOtherUpTo(child, OtherUpTo[depth + 1]) : otherUpTo;
            leaves += copies * Search(depth + 1, childDice, childScore, childUpTo);
        });
    }
    if (!moved) {
        Leaf(depth, score);
        return 1;
    }
    return leaves;
}

// Each legal move is a leaf: scored from the node's board, with no list, no copy, and Path and
// Best written only for a new best.
int64_t TGammonAI::SearchLastDie(int depth, int32_t die, int32_t score, const int32_t* otherUpTo)
{
    const TGammonBoard& board = Boards[depth];
    int64_t leaves = 0;
    TGammonMover::ForEachMove(board, die, [&](int32_t from, int32_t to) {
        ++leaves;
        const int32_t childScore = ScoreAfter(board, score, otherUpTo, from, to);
        if (childScore > BestScore) {
            BestScore = childScore;
            Path[depth] = {from, to, die};
            Best.Items.assign(Path, Path + depth + 1);
        }
    });
    if (leaves == 0) {
        Leaf(depth, score);
        return 1;
    }
    return leaves;
}

void TGammonAI::Leaf(int depth, int32_t score)
{
    // A play cut short by a blocked die; every play that spends all the dice meets any demand.
    if (!gammon::MeetsDemand(Demand, depth, depth > 0 ? Path[0].Die : 0))
        return;
    // Strictly higher only: the first sequence in search order to reach the best score stays.
    if (score > BestScore) {
        BestScore = score;
        Best.Items.assign(Path, Path + depth);
    }
}
