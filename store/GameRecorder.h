// GameRecorder: writes every game to the games database (app/GameDatabase.h) at the sequencer's
// moments, on a thread of its own, and answers the windows' questions about the games kept.
#pragma once

#include "ai/Levels.h"
#include "game/GammonBoard.h"
#include "game/GammonMove.h"
#include "store/GameDatabase.h"
#include "store/GameStatistics.h"
#include "store/SavedGame.h"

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
//
// Each write names its game: the one last started or taken up when it was asked, never "the
// last unfinished one". A write that fails for a cause that may pass (a full disk, a lock) is
// kept, with every write after it, and tried again in order at the next write asked for and
// when the recorder is destroyed. A turn that doesn't follow from the game's turns before it
// (GameReplay's ReplayTurn) is refused, never written.
class GameRecorder : public QObject {
    Q_OBJECT

public:
    // Opens (makes, checks, brings up to date) the database in `folder`; Opened says how it went.
    explicit GameRecorder(const QString& folder, int busyMs = GameDatabase::DefaultBusyMs);
    // Returns once every write asked for is done or has failed.
    ~GameRecorder() override;

    // A new game, started at `at`, from the initial position with the human to play first, or
    // from `from`; an unfinished game in the database is ended as abandoned.
    void GameStarted(Level level, const QString& rules,
        const QDateTime& at = QDateTime::currentDateTimeUtc(),
        const std::optional<TGammonBoard>& from = std::nullopt);
    // Turns go on into the last unfinished game.
    void GameResumed();
    // The kept game was taken up at start (or found finished), and the record is brought to
    // agree with it. A game that keeps its turns is found by its start: turns the record lacks
    // are written, turns the kept game doesn't have are removed, and a game the record never
    // saw is written whole. A game from a file without its turns goes on in the last unfinished
    // game when its turns lead to the kept position; otherwise Resumed answers a game of id 0,
    // and nothing is written for it until it is started anew (GameStarted, from where its first
    // whole turn begins).
    void GameResumed(const SavedGame& kept);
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
    // After GameResumed: the game taken up, as the database kept it before it was brought to
    // agree; id 0 when it had no such game.
    void Resumed(const gammon::RecordedGame& game);
    // For the window's notices: the state at opening, once; that writes fail and the games
    // are not being recorded, and that they are again, once each time it changes.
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
    struct Game;

    // On the caller's thread: the last key handed out, and the game the next write names.
    qint64 Keys = 0;
    qint64 Current = 0;

    QThread Thread;
    // Lives on Thread: the work is posted to it.
    std::unique_ptr<QObject> Context;
    // Made, used and freed on Thread only.
    std::unique_ptr<Worker> Work;

    // Runs on Thread, after everything asked before.
    void Post(std::function<void(Worker&)> work);
    // Runs on this object's thread.
    void Reply(std::function<void()> answer);
    // On Thread: adds a write to the backlog and tries the backlog; a write answers true when
    // it is done or will never be.
    void Ask(Worker& work, std::function<bool(Worker&)> write);
    void Flush(Worker& work);
    // On Thread: a write's failure. False, so that it is tried again, when it may pass.
    bool Failure(Worker& work);
    // On Thread: the writes that bring the game `key` to the kept game.
    void TakeUp(Worker& work, qint64 key, const SavedGame& kept);
    void StartNow(Worker& work, qint64 key);
    void Turn(Worker& work, qint64 key, const RecordedTurn& turn, std::optional<Winner> ending);
};

}
