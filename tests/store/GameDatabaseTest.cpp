// The games database against files it didn't write and against a long run: crafted files opened
// whole, the files' modes, and the write-ahead log's size over hundreds of games.
#include "store/GameDatabase.h"

#include "store/GameRecorder.h"
#include "tests/app/KeptGames.h"
#include "tests/app/Records.h"
#include "tests/store/CraftedDatabases.h"

#include <algorithm>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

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
