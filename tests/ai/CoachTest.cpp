#include "ai/Coach.h"

#include "tests/ai/PlayedPositions.h"
#include "tests/support/BoardText.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

TGammonBoard Played(TGammonBoard board, const std::vector<TGammonMove>& moves)
{
    for (const TGammonMove& move : moves)
        board.ApplyMove(move);
    return board;
}

std::string DiceText(const TGammonBones& dice)
{
    std::string text;
    for (int32_t die : dice.Values)
        text += std::to_string(die);
    return text;
}

// Positions where the hint's shape differs: many plays, two looked at, one play, none, a sure
// win, dice partly spent.
struct HintCase {
    const char* name;
    const char* board;
    TGammonBones dice;
    // How many plays the hint lists.
    std::size_t plays;
};

const HintCase HintCases[] = {
    {"opening 6-5", InitialPosition, Dice(6, 5), 3},
    {"opening 3-1", InitialPosition, Dice(3, 1), 3},
    {"opening double 2s", InitialPosition, Dice(2, 2, 2, 2), 3},
    {"a 5 left of 6-5", "24:1 18:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5", Dice(0, 5), 3},
    {"two 4s left of a double", "24:2 13:3 9:2 8:3 6:5 / 1:2 12:5 17:3 19:5", Dice(0, 0, 4, 4), 3},
    // Each candidate meets thousands of answers: the budget stops the look-ahead after two.
    {"bearing off against blots",
        "off:7 1:3 2:3 3:2 / 5:1 6:2 13:1 15:1 17:1 18:1 19:2 20:2 21:2 22:1 23:1",
        Dice(1, 1, 1, 1), 2},
    {"one checker of two enters", "bar:2 13:5 8:3 6:5 / 1:2 12:5 17:3 20:1 21:2 22:2", Dice(6, 3),
        1},
    {"shut out", "bar:2 13:5 8:3 6:5 / 1:2 12:3 19:2 20:2 21:2 22:2 23:2", Dice(6, 5), 1},
    {"the last two checkers off", "off:13 2:2 / 1:15", Dice(6, 5), 1},
};

}

// The word for each boundary of the loss, from both sides.
TEST(Coach, WordsForLossesAtEachBoundary)
{
    struct Case {
        double loss;
        gammon::Verdict word;
    };
    using gammon::Verdict;
    const Case cases[] = {
        {0.0, Verdict::Best},
        {0.99, Verdict::Best},
        {1.0, Verdict::Inaccuracy},
        {3.99, Verdict::Inaccuracy},
        {4.0, Verdict::Mistake},
        {7.99, Verdict::Mistake},
        {8.0, Verdict::Blunder},
        {100.0, Verdict::Blunder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loss);
        EXPECT_STREQ(gammon::VerdictName(gammon::VerdictFor(c.loss)), gammon::VerdictName(c.word));
    }
}

// The hint as the strong level judges: its first play is the one the strong level plays, with
// the chance it chose by; the others are distinct plays, each reaching its own position, in
// falling chance, each by the same look-ahead.
TEST(Coach, HintLeadsWithTheStrongLevelsPlay)
{
    std::vector<PlayedPosition> positions;
    std::vector<std::string> names;
    for (const HintCase& c : HintCases) {
        positions.push_back({BoardFromText(c.board), c.dice});
        names.push_back(c.name);
    }
    for (const PlayedPosition& p : PlayedPositions(4242, 80, {.partlySpent = true})) {
        positions.push_back(p);
        names.push_back("played");
    }

    const gammon::GammonNet& net = gammon::GammonNet::Builtin();
    gammon::Coach coach(net);
    gammon::GammonNetAI strong(net);
    gammon::GammonNetAI judge(net);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const auto& [board, dice] = positions[i];
        SCOPED_TRACE(
            testing::Message() << names[i] << ": " << BoardText(board) << " ; " << DiceText(dice));
        const std::vector<gammon::HintPlay> hints = coach.Hint(board, dice);
        strong.FindBest(board, dice);
        ASSERT_FALSE(hints.empty());
        EXPECT_EQ(hints.front().Moves, strong.Best.Items);
        EXPECT_EQ(hints.front().Chance, strong.BestChance);

        ASSERT_LE(hints.size(), 3u);
        // Where the choice needed no look-ahead, the first play keeps the plain estimate.
        const bool lookedAhead = !strong.LookedAt().empty();
        for (std::size_t h = 0; h < hints.size(); ++h) {
            SCOPED_TRACE(h);
            EXPECT_EQ(hints[h].After, Played(board, hints[h].Moves));
            if (h > 0 || lookedAhead) {
                EXPECT_EQ(hints[h].Chance, judge.LookAhead(hints[h].After));
            }
            if (h > 0) {
                EXPECT_LE(hints[h].Chance, hints[h - 1].Chance);
                for (std::size_t other = 0; other < h; ++other)
                    EXPECT_NE(hints[h].After, hints[other].After);
            }
        }
    }
    for (const HintCase& c : HintCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(coach.Hint(BoardFromText(c.board), c.dice).size(), c.plays);
    }
}

