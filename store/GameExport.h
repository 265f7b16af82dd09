// GameExport: a kept game as a match file of analysis programs (game/MatchText.h), the human's
// column first, as the human always begins.
#pragma once

#include "store/GameDatabase.h"
#include "game/MatchText.h"

#include <QString>

namespace gammon {

// The names written for the two sides; a file format's words, not the interface's.
inline constexpr const char* HumanName = "Player";
inline constexpr const char* ComputerName = "Computer";

MatchGame MatchGameOf(const RecordedGame& game);
// Writes the game's match text to `path`, replacing it whole; false when it couldn't be written.
bool WriteMatchFile(const RecordedGame& game, const QString& path);

}
