#include "ai/MasterAI.h"

#include "ai/Levels.h"
#include "tests/ai/PlayedPositions.h"
#include "tests/support/BoardText.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

using gammon::MasterAI;

// The mover's chance after a play the long way: won, the table at home, or the net's estimate
// of the flipped board with the opponent to move.
float ChanceOfMover(const TGammonBoard& after)
{
    if (after.Points[0][TGammonBoard::Off] == 15)
        return 1.0f;
    if (gammon::BearOff::Applies(after))
        return gammon::BearOff::Table().ChanceAfter(after);
    TGammonBoard opponentToMove = after;
    opponentToMove.Flip();
    return 1.0f - gammon::FeatureNet::Builtin().Evaluate(opponentToMove, 0);
}

// The best a side to move can do with each roll by the estimate, averaged over the 21 rolls.
float OneRollAhead(const TGammonBoard& toMove)
{
    gammon::GammonPlays plays;
    float total = 0.0f;
    for (int32_t a = 1; a <= 6; ++a)
        for (int32_t b = a; b <= 6; ++b) {
            TGammonBones dice;
            dice.SetDice(a, b);
            plays.Generate(toMove, dice);
            float best = 0.0f;
            for (const auto& play : plays.Items)
                best = std::max(best, ChanceOfMover(play.Board));
            total += (a == b ? 1.0f : 2.0f) * best;
        }
    return total / 36.0f;
}

// The deep look's value of a play, the long way: the opponent answers each roll with its best
// play by the estimate, and the mover's own next roll is then averaged as OneRollAhead does.
float DeepValue(TGammonBoard after)
{
    after.Flip();
    gammon::GammonPlays plays;
    float total = 0.0f;
    for (int32_t a = 1; a <= 6; ++a)
        for (int32_t b = a; b <= 6; ++b) {
            TGammonBones dice;
            dice.SetDice(a, b);
            plays.Generate(after, dice);
            const auto answer = std::max_element(
                plays.Items.begin(), plays.Items.end(), [](const auto& x, const auto& y) {
                    return ChanceOfMover(x.Board) < ChanceOfMover(y.Board);
                });
            float chance = 0.0f;
            if (ChanceOfMover(answer->Board) < 1.0f) {
                TGammonBoard again = answer->Board;
                again.Flip();
                chance = OneRollAhead(again);
            }
            total += (a == b ? 1.0f : 2.0f) * chance;
        }
    return total / 36.0f;
}

}

// Every play's chance judged from the root's sums and the places it changed must be the
// chance judged afresh, in the race at home and out of it.
TEST(MasterAI, JudgesEveryPlayAsTheWholePosition)
{
    MasterAI ai(gammon::FeatureNet::Builtin());
    gammon::GammonPlays plays;
    std::vector<float> chances;
    for (const PlayedPosition& p : PlayedPositions(2024, 150)) {
        plays.Generate(p.board, p.dice);
        ai.JudgePlays(p.board, plays, chances);
        ASSERT_EQ(chances.size(), plays.Items.size());
        for (std::size_t i = 0; i < chances.size(); ++i) {
            SCOPED_TRACE(BoardText(p.board) + " to " + BoardText(plays.Items[i].Board));
            ASSERT_NEAR(chances[i], ChanceOfMover(plays.Items[i].Board), 1e-5);
            ASSERT_EQ(ai.ChanceAfter(plays.Items[i].Board), ChanceOfMover(plays.Items[i].Board));
        }
    }
}

// Whatever the position, the play is one the rules allow and its position is one GammonPlays
// lists; asked twice, the master plays the same.
TEST(MasterAI, ChoosesALegalPlayAndTheSameOneEveryTime)
{
    std::vector<PlayedPosition> positions = {
        {BoardFromText(InitialPosition), Dice(6, 5)},
        {BoardFromText(InitialPosition), Dice(2, 2, 2, 2)},
        // Closed out: nothing to play.
        {BoardFromText("bar:1 6:14 / 19:2 20:2 21:2 22:2 23:2 24:5"), Dice(4, 4, 4, 4)},
        // Two on the bar, one point open.
        {BoardFromText("bar:2 6:13 / 19:2 20:2 21:2 22:2 24:7"), Dice(2, 3)},
        // Bearing off with contact left.
        {BoardFromText("off:5 1:3 2:3 3:2 5:2 / 1:1 19:4 20:4 21:3 22:3"), Dice(6, 4)},
        // A race not yet home, and one at home.
        {BoardFromText("9:3 5:6 3:6 / 16:5 20:10"), Dice(5, 2)},
        {BoardFromText("off:4 6:3 4:4 2:4 / off:6 20:5 22:4"), Dice(1, 1, 1, 1)},
    };
    const std::vector<PlayedPosition> random = PlayedPositions(4711, 8);
    positions.insert(positions.end(), random.begin(), random.end());

    MasterAI ai(gammon::FeatureNet::Builtin());
    MasterAI again(gammon::FeatureNet::Builtin());
    gammon::GammonPlays plays;
    int index = 0;
    for (const PlayedPosition& p : positions) {
        SCOPED_TRACE(testing::Message() << "position " << index++ << ": " << BoardText(p.board)
                                        << " " << p.dice.Values[0] << "-" << p.dice.Values[1]);
        ai.FindBest(p.board, p.dice);
        const TGammonBoard reached = ReplayLegally(p.board, p.dice, ai.Best);
        plays.Generate(p.board, p.dice);
        ASSERT_TRUE(std::any_of(plays.Items.begin(), plays.Items.end(),
            [&reached](const auto& play) { return play.Board == reached; }));

        // The moves are heavy under the sanitizers; asking again a few times shows the point.
        if (index > 4)
            continue;
        const std::vector<TGammonMove> first = ai.Best.Items;
        const float chance = ai.BestChance;
        ai.FindBest(p.board, p.dice);
        ASSERT_EQ(ai.Best.Items, first);
        ASSERT_EQ(ai.BestChance, chance);
        again.FindBest(p.board, p.dice);
        ASSERT_EQ(again.Best.Items, first);
    }
}

