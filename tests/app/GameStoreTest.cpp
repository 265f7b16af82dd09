#include "store/GameStore.h"

#include "tests/app/KeptGames.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace testing_app;
using Found = gammon::GameStore::Found;

namespace {

class GameStore : public testing::Test {
protected:
    QTemporaryDir folder;
    gammon::GameStore store {folder.path()};

    QString FilePath() const { return store.FilePath(); }
};

}

TEST_F(GameStore, MissingFileIsNothingAndTheFirstSaveMakesTheFolder)
{
    gammon::GameStore nested(folder.filePath(QStringLiteral("orvik/nardy")));
    gammon::SavedGame game;
    EXPECT_EQ(nested.Load(game), Found::Nothing);
    EXPECT_TRUE(nested.Save(ComputerMidPlay()));
    EXPECT_EQ(FileBytes(nested.FilePath()), ComputerMidPlay().ToJson());
    EXPECT_EQ(QFileInfo(nested.FilePath()).fileName(), QStringLiteral("game.json"));

    gammon::GameStore again(folder.filePath(QStringLiteral("orvik/nardy")));
    EXPECT_EQ(again.Load(game), Found::Game);
    EXPECT_EQ(game, ComputerMidPlay());
    // Nothing is left beside the file.
    EXPECT_EQ(QDir(folder.filePath(QStringLiteral("orvik/nardy"))).entryList(QDir::Files),
        QStringList {QStringLiteral("game.json")});
}

TEST_F(GameStore, FinishedGameIsFoundAsFinished)
{
    ASSERT_TRUE(WriteBytes(
        FilePath(), Kept("off:15 / 1:15", Dice(0, 0), TurnPhase::GameOver, false).ToJson()));
    gammon::SavedGame game;
    EXPECT_EQ(store.Load(game), Found::FinishedGame);
    EXPECT_TRUE(KeptAside(folder.path()).isEmpty());
}

// Every bad file, however bad, is moved to a name of its own with every byte as it was, and the
// next save makes a new file in its place.
TEST_F(GameStore, BadFilesAreKeptAsideByteForByte)
{
    QList<QByteArray> bad = {"", "\xff\xfe\x00garbage", QByteArray(100 * 1024, ' ')};
    const QByteArray good = ComputerMidPlay().ToJson();
    for (qsizetype length = 0; length <= good.lastIndexOf('}'); ++length)
        bad.append(good.left(length));
    gammon::SavedGame impossible = ComputerMidPlay();
    impossible.Board.Points[0][TGammonBoard::Off] = 1;
    bad.append(impossible.ToJson());

    QStringList names;
    for (const QByteArray& text : bad) {
        SCOPED_TRACE(text.left(80).toStdString());
        ASSERT_TRUE(WriteBytes(FilePath(), text));
        gammon::GameStore fresh(folder.path());
        gammon::SavedGame game;
        ASSERT_EQ(fresh.Load(game), Found::BadFile);
        EXPECT_NE(fresh.LastFault, gammon::SavedGame::Fault::None);
        EXPECT_FALSE(QFile::exists(FilePath()));
        ASSERT_FALSE(fresh.KeptAs.isEmpty());
        EXPECT_FALSE(names.contains(fresh.KeptAs));
        names.append(fresh.KeptAs);
        EXPECT_EQ(FileBytes(fresh.KeptAs), text);
    }
    EXPECT_EQ(KeptAside(folder.path()).size(), bad.size());

    EXPECT_TRUE(store.Save(ComputerMidPlay()));
    EXPECT_EQ(FileBytes(FilePath()), good);
    EXPECT_EQ(FileBytes(names.last()), bad.last());
}

TEST_F(GameStore, UnreadableFileIsBadToo)
{
    // A folder where the file should be can't be read as one.
    ASSERT_TRUE(QDir().mkpath(FilePath()));
    gammon::SavedGame game;
    EXPECT_EQ(store.Load(game), Found::BadFile);
    EXPECT_TRUE(QFileInfo(store.KeptAs).isDir());
    EXPECT_TRUE(store.Save(ComputerMidPlay()));
}

