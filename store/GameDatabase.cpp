// GameDatabase: every game played, kept in SQLite (`games.sqlite` in the data folder).
#include "store/GameDatabase.h"

#include "game/Position.h"

#include <atomic>
#include <cassert>
#include <unistd.h>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

namespace gammon {

namespace {

constexpr int KeptNamesPerSecond = 1000;
// The write-ahead log is copied into the file once it holds this many pages, and cut back to the
// limit then: SQLite's own 1000 pages (4 MB) would fill a small disk, and the log never shrinks.
constexpr int CheckpointPages = 16;
constexpr int LogLimitBytes = 64 * 1024;
// SQLite's primary result codes, as the driver reports them in nativeErrorCode().
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteNoMemory = 7;
constexpr int SqliteReadOnly = 8;
constexpr int SqliteIoError = 10;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteFull = 13;
constexpr int SqliteCantOpen = 14;
constexpr int SqliteProtocol = 15;
constexpr int SqliteNotADatabase = 26;
// The files SQLite keeps beside a database while it writes; they belong to it.
const char* const Companions[] = {"-journal", "-wal", "-shm"};

std::atomic<int> Connections {0};

QString TimeText(const QDateTime& at)
{
    return at.isValid() ? at.toUTC().toString(Qt::ISODateWithMs) : QString();
}

QDateTime ReadTime(const QVariant& value)
{
    if (value.isNull())
        return {};
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

QVariant TimeValue(const QDateTime& at)
{
    return at.isValid() ? QVariant(TimeText(at)) : QVariant(QMetaType::fromType<QString>());
}

QString SideName(Side side) { return side == Side::Human ? "human" : "computer"; }

QString WinnerName(Winner winner)
{
    switch (winner) {
    case Winner::None:
        return QStringLiteral("none");
    case Winner::Human:
        return QStringLiteral("human");
    case Winner::Computer:
        return QStringLiteral("computer");
    }
    return {};
}

std::optional<Winner> WinnerNamed(const QString& name)
{
    for (Winner winner : {Winner::None, Winner::Human, Winner::Computer})
        if (name == WinnerName(winner))
            return winner;
    return std::nullopt;
}

GameResult ResultOf(bool ended, const QString& winner)
{
    if (!ended)
        return GameResult::Unfinished;
    if (winner == QLatin1String("human"))
        return GameResult::Won;
    if (winner == QLatin1String("computer"))
        return GameResult::Lost;
    return GameResult::Abandoned;
}

int PrimaryCode(const QSqlError& error) { return error.nativeErrorCode().toInt() & 0xff; }

// Commits what the transaction's queries did when they all ran (`done`), or rolls it back; on
// false `error` says why: the failing query's `failure`, or the commit's.
bool Committed(QSqlDatabase& db, bool done, const QSqlError& failure, QSqlError& error)
{
    if (done && db.commit())
        return true;
    error = done ? db.lastError() : failure;
    db.rollback();
    return false;
}

// Each table with its columns and each index with its table, in order: "table turns: game number
// ...", "index games_by_start on games"; nothing when it can't be read.
std::optional<QStringList> SchemaOf(const QSqlDatabase& db)
{
    QSqlQuery entries(db);
    if (!entries.exec(
            QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master ORDER BY type, name")))
        return std::nullopt;
    QStringList schema;
    while (entries.next()) {
        const QString type = entries.value(0).toString();
        const QString name = entries.value(1).toString();
        if (type != QLatin1String("table")) {
            schema += QStringLiteral("%1 %2 on %3").arg(type, name, entries.value(2).toString());
            continue;
        }
        QSqlQuery columns(db);
        columns.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"));
        columns.addBindValue(name);
        if (!columns.exec())
            return std::nullopt;
        QStringList names;
        while (columns.next())
            names += columns.value(0).toString();
        schema += QStringLiteral("table %1: %2").arg(name, names.join(QLatin1Char(' ')));
    }
    return schema;
}

// The schema the migrations make for `version`, in a database of memory.
std::optional<QStringList> MadeSchema(int32_t version)
{
    const QString connection = QStringLiteral("gammon-schema-%1").arg(++Connections);
    std::optional<QStringList> schema;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        bool made = db.open();
        QSqlQuery query(db);
        for (int32_t step = 0; made && step < version; ++step)
            for (const QString& statement : GameDatabase::Migrations()[static_cast<size_t>(step)])
                made = made && query.exec(statement);
        if (made)
            schema = SchemaOf(db);
    }
    QSqlDatabase::removeDatabase(connection);
    return schema;
}

}

const std::vector<QStringList>& GameDatabase::Migrations()
{
    static const std::vector<QStringList> steps = {
        // To version 1. Times are UTC in ISO 8601 with milliseconds; a game not ended has no
        // `ended`, one abandoned for a new game has the winner 'none'.
        {QStringLiteral("CREATE TABLE games ("
                        " id INTEGER PRIMARY KEY,"
                        " started TEXT NOT NULL,"
                        " ended TEXT,"
                        " level TEXT NOT NULL,"
                        " rules TEXT NOT NULL,"
                        " winner TEXT CHECK (winner IN ('human', 'computer', 'none')),"
                        " hints INTEGER NOT NULL DEFAULT 0)"),
            QStringLiteral("CREATE TABLE turns ("
                           " game INTEGER NOT NULL REFERENCES games (id),"
                           " number INTEGER NOT NULL,"
                           " side TEXT NOT NULL CHECK (side IN ('human', 'computer')),"
                           " die1 INTEGER NOT NULL,"
                           " die2 INTEGER NOT NULL,"
                           " moves TEXT NOT NULL,"
                           " loss REAL,"
                           " PRIMARY KEY (game, number))")},
        // To version 2: when each turn was written, and the games found by start for the list.
        {QStringLiteral("ALTER TABLE turns ADD COLUMN played TEXT"),
            QStringLiteral("CREATE INDEX games_by_start ON games (started)")},
        // To version 3: the position a game taken up from a kept file began at, as
        // StoredBoardText writes it; NULL for the initial position.
        {QStringLiteral("ALTER TABLE games ADD COLUMN start_position TEXT")},
    };
    return steps;
}

GameDatabase::GameDatabase(QString folder, int busyMs)
    : Folder(std::move(folder))
    , BusyMs(busyMs)
    , Connection(QStringLiteral("gammon-games-%1").arg(++Connections))
{
}

GameDatabase::~GameDatabase() { Disconnect(); }

QString GameDatabase::FilePath() const
{
    return QDir(Folder).filePath(QStringLiteral("games.sqlite"));
}

bool GameDatabase::Connect(bool readOnly, bool fixed)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connection);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyMs);
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    if (fixed) {
        QUrl url = QUrl::fromLocalFile(FilePath());
        url.setQuery(QStringLiteral("immutable=1"));
        db.setDatabaseName(url.toString(QUrl::FullyEncoded));
        options += QStringLiteral(";QSQLITE_OPEN_URI");
    } else {
        db.setDatabaseName(FilePath());
    }
    db.setConnectOptions(options);
    return db.open();
}

