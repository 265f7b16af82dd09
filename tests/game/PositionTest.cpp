/*
 * Tests turning text into a board and back, and the checks a board must pass. Reading fills a
 * board passed by the caller and returns the fault as text, empty on success. The same broken
 * boards go through two routes: ReadPlayedPosition words the fault, CheckPosition gives only its
 * kind.
 */
#include "game/Position.h"

#include "tests/support/BoardText.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace gammon {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the enum's own
// namespace.
inline void PrintTo(PositionFault fault, std::ostream* out)
{
    // Indexed by the enum's value, so the names must keep the enumerators' order and cover each
    // one.
    const char* names[] = {"None", "Checkers", "SharedPoint"};
    *out << names[static_cast<int>(fault)];
}

}

// The text form reads back what it writes, for the start and for positions with both bars and
// both trays in use.
TEST(Position, TextReadsBackWhatItWrites)
{
    for (const char* text :
        {gammon::InitialPosition,
            "off:3 9:2 7:2 6:3 5:2 4:2 bar:1 / off:2 18:3 19:3 20:2 22:3 bar:2", "off:15 / 1:15"}) {
        SCOPED_TRACE(text);
        TGammonBoard board;
        ASSERT_EQ(gammon::ReadPosition(text, board), "");
        TGammonBoard again;
        ASSERT_EQ(gammon::ReadPosition(gammon::PositionText(board), again), "");
        // Boards are compared, not texts, because entries may be read in another order than they
        // are written.
        EXPECT_EQ(again, board);
    }
    EXPECT_EQ(gammon::PositionText(TGammonBoard()), "6:5 8:3 13:5 24:2 / 1:2 12:5 17:3 19:5");
}

// Every way a text or a position can be wrong, each answered with what is wrong.
TEST(Position, FaultsAreNamed)
{
    struct FaultCase {
        const char* Text;
        const char* Fault;
    };
    // Two cases add up to 15, so the total alone can't catch them: 5 + 10 on a repeated place, and
    // 16 - 1 with a count out of range.
    const FaultCase cases[] = {
        {"24:2 13:5 8:3 6:5", "expected two rows separated by /"},
        {"6:15 / 1:15 / 2:1", "more than two rows"},
        {"6:15 x / 1:15", "bad entry 'x', expected index:count"},
        {"26:15 / 1:15", "bad place '26'"},
        {"0:15 / 1:15", "bad place '0'"},
        {"6:1x / 1:15", "bad count in '6:1x'"},
        {"6:5 6:10 / 1:15", "place given twice: '6:10'"},
        {"6:14 / 1:15", "row 0 has 14 checkers, not 15"},
        {"6:16 7:-1 / 1:15", "row 0 has 16 checkers at 6, not 0..15"},
        {"6:15 / 6:1 1:14", "point 6 holds checkers of both rows"},
        {"bar:15 / bar:15", ""},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TGammonBoard board;
        EXPECT_EQ(gammon::ReadPlayedPosition(c.Text, board), c.Fault);
    }
}

TEST(Position, CheckTellsTheRuleBroken)
{
    EXPECT_EQ(gammon::CheckPosition(TGammonBoard()), gammon::PositionFault::None);
    struct CheckCase {
        const char* Text;
        gammon::PositionFault Fault;
    };
    const CheckCase cases[] = {
        {"6:14 / 1:15", gammon::PositionFault::Checkers},
        {"6:16 7:-1 / 1:15", gammon::PositionFault::Checkers},
        {"6:15 / 6:1 1:14", gammon::PositionFault::SharedPoint},
        // The bars and trays are each side's own.
        {"bar:5 off:10 / bar:5 off:10", gammon::PositionFault::None},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.Text);
        // BoardFromText has to load broken boards too, or CheckPosition would have nothing to
        // find.
        EXPECT_EQ(gammon::CheckPosition(BoardFromText(c.Text)), c.Fault);
    }
}
