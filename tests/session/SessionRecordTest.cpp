// SessionRecordTest: the games database beside the session's kept game when the disk fills in the
// middle of play, and when the kept game is one the database never saw.
#include "session/GameSession.h"
#include "store/GameRecorder.h"
#include "store/GameReplay.h"
#include "store/GameStore.h"
#include "store/GameWriter.h"
#include "tests/session/SessionPlay.h"
#include "tests/support/BoardText.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/mount.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace testing_session;
using gammon::RecordedGame;
using gammon::RecordedTurn;

namespace {

const QString NotKept
    = QStringLiteral("Не удалось записать партию в журнал партий. Игра продолжается.");
const QString KeptAgain = QStringLiteral("Запись партий снова ведётся.");

// The turns' plays, without the coach's word or the times.
std::vector<RecordedTurn> Plays(std::vector<RecordedTurn> turns)
{
    for (RecordedTurn& turn : turns) {
        turn.Loss.reset();
        turn.Played = QDateTime();
    }
    return turns;
}

// Every game in the session's record, oldest first.
std::vector<RecordedGame> RecordedGames(GameSession& session)
{
    std::vector<RecordedGame> games;
    std::vector<gammon::GameRow> rows = ListedGames(*session.Recorder);
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (std::optional<RecordedGame> game = ReadGame(*session.Recorder, row->Id))
            games.push_back(*game);
    return games;
}

// A disk that fills and empties again: a file system of 4 MB of its own, mounted where a
// filler can take every byte (root, as CI runs); elsewhere a file size limit makes every write
// past a few bytes fail, as a full disk does.
class FillingDisk {
public:
    FillingDisk()
    {
        Mounted = ::mount("tmpfs", Place.path().toLocal8Bit().constData(), "tmpfs", 0,
                      "size=4m,mode=0700")
            == 0;
        std::printf("[ disk     ] %s\n",
            Mounted ? "a 4 MB tmpfs of its own, filled by a file"
                    : "no tmpfs could be mounted: writes fail past a file size limit");
    }
    ~FillingDisk()
    {
        Empty();
        if (Mounted)
            ::umount2(Place.path().toLocal8Bit().constData(), MNT_DETACH);
    }

    QString Folder() const { return Place.filePath(QStringLiteral("nardy")); }

    void Fill()
    {
        if (!Mounted) {
            ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &Saved), 0);
            OldHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit tight = Saved;
            tight.rlim_cur = 16;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
            Limited = true;
            return;
        }
        QFile filler(Place.filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) { }
        const QByteArray byte(1, 'x');
        while (filler.write(byte) == 1) { }
    }

    void Empty()
    {
        if (Limited) {
            ::setrlimit(RLIMIT_FSIZE, &Saved);
            std::signal(SIGXFSZ, OldHandler);
            Limited = false;
        }
        QFile::remove(Place.filePath(QStringLiteral("filler")));
    }

private:
    QTemporaryDir Place;
    bool Mounted = false;
    bool Limited = false;
    rlimit Saved {};
    void (*OldHandler)(int) = nullptr;
};

}

