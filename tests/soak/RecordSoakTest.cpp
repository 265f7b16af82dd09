// RecordSoakTest: the real game session, playing both sides at full speed with its kept game and
// its record in one folder, killed outright at random moments over and over. After every kill
// both stores are whole and agree: the kept game reads back, the database passes SQLite's own
// check, every game is in it once, every game's turns follow from its start, and every game whose
// end was recorded is still there, ended.
#include "store/GameDatabase.h"
#include "store/GameReplay.h"
#include "store/SavedGame.h"

#include <map>
#include <random>
#include <set>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace gammon;

namespace {

// Long enough for a loaded two-core machine; a start takes well under a second.
constexpr int ProbeDeadline = 60000;
constexpr int Kills = 120;

// What the probe's games database holds, read as another program would.
struct Recorded {
    bool Whole = false;
    // Games by their start: how many have it, and whether the last of them has ended with a
    // winner.
    std::map<QString, int> Starts;
    std::set<QString> Won;
    // Games whose turns don't all follow from their start, or whose winner isn't the side that
    // bore off: "start: why".
    QStringList Broken;
};

Recorded ReadRecord(const QString& path)
{
    Recorded record;
    const QString name = QStringLiteral("soak");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        QSqlQuery query(db);
        record.Whole = db.open() && query.exec(QStringLiteral("PRAGMA integrity_check"))
            && query.next() && query.value(0).toString() == QLatin1String("ok");
        QSqlQuery games(db);
        games.exec(QStringLiteral("SELECT id, started, rules, start_position, winner FROM games"));
        while (games.next()) {
            const QString started = games.value(1).toString();
            ++record.Starts[started];
            std::optional<TGammonBoard> from;
            if (!games.value(3).isNull()) {
                TGammonBoard board;
                if (!GameDatabase::ReadStoredBoard(games.value(3).toString(), board))
                    record.Broken += started + QStringLiteral(": its start can't be read");
                from = board;
            }
            std::vector<RecordedTurn> turns;
            QSqlQuery read(db);
            read.prepare(QStringLiteral(
                "SELECT side, die1, die2, moves FROM turns WHERE game = ? ORDER BY number"));
            read.addBindValue(games.value(0));
            read.exec();
            while (read.next()) {
                RecordedTurn turn;
                turn.Mover = read.value(0).toString() == QLatin1String("human") ? Side::Human
                                                                                : Side::Computer;
                turn.Dice[0] = read.value(1).toInt();
                turn.Dice[1] = read.value(2).toInt();
                GameDatabase::ReadStoredMoves(read.value(3).toString(), turn.Moves);
                turns.push_back(turn);
            }
            const Rules rules
                = RulesNamed(games.value(2).toString().toStdString()).value_or(Rules::Free);
            const GameReplay replay = ReplayTurns(turns, rules, from);
            if (replay.Followed() != static_cast<int32_t>(turns.size()))
                record.Broken += QStringLiteral("%1: turn %2 of %3 doesn't follow")
                                     .arg(started)
                                     .arg(replay.Followed() + 1)
                                     .arg(turns.size());
            const QString winner = games.value(4).toString();
            const bool human = winner == QLatin1String("human");
            if (human || winner == QLatin1String("computer")) {
                if (!replay.After.HasWon(human ? 0 : 1))
                    record.Broken += started + QStringLiteral(": won by a side that didn't");
                record.Won.insert(started);
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return record;
}

class RecordSoak : public testing::Test {
protected:
    QTemporaryDir folder;
    QTemporaryDir settings;
    // Games whose end the probe saw recorded, by their start.
    std::set<QString> recorded;

    QString Data() const { return folder.filePath(QStringLiteral("nardy")); }

    void Start(QProcess& probe, int seed, const QString& mode)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(GAMMON_SESSION_PROBE), {Data(), QString::number(seed), mode});
        ASSERT_TRUE(probe.waitForStarted(ProbeDeadline));
    }

    // Takes in the probe's lines; false once it has ended.
    bool ReadLines(QProcess& probe, int& lines)
    {
        if (!probe.canReadLine() && !probe.waitForReadyRead(ProbeDeadline))
            return false;
        while (probe.canReadLine()) {
            const QByteArray line = probe.readLine().trimmed();
            ++lines;
            if (line.startsWith("recorded "))
                recorded.insert(QString::fromLatin1(line.mid(9)));
            EXPECT_FALSE(line == "faulted");
        }
        return true;
    }

    // Both stores after a kill, or at the end.
    void CheckStores()
    {
        const QString kept = QDir(Data()).filePath(QStringLiteral("game.json"));
        SavedGame game;
        if (QFile::exists(kept)) {
            QFile file(kept);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(game.FromJson(file.readAll()), SavedGame::Fault::None);
        }
        // A game whose end reached the record and not the kept game is taken up before its
        // last turn: the record takes the turn back until it is played again.
        const QString takenUp = game.Phase == TurnPhase::GameOver
            ? QString()
            : game.Started.toString(Qt::ISODateWithMs);
        const Recorded record = ReadRecord(QDir(Data()).filePath(QStringLiteral("games.sqlite")));
        EXPECT_TRUE(record.Whole);
        EXPECT_EQ(record.Broken, QStringList());
        for (const auto& [started, count] : record.Starts)
            EXPECT_EQ(count, 1) << started.toStdString();
        for (const QString& started : recorded)
            EXPECT_TRUE(record.Won.count(started) || started == takenUp) << started.toStdString();
    }
};

}

TEST_F(RecordSoak, KillsAtRandomLeaveBothStoresWholeAndAgreeing)
{
    std::mt19937 random(20240612);
    // Killed once it has printed this many lines: from its very start to a few games on.
    std::uniform_int_distribution<int> linesBeforeKill(1, 600);
    for (int kill = 0; kill < Kills; ++kill) {
        SCOPED_TRACE(kill);
        QProcess probe;
        Start(probe, kill, QStringLiteral("play"));
        const int target = linesBeforeKill(random);
        int lines = 0;
        while (lines < target && ReadLines(probe, lines)) { }
        ASSERT_EQ(probe.state(), QProcess::Running) << probe.readAllStandardError().toStdString();
        probe.kill();
        ASSERT_TRUE(probe.waitForFinished(ProbeDeadline));
        while (probe.canReadLine() || probe.bytesAvailable() > 0) {
            if (!ReadLines(probe, lines))
                break;
        }
        CheckStores();
        if (HasFailure())
            return;
    }
    // Taken up once more and played to its end, the last game is recorded too.
    QProcess probe;
    Start(probe, Kills, QStringLiteral("finish"));
    int lines = 0;
    while (ReadLines(probe, lines)) { }
    ASSERT_TRUE(probe.state() == QProcess::NotRunning || probe.waitForFinished(ProbeDeadline));
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    CheckStores();
    std::printf("[ soak     ] %d kills, %zu games recorded to their end\n", Kills, recorded.size());
}
