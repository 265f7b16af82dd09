// MoveText: moves written as text ("13/9 11/7", "bar/20", "6/off") and their check against the
// rules of the human's turn.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"
#include "game/PlayRules.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gammon {

// One written move in row 0's numbering: 1..24 the points, 25 the bar, 0 off the board.
struct WrittenMove {
    int32_t From = 0;
    int32_t To = 0;

    bool operator==(const WrittenMove&) const = default;
};

// Reads lower-case move text: moves apart by spaces or commas, each `from/to` with points 1..24,
// `bar` (or «бар») as a source and `off` (or «вне») as a target; a chain `24/18/13` is two moves,
// a trailing `(2)` repeats a move, a `*` after a point (a hit) is allowed and ignored. Nothing
// when the text is not moves written so.
std::optional<std::vector<WrittenMove>> ReadMoves(std::string_view text);

// Why written moves can't be played.
enum class MoveFault : uint8_t {
    None = 0,
    // Every die has been played.
    NoDiceLeft,
    // Dice are left, but no move at all can be played with them.
    NoMoveLeft,
    // Row 0 moves down towards point 1.
    Backwards,
    NoChecker,
    // A checker on the bar must come in before any other moves.
    BarFirst,
    // Bearing off needs every checker home.
    NotAllHome,
    // A larger die than the point bears off only from the highest point taken.
    HigherPointFirst,
    // No die left has the move's length.
    WrongDie,
    // Two or more of the other side's checkers hold the target.
    Blocked,
    // The standard rule: the move leaves fewer dice to play than some other play of the roll.
    FewerDice,
    // The standard rule: only one die can be played, and it must be the larger.
    LargerDie,
    // The turn takes no moves now: not the human's, or waiting for its end to be confirmed.
    NotYourTurn,
};

// The outcome of playing written moves: every one played as one listed move, or the first that
// can't be and why.
struct MoveCheck {
    MoveFault Fault = MoveFault::None;
    // Index of the first written move that can't be played; -1 when all can.
    int32_t Failed = -1;
    // The listed moves that play them, in order, each as the turn would play it.
    std::vector<TGammonMove> Moves;
};

// Plays the moves in order on copies of the board and dice as the human's turn (gammon::HumanTurn)
// under `rules` would, each with one die. The board and dice are not changed.
MoveCheck CheckMoves(const TGammonBoard& board, const TGammonBones& dice,
    const std::vector<WrittenMove>& moves, Rules rules);

// Writes a move's place: the point's number, or the words given for the bar and off the board.
std::string PlaceText(int32_t index, std::string_view bar, std::string_view off);

// Row 0's play as played from `board`: "6/5* 5/3*", a `*` where it hits a lone row-1 checker.
std::string WriteRowZeroPlay(const TGammonBoard& board, const std::vector<TGammonMove>& play,
    std::string_view bar, std::string_view off);

// Row 1's play, `plan` in row 1's own numbering, written in row 0's numbering as played from
// `board` (row 0 the reader): "1/7 12/16*", a `*` where it hits a lone row-0 checker.
std::string WriteRowOnePlay(const TGammonBoard& board, const std::vector<TGammonMove>& plan,
    std::string_view bar, std::string_view off);

}
