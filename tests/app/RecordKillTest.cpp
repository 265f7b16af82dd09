// The games database when the program is killed outright in the middle of a game: every finished
// game is kept whole, and the game cut off keeps every turn written before the kill.
#include "tests/app/Records.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace testing_records;

TEST(RecordKill, KeepsEveryTurnWrittenBeforeTheKill)
{
    QTemporaryDir folder;
    QProcess probe;
    probe.start(QStringLiteral(GAMMON_RECORD_PROBE), {folder.path()});
    ASSERT_TRUE(probe.waitForStarted(Deadline));
    // Killed once the tenth turn of the second game is written, while the eleventh is on its way.
    constexpr size_t WrittenTurns = 10;
    QByteArray printed;
    while (!printed.contains("written 2 10\n") && probe.waitForReadyRead(Deadline))
        printed += probe.readAllStandardOutput();
    // SIGKILL: no handler, no closing of the database, nothing written on the way out.
    probe.kill();
    probe.waitForFinished(Deadline);
    ASSERT_EQ(probe.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(printed.contains("written 2 10\n")) << printed.toStdString();

    const MatchGame first = ScriptedGame(ProbeSeeds[0]);
    const MatchGame second = ScriptedGame(ProbeSeeds[1]);
    GameRecorder recorder(folder.path());
    QSignalSpy opened(&recorder, &GameRecorder::Opened);
    ASSERT_TRUE(opened.wait(Deadline));
    EXPECT_EQ(opened.value(0).value(0).value<GameDatabase::State>(), GameDatabase::State::Ready);

    EXPECT_EQ(ReadGame(recorder, 1), Expected(1, first, first.Turns.size(), ProbeStarts()[0]));
    const std::optional<RecordedGame> cut = ReadGame(recorder, 2);
    ASSERT_TRUE(cut.has_value());
    // The turn being written when the kill came is there whole or not at all.
    const size_t kept = cut->Turns.size();
    EXPECT_GE(kept, WrittenTurns);
    EXPECT_LE(kept, WrittenTurns + 1);
    EXPECT_EQ(cut, Expected(2, second, kept, ProbeStarts()[1]));

    // Taken up again, as the kept game is at the next start, it plays on to its end.
    recorder.GameResumed();
    PlayTurns(recorder, second, kept, second.Turns.size(), ProbeStarts()[1]);
    EXPECT_EQ(ReadGame(recorder, 2), Expected(2, second, second.Turns.size(), ProbeStarts()[1]));
}
