// The recorder ends a game with the winner its caller hands over with the last turn; it keeps no
// board of its own to judge the end by.
#include "store/GameRecorder.h"

#include "tests/app/Records.h"

#include <QTemporaryDir>

using namespace testing_records;

namespace {

class Recorder : public testing::Test {
protected:
    QTemporaryDir folder;
    std::unique_ptr<GameRecorder> recorder;

    void SetUp() override
    {
        recorder = std::make_unique<GameRecorder>(folder.path());
        QSignalSpy opened(recorder.get(), &GameRecorder::Opened);
        ASSERT_TRUE(opened.wait(Deadline));
        ASSERT_EQ(
            opened.value(0).value(0).value<GameDatabase::State>(), GameDatabase::State::Ready);
    }
};

}

// The turn handed an ending ends the game in its own write, at its time, whatever its moves: the
// window's GameEnded that follows changes nothing.
TEST_F(Recorder, EndsTheGameWithTheTurnHandedAnEnding)
{
    const struct {
        const char* name;
        Winner winner;
    } cases[] = {
        {"the human wins", Winner::Human},
        {"the computer wins", Winner::Computer},
    };
    qint64 id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QDateTime start = Evening.addDays(++id);
        RecordedGame expected;
        expected.Id = id;
        expected.Started = start;
        expected.Level = "normal";
        expected.Rules = "free";
        expected.Turns
            = {{Side::Human, {3, 1}, {{8, 5, 3}, {6, 5, 1}}, std::nullopt, start.addSecs(1)},
                {Side::Computer, {6, 4}, {{13, 7, 6}, {13, 9, 4}}, std::nullopt, start.addSecs(2)}};
        expected.Result = c.winner;
        expected.Ended = start.addSecs(2);

        recorder->GameStarted(Level::Normal, "free", start);
        for (size_t t = 0; t < expected.Turns.size(); ++t) {
            const RecordedTurn& turn = expected.Turns[t];
            recorder->TurnPlayed(turn.Mover, turn.Dice[0], turn.Dice[1], turn.Moves, std::nullopt,
                turn.Played, t == 1 ? std::optional<Winner>(c.winner) : std::nullopt);
        }
        recorder->GameEnded(Winner::None, start.addSecs(60));
        // Turns after the end are not the game's.
        recorder->TurnPlayed(Side::Human, 2, 1, {}, std::nullopt, start.addSecs(3));
        EXPECT_EQ(ReadGame(*recorder, id), expected);
    }
}

// A whole scripted game whose last turn comes without an ending stays open: the recorder doesn't
// decide the end from the moves, and the window's GameEnded then ends it.
TEST_F(Recorder, LeavesTheGameOpenWhenNoEndingIsHanded)
{
    const MatchGame script = ScriptedGame(7);
    recorder->GameStarted(Level::Normal, "free", Evening);
    for (size_t t = 0; t < script.Turns.size(); ++t) {
        const MatchTurn& turn = script.Turns[t];
        recorder->TurnPlayed(turn.Column == 0 ? Side::Human : Side::Computer, turn.Dice[0],
            turn.Dice[1], turn.Moves, std::nullopt, Evening.addSecs(static_cast<qint64>(t) + 1));
    }
    std::optional<RecordedGame> game = ReadGame(*recorder, 1);
    ASSERT_TRUE(game.has_value());
    EXPECT_EQ(game->Turns.size(), script.Turns.size());
    EXPECT_FALSE(game->Result.has_value());

    const Winner winner = script.Winner == 0 ? Winner::Human : Winner::Computer;
    recorder->GameEnded(winner, Evening.addSecs(3600));
    game = ReadGame(*recorder, 1);
    EXPECT_EQ(game->Result, winner);
    EXPECT_EQ(game->Ended, Evening.addSecs(3600));
}
