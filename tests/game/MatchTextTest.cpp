// The match file's text against files written by hand from the format, and read back.
#include "game/MatchText.h"

#include "game/GammonMover.h"
#include "tests/support/BoardText.h"
#include "tests/support/MatchReader.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

using gammon::MatchGame;
using gammon::MatchTurn;

namespace {

std::string FileText(const std::string& name)
{
    std::ifstream file(std::string(GAMMON_MATCH_FILES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The human's opening, hit from the bar point, a roll that can't enter, an entry that hits back
// and the computer's double entering: every mark the format has but the end.
MatchGame OpeningGame()
{
    MatchGame game;
    game.Names[0] = "Player";
    game.Names[1] = "Computer";
    game.FreeRule = true;
    game.Turns = {
        {0, {2, 1}, {{13, 11, 2}, {6, 5, 1}}},
        {1, {6, 4}, {{24, 20, 4}, {13, 7, 6}}},
        {0, {6, 6}, {}},
        {1, {3, 1}, {{8, 5, 3}, {6, 5, 1}}},
        {0, {3, 6}, {{25, 22, 3}, {11, 5, 6}}},
        {1, {4, 4}, {{25, 21, 4}, {13, 9, 4}, {13, 9, 4}, {9, 5, 4}}},
    };
    return game;
}

// The right-hand column begins, as every second game of the match tool does.
MatchGame SecondBeginsGame()
{
    MatchGame game;
    game.Names[0] = "strong";
    game.Names[1] = "normal";
    game.Turns = {
        {1, {2, 5}, {{13, 8, 5}, {13, 11, 2}}},
        {0, {4, 3}, {{24, 20, 4}, {13, 10, 3}}},
        {1, {6, 1}, {{13, 7, 6}, {8, 7, 1}}},
    };
    return game;
}

// Plays row 0's moves on `board`, each one the generator lists for the dice left, and an empty
// play only where nothing can be played: the fixtures are plays that can be made, not just text.
void PlayLegally(
    TGammonBoard& board, const int32_t (&rolled)[2], const std::vector<TGammonMove>& moves)
{
    TGammonBones dice;
    dice.SetDice(rolled[0], rolled[1]);
    for (const TGammonMove& move : moves) {
        const std::vector<TGammonMove> legal = GeneratedMoves(board, dice);
        EXPECT_NE(std::find(legal.begin(), legal.end(), move), legal.end())
            << "move " << move.FromPoint << "/" << move.ToPoint;
        board.ApplyMove(move);
        dice.UseDie(move.Die);
    }
    if (moves.empty()) {
        EXPECT_TRUE(GeneratedMoves(board, dice).empty());
    }
}

// Every turn of the script is played legally from the initial position.
void ExpectPlayable(const MatchGame& game)
{
    TGammonBoard board;
    int rowZero = game.Turns.front().Column;
    for (size_t t = 0; t < game.Turns.size(); ++t) {
        SCOPED_TRACE(testing::Message() << "turn " << t + 1);
        const MatchTurn& turn = game.Turns[t];
        if (turn.Column != rowZero) {
            board.Flip();
            rowZero = turn.Column;
        }
        PlayLegally(board, turn.Dice, turn.Moves);
    }
}

}

TEST(MatchText, WritesEachGameAsTheFileWrittenByHand)
{
    const struct {
        const char* file;
        MatchGame game;
    } cases[] = {
        {"opening.mat", OpeningGame()},
        {"second-begins.mat", SecondBeginsGame()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ExpectPlayable(c.game);
        EXPECT_EQ(gammon::MatchText(c.game), FileText(c.file));
    }
}

// A hit is a move onto a lone checker of row 1, and nothing else. A bear-off once took a mark
// when row 1 had one checker borne off: index 0 is off for both rows. Row 1's lone checkers
// stand on the points about, where a careless check would find them too.
TEST(MatchText, MarksHitsButNeverABearOff)
{
    const struct {
        const char* name;
        const char* board;
        int32_t dice[2];
        std::vector<TGammonMove> moves;
        const char* text;
    } cases[] = {
        {"two off beside one of row 1's off", "off:13 4:1 2:1 / off:1 1:1 3:1 19:12", {6, 5},
            {{4, 0, 6}, {2, 0, 5}}, "65: 4/0 2/0"},
        {"off with a checker of row 1 on its bar", "off:12 6:2 4:1 / off:1 bar:1 3:1 5:1 19:11",
            {6, 2}, {{6, 0, 6}, {4, 2, 2}}, "62: 6/0 4/2"},
        {"off, then a hit", "off:10 6:2 4:2 1:1 / off:1 2:1 3:1 19:12", {2, 6},
            {{6, 0, 6}, {4, 2, 2}}, "62: 6/0 4/2*"},
        // The hit sends row 1's checker to its bar: the second checker onto the point hits
        // nothing, and one of them then bears off.
        {"a hit, again onto the point, then off", "off:10 4:2 3:1 1:2 / off:1 2:1 5:1 19:12",
            {2, 2}, {{4, 2, 2}, {4, 2, 2}, {2, 0, 2}, {3, 1, 2}}, "22: 4/2* 4/2 2/0 3/1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TGammonBoard board = BoardFromText(c.board);
        EXPECT_EQ(gammon::PlayText(board, c.dice, c.moves), c.text);
        TGammonBoard played = board;
        PlayLegally(played, c.dice, c.moves);
    }
}

TEST(MatchText, ReadsBackAsTheSameGame)
{
    for (MatchGame game : {OpeningGame(), SecondBeginsGame()}) {
        game.Comments = {"[EventDate \"2024.05.01\"]"};
        game.Winner = 1;
        const ReadMatch read = ReadMatchText(gammon::MatchText(game));
        EXPECT_EQ(read.Fault, "");
        EXPECT_EQ(read.Length, 1);
        EXPECT_EQ(read.GameNumber, 1);
        EXPECT_EQ(read.Names[0], game.Names[0]);
        EXPECT_EQ(read.Names[1], game.Names[1]);
        EXPECT_EQ(read.Comments.front(), game.Comments.front());
        EXPECT_EQ(read.Winner, 1);
        ASSERT_EQ(read.Turns.size(), game.Turns.size());
        for (size_t t = 0; t < game.Turns.size(); ++t) {
            SCOPED_TRACE(t);
            const MatchTurn& wrote = game.Turns[t];
            EXPECT_EQ(read.Turns[t].Column, wrote.Column);
            EXPECT_EQ(read.Turns[t].Dice[0], std::max(wrote.Dice[0], wrote.Dice[1]));
            EXPECT_EQ(read.Turns[t].Dice[1], std::min(wrote.Dice[0], wrote.Dice[1]));
            ASSERT_EQ(read.Turns[t].Moves.size(), wrote.Moves.size());
            for (size_t m = 0; m < wrote.Moves.size(); ++m) {
                EXPECT_EQ(read.Turns[t].Moves[m].FromPoint, wrote.Moves[m].FromPoint);
                EXPECT_EQ(read.Turns[t].Moves[m].ToPoint, wrote.Moves[m].ToPoint);
            }
        }
    }
}

// A long name pushes the other column on, but a space always parts them: a reader splits the line
// at " : 0".
TEST(MatchText, KeepsTheColumnsApartWhenANameIsLong)
{
    MatchGame game = SecondBeginsGame();
    game.Names[0] = "a player whose name is longer than a column";
    const std::string text = gammon::MatchText(game);
    EXPECT_NE(text.find("\n a player whose name is longer than a column : 0 normal : 0\n"),
        std::string::npos)
        << text;
    const ReadMatch read = ReadMatchText(text);
    EXPECT_EQ(read.Names[0], game.Names[0]);
    EXPECT_EQ(read.Turns.size(), game.Turns.size());
}
