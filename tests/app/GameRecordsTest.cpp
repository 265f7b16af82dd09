// The games database on a real SQLite file in a folder of the test's own: games recorded through
// the recorder and read back, the games list, the statistics, clearing, the export, the
// migration from the first schema and the files that can't be used as they are.
#include "store/GameExport.h"
#include "tests/app/KeptGames.h"
#include "tests/app/Records.h"
#include "tests/support/MatchReader.h"

#include <memory>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace testing_records;
using testing_app::FileBytes;
using testing_app::WriteBytes;
using State = GameDatabase::State;

namespace {

class Records : public testing::Test {
protected:
    QTemporaryDir folder;

    QString DatabasePath() const { return folder.filePath(QStringLiteral("games.sqlite")); }
    QStringList KeptAside() const
    {
        return QDir(folder.path())
            .entryList({QStringLiteral("games-broken-*")}, QDir::Files, QDir::Name);
    }

    // A recorder on the folder, once it has opened the file; `notice` gets what it told.
    std::unique_ptr<GameRecorder> Open(
        State expected, int busyMs = GameDatabase::DefaultBusyMs, QString* notice = nullptr)
    {
        auto recorder = std::make_unique<GameRecorder>(folder.path(), busyMs);
        QSignalSpy opened(recorder.get(), &GameRecorder::Opened);
        QSignalSpy notices(recorder.get(), &GameRecorder::Notice);
        EXPECT_TRUE(opened.wait(Deadline));
        EXPECT_EQ(opened.value(0).value(0).value<State>(), expected);
        EXPECT_EQ(notices.size(), expected == State::Ready ? 0 : 1);
        if (notice)
            *notice = notices.value(0).value(0).toString();
        return recorder;
    }

    // A connection of the test's own, as another program would open the file.
    QSqlDatabase Direct(const QString& name)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(DatabasePath());
        EXPECT_TRUE(db.open());
        return db;
    }

    int32_t UserVersion()
    {
        int32_t version = -1;
        {
            QSqlDatabase db = Direct(QStringLiteral("version"));
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
                version = query.value(0).toInt();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("version"));
        return version;
    }
};

}

// The whole scripted game comes back as played, every move in its mover's numbering, the coach's
// losses and the times; its last turn ended it, so the window's GameEnded changes nothing.
TEST_F(Records, ReadsAScriptedGameBackMoveForMove)
{
    const MatchGame script = ScriptedGame(7);
    auto recorder = Open(State::Ready);
    // The script is played by the free rule: under the standard rule the recorder would refuse
    // its first play that leaves a die the standard rule has played.
    Record(*recorder, script, 10, Evening, Level::Strong, "free");
    recorder->HintUsed();
    PlayTurns(*recorder, script, 10, script.Turns.size(), Evening);
    // After the last turn, which ended the game: neither counts.
    recorder->HintUsed();
    recorder->GameEnded(Winner::None, Evening.addDays(1));

    RecordedGame expected = Expected(1, script, script.Turns.size(), Evening, "strong", "free");
    expected.Hints = 1;
    EXPECT_EQ(ReadGame(*recorder, 1), expected);

    // A new recorder reads the same from the file.
    recorder.reset();
    recorder = Open(State::Ready);
    EXPECT_EQ(ReadGame(*recorder, 1), expected);
    EXPECT_EQ(UserVersion(), GameDatabase::SchemaVersion);
}