// Plays made, judged by the position they reach against the strong level's best.
TEST(Coach, JudgesThePositionAPlayReaches)
{
    struct Case {
        const char* name;
        const char* board;
        TGammonBones dice;
        std::vector<TGammonMove> play;
        // The play the judgement must equal: the same position by another order, or the best.
        std::vector<TGammonMove> sameAs;
    };
    gammon::Coach coach;
    const TGammonBoard opening = BoardFromText(InitialPosition);
    const std::vector<TGammonMove> best65 = coach.Hint(opening, Dice(6, 5)).front().Moves;
    const Case cases[] = {
        {"the best play", InitialPosition, Dice(6, 5), best65, best65},
        {"the 4 first", InitialPosition, Dice(6, 4), {{24, 20, 4}, {20, 14, 6}},
            {{24, 18, 6}, {18, 14, 4}}},
        {"a 4 of two 4s left", "24:2 13:3 9:2 8:3 6:5 / 1:2 12:5 17:3 19:5", Dice(0, 0, 4, 4),
            {{6, 2, 4}, {13, 9, 4}}, {{13, 9, 4}, {6, 2, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TGammonBoard board = BoardFromText(c.board);
        const auto judged = coach.Judge(board, c.dice, c.play);
        const auto same = coach.Judge(board, c.dice, c.sameAs);
        ASSERT_TRUE(judged && same);
        EXPECT_EQ(judged->Chance, same->Chance);
        EXPECT_EQ(judged->Loss, same->Loss);
        EXPECT_EQ(judged->Best.Moves, coach.Hint(board, c.dice).front().Moves);
    }
    const auto best = coach.Judge(opening, Dice(6, 5), best65);
    EXPECT_EQ(best->Loss, 0.0);
    EXPECT_EQ(best->Word, gammon::Verdict::Best);

    // Every play of the roll: the loss is the fall in chance from the best by the look-ahead,
    // never below 0, and its word follows.
    gammon::GammonNetAI judge(gammon::GammonNet::Builtin());
    gammon::GammonPlays plays;
    plays.Generate(opening, Dice(4, 2));
    const float bestChance = coach.Hint(opening, Dice(4, 2)).front().Chance;
    for (const gammon::GammonPlays::Play& play : plays.Items) {
        const std::vector<TGammonMove> moves(play.Moves, play.Moves + play.Count);
        const auto judged = coach.Judge(opening, Dice(4, 2), moves);
        ASSERT_TRUE(judged);
        const double loss = std::max(
            0.0, 100.0 * (static_cast<double>(bestChance) - judge.LookAhead(play.Board)));
        EXPECT_DOUBLE_EQ(judged->Loss, loss);
        EXPECT_EQ(judged->Word, gammon::VerdictFor(loss));
    }
}

// Taking one checker off instead of two, when the opponent takes its last two off next: a sure
// win thrown away.
TEST(Coach, ThrowingAwayASureWinIsABlunder)
{
    gammon::Coach coach;
    const TGammonBoard race = BoardFromText("off:13 6:1 5:1 / off:13 24:2");
    const auto judged = coach.Judge(race, Dice(6, 5), {{6, 1, 5}, {5, 0, 6}});
    ASSERT_TRUE(judged);
    EXPECT_EQ(judged->Best.Chance, 1.0f);
    EXPECT_EQ(judged->Chance, 0.0f);
    EXPECT_EQ(judged->Loss, 100.0);
    EXPECT_EQ(judged->Word, gammon::Verdict::Blunder);
}

// A play that stops with a move still to make, or goes past the roll, reaches no final
// position of it.
TEST(Coach, PlayEndingNowhereTheRollCanIsNotJudged)
{
    gammon::Coach coach;
    const TGammonBoard opening = BoardFromText(InitialPosition);
    EXPECT_FALSE(coach.Judge(opening, Dice(6, 5), {{24, 18, 6}}));
    EXPECT_FALSE(coach.Judge(opening, Dice(6, 5), {}));
}

// Before rolling: sure to bear off the last two checkers, sure to lose the race (the opponent
// bears off its last two from its 1-point with any roll), and the start,
// where the side to move is a little ahead.
TEST(Coach, EvaluatesSureWinsLossesAndTheStart)
{
    gammon::Coach coach;
    EXPECT_EQ(coach.Evaluate(BoardFromText("off:13 1:2 / 1:15")), 1.0f);
    EXPECT_EQ(coach.Evaluate(BoardFromText("23:15 / off:13 24:2")), 0.0f);
    EXPECT_EQ(coach.Evaluate(BoardFromText("off:15 / 1:15")), 1.0f);
    const float start = coach.Evaluate(BoardFromText(InitialPosition));
    EXPECT_GT(start, 0.5f);
    EXPECT_LT(start, 0.6f);
}

// A request's answer carries what was asked, and the answer of a direct call.
TEST(Coach, AnswerCarriesItsRequest)
{
    gammon::Coach coach;
    gammon::CoachRequest request;
    request.What = gammon::CoachRequest::Kind::Hint;
    request.Id = 17;
    request.Board = BoardFromText("24:1 18:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5");
    request.Dice = Dice(0, 5);
    const gammon::CoachAnswer answer = coach.Answer(request);
    EXPECT_EQ(answer.Request.Id, 17u);
    EXPECT_EQ(answer.Request.Board, request.Board);
    ASSERT_FALSE(answer.Hints.empty());
    EXPECT_EQ(answer.Hints.front().Moves, coach.Hint(request.Board, request.Dice).front().Moves);

    request.What = gammon::CoachRequest::Kind::Judge;
    request.Play = answer.Hints.back().Moves;
    const gammon::CoachAnswer judged = coach.Answer(request);
    ASSERT_TRUE(judged.Judged);
    EXPECT_EQ(judged.Judged->Chance, answer.Hints.back().Chance);

    request.What = gammon::CoachRequest::Kind::Evaluate;
    EXPECT_EQ(coach.Answer(request).Chance, coach.Evaluate(request.Board));
}

// Under the standard rule the coach weighs only the plays the rule allows: the strong level's
// free choice in these positions stops after one die, and once hinted it would be a move the
// human's turn refuses. A play the rule forbids is not judged at all.
TEST(Coach, KeepsTheStandardRule)
{
    struct Case {
        const char* name;
        const char* board;
        TGammonBones dice;
        // The strong level's free choice, which the standard rule forbids.
        std::vector<TGammonMove> freeChoice;
        // Whether no play the rule allows reaches the same position.
        bool positionForbidden;
    };
    const Case cases[] = {
        {"the 3 alone", "1:12 4:2 13:1 / 2:2 3:1 5:3 20:3 21:1 23:1 24:4", Dice(3, 5),
            {{13, 10, 3}}, true},
        {"a 1 at home",
            "1:2 2:2 3:3 5:1 6:5 18:2 / 4:1 8:1 10:1 12:2 14:1 16:1 19:5 20:1 22:1 bar:1",
            Dice(1, 6), {{6, 5, 1}}, true},
        // Off with the 6 ends where off with the 1 does: the same position, judged alike.
        {"the last checker off", "off:14 1:1 / off:8 24:7", Dice(1, 6), {{1, 0, 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TGammonBoard board = BoardFromText(c.board);
        gammon::Coach coach;
        ASSERT_EQ(coach.Hint(board, c.dice).front().Moves, c.freeChoice);

        coach.PlayRules = gammon::Rules::Standard;
        const auto hints = coach.Hint(board, c.dice);
        ASSERT_FALSE(hints.empty());
        for (const gammon::HintPlay& play : hints)
            EXPECT_TRUE(gammon::IsWholePlay(board, c.dice, play.Moves, gammon::Rules::Standard));
        EXPECT_EQ(coach.Judge(board, c.dice, c.freeChoice).has_value(), !c.positionForbidden);
        const auto judged = coach.Judge(board, c.dice, hints.front().Moves);
        ASSERT_TRUE(judged.has_value());
        EXPECT_EQ(judged->Best.Moves, hints.front().Moves);

        // The request's rules travel with it through the worker.
        gammon::CoachRequest request;
        request.What = gammon::CoachRequest::Kind::Hint;
        request.Board = board;
        request.Dice = c.dice;
        request.PlayRules = gammon::Rules::Standard;
        EXPECT_EQ(gammon::Coach().Answer(request).Hints, hints);
    }
}
