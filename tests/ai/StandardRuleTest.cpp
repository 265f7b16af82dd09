// The levels under the standard rule: they choose only plays of the most dice, and the larger
// die where only one plays; under the free rule they choose as they always have.
#include "ai/GammonPlays.h"
#include "ai/Levels.h"
#include "game/HumanTurn.h"
#include "game/PlayRules.h"
#include "tests/ai/PlayedPositions.h"
#include "tests/support/BoardText.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

using gammon::Level;
using gammon::Rules;

namespace {

std::vector<TGammonMove> Choice(
    Level level, Rules rules, const TGammonBoard& board, const TGammonBones& dice)
{
    auto player = gammon::LevelOf(level).Make();
    player->PlayRules = rules;
    player->FindBest(board, dice);
    return player->Best.Items;
}

// The final positions of every sequence the human's turn would allow under the standard rule:
// each step filtered afresh, with no shortcut.
void WalkStandard(const TGammonBoard& board, const TGammonBones& dice, std::set<Counts>& finals)
{
    TGammonMover mover;
    mover.Generate(board, dice);
    gammon::KeepStandardMoves(board, dice, mover.Moves);
    if (mover.Moves.Count() == 0) {
        finals.insert(CountsOf(board));
        return;
    }
    for (const TGammonMove& move : mover.Moves.Items) {
        TGammonBoard next = board;
        next.ApplyMove(move);
        TGammonBones nextDice = dice;
        nextDice.UseDie(move.Die);
        WalkStandard(next, nextDice, finals);
    }
}

std::set<Counts> StandardFinals(const TGammonBoard& board, const TGammonBones& dice)
{
    std::set<Counts> finals;
    WalkStandard(board, dice, finals);
    return finals;
}

}

