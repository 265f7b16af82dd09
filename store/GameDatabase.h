// GameDatabase: every game played, kept in SQLite (`games.sqlite` in the data folder): the schema
// and its versions, the recorder's writes, and the reads behind the statistics, the games list
// and the export. It holds one connection, which only the thread that opened it may use.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonMove.h"
#include "store/GameStatistics.h"

#include <cstdint>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QSqlError>
#include <QString>
#include <QStringList>

namespace gammon {

enum class Side : uint8_t { Human, Computer };
enum class Winner : uint8_t { None, Human, Computer };

// One side's roll and play. Moves are in the mover's own numbering (1..24, the bar 25, off 0),
// as played; Loss is the coach's judgement of the play in points, when it judged it.
struct RecordedTurn {
    Side Mover = Side::Human;
    int32_t Dice[2] = {0, 0};
    std::vector<TGammonMove> Moves;
    std::optional<double> Loss;
    // When the turn was written; not known for turns kept before schema version 2.
    QDateTime Played;

    bool operator==(const RecordedTurn&) const = default;
};

struct RecordedGame {
    qint64 Id = 0;
    QDateTime Started;
    // Not valid while the game is unfinished.
    QDateTime Ended;
    QString Level;
    QString Rules;
    // Set once the game has ended; None for a game abandoned for a new one.
    std::optional<Winner> Result;
    int32_t Hints = 0;
    // Where the first turn was played from, when not the initial position: a game kept from
    // before the games database, or one it never saw, recorded from where it was taken up.
    std::optional<TGammonBoard> StartBoard;
    std::vector<RecordedTurn> Turns;

    bool operator==(const RecordedGame&) const = default;
};

// A line of the games list, newest first.
struct GameRow {
    qint64 Id = 0;
    QDateTime Started;
    QString Level;
    QString Rules;
    GameResult Result = GameResult::Unfinished;
    int32_t Turns = 0;

    bool operator==(const GameRow&) const = default;
};

class GameDatabase {
public:
    // Written as PRAGMA user_version. Version 1: games and turns; version 2: each turn's time,
    // so that a game cut off by a kill ends at its last turn; version 3: the position a game
    // taken up from a kept file began at.
    static constexpr int32_t SchemaVersion = 3;
    // How long a write waits for another program's lock before it fails.
    static constexpr int DefaultBusyMs = 2000;

    enum class State : uint8_t {
        // Not opened yet, or no data folder: nothing is read or written.
        Closed,
        Ready,
        // A damaged file, or one of a version no program writes, was renamed to KeptAs and a new
        // one begun.
        KeptAside,
        // Another program's file was renamed to KeptAs and a new one begun.
        Foreign,
        // A damaged file that couldn't be renamed: left as it is, nothing written.
        Damaged,
        // Another program holds the file: it is left alone, nothing written.
        Locked,
        // Written by a newer version: read if it can be, never written.
        Newer,
        // The file or its folder can't be written by this process (its mode, a read-only file
        // system): read as it is, never written.
        ReadOnly,
        // Can't be opened, made or brought up to date: nothing written.
        Failed,
    };

    // The file is `games.sqlite` in the folder, which is made when first needed.
    explicit GameDatabase(QString folder, int busyMs = DefaultBusyMs);
    ~GameDatabase();
    GameDatabase(const GameDatabase&) = delete;
    GameDatabase& operator=(const GameDatabase&) = delete;

    QString FilePath() const;
    // Opens the file, checks it whole and brings it up to date; a new file gets the schema.
    State Open();
    State Current() const { return Now; }
    bool Writable() const
    {
        return Now == State::Ready || Now == State::KeptAside || Now == State::Foreign;
    }
    bool Readable() const { return Writable() || Now == State::Newer || Now == State::ReadOnly; }
    // After KeptAside or Foreign: the file's new path.
    QString KeptAs;
    // The SQL that brings a database of version i to version i + 1, one statement a string.
    static const std::vector<QStringList>& Migrations();

    // Each write is one transaction: on false nothing of it was kept, and WillPass says whether
    // the same write may work later.
    // Ends every unfinished game as abandoned, at its last turn's time, and adds a new one, from
    // `from` when it doesn't begin at the initial position.
    bool StartGame(const QString& level, const QString& rules, const QDateTime& at, qint64& id,
        const std::optional<TGammonBoard>& from = std::nullopt);
    // Adds the game's turn `number` (from 1); with `ending`, the game ends with it.
    bool AddTurn(qint64 game, int32_t number, const RecordedTurn& turn,
        std::optional<Winner> ending = std::nullopt);
    bool EndGame(qint64 game, Winner winner, const QDateTime& at);
    bool AddHint(qint64 game);
    // Sets the loss of the game's human turn `humanTurn` (from 1); false when it has no such turn.
    bool JudgeTurn(qint64 game, int32_t humanTurn, double loss);
    // Removes every game but `keep` (0 for none) and their turns.
    bool ClearGames(qint64 keep);
    // The game as the kept game has it: its turns after the first `turns` removed, at least
    // `hints` hints, and with `reopen` no end.
    bool TakeUp(qint64 game, int32_t turns, int32_t hints, bool reopen);
    // After a write that failed: the failure is one that time may cure (a full disk, another
    // program's lock, a failing device), so the same write is worth trying again. False for a
    // write the file refuses as it is.
    bool WillPass() const { return Passing; }

    // The latest game not ended; 0 when there is none.
    qint64 LastUnfinished();
    // The latest game started at `at`; 0 when there is none.
    qint64 StartedAt(const QDateTime& at);
    std::optional<RecordedGame> ReadGame(qint64 id);
    // Every game in the order started.
    std::vector<GameSummary> Summaries();
    std::vector<GameRow> Rows();

    // The turn's text forms: "24/18:6 18/13:5" for moves, and back; false for anything else.
    static QString StoredMovesText(const std::vector<TGammonMove>& moves);
    static bool ReadStoredMoves(const QString& text, std::vector<TGammonMove>& moves);
    // A position's text form, game/Position.h's: "24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5", and
    // back; false for anything that is no position reached in play.
    static QString StoredBoardText(const TGammonBoard& board);
    static bool ReadStoredBoard(const QString& text, TGammonBoard& board);

private:
    QString Folder;
    int BusyMs;
    QString Connection;
    State Now = State::Closed;
    bool Passing = false;

    // Notes why the write failed; always false.
    bool Failed(const QSqlError& error);

    // The connection's first answer, before any write: the SQLite error class of a failed check,
    // or a file whose version or tables are not this program's.
    enum class Check : uint8_t { Good, Damaged, Foreign, Locked, Failed };
    Check CheckFile(int32_t& version);
    // `fixed`: the file is read as it stands, with no lock and no journal, which is how a file on
    // a read-only file system whose log was emptied can be read at all.
    bool Connect(bool readOnly, bool fixed = false);
    // The file exists and this process can't write it or make its journals beside it.
    bool WriteRefused() const;
    void Disconnect();
    // Another connection holds the write lock past the busy time.
    bool WriteLocked();
    // The file's tables and indexes are those of `version`.
    Check CheckSchema(int32_t version);
    // The file and its journals readable by the owner only.
    void OwnerOnly() const;
    // The journal, how often it waits for the disk and how far it grows, for a file this program
    // writes.
    bool Tune();
    bool Migrate(int32_t from);
    // The file and its journals renamed to a free stamped name beside it; empty on failure.
    QString KeepAside() const;
};

}
