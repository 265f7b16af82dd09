// HumanTurn: one turn of row 0 played a single move at a time, each of which can be taken back.
#include "game/HumanTurn.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace gammon {

void HumanTurn::Begin(TGammonBoard& board, TGammonBones& dice)
{
    Board = &board;
    Dice = &dice;
    Mover.Generate(board, dice);
    if (PlayRules == Rules::Standard)
        KeepStandardMoves(board, dice, Mover.Moves);
}

bool HumanTurn::CanMoveFrom(int32_t from) const
{
    const auto& moves = Mover.Moves.Items;
    return std::any_of(
        moves.begin(), moves.end(), [from](const TGammonMove& m) { return m.FromPoint == from; });
}

namespace {

std::vector<int32_t> SortedOnce(std::vector<int32_t> places)
{
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    return places;
}

}

std::vector<int32_t> HumanTurn::Starts() const
{
    std::vector<int32_t> places;
    for (const TGammonMove& move : Mover.Moves.Items)
        places.push_back(move.FromPoint);
    return SortedOnce(std::move(places));
}

std::vector<int32_t> HumanTurn::Targets(int32_t from) const
{
    std::vector<int32_t> places;
    for (const TGammonMove& move : Mover.Moves.Items)
        if (move.FromPoint == from)
            places.push_back(move.ToPoint);
    return SortedOnce(std::move(places));
}

bool HumanTurn::FindMove(int32_t from, int32_t to, TGammonMove& move) const
{
    // The last match wins: the generator lists slot 0's die first.
    bool found = false;
    for (const TGammonMove& listed : Mover.Moves.Items) {
        if (listed.FromPoint == from && listed.ToPoint == to) {
            move = listed;
            found = true;
        }
    }
    return found;
}

void HumanTurn::Play(const TGammonMove& move)
{
    assert(std::find(Mover.Moves.Items.begin(), Mover.Moves.Items.end(), move)
        != Mover.Moves.Items.end());
    History.push_back({*Board, *Dice, move});
    Board->ApplyMove(move);
    Dice->UseDie(move.Die);
    Begin(*Board, *Dice);
}

bool HumanTurn::TakeBack()
{
    if (History.empty())
        return false;
    // Whole copies: the hit checker, the borne-off one and the die's own slot come back exactly.
    Board->Assign(History.back().Board);
    Dice->Assign(History.back().Dice);
    History.pop_back();
    Begin(*Board, *Dice);
    return true;
}

void HumanTurn::Reset()
{
    Mover.Moves.Clear();
    History.clear();
}

}
