#include "ai/GammonNetAI.h"

#include "tests/ai/PlayedPositions.h"
#include "tests/support/BoardText.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The mover's chance after a play, worked out the long way: turn the board so that the
// opponent is row 0, ask the net for the opponent's chance, and take the rest.
float ChanceOfMover(const gammon::GammonNet& net, const TGammonBoard& after)
{
    if (after.Points[0][TGammonBoard::Off] == 15)
        return 1.0f;
    TGammonBoard opponentToMove = after;
    opponentToMove.Flip();
    return 1.0f - net.Evaluate(opponentToMove, 0);
}

}

TEST(GammonNetAI, ChanceAfterAPlayIsTheRestOfTheOpponentsChance)
{
    const gammon::GammonNet& net = gammon::GammonNet::Builtin();
    gammon::GammonNetAI ai(net, 0);
    for (const PlayedPosition& p : PlayedPositions(31337, 200)) {
        SCOPED_TRACE(BoardText(p.board));
        ASSERT_EQ(ai.ChanceAfter(p.board), ChanceOfMover(net, p.board));
    }
    // Home: no estimate needed.
    EXPECT_EQ(ai.ChanceAfter(BoardFromText("off:15 / 1:15")), 1.0f);
}

// The greedy choice against the plain walk: its play is legal and reaches a position with the
// highest chance for the mover of all the roll's final positions.
TEST(GammonNetAI, GreedyChoosesALegalPlayWithTheBestChanceForTheMover)
{
    const gammon::GammonNet& net = gammon::GammonNet::Builtin();
    gammon::GammonNetAI ai(net, 0);
    int index = 0;
    for (const PlayedPosition& p : PlayedPositions(8080, 150)) {
        SCOPED_TRACE(testing::Message() << "position " << index++ << ": " << BoardText(p.board)
                                        << " " << p.dice.Values[0] << "-" << p.dice.Values[1]);
        const TGammonBoard board = p.board;
        const TGammonBones dice = p.dice;
        ai.FindBest(board, dice);
        ASSERT_EQ(board, p.board);
        const TGammonBoard reached = ReplayLegally(board, dice, ai.Best);

        float best = 0.0f;
        for (const auto& [counts, sequences] : FinalPositions(board, dice))
            best = std::max(best, ChanceOfMover(net, BoardOf(counts)));
        ASSERT_EQ(ChanceOfMover(net, reached), best);
        ASSERT_EQ(ai.BestChance, best);
    }
}

TEST(GammonNetAI, LookAheadChoosesALegalPlayAmongTheBestByTheEstimate)
{
    const gammon::GammonNet& net = gammon::GammonNet::Builtin();
    gammon::GammonNetAI ai(net);
    int index = 0;
    for (const PlayedPosition& p : PlayedPositions(1999, 60)) {
        SCOPED_TRACE(testing::Message() << "position " << index++ << ": " << BoardText(p.board)
                                        << " " << p.dice.Values[0] << "-" << p.dice.Values[1]);
        ai.FindBest(p.board, p.dice);
        const TGammonBoard reached = ReplayLegally(p.board, p.dice, ai.Best);

        // At most DefaultCandidates - 1 final positions are better by the estimate alone.
        const float chance = ChanceOfMover(net, reached);
        int better = 0;
        for (const auto& [counts, sequences] : FinalPositions(p.board, p.dice))
            better += ChanceOfMover(net, BoardOf(counts)) > chance;
        ASSERT_LT(better, gammon::GammonNetAI::DefaultCandidates);
    }
}

// The look-ahead's value of a play, the long way: for each of the 21 rolls the opponent takes
// the final position best for it, and the mover's chances are averaged, doubles once.
TEST(GammonNetAI, LookAheadValueAveragesTheOpponentsBestAnswers)
{
    const gammon::GammonNet& net = gammon::GammonNet::Builtin();
    gammon::GammonNetAI ai(net);
    int index = 0;
    for (const PlayedPosition& p : PlayedPositions(600, 10)) {
        SCOPED_TRACE(testing::Message() << "position " << index++ << ": " << BoardText(p.board));
        ai.FindBest(p.board, p.dice);
        TGammonBoard reply = ReplayLegally(p.board, p.dice, ai.Best);
        if (reply.Points[0][TGammonBoard::Off] == 15)
            continue;
        reply.Flip();
        float total = 0.0f;
        for (int32_t a = 1; a <= 6; ++a)
            for (int32_t b = a; b <= 6; ++b) {
                TGammonBones dice;
                dice.SetDice(a, b);
                float opponent = 0.0f;
                for (const auto& [counts, sequences] : FinalPositions(reply, dice))
                    opponent = std::max(opponent, ChanceOfMover(net, BoardOf(counts)));
                total += (a == b ? 1.0f : 2.0f) * (1.0f - opponent);
            }
        EXPECT_NEAR(ai.BestChance, total / 36.0f, 1e-5);
    }
}

// A race with nothing left to fight for: taking two checkers off beats moving them inside, and
// a net judged from the wrong side would pick the worst play instead.
TEST(GammonNetAI, BearsOffInARace)
{
    const char* const race = "off:10 6:1 5:1 4:1 3:1 2:1 / off:10 24:2 23:3";
    for (int candidates : {0, gammon::GammonNetAI::DefaultCandidates}) {
        SCOPED_TRACE(candidates);
        gammon::GammonNetAI ai(gammon::GammonNet::Builtin(), candidates);
        ai.FindBest(BoardFromText(race), Dice(6, 5));
        const std::vector<TGammonMove> expected = {{6, 0, 6}, {5, 0, 5}};
        std::vector<TGammonMove> chosen = ai.Best.Items;
        std::sort(chosen.begin(), chosen.end(),
            [](const TGammonMove& a, const TGammonMove& b) { return a.Die > b.Die; });
        EXPECT_EQ(chosen, expected);
    }
}

