// The recorder ends a game with the winner its caller hands over with the last turn, refuses a
// turn that doesn't follow, keeps the writes that failed until the file takes them, and brings
// the record to the kept game's turns when a game is taken up.
#include "store/GameRecorder.h"

#include "store/GameReplay.h"
#include "tests/app/Records.h"

#include <QSqlDatabase>
#include <QSqlQuery>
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

namespace {

// The script's turns `from`..`to` as the recorder keeps them, without the coach's word or times.
std::vector<RecordedTurn> PlaysOf(const MatchGame& script, size_t from, size_t to)
{
    std::vector<RecordedTurn> turns;
    for (size_t t = from; t < to; ++t) {
        RecordedTurn turn;
        turn.Mover = script.Turns[t].Column == 0 ? Side::Human : Side::Computer;
        turn.Dice[0] = script.Turns[t].Dice[0];
        turn.Dice[1] = script.Turns[t].Dice[1];
        turn.Moves = script.Turns[t].Moves;
        turns.push_back(turn);
    }
    return turns;
}

// The game's plays as recorded, without the coach's word or times; none when it can't be read.
std::optional<std::vector<RecordedTurn>> RecordedPlays(GameRecorder& recorder, qint64 id)
{
    std::optional<RecordedGame> game = ReadGame(recorder, id);
    if (!game)
        return std::nullopt;
    for (RecordedTurn& turn : game->Turns) {
        turn.Loss.reset();
        turn.Played = QDateTime();
    }
    return game->Turns;
}

RecordedTurn Turn(Side mover, int32_t die1, int32_t die2, std::vector<TGammonMove> moves)
{
    RecordedTurn turn;
    turn.Mover = mover;
    turn.Dice[0] = die1;
    turn.Dice[1] = die2;
    turn.Moves = std::move(moves);
    return turn;
}

void Play(GameRecorder& recorder, const RecordedTurn& turn, std::optional<Winner> ending = {})
{
    recorder.TurnPlayed(
        turn.Mover, turn.Dice[0], turn.Dice[1], turn.Moves, std::nullopt, QDateTime(), ending);
}

// The kept game after the script's first `turns` turns, as the session keeps it between them.
SavedGame KeptAfter(const MatchGame& script, size_t turns, const QDateTime& started)
{
    SavedGame kept;
    kept.Turns = PlaysOf(script, 0, turns);
    kept.Started = started;
    const GameReplay replay = ReplayTurns(*kept.Turns, Rules::Free);
    kept.Board = replay.After;
    kept.HumanToMove = turns % 2 == 0;
    kept.MovePlayed = turns > 0;
    const bool over = replay.After.HasWon(0) || replay.After.HasWon(1);
    kept.Phase = over ? TurnPhase::GameOver : TurnPhase::RollPause;
    return kept;
}

// A connection of the test's own that holds the file's write lock, as another program might.
class WriteLock {
public:
    explicit WriteLock(const QString& path)
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
            db.setDatabaseName(path);
            EXPECT_TRUE(db.open());
            EXPECT_TRUE(QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE")));
        }
    }
    ~WriteLock() { Release(); }
    void Release()
    {
        if (!QSqlDatabase::contains(Name))
            return;
        {
            QSqlDatabase db = QSqlDatabase::database(Name, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(Name);
    }

private:
    const QString Name = QStringLiteral("holder");
};

}

// A turn recorded twice after a kill, with a roll no dice show or moves the player never had,
// made the review replay nonsense from there on: such a turn is refused, and the game's next
// turn that does follow is written in its place.
TEST_F(Recorder, RefusesATurnThatDoesNotFollowTheOneBefore)
{
    const RecordedTurn opening = Turn(Side::Human, 3, 1, {{8, 5, 3}, {6, 5, 1}});
    const RecordedTurn reply = Turn(Side::Computer, 6, 4, {{13, 7, 6}, {13, 9, 4}});
    const struct {
        const char* name;
        std::vector<RecordedTurn> before;
        RecordedTurn refused;
    } cases[] = {
        {"the computer begins a game", {}, reply},
        {"the human twice in a row", {opening},
            Turn(Side::Human, 6, 5, {{24, 18, 6}, {18, 13, 5}})},
        {"dice 0-1", {opening}, Turn(Side::Computer, 0, 1, {{6, 5, 1}})},
        {"dice 0-0 with a move", {opening}, Turn(Side::Computer, 0, 0, {{13, 7, 6}})},
        {"a checker the mover never had", {opening},
            Turn(Side::Computer, 6, 4, {{22, 16, 6}, {13, 9, 4}})},
        {"a die left that could be played", {opening}, Turn(Side::Computer, 6, 4, {{13, 7, 6}})},
    };
    qint64 id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder->GameStarted(Level::Normal, "free", Evening.addDays(++id));
        for (const RecordedTurn& turn : c.before)
            Play(*recorder, turn);
        Play(*recorder, c.refused);
        // The game goes on from where its recorded turns led.
        std::vector<RecordedTurn> expected = c.before;
        expected.push_back(c.before.empty() ? opening : reply);
        Play(*recorder, expected.back());
        EXPECT_EQ(RecordedPlays(*recorder, id), expected);
    }
}

