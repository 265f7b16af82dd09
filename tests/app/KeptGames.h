// KeptGames: saved games for the tests, built from positions in the tests' text form.
#pragma once

#include "store/SavedGame.h"
#include "tests/support/BoardText.h"
#include "tests/support/QtPrinters.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace gammon {

// A game that fails a comparison prints as its file text.
inline void PrintTo(const SavedGame& game, std::ostream* out)
{
    *out << game.ToJson().toStdString();
}

inline std::ostream& operator<<(std::ostream& out, SavedGame::Fault fault)
{
    static const char* const names[] = {
        "None", "Syntax", "Version", "Field", "Checkers", "SharedPoint", "Dice", "Phase", "Plan"};
    return out << names[static_cast<int>(fault)];
}

}

namespace testing_app {

inline gammon::SavedGame Kept(
    const std::string& board, const TGammonBones& dice, TurnPhase phase, bool humanToMove)
{
    gammon::SavedGame game;
    game.Board = BoardFromText(board);
    game.Dice.Assign(dice);
    game.Phase = phase;
    game.HumanToMove = humanToMove;
    // As play leaves it: a position away from the start has had moves.
    game.MovePlayed = !(game.Board == TGammonBoard());
    return game;
}

// The computer part-way through its play: `board` as it stood before the play, `plan` in the
// computer's numbering, and the first `landed` moves of it made on the board.
inline gammon::SavedGame ComputerPlaying(const std::string& board, const TGammonBones& dice,
    const std::vector<TGammonMove>& plan, int32_t landed)
{
    gammon::SavedGame game = Kept(board, dice, TurnPhase::ComputerMoves, false);
    game.Board.Flip();
    for (int32_t i = 0; i < landed; ++i)
        game.Board.ApplyMove(plan[i]);
    game.Board.Flip();
    game.Plan = plan;
    game.PlanIndex = landed;
    game.MovePlayed = !(game.Board == TGammonBoard());
    return game;
}

// The computer's 6-5 from the opening position, run from its back checkers, one move landed.
inline gammon::SavedGame ComputerMidPlay()
{
    return ComputerPlaying(InitialPosition, Dice(6, 5), {{24, 18, 6}, {18, 13, 5}}, 1);
}

// A game against the strong level.
inline gammon::SavedGame AtStrongLevel(gammon::SavedGame game)
{
    game.Level = gammon::Level::Strong;
    return game;
}

// Games of every phase, as play leaves them.
inline std::vector<std::pair<const char*, gammon::SavedGame>> PlayableGames()
{
    return {
        {"opening pause", Kept(InitialPosition, Dice(0, 0), TurnPhase::RollPause, true)},
        {"dice shown to the human", Kept(InitialPosition, Dice(6, 5), TurnPhase::DiceShown, true)},
        {"a double half played",
            Kept("24:2 20:2 13:3 8:3 6:5 / 1:2 12:5 17:3 19:5", Dice(0, 0, 4, 4),
                TurnPhase::HumanTurn, true)},
        {"the first die of a roll played",
            Kept(InitialPosition, Dice(0, 5), TurnPhase::HumanTurn, true)},
        {"both sides on the bar",
            Kept("bar:1 24:1 13:5 8:3 6:5 / bar:2 12:5 17:3 19:5", Dice(3, 1), TurnPhase::HumanTurn,
                true)},
        {"pause after the human's turn, dice left over",
            Kept(InitialPosition, Dice(6, 0), TurnPhase::RollPause, false)},
        {"computer's plan made",
            ComputerPlaying(InitialPosition, Dice(6, 5), {{24, 18, 6}, {18, 13, 5}}, 0)},
        {"computer part-way", ComputerMidPlay()},
        {"strong computer part-way", AtStrongLevel(ComputerMidPlay())},
        {"strong level, human to move",
            AtStrongLevel(Kept(InitialPosition, Dice(0, 5), TurnPhase::HumanTurn, true))},
        {"computer's plan landed",
            ComputerPlaying(InitialPosition, Dice(6, 5), {{24, 18, 6}, {18, 13, 5}}, 2)},
        {"computer with no move",
            Kept("1:2 2:2 3:2 4:2 5:2 6:2 7:3 / bar:1 12:14", Dice(3, 5), TurnPhase::ComputerMoves,
                false)},
        {"computer bearing off a double",
            ComputerPlaying("24:15 / off:11 20:2 22:2", Dice(5, 5, 5, 5),
                {{5, 0, 5}, {5, 0, 5}, {3, 0, 5}, {3, 0, 5}}, 3)},
        {"the human has won", Kept("off:15 / 1:15", Dice(0, 0), TurnPhase::GameOver, false)},
    };
}

inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

// The files a bad game was kept under.
inline QStringList KeptAside(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("game-broken-*.json")}, QDir::Files, QDir::Name);
}

}