// The look-ahead's cost: every candidate judges the answers to all 21 rolls, and beyond the
// first two it takes no further candidate once the budget of answers is spent. Bearing off
// against spread-out checkers, each candidate meets nearly 3,000 answers; at the start, a few
// hundred.
TEST(GammonNetAI, LookAheadTakesFurtherCandidatesOnlyWithinItsBudget)
{
    struct Case {
        const char* name;
        const char* board;
        TGammonBones dice;
        std::size_t candidates;
    };
    const Case cases[] = {
        {"start", InitialPosition, Dice(3, 1), 4},
        {"bearing off against blots",
            "off:7 1:3 2:3 3:2 / 5:1 6:2 13:1 15:1 17:1 18:1 19:2 20:2 21:2 22:1 23:1",
            Dice(1, 1, 1, 1), 2},
    };
    const gammon::GammonNet& net = gammon::GammonNet::Builtin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TGammonBoard board = BoardFromText(c.board);
        // The candidates: the plays best by the estimate alone, ties in the walk's order.
        gammon::GammonPlays plays;
        plays.Generate(board, c.dice);
        gammon::GammonNetAI greedy(net, 0);
        std::vector<std::pair<float, std::size_t>> ranked;
        for (std::size_t i = 0; i < plays.Items.size(); ++i)
            ranked.emplace_back(-greedy.ChanceAfter(plays.Items[i].Board), i);
        std::sort(ranked.begin(), ranked.end());

        int64_t answers = 0;
        gammon::GammonPlays replies;
        for (std::size_t k = 0; k < c.candidates; ++k) {
            TGammonBoard reply = plays.Items[ranked[k].second].Board;
            reply.Flip();
            for (int32_t a = 1; a <= 6; ++a)
                for (int32_t b = a; b <= 6; ++b) {
                    TGammonBones dice;
                    dice.SetDice(a, b);
                    replies.Generate(reply, dice);
                    answers += static_cast<int64_t>(replies.Items.size());
                }
        }
        gammon::GammonNetAI ai(net);
        ai.FindBest(board, c.dice);
        EXPECT_EQ(ai.Answers, answers);
        EXPECT_EQ(ai.Answers >= gammon::GammonNetAI::AnswerBudget, c.candidates < 4);
    }
}

// The strong level's choice, look-ahead included, pinned for fixed positions and rolls: the
// first three are plays where the look-ahead overrules the estimate of the play alone. A change
// that alters them on purpose (new weights, another look-ahead) updates this table and says why.
TEST(GammonNetAI, SignaturePlays)
{
    struct SignatureCase {
        const char* Name;
        const char* Board;
        TGammonBones Dice;
        std::vector<TGammonMove> Play;
    };
    const char* const midGame = "24:1 20:2 13:4 8:3 6:4 5:1 / 1:1 3:2 12:4 17:3 19:3 21:2";
    const SignatureCase cases[] = {
        {"look-ahead overrules: 6-1",
            "1:1 2:4 3:2 6:3 8:1 13:1 19:1 22:1 24:1 / 10:1 11:1 14:3 20:4 21:2 23:4", Dice(6, 1),
            {{19, 13, 6}, {2, 1, 1}}},
        {"look-ahead overrules: 3-3",
            "1:4 2:4 3:2 5:2 13:1 15:1 16:1 / 17:2 20:3 21:2 22:1 23:4 24:3", Dice(3, 3, 3, 3),
            {{13, 10, 3}, {15, 12, 3}, {12, 9, 3}, {9, 6, 3}}},
        {"look-ahead overrules: 2-5", "1:4 2:4 3:2 5:2 7:1 12:1 13:1 / off:1 20:5 21:1 23:4 24:4",
            Dice(2, 5), {{7, 5, 2}, {13, 8, 5}}},
        {"mid-game", midGame, Dice(4, 2), {{8, 4, 4}, {6, 4, 2}}},
        {"mid-game double", midGame, Dice(6, 6, 6, 6),
            {{13, 7, 6}, {13, 7, 6}, {13, 7, 6}, {13, 7, 6}}},
        {"race", "off:3 9:2 7:2 6:3 5:2 4:2 2:1 / off:2 18:3 19:3 20:2 22:3 23:2", Dice(5, 3),
            {{9, 4, 5}, {9, 6, 3}}},
        {"both on the bar", "bar:1 22:2 15:2 11:3 6:4 4:3 / bar:1 2:2 9:1 14:2 17:4 19:3 20:2",
            Dice(3, 3, 3, 3), {{25, 22, 3}, {11, 8, 3}, {15, 12, 3}, {12, 9, 3}}},
        {"bearing off", "off:8 6:2 5:2 3:2 1:1 / off:5 24:3 23:3 22:2 20:2", Dice(6, 4),
            {{6, 0, 6}, {6, 2, 4}}},
        {"opening 6-5", InitialPosition, Dice(6, 5), {{24, 18, 6}, {18, 13, 5}}},
        {"opening 2-1", InitialPosition, Dice(2, 1), {{24, 22, 2}, {22, 21, 1}}},
    };
    gammon::GammonNetAI strong(gammon::GammonNet::Builtin());
    for (const SignatureCase& c : cases) {
        SCOPED_TRACE(c.Name);
        strong.FindBest(BoardFromText(c.Board), c.Dice);
        EXPECT_EQ(strong.Best.Items, c.Play);
    }
}
