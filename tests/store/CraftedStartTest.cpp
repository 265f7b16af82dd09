// The real program started over each crafted games database: it plays on, and the file is set
// aside, left as it was or taken, as the database's own tests expect. The notice itself is shown in
// a box no other process can read; GameDatabaseTest checks its text.
#include "tests/app/KeptGames.h"
#include "tests/store/CraftedDatabases.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace testing_crafted;
using namespace testing_app;

namespace {

// Long enough for a loaded two-core machine; a start takes well under a second.
constexpr int StartDeadline = 60000;

// The turns in the database at `path`, read as another program would; -1 when it has none to read.
int32_t TurnsIn(const QString& path)
{
    int32_t turns = -1;
    const QString name = QStringLiteral("looker");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1000"));
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("SELECT count(*) FROM turns")) && query.next())
            turns = query.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(name);
    return turns;
}

}

// A negative version killed the program at every start; a file without its tables or another
// program's was taken and then failed, or had the program's tables added to it.
TEST(CraftedStart, PlaysOnOverEveryCraftedDatabase)
{
    for (const CraftedCase& c : CraftedCases()) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dataHome;
        QTemporaryDir runtime;
        const QString folder = dataHome.filePath(QStringLiteral("orvik/nardy"));
        const QString database = QDir(folder).filePath(QStringLiteral("games.sqlite"));
        const QString kept = QDir(folder).filePath(QStringLiteral("game.json"));
        ASSERT_TRUE(QDir().mkpath(folder));
        Craft(database, c);
        const QByteArray before = FileBytes(database);
        // The computer to roll from the start: its turn begins the game in the database with no
        // player at the keys.
        ASSERT_TRUE(WriteBytes(
            kept, Kept(InitialPosition, Dice(6, 0), TurnPhase::RollPause, false).ToJson()));

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), runtime.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(GAMMON_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted(StartDeadline));

        // Until the computer's turn is in the database, or, for a file not to be written, has been
        // handed to the recorder, which opened the file first.
        QElapsedTimer waited;
        waited.start();
        bool reached = false;
        while (
            !reached && program.state() == QProcess::Running && waited.elapsed() < StartDeadline) {
            if (c.Expected == Fate::Untouched) {
                gammon::SavedGame game;
                reached = game.FromJson(FileBytes(kept)) == gammon::SavedGame::Fault::None
                    && game.Phase == TurnPhase::HumanTurn;
            } else {
                reached = TurnsIn(database) >= 1;
            }
            if (!reached)
                QThread::msleep(10);
        }
        const bool running = program.state() == QProcess::Running;
        program.kill();
        program.waitForFinished(StartDeadline);
        EXPECT_TRUE(running) << "exit " << program.exitCode() << ", status " << program.exitStatus()
                             << "\n"
                             << program.readAllStandardError().toStdString();
        EXPECT_TRUE(reached);

        const QStringList keptAside = QDir(folder).entryList(
            {QStringLiteral("games-broken-*.sqlite")}, QDir::Files, QDir::Name);
        switch (c.Expected) {
        case Fate::KeptAside:
            ASSERT_EQ(keptAside.size(), 1);
            EXPECT_EQ(FileBytes(QDir(folder).filePath(keptAside[0])), before);
            break;
        case Fate::Untouched:
            EXPECT_TRUE(keptAside.isEmpty());
            EXPECT_EQ(FileBytes(database), before);
            EXPECT_EQ(TurnsIn(database), 0);
            break;
        case Fate::Used:
            EXPECT_TRUE(keptAside.isEmpty());
            break;
        }
    }
}