// The chosen play's value is its deep look, worked out the long way.
TEST(MasterAI, DeepLookAveragesTheMoversBestAfterEachAnswer)
{
    MasterAI ai(gammon::FeatureNet::Builtin());
    int index = 0;
    for (const PlayedPosition& p : PlayedPositions(90, 4)) {
        SCOPED_TRACE(testing::Message() << "position " << index++ << ": " << BoardText(p.board));
        ai.FindBest(p.board, p.dice);
        const TGammonBoard after = ReplayLegally(p.board, p.dice, ai.Best);
        EXPECT_NEAR(ai.BestChance, DeepValue(after), 1e-4);
    }
}

// At home with no contact the table decides: taking two checkers off beats moving them in,
// whatever the net would say.
TEST(MasterAI, BearsOffByTheTable)
{
    const char* const race = "off:10 6:1 5:1 4:1 3:1 2:1 / off:10 24:2 23:3";
    for (int candidates : {0, MasterAI::DefaultCandidates}) {
        SCOPED_TRACE(candidates);
        MasterAI ai(gammon::FeatureNet::Builtin(), gammon::BearOff::Table(), candidates);
        ai.FindBest(BoardFromText(race), Dice(6, 5));
        std::vector<TGammonMove> chosen = ai.Best.Items;
        std::sort(chosen.begin(), chosen.end(),
            [](const TGammonMove& a, const TGammonMove& b) { return a.Die > b.Die; });
        EXPECT_EQ(chosen, (std::vector<TGammonMove> {{6, 0, 6}, {5, 0, 5}}));
    }
}

// A checker of row 1 on the bar enters into row 0's home, so there is contact: the table, which
// knows nothing of hits, must stay out. Once Applies forgot row 1's bar, and the master took
// checkers off and left blots where row 1 enters.
TEST(MasterAI, KeepsTheTableOutWhileTheOpponentIsOnTheBar)
{
    const struct {
        const char* name;
        const char* board;
        TGammonBones dice;
        const char* reached;
    } cases[] = {
        // 4/1 3/off keeps the 1 point and wins with any next roll; 4/off 3/off leaves a blot that
        // any roll with a 1 hits as it enters. By the table both win unless row 1 throws a double
        // of 3 or more.
        {"the point on the 1 kept", "off:12 4:1 3:1 1:1 / off:11 22:3 bar:1", Dice(5, 3),
            "off:13 1:2 / off:11 22:3 bar:1"},
        // 6/4 5/off leaves no blot; 6/off 4/2, the table's choice, leaves two.
        {"no blot left", "off:9 6:1 5:1 4:1 1:3 / off:8 19:1 20:1 22:1 23:3 bar:1", Dice(6, 2),
            "off:10 4:2 1:3 / off:8 19:1 20:1 22:1 23:3 bar:1"},
    };
    MasterAI ai(gammon::FeatureNet::Builtin());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TGammonBoard board = BoardFromText(c.board);
        ai.FindBest(board, c.dice);
        EXPECT_EQ(ReplayLegally(board, c.dice, ai.Best), BoardFromText(c.reached));
    }
}

// The master row of the levels' table is the master chooser over the built-in weights.
TEST(Levels, MasterPlaysAsMasterAI)
{
    const auto player = gammon::LevelOf(gammon::Level::Master).Make();
    MasterAI ai(gammon::FeatureNet::Builtin());
    for (const PlayedPosition& p : PlayedPositions(321, 2)) {
        SCOPED_TRACE(BoardText(p.board));
        player->FindBest(p.board, p.dice);
        ai.FindBest(p.board, p.dice);
        ASSERT_EQ(player->Best.Items, ai.Best.Items);
    }
    EXPECT_EQ(gammon::LevelNamed("master"), &gammon::LevelOf(gammon::Level::Master));
}