TEST_F(Records, ListsEachGameWithHowItEnded)
{
    const MatchGame script = ScriptedGame(3);
    auto recorder = Open(State::Ready);
    Record(*recorder, script, script.Turns.size(), Evening);
    Record(*recorder, script, 4, Evening.addSecs(3600));
    recorder->GameAbandoned(Evening.addSecs(3700));
    // Left unfinished: the next game ends it as abandoned, at its last turn.
    Record(*recorder, script, 3, Evening.addSecs(7200), Level::Strong);
    Record(*recorder, script, 2, Evening.addSecs(10800), Level::Normal, "standard");

    const GameResult first = script.Winner == 0 ? GameResult::Won : GameResult::Lost;
    const std::vector<GameRow> expected = {
        {4, Evening.addSecs(10800), "normal", "standard", GameResult::Unfinished, 2},
        {3, Evening.addSecs(7200), "strong", "free", GameResult::Abandoned, 3},
        {2, Evening.addSecs(3600), "normal", "free", GameResult::Abandoned, 4},
        {1, Evening, "normal", "free", first, static_cast<int32_t>(script.Turns.size())},
    };
    EXPECT_EQ(Rows(*recorder), expected);
    EXPECT_EQ(ReadGame(*recorder, 2)->Ended, Evening.addSecs(3700));
    EXPECT_EQ(ReadGame(*recorder, 3)->Ended, Evening.addSecs(7200 + 3));
    EXPECT_EQ(ReadGame(*recorder, 3)->Result, Winner::None);
    EXPECT_FALSE(ReadGame(*recorder, 4)->Result.has_value());
}

// Statistics worked out from the file: per level and rules, the losses of the judged plays.
TEST_F(Records, StatisticsComeFromTheGamesKept)
{
    const MatchGame script = ScriptedGame(5);
    auto recorder = Open(State::Ready);
    struct Game {
        Level level;
        const char* rules;
        Winner winner;
    };
    const Game games[] = {
        {Level::Normal, "free", Winner::Human},
        {Level::Normal, "free", Winner::Human},
        {Level::Strong, "free", Winner::Computer},
        {Level::Normal, "free", Winner::Computer},
        {Level::Normal, "free", Winner::Human},
        {Level::Normal, "standard", Winner::None},
    };
    QDateTime at = Evening;
    for (const Game& game : games) {
        Record(*recorder, script, 7, at, game.level, game.rules);
        recorder->GameEnded(game.winner, at.addSecs(60));
        at = at.addSecs(3600);
    }
    const QList<QVariant> answer
        = Ask(*recorder, &GameRecorder::StatisticsReady, [&] { recorder->AskStatistics(3); });
    const Statistics statistics = answer.value(0).value<Statistics>();
    // Turns 0 and 6 of each game are the human's judged plays, 0.125 and 0.25 as LossOf gives;
    // the computer's turns are never judged.
    ASSERT_EQ(script.Turns[6].Column, 0);
    Statistics expected;
    expected.Groups = {
        {"normal", "free", 4, 3, 75.0, 1, 2, 0, 8, 0.1875},
        {"normal", "standard", 0, 0, 0.0, 0, 0, 1, 2, 0.1875},
        {"strong", "free", 1, 0, 0.0, 0, 0, 0, 2, 0.1875},
    };
    expected.JudgedPlays = 12;
    expected.AverageLoss = 0.1875;
    EXPECT_EQ(statistics, expected);
    // Finished games in order: W W L L W, three at a time.
    const std::vector<double> series = {100.0, 100.0, 200.0 / 3, 100.0 / 3, 100.0 / 3};
    EXPECT_EQ(answer.value(1).value<std::vector<double>>(), series);
}

// Clearing removes every game and turn, but the game in progress goes on being recorded.
TEST_F(Records, ClearingKeepsOnlyTheGameInProgress)
{
    const MatchGame script = ScriptedGame(11);
    auto recorder = Open(State::Ready);
    Record(*recorder, script, script.Turns.size(), Evening);
    Record(*recorder, script, 5, Evening.addSecs(3600));
    EXPECT_TRUE(
        Ask(*recorder, &GameRecorder::Cleared, [&] { recorder->ClearGames(); }).value(0).toBool());
    const MatchTurn& next = script.Turns[5];
    recorder->TurnPlayed(Side::Computer, next.Dice[0], next.Dice[1], next.Moves, std::nullopt,
        Evening.addSecs(3606));
    EXPECT_EQ(ReadGame(*recorder, 2), Expected(2, script, 6, Evening.addSecs(3600)));
    EXPECT_EQ(Rows(*recorder).size(), 1u);

    // After a finished game nothing is kept.
    recorder->GameAbandoned();
    Ask(*recorder, &GameRecorder::Cleared, [&] { recorder->ClearGames(); });
    EXPECT_TRUE(Rows(*recorder).empty());
}

