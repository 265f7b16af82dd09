// GammonAI: the computer's play for one roll, by exhaustive search over its move sequences.
#include "ai/GammonAI.h"

#include <cassert>

namespace {

using Board = TGammonBoard;

// The score of `board` after `move`, worked out from the board's own `score` term by term, so
// a leaf is judged without copying the board. otherUpTo[i] holds row 1's checkers on 1..i.
int32_t ScoreAfter(
    const TGammonBoard& board, int32_t score, const int32_t* otherUpTo, const TGammonMove& move)
{
    const int32_t* own = board.Points[0];
    const int32_t* other = board.Points[1];
    const int32_t from = move.FromPoint;
    const int32_t to = move.ToPoint;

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

}

TGammonAI::TGammonAI() { Best.Items.reserve(MaxMoves); }

void TGammonAI::FindBest(const TGammonBoard& board, const TGammonBones& dice)
{
    Best.Items.clear();
    BestScore = NoScore;
    Leaves = 0;
    Boards[0].Assign(board);
    Dice[0].Assign(dice);
    Search(0, board.Score());
}

void TGammonAI::Search(int depth, int32_t score)
{
    const TGammonBoard& board = Boards[depth];
    const TGammonBones& dice = Dice[depth];
    const int32_t diceLeft = dice.CountLeft();
    // Every move spends one of the four slots.
    assert(depth + diceLeft <= MaxMoves);
    if (diceLeft == 0) {
        Leaf(depth, score);
        return;
    }
    TGammonMover& mover = Movers[depth];
    mover.Generate(board, dice);
    if (mover.Moves.Items.empty()) {
        Leaf(depth, score);
        return;
    }

    int32_t otherUpTo[25];
    otherUpTo[0] = 0;
    for (int32_t i = 1; i <= 24; ++i)
        otherUpTo[i] = otherUpTo[i - 1] + board.Points[1][i];

    for (const TGammonMove& move : mover.Moves.Items) {
        Path[depth] = move;
        const int32_t childScore = ScoreAfter(board, score, otherUpTo, move);
        // With the last die played the child is a leaf: judge it here, no copy, no recursion.
        // The depth test says the same to the compiler, which cannot see the slots.
        if (diceLeft == 1 || depth + 1 == MaxMoves) {
            Leaf(depth + 1, childScore);
            continue;
        }
        Boards[depth + 1].Assign(board);
        Boards[depth + 1].ApplyMove(move);
        Dice[depth + 1].Assign(dice);
        Dice[depth + 1].UseDie(move.Die);
        Search(depth + 1, childScore);
    }
}

void TGammonAI::Leaf(int depth, int32_t score)
{
    ++Leaves;
    // Strictly higher only: the first sequence in search order to reach the best score stays.
    if (score > BestScore) {
        BestScore = score;
        Best.Items.assign(Path, Path + depth);
    }
}
