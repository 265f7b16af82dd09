#include "game/MoveText.h"

#include "tests/support/BoardText.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace gammon {

void PrintTo(const WrittenMove& move, std::ostream* out) { *out << move.From << "/" << move.To; }

}

namespace {

using gammon::MoveFault;
using gammon::Rules;
using gammon::WrittenMove;
using Written = std::optional<std::vector<WrittenMove>>;

constexpr int32_t Bar = TGammonBoard::Bar;
constexpr int32_t Off = TGammonBoard::Off;

}

TEST(MoveText, ReadsMovesAndRejectsAnythingElse)
{
    struct Case {
        const char* text;
        Written expected;
    };
    const Case cases[] = {
        {"13/9", std::vector<WrittenMove> {{13, 9}}},
        {"13/9 11/7", std::vector<WrittenMove> {{13, 9}, {11, 7}}},
        {"  13/9,11/7 ", std::vector<WrittenMove> {{13, 9}, {11, 7}}},
        {"bar/20", std::vector<WrittenMove> {{Bar, 20}}},
        {"бар/20 6/вне", std::vector<WrittenMove> {{Bar, 20}, {6, Off}}},
        {"b/22 o", std::nullopt},
        {"6/off 5/o", std::vector<WrittenMove> {{6, Off}, {5, Off}}},
        // A chain is one checker moved on; a hit mark is read over.
        {"24/18*/13", std::vector<WrittenMove> {{24, 18}, {18, 13}}},
        // The usual place for the mark, after the point hit; a reader that took it only before
        // a `/` refused this plain move.
        {"13/7*", std::vector<WrittenMove> {{13, 7}}},
        {"8/4(2)", std::vector<WrittenMove> {{8, 4}, {8, 4}}},
        // Not moves: empty, a lone point, points out of range, off as a source, the bar as a
        // target, a stray word, too many repeats, a number run on.
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"13", std::nullopt},
        {"13/", std::nullopt},
        {"0/3", std::nullopt},
        {"25/20", std::nullopt},
        {"13/100", std::nullopt},
        {"off/3", std::nullopt},
        {"13/bar", std::nullopt},
        {"hello", std::nullopt},
        {"13/9 x", std::nullopt},
        {"8/4(5)", std::nullopt},
        {"13/9/", std::nullopt},
        {"13-9", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(gammon::ReadMoves(c.text), c.expected);
    }
}

