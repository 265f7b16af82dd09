// BoardText: positions written as text in tests, row 0 then row 1.
//   "bar:1 6:14 / 1:15" -- row 0 has 1 on its bar and 14 on point 6; row 1 has 15 on point 1.
// Each entry is index:count; "off" stands for index 0 and "bar" for 25. Unlisted counts are 0.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"
#include "game/GammonMover.h"
#include "game/Position.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

// The position every game starts from.
constexpr const char* InitialPosition = gammon::InitialPosition;

// A position in the text form; a test's own position that can't be read stops the test.
inline TGammonBoard BoardFromText(const std::string& text)
{
    TGammonBoard board;
    const std::string fault = gammon::ReadPosition(text, board);
    if (!fault.empty())
        throw std::invalid_argument("bad board text: " + text + ": " + fault);
    return board;
}

inline TGammonBones Dice(int32_t a, int32_t b, int32_t c = 0, int32_t d = 0)
{
    TGammonBones dice;
    dice.Values[0] = a;
    dice.Values[1] = b;
    dice.Values[2] = c;
    dice.Values[3] = d;
    return dice;
}

inline std::vector<TGammonMove> GeneratedMoves(const TGammonBoard& board, const TGammonBones& dice)
{
    TGammonMover mover;
    mover.Generate(board, dice);
    return mover.Moves.Items;
}

// The board in the form BoardFromText reads.
inline std::string BoardText(const TGammonBoard& board) { return gammon::PositionText(board); }

// gtest prints a board that fails a comparison as its text.
inline void PrintTo(const TGammonBoard& board, std::ostream* out) { *out << BoardText(board); }

inline std::ostream& operator<<(std::ostream& out, const TGammonMove& move)
{
    const int32_t from = move.FromPoint, to = move.ToPoint, die = move.Die;
    return out << "(" << from << ", " << to << ", " << die << ")";
}

// Whether the row has borne off all its checkers, and so won.
inline bool HasWon(const TGammonBoard& board, int row) { return board.HasWon(row); }

// The invariants of every position reached in play: no negative count, fifteen a side, no shared
// point.
inline bool RowsValid(const TGammonBoard& board)
{
    return gammon::CheckPosition(board) == gammon::PositionFault::None;
}
