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
    // True when the row has borne off all its checkers, and so won.
    bool HasWon(int row) const { return Points[row][Off] == CheckersPerSide; }
    // The row's pip count: the pips its checkers still have to travel to bear off, a checker on
    // the bar 25. 167 a side at the start.
    int32_t PipCount(int row) const;
    // The search's fixed judgement of the position for row 0; higher is better.
    int32_t Score() const;

    // Score's terms. The search also works them out move by move, from these same names.
    // A row-0 checker on a point earns its distance from point 24;
    static constexpr int32_t Progress(int32_t point) { return 24 - point; }
    // a row-0 blot on point i costs fifteen less row 1's checkers on points 1..i;
    static constexpr int32_t BlotCost(int32_t otherUpTo) { return CheckersPerSide - otherUpTo; }
    // a row-0 checker off the points, borne off or on the bar, earns OffPointsBonus;
    static constexpr int32_t OffPointsBonus = 100;
    // one on the bar besides costs OwnBarCost; a row-1 checker on its bar earns OtherBarBonus.
    static constexpr int32_t OwnBarCost = 1000;
    static constexpr int32_t OtherBarBonus = 100;

    bool operator==(const TGammonBoard&) const = default;
};
