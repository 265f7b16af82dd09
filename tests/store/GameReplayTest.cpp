// Recorded turns played again from the initial position: how far a game follows the rules, the
// sides taking turns, and where it stands after the last turn that did.
#include "store/GameReplay.h"

#include "tests/support/BoardText.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using gammon::GameReplay;
using gammon::RecordedTurn;
using gammon::ReplayTurns;
using gammon::Rules;
using gammon::Side;

namespace {

RecordedTurn Turn(Side mover, int32_t die1, int32_t die2, std::vector<TGammonMove> moves)
{
    RecordedTurn turn;
    turn.Mover = mover;
    turn.Dice[0] = die1;
    turn.Dice[1] = die2;
    turn.Moves = std::move(moves);
    return turn;
}

std::vector<RecordedTurn> Joined(std::vector<RecordedTurn> turns, std::vector<RecordedTurn> more)
{
    turns.insert(turns.end(), more.begin(), more.end());
    return turns;
}

constexpr Side H = Side::Human;
constexpr Side C = Side::Computer;

// The human's 8/5 6/5, then the computer's 13/7 13/9: in its own numbering, its 13 is the human's
// 12, its 7 and 9 the human's 18 and 16.
const std::vector<RecordedTurn> Opening = {
    Turn(H, 3, 1, {{8, 5, 3}, {6, 5, 1}}),
    Turn(C, 6, 4, {{13, 7, 6}, {13, 9, 4}}),
};
const char* const AfterOpening = "24:2 13:5 8:2 6:4 5:2 / 1:2 12:3 16:1 17:3 18:1 19:5";

// The computer runs a back checker to the human's 7 and is hit there (13/7* 8/7); it enters on
// the human's 3 and hits the blot left on 8 (bar/22 22/17 in its numbering, its 20 being
// blocked); the human enters on 21 and plays 13/11.
const std::vector<RecordedTurn> Hits = {
    Turn(H, 3, 1, {{8, 5, 3}, {6, 5, 1}}),
    Turn(C, 6, 2, {{24, 18, 6}, {13, 11, 2}}),
    Turn(H, 6, 1, {{13, 7, 6}, {8, 7, 1}}),
    Turn(C, 5, 3, {{25, 22, 3}, {22, 17, 5}}),
    Turn(H, 4, 2, {{25, 21, 4}, {13, 11, 2}}),
};

// A race: both sides roll doubles and hurry home, hitting twice on the way, and bear off. After
// turn 21 the computer has one checker left, on its 1 point, and the human five on his.
const std::vector<RecordedTurn> Race = {
    Turn(H, 6, 6, {{8, 2, 6}, {8, 2, 6}, {13, 7, 6}, {8, 2, 6}}),
    Turn(C, 6, 6, {{8, 2, 6}, {8, 2, 6}, {24, 18, 6}, {24, 18, 6}}),
    Turn(H, 5, 5, {{25, 20, 5}, {6, 1, 5}, {6, 1, 5}, {6, 1, 5}}),
    Turn(C, 6, 6, {{13, 7, 6}, {13, 7, 6}, {13, 7, 6}, {8, 2, 6}}),
    Turn(H, 5, 5, {{6, 1, 5}, {6, 1, 5}, {20, 15, 5}, {15, 10, 5}}),
    Turn(C, 5, 5, {{7, 2, 5}, {7, 2, 5}, {7, 2, 5}, {18, 13, 5}}),
    Turn(H, 6, 6, {{10, 4, 6}, {24, 18, 6}, {13, 7, 6}, {24, 18, 6}}),
    Turn(C, 5, 5, {{25, 20, 5}, {6, 1, 5}, {6, 1, 5}, {13, 8, 5}}),
    Turn(H, 6, 6, {{7, 1, 6}, {13, 7, 6}, {7, 1, 6}, {13, 7, 6}}),
    Turn(C, 6, 6, {{20, 14, 6}, {8, 2, 6}, {14, 8, 6}, {8, 2, 6}}),
    Turn(H, 5, 5, {{7, 2, 5}, {18, 13, 5}, {13, 8, 5}, {8, 3, 5}}),
    Turn(C, 6, 6, {{13, 7, 6}, {13, 7, 6}, {7, 1, 6}, {7, 1, 6}}),
    Turn(H, 5, 5, {{25, 20, 5}, {13, 8, 5}, {8, 3, 5}, {20, 15, 5}}),
    Turn(C, 6, 6, {{6, 0, 6}, {6, 0, 6}, {6, 0, 6}, {2, 0, 6}}),
    Turn(H, 5, 5, {{15, 10, 5}, {10, 5, 5}, {5, 0, 5}, {4, 0, 5}}),
    Turn(C, 2, 2, {{2, 0, 2}, {2, 0, 2}, {2, 0, 2}, {2, 0, 2}}),
    Turn(H, 3, 3, {{3, 0, 3}, {3, 0, 3}, {2, 0, 3}, {2, 0, 3}}),
    Turn(C, 2, 2, {{2, 0, 2}, {2, 0, 2}, {2, 0, 2}, {1, 0, 2}}),
    Turn(H, 2, 1, {{2, 0, 2}, {1, 0, 1}}),
    Turn(C, 2, 1, {{1, 0, 2}, {1, 0, 1}}),
    Turn(H, 2, 1, {{2, 0, 2}, {1, 0, 1}}),
};
const char* const AfterRace = "off:10 1:5 / off:14 24:1";
// The computer's last checker borne off with the 3 of 6-3: the free rule takes any die that
// bears it off, the standard rule only the larger.
const RecordedTurn WonWithTheSmallerDie = Turn(C, 6, 3, {{1, 0, 3}});
const RecordedTurn WonWithTheLargerDie = Turn(C, 6, 3, {{1, 0, 6}});

}

