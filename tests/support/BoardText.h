// BoardText: positions written as text in tests, row 0 then row 1.
//   "bar:1 6:14 / 1:15" -- row 0 has 1 on its bar and 14 on point 6; row 1 has 15 on point 1.
// Each entry is index:count; "off" stands for index 0 and "bar" for 25. Unlisted counts are 0.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"
#include "game/GammonMover.h"

#include <cstring>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// The position every game starts from.
constexpr const char* InitialPosition = "24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5";

inline TGammonBoard BoardFromText(const std::string& text)
{
    TGammonBoard board;
    std::memset(board.Points, 0, sizeof board.Points);
    std::istringstream in(text);
    std::string token;
    int row = 0;
    while (in >> token) {
        if (token == "/") {
            ++row;
            continue;
        }
        const auto colon = token.find(':');
        if (colon == std::string::npos || row > 1)
            throw std::invalid_argument("bad board text: " + text);
        const std::string where = token.substr(0, colon);
        const int index = where == "off" ? 0 : where == "bar" ? 25 : std::stoi(where);
        board.Points[row][index] = std::stoi(token.substr(colon + 1));
    }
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

// One row as board text, "off:3 6:5 ...".
inline std::string RowText(const TGammonBoard& board, int row)
{
    std::ostringstream out;
    for (int i = 0; i <= TGammonBoard::Bar; ++i)
        if (board.Points[row][i] != 0)
            out << (i == 0    ? "off"
                    : i == 25 ? "bar"
                              : std::to_string(i))
                << ":" << board.Points[row][i] << " ";
    return out.str();
}

// The board in the form BoardFromText reads.
inline std::string BoardText(const TGammonBoard& board)
{
    return RowText(board, 0) + "/ " + RowText(board, 1);
}

// gtest prints a board that fails a comparison as its text.
inline void PrintTo(const TGammonBoard& board, std::ostream* out) { *out << BoardText(board); }

inline std::ostream& operator<<(std::ostream& out, const TGammonMove& move)
{
    const int32_t from = move.FromPoint, to = move.ToPoint, die = move.Die;
    return out << "(" << from << ", " << to << ", " << die << ")";
}

// Whether the row has borne off all its checkers, and so won.
inline bool HasWon(const TGammonBoard& board, int row)
{
    return board.Points[row][TGammonBoard::Off] == TGammonBoard::CheckersPerSide;
}

// The invariants of every position reached in play: no negative count, fifteen a side, no shared
// point.
inline bool RowsValid(const TGammonBoard& board)
{
    for (int row = 0; row < 2; ++row) {
        int sum = 0;
        for (int i = 0; i <= TGammonBoard::Bar; ++i) {
            if (board.Points[row][i] < 0)
                return false;
            sum += board.Points[row][i];
        }
        if (sum != TGammonBoard::CheckersPerSide)
            return false;
    }
    for (int p = 1; p <= 24; ++p)
        if (board.Points[0][p] > 0 && board.Points[1][p] > 0)
            return false;
    return true;
}