// The opening game written through the database: the header's comments from the record, the
// human's column first, the free rule's warning.
TEST_F(Records, ExportsAGameAsTheFileWrittenByHand)
{
    auto recorder = Open(State::Ready);
    const QDateTime start(QDate(2024, 5, 1), QTime(19, 2), Qt::LocalTime);
    recorder->GameStarted(Level::Normal, "free", start);
    const struct {
        Side side;
        int32_t dice[2];
        std::vector<TGammonMove> moves;
    } turns[] = {
        {Side::Human, {2, 1}, {{13, 11, 2}, {6, 5, 1}}},
        {Side::Computer, {6, 4}, {{24, 20, 4}, {13, 7, 6}}},
        {Side::Human, {6, 6}, {}},
        {Side::Computer, {3, 1}, {{8, 5, 3}, {6, 5, 1}}},
        {Side::Human, {3, 6}, {{25, 22, 3}, {11, 5, 6}}},
        {Side::Computer, {4, 4}, {{25, 21, 4}, {13, 9, 4}, {13, 9, 4}, {9, 5, 4}}},
    };
    for (const auto& turn : turns)
        recorder->TurnPlayed(turn.side, turn.dice[0], turn.dice[1], turn.moves);
    const QString path = folder.filePath(QStringLiteral("opening.mat"));
    const QList<QVariant> answer
        = Ask(*recorder, &GameRecorder::Exported, [&] { recorder->AskExport(1, path); });
    EXPECT_TRUE(answer.value(0).toBool());
    EXPECT_EQ(FileBytes(path),
        FileBytes(QStringLiteral(GAMMON_RECORD_FILES) + QStringLiteral("/opening-export.mat")));

    // No such game: nothing written, and said so.
    const QString none = folder.filePath(QStringLiteral("none.mat"));
    EXPECT_FALSE(Ask(*recorder, &GameRecorder::Exported, [&] { recorder->AskExport(9, none); })
                     .value(0)
                     .toBool());
    EXPECT_FALSE(QFile::exists(none));
}

// A whole game through the database and the export, read back by a reader of the format.
TEST_F(Records, ExportReadsBackAsTheGamePlayed)
{
    const MatchGame script = ScriptedGame(19);
    auto recorder = Open(State::Ready);
    Record(*recorder, script, script.Turns.size(), Evening);
    const QString path = folder.filePath(QStringLiteral("game.mat"));
    Ask(*recorder, &GameRecorder::Exported, [&] { recorder->AskExport(1, path); });
    const ReadMatch read = ReadMatchText(FileBytes(path).toStdString());
    EXPECT_EQ(read.Fault, "");
    EXPECT_EQ(read.Names[0], HumanName);
    EXPECT_EQ(read.Winner, script.Winner);
    ASSERT_EQ(read.Turns.size(), script.Turns.size());
    bool boreOff = false, hit = false;
    for (size_t t = 0; t < script.Turns.size(); ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(read.Turns[t].Column, script.Turns[t].Column);
        ASSERT_EQ(read.Turns[t].Moves.size(), script.Turns[t].Moves.size());
        for (size_t m = 0; m < script.Turns[t].Moves.size(); ++m) {
            EXPECT_EQ(read.Turns[t].Moves[m].FromPoint, script.Turns[t].Moves[m].FromPoint);
            EXPECT_EQ(read.Turns[t].Moves[m].ToPoint, script.Turns[t].Moves[m].ToPoint);
            boreOff = boreOff || read.Turns[t].Moves[m].ToPoint == 0;
            hit = hit || read.Hits[t][m];
        }
    }
    // The script shows the marks it is meant to.
    EXPECT_TRUE(boreOff);
    EXPECT_TRUE(hit);
}

