// GameRecorder: writes every game to the games database (app/GameDatabase.h) at the sequencer's
// moments, on a thread of its own, and answers the windows' questions about the games kept.
#pragma once

#include "ai/Levels.h"
#include "game/GammonMove.h"
#include "store/GameDatabase.h"
#include "store/GameStatistics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QThread>

namespace gammon {

// Calls return at once; the work is done in the order asked, one transaction each, by a worker
// thread that owns the database connection. A kill loses at most the turn being written. The
// answers come back as signals on the caller's thread.
class GameRecorder : public QObject {
    Q_OBJECT

public:
    // Opens (makes, checks, brings up to date) the database in `folder`; Opened says how it went.
    explicit GameRecorder(const QString& folder, int busyMs = GameDatabase::DefaultBusyMs);
    // Returns once every write asked for is done or has failed.
    ~GameRecorder() override;

    // A new game from the initial position, the human to play first; an unfinished game in the
    // database is ended as abandoned.
    void GameStarted(
        Level level, const QString& rules, const QDateTime& at = QDateTime::currentDateTimeUtc());
    // The kept game was taken up at start: turns go on into the last unfinished game.
    void GameResumed();
    // A side's whole turn: the dice rolled and the moves in the mover's own numbering, and the
    // coach's judgement of the play in points when it judged it. With `ending` the turn ends the
    // game with that winner, in the same transaction.
    void TurnPlayed(Side side, int32_t die1, int32_t die2, const std::vector<TGammonMove>& moves,
        std::optional<double> loss = std::nullopt,
        const QDateTime& at = QDateTime::currentDateTimeUtc(),
        std::optional<Winner> ending = std::nullopt);
    void HintUsed();
    // The coach's judgement of the game in progress's human turn `humanTurn` (from 1), which
    // arrives after the turn was written; the game may have ended since.
    void TurnJudged(int32_t humanTurn, double loss);
    // Nothing is written when the last turn already ended the game.
    void GameEnded(Winner winner, const QDateTime& at = QDateTime::currentDateTimeUtc());
    // Left for a new game.
    void GameAbandoned(const QDateTime& at = QDateTime::currentDateTimeUtc());

    // Removes every game but the one in progress, which goes on being recorded; Cleared answers.
    void ClearGames();
    // StatisticsReady answers, with the winning series over `window` games of every level.
    void AskStatistics(int32_t window);
    // GamesListed answers.
    void AskGames();
    // GameRead answers.
    void AskGame(qint64 id);
    // Writes the game as a match file; Exported answers.
    void AskExport(qint64 id, const QString& path);

    // What the player is told about the database's state; empty when all is well.
    static QString NoticeFor(GameDatabase::State state, const QString& keptAs);

signals:
    void Opened(gammon::GameDatabase::State state);
    // After GameResumed: the game taken up, as the database kept it.
    void Resumed(const gammon::RecordedGame& game);
    // Each trouble once a run, for the window's notices: the state at opening, a failed write.
    void Notice(const QString& text);
    // A game's start, turn or end is in the file: the game and how many of its turns are.
    void Written(qint64 game, int32_t turns);
    void StatisticsReady(const gammon::Statistics& statistics, const std::vector<double>& series);
    void GamesListed(const std::vector<gammon::GameRow>& rows);
    void GameRead(const std::optional<gammon::RecordedGame>& game);
    void Exported(bool written, const QString& path);
    void Cleared(bool done);

private:
    struct Worker;

    QThread Thread;
    // Lives on Thread: the work is posted to it.
    std::unique_ptr<QObject> Context;
    // Made, used and freed on Thread only.
    std::unique_ptr<Worker> Work;

    // Runs on Thread, after everything asked before.
    void Post(std::function<void(Worker&)> work);
    // Runs on this object's thread.
    void Reply(std::function<void()> answer);
    // After a write: Written, or the failure's notice the first time.
    void Wrote(Worker& work, bool done);
};

}
