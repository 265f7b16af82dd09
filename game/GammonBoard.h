// GammonBoard: one position, seen from the side that is row 0.
#pragma once

#include "game/GammonMove.h"

#include <cstdint>

class TGammonBoard {
public:
    static constexpr int32_t Off = 0;
    static constexpr int32_t Bar = 25;
    // Each side plays fifteen checkers; a side with all of them borne off has won.
    static constexpr int32_t CheckersPerSide = 15;

    // Two rows of checker counts in row 0's numbering. Index 0 holds a row's borne-off
    // checkers, 1..24 its points, 25 its bar. Row 0 moves down towards 1, row 1 up towards 24.
    int32_t Points[2][26];

    TGammonBoard() { Setup(); }

    void Setup();
    void Assign(const TGammonBoard& source);
    // Moves one checker of row 0; a lone row-1 checker on the target goes to row 1's bar.
    // The move must come from the generator for this board; nothing is checked.
    void ApplyMove(const TGammonMove& move);
    // Turns the board to the other side's view; bar and borne-off counts travel with their row.
    void Flip();
    // True when row 0 has nothing on points 7..24 and nothing on the bar.
    bool AllHome() const;
    // The search's fixed judgement of the position for row 0; higher is better.
    int32_t Score() const;

    bool operator==(const TGammonBoard&) const = default;
};
