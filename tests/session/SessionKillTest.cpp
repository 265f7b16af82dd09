// SessionKillTest: the real session killed at the two orders a turn reaches the disk in: after
// the record's write and before the kept game's rename, and the other way round. Taken up again,
// the game goes on to its end with its record agreeing with it, every turn once.
#include "store/GameRecorder.h"
#include "store/GameReplay.h"
#include "store/SavedGame.h"
#include "tests/session/SessionPlay.h"

#include <memory>
#include <optional>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using gammon::GameRecorder;
using gammon::RecordedGame;
using gammon::RecordedTurn;
using gammon::SavedGame;
using namespace testing_session;

namespace {

// Long enough for a loaded two-core machine; a whole game takes well under a second.
constexpr int ProbeDeadline = 120000;

std::vector<RecordedTurn> Plays(std::vector<RecordedTurn> turns)
{
    for (RecordedTurn& turn : turns) {
        turn.Loss.reset();
        turn.Played = QDateTime();
    }
    return turns;
}

class SessionKill : public testing::Test {
protected:
    QTemporaryDir folder;
    QTemporaryDir settings;

    QString Data() const { return folder.filePath(QStringLiteral("nardy")); }

    // Runs the probe in `mode` until it ends: what it printed, and whether it killed itself.
    QByteArray Run(const QStringList& mode, bool& killed)
    {
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
        probe.setProcessEnvironment(environment);
        probe.start(
            QStringLiteral(GAMMON_SESSION_PROBE), QStringList {Data(), QStringLiteral("7")} + mode);
        EXPECT_TRUE(probe.waitForStarted(ProbeDeadline));
        EXPECT_TRUE(probe.waitForFinished(ProbeDeadline));
        const QByteArray printed = probe.readAllStandardOutput();
        killed = probe.exitStatus() == QProcess::CrashExit && printed.endsWith("killed\n");
        EXPECT_TRUE(killed || probe.exitCode() == 0) << probe.readAllStandardError().toStdString();
        return printed;
    }

    SavedGame Kept() const
    {
        QFile file(QDir(Data()).filePath(QStringLiteral("game.json")));
        SavedGame game;
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(game.FromJson(file.readAll()), SavedGame::Fault::None);
        return game;
    }

    std::optional<RecordedGame> Recorded()
    {
        GameRecorder recorder(Data());
        const std::vector<gammon::GameRow> rows = ListedGames(recorder);
        EXPECT_EQ(rows.size(), 1u);
        return rows.empty() ? std::nullopt : ReadGame(recorder, rows[0].Id);
    }
};

}

// Killed after the record's write and before the kept game's rename, the turn taken up again was
// recorded a second time, with a roll no dice show; killed the other way round, the computer's
// turn was lost and the human moved twice in a row.
TEST_F(SessionKill, TheRecordAgreesWithTheKeptGameWhicheverWasWrittenFirst)
{
    const struct {
        const char* name;
        const char* mode;
        // The turn written by one and not the other when the kill came.
        int turn;
    } cases[] = {
        {"the human's turn in the record, not in the kept game", "before-rename", 5},
        {"the computer's turn in the record, not in the kept game", "before-rename", 6},
        {"the human's turn in the kept game, not in the record", "after-rename", 7},
        {"the computer's turn in the kept game, not in the record", "after-rename", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(Data()).removeRecursively();
        bool killed = false;
        const QByteArray printed
            = Run({QString::fromLatin1(c.mode), QString::number(c.turn)}, killed);
        ASSERT_TRUE(killed) << printed.toStdString();
        const bool recordFirst = QLatin1String(c.mode) == QLatin1String("before-rename");
        const SavedGame cut = Kept();
        SCOPED_TRACE(printed.right(400).toStdString());
        std::optional<RecordedGame> record = Recorded();
        ASSERT_TRUE(record.has_value() && cut.Turns.has_value());
        // The kill came where it was meant to.
        ASSERT_EQ(cut.Turns->size(), static_cast<size_t>(recordFirst ? c.turn - 1 : c.turn));
        ASSERT_EQ(record->Turns.size(), static_cast<size_t>(recordFirst ? c.turn : c.turn - 1));

        Run({QStringLiteral("finish")}, killed);
        ASSERT_FALSE(killed);
        const SavedGame finished = Kept();
        record = Recorded();
        ASSERT_TRUE(record.has_value() && finished.Turns.has_value());
        ASSERT_EQ(finished.Phase, TurnPhase::GameOver);
        // The whole game once: the record's turns are the kept game's, they follow from the
        // start to the end, and the turns before the kill are the first of them.
        EXPECT_EQ(Plays(record->Turns), *finished.Turns);
        EXPECT_EQ(gammon::ReplayTurns(record->Turns, gammon::Rules::Free).Followed(),
            static_cast<int32_t>(record->Turns.size()));
        EXPECT_TRUE(record->Result.has_value());
        ASSERT_GE(finished.Turns->size(), cut.Turns->size());
        EXPECT_EQ(std::vector<RecordedTurn>(
                      finished.Turns->begin(), finished.Turns->begin() + c.turn - 1),
            std::vector<RecordedTurn>(cut.Turns->begin(), cut.Turns->begin() + c.turn - 1));
    }
}