bool GameDatabase::WriteRefused() const
{
    // Asked of the system, not read from the mode: root writes a file of mode 0444, and nobody
    // writes on a read-only file system. The journals are made in the folder.
    const auto refused = [](const QString& path) {
        return ::access(QFile::encodeName(path).constData(), W_OK) != 0;
    };
    return QFileInfo::exists(FilePath()) && (refused(FilePath()) || refused(Folder));
}

void GameDatabase::Disconnect()
{
    if (!QSqlDatabase::contains(Connection))
        return;
    QSqlDatabase::database(Connection, false).close();
    QSqlDatabase::removeDatabase(Connection);
}

GameDatabase::Check GameDatabase::CheckFile(int32_t& version)
{
    QSqlQuery query(QSqlDatabase::database(Connection, false));
    // quick_check reads every page: a damaged file is found now, not in the middle of a game.
    if (query.exec(QStringLiteral("PRAGMA quick_check")) && query.next()
        && query.value(0).toString() != QLatin1String("ok"))
        return Check::Damaged;
    if (query.lastError().isValid()) {
        switch (PrimaryCode(query.lastError())) {
        case SqliteBusy:
        case SqliteLocked:
            return Check::Locked;
        case SqliteCorrupt:
        case SqliteNotADatabase:
            return Check::Damaged;
        default:
            return Check::Failed;
        }
    }
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return Check::Failed;
    version = query.value(0).toInt();
    // No program writes a negative version: the file was damaged or made to harm.
    if (version < 0)
        return Check::Damaged;
    // A newer program's file is the caller's to leave alone.
    if (version > SchemaVersion)
        return Check::Good;
    return CheckSchema(version);
}

