// The real program as a player meets it: started, killed outright in mid-game, started again.
#include "tests/app/KeptGames.h"

#include <fcntl.h>
#include <functional>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

    QString SaveFolder() const { return dataHome.filePath(QStringLiteral("orvik/nardy")); }

    void Start(QProcess& process, const QStringList& arguments,
        const QProcessEnvironment& base = QProcessEnvironment::systemEnvironment())
    {
        QProcessEnvironment environment = base;
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), runtime.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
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

namespace {

struct CommandCase {
    const char* Name;
    QStringList Arguments;
    // "ru" or "en".
    const char* Language;
    // Without a display, where the case needs none.
    bool NoDisplay;
    int Status;
    // Lines looked for in stdout and in stderr; the other stream must stay empty.
    QStringList Out;
    QStringList Error;
};

}

// --help without a display failed with the no-display message; an unknown option was refused
// in English whatever the desktop's language, without naming --help; --version was unknown;
// a stray argument was ignored. An unknown option without a display was answered with the
// no-display message, and -platform without its value started the game anyway.
TEST_F(Program, CommandLineIsAnsweredPlainly)
{
    const CommandCase cases[] = {
        {"help without a display", {QStringLiteral("--help")}, "ru", true, 0,
            {QStringLiteral("Использование: gammon [параметры]"), QStringLiteral("--version"),
                QStringLiteral("--new"), QStringLiteral("--print-state")},
            {}},
        {"help in English", {QStringLiteral("-h")}, "en", true, 0,
            {QStringLiteral("Usage: gammon [options]"), QStringLiteral("--print-state")}, {}},
        {"version without a display", {QStringLiteral("--version")}, "ru", true, 0,
            {QStringLiteral("gammon 1.2 (Нарды Orvik 1.2)")}, {}},
        {"help wins over a stray argument", {QStringLiteral("x"), QStringLiteral("--help")}, "en",
            true, 0, {QStringLiteral("Usage: gammon [options]")}, {}},
        {"unknown option, in Russian", {QStringLiteral("--nwe")}, "ru", false, 2, {},
            {QStringLiteral("gammon: неизвестный параметр «--nwe». Список параметров: gammon "
                            "--help")}},
        {"unknown option, in English", {QStringLiteral("--new"), QStringLiteral("-x")}, "en", false,
            2, {},
            {QStringLiteral("gammon: unknown option “-x”. For the list of options: gammon "
                            "--help")}},
        {"stray argument", {QStringLiteral("game.json")}, "ru", false, 2, {},
            {QStringLiteral("gammon: лишний аргумент «game.json»: игра не открывает файлов. "
                            "Список параметров: gammon --help")}},
        {"an option after -- is an argument", {QStringLiteral("--"), QStringLiteral("--new")}, "en",
            false, 2, {},
            {QStringLiteral("gammon: unexpected argument “--new”: the game opens no files. For "
                            "the list of options: gammon --help")}},
        {"unknown option without a display", {QStringLiteral("--nwe")}, "ru", true, 2, {},
            {QStringLiteral("gammon: неизвестный параметр «--nwe». Список параметров: gammon "
                            "--help")}},
        {"a Qt option without its value", {QStringLiteral("-platform")}, "ru", false, 2, {},
            {QStringLiteral("gammon: параметру «-platform» нужно значение. Список параметров: "
                            "gammon --help")}},
        {"a Qt option with two dashes, without its value or a display",
            {QStringLiteral("--new"), QStringLiteral("--style")}, "ru", true, 2, {},
            {QStringLiteral("gammon: параметру «--style» нужно значение. Список параметров: "
                            "gammon --help")}},
        {"a Qt option's value goes with it",
            {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--nwe")},
            "ru", true, 2, {},
            {QStringLiteral("gammon: неизвестный параметр «--nwe». Список параметров: gammon "
                            "--help")}},
        {"a value joined to a Qt option", {QStringLiteral("-style=fusion"), QStringLiteral("x")},
            "ru", true, 2, {},
            {QStringLiteral("gammon: лишний аргумент «x»: игра не открывает файлов. Список "
                            "параметров: gammon --help")}},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("LANG"),
            QString::fromLatin1(c.Language) == QStringLiteral("ru")
                ? QStringLiteral("ru_RU.UTF-8")
                : QStringLiteral("en_GB.UTF-8"));
        if (c.NoDisplay) {
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                environment.remove(QString::fromLatin1(name));
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        }
        QProcess process;
        Start(process, c.Arguments, environment);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.Status);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString error = QString::fromUtf8(process.readAllStandardError());
        for (const QString& line : c.Out)
            EXPECT_TRUE(out.contains(line)) << line.toStdString() << " in " << out.toStdString();
        for (const QString& line : c.Error)
            EXPECT_TRUE(error.split(u'\n').contains(line))
                << line.toStdString() << " in " << error.toStdString();
        EXPECT_EQ(out.isEmpty(), c.Out.isEmpty()) << out.toStdString();
        EXPECT_EQ(error.isEmpty(), c.Error.isEmpty()) << error.toStdString();
        EXPECT_FALSE(QFile::exists(SavePath()));
    }
}

