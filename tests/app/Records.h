// Records: the games database's tests' helpers: a scripted game recorded, the recorder's answers
// waited for, and records printed when they differ.
#pragma once

#include "store/GameRecorder.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedGame.h"

#include <array>
#include <functional>
#include <optional>
#include <ostream>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace gammon {

inline void PrintTo(const RecordedTurn& turn, std::ostream* out)
{
    *out << (turn.Mover == Side::Human ? "human " : "computer ") << turn.Dice[0] << turn.Dice[1]
         << ": " << GameDatabase::StoredMovesText(turn.Moves).toStdString();
    if (turn.Loss)
        *out << " loss " << *turn.Loss;
    *out << " at " << turn.Played.toString(Qt::ISODateWithMs).toStdString();
}

inline void PrintTo(const RecordedGame& game, std::ostream* out)
{
    *out << "game " << game.Id << " " << game.Level.toStdString() << "/" << game.Rules.toStdString()
         << " from " << game.Started.toString(Qt::ISODateWithMs).toStdString() << " to "
         << game.Ended.toString(Qt::ISODateWithMs).toStdString() << " result "
         << (game.Result ? static_cast<int>(*game.Result) : -1) << " hints " << game.Hints;
    for (const RecordedTurn& turn : game.Turns) {
        *out << "\n  ";
        PrintTo(turn, out);
    }
}

}

namespace testing_records {

using namespace gammon;

// Long enough for a loaded two-core machine; the answers normally come in milliseconds.
constexpr int Deadline = 30000;

inline const QDateTime Evening(QDate(2024, 5, 1), QTime(19, 0), Qt::UTC);

// The games the kill test's probe records, and when they start.
inline constexpr uint64_t ProbeSeeds[2] = {29, 31};
inline std::array<QDateTime, 2> ProbeStarts() { return {Evening, Evening.addSecs(3600)}; }

// The script's turn `t` as the sequencer hands it over: every third human play judged.
inline std::optional<double> LossOf(const MatchGame& script, size_t t)
{
    if (script.Turns[t].Column == 0 && t % 3 == 0)
        return 0.125 * static_cast<double>(1 + t % 5);
    return std::nullopt;
}

// The winner the script's turn `t` ends the game with, as the session tells the recorder: only
// its last turn ends it.
inline std::optional<Winner> EndingOf(const MatchGame& script, size_t t)
{
    if (t + 1 != script.Turns.size())
        return std::nullopt;
    return script.Winner == 0 ? Winner::Human : Winner::Computer;
}

// Plays the script's turns `from`..`to` (not included) of the game started at `start`, turn t at
// t + 1 seconds.
inline void PlayTurns(
    GameRecorder& recorder, const MatchGame& script, size_t from, size_t to, const QDateTime& start)
{
    for (size_t t = from; t < to; ++t) {
        const MatchTurn& turn = script.Turns[t];
        recorder.TurnPlayed(turn.Column == 0 ? Side::Human : Side::Computer, turn.Dice[0],
            turn.Dice[1], turn.Moves, LossOf(script, t), start.addSecs(static_cast<qint64>(t) + 1),
            EndingOf(script, t));
    }
}

// Starts a game at `start` and plays the script's first `turns` turns.
inline void Record(GameRecorder& recorder, const MatchGame& script, size_t turns,
    const QDateTime& start, Level level = Level::Normal, const QString& rules = "free")
{
    recorder.GameStarted(level, rules, start);
    PlayTurns(recorder, script, 0, turns, start);
}

// The record the recorder must have kept of Record's game.
inline RecordedGame Expected(qint64 id, const MatchGame& script, size_t turns,
    const QDateTime& start, const QString& level = "normal", const QString& rules = "free")
{
    RecordedGame game;
    game.Id = id;
    game.Started = start;
    game.Level = level;
    game.Rules = rules;
    for (size_t t = 0; t < turns; ++t) {
        RecordedTurn turn;
        turn.Mover = script.Turns[t].Column == 0 ? Side::Human : Side::Computer;
        turn.Dice[0] = script.Turns[t].Dice[0];
        turn.Dice[1] = script.Turns[t].Dice[1];
        turn.Moves = script.Turns[t].Moves;
        turn.Loss = LossOf(script, t);
        turn.Played = start.addSecs(static_cast<qint64>(t) + 1);
        game.Turns.push_back(turn);
    }
    if (turns == script.Turns.size()) {
        game.Result = script.Winner == 0 ? Winner::Human : Winner::Computer;
        game.Ended = game.Turns.back().Played;
    }
    return game;
}

// Asks, and waits for the answer's signal: every write asked for before has been done by then.
template <typename Signal>
QList<QVariant> Ask(GameRecorder& recorder, Signal signal, const std::function<void()>& ask)
{
    QSignalSpy answer(&recorder, signal);
    ask();
    EXPECT_TRUE(answer.wait(Deadline));
    return answer.isEmpty() ? QList<QVariant>() : answer.takeFirst();
}

inline std::optional<RecordedGame> ReadGame(GameRecorder& recorder, qint64 id)
{
    return Ask(recorder, &GameRecorder::GameRead, [&] { recorder.AskGame(id); })
        .value(0)
        .value<std::optional<RecordedGame>>();
}

inline std::vector<GameRow> Rows(GameRecorder& recorder)
{
    return Ask(recorder, &GameRecorder::GamesListed, [&] { recorder.AskGames(); })
        .value(0)
        .value<std::vector<GameRow>>();
}

}
