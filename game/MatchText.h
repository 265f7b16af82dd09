// MatchText: one game in the plain-text match format of backgammon analysis programs, written as
// a one-point match: no doubling and no gammons, so the game is the whole match.
//
//    1 point match
//
//    Game 1
//    Player : 0                       Computer : 0
//     1) 31: 8/5 6/5                  64: 24/18 13/9
//     2) 52: 25/20* 13/11             64:
//    ...
//                                     Wins 1 point
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonMove.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gammon {

// One side's roll and play: column 0 is the side named first (the left one), 1 the other. The
// moves are in the mover's own numbering, the bar 25 and off 0, in the order they were played.
struct MatchTurn {
    int32_t Column = 0;
    int32_t Dice[2] = {0, 0};
    std::vector<TGammonMove> Moves;
};

struct MatchGame {
    std::string Names[2];
    // Lines written as comments ("; " before each) above the match's header.
    std::vector<std::string> Comments;
    // Played under the free rule, which lets a turn end with a die the standard rule would have
    // had played: the text warns readers that some plays may be illegal to them.
    bool FreeRule = false;
    // From the initial position, in the order played; either side may begin.
    std::vector<MatchTurn> Turns;
    // The winner's column, or -1 when the game was not finished.
    int32_t Winner = -1;
};

// Where each column's play starts on a numbered line, counted from the line's first character.
inline constexpr int MatchTextColumns[2] = {5, 33};

// The whole file's text, lines ended by "\n". Hits are found by replaying the game from the
// initial position; the moves must be legal there.
std::string MatchText(const MatchGame& game);
// Row 0's roll and play from `board` as the text shows it: the larger die first,
// "64: 24/18 13/9*", or "64:" alone. A move that lands on a lone checker of row 1 is marked as a
// hit; the moves must be legal one after the other.
std::string PlayText(
    const TGammonBoard& board, const int32_t (&dice)[2], const std::vector<TGammonMove>& moves);

}