// A database of the first version, as the first program with games wrote it, is brought up to
// date without losing a game: the turns keep their moves, and the game cut off by a kill goes on.
TEST_F(Records, BringsTheFirstVersionUpToDate)
{
    const MatchGame script = ScriptedGame(13);
    {
        QSqlDatabase db = Direct(QStringLiteral("first"));
        QSqlQuery query(db);
        const char* const statements[] = {
            "CREATE TABLE games (id INTEGER PRIMARY KEY, started TEXT NOT NULL, ended TEXT,"
            " level TEXT NOT NULL, rules TEXT NOT NULL,"
            " winner TEXT CHECK (winner IN ('human', 'computer', 'none')),"
            " hints INTEGER NOT NULL DEFAULT 0)",
            "CREATE TABLE turns (game INTEGER NOT NULL REFERENCES games (id),"
            " number INTEGER NOT NULL, side TEXT NOT NULL CHECK (side IN ('human', 'computer')),"
            " die1 INTEGER NOT NULL, die2 INTEGER NOT NULL, moves TEXT NOT NULL, loss REAL,"
            " PRIMARY KEY (game, number))",
            "INSERT INTO games VALUES (1, '2024-05-01T19:00:00.000Z', '2024-05-01T19:30:00.000Z',"
            " 'strong', 'free', 'computer', 2)",
            "INSERT INTO games VALUES (2, '2024-05-01T20:00:00.000Z', NULL, 'normal', 'free', NULL,"
            " 0)",
            "PRAGMA user_version = 1",
        };
        for (const char* statement : statements)
            ASSERT_TRUE(query.exec(QString::fromUtf8(statement))) << statement;
        for (int game = 1; game <= 2; ++game)
            for (size_t t = 0; t < 6; ++t) {
                query.prepare(QStringLiteral("INSERT INTO turns VALUES (?, ?, ?, ?, ?, ?, ?)"));
                query.addBindValue(game);
                query.addBindValue(static_cast<int>(t) + 1);
                query.addBindValue(script.Turns[t].Column == 0 ? "human" : "computer");
                query.addBindValue(script.Turns[t].Dice[0]);
                query.addBindValue(script.Turns[t].Dice[1]);
                query.addBindValue(GameDatabase::StoredMovesText(script.Turns[t].Moves));
                query.addBindValue(LossOf(script, t) ? QVariant(*LossOf(script, t)) : QVariant());
                ASSERT_TRUE(query.exec());
            }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("first"));

    auto recorder = Open(State::Ready);
    // Turns of the first version have no time.
    RecordedGame first = Expected(1, script, 6, Evening, "strong");
    first.Ended = Evening.addSecs(1800);
    first.Result = Winner::Computer;
    first.Hints = 2;
    for (RecordedTurn& turn : first.Turns)
        turn.Played = QDateTime();
    EXPECT_EQ(ReadGame(*recorder, 1), first);

    // The unfinished game is taken up where the kill left it and played to its end.
    recorder->GameResumed();
    PlayTurns(*recorder, script, 6, script.Turns.size(), Evening.addSecs(3600));
    RecordedGame second = Expected(2, script, script.Turns.size(), Evening.addSecs(3600));
    for (size_t t = 0; t < 6; ++t)
        second.Turns[t].Played = QDateTime();
    EXPECT_EQ(ReadGame(*recorder, 2), second);
    recorder.reset();
    EXPECT_EQ(UserVersion(), GameDatabase::SchemaVersion);
}

