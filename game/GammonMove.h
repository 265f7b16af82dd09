// GammonMove: one single-checker move and an ordered list of them.
#pragma once

#include <cstdint>
#include <vector>

// Indices are in the numbering of the side that moves: 1..24 points, 25 the bar, 0 borne off.
struct [[gnu::packed]] TGammonMove {
    int32_t FromPoint = 0;
    int32_t ToPoint = 0;
    int32_t Die = 0;

    bool operator==(const TGammonMove&) const = default;
};
static_assert(sizeof(TGammonMove) == 12 && alignof(TGammonMove) == 1);

class TGammonMoves {
public:
    std::vector<TGammonMove> Items;

    // Appends (from, to, die); a negative target (bearing off past the edge) is stored as 0.
    void Add(int32_t from, int32_t to, int32_t die)
    {
        Items.push_back({from, to < 0 ? 0 : to, die});
    }
    void Assign(const TGammonMoves& source);
    int32_t Count() const { return static_cast<int32_t>(Items.size()); }
    void DeleteLast();
    // Empties the list and gives its storage back.
    void Clear();

    // Converts a move to the other side's numbering; the bar and borne-off indices stay.
    static void MirrorMove(TGammonMove& move);
};
