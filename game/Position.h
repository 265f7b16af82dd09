// Position: a position's text form and the rules every position reached in play keeps.
//   "24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5": row 0, "/", row 1, each as index:count entries in
//   row 0's numbering, "off" for 0 and "bar" for 25; unlisted places hold no checker.
#pragma once

#include "game/GammonBoard.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gammon {

// The position every game starts from, as text.
inline constexpr const char* InitialPosition = "24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5";

// Why a position can't arise in play: the first rule broken.
enum class PositionFault : uint8_t {
    None,
    // A count out of 0..15, or a row without exactly fifteen checkers.
    Checkers,
    // A point held by both rows.
    SharedPoint,
};

PositionFault CheckPosition(const TGammonBoard& board);

// "off", "bar" or the point's number.
std::string PlaceText(int32_t index);
// The position in its text form, places in rising order.
std::string PositionText(const TGammonBoard& board);
// Reads the text form into `board`; empty when it was read, otherwise what is wrong with it.
// Only the form is checked: whole counts, places named once each a row, two rows.
std::string ReadPosition(std::string_view text, TGammonBoard& board);
// ReadPosition, then CheckPosition: empty for a position reached in play.
std::string ReadPlayedPosition(std::string_view text, TGammonBoard& board);

}
