// SessionPlay: a game session played to a point with no window: ticked until it rests, the human
// playing the first listed move of each turn, and its record read back.
#pragma once

#include "session/GameSession.h"
#include "store/GameRecorder.h"

#include <optional>
#include <vector>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace testing_session {

using gammon::GameSession;

inline constexpr int AnswerMs = 20000;

// Ticks while the session needs them; false when it never rests within `limit` ticks.
inline bool TickUntilRest(GameSession& session, int limit = 100000)
{
    for (int i = 0; i < limit; ++i) {
        if (!session.NeedsTicks())
            return true;
        session.Tick();
    }
    return false;
}

// The human plays each turn's first listed move until the turn is over. The first turn's first
// move is taken back once and played again.
inline void PlayHumanTurn(GameSession& session, bool takeBackFirst)
{
    const TGammonBoard before = *session.Sequencer.Board;
    bool tookBack = !takeBackFirst;
    while (session.Turn.InputState == InputMode::Picking) {
        const TGammonMove move = session.Turn.Mover.Moves.Items.front();
        ASSERT_TRUE(session.Move(move.FromPoint, move.ToPoint));
        if (!tookBack) {
            tookBack = true;
            session.TakeBack();
            ASSERT_EQ(*session.Sequencer.Board, before);
            ASSERT_EQ(session.Turn.InputState, InputMode::Picking);
        }
    }
}

// Plays on until the game is over and its end on show; `humanTurns` stops earlier, once that
// many of the human's turns have been played.
inline void PlayOn(GameSession& session, int humanTurns = 1000)
{
    int played = 0;
    while (played < humanTurns) {
        ASSERT_TRUE(TickUntilRest(session));
        if (session.Sequencer.Phase == TurnPhase::GameOver)
            return;
        // The clock rests only once the human's moves are listed.
        ASSERT_EQ(session.Sequencer.Phase, TurnPhase::HumanTurn);
        ASSERT_EQ(session.Turn.InputState, InputMode::Picking);
        PlayHumanTurn(session, played == 0);
        ++played;
    }
}

// The games database's games, newest first, as its recorder lists them.
inline std::vector<gammon::GameRow> ListedGames(gammon::GameRecorder& recorder)
{
    QSignalSpy listed(&recorder, &gammon::GameRecorder::GamesListed);
    recorder.AskGames();
    if (!listed.wait(AnswerMs))
        return {};
    return listed.at(0).at(0).value<std::vector<gammon::GameRow>>();
}

inline std::optional<gammon::RecordedGame> ReadGame(gammon::GameRecorder& recorder, qint64 id)
{
    QSignalSpy read(&recorder, &gammon::GameRecorder::GameRead);
    recorder.AskGame(id);
    if (!read.wait(AnswerMs))
        return std::nullopt;
    return read.at(0).at(0).value<std::optional<gammon::RecordedGame>>();
}

}
