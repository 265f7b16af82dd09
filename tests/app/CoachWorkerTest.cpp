#include "session/CoachWorker.h"

#include "tests/support/BoardText.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Long enough for the sanitizers' build on a busy machine; a passing run takes milliseconds.
constexpr int Deadline = 20000;

const char* const AfterSix = "24:1 18:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5";

}

namespace gammon {

// A hint that differs prints its moves and chance.
void PrintTo(const HintPlay& play, std::ostream* out)
{
    for (const TGammonMove& move : play.Moves)
        *out << move;
    *out << " " << play.Chance;
}

}

namespace {

gammon::CoachAnswer AnswerAt(const QSignalSpy& spy, int index)
{
    return spy.at(index).at(0).value<gammon::CoachAnswer>();
}

}

// Requests are taken in order, so once the answer asked last arrives, every earlier one has had
// its turn: any that was delivered is in the spy before it.
TEST(CoachWorker, HintForAPositionThatChangedWhileItWaitedIsDropped)
{
    gammon::CoachWorker worker;
    QSignalSpy spy(&worker, &gammon::CoachWorker::answered);
    worker.SetPosition(BoardFromText(InitialPosition), Dice(6, 5));
    worker.Hold();
    worker.AskHint();
    const TGammonBoard moved = BoardFromText(AfterSix);
    worker.SetPosition(moved, Dice(0, 5));
    const uint64_t fresh = worker.AskHint();
    worker.Release();

    ASSERT_TRUE(spy.wait(Deadline));
    ASSERT_EQ(spy.count(), 1);
    const gammon::CoachAnswer answer = AnswerAt(spy, 0);
    EXPECT_EQ(answer.Request.Id, fresh);
    EXPECT_EQ(answer.Request.Board, moved);
    ASSERT_FALSE(answer.Hints.empty());
    EXPECT_EQ(answer.Hints, gammon::Coach().Hint(moved, Dice(0, 5)));
}

// The position changes while the hint may already be worked out: it is dropped where it
// arrives, and so is one for a position that changed and came back.
TEST(CoachWorker, HintArrivingAfterThePositionChangedIsDropped)
{
    gammon::CoachWorker worker;
    QSignalSpy spy(&worker, &gammon::CoachWorker::answered);
    const TGammonBoard opening = BoardFromText(InitialPosition);
    worker.SetPosition(opening, Dice(6, 5));
    worker.AskHint();
    worker.SetPosition(BoardFromText(AfterSix), Dice(0, 5));
    worker.AskHint();
    worker.SetPosition(opening, Dice(6, 5));
    const uint64_t fresh = worker.AskHint();

    ASSERT_TRUE(spy.wait(Deadline));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(AnswerAt(spy, 0).Request.Id, fresh);
    EXPECT_EQ(AnswerAt(spy, 0).Request.Board, opening);
}

// A judgement is about a play already made: the board moving on keeps it, a new game drops it.
// The chance before rolling comes with the position it is for.
TEST(CoachWorker, JudgementOutlivesThePositionButNotTheGame)
{
    gammon::CoachWorker worker;
    QSignalSpy spy(&worker, &gammon::CoachWorker::answered);
    const TGammonBoard opening = BoardFromText(InitialPosition);
    const std::vector<TGammonMove> play = {{13, 7, 6}, {13, 8, 5}};
    worker.SetPosition(opening, Dice(6, 5));
    const uint64_t judged = worker.AskJudge(opening, Dice(6, 5), play);
    worker.SetPosition(BoardFromText("24:2 13:3 8:4 7:1 6:5 / 1:2 12:5 17:3 19:5"), Dice(0, 0));

    ASSERT_TRUE(spy.wait(Deadline));
    ASSERT_EQ(spy.count(), 1);
    const gammon::CoachAnswer answer = AnswerAt(spy, 0);
    EXPECT_EQ(answer.Request.Id, judged);
    ASSERT_TRUE(answer.Judged);
    EXPECT_EQ(answer.Judged->Loss, gammon::Coach().Judge(opening, Dice(6, 5), play)->Loss);

    spy.clear();
    worker.Hold();
    worker.AskJudge(opening, Dice(6, 5), play);
    worker.Forget();
    worker.SetPosition(opening, Dice(0, 0));
    const uint64_t evaluated = worker.AskEvaluate();
    worker.Release();
    ASSERT_TRUE(spy.wait(Deadline));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(AnswerAt(spy, 0).Request.Id, evaluated);
    EXPECT_EQ(AnswerAt(spy, 0).Chance, gammon::Coach().Evaluate(opening));
}

// The game's rules travel with every request: under the standard rule the strong level's free
// choice here (13/10, leaving the 5 unplayed) is never hinted.
TEST(CoachWorker, HintsKeepTheRulesSet)
{
    const TGammonBoard board = BoardFromText("1:12 4:2 13:1 / 2:2 3:1 5:3 20:3 21:1 23:1 24:4");
    gammon::CoachWorker worker;
    QSignalSpy spy(&worker, &gammon::CoachWorker::answered);
    worker.SetRules(gammon::Rules::Standard);
    worker.SetPosition(board, Dice(3, 5));
    worker.AskHint();
    ASSERT_TRUE(spy.wait(Deadline));
    const gammon::CoachAnswer answer = AnswerAt(spy, 0);
    EXPECT_EQ(answer.Request.PlayRules, gammon::Rules::Standard);
    gammon::Coach standard;
    standard.PlayRules = gammon::Rules::Standard;
    EXPECT_EQ(answer.Hints, standard.Hint(board, Dice(3, 5)));
    EXPECT_NE(answer.Hints.front().Moves, gammon::Coach().Hint(board, Dice(3, 5)).front().Moves);
}