GameDatabase::Check GameDatabase::CheckSchema(int32_t version)
{
    const std::optional<QStringList> found = SchemaOf(QSqlDatabase::database(Connection, false));
    const std::optional<QStringList> made = MadeSchema(version);
    if (!found || !made)
        return Check::Failed;
    if (*found == *made)
        return Check::Good;
    // Without one table of ours the file is another program's: ours would be added to it.
    for (const QString& entry : *found)
        if (entry.startsWith(QLatin1String("table games:"))
            || entry.startsWith(QLatin1String("table turns:")))
            return Check::Damaged;
    return Check::Foreign;
}

GameDatabase::State GameDatabase::Open()
{
    Disconnect();
    KeptAs.clear();
    if (Folder.isEmpty())
        return Now = State::Closed;
    // A newer program's file is not even opened for writing: SQLite's own recovery on a writing
    // connection could touch it.
    if (QFileInfo::exists(FilePath()) && Connect(true)) {
        QSqlQuery query(QSqlDatabase::database(Connection, false));
        if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next()
            && query.value(0).toInt() > SchemaVersion)
            return Now = State::Newer;
    }
    Disconnect();
    // A file this process can't write is only read. Without its log beside it, it is read as it
    // stands: SQLite can't read a logged file on a read-only disk, where it can't make the log.
    const bool readOnly = WriteRefused();
    const bool logged = QFileInfo::exists(FilePath() + QLatin1String("-wal"));
    if (!QDir().mkpath(Folder) || !Connect(readOnly, readOnly && !logged)) {
        Disconnect();
        return Now = State::Failed;
    }
    int32_t version = 0;
    const Check check = CheckFile(version);
    switch (check) {
    case Check::Good:
        break;
    case Check::Locked:
        // Renaming a file another program is writing would hand its journal to our new file.
        Disconnect();
        return Now = State::Locked;
    case Check::Failed:
        Disconnect();
        return Now = State::Failed;
    case Check::Damaged:
    case Check::Foreign: {
        Disconnect();
        KeptAs = KeepAside();
        if (KeptAs.isEmpty())
            return Now = State::Damaged;
        if (!Connect(false) || CheckFile(version) != Check::Good) {
            Disconnect();
            return Now = State::Failed;
        }
        OwnerOnly();
        if (!Tune() || !Migrate(0)) {
            Disconnect();
            return Now = State::Failed;
        }
        return Now = check == Check::Foreign ? State::Foreign : State::KeptAside;
    }
    }
    if (version > SchemaVersion) {
        if (readOnly)
            return Now = State::Newer;
        Disconnect();
        return Now = Connect(true) ? State::Newer : State::Failed;
    }
    if (readOnly) {
        // An older file can't be brought up to date, and every read names the newest columns.
        if (version == SchemaVersion)
            return Now = State::ReadOnly;
        Disconnect();
        return Now = State::Failed;
    }
    if (WriteLocked()) {
        Disconnect();
        return Now = State::Locked;
    }
    OwnerOnly();
    if (!Tune() || !Migrate(version)) {
        Disconnect();
        return Now = State::Failed;
    }
    return Now = State::Ready;
}