// With the data folder on a disk that filled during play, the game in progress lost its end and
// last turns, the next game begun while the disk was full never reached the database, after a
// restart its turns went into the earlier game, and the player was never told. Three games
// across the fill and a restart are recorded whole, each in its own game, and the player hears
// that games aren't recorded, and that they are again, once each.
TEST(SessionRecord, KeepsEveryGameAcrossAFullDiskAndARestart)
{
    FillingDisk disk;
    QStringList told;
    std::vector<std::vector<RecordedTurn>> played;
    {
        GameSession session;
        QObject::connect(
            &session, &GameSession::Notice, [&told](const QString& text) { told.append(text); });
        session.NewGame();
        session.KeepGameIn(std::make_unique<gammon::GameStore>(disk.Folder()), true);
        PlayOn(session, 6);
        disk.Fill();
        // The first game ends on the full disk; the second begins there.
        PlayOn(session);
        ASSERT_EQ(session.Sequencer.Phase, TurnPhase::GameOver);
        QSignalSpy saving(&session, &GameSession::SavingChanged);
        session.NewGame();
        PlayOn(session, 4);
        ASSERT_TRUE(saving.wait(AnswerMs) || !saving.isEmpty());
        ASSERT_TRUE(saving.last().at(0).toBool());
        EXPECT_EQ(told, QStringList());

        disk.Empty();
        QSignalSpy notices(&session, &GameSession::Notice);
        PlayOn(session, 3);
        while (!told.contains(KeptAgain) && notices.wait(AnswerMs)) { }
        EXPECT_EQ(told, (QStringList {NotKept, KeptAgain}));
        played.push_back(Plays(session.LastGame.Turns));
        session.Close();
    }

    GameSession session;
    QObject::connect(
        &session, &GameSession::Notice, [&told](const QString& text) { told.append(text); });
    session.NewGame();
    QSignalSpy takenUp(&session, &GameSession::TakenUp);
    session.KeepGameIn(std::make_unique<gammon::GameStore>(disk.Folder()), false);
    ASSERT_TRUE(takenUp.wait(AnswerMs));
    PlayOn(session);
    ASSERT_EQ(session.Sequencer.Phase, TurnPhase::GameOver);
    played.push_back(Plays(session.Log.Game.Turns));
    session.NewGame();
    PlayOn(session, 3);
    played.push_back(Plays(session.Log.Game.Turns));

    const std::vector<RecordedGame> games = RecordedGames(session);
    ASSERT_EQ(games.size(), played.size());
    for (size_t g = 0; g < games.size(); ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(Plays(games[g].Turns), played[g]);
        const gammon::GameReplay replay = gammon::ReplayTurns(games[g].Turns, gammon::Rules::Free);
        EXPECT_EQ(replay.Followed(), static_cast<int32_t>(games[g].Turns.size()));
        EXPECT_EQ(games[g].Result.has_value(), g < 2);
    }
    EXPECT_EQ(told, (QStringList {NotKept, KeptAgain}));
}

// A kept game from before the games database, or after it was removed, was played to its end and
// never counted: nothing of it reached the statistics or the games list, and its review was
// empty. It is recorded from where it was taken up, and its review replays from there.
TEST(SessionRecord, RecordsAKeptGameTheDatabaseNeverSaw)
{
    const struct {
        const char* name;
        gammon::SavedGame kept;
        // Where the record begins: the kept position, or, for a turn taken up part way, the
        // position after that turn.
        bool fromKept;
    } cases[] = {
        {"at the computer's roll",
            [] {
                gammon::SavedGame game;
                game.Board = BoardFromText("24:1 18:2 13:4 8:3 6:5 / 1:2 12:4 17:3 19:5 20:1");
                game.HumanToMove = false;
                game.MovePlayed = true;
                return game;
            }(),
            true},
        {"the human's turn part played",
            [] {
                gammon::SavedGame game;
                game.Board = BoardFromText("24:1 18:2 13:4 8:3 6:5 / 1:2 12:4 17:3 19:5 20:1");
                game.Dice = Dice(0, 3);
                game.Phase = TurnPhase::HumanTurn;
                game.MovePlayed = true;
                return game;
            }(),
            false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QTemporaryDir folder;
        {
            QFile file(QDir(folder.path()).filePath(QStringLiteral("game.json")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.kept.ToJson());
        }
        GameSession session;
        session.NewGame();
        QSignalSpy takenUp(&session, &GameSession::TakenUp);
        session.KeepGameIn(std::make_unique<gammon::GameStore>(folder.path()), false);
        ASSERT_TRUE(takenUp.wait(AnswerMs));
        PlayOn(session);
        ASSERT_EQ(session.Sequencer.Phase, TurnPhase::GameOver);

        const std::vector<RecordedGame> games = RecordedGames(session);
        ASSERT_EQ(games.size(), 1u);
        const RecordedGame& game = games[0];
        EXPECT_EQ(game.Result, session.Sequencer.GameWinner());
        EXPECT_EQ(Plays(game.Turns), Plays(session.Log.Game.Turns));
        ASSERT_TRUE(game.StartBoard.has_value());
        if (c.fromKept) {
            EXPECT_EQ(*game.StartBoard, c.kept.Board);
        }
        const gammon::GameReplay replay
            = gammon::ReplayTurns(game.Turns, gammon::Rules::Free, game.StartBoard);
        EXPECT_EQ(replay.Followed(), static_cast<int32_t>(game.Turns.size()));
        EXPECT_EQ(replay.After, *session.Sequencer.Board);

        QSignalSpy counted(session.Recorder.get(), &gammon::GameRecorder::StatisticsReady);
        session.Recorder->AskStatistics(20);
        ASSERT_TRUE(counted.wait(AnswerMs));
        const gammon::Statistics statistics = counted.at(0).at(0).value<gammon::Statistics>();
        ASSERT_EQ(statistics.Groups.size(), 1u);
        EXPECT_EQ(statistics.Groups[0].Played, 1);
        session.Close();
    }
}
