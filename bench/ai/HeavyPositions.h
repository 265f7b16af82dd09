// HeavyPositions: the positions and rolls that cost the strong level the most, for benchmarks.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"

#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

using Stacks = std::initializer_list<std::pair<int, int32_t>>;

TGammonBoard MakeBoard(Stacks row0, Stacks row1)
{
    TGammonBoard board;
    std::memset(board.Points, 0, sizeof board.Points);
    for (const auto& [point, count] : row0)
        board.Points[0][point] = count;
    for (const auto& [point, count] : row1)
        board.Points[1][point] = count;
    return board;
}

TGammonBones Roll(int32_t a, int32_t b)
{
    TGammonBones dice;
    dice.SetDice(a, b);
    return dice;
}

// Fifteen blots and nothing to block them: double 1s reach 2226 positions (the search's
// million sequences). The opponent is home already, so the look-ahead costs nothing here.
const TGammonBoard Heavy
    = MakeBoard({{24, 1}, {22, 1}, {21, 1}, {19, 1}, {18, 1}, {16, 1}, {15, 1}, {13, 1}, {12, 1},
                    {10, 1}, {9, 1}, {7, 1}, {6, 1}, {4, 1}, {3, 1}},
        {{0, 15}});

// Blots on both sides: the mover's double reaches hundreds of positions and each candidate's
// look-ahead meets the opponent's own heavy doubles.
const TGammonBoard BlotsBothSides
    = MakeBoard({{24, 1}, {22, 1}, {21, 1}, {19, 1}, {18, 1}, {16, 1}, {15, 1}, {13, 1}, {12, 1},
                    {10, 1}, {9, 1}, {7, 1}, {6, 1}, {4, 1}, {3, 1}},
        {{23, 1}, {20, 1}, {17, 1}, {14, 1}, {11, 1}, {8, 1}, {5, 1}, {2, 1}, {1, 1}, {0, 6}});

// The slowest moves met in matches against the normal level and the greedy choice: the mover
// bears off or comes in from the bar while the opponent's checkers are spread out, so that
// each candidate's look-ahead judges thousands of answers.
const std::pair<TGammonBoard, TGammonBones> Slowest[] = {
    {MakeBoard({{0, 7}, {1, 3}, {2, 3}, {3, 2}},
         {{5, 1}, {6, 2}, {13, 1}, {15, 1}, {17, 1}, {18, 1}, {19, 2}, {20, 2}, {21, 2}, {22, 1},
             {23, 1}}),
        Roll(1, 1)},
    {MakeBoard({{1, 4}, {2, 4}, {3, 1}, {4, 3}, {6, 2}, {8, 1}},
         {{5, 2}, {7, 1}, {10, 1}, {11, 1}, {14, 1}, {17, 1}, {19, 2}, {20, 2}, {21, 2}, {23, 2}}),
        Roll(5, 3)},
    {MakeBoard({{0, 4}, {1, 5}, {2, 2}, {3, 2}, {4, 2}},
         {{5, 1}, {6, 2}, {7, 1}, {11, 1}, {12, 2}, {15, 1}, {17, 1}, {19, 2}, {20, 1}, {21, 2},
             {23, 1}}),
        Roll(6, 1)},
    {MakeBoard({{3, 2}, {4, 2}, {5, 2}, {6, 3}, {9, 1}, {13, 2}, {21, 2}, {25, 1}},
         {{1, 2}, {2, 2}, {8, 1}, {11, 1}, {12, 3}, {17, 2}, {18, 1}, {19, 2}, {24, 1}}),
        Roll(5, 6)},
};

}