bool GameDatabase::WriteLocked()
{
    // Readers pass a writer of the write-ahead log: only taking the write lock shows one.
    QSqlQuery query(QSqlDatabase::database(Connection, false));
    if (query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return !query.exec(QStringLiteral("ROLLBACK"));
    const int code = PrimaryCode(query.lastError());
    return code == SqliteBusy || code == SqliteLocked;
}

void GameDatabase::OwnerOnly() const
{
    // SQLite gives the journals it makes the file's own mode. A mode that can't be set is no
    // reason not to record.
    constexpr QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;
    QFile::setPermissions(FilePath(), owner);
    for (const char* companion : Companions) {
        const QString journal = FilePath() + QLatin1String(companion);
        if (QFileInfo::exists(journal))
            QFile::setPermissions(journal, owner);
    }
}

bool GameDatabase::Tune()
{
    // With a write-ahead log a commit is safe from a kill without waiting for the disk; a power
    // cut may lose the last turns but never damages the file.
    QSqlQuery query(QSqlDatabase::database(Connection, false));
    return query.exec(QStringLiteral("PRAGMA journal_mode = WAL")) && query.next()
        && query.value(0).toString() == QLatin1String("wal")
        && query.exec(QStringLiteral("PRAGMA synchronous = NORMAL"))
        && query.exec(QStringLiteral("PRAGMA wal_autocheckpoint = %1").arg(CheckpointPages))
        && query.exec(QStringLiteral("PRAGMA journal_size_limit = %1").arg(LogLimitBytes));
}

bool GameDatabase::Migrate(int32_t from)
{
    // The version was checked against the steps when the file was opened.
    assert(from >= 0 && from <= SchemaVersion);
    QSqlDatabase db = QSqlDatabase::database(Connection, false);
    const auto& steps = Migrations();
    for (int32_t version = from; version < SchemaVersion; ++version) {
        // Each step and its version number together: a kill leaves the old version or the new.
        if (!db.transaction())
            return false;
        QSqlQuery query(db);
        bool done = true;
        for (const QString& statement : steps[static_cast<size_t>(version)])
            done = done && query.exec(statement);
        done = done && query.exec(QStringLiteral("PRAGMA user_version = %1").arg(version + 1));
        if (!done || !db.commit()) {
            db.rollback();
            return false;
        }
    }
    return true;
}

QString GameDatabase::KeepAside() const
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QDir folder(Folder);
    for (int n = 1; n <= KeptNamesPerSecond; ++n) {
        const QString name = n == 1 ? QStringLiteral("games-broken-%1.sqlite").arg(stamp)
                                    : QStringLiteral("games-broken-%1-%2.sqlite").arg(stamp).arg(n);
        const QString path = folder.filePath(name);
        bool taken = QFileInfo::exists(path);
        for (const char* companion : Companions)
            taken = taken || QFileInfo::exists(path + QLatin1String(companion));
        if (taken)
            continue;
        if (!QFile::rename(FilePath(), path))
            return {};
        // A journal left beside would be played into the new file as if it were its own.
        for (const char* companion : Companions) {
            const QString journal = FilePath() + QLatin1String(companion);
            if (QFileInfo::exists(journal) && !QFile::rename(journal, path + companion))
                QFile::remove(journal);
        }
        return path;
    }
    return {};
}

bool GameDatabase::Failed(const QSqlError& error)
{
    switch (PrimaryCode(error)) {
    case SqliteBusy:
    case SqliteLocked:
    case SqliteNoMemory:
    case SqliteReadOnly:
    case SqliteIoError:
    case SqliteFull:
    case SqliteCantOpen:
    case SqliteProtocol:
        Passing = true;
        break;
    default:
        // A failure the driver gives no code for is taken as passing: dropping a turn for good
        // is worse than trying it again.
        Passing = error.nativeErrorCode().isEmpty();
        break;
    }
    return false;
}

