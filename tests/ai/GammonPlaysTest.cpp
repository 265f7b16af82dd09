#include "ai/GammonPlays.h"

#include "tests/ai/PlayedPositions.h"
#include "tests/support/BoardText.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Replays a play through the generator: each move must be listed when it is made, and the
// play may stop only when no die is left or nothing is listed. Returns the failure, or "".
std::string ReplayFault(
    const TGammonBoard& board, const TGammonBones& dice, const gammon::GammonPlays::Play& play)
{
    TGammonMover mover;
    TGammonBoard replayed = board;
    TGammonBones left = dice;
    for (int32_t i = 0; i < play.Count; ++i) {
        mover.Generate(replayed, left);
        const auto& listed = mover.Moves.Items;
        if (std::find(listed.begin(), listed.end(), play.Moves[i]) == listed.end())
            return "move " + std::to_string(i) + " is not listed";
        replayed.ApplyMove(play.Moves[i]);
        left.UseDie(play.Moves[i].Die);
    }
    if (left.AnyLeft()) {
        mover.Generate(replayed, left);
        if (mover.Moves.Count() > 0)
            return "stops with a move still listed";
    }
    if (!(replayed == play.Board))
        return "ends at " + BoardText(replayed) + ", not at " + BoardText(play.Board);
    return "";
}

void ExpectMatchesEverySequence(const TGammonBoard& board, const TGammonBones& dice)
{
    gammon::GammonPlays plays;
    plays.Generate(board, dice);
    std::map<Counts, int> finals = FinalPositions(board, dice);

    std::map<Counts, int> found;
    for (const gammon::GammonPlays::Play& play : plays.Items) {
        ++found[CountsOf(play.Board)];
        ASSERT_EQ(ReplayFault(board, dice, play), "");
    }
    ASSERT_EQ(found.size(), plays.Items.size()) << "a final position is listed twice";
    for (auto& [counts, sequences] : finals)
        sequences = 1;
    ASSERT_EQ(found, finals);
}

}

// Worked from the generator's order: the 5 goes first, 13->8 then 12->11 (8->7 is blocked);
// then the 1 first: 12->11 then 11->6, or 13->8, which ends where the first play did; then
// 13->12, after which no 5 is left to play. Three distinct positions from four sequences.
TEST(GammonPlays, ListsEachFinalPositionOnceWithTheFirstPlayReachingIt)
{
    gammon::GammonPlays plays;
    plays.Generate(BoardFromText("off:13 12:1 13:1 / off:4 1:3 7:3 20:2 23:3"), Dice(5, 1));
    std::vector<std::vector<TGammonMove>> listed;
    for (const auto& play : plays.Items)
        listed.emplace_back(play.Moves, play.Moves + play.Count);
    const std::vector<std::vector<TGammonMove>> expected
        = {{{13, 8, 5}, {12, 11, 1}}, {{12, 11, 1}, {11, 6, 5}}, {{13, 12, 1}}};
    EXPECT_EQ(listed, expected);
}

TEST(GammonPlays, RollWithoutAMoveGivesTheUnchangedPosition)
{
    const char* const blocked = "bar:1 24:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:3 22:2";
    for (const TGammonBones& dice : {Dice(6, 3), Dice(0, 0)}) {
        gammon::GammonPlays plays;
        plays.Generate(BoardFromText(blocked), dice);
        ASSERT_EQ(plays.Items.size(), 1u);
        EXPECT_EQ(plays.Items[0].Count, 0);
        EXPECT_EQ(plays.Items[0].Board, BoardFromText(blocked));
    }
}

// The walk skips positions it has reached before; the plain walk over every sequence must find
// no final position it missed and none it invented.
TEST(GammonPlays, AgreesWithEverySequenceOfThePlainWalk)
{
    for (int32_t a = 1; a <= 6; ++a)
        for (int32_t b = a; b <= 6; ++b) {
            SCOPED_TRACE(testing::Message() << "initial position " << a << "-" << b);
            TGammonBones dice;
            dice.SetDice(a, b);
            ExpectMatchesEverySequence(BoardFromText(InitialPosition), dice);
        }
    int index = 0;
    for (const PlayedPosition& p : PlayedPositions(2718, 300)) {
        SCOPED_TRACE(testing::Message() << "position " << index++ << ": " << BoardText(p.board)
                                        << " " << p.dice.Values[0] << "-" << p.dice.Values[1]);
        ExpectMatchesEverySequence(p.board, p.dice);
    }
}

TEST(GammonPlays, DoubleReachesFarFewerPositionsThanSequences)
{
    gammon::GammonPlays plays;
    plays.Generate(BoardFromText(InitialPosition), Dice(2, 2, 2, 2));
    const std::map<Counts, int> finals
        = FinalPositions(BoardFromText(InitialPosition), Dice(2, 2, 2, 2));
    int sequences = 0;
    for (const auto& [counts, count] : finals)
        sequences += count;
    // The search judges 12912 sequences here.
    EXPECT_EQ(sequences, 12912);
    EXPECT_EQ(plays.Items.size(), finals.size());
    EXPECT_LT(plays.Items.size() * 100, static_cast<std::size_t>(sequences));
}
