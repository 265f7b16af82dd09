// GameSessionTest: the game played through its session alone, with no window: moves, take-back,
// a hint, save and resume, the record in the games database, and when the clock may rest.
#include "session/GameSession.h"

#include "store/GameRecorder.h"
#include "store/GameStore.h"
#include "tests/session/SessionPlay.h"
#include "tests/support/BoardText.h"

#include <memory>
#include <optional>
#include <vector>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using gammon::GameSession;

using namespace testing_session;

TEST(GameSession, PlaysWholeGamesKeptAndRecordedWithNoWindow)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    gammon::SavedGame kept;
    std::size_t turnsBefore = 0;
    {
        GameSession session;
        session.NewGame();
        session.KeepGameIn(std::make_unique<gammon::GameStore>(folder.path()), true);
        PlayOn(session, 1);
        // A hint, shown and counted once, in the second turn of the human.
        PlayOn(session, 0);
        ASSERT_TRUE(TickUntilRest(session));
        ASSERT_EQ(session.Sequencer.Phase, TurnPhase::HumanTurn);
        QSignalSpy shown(&session, &GameSession::HintShown);
        session.Hint();
        ASSERT_TRUE(shown.wait(AnswerMs));
        EXPECT_EQ(session.Hints(), 1);
        EXPECT_TRUE(session.HintText().startsWith(QStringLiteral("Подсказка: ")));
        PlayOn(session, 3);
        kept = session.CaptureGame();
        turnsBefore = session.Log.Game.Turns.size();
        ASSERT_GT(turnsBefore, 4u);
        session.Close();
    }

    GameSession session;
    session.NewGame();
    QSignalSpy takenUp(&session, &GameSession::TakenUp);
    session.KeepGameIn(std::make_unique<gammon::GameStore>(folder.path()), false);
    EXPECT_EQ(session.CaptureGame(), kept);
    ASSERT_TRUE(takenUp.wait(AnswerMs));
    EXPECT_EQ(session.Log.Game.Turns.size(), turnsBefore);
    PlayOn(session);
    ASSERT_EQ(session.Sequencer.Phase, TurnPhase::GameOver);
    const gammon::Winner winner = session.Sequencer.GameWinner();
    ASSERT_NE(winner, gammon::Winner::None);
    EXPECT_EQ(session.Log.Game.Result, winner);

    // One game, every turn of both runs in it, its end and its hint.
    const std::vector<gammon::GameRow> games = ListedGames(*session.Recorder);
    ASSERT_EQ(games.size(), 1u);
    const std::optional<gammon::RecordedGame> recorded = ReadGame(*session.Recorder, games[0].Id);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->Turns.size(), session.Log.Game.Turns.size());
    EXPECT_EQ(recorded->Result, winner);
    EXPECT_EQ(recorded->Hints, 1);

    // The next game is recorded apart, and the last stays for its review.
    session.NewGame();
    EXPECT_EQ(session.LastGame.Result, winner);
    PlayOn(session, 2);
    session.Close();
    const std::vector<gammon::GameRow> both = ListedGames(*session.Recorder);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1].Id, games[0].Id);
}

// The clock rests while the game waits for the human and once the end's text is on show, and
// never a tick early: a rest before the turn lists its moves hung the real game at every roll.
TEST(GameSession, RestsOnlyWhenNothingMoves)
{
    GameSession session;
    QSignalSpy needed(&session, &GameSession::TicksNeeded);
    QSignalSpy winner(&session, &GameSession::DrawWinner);
    session.NewGame();
    *session.Sequencer.Board = BoardFromText("1:1 off:14 / 24:15");
    for (int i = 0; i < 16; ++i)
        session.Tick();
    ASSERT_EQ(session.Sequencer.Phase, TurnPhase::DiceShown);
    session.Sequencer.Bones->Assign(Dice(6, 5));
    ASSERT_TRUE(TickUntilRest(session));
    EXPECT_EQ(session.Sequencer.Phase, TurnPhase::HumanTurn);
    EXPECT_EQ(session.Turn.InputState, InputMode::Picking);
    ASSERT_EQ(needed.count(), 1);
    EXPECT_FALSE(needed.at(0).at(0).toBool());

    // The last checker off: the turn passes on at the next tick, the game ends, and its text is
    // drawn once before the clock rests again.
    ASSERT_TRUE(session.Move(1, 0));
    EXPECT_TRUE(session.NeedsTicks());
    ASSERT_EQ(needed.count(), 2);
    EXPECT_TRUE(needed.at(1).at(0).toBool());
    int ticks = 0;
    while (session.NeedsTicks() && ticks < 1000) {
        session.Tick();
        ++ticks;
    }
    EXPECT_EQ(session.Sequencer.Phase, TurnPhase::GameOver);
    EXPECT_EQ(winner.count(), 1);
    EXPECT_EQ(ticks, 1 + gammon::TurnSequencer::WinnerTicks);
    // A new game needs the clock again.
    session.NewGame();
    EXPECT_TRUE(session.NeedsTicks());
}

// The computer's play that bears off its last checker is told with the end, not dropped for it.
TEST(GameSession, TellsTheComputersWinningPlay)
{
    GameSession session;
    QSignalSpy told(&session, &GameSession::Told);
    session.NewGame();
    // No dice for the human: the turn passes to the computer at once.
    *session.Sequencer.Board = BoardFromText("6:15 / 24:1 off:14");
    for (int i = 0; i < 16; ++i)
        session.Tick();
    session.Sequencer.Bones->Assign(Dice(0, 0));
    for (int i = 0; i < 31 + 15; ++i)
        session.Tick();
    ASSERT_EQ(session.Sequencer.Phase, TurnPhase::DiceShown);
    ASSERT_FALSE(session.Sequencer.HumanToMove);
    session.Sequencer.Bones->Assign(Dice(6, 5));
    ASSERT_TRUE(TickUntilRest(session, 1000));
    ASSERT_EQ(session.Sequencer.Phase, TurnPhase::GameOver);
    ASSERT_FALSE(told.isEmpty());
    const QString last = told.last().at(0).toString();
    EXPECT_TRUE(last.startsWith(QStringLiteral("Компьютер: 6-5, "))) << last.toStdString();
    EXPECT_TRUE(last.endsWith(QStringLiteral("Чёрные выиграли. Партия окончена.")))
        << last.toStdString();
}

}