// A file that isn't a sound database is renamed aside whole, journal included, the player is told
// once, and a new database takes the games from then on.
TEST_F(Records, KeepsADamagedFileAsideAndBeginsAnew)
{
    // A real database with a few games, to damage.
    const MatchGame script = ScriptedGame(17);
    {
        auto recorder = Open(State::Ready);
        for (int game = 0; game < 20; ++game)
            Record(*recorder, script, script.Turns.size(), Evening.addDays(game));
        Rows(*recorder);
    }
    const QByteArray sound = FileBytes(DatabasePath());
    ASSERT_GT(sound.size(), 8 * 4096);

    QByteArray zeroedPage = sound;
    zeroedPage.replace(3 * 4096, 4096, QByteArray(4096, '\0'));
    QByteArray scribbled = sound;
    for (qsizetype i = 2 * 4096; i < 2 * 4096 + 200; ++i)
        scribbled[i] = static_cast<char>(i * 7);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"not a database", QByteArray("{\"version\": 1}\n")},
        {"cut short", sound.left(sound.size() / 2)},
        {"a page of zeros", zeroedPage},
        {"a page scribbled over", scribbled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : KeptAside())
            QFile::remove(folder.filePath(name));
        ASSERT_TRUE(WriteBytes(DatabasePath(), c.bytes));
        ASSERT_TRUE(WriteBytes(DatabasePath() + "-journal", QByteArray(512, '\x55')));

        QString notice;
        auto recorder = Open(State::KeptAside, GameDatabase::DefaultBusyMs, &notice);
        // SQLite may have thrown the journal away as not its own; if not, it went with the file.
        const QStringList kept = KeptAside();
        ASSERT_GE(kept.size(), 1);
        EXPECT_TRUE(kept[0].endsWith(".sqlite"));
        if (kept.size() > 1) {
            EXPECT_EQ(kept.mid(1), QStringList {kept[0] + "-journal"});
        }
        EXPECT_EQ(FileBytes(folder.filePath(kept[0])), c.bytes);
        EXPECT_TRUE(notice.contains(folder.filePath(kept[0]))) << notice.toStdString();
        EXPECT_FALSE(QFile::exists(DatabasePath() + "-journal"));

        Record(*recorder, script, 4, Evening);
        EXPECT_EQ(ReadGame(*recorder, 1), Expected(1, script, 4, Evening));
        recorder.reset();
        QFile::remove(DatabasePath());
    }
}

// A database from a newer program is read but never written: its bytes stay as they were.
TEST_F(Records, LeavesANewerDatabaseUntouched)
{
    const MatchGame script = ScriptedGame(23);
    {
        auto recorder = Open(State::Ready);
        Record(*recorder, script, 6, Evening);
        recorder->GameAbandoned(Evening.addSecs(60));
    }
    {
        QSqlDatabase db = Direct(QStringLiteral("newer"));
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("ALTER TABLE games ADD COLUMN opponent TEXT")));
        ASSERT_TRUE(query.exec(
            QStringLiteral("PRAGMA user_version = %1").arg(GameDatabase::SchemaVersion + 1)));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("newer"));
    const QByteArray before = FileBytes(DatabasePath());

    QString notice;
    auto recorder = Open(State::Newer, GameDatabase::DefaultBusyMs, &notice);
    EXPECT_EQ(notice, GameRecorder::NoticeFor(State::Newer, {}));
    Record(*recorder, script, 3, Evening.addDays(1));
    recorder->GameEnded(Winner::Human);
    Ask(*recorder, &GameRecorder::Cleared, [&] { recorder->ClearGames(); });
    const std::vector<GameRow> rows = Rows(*recorder);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Turns, 6);
    recorder.reset();
    EXPECT_EQ(FileBytes(DatabasePath()), before);
    EXPECT_TRUE(KeptAside().isEmpty());
}

// A file another program holds locked is not renamed (its journal would be handed to a new file)
// and not written; the player is told.
TEST_F(Records, LeavesALockedDatabaseAlone)
{
    Open(State::Ready).reset();
    const struct {
        const char* name;
        std::vector<const char*> statements;
    } cases[] = {
        {"a writer in its transaction", {"BEGIN IMMEDIATE"}},
        // Readers are kept out too.
        {"a writer that keeps the file to itself",
            {"PRAGMA locking_mode = EXCLUSIVE", "BEGIN EXCLUSIVE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QSqlDatabase db = Direct(QStringLiteral("holder"));
            QSqlQuery query(db);
            for (const char* statement : c.statements)
                ASSERT_TRUE(query.exec(QString::fromUtf8(statement))) << statement;
            ASSERT_TRUE(query.exec(QStringLiteral(
                "INSERT INTO games (started, level, rules) VALUES ('x', 'y', 'z')")));
            QString notice;
            auto recorder = Open(State::Locked, 50, &notice);
            EXPECT_EQ(notice, GameRecorder::NoticeFor(State::Locked, {}));
            recorder->GameStarted(Level::Normal, "free");
            EXPECT_TRUE(Rows(*recorder).empty());
            recorder.reset();
            EXPECT_TRUE(KeptAside().isEmpty());
            ASSERT_TRUE(query.exec(QStringLiteral("ROLLBACK")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
        auto recorder = Open(State::Ready);
        EXPECT_TRUE(Rows(*recorder).empty());
    }
}