// When the bad file can't be moved aside, writing would destroy it: nothing is written.
TEST_F(GameStore, NeverWritesOverABadFileItCouldNotMoveAside)
{
    // Every name it could take, this second and the next few, is taken already.
    const QDateTime now = QDateTime::currentDateTime();
    for (int second = 0; second < 3; ++second) {
        const QString stamp = now.addSecs(second).toString(QStringLiteral("yyyyMMdd-HHmmss"));
        ASSERT_TRUE(
            WriteBytes(folder.filePath(QStringLiteral("game-broken-%1.json").arg(stamp)), ""));
        for (int n = 2; n <= 1000; ++n)
            ASSERT_TRUE(WriteBytes(
                folder.filePath(QStringLiteral("game-broken-%1-%2.json").arg(stamp).arg(n)), ""));
    }
    ASSERT_TRUE(WriteBytes(FilePath(), "not a game"));
    gammon::SavedGame game;
    EXPECT_EQ(store.Load(game), Found::BadFile);
    EXPECT_TRUE(store.KeptAs.isEmpty());
    EXPECT_FALSE(store.Save(ComputerMidPlay()));
    EXPECT_EQ(FileBytes(FilePath()), "not a game");
}

TEST_F(GameStore, SaveFailsWhereNoFolderCanBeMade)
{
    // Even root can't make a folder inside a plain file.
    ASSERT_TRUE(WriteBytes(folder.filePath(QStringLiteral("plain")), "x"));
    gammon::GameStore blocked(folder.filePath(QStringLiteral("plain/nardy")));
    gammon::SavedGame game;
    EXPECT_EQ(blocked.Load(game), Found::Nothing);
    EXPECT_FALSE(blocked.Save(ComputerMidPlay()));
    EXPECT_FALSE(blocked.Save(Kept(InitialPosition, Dice(1, 2), TurnPhase::HumanTurn, true)));
    EXPECT_FALSE(gammon::GameStore(QString()).Save(ComputerMidPlay()));
}

// A tick that changes nothing must cost nothing: only a game that differs is written.
TEST_F(GameStore, WritesOnlyWhatChanged)
{
    ASSERT_TRUE(WriteBytes(FilePath(), ComputerMidPlay().ToJson()));
    gammon::SavedGame game;
    ASSERT_EQ(store.Load(game), Found::Game);
    ASSERT_TRUE(QFile::remove(FilePath()));
    EXPECT_TRUE(store.Save(ComputerMidPlay()));
    EXPECT_FALSE(QFile::exists(FilePath()));

    const gammon::SavedGame landed
        = ComputerPlaying(InitialPosition, Dice(6, 5), {{24, 18, 6}, {18, 13, 5}}, 2);
    EXPECT_TRUE(store.Save(landed));
    EXPECT_EQ(FileBytes(FilePath()), landed.ToJson());
}

// A save that failed was recorded as written, so the same game was never tried again: once the
// folder could be made, nothing was written and an older game came back at the next start.
TEST_F(GameStore, FailedSaveIsTriedAgain)
{
    const QString plain = folder.filePath(QStringLiteral("plain"));
    ASSERT_TRUE(WriteBytes(plain, "x"));
    gammon::GameStore blocked(folder.filePath(QStringLiteral("plain/nardy")));
    EXPECT_FALSE(blocked.Save(ComputerMidPlay()));
    EXPECT_EQ(blocked.SaveError, ENOTDIR);

    ASSERT_TRUE(QFile::remove(plain));
    EXPECT_TRUE(blocked.Save(ComputerMidPlay()));
    EXPECT_EQ(FileBytes(blocked.FilePath()), ComputerMidPlay().ToJson());
}

