// GammonBoard: one position, seen from the side that is row 0.
#include "game/GammonBoard.h"

#include <cassert>
#include <cstring>
#include <utility>

// Keeps a position as two rows of checker counts, and changes or judges it from row 0's side.
// Moves, the home test and the score treat row 0 as the mover, so the other side needs Flip first.
// PipCount takes either row as the board stands.
void TGammonBoard::Setup()
{
    std::memset(Points, 0, sizeof Points);
    Points[0][24] = 2;
    Points[0][13] = 5;
    Points[0][8] = 3;
    Points[0][6] = 5;
    // Row 1 mirrors row 0 through 25 minus the point: 24, 13, 8, 6 become 1, 12, 17, 19.
    Points[1][1] = 2;
    Points[1][12] = 5;
    Points[1][17] = 3;
    Points[1][19] = 5;
}

void TGammonBoard::Assign(const TGammonBoard& source)
{
    std::memcpy(Points, source.Points, sizeof Points);
}

void TGammonBoard::ApplyMove(const TGammonMove& move)
{
    assert(move.FromPoint >= 1 && move.FromPoint <= Bar && move.ToPoint <= 24);
    Points[0][move.FromPoint]--;
    if (move.ToPoint > 0) {
        if (Points[1][move.ToPoint] > 0) {
            Points[1][move.ToPoint]--;
            Points[1][Bar]++;
        }
        Points[0][move.ToPoint]++;
    } else {
        Points[0][Off]++;
    }
}

void TGammonBoard::Flip()
{
    for (int i = 0; i < 26; ++i)
        std::swap(Points[0][i], Points[1][i]);
    // Mirrors the points only: 25 - i stays within 13..24, so indices 0 and 25 keep their counts.
    for (auto& row : Points)
        for (int i = 1; i <= 12; ++i)
            std::swap(row[i], row[25 - i]);
}

bool TGammonBoard::AllHome() const
{
    for (int i = 7; i <= Bar; ++i)
        if (Points[0][i] > 0)
            return false;
    return true;
}

int32_t TGammonBoard::Score() const
{
    const int32_t* own = Points[0];
    const int32_t* other = Points[1];
    int32_t total = 0;
    int32_t ownOnPoints = 0;
    int32_t otherSoFar = 0;
    for (int i = 1; i <= 24; ++i) {
        total += own[i] * Progress(i);
        ownOnPoints += own[i];
        otherSoFar += other[i];
        if (own[i] == 1)
            total -= BlotCost(otherSoFar);
    }
    total += OtherBarBonus * other[Bar];
    // Counts checkers on the bar too, so each of those nets 100 - 1000 = -900.
    total += OffPointsBonus * (CheckersPerSide - ownOnPoints);
    total -= OwnBarCost * own[Bar];
    return total;
}

int32_t TGammonBoard::PipCount(int row) const
{
    assert(row == 0 || row == 1);
    // Row 0 travels down to its point 1, row 1 up to row 0's point 24.
    int32_t pips = Bar * Points[row][Bar];
    // A row 1 checker on 19 has 25 - 19 = 6 pips left.
    for (int32_t point = 1; point <= 24; ++point)
        pips += (row == 0 ? point : Bar - point) * Points[row][point];
    return pips;
}