bool GameDatabase::StartGame(const QString& level, const QString& rules, const QDateTime& at,
    qint64& id, const std::optional<TGammonBoard>& from)
{
    Passing = false;
    if (!Writable())
        return false;
    QSqlDatabase db = QSqlDatabase::database(Connection, false);
    if (!db.transaction())
        return Failed(db.lastError());
    QSqlQuery close(db);
    QSqlQuery add(db);
    add.prepare(QStringLiteral(
        "INSERT INTO games (started, level, rules, start_position) VALUES (?, ?, ?, ?)"));
    add.addBindValue(TimeText(at));
    add.addBindValue(level);
    add.addBindValue(rules);
    add.addBindValue(
        from ? QVariant(StoredBoardText(*from)) : QVariant(QMetaType::fromType<QString>()));
    const bool closed = close.exec(
        QStringLiteral("UPDATE games SET winner = 'none', ended = coalesce("
                       " (SELECT max(played) FROM turns WHERE turns.game = games.id), started)"
                       " WHERE ended IS NULL"));
    const bool done = closed && add.exec();
    QSqlError error;
    if (!Committed(db, done, closed ? add.lastError() : close.lastError(), error))
        return Failed(error);
    id = add.lastInsertId().toLongLong();
    return true;
}

bool GameDatabase::AddTurn(
    qint64 game, int32_t number, const RecordedTurn& turn, std::optional<Winner> ending)
{
    Passing = false;
    if (!Writable())
        return false;
    QSqlDatabase db = QSqlDatabase::database(Connection, false);
    if (!db.transaction())
        return Failed(db.lastError());
    QSqlQuery add(db);
    add.prepare(QStringLiteral("INSERT INTO turns (game, number, side, die1, die2, moves, loss, "
                               "played) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    add.addBindValue(game);
    add.addBindValue(number);
    add.addBindValue(SideName(turn.Mover));
    add.addBindValue(turn.Dice[0]);
    add.addBindValue(turn.Dice[1]);
    // A roll that can't be played has no moves: an empty text, never NULL.
    const QString moves = StoredMovesText(turn.Moves);
    add.addBindValue(moves.isEmpty() ? QStringLiteral("") : moves);
    add.addBindValue(turn.Loss ? QVariant(*turn.Loss) : QVariant(QMetaType::fromType<double>()));
    add.addBindValue(TimeValue(turn.Played));
    bool done = add.exec();
    QSqlError failure = add.lastError();
    if (done && ending) {
        QSqlQuery end(db);
        end.prepare(QStringLiteral("UPDATE games SET ended = ?, winner = ? WHERE id = ?"));
        end.addBindValue(
            TimeText(turn.Played.isValid() ? turn.Played : QDateTime::currentDateTimeUtc()));
        end.addBindValue(WinnerName(*ending));
        end.addBindValue(game);
        done = end.exec();
        failure = end.lastError();
    }
    QSqlError error;
    return Committed(db, done, failure, error) || Failed(error);
}

bool GameDatabase::EndGame(qint64 game, Winner winner, const QDateTime& at)
{
    Passing = false;
    if (!Writable())
        return false;
    QSqlQuery end(QSqlDatabase::database(Connection, false));
    end.prepare(QStringLiteral("UPDATE games SET ended = ?, winner = ? WHERE id = ?"));
    end.addBindValue(TimeText(at));
    end.addBindValue(WinnerName(winner));
    end.addBindValue(game);
    return end.exec() || Failed(end.lastError());
}

bool GameDatabase::TakeUp(qint64 game, int32_t turns, int32_t hints, bool reopen)
{
    Passing = false;
    if (!Writable())
        return false;
    QSqlDatabase db = QSqlDatabase::database(Connection, false);
    if (!db.transaction())
        return Failed(db.lastError());
    QSqlQuery cut(db);
    cut.prepare(QStringLiteral("DELETE FROM turns WHERE game = ? AND number > ?"));
    cut.addBindValue(game);
    cut.addBindValue(turns);
    QSqlQuery update(db);
    update.prepare(reopen ? QStringLiteral("UPDATE games SET hints = max(hints, ?), ended = NULL,"
                                           " winner = NULL WHERE id = ?")
                          : QStringLiteral("UPDATE games SET hints = max(hints, ?) WHERE id = ?"));
    update.addBindValue(hints);
    update.addBindValue(game);
    const bool cutDone = cut.exec();
    const bool done = cutDone && update.exec();
    QSqlError error;
    return Committed(db, done, cutDone ? update.lastError() : cut.lastError(), error)
        || Failed(error);
}

bool GameDatabase::JudgeTurn(qint64 game, int32_t humanTurn, double loss)
{
    Passing = false;
    if (!Writable() || humanTurn < 1)
        return false;
    QSqlQuery judge(QSqlDatabase::database(Connection, false));
    judge.prepare(QStringLiteral(
        "UPDATE turns SET loss = ? WHERE game = ? AND number = (SELECT number FROM turns"
        " WHERE game = ? AND side = 'human' ORDER BY number LIMIT 1 OFFSET ?)"));
    judge.addBindValue(loss);
    judge.addBindValue(game);
    judge.addBindValue(game);
    judge.addBindValue(humanTurn - 1);
    if (!judge.exec())
        return Failed(judge.lastError());
    return judge.numRowsAffected() == 1;
}

bool GameDatabase::AddHint(qint64 game)
{
    Passing = false;
    if (!Writable())
        return false;
    QSqlQuery hint(QSqlDatabase::database(Connection, false));
    hint.prepare(QStringLiteral("UPDATE games SET hints = hints + 1 WHERE id = ?"));
    hint.addBindValue(game);
    return hint.exec() || Failed(hint.lastError());
}

bool GameDatabase::ClearGames(qint64 keep)
{
    Passing = false;
    if (!Writable())
        return false;
    QSqlDatabase db = QSqlDatabase::database(Connection, false);
    if (!db.transaction())
        return Failed(db.lastError());
    QSqlQuery turns(db);
    turns.prepare(QStringLiteral("DELETE FROM turns WHERE game <> ?"));
    turns.addBindValue(keep);
    QSqlQuery games(db);
    games.prepare(QStringLiteral("DELETE FROM games WHERE id <> ?"));
    games.addBindValue(keep);
    const bool turnsDone = turns.exec();
    const bool done = turnsDone && games.exec();
    QSqlError error;
    return Committed(db, done, turnsDone ? games.lastError() : turns.lastError(), error)
        || Failed(error);
}

qint64 GameDatabase::LastUnfinished()
{
    if (!Readable())
        return 0;
    QSqlQuery query(QSqlDatabase::database(Connection, false));
    if (query.exec(QStringLiteral(
            "SELECT id FROM games WHERE ended IS NULL ORDER BY started DESC, id DESC LIMIT 1"))
        && query.next())
        return query.value(0).toLongLong();
    return 0;
}

qint64 GameDatabase::StartedAt(const QDateTime& at)
{
    if (!Readable() || !at.isValid())
        return 0;
    QSqlQuery query(QSqlDatabase::database(Connection, false));
    query.prepare(
        QStringLiteral("SELECT id FROM games WHERE started = ? ORDER BY id DESC LIMIT 1"));
    query.addBindValue(TimeText(at));
    if (query.exec() && query.next())
        return query.value(0).toLongLong();
    return 0;
}

std::optional<RecordedGame> GameDatabase::ReadGame(qint64 id)
{
    if (!Readable())
        return std::nullopt;
    QSqlDatabase db = QSqlDatabase::database(Connection, false);
    QSqlQuery game(db);
    game.prepare(QStringLiteral(
        "SELECT started, ended, level, rules, winner, hints, start_position FROM games"
        " WHERE id = ?"));
    game.addBindValue(id);
    if (!game.exec() || !game.next())
        return std::nullopt;
    RecordedGame record;
    record.Id = id;
    record.Started = ReadTime(game.value(0));
    record.Ended = ReadTime(game.value(1));
    record.Level = game.value(2).toString();
    record.Rules = game.value(3).toString();
    if (!game.value(1).isNull())
        record.Result = WinnerNamed(game.value(4).toString());
    record.Hints = game.value(5).toInt();
    if (!game.value(6).isNull()) {
        // A start that can't be read is not made up: the game is not given at all.
        TGammonBoard start;
        if (!ReadStoredBoard(game.value(6).toString(), start))
            return std::nullopt;
        record.StartBoard = start;
    }

    QSqlQuery turns(db);
    turns.prepare(QStringLiteral("SELECT side, die1, die2, moves, loss, played FROM turns"
                                 " WHERE game = ? ORDER BY number"));
    turns.addBindValue(id);
    if (!turns.exec())
        return std::nullopt;
    while (turns.next()) {
        RecordedTurn turn;
        turn.Mover
            = turns.value(0).toString() == QLatin1String("human") ? Side::Human : Side::Computer;
        turn.Dice[0] = turns.value(1).toInt();
        turn.Dice[1] = turns.value(2).toInt();
        // A turn that can't be read is not made up: the game is not given at all.
        if (!ReadStoredMoves(turns.value(3).toString(), turn.Moves))
            return std::nullopt;
        if (!turns.value(4).isNull())
            turn.Loss = turns.value(4).toDouble();
        turn.Played = ReadTime(turns.value(5));
        record.Turns.push_back(std::move(turn));
    }
    return record;
}

std::vector<GameSummary> GameDatabase::Summaries()
{
    std::vector<GameSummary> games;
    if (!Readable())
        return games;
    QSqlQuery query(QSqlDatabase::database(Connection, false));
    if (!query.exec(QStringLiteral(
            "SELECT g.level, g.rules, g.winner, g.ended IS NOT NULL, count(t.loss), total(t.loss)"
            " FROM games g LEFT JOIN turns t ON t.game = g.id AND t.side = 'human'"
            " GROUP BY g.id ORDER BY g.started, g.id")))
        return games;
    while (query.next()) {
        GameSummary game;
        game.Level = query.value(0).toString().toStdString();
        game.Rules = query.value(1).toString().toStdString();
        game.Result = ResultOf(query.value(3).toBool(), query.value(2).toString());
        game.JudgedPlays = query.value(4).toInt();
        game.Loss = query.value(5).toDouble();
        games.push_back(std::move(game));
    }
    return games;
}

std::vector<GameRow> GameDatabase::Rows()
{
    std::vector<GameRow> rows;
    if (!Readable())
        return rows;
    QSqlQuery query(QSqlDatabase::database(Connection, false));
    if (!query.exec(QStringLiteral(
            "SELECT g.id, g.started, g.level, g.rules, g.winner, g.ended IS NOT NULL,"
            " count(t.number) FROM games g LEFT JOIN turns t ON t.game = g.id"
            " GROUP BY g.id ORDER BY g.started DESC, g.id DESC")))
        return rows;
    while (query.next()) {
        GameRow row;
        row.Id = query.value(0).toLongLong();
        row.Started = ReadTime(query.value(1));
        row.Level = query.value(2).toString();
        row.Rules = query.value(3).toString();
        row.Result = ResultOf(query.value(5).toBool(), query.value(4).toString());
        row.Turns = query.value(6).toInt();
        rows.push_back(std::move(row));
    }
    return rows;
}

QString GameDatabase::StoredMovesText(const std::vector<TGammonMove>& moves)
{
    QStringList parts;
    for (const TGammonMove& move : moves)
        parts += QStringLiteral("%1/%2:%3").arg(move.FromPoint).arg(move.ToPoint).arg(move.Die);
    return parts.join(QLatin1Char(' '));
}

bool GameDatabase::ReadStoredMoves(const QString& text, std::vector<TGammonMove>& moves)
{
    moves.clear();
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int slash = part.indexOf(QLatin1Char('/'));
        const int colon = part.indexOf(QLatin1Char(':'));
        if (slash < 0 || colon < slash)
            return false;
        bool fromRead = false, toRead = false, dieRead = false;
        const int from = part.left(slash).toInt(&fromRead);
        const int to = part.mid(slash + 1, colon - slash - 1).toInt(&toRead);
        const int die = part.mid(colon + 1).toInt(&dieRead);
        if (!fromRead || !toRead || !dieRead || from < 1 || from > TGammonBoard::Bar || to < 0
            || to >= from || die < 1 || die > 6)
            return false;
        moves.push_back({from, to, die});
    }
    return true;
}

QString GameDatabase::StoredBoardText(const TGammonBoard& board)
{
    return QString::fromStdString(PositionText(board));
}

bool GameDatabase::ReadStoredBoard(const QString& text, TGammonBoard& board)
{
    return ReadPlayedPosition(text.toStdString(), board).empty();
}

}
