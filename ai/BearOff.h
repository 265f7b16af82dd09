// BearOff: how many rolls a side needs to bear off from each arrangement of its home board.
#pragma once

#include "game/GammonBoard.h"

#include <cstdint>
#include <vector>

namespace gammon {

class BearOff {
public:
    // Up to fifteen checkers on the six home points: C(21, 6) arrangements.
    static constexpr int32_t Positions = 54264;
    // Fifteen checkers on the 6 point need 90 pips; even 1-2 every time bears them off in 30.
    static constexpr int32_t MaxRolls = 32;

    // The arrangement `home` (checkers on points 1..6 at home[1..6]) as 0..Positions-1; 0 is
    // the empty board.
    static int32_t Index(const int32_t* home);

    // Chance[n] of arrangement `index`: the chance to need exactly n rolls, bearing off with
    // the play that leaves the fewest rolls expected.
    const float* Chance(int32_t index) const
    {
        return &Chances[static_cast<std::size_t>(index) * MaxRolls];
    }
    float Mean(int32_t index) const { return Means[static_cast<std::size_t>(index)]; }

    // True when each row has every checker on its home points or borne off.
    static bool Applies(const TGammonBoard& board);
    // For a board where Applies: the chance that row 0, which has just moved, wins with row 1
    // to roll next.
    float ChanceAfter(const TGammonBoard& after) const;

    // Works out the whole table: about a second's work.
    BearOff();

    // The table, worked out on first use and kept.
    static const BearOff& Table();

private:
    std::vector<float> Chances;
    std::vector<float> Means;
};

}
