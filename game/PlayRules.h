// PlayRules: which plays of a roll a side may choose: the program's own free rule or the
// standard one, which asks for as many dice as can be played and the larger die when only one can.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace gammon {

// Free: any sequence of single moves that stops only when no die is left or none can be played.
// Standard: of those, only the ones that play the most dice, and the larger die when just one of
// two different dice can be played.
enum class Rules : uint8_t { Free = 0, Standard = 1 };

struct RulesRow {
    Rules Id;
    // Where the rules are written down or typed: the settings, the saved game, the match tool.
    const char* Name;
};

// Every rule set, the default first.
std::span<const RulesRow> AllRules();
const char* RulesName(Rules rules);
std::optional<Rules> RulesNamed(std::string_view name);

// What the standard rule asks of a roll from a position: Moves, the most single moves any play
// of row 0 can make; Die, the die a play of one move must use (the larger of two different
// dice, when it can be played), 0 when any will do.
struct PlayDemand {
    int32_t Moves = 0;
    int32_t Die = 0;

    bool operator==(const PlayDemand&) const = default;
};

PlayDemand StandardDemand(const TGammonBoard& board, const TGammonBones& dice);

// Whether a play that ended after `count` moves, the first spending `firstDie`, meets the demand.
constexpr bool MeetsDemand(const PlayDemand& demand, int32_t count, int32_t firstDie)
{
    return count >= demand.Moves && (count != 1 || demand.Die == 0 || firstDie == demand.Die);
}

// Leaves in `moves`, the generator's list for the board and dice, only the moves some play the
// standard rule allows begins with; their order stays.
void KeepStandardMoves(const TGammonBoard& board, const TGammonBones& dice, TGammonMoves& moves);

// Whether `play`, single moves of row 0 in order, is a whole play of the roll under the rules:
// every move listed by the generator where it is played, and no die left that could be played.
bool IsWholePlay(const TGammonBoard& board, const TGammonBones& dice,
    std::span<const TGammonMove> play, Rules rules);

}
