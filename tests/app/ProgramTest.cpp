// The real program as a player meets it: started, killed outright in mid-game, started again.
#include "tests/app/KeptGames.h"

#include <functional>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace testing_app;
using Fault = gammon::SavedGame::Fault;

namespace {

class Program : public testing::Test {
protected:
    // The player's data folder, and a runtime folder so that Qt has nothing to warn about.
    QTemporaryDir dataHome;
    QTemporaryDir runtime;

    QString SavePath() const { return dataHome.filePath(QStringLiteral("orvik/nardy/game.json")); }

    void Start(QProcess& process, const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(GAMMON_PROGRAM), arguments);
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // SIGKILL: no handler, no closing of the window, nothing written on the way out.
    static void Kill(QProcess& process)
    {
        process.kill();
        process.waitForFinished(10000);
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
    }

    // Polls the file while the real timer plays, until the game in it is the one looked for.
    bool WaitForSave(const std::function<bool(const gammon::SavedGame&)>& ready)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000) {
            gammon::SavedGame game;
            if (game.FromJson(FileBytes(SavePath())) == Fault::None && ready(game))
                return true;
            QThread::msleep(10);
        }
        return false;
    }

    gammon::SavedGame OnDisk() const
    {
        gammon::SavedGame game;
        EXPECT_EQ(game.FromJson(FileBytes(SavePath())), Fault::None);
        return game;
    }

    // The game the program starts with, as its window holds it.
    gammon::SavedGame Restarted()
    {
        QProcess process;
        Start(process, {QStringLiteral("--print-state")});
        QByteArray printed;
        while (!printed.contains("\n}\n") && process.waitForReadyRead(60000))
            printed += process.readAllStandardOutput();
        Kill(process);
        gammon::SavedGame game;
        EXPECT_EQ(game.FromJson(printed), Fault::None) << printed.toStdString();
        return game;
    }
};

}

TEST_F(Program, HelpListsTheOptions)
{
    QProcess process;
    Start(process, {QStringLiteral("--help")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    const QString help = QString::fromUtf8(process.readAllStandardOutput());
    for (const char* option : {"--help", "--new", "--print-state"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << help.toStdString();
    EXPECT_FALSE(QFile::exists(SavePath()));
}

// Killed in the middle of the computer's play, the game comes back as the file last had it:
// the same position, dice, turn and moves still to fly.
TEST_F(Program, KilledMidGameComesBackWhereItWas)
{
    const gammon::SavedGame start = Kept("24:1 18:2 13:4 8:3 6:5 / 1:2 12:4 17:3 19:5 20:1",
        Dice(0, 0), TurnPhase::RollPause, false);
    ASSERT_TRUE(WriteBytes(SavePath(), start.ToJson()));
    QProcess process;
    Start(process, {});
    ASSERT_TRUE(WaitForSave([](const gammon::SavedGame& game) {
        return (game.Phase == TurnPhase::ComputerMoves && game.PlanIndex >= 1)
            || game.Phase == TurnPhase::HumanTurn;
    }));
    Kill(process);
    const gammon::SavedGame killed = OnDisk();
    EXPECT_NE(killed.Board, start.Board);
    EXPECT_NE(killed.Dice.Values[0], 0);

    EXPECT_EQ(Restarted(), killed);
    EXPECT_TRUE(KeptAside(QFileInfo(SavePath()).absolutePath()).isEmpty());
}

TEST_F(Program, KilledInTheHumansTurnComesBackWithTheSameDice)
{
    QProcess process;
    Start(process, {QStringLiteral("--new")});
    ASSERT_TRUE(WaitForSave(
        [](const gammon::SavedGame& game) { return game.Phase == TurnPhase::HumanTurn; }));
    Kill(process);
    const gammon::SavedGame killed = OnDisk();
    EXPECT_EQ(killed.Board, BoardFromText(InitialPosition));
    EXPECT_EQ(Restarted(), killed);

    // Asked for, a new game replaces it at once.
    QProcess fresh;
    Start(fresh, {QStringLiteral("--new")});
    EXPECT_TRUE(WaitForSave(
        [](const gammon::SavedGame& game) { return game.Phase == TurnPhase::RollPause; }));
    Kill(fresh);
}
