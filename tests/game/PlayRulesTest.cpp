#include "game/PlayRules.h"

#include "game/HumanTurn.h"
#include "tests/support/BoardText.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

using gammon::PlayDemand;
using gammon::Rules;

namespace gammon {

inline void PrintTo(const PlayDemand& demand, std::ostream* out)
{
    *out << "{moves " << demand.Moves << ", die " << demand.Die << "}";
}

}

namespace {

// Positions where the two rules part, and two where they don't. Row 0's only movers are the
// listed checkers: thirteen or fourteen on point 1 can't move while a checker is outside.
struct RuleCase {
    const char* name;
    const char* board;
    TGammonBones dice;
    PlayDemand demand;
    std::vector<TGammonMove> free;
    std::vector<TGammonMove> standard;
};

const RuleCase RuleCases[] = {
    // 24/18 or 24/21, and 15 is shut, so either die alone ends the play.
    {"only one die plays: the larger", "24:1 1:14 / 15:2 22:13", Dice(6, 3), {1, 6},
        {{24, 18, 6}, {24, 21, 3}}, {{24, 18, 6}}},
    // 18 is shut too: the 3 is all there is.
    {"the larger can't play: the smaller", "24:1 1:14 / 15:2 18:2 22:11", Dice(6, 3), {1, 0},
        {{24, 21, 3}}, {{24, 21, 3}}},
    // 13/8 leaves no 6 (18 and 2 shut); 24/19 19/13 plays both.
    {"both dice where some order plays them", "24:1 13:1 1:13 / 2:2 7:2 18:2 22:9", Dice(6, 5),
        {2, 0}, {{13, 8, 5}, {24, 19, 5}}, {{24, 19, 5}}},
    // Off with the 6 ends the game; 2/1 and off with the 6 plays both dice.
    {"bearing off: both dice though one finishes", "off:14 2:1 / 24:15", Dice(6, 1), {2, 0},
        {{2, 0, 6}, {2, 1, 1}}, {{2, 1, 1}}},
    {"the opening 6-5: every move begins a whole play", InitialPosition, Dice(6, 5), {2, 0},
        {{8, 2, 6}, {13, 7, 6}, {24, 18, 6}, {8, 3, 5}, {13, 8, 5}},
        {{8, 2, 6}, {13, 7, 6}, {24, 18, 6}, {8, 3, 5}, {13, 8, 5}}},
    {"on the bar before a shut point: nothing either way",
        "bar:1 24:1 13:5 8:3 6:5 / 19:2 20:2 21:2 22:2 23:2 12:5", Dice(6, 6, 6, 6), {0, 0}, {},
        {}},
};

std::vector<TGammonMove> StandardMoves(const TGammonBoard& board, const TGammonBones& dice)
{
    TGammonMover mover;
    mover.Generate(board, dice);
    gammon::KeepStandardMoves(board, dice, mover.Moves);
    return mover.Moves.Items;
}

}

TEST(PlayRules, StandardRuleKeepsOnlyMovesThatBeginTheLongestPlay)
{
    for (const RuleCase& c : RuleCases) {
        SCOPED_TRACE(c.name);
        const TGammonBoard board = BoardFromText(c.board);
        ASSERT_TRUE(RowsValid(board));
        EXPECT_EQ(gammon::StandardDemand(board, c.dice), c.demand);
        EXPECT_EQ(GeneratedMoves(board, c.dice), c.free);
        EXPECT_EQ(StandardMoves(board, c.dice), c.standard);
    }
}

// The human's turn lists the moves of its rules, and a move that the free rule allows and the
// standard one doesn't can't be played.
TEST(PlayRules, HumanTurnListsTheMovesOfItsRules)
{
    for (const RuleCase& c : RuleCases) {
        SCOPED_TRACE(c.name);
        for (const Rules rules : {Rules::Free, Rules::Standard}) {
            TGammonBoard board = BoardFromText(c.board);
            TGammonBones dice = c.dice;
            gammon::HumanTurn turn;
            turn.PlayRules = rules;
            turn.Begin(board, dice);
            const auto& expected = rules == Rules::Free ? c.free : c.standard;
            EXPECT_EQ(turn.Mover.Moves.Items, expected);
            for (const TGammonMove& move : c.free) {
                TGammonMove found;
                const bool listed = turn.FindMove(move.FromPoint, move.ToPoint, found);
                EXPECT_EQ(
                    listed, std::find(expected.begin(), expected.end(), move) != expected.end())
                    << move;
            }
        }
    }
}

