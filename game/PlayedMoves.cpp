// PlayedMoves: the moves of row 0 that led from a turn's start to the position part way through it.
#include "game/PlayedMoves.h"

#include "game/HumanTurn.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace gammon {

namespace {

bool SameDice(const TGammonBones& a, const TGammonBones& b)
{
    return std::equal(std::begin(a.Values), std::end(a.Values), std::begin(b.Values));
}

// Depth first over the turn's single moves, each taken back after it is tried.
bool Search(HumanTurn& turn, TGammonBoard& board, TGammonBones& dice, const TGammonBoard& now,
    const TGammonBones& left, std::vector<TGammonMove>& moves)
{
    if (dice.CountLeft() == left.CountLeft())
        return board == now && SameDice(dice, left);
    const std::vector<TGammonMove> listed = turn.Mover.Moves.Items;
    for (const TGammonMove& move : listed) {
        turn.Play(move);
        moves.push_back(move);
        if (Search(turn, board, dice, now, left, moves))
            return true;
        moves.pop_back();
        turn.TakeBack();
    }
    return false;
}

}

std::optional<PlayedMoves> FindPlayedMoves(
    const TGammonBoard& start, const TGammonBoard& now, const TGammonBones& left, Rules rules)
{
    for (int32_t a = 1; a <= TGammonBones::LargestDie; ++a) {
        for (int32_t b = a; b <= TGammonBones::LargestDie; ++b) {
            // The slots still holding a die must be this roll's, in its own order.
            for (const auto& [first, second] : {std::pair {a, b}, std::pair {b, a}}) {
                TGammonBones rolled;
                rolled.SetDice(first, second);
                bool fits = rolled.CountLeft() > left.CountLeft();
                for (int slot = 0; slot < TGammonBones::Slots; ++slot)
                    fits = fits
                        && (left.Values[slot] == 0 || left.Values[slot] == rolled.Values[slot]);
                if (!fits)
                    continue;
                TGammonBoard board = start;
                TGammonBones dice = rolled;
                HumanTurn turn;
                turn.PlayRules = rules;
                turn.Begin(board, dice);
                std::vector<TGammonMove> moves;
                if (Search(turn, board, dice, now, left, moves))
                    return PlayedMoves {rolled, moves};
                if (first == second)
                    break;
            }
        }
    }
    return std::nullopt;
}

}
