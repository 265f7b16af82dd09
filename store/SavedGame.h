// SavedGame: the game as it is kept between runs, its file text and the rules a file must keep.
#pragma once

#include "ai/Levels.h"
#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"
#include "game/PlayRules.h"
#include "store/GameDatabase.h"
#include "store/TurnPhase.h"

#include <cstdint>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>

namespace gammon {

// One game as it stands between two ticks, with no checker lifted.
class SavedGame {
public:
    // The file format; a file of any other version is not read.
    static constexpr int Version = 1;

    // Why a file can't be resumed, the first fault found; None when it can.
    enum class Fault : uint8_t {
        None,
        // Not a JSON object.
        Syntax,
        // No version, or another one.
        Version,
        // A field missing or of the wrong type.
        Field,
        // A count out of 0..15, or a side without exactly fifteen checkers.
        Checkers,
        // A point held by both sides.
        SharedPoint,
        // A die out of 0..6, or dice that no roll leaves after playing some of it.
        Dice,
        // A phase that can't hold with the side to move, the position or the dice.
        Phase,
        // The computer's moves not yet landed are not a legal play of its roll.
        Plan,
    };

    // Display orientation: row 0 the human's light checkers, row 1 the computer's dark ones.
    TGammonBoard Board;
    TGammonBones Dice;
    bool HumanToMove = true;
    TurnPhase Phase = TurnPhase::RollPause;
    // Only in the computer's phase: its play for the roll, in the computer's numbering, and the
    // first move of it that has not landed yet. Empty and 0 in the other phases.
    std::vector<TGammonMove> Plan;
    int32_t PlanIndex = 0;
    // The computer's level for this game. Written only when strong, so that a file from before
    // the levels reads as the normal level it was played at.
    gammon::Level Level = gammon::Level::Normal;
    // The rules this game is played by. Written only when standard, so that a file from before
    // them reads as the free rule it was played by.
    gammon::Rules Rules = gammon::Rules::Free;
    // Whether a move of the game stands on the board: a computer move landed, or a human turn
    // passed on with a move played. A file from before it was kept reads it from the position:
    // true once it differs from the initial one.
    bool MovePlayed = false;
    // Hints the coach has shown in this game. Written only once there is one, so that a file
    // from before the coach reads as a game without hints.
    int32_t HintsUsed = 0;
    // The game's whole turns so far, from StartBoard (the initial position when none), and
    // when it began: the games database is brought to agree with them when the game is taken
    // up. Written only when known, so that a file from before them reads as a game whose turns
    // only the database may know. Their coach's losses and times are the database's.
    QDateTime Started;
    std::optional<TGammonBoard> StartBoard;
    std::optional<std::vector<RecordedTurn>> Turns;

    // The file's text: JSON, one field a line.
    QByteArray ToJson() const;
    // Reads a file's text and checks the game it holds. On a fault this game is left half read.
    Fault FromJson(const QByteArray& text);
    // The rules any game reached in play keeps; the first one broken.
    Fault Check() const;

    bool operator==(const SavedGame& other) const;

private:
    // The fields of the game's record; false when one is there but can't be read.
    bool ReadRecordFields(const QJsonObject& file);
};

}