// Started twice, both windows showed the same game and each saved over the other. The second
// start now asks the first to show its window and leaves, writing nothing; --new is passed on
// to the running game as its question.
TEST_F(Program, SecondStartShowsTheFirstWindowAndLeaves)
{
    // Under way, so that --new only asks the question.
    const gammon::SavedGame waiting = Kept(
        "24:1 18:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5", Dice(0, 5), TurnPhase::HumanTurn, true);
    ASSERT_TRUE(WriteBytes(SavePath(), waiting.ToJson()));
    QProcess first;
    Start(first, {});
    // The first holds the folder once its lock is there; it listens from then on.
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(QDir(SaveFolder()).filePath(QStringLiteral("game.lock")))
        && !waited.hasExpired(60000))
        QThread::msleep(10);

    for (const QStringList& arguments : {QStringList {}, QStringList {QStringLiteral("--new")}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        QProcess second;
        Start(second, arguments);
        ASSERT_TRUE(second.waitForFinished(60000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_TRUE(
            QString::fromUtf8(second.readAllStandardError()).contains(QStringLiteral("gammon: ")));
        EXPECT_EQ(first.state(), QProcess::Running);
        // The human's turn goes on in the first window: the file still holds it.
        EXPECT_EQ(OnDisk(), waiting);
    }
    Kill(first);
}

// Where the holder of the folder doesn't answer, the second start says so and touches nothing.
TEST_F(Program, SecondStartWhereTheFirstDoesNotAnswerLeavesTheGame)
{
    const QByteArray game = ComputerMidPlay().ToJson();
    ASSERT_TRUE(WriteBytes(SavePath(), game));
    // The lock held by a process that never listens: this test.
    const int holder = ::open(
        QFile::encodeName(QDir(SaveFolder()).filePath(QStringLiteral("game.lock"))).constData(),
        O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);

    QProcess second;
    Start(second, {QStringLiteral("--new")});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 1);
    const QString said = QString::fromUtf8(second.readAllStandardError());
    EXPECT_TRUE(said.contains(SaveFolder())) << said.toStdString();
    EXPECT_EQ(FileBytes(SavePath()), game);
    EXPECT_EQ(QDir(SaveFolder()).entryList(QDir::Files),
        (QStringList {QStringLiteral("game.json"), QStringLiteral("game.lock")}));
    ::close(holder);
}

// A save killed before its rename left game.json.XXXXXX in the folder for good; the next start
// clears it away and takes up the game.
TEST_F(Program, StartRemovesWhatAKilledSaveLeft)
{
    ASSERT_TRUE(WriteBytes(SavePath(), ComputerMidPlay().ToJson()));
    const QString stray = QDir(SaveFolder()).filePath(QStringLiteral("game.json.Xy12Zq"));
    ASSERT_TRUE(WriteBytes(stray, "{\"version\": 1"));
    EXPECT_EQ(Restarted(), ComputerMidPlay());
    EXPECT_FALSE(QFile::exists(stray));
}

// Killed at random moments while the computer plays and the file changes several times a
// second, the program leaves the old game or the new one: never a torn, empty or stray file.
TEST_F(Program, RandomKillsLeaveAWholeGame)
{
    const gammon::SavedGame start = Kept("24:1 18:2 13:4 8:3 6:5 / 1:2 12:4 17:3 19:5 20:1",
        Dice(0, 0), TurnPhase::RollPause, false);
    ASSERT_TRUE(WriteBytes(SavePath(), start.ToJson()));
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delay(0, 1500);
    for (int kill = 0; kill < 12; ++kill) {
        SCOPED_TRACE(kill);
        QProcess process;
        Start(process, {});
        QThread::msleep(delay(random));
        Kill(process);
        const gammon::SavedGame killed = OnDisk();
        EXPECT_EQ(killed.Check(), Fault::None);
        QStringList names = QDir(SaveFolder()).entryList(QDir::Files);
        names.removeOne(QStringLiteral("game.lock"));
        names.removeOne(QStringLiteral("game.json"));
        // What a kill between the last two steps leaves, gone at the next start.
        names.removeIf(
            [](const QString& name) { return name.startsWith(QStringLiteral("game.json.")); });
        // The games database and its journal, which SQLite keeps whole across a kill.
        for (const char* file : {"games.sqlite", "games.sqlite-wal", "games.sqlite-shm"})
            names.removeOne(QString::fromLatin1(file));
        EXPECT_TRUE(names.isEmpty()) << names.join(u' ').toStdString();
    }
}

// A regression: a FIFO where the settings are kept held the start for good, with no window and
// no word, since Qt opened it and waited for a writer. The program starts with default settings
// instead and says which file it passed over.
TEST_F(Program, SettingsThatAreNoFileDontHoldTheStart)
{
    const struct {
        const char* Name;
        const char* File;
    } cases[] = {
        {"the program's own settings", "orvik/nardy.conf"},
        {"the settings Qt reads for every program of the maker", "orvik.conf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString settings = QDir(runtime.path()).filePath(QString::fromLatin1(c.File));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).absolutePath()));
        ASSERT_EQ(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
        QProcess process;
        Start(process, {QStringLiteral("--print-state")});
        QByteArray printed;
        while (!printed.contains("\n}\n") && process.waitForReadyRead(30000))
            printed += process.readAllStandardOutput();
        Kill(process);
        gammon::SavedGame game;
        EXPECT_EQ(game.FromJson(printed), Fault::None) << printed.toStdString();
        const QString said = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(said.contains(settings)) << said.toStdString();
        ASSERT_TRUE(QFile::remove(settings));
    }
}