// On a full disk the game's later turns, the next game's start and its turns were lost for
// good, and the next game's turns went into the earlier game after a restart. Writes that fail
// are kept, in order, each with its own game, and written once the file takes them again; the
// player hears that games are not recorded, and that they are again, once each.
TEST(RecorderBacklog, WritesWhatFailedInOrderOnceTheFileTakesItAgain)
{
    QTemporaryDir folder;
    const MatchGame first = ScriptedGame(41);
    const MatchGame second = ScriptedGame(43);
    const QDateTime secondStart = Evening.addSecs(3600);
    QStringList told;
    {
        // Another program's lock lasts past the busy time, so every write fails as on a full
        // disk, for a cause that may pass.
        GameRecorder recorder(folder.path(), 50);
        QObject::connect(
            &recorder, &GameRecorder::Notice, [&told](const QString& text) { told.append(text); });
        QSignalSpy opened(&recorder, &GameRecorder::Opened);
        ASSERT_TRUE(opened.wait(Deadline));
        Record(recorder, first, 8, Evening);
        Rows(recorder);
        WriteLock lock(folder.filePath(QStringLiteral("games.sqlite")));
        PlayTurns(recorder, first, 8, first.Turns.size(), Evening);
        // Its start fails too; its turns wait behind it.
        Record(recorder, second, 5, secondStart);
        Rows(recorder);
        ASSERT_EQ(told.size(), 1);
        lock.Release();
        PlayTurns(recorder, second, 5, 9, secondStart);
        EXPECT_EQ(ReadGame(recorder, 1), Expected(1, first, first.Turns.size(), Evening));
        EXPECT_EQ(ReadGame(recorder, 2), Expected(2, second, 9, secondStart));

        // What fails to the last is written as the recorder closes.
        WriteLock again(folder.filePath(QStringLiteral("games.sqlite")));
        PlayTurns(recorder, second, 9, 12, secondStart);
        Rows(recorder);
        again.Release();
    }
    EXPECT_EQ(told,
        (QStringList {
            QStringLiteral("Не удалось записать партию в журнал партий. Игра продолжается."),
            QStringLiteral("Запись партий снова ведётся."),
            QStringLiteral("Не удалось записать партию в журнал партий. Игра продолжается.")}));
    GameRecorder reopened(folder.path());
    EXPECT_EQ(ReadGame(reopened, 2), Expected(2, second, 12, secondStart));
    EXPECT_EQ(Rows(reopened).size(), 2u);
}

// Killed between the record's write and the kept game's rename, a turn was recorded twice at the
// next start; killed the other way round, one was lost. The record is brought to the kept turns
// either way, and the game goes on from there.
TEST(RecorderTakeUp, BringsTheRecordToTheKeptTurns)
{
    const MatchGame script = ScriptedGame(47);
    const size_t all = script.Turns.size();
    const struct {
        const char* name;
        // Turns in the record before the start, none for a game it never had; whether it had
        // ended with the last of them.
        std::optional<size_t> recorded;
        size_t kept;
    } cases[] = {
        {"the record has a turn the kept game hasn't", 7, 6},
        {"the kept game has a turn the record hasn't", 6, 7},
        {"the record lags several turns", 2, 9},
        {"the record has the game's last turn and end", all, all - 1},
        {"the kept game has the last turn, the record hasn't", all - 1, all},
        {"the record never had the game", std::nullopt, 7},
        {"the record never had the game, which has no turn yet", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        GameRecorder recorder(folder.path());
        if (c.recorded) {
            Record(recorder, script, *c.recorded, Evening);
            Rows(recorder);
        }
        QSignalSpy resumed(&recorder, &GameRecorder::Resumed);
        recorder.GameResumed(KeptAfter(script, c.kept, Evening));
        ASSERT_TRUE(resumed.wait(Deadline));
        EXPECT_EQ(resumed.value(0).value(0).value<RecordedGame>().Id, c.recorded ? 1 : 0);
        std::vector<GameRow> rows = Rows(recorder);
        if (c.kept > 0) {
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(RecordedPlays(recorder, rows[0].Id), PlaysOf(script, 0, c.kept));
            EXPECT_EQ(rows[0].Result == GameResult::Unfinished, c.kept < all);
        }
        if (c.kept == all)
            continue;
        // The game goes on from the kept turns.
        PlayTurns(recorder, script, c.kept, c.kept + 1, Evening);
        rows = Rows(recorder);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(RecordedPlays(recorder, rows[0].Id), PlaysOf(script, 0, c.kept + 1));
        EXPECT_EQ(rows[0].Result == GameResult::Unfinished, c.kept + 1 < all);
    }
}