// Each row: the position and dice, the written moves, and what the turn's rules (free unless the
// row says) make of them: either the moves played (every one a listed move, the die it spends
// included) or the first move that fails and why.
TEST(MoveText, ChecksMovesAgainstTheTurnsRules)
{
    struct Case {
        const char* name;
        const char* board;
        TGammonBones dice;
        std::vector<WrittenMove> moves;
        MoveFault fault;
        int32_t failed;
        std::vector<TGammonMove> played;
        Rules rules = Rules::Free;
    };
    const char* start = InitialPosition;
    // Only one die plays: 24/18 and 24/21 each leave the other blocked on 15.
    const char* oneDie = "24:1 1:14 / 15:2 22:13";
    // Both dice play only as 24/19 19/13; 13/8 leaves the 6 blocked.
    const char* oneOrder = "24:1 13:1 1:13 / 2:2 7:2 18:2 22:9";
    const Case cases[] = {
        {"both dice", start, Dice(4, 2), {{13, 9}, {8, 6}}, MoveFault::None, -1,
            {{13, 9, 4}, {8, 6, 2}}},
        {"one checker on", start, Dice(6, 5), {{24, 18}, {18, 13}}, MoveFault::None, -1,
            {{24, 18, 6}, {18, 13, 5}}},
        {"a double four times", start, Dice(2, 2, 2, 2), {{13, 11}, {13, 11}, {6, 4}, {6, 4}},
            MoveFault::None, -1, {{13, 11, 2}, {13, 11, 2}, {6, 4, 2}, {6, 4, 2}}},
        {"entering", "bar:1 13:5 8:3 6:5 24:1 / 1:2 12:5 17:3 19:5", Dice(5, 3),
            {{Bar, 20}, {13, 10}}, MoveFault::None, -1, {{Bar, 20, 5}, {13, 10, 3}}},
        {"bearing off", "off:10 6:1 5:2 2:2 / 24:15", Dice(6, 4), {{6, Off}, {5, 1}},
            MoveFault::None, -1, {{6, Off, 6}, {5, 1, 4}}},
        {"bearing off with a larger die from the highest point", "off:12 4:1 3:2 / 19:15",
            Dice(6, 1), {{4, Off}, {3, 2}}, MoveFault::None, -1, {{4, Off, 6}, {3, 2, 1}}},
        {"wrong die", start, Dice(4, 2), {{13, 10}}, MoveFault::WrongDie, 0, {}},
        {"two dice at once are not one move", start, Dice(6, 5), {{24, 13}}, MoveFault::WrongDie, 0,
            {}},
        {"die already spent", start, Dice(4, 2), {{13, 9}, {13, 9}}, MoveFault::WrongDie, 1, {}},
        {"blocked point", start, Dice(5, 2), {{24, 19}}, MoveFault::Blocked, 0, {}},
        {"blocked after a good first move, which is not played either", start, Dice(6, 5),
            {{13, 7}, {24, 19}}, MoveFault::Blocked, 1, {}},
        {"bar not entered first", "bar:1 13:5 8:3 6:5 24:1 / 1:2 12:5 17:3 19:5", Dice(5, 3),
            {{13, 8}}, MoveFault::BarFirst, 0, {}},
        {"entering on a blocked point", "bar:1 13:5 8:3 6:5 24:1 / 1:2 12:5 17:3 19:5", Dice(6, 3),
            {{Bar, 19}}, MoveFault::Blocked, 0, {}},
        {"nothing on the bar", start, Dice(5, 3), {{Bar, 20}}, MoveFault::NoChecker, 0, {}},
        {"bearing off too early", "off:5 7:1 6:4 5:5 / 1:15", Dice(6, 5), {{6, Off}},
            MoveFault::NotAllHome, 0, {}},
        {"a larger die from below the highest point", "off:12 6:1 4:2 / 19:15", Dice(5, 1),
            {{4, Off}}, MoveFault::HigherPointFirst, 0, {}},
        {"no checker there", start, Dice(4, 2), {{10, 6}}, MoveFault::NoChecker, 0, {}},
        {"backwards", start, Dice(4, 2), {{9, 13}}, MoveFault::Backwards, 0, {}},
        {"more moves than dice", start, Dice(4, 2), {{13, 9}, {8, 6}, {6, 4}},
            MoveFault::NoDiceLeft, 2, {}},
        // Typed moves were checked by the free rule whatever the game's: the standard game then
        // played a move its turn never listed.
        {"the smaller die alone, free", oneDie, Dice(6, 3), {{24, 21}}, MoveFault::None, -1,
            {{24, 21, 3}}},
        {"the smaller die alone, standard", oneDie, Dice(6, 3), {{24, 21}}, MoveFault::LargerDie, 0,
            {}, Rules::Standard},
        {"the larger die alone, standard", oneDie, Dice(6, 3), {{24, 18}}, MoveFault::None, -1,
            {{24, 18, 6}}, Rules::Standard},
        {"a move that leaves a die, free", oneOrder, Dice(6, 5), {{13, 8}}, MoveFault::None, -1,
            {{13, 8, 5}}},
        {"a move that leaves a die, standard", oneOrder, Dice(6, 5), {{13, 8}},
            MoveFault::FewerDice, 0, {}, Rules::Standard},
        {"both dice in the order that plays them, standard", oneOrder, Dice(6, 5),
            {{24, 19}, {19, 13}}, MoveFault::None, -1, {{24, 19, 5}, {19, 13, 6}}, Rules::Standard},
        {"blocked stays blocked, standard", start, Dice(5, 2), {{24, 19}}, MoveFault::Blocked, 0,
            {}, Rules::Standard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TGammonBoard board = BoardFromText(c.board);
        const TGammonBoard boardBefore = board;
        const gammon::MoveCheck check = gammon::CheckMoves(board, c.dice, c.moves, c.rules);
        EXPECT_EQ(check.Fault, c.fault);
        EXPECT_EQ(check.Failed, c.failed);
        EXPECT_EQ(check.Moves, c.played);
        EXPECT_EQ(board, boardBefore);
    }
}

// The computer's play in the reader's numbering: its 24/18 (its own numbering) is the reader's
// 1/7, its bar stays the bar, and a hit on a lone light checker is marked.
TEST(MoveText, WritesTheComputersPlayInTheHumansNumbering)
{
    struct Case {
        const char* name;
        const char* board;
        std::vector<TGammonMove> plan;
        std::string expected;
    };
    const Case cases[] = {
        {"opening 6-4", InitialPosition, {{24, 18, 6}, {13, 9, 4}}, "1/7 12/16"},
        {"a hit", "24:2 13:5 8:3 7:1 6:4 / 1:2 12:5 17:3 19:5", {{24, 18, 6}}, "1/7*"},
        {"one checker on, hitting on the way", "24:2 13:5 8:3 7:1 6:4 / 1:2 12:5 17:3 19:5",
            {{24, 18, 6}, {18, 13, 5}}, "1/7* 7/12"},
        {"entering and bearing off", "off:14 18:1 / bar:1 off:5 24:9", {{25, 22, 3}, {1, 0, 1}},
            "bar/3 24/off"},
        {"no move", InitialPosition, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            gammon::WriteRowOnePlay(BoardFromText(c.board), c.plan, "bar", "off"), c.expected);
    }
}

// The human's own play is written as the computer's is, hits marked: a checker that hits twice
// on its way was told «6/5 5/3», without the marks the computer's news has.
TEST(MoveText, WritesTheHumansPlayWithItsHits)
{
    struct Case {
        const char* name;
        const char* board;
        std::vector<TGammonMove> play;
        std::string expected;
    };
    const Case cases[] = {
        {"no hit", InitialPosition, {{24, 18, 6}, {13, 8, 5}}, "24/18 13/8"},
        {"a hit", "24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 18:1 19:4", {{24, 18, 6}}, "24/18*"},
        {"two hits in one checker's path", "6:15 / 5:1 3:1 24:13", {{6, 5, 1}, {5, 3, 2}},
            "6/5* 5/3*"},
        {"the checker hit is gone for the next move", "8:1 6:14 / 5:1 24:14",
            {{6, 5, 1}, {8, 5, 3}}, "6/5* 8/5"},
        {"entering on a blot", "bar:1 6:14 / 22:1 1:14", {{25, 22, 3}}, "bar/22*"},
        {"bearing off", "off:14 1:1 / 24:15", {{1, 0, 1}}, "1/off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            gammon::WriteRowZeroPlay(BoardFromText(c.board), c.play, "bar", "off"), c.expected);
    }
}
