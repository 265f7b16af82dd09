// The games database against files it didn't write and against a long run: crafted files opened
// whole, the files' modes, and the write-ahead log's size over hundreds of games.
#include "store/GameDatabase.h"

#include "store/GameRecorder.h"
#include "tests/app/KeptGames.h"
#include "tests/app/Records.h"
#include "tests/store/CraftedDatabases.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace testing_crafted;
using namespace testing_records;
using testing_app::FileBytes;
using State = GameDatabase::State;

namespace {

class Database : public testing::Test {
protected:
    QTemporaryDir folder;

    QString DatabasePath() const { return folder.filePath(QStringLiteral("games.sqlite")); }

    QStringList KeptFiles() const
    {
        return QDir(folder.path())
            .entryList({QStringLiteral("games-broken-*")}, QDir::Files, QDir::Name);
    }

    void Clear()
    {
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files))
            QFile::remove(folder.filePath(name));
    }

    int32_t UserVersion()
    {
        int32_t version = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "version");
            db.setDatabaseName(DatabasePath());
            QSqlQuery query(db);
            if (db.open() && query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
                version = query.value(0).toInt();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("version"));
        return version;
    }
};

// The group and others' bits of a file's mode.
mode_t SharedBits(const QString& path)
{
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0777;
    return status.st_mode & 077;
}

// Sets the process's umask for a test's span: the modes tested are the program's, not the
// machine's.
class Umask {
public:
    explicit Umask(mode_t mask)
        : Old(::umask(mask))
    {
    }
    ~Umask() { ::umask(Old); }

private:
    mode_t Old;
};

// A folder this process can fill and then not write: a file system of its own remounted read-only
// when root, whom modes don't stop; the folder's and its files' modes otherwise.
class SealedFolder {
public:
    SealedFolder()
    {
        if (::geteuid() != 0)
            return;
        Mounted = ::mount("tmpfs", Path().constData(), "tmpfs", 0, "size=1m,mode=0700") == 0;
        if (!Mounted)
            Why = std::strerror(errno);
    }
    ~SealedFolder()
    {
        if (Mounted)
            ::umount2(Path().constData(), MNT_DETACH);
        else
            Open(Root.path());
    }

    // Empty when the folder can be used.
    std::string Why;
    QString Folder() const { return Root.filePath(QStringLiteral("nardy")); }

    bool Seal()
    {
        if (Mounted)
            return ::mount(nullptr, Path().constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr)
                == 0;
        bool sealed = true;
        for (const QString& name : QDir(Folder()).entryList(QDir::Files))
            sealed = sealed && ::chmod(QFile::encodeName(QDir(Folder()).filePath(name)), 0444) == 0;
        return sealed && ::chmod(QFile::encodeName(Folder()), 0555) == 0;
    }

private:
    QTemporaryDir Root;
    bool Mounted = false;

    QByteArray Path() const { return QFile::encodeName(Root.path()); }
    // So that the temporary folder can be removed.
    void Open(const QString& path) const
    {
        ::chmod(QFile::encodeName(path), 0700);
        for (const QString& name : QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            Open(QDir(path).filePath(name));
    }
};

}

// Each crafted file opened as the recorder opens it: the state, what the player is told, and what
// becomes of the file; a file set aside leaves a new database that takes games.
TEST_F(Database, OpensEveryCraftedFileWithoutHarm)
{
    for (const CraftedCase& c : CraftedCases()) {
        SCOPED_TRACE(c.Name);
        Clear();
        Craft(DatabasePath(), c);
        const QByteArray before = FileBytes(DatabasePath());
        ASSERT_FALSE(before.isEmpty());

        QString keptAs;
        {
            GameDatabase database(folder.path());
            EXPECT_STREQ(StateName(database.Open()), StateName(c.Opened));
            keptAs = database.KeptAs;
            const QString notice = GameRecorder::NoticeFor(database.Current(), keptAs);
            qint64 id = 0;
            const bool started = database.StartGame("normal", "free", Evening, id);
            switch (c.Expected) {
            case Fate::KeptAside:
                EXPECT_TRUE(notice.contains(keptAs)) << notice.toStdString();
                EXPECT_TRUE(started);
                break;
            case Fate::Untouched:
                EXPECT_FALSE(notice.isEmpty());
                EXPECT_FALSE(started);
                break;
            case Fate::Used:
                EXPECT_TRUE(notice.isEmpty()) << notice.toStdString();
                EXPECT_TRUE(started);
                break;
            }
        }
        switch (c.Expected) {
        case Fate::KeptAside:
            ASSERT_FALSE(keptAs.isEmpty());
            EXPECT_EQ(KeptFiles().value(0), QFileInfo(keptAs).fileName());
            EXPECT_EQ(FileBytes(keptAs), before);
            EXPECT_EQ(UserVersion(), GameDatabase::SchemaVersion);
            break;
        case Fate::Untouched:
            EXPECT_TRUE(KeptFiles().isEmpty());
            EXPECT_EQ(FileBytes(DatabasePath()), before);
            break;
        case Fate::Used:
            EXPECT_TRUE(KeptFiles().isEmpty());
            EXPECT_EQ(UserVersion(), GameDatabase::SchemaVersion);
            break;
        }
    }
}

