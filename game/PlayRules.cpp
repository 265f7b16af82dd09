// PlayRules: which plays of a roll a side may choose: the program's own free rule or the
// standard one, which asks for as many dice as can be played and the larger die when only one can.
#include "game/PlayRules.h"

#include "game/GammonMover.h"

#include <algorithm>
#include <iterator>

namespace gammon {

namespace {

const RulesRow Rows[] = {
    {Rules::Free, "free"},
    {Rules::Standard, "standard"},
};

// The most single moves row 0 can play in a row with the dice left; stops looking once every
// die is used.
int32_t MostMoves(const TGammonBoard& board, const TGammonBones& dice)
{
    const int32_t left = dice.CountLeft();
    int32_t most = 0;
    for (int slot = 0; slot < TGammonBones::Slots && most < left; ++slot) {
        const int32_t die = dice.Values[slot];
        // Each value once: a double's other slots lead to the same positions.
        if (die == 0 || std::find(dice.Values, dice.Values + slot, die) != dice.Values + slot)
            continue;
        TGammonBones childDice = dice;
        childDice.UseDie(die);
        TGammonMover::ForEachMove(board, die, [&](int32_t from, int32_t to) {
            if (most == left)
                return;
            TGammonBoard child = board;
            child.ApplyMove({from, to, die});
            most = std::max(most, 1 + MostMoves(child, childDice));
        });
    }
    return most;
}

}

std::span<const RulesRow> AllRules() { return Rows; }

const char* RulesName(Rules rules)
{
    for (const RulesRow& row : Rows)
        if (row.Id == rules)
            return row.Name;
    return Rows[0].Name;
}

std::optional<Rules> RulesNamed(std::string_view name)
{
    for (const RulesRow& row : Rows)
        if (name == row.Name)
            return row.Id;
    return std::nullopt;
}

PlayDemand StandardDemand(const TGammonBoard& board, const TGammonBones& dice)
{
    PlayDemand demand;
    demand.Moves = MostMoves(board, dice);
    if (demand.Moves != 1)
        return demand;
    int32_t larger = 0;
    int32_t smaller = TGammonBones::LargestDie + 1;
    for (int32_t die : dice.Values)
        if (die > 0) {
            larger = std::max(larger, die);
            smaller = std::min(smaller, die);
        }
    if (larger == smaller)
        return demand;
    bool largerPlays = false;
    TGammonMover::ForEachMove(board, larger, [&](int32_t, int32_t) { largerPlays = true; });
    if (largerPlays)
        demand.Die = larger;
    return demand;
}

void KeepStandardMoves(const TGammonBoard& board, const TGammonBones& dice, TGammonMoves& moves)
{
    const PlayDemand demand = StandardDemand(board, dice);
    std::erase_if(moves.Items, [&](const TGammonMove& move) {
        TGammonBoard child = board;
        child.ApplyMove(move);
        TGammonBones childDice = dice;
        childDice.UseDie(move.Die);
        return !MeetsDemand(demand, 1 + MostMoves(child, childDice), move.Die);
    });
}

bool IsWholePlay(const TGammonBoard& board, const TGammonBones& dice,
    std::span<const TGammonMove> play, Rules rules)
{
    TGammonBoard position = board;
    TGammonBones left = dice;
    TGammonMover mover;
    for (const TGammonMove& move : play) {
        mover.Generate(position, left);
        if (rules == Rules::Standard)
            KeepStandardMoves(position, left, mover.Moves);
        const auto& listed = mover.Moves.Items;
        if (std::find(listed.begin(), listed.end(), move) == listed.end())
            return false;
        position.ApplyMove(move);
        left.UseDie(move.Die);
    }
    mover.Generate(position, left);
    return mover.Moves.Count() == 0;
}

}
