#include "game/PlayedMoves.h"

#include "tests/support/BoardText.h"

#include <gtest/gtest.h>

namespace {

using gammon::FindPlayedMoves;
using gammon::Rules;

struct PlayedCase {
    const char* name;
    const char* start;
    const char* now;
    TGammonBones left;
    // The roll's two dice and the moves found; an empty roll when none can be.
    int32_t rolled[2];
    std::vector<TGammonMove> moves;
};

// The moves of a turn cut off part way, found again from the positions on either side of them
// and the dice still to play.
TEST(PlayedMoves, FindsTheRollAndMovesThatLedToThePosition)
{
    const char* initial = "24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5";
    const PlayedCase cases[] = {
        // 6-5 with the 5 left: 24/18 is the only 6 that leaves this position.
        {"one of two dice spent", initial, "24:1 18:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5",
            Dice(0, 5), {6, 5}, {{24, 18, 6}}},
        // 4-4 with two left: 13/9 twice.
        {"half a double spent", initial, "24:2 13:3 9:2 8:3 6:5 / 1:2 12:5 17:3 19:5",
            Dice(0, 0, 4, 4), {4, 4}, {{13, 9, 4}, {13, 9, 4}}},
        // A hit is part of the position: the dark checker on 20 is on the bar now.
        {"a hit", "24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 19:4 20:1",
            "24:1 20:1 13:5 8:3 6:5 / bar:1 1:2 12:5 17:3 19:4", Dice(2, 0), {2, 4}, {{24, 20, 4}}},
        {"no play reaches it", initial, "24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5", Dice(0, 5),
            {0, 0}, {}},
    };
    for (const PlayedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found
            = FindPlayedMoves(BoardFromText(c.start), BoardFromText(c.now), c.left, Rules::Free);
        if (c.rolled[0] == 0) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(found->Rolled.Values[0], c.rolled[0]);
        EXPECT_EQ(found->Rolled.Values[1], c.rolled[1]);
        EXPECT_EQ(found->Moves, c.moves);
    }
}

}