// Positions met in random play where a level's free choice stops after one die that the standard
// rule would not let it stop after. The free plays are the levels' own choices, pinned; the
// standard ones are each level's choice among the plays the rule allows.
TEST(StandardRule, EachLevelChoosesAPlayTheRuleAllows)
{
    struct Case {
        const char* name;
        Level level;
        const char* board;
        TGammonBones dice;
        std::vector<TGammonMove> free;
        std::vector<TGammonMove> standard;
    };
    const char* const runner = "1:12 4:2 13:1 / 2:2 3:1 5:3 20:3 21:1 23:1 24:4";
    const char* const blocked = "1:2 2:2 3:3 5:1 6:5 18:2 / 4:1 8:1 10:1 12:2 14:1 16:1 19:5 "
                                "20:1 22:1 bar:1";
    const char* const lastChecker = "off:14 1:1 / off:8 24:7";
    const Case cases[] = {
        // 13/10 leaves no 5 for anything; 4/1 first lets 13/8 follow.
        {"normal: the 3 alone", Level::Normal, runner, Dice(3, 5), {{13, 10, 3}},
            {{4, 1, 3}, {13, 8, 5}}},
        {"strong: the 3 alone", Level::Strong, runner, Dice(3, 5), {{13, 10, 3}},
            {{4, 1, 3}, {13, 8, 5}}},
        // A 1 inside the home board leaves no 6; the back checker can play both.
        {"normal: a 1 at home", Level::Normal, blocked, Dice(1, 6), {{5, 4, 1}},
            {{18, 17, 1}, {17, 11, 6}}},
        {"strong: a 1 at home", Level::Strong, blocked, Dice(1, 6), {{6, 5, 1}},
            {{18, 17, 1}, {17, 11, 6}}},
        // Either die bears the last checker off, and only one can be played: the larger.
        {"normal: the last checker off", Level::Normal, lastChecker, Dice(1, 6), {{1, 0, 1}},
            {{1, 0, 6}}},
        {"strong: the last checker off", Level::Strong, lastChecker, Dice(1, 6), {{1, 0, 1}},
            {{1, 0, 6}}},
        {"normal: a 3 at home", Level::Normal,
            "1:2 2:1 5:2 6:6 23:2 24:2 / 8:1 14:2 17:3 18:2 19:3 22:4", Dice(6, 3), {{5, 2, 3}},
            {{24, 21, 3}, {21, 15, 6}}},
        {"strong: a 1 at home while bearing off", Level::Strong,
            "off:3 2:8 3:1 4:1 6:2 / 1:2 5:1 11:1 15:1 19:2 21:1 23:1 24:6", Dice(5, 1),
            {{4, 3, 1}}, {{6, 5, 1}, {5, 0, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TGammonBoard board = BoardFromText(c.board);
        const auto free = Choice(c.level, Rules::Free, board, c.dice);
        EXPECT_EQ(free, c.free);
        EXPECT_TRUE(gammon::IsWholePlay(board, c.dice, free, Rules::Free));
        EXPECT_FALSE(gammon::IsWholePlay(board, c.dice, free, Rules::Standard));
        const auto standard = Choice(c.level, Rules::Standard, board, c.dice);
        EXPECT_EQ(standard, c.standard);
        EXPECT_TRUE(gammon::IsWholePlay(board, c.dice, standard, Rules::Standard));
    }
}

TEST(StandardRule, EveryLevelKeepsTheRuleInRandomPlay)
{
    int index = 0;
    for (const PlayedPosition& p : PlayedPositions(4242, 150, {.partlySpent = true})) {
        SCOPED_TRACE(testing::Message() << "position " << index++ << ": " << BoardText(p.board)
                                        << " " << p.dice.Values[0] << "-" << p.dice.Values[1]);
        for (const gammon::LevelRow& row : gammon::Levels()) {
            SCOPED_TRACE(row.Name);
            EXPECT_TRUE(gammon::IsWholePlay(p.board, p.dice,
                Choice(row.Id, Rules::Standard, p.board, p.dice), Rules::Standard));
        }
    }
}

// The walk under the standard rule keeps exactly the final positions that the plays the rule
// allows reach, each with such a play, even where a shorter play reaches one first.
TEST(StandardRule, PlaysAreThePositionsOfTheAllowedPlays)
{
    std::vector<PlayedPosition> positions = PlayedPositions(1618, 300);
    // A shorter play reaches the same position first: off with the 6, or 2/1 and off with the 6.
    positions.push_back({BoardFromText("off:14 2:1 / 24:15"), Dice(6, 1)});
    int index = 0;
    gammon::GammonPlays plays;
    for (const PlayedPosition& p : positions) {
        SCOPED_TRACE(testing::Message() << "position " << index++ << ": " << BoardText(p.board)
                                        << " " << p.dice.Values[0] << "-" << p.dice.Values[1]);
        plays.Generate(p.board, p.dice, Rules::Standard);
        std::set<Counts> kept;
        for (const gammon::GammonPlays::Play& play : plays.Items) {
            kept.insert(CountsOf(play.Board));
            EXPECT_TRUE(gammon::IsWholePlay(p.board, p.dice,
                std::vector<TGammonMove>(play.Moves, play.Moves + play.Count), Rules::Standard));
        }
        EXPECT_EQ(kept.size(), plays.Items.size());
        EXPECT_EQ(kept, StandardFinals(p.board, p.dice));
        EXPECT_FALSE(kept.empty());
    }
}

namespace {

// A place as the match tool writes it: "off", "bar" or a point's number.
int32_t PlaceIndex(const std::string& text)
{
    if (text == "off")
        return TGammonBoard::Off;
    if (text == "bar")
        return TGammonBoard::Bar;
    return std::stoi(text);
}

// Whether the match tool's line "BOARD ; D1 D2 => from/to ..." is a whole play that the human's
// turn would take, move by move, under the rules.
::testing::AssertionResult TurnTakes(const std::string& line, Rules rules)
{
    const auto semicolon = line.find(" ; ");
    const auto arrow = line.find(" =>");
    if (semicolon == std::string::npos || arrow == std::string::npos)
        return ::testing::AssertionFailure() << "not a play: " << line;
    TGammonBoard board = BoardFromText(line.substr(0, semicolon));
    std::istringstream diceIn(line.substr(semicolon + 3, arrow - semicolon - 3));
    int32_t a = 0, b = 0;
    diceIn >> a >> b;
    TGammonBones dice;
    dice.SetDice(a, b);
    gammon::HumanTurn turn;
    turn.PlayRules = rules;
    turn.Begin(board, dice);
    std::istringstream moves(line.substr(arrow + 3));
    std::string pair;
    while (moves >> pair) {
        const auto slash = pair.find('/');
        TGammonMove move;
        if (!turn.FindMove(
                PlaceIndex(pair.substr(0, slash)), PlaceIndex(pair.substr(slash + 1)), move))
            return ::testing::AssertionFailure() << pair << " refused in " << line;
        turn.Play(move);
    }
    if (!turn.Over())
        return ::testing::AssertionFailure() << "a die left to play in " << line;
    return ::testing::AssertionSuccess();
}

std::vector<std::string> MatchPlays(const std::string& rules)
{
    const std::string command = std::string(GAMMON_MATCH_TOOL)
        + " --level normal --against strong --match 20 --seed 11 --plays --rules " + rules;
    std::vector<std::string> plays;
    FILE* tool = popen(command.c_str(), "r");
    if (!tool)
        return plays;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, tool)) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        if (line.find(" => ") != std::string::npos || line.ends_with(" =>"))
            plays.push_back(line);
    }
    EXPECT_EQ(pclose(tool), 0);
    return plays;
}

}

