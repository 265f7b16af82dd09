// The match tool's --export: each game of a match in its own match file, read back by a reader
// of the format and replayed from the start: every play legal, the winner the side that bore off.
#include "tests/support/BoardText.h"
#include "tests/support/MatchReader.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Replays the game read back; the side that bears off its last checker is the winner.
int ReplayedWinner(const ReadMatch& game)
{
    TGammonBoard board;
    int rowZero = game.Turns.front().Column;
    for (size_t t = 0; t < game.Turns.size(); ++t) {
        const gammon::MatchTurn& turn = game.Turns[t];
        if (turn.Column != rowZero) {
            board.Flip();
            rowZero = turn.Column;
        }
        TGammonBones dice;
        dice.SetDice(turn.Dice[0], turn.Dice[1]);
        for (size_t m = 0; m < turn.Moves.size(); ++m) {
            const TGammonMove& wrote = turn.Moves[m];
            // The file has no dice per move: any listed move with the same ends will do.
            const std::vector<TGammonMove> legal = GeneratedMoves(board, dice);
            const auto move = std::find_if(legal.begin(), legal.end(), [&](const TGammonMove& l) {
                return l.FromPoint == wrote.FromPoint && l.ToPoint == wrote.ToPoint;
            });
            if (move == legal.end()) {
                ADD_FAILURE() << "turn " << t + 1 << ": " << wrote.FromPoint << "/" << wrote.ToPoint
                              << " can't be played";
                return -1;
            }
            EXPECT_EQ(game.Hits[t][m], move->ToPoint != 0 && board.Points[1][move->ToPoint] == 1)
                << "turn " << t + 1;
            board.ApplyMove(*move);
            dice.UseDie(move->Die);
        }
        if (board.HasWon(0))
            return t + 1 == game.Turns.size() ? turn.Column : -1;
    }
    return -1;
}

}

TEST(MatchTool, ExportsEachGameOfAMatch)
{
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir())
        / ("match-export-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string command = std::string(GAMMON_MATCH_TOOL)
        + " --level strong --match 3 --seed 5 --export " + (folder / "games.mat").string() + " > "
        + (folder / "out.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0);

    int wins[2] = {0, 0};
    for (int game = 1; game <= 3; ++game) {
        SCOPED_TRACE(game);
        const ReadMatch read
            = ReadMatchText(FileText(folder / ("games-" + std::to_string(game) + ".mat")));
        EXPECT_EQ(read.Fault, "");
        EXPECT_EQ(read.Length, 1);
        EXPECT_EQ(read.Names[0], "strong");
        EXPECT_EQ(read.Names[1], "normal");
        ASSERT_FALSE(read.Turns.empty());
        // The sides take turns to begin.
        EXPECT_EQ(read.Turns.front().Column, (game - 1) % 2);
        EXPECT_NE(std::find(read.Comments.begin(), read.Comments.end(),
                      "[Game \"" + std::to_string(game) + " of 3\"]"),
            read.Comments.end());
        const int winner = ReplayedWinner(read);
        EXPECT_EQ(read.Winner, winner);
        if (winner >= 0)
            ++wins[winner];
    }
    // The files hold the games the match counted.
    const std::string out = FileText(folder / "out.txt");
    EXPECT_NE(
        out.find("strong (side 0): " + std::to_string(wins[0]) + " wins of 3"), std::string::npos)
        << out;
    std::filesystem::remove_all(folder);
}
