// GammonPlays: every distinct position a roll can bring row 0 to, with one play reaching each.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"
#include "game/GammonMover.h"
#include "game/PlayRules.h"

#include <cstdint>
#include <vector>

namespace gammon {

class GammonPlays {
public:
    // Every move spends one die slot.
    static constexpr int MaxMoves = 4;

    struct Play {
        // The position after the play, still seen from the side that moved.
        TGammonBoard Board;
        TGammonMove Moves[MaxMoves];
        int32_t Count = 0;
    };

    // After Generate: one entry per distinct final position, in the order a depth-first walk in
    // the generator's move order first reaches them, each with the first play that got there.
    // Never empty: a roll that can't be played gives the unchanged position and no move.
    std::vector<Play> Items;

    GammonPlays();
    // Walks every sequence of single moves the roll allows for row 0, as the search does: a
    // sequence ends when no die is left or the generator lists nothing. A position already
    // reached with the same dice left is not walked again, so a double's thousands of orderings
    // cost no more than the distinct positions they pass through.
    void Generate(const TGammonBoard& board, const TGammonBones& dice);
    // The same, keeping only the plays the rules allow: under the standard one, the positions
    // reached by a play of the most dice (and the larger die where only one plays), each with
    // such a play.
    void Generate(const TGammonBoard& board, const TGammonBones& dice, Rules rules);

private:
    // A position and the dice left, a byte a count; equal keys, equal positions.
    struct Key {
        uint64_t Words[7];
        bool operator==(const Key&) const = default;
    };

    // Open addressing; a slot is taken when its stamp is the current walk's.
    std::vector<Key> Keys;
    std::vector<uint32_t> Stamps;
    uint32_t Stamp = 0;
    uint32_t Used = 0;
    // What a play ending before its dice are spent must meet; empty under the free rule.
    PlayDemand Demand;

    // The node at a depth lives at that index; its children one deeper.
    TGammonBoard Boards[MaxMoves + 1];
    TGammonBones Dice[MaxMoves + 1];
    TGammonMover Movers[MaxMoves];
    TGammonMove Path[MaxMoves];

    static Key MakeKey(const TGammonBoard& board, const TGammonBones& dice);
    // True when the key was new, and now is taken.
    bool Insert(const Key& key);
    void Grow();
    void Walk(int depth);
    void AddPlay(int depth);
};

// Fills `order` with the indices of `chances`, the `kept` highest first and best first. Ties keep
// the walk's order, so a choice among them never depends on the sort.
void RankByChance(const std::vector<float>& chances, std::size_t kept, std::vector<int32_t>& order);

}