// The history is the player's own, as the kept game is: the file and the journals SQLite keeps
// beside it were made 0644 and anyone on the machine could read every game.
TEST_F(Database, KeepsItsFilesToTheOwner)
{
    const Umask shared(022);
    const MatchGame script = ScriptedGame(7);
    const struct {
        const char* name;
        // A file an older program left readable by all, or none.
        bool older;
    } cases[] = {
        {"a new file", false},
        {"a file left readable by all", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        if (c.older) {
            GameDatabase(folder.path()).Open();
            ASSERT_TRUE(QFile::setPermissions(DatabasePath(),
                QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
            ASSERT_EQ(SharedBits(DatabasePath()), 044u);
        }
        GameRecorder recorder(folder.path());
        Record(recorder, script, 6, Evening);
        // Written while the recorder still holds the file, so that its journals are there.
        EXPECT_EQ(ReadGame(recorder, 1), Expected(1, script, 6, Evening));
        for (const char* suffix : {"", "-wal", "-shm"}) {
            SCOPED_TRACE(suffix);
            const QString path = DatabasePath() + QLatin1String(suffix);
            ASSERT_TRUE(QFileInfo::exists(path));
            EXPECT_EQ(SharedBits(path), 0u);
        }
    }
}

// The write-ahead log grew by every turn and was never cut back while the program ran: on a small
// file system it filled the disk by itself.
TEST_F(Database, KeepsTheLogSmallOverHundredsOfGames)
{
    // Past this the log has outgrown a few checkpoints' worth of turns.
    constexpr qint64 LogBound = 128 * 1024;
    constexpr int Games = 30;
    const MatchGame scripts[] = {ScriptedGame(7), ScriptedGame(13), ScriptedGame(17)};
    const QString log = DatabasePath() + QStringLiteral("-wal");

    GameRecorder recorder(folder.path());
    qint64 largest = 0;
    int32_t turns = 0;
    // Looked at after every write, while the recorder goes on with the next.
    QObject::connect(&recorder, &GameRecorder::Written, [&](qint64, int32_t) {
        largest = std::max(largest, QFileInfo(log).size());
        ++turns;
    });
    for (int game = 0; game < Games; ++game) {
        const MatchGame& script = scripts[game % 3];
        Record(recorder, script, script.Turns.size(), Evening.addDays(game));
    }
    EXPECT_EQ(Rows(recorder).size(), static_cast<size_t>(Games));
    ASSERT_TRUE(QFileInfo::exists(log));
    EXPECT_GT(turns, Games * 20);
    EXPECT_LT(largest, LogBound) << "after " << turns << " writes";
    EXPECT_LT(QFileInfo(log).size(), LogBound);
}

// A games file this process can't write was taken as one that could not be opened: the history
// wasn't shown at all, though SQLite reads it. It is read as it is, and nothing is asked of it.
TEST(ReadOnlyDatabase, IsReadAndNeverWritten)
{
    SealedFolder sealed;
    if (!sealed.Why.empty())
        GTEST_SKIP() << "no tmpfs could be mounted here (" << sealed.Why << ")";
    const MatchGame scripts[] = {ScriptedGame(7), ScriptedGame(13)};
    const size_t played[] = {scripts[0].Turns.size(), 9};
    Statistics statistics;
    std::vector<double> series;
    std::vector<GameRow> rows;
    {
        GameRecorder recorder(sealed.Folder());
        for (size_t g = 0; g < 2; ++g)
            Record(recorder, scripts[g], played[g], Evening.addDays(static_cast<int>(g)));
        rows = Rows(recorder);
        const QList<QVariant> answer
            = Ask(recorder, &GameRecorder::StatisticsReady, [&] { recorder.AskStatistics(10); });
        statistics = answer.value(0).value<Statistics>();
        series = answer.value(1).value<std::vector<double>>();
    }
    ASSERT_EQ(rows.size(), 2u);
    const QString path = QDir(sealed.Folder()).filePath(QStringLiteral("games.sqlite"));
    const QStringList files = QDir(sealed.Folder()).entryList(QDir::Files, QDir::Name);
    const QByteArray before = FileBytes(path);
    ASSERT_TRUE(sealed.Seal());

    {
        GameRecorder recorder(sealed.Folder());
        QSignalSpy opened(&recorder, &GameRecorder::Opened);
        QSignalSpy notices(&recorder, &GameRecorder::Notice);
        QSignalSpy written(&recorder, &GameRecorder::Written);
        ASSERT_TRUE(opened.wait(Deadline));
        EXPECT_STREQ(
            StateName(opened.value(0).value(0).value<State>()), StateName(State::ReadOnly));

        EXPECT_EQ(Rows(recorder), rows);
        const QList<QVariant> answer
            = Ask(recorder, &GameRecorder::StatisticsReady, [&] { recorder.AskStatistics(10); });
        EXPECT_EQ(answer.value(0).value<Statistics>(), statistics);
        EXPECT_EQ(answer.value(1).value<std::vector<double>>(), series);
        for (size_t g = 0; g < 2; ++g)
            EXPECT_EQ(ReadGame(recorder, static_cast<qint64>(g + 1)),
                Expected(static_cast<qint64>(g + 1), scripts[g], played[g],
                    Evening.addDays(static_cast<int>(g))));

        // Played on: every write is left unasked, so none fails and none waits to be tried again.
        const MatchGame next = ScriptedGame(17);
        for (int game = 0; game < 3; ++game) {
            Record(recorder, next, next.Turns.size() - 1, Evening.addDays(5 + game));
            recorder.HintUsed();
            recorder.TurnJudged(1, 0.5);
            recorder.GameEnded(Winner::Computer, Evening.addDays(6 + game));
        }
        EXPECT_EQ(Rows(recorder), rows);
        EXPECT_EQ(written.size(), 0);
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(
            notices.value(0).value(0).toString(), GameRecorder::NoticeFor(State::ReadOnly, {}));
        EXPECT_EQ(GameRecorder::NoticeFor(State::ReadOnly, {}),
            QString::fromUtf8(
                "История партий открыта только для чтения: новые партии не записываются."));
    }
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(QDir(sealed.Folder()).entryList(QDir::Files, QDir::Name), files);
}
