// Position: a position's text form and the rules every position reached in play keeps.
#include "game/Position.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <sstream>

namespace gammon {

namespace {

// The whole text has to be the number: empty text, "5x", a leading space or plus sign and a value
// too big for 32 bits all fail. A minus sign passes, so callers check the range.
bool ReadNumber(std::string_view text, int32_t& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

std::string RowText(const TGammonBoard& board, int row)
{
    std::string text;
    for (int32_t index = TGammonBoard::Off; index <= TGammonBoard::Bar; ++index)
        if (board.Points[row][index] != 0)
            text += PlaceText(index) + ":" + std::to_string(board.Points[row][index]) + " ";
    return text;
}

// The first rule the position breaks, and where, in words, when `detail` is given.
PositionFault FirstFault(const TGammonBoard& board, std::string* detail)
{
    // Each count is checked before it is added, so a row's sum can't overflow whatever the board
    // holds.
    for (int row = 0; row < 2; ++row) {
        int32_t sum = 0;
        for (int32_t index = TGammonBoard::Off; index <= TGammonBoard::Bar; ++index) {
            const int32_t count = board.Points[row][index];
            if (count < 0 || count > TGammonBoard::CheckersPerSide) {
                if (detail)
                    *detail = "row " + std::to_string(row) + " has " + std::to_string(count)
                        + " checkers at " + PlaceText(index) + ", not 0..15";
                return PositionFault::Checkers;
            }
            sum += count;
        }
        if (sum != TGammonBoard::CheckersPerSide) {
            if (detail)
                *detail = "row " + std::to_string(row) + " has " + std::to_string(sum)
                    + " checkers, not 15";
            return PositionFault::Checkers;
        }
    }
    // Both rows share one numbering, so the same index is the same point. Off and bar are left out
    // because both rows may have checkers there at once.
    for (int32_t point = 1; point < TGammonBoard::Bar; ++point)
        if (board.Points[0][point] > 0 && board.Points[1][point] > 0) {
            if (detail)
                *detail = "point " + std::to_string(point) + " holds checkers of both rows";
            return PositionFault::SharedPoint;
        }
    return PositionFault::None;
}

}

PositionFault CheckPosition(const TGammonBoard& board) { return FirstFault(board, nullptr); }

std::string PlaceText(int32_t index)
{
    return index == TGammonBoard::Bar ? "bar"
        : index == TGammonBoard::Off  ? "off"
                                      : std::to_string(index);
}

std::string PositionText(const TGammonBoard& board)
{
    std::string text = RowText(board, 0) + "/ " + RowText(board, 1);
    // Drops the last entry's trailing space, or the one after the slash when row 1 is empty.
    text.pop_back();
    return text;
}

std::string ReadPosition(std::string_view text, TGammonBoard& board)
{
    // The board is cleared before anything is read, so after a failure it holds only the entries
    // read so far, not its old position.
    std::memset(board.Points, 0, sizeof board.Points);
    // Kept apart from the counts, so that "6:0 6:5" is still caught as a repeat.
    bool seen[2][TGammonBoard::Bar + 1] = {};
    std::istringstream in {std::string(text)};
    std::string token;
    int row = 0;
    while (in >> token) {
        if (token == "/") {
            // Stopping here also keeps row within the two rows that seen and Points have.
            if (++row > 1)
                return "more than two rows";
            continue;
        }
        const auto colon = token.find(':');
        if (colon == std::string::npos)
            return "bad entry '" + token + "', expected index:count";
        const std::string_view where = std::string_view(token).substr(0, colon);
        int32_t index = 0;
        // Off and bar go by name only: "0:2" and "25:2" are refused as bad places.
        if (where == "off")
            index = TGammonBoard::Off;
        else if (where == "bar")
            index = TGammonBoard::Bar;
        else if (!ReadNumber(where, index) || index < 1 || index > 24)
            return "bad place '" + std::string(where) + "'";
        int32_t count = 0;
        // Only the form matters here: "6:-1" and "6:99" are stored as they are, and FirstFault
        // turns them down for ReadPlayedPosition.
        if (!ReadNumber(std::string_view(token).substr(colon + 1), count))
            return "bad count in '" + token + "'";
        if (seen[row][index])
            return "place given twice: '" + token + "'";
        seen[row][index] = true;
        board.Points[row][index] = count;
    }
    return row == 1 ? std::string() : "expected two rows separated by /";
}

std::string ReadPlayedPosition(std::string_view text, TGammonBoard& board)
{
    std::string fault = ReadPosition(text, board);
    // FirstFault writes to fault only when a rule is broken, so it stays empty for a good
    // position.
    if (fault.empty())
        FirstFault(board, &fault);
    return fault;
}

}