TEST(GameReplay, FollowsTheTurnsThatKeepTheRulesAndStopsAtTheFirstThatDoesnt)
{
    const struct {
        const char* name;
        Rules rules;
        std::vector<RecordedTurn> turns;
        int32_t followed;
        const char* after;
    } cases[] = {
        {"no turn yet", Rules::Free, {}, 0, InitialPosition},
        {"the computer's moves in its own numbering", Rules::Free, Opening, 2, AfterOpening},
        {"hits, and the checkers hit enter first", Rules::Free, Hits, 5,
            "24:2 21:1 13:3 11:1 7:2 6:4 5:2 / 1:1 8:1 12:4 14:1 17:3 19:5"},
        {"a point the computer holds", Rules::Free,
            Joined(Opening, {Turn(H, 6, 5, {{24, 18, 6}, {24, 19, 5}}), Opening[1]}), 2,
            AfterOpening},
        {"a die not rolled", Rules::Free,
            Joined(Opening, {Turn(H, 6, 5, {{13, 7, 6}, {13, 9, 4}}), Opening[1]}), 2,
            AfterOpening},
        {"a play that stops while a die can still be played", Rules::Free,
            Joined(Opening, {Turn(H, 6, 5, {{13, 7, 6}}), Opening[1]}), 2, AfterOpening},
        {"a checker the mover hasn't got", Rules::Free,
            Joined(Opening, {Turn(H, 2, 1, {{24, 22, 2}, {19, 18, 1}})}), 2, AfterOpening},
        {"a move while a checker waits on the bar", Rules::Free,
            {Hits[0], Hits[1], Hits[2], Turn(C, 5, 3, {{13, 8, 5}, {25, 22, 3}}), Hits[4]}, 3,
            "24:2 13:4 8:1 7:2 6:4 5:2 / bar:1 1:1 12:4 14:1 17:3 19:5"},
        // A turn recorded twice, or one lost, leaves a side moving twice in a row.
        {"the computer moves twice in a row", Rules::Free,
            Joined(Opening, {Turn(C, 6, 4, {{13, 7, 6}, {13, 9, 4}})}), 2, AfterOpening},
        {"the computer begins the game", Rules::Free, {Opening[1]}, 0, InitialPosition},
        {"dice that no roll shows", Rules::Free, Joined(Opening, {Turn(H, 0, 0, {})}), 2,
            AfterOpening},
        {"a die of seven", Rules::Free, Joined(Opening, {Turn(H, 7, 1, {{13, 6, 7}, {6, 5, 1}})}),
            2, AfterOpening},
        {"the free rule bears off with either die", Rules::Free,
            Joined(Race, {WonWithTheSmallerDie}), 22, "off:10 1:5 / off:15"},
        {"the standard rule asks for the larger", Rules::Standard,
            Joined(Race, {WonWithTheSmallerDie}), 21, AfterRace},
        {"the standard rule's own play", Rules::Standard, Joined(Race, {WonWithTheLargerDie}), 22,
            "off:10 1:5 / off:15"},
        {"a turn after the game was won", Rules::Free,
            Joined(Race, {WonWithTheSmallerDie, Turn(H, 2, 1, {{1, 0, 2}, {1, 0, 1}})}), 22,
            "off:10 1:5 / off:15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GameReplay replay = ReplayTurns(c.turns, c.rules);
        EXPECT_EQ(replay.Followed(), c.followed);
        EXPECT_EQ(replay.After, BoardFromText(c.after));
    }
}

// Each turn that followed comes with the position it was played from, in the human's numbering,
// and its roll, a double four times: the review judges the human's plays from them.
TEST(GameReplay, GivesEachTurnItsPositionAndRoll)
{
    const GameReplay replay = ReplayTurns(Hits, Rules::Standard);
    ASSERT_EQ(replay.Followed(), 5);
    const char* const before[] = {
        InitialPosition,
        "24:2 13:5 8:2 6:4 5:2 / 1:2 12:5 17:3 19:5",
        "24:2 13:5 8:2 6:4 5:2 / 1:1 7:1 12:4 14:1 17:3 19:5",
        "24:2 13:4 8:1 7:2 6:4 5:2 / bar:1 1:1 12:4 14:1 17:3 19:5",
        "bar:1 24:2 13:4 7:2 6:4 5:2 / 1:1 8:1 12:4 14:1 17:3 19:5",
    };
    for (size_t t = 0; t < Hits.size(); ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(replay.Steps[t].Before, BoardFromText(before[t]));
        EXPECT_EQ(std::vector<int32_t>(std::begin(replay.Steps[t].Roll.Values),
                      std::end(replay.Steps[t].Roll.Values)),
            (std::vector<int32_t> {Hits[t].Dice[0], Hits[t].Dice[1], 0, 0}));
    }
    const GameReplay race = ReplayTurns(Race, Rules::Free);
    ASSERT_EQ(race.Followed(), static_cast<int32_t>(Race.size()));
    EXPECT_EQ(std::vector<int32_t>(
                  std::begin(race.Steps[2].Roll.Values), std::end(race.Steps[2].Roll.Values)),
        (std::vector<int32_t> {5, 5, 5, 5}));
    EXPECT_EQ(race.After, BoardFromText(AfterRace));
}