// Mid-turn the rule looks at what is left: after 24/19 the standard turn can only go on 19/13.
TEST(PlayRules, StandardTurnGoesOnWithTheRestOfTheLongestPlay)
{
    TGammonBoard board = BoardFromText("24:1 13:1 1:13 / 2:2 7:2 18:2 22:9");
    TGammonBones dice = Dice(6, 5);
    gammon::HumanTurn turn;
    turn.PlayRules = Rules::Standard;
    turn.Begin(board, dice);
    EXPECT_EQ(turn.Starts(), (std::vector<int32_t> {24}));
    EXPECT_EQ(turn.Targets(24), (std::vector<int32_t> {19}));
    EXPECT_EQ(turn.Targets(13), (std::vector<int32_t> {}));
    turn.Play({24, 19, 5});
    EXPECT_EQ(turn.Mover.Moves.Items, (std::vector<TGammonMove> {{19, 13, 6}}));
    turn.Play({19, 13, 6});
    EXPECT_TRUE(turn.Over());
    // Taken back, the first move's choice is the rule's again.
    turn.TakeBack();
    turn.TakeBack();
    EXPECT_EQ(turn.Mover.Moves.Items, (std::vector<TGammonMove> {{24, 19, 5}}));
}

TEST(PlayRules, StartsAndTargetsNameEachPlaceOnce)
{
    TGammonBoard board = BoardFromText(InitialPosition);
    TGammonBones dice = Dice(3, 3, 3, 3);
    gammon::HumanTurn turn;
    turn.Begin(board, dice);
    // Each move listed four times, once per slot.
    EXPECT_EQ(turn.Starts(), (std::vector<int32_t> {6, 8, 13, 24}));
    EXPECT_EQ(turn.Targets(8), (std::vector<int32_t> {5}));
    dice = Dice(6, 1);
    turn.Begin(board, dice);
    EXPECT_EQ(turn.Starts(), (std::vector<int32_t> {6, 8, 13, 24}));
    EXPECT_EQ(turn.Targets(8), (std::vector<int32_t> {2, 7}));
    EXPECT_EQ(turn.Targets(24), (std::vector<int32_t> {18, 23}));
}

TEST(PlayRules, WholePlaysUnderEachRule)
{
    struct Case {
        const char* name;
        const char* board;
        TGammonBones dice;
        std::vector<TGammonMove> play;
        bool free;
        bool standard;
    };
    const Case cases[] = {
        {"the smaller die alone", "24:1 1:14 / 15:2 22:13", Dice(6, 3), {{24, 21, 3}}, true, false},
        {"the larger die alone", "24:1 1:14 / 15:2 22:13", Dice(6, 3), {{24, 18, 6}}, true, true},
        {"a move that leaves the other die", "24:1 13:1 1:13 / 2:2 7:2 18:2 22:9", Dice(6, 5),
            {{13, 8, 5}}, true, false},
        {"both dice", "24:1 13:1 1:13 / 2:2 7:2 18:2 22:9", Dice(6, 5), {{24, 19, 5}, {19, 13, 6}},
            true, true},
        {"stopped while a die still plays", InitialPosition, Dice(6, 5), {{24, 18, 6}}, false,
            false},
        {"a move no die makes", InitialPosition, Dice(6, 5), {{24, 20, 4}, {24, 18, 6}}, false,
            false},
        {"nothing to play, nothing played", "24:1 1:14 / 21:2 18:2 15:11", Dice(6, 3), {}, true,
            true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TGammonBoard board = BoardFromText(c.board);
        EXPECT_EQ(gammon::IsWholePlay(board, c.dice, c.play, Rules::Free), c.free);
        EXPECT_EQ(gammon::IsWholePlay(board, c.dice, c.play, Rules::Standard), c.standard);
    }
}

TEST(PlayRules, NamesReadBack)
{
    for (const gammon::RulesRow& row : gammon::AllRules())
        EXPECT_EQ(gammon::RulesNamed(gammon::RulesName(row.Id)), row.Id);
    EXPECT_EQ(gammon::RulesNamed("Standard"), std::nullopt);
    EXPECT_EQ(gammon::AllRules().front().Id, Rules::Free);
}

// Pips to travel: a point's number for row 0, 25 less it for row 1, 25 on the bar.
TEST(GammonBoard, PipCountsAfterMovesAndHits)
{
    struct Case {
        const char* name;
        const char* board;
        std::vector<TGammonMove> moves;
        int32_t light;
        int32_t dark;
    };
    const Case cases[] = {
        // 2*24 + 5*13 + 3*8 + 5*6 each side.
        {"the start", InitialPosition, {}, 167, 167},
        {"24/18 13/8 is eleven pips", InitialPosition, {{24, 18, 6}, {13, 8, 5}}, 156, 167},
        // Row 1: 2*24 + 1*20 + 4*13 + 3*8 + 5*6 = 174; its blot on 5 goes to the bar: -20 + 25.
        {"a hit puts the hit checker's 25 back", "24:2 13:5 8:3 6:5 / 1:2 5:1 12:4 17:3 19:5",
            {{8, 5, 3}}, 164, 179},
        {"own checker on the bar", "bar:1 24:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5", {}, 168, 167},
        {"bearing off counts nothing for the tray", "off:10 4:2 2:3 / 24:15", {{4, 0, 6}}, 10, 15},
        {"all off", "off:15 / 24:15", {}, 0, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGammonBoard board = BoardFromText(c.board);
        for (const TGammonMove& move : c.moves)
            board.ApplyMove(move);
        EXPECT_EQ(board.PipCount(0), c.light);
        EXPECT_EQ(board.PipCount(1), c.dark);
    }
}