// A save killed between writing its new file and renaming it over the old one left
// `game.json.XXXXXX` beside the game for good. Files of other names are the player's.
TEST_F(GameStore, StraysOfAnInterruptedSaveGoAtLoad)
{
    ASSERT_TRUE(WriteBytes(FilePath(), ComputerMidPlay().ToJson()));
    const QStringList strays {
        QStringLiteral("game.json.aB3dE9"), QStringLiteral("game.json.000000")};
    const QStringList others {QStringLiteral("game.json.bak"), QStringLiteral("game.json.aB3dE9x"),
        QStringLiteral("notes.json.aB3dE9"), QStringLiteral("game-broken-20240101-120000.json")};
    for (const QString& name : strays + others)
        ASSERT_TRUE(WriteBytes(folder.filePath(name), "{\"version\": 1, \"pha"));

    gammon::SavedGame game;
    EXPECT_EQ(store.Load(game), Found::Game);
    EXPECT_EQ(game, ComputerMidPlay());
    QStringList expected = others;
    expected.append(QStringLiteral("game.json"));
    expected.sort();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name), expected);
}

namespace {

// The files of a folder, but for the game's own.
QStringList Beside(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    names.removeOne(QStringLiteral("game.json"));
    return names;
}

// A file system of 64 KB of its own, mounted where the test can fill it; needs root.
class SmallDisk : public testing::Test {
protected:
    QTemporaryDir mountPoint;
    bool mounted = false;

    void SetUp() override
    {
        mounted = ::mount("tmpfs", mountPoint.path().toLocal8Bit().constData(), "tmpfs", 0,
                      "size=64k,mode=0700")
            == 0;
        if (!mounted)
            GTEST_SKIP() << "no tmpfs could be mounted here (" << std::strerror(errno)
                         << "); FailedWriteLeavesTheOldFile covers the failure";
    }

    void TearDown() override
    {
        if (mounted)
            ::umount2(mountPoint.path().toLocal8Bit().constData(), MNT_DETACH);
    }

    // Fills the file system to the last byte.
    void Fill()
    {
        QFile filler(mountPoint.filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) { }
        const QByteArray byte(1, 'x');
        while (filler.write(byte) == 1) { }
    }
};

}

// On a full disk the save wrote nothing into its new file, yet its commit reported success and
// renamed the empty file over the game: the next start found it damaged and began afresh.
TEST_F(SmallDisk, FullDiskLeavesTheOldFileAndSavesOnceThereIsRoom)
{
    gammon::GameStore store(mountPoint.filePath(QStringLiteral("nardy")));
    const gammon::SavedGame old = ComputerMidPlay();
    const gammon::SavedGame next
        = ComputerPlaying(InitialPosition, Dice(6, 5), {{24, 18, 6}, {18, 13, 5}}, 2);
    ASSERT_TRUE(store.Save(old));
    Fill();

    EXPECT_FALSE(store.Save(next));
    EXPECT_EQ(store.SaveError, ENOSPC);
    EXPECT_EQ(FileBytes(store.FilePath()), old.ToJson());
    EXPECT_TRUE(Beside(store.FolderPath()).isEmpty());

    ASSERT_TRUE(QFile::remove(mountPoint.filePath(QStringLiteral("filler"))));
    EXPECT_TRUE(store.Save(next));
    EXPECT_EQ(FileBytes(store.FilePath()), next.ToJson());
}

// The same failure without a file system of its own: a file size limit makes every write past
// its first bytes fail, so the new file's data never gets out of the process, as on a full disk.
TEST_F(GameStore, FailedWriteLeavesTheOldFile)
{
    const gammon::SavedGame old = ComputerMidPlay();
    ASSERT_TRUE(store.Save(old));

    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    tight.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    const bool written = store.Save(PlayableGames()[0].second);
    const int error = store.SaveError;
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(FileBytes(FilePath()), old.ToJson());
    EXPECT_TRUE(Beside(folder.path()).isEmpty());
    EXPECT_TRUE(store.Save(PlayableGames()[0].second));
    EXPECT_EQ(FileBytes(FilePath()), PlayableGames()[0].second.ToJson());
}
