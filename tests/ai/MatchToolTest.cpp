// The match tool run as a process, the way another program uses it: what it answers on stdout,
// what it says on stderr, and its exit status.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A run's exit status and both its streams.
struct Ran {
    int Status = -1;
    std::string Out;
    std::string Error;
};

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The text between single quotes for the shell, a quote in it included.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

class MatchToolRun : public testing::Test {
protected:
    std::filesystem::path Folder
        = std::filesystem::path(testing::TempDir()) / ("match-tool-" + std::to_string(::getpid()));

    void SetUp() override
    {
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
    }

    void TearDown() override { std::filesystem::remove_all(Folder); }

    // Runs the tool with `input` on stdin; stdout goes to `out` when it is named.
    Ran Run(const std::vector<std::string>& arguments, const std::string& input = {},
        const std::string& out = {})
    {
        std::ofstream(Folder / "in.txt", std::ios::binary) << input;
        std::string command = GAMMON_MATCH_TOOL;
        for (const std::string& argument : arguments)
            command += " " + Quoted(argument);
        command += " < " + Quoted((Folder / "in.txt").string());
        command += " > " + Quoted(out.empty() ? (Folder / "out.txt").string() : out);
        command += " 2> " + Quoted((Folder / "error.txt").string());
        const int status = std::system(command.c_str());
        Ran ran;
        ran.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (out.empty())
            ran.Out = FileText(Folder / "out.txt");
        ran.Error = FileText(Folder / "error.txt");
        return ran;
    }
};

// The three ways of asking about positions, each with a line it answers.
struct Mode {
    const char* Name;
    std::vector<std::string> Arguments;
    std::string Line;
};

const Mode Modes[] = {
    {"a level's play", {"--level", "normal"}, "24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5 ; 6 5"},
    {"the coach's chance", {"--evaluate"}, "24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5"},
    {"the coach's hint", {"--hint"}, "24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5 ; 6 5"},
};

}

// An empty line, as a script's last echo or a blank line between positions leaves, was answered
// "error: expected two rows separated by /" and failed the run.
TEST_F(MatchToolRun, BlankLinesAreSkipped)
{
    for (const Mode& mode : Modes) {
        SCOPED_TRACE(mode.Name);
        const Ran alone = Run(mode.Arguments, mode.Line + "\n");
        ASSERT_EQ(alone.Status, 0) << alone.Out << alone.Error;
        ASSERT_FALSE(alone.Out.empty());
        const Ran blanks
            = Run(mode.Arguments, "\n   \n" + mode.Line + "\n\t \r\n\n" + mode.Line + "\n\n");
        EXPECT_EQ(blanks.Status, 0);
        EXPECT_EQ(blanks.Out, alone.Out + alone.Out);
        EXPECT_EQ(blanks.Error, "");
    }
}

// --evaluate gave 100.0% for a game already won, where --hint and the levels say that nobody
// moves there: every mode says the game is over, in the same words, and fails the run.
TEST_F(MatchToolRun, AFinishedGameIsOverInEveryMode)
{
    const struct {
        const char* Name;
        const char* Board;
        const char* Said;
    } finished[] = {
        {"row 0 bore off", "off:15 / 1:15",
            "error: the game is over: row 0 has borne off all its "
            "checkers\n"},
        {"row 1 bore off", "1:15 / off:15",
            "error: the game is over: row 1 has borne off all its "
            "checkers\n"},
    };
    for (const auto& game : finished) {
        SCOPED_TRACE(game.Name);
        for (const Mode& mode : Modes) {
            SCOPED_TRACE(mode.Name);
            const bool rolled = mode.Line.find(';') != std::string::npos;
            const Ran ran = Run(mode.Arguments, std::string(game.Board) + (rolled ? " ; 6 5" : ""));
            EXPECT_EQ(ran.Status, 1);
            EXPECT_EQ(ran.Out, game.Said);
        }
    }
}

// Written to a full disk, every answer was lost and the run still ended with status 0, so that a
// script took the empty file for the answers.
TEST_F(MatchToolRun, LostOutputFailsTheRun)
{
    struct Case {
        const char* Name;
        std::vector<std::string> Arguments;
        std::string Input;
    };
    std::vector<Case> cases;
    for (const Mode& mode : Modes)
        cases.push_back({mode.Name, mode.Arguments, mode.Line + "\n"});
    cases.push_back({"a match", {"--level", "greedy", "--match", "1", "--seed", "2"}, ""});
    cases.push_back({"the help", {"--help"}, ""});
    cases.push_back({"the version", {"--version"}, ""});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Ran ran = Run(c.Arguments, c.Input, "/dev/full");
        EXPECT_EQ(ran.Status, 1);
        EXPECT_NE(ran.Error.find("gammon-match: can't write the output: "), std::string::npos)
            << ran.Error;
    }
}

// Exporting into a folder that isn't there said so once for every game and played the whole
// match on, for nothing.
TEST_F(MatchToolRun, ExportStopsAtTheFirstFileItCantWrite)
{
    const struct {
        const char* Name;
        std::filesystem::path Folder;
    } cases[] = {
        {"no such folder", Folder / "missing"},
        // Root may write anywhere, but not into a file.
        {"a file in the folder's place", Folder / "in.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Ran ran = Run({"--level", "greedy", "--match", "4", "--seed", "2", "--export",
            (c.Folder / "games.mat").string()});
        EXPECT_EQ(ran.Status, 1);
        EXPECT_EQ(ran.Error,
            "gammon-match: can't write " + (c.Folder / "games-1.mat").string()
                + "; the match stops\n");
        // No count of wins for a match that was not played out.
        EXPECT_EQ(ran.Out, "");
    }
}

// --version was an unknown option; an empty file name to export to was taken and nothing was
// written.
TEST_F(MatchToolRun, CommandLineIsAnswered)
{
    const struct {
        const char* Name;
        std::vector<std::string> Arguments;
        int Status;
        std::string Out;
        std::string Error;
    } cases[] = {
        {"the version", {"--version"}, 0,
            "gammon-match " GAMMON_VERSION " (Orvik Backgammon " GAMMON_VERSION ")\n", ""},
        {"export to no file", {"--level", "greedy", "--match", "2", "--export", ""}, 2, "",
            "gammon-match: --export takes a file to write, not ''; see gammon-match --help\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Ran ran = Run(c.Arguments);
        EXPECT_EQ(ran.Status, c.Status);
        EXPECT_EQ(ran.Out, c.Out);
        EXPECT_EQ(ran.Error, c.Error);
    }
}