// Every play of a match the tool plays by the standard rule is one the human's turn would take
// under it; the same match by the free rule has plays it would not, so the check can fail.
TEST(StandardRule, MatchToolPlaysEveryPlayByTheRule)
{
    const std::vector<std::string> standard = MatchPlays("standard");
    ASSERT_GT(standard.size(), 200u);
    for (const std::string& line : standard)
        EXPECT_TRUE(TurnTakes(line, Rules::Standard));
    int refused = 0;
    for (const std::string& line : MatchPlays("free")) {
        EXPECT_TRUE(TurnTakes(line, Rules::Free));
        refused += !TurnTakes(line, Rules::Standard);
    }
    EXPECT_GT(refused, 0);
}

namespace {

// The coach's hints from the match tool for each "BOARD ; D1 D2" line under the rule named, each
// play as "BOARD ; D1 D2 => PLAY" for TurnTakes.
std::vector<std::string> HintedPlays(
    const std::vector<std::string>& lines, const std::string& rules)
{
    const std::string input
        = testing::TempDir() + "hint-input-" + std::to_string(::getpid()) + ".txt";
    {
        std::ofstream file(input);
        for (const std::string& line : lines)
            file << line << "\n";
    }
    const std::string command
        = std::string(GAMMON_MATCH_TOOL) + " --hint --rules " + rules + " < " + input;
    std::vector<std::string> plays;
    FILE* tool = popen(command.c_str(), "r");
    if (!tool)
        return plays;
    char buffer[512];
    for (const std::string& asked : lines) {
        if (!std::fgets(buffer, sizeof buffer, tool))
            break;
        std::string answer(buffer);
        if (!answer.empty() && answer.back() == '\n')
            answer.pop_back();
        // "24/18 18/13 53.1% | 24/18 13/8 51.3%": the last field of each play is its chance.
        for (size_t start = 0; start <= answer.size();) {
            const size_t bar = std::min(answer.find(" | ", start), answer.size());
            const std::string play = answer.substr(start, bar - start);
            const size_t chance = play.rfind(' ');
            plays.push_back(
                asked + " =>" + (chance == std::string::npos ? "" : " " + play.substr(0, chance)));
            start = bar + 3;
        }
    }
    EXPECT_EQ(pclose(tool), 0);
    std::remove(input.c_str());
    return plays;
}

}

// --hint ignored --rules standard: it offered the strong level's free play of one die where the
// rule demands both. Each position here has a free play that stops after one die.
TEST(StandardRule, MatchToolHintsOnlyPlaysTheRuleAllows)
{
    const std::vector<std::string> lines = {
        "1:12 4:2 13:1 / 2:2 3:1 5:3 20:3 21:1 23:1 24:4 ; 3 5",
        "1:2 2:2 3:3 5:1 6:5 18:2 / 4:1 8:1 10:1 12:2 14:1 16:1 19:5 20:1 22:1 bar:1 ; 1 6",
        "off:14 1:1 / off:8 24:7 ; 1 6",
        "1:2 2:1 5:2 6:6 23:2 24:2 / 8:1 14:2 17:3 18:2 19:3 22:4 ; 6 3",
        "off:3 2:8 3:1 4:1 6:2 / 1:2 5:1 11:1 15:1 19:2 21:1 23:1 24:6 ; 5 1",
    };
    const std::vector<std::string> standard = HintedPlays(lines, "standard");
    ASSERT_GE(standard.size(), lines.size());
    for (const std::string& play : standard)
        EXPECT_TRUE(TurnTakes(play, Rules::Standard));
    // The same hints under the free rule have plays the standard one refuses: the check can fail.
    int refused = 0;
    for (const std::string& play : HintedPlays(lines, "free")) {
        EXPECT_TRUE(TurnTakes(play, Rules::Free));
        refused += !TurnTakes(play, Rules::Standard);
    }
    EXPECT_GT(refused, 0);
}
