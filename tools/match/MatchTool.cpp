// MatchTool: the computer's levels from the command line, one position at a time or in matches.
//
//   gammon-match --level strong            reads "BOARD ; D1 D2" lines, answers each with a play
//   gammon-match --level strong --match 10000 --seed 1 [--against normal] [--plays]
//                [--export games.mat]
//   --rules standard                        both levels play by the standard rule
//   gammon-match --evaluate                reads "BOARD" lines, answers row 0's chance
//   gammon-match --hint                    reads "BOARD ; D1 D2" lines, answers the coach's plays
//   gammon-match --version
//
// BOARD is row 0 (the side to move), "/", row 1, each as index:count entries with "off" and
// "bar" for 0 and 25, in row 0's numbering: "24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5".
#include "ai/Coach.h"
#include "ai/GammonAI.h"
#include "ai/GammonMatch.h"
#include "ai/GammonNet.h"
#include "ai/GammonNetAI.h"
#include "ai/Levels.h"
#include "game/MatchText.h"
#include "game/Position.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* Usage
    = "usage: gammon-match [--level normal|strong|master|greedy] [--rules free|standard]\n"
      "           reads lines \"BOARD ; D1 D2\" and prints the chosen play as from/to pairs\n"
      "       gammon-match --level L --match N [--seed S] [--against normal|strong|master|greedy]\n"
      "                    [--rules free|standard] [--plays] [--export FILE]\n"
      "           plays N games (1..1000000) of L against the other level (normal unless given);\n"
      "           --plays also prints every play as \"BOARD ; D1 D2 => PLAY\"\n"
      "           --export FILE writes game k to FILE-k (before FILE's extension) as a match\n"
      "           file, L's column first\n"
      "       gammon-match --evaluate\n"
      "           reads lines \"BOARD\", row 0 to move before rolling, and prints row 0's\n"
      "           chance of winning: \"54.2%\"\n"
      "       gammon-match --hint\n"
      "           reads lines \"BOARD ; D1 D2\" and prints up to three plays, best first, each\n"
      "           followed by the mover's chance after it, separated by \" | \":\n"
      "           \"24/18 18/13 54.2% | 13/7 13/8 52.0%\"; a roll that can't be played: \"41.0%\"\n"
      "       gammon-match --version\n"
      "           prints the program's name and version\n"
      "free, the default, lets a side stop when a die is blocked; standard asks for the most "
      "dice,\n"
      "and the larger one.\n"
      "greedy is the strong level without its look-ahead. A position whose game is over (a row\n"
      "with all fifteen checkers off) gets an error, as does any other position not reached in\n"
      "play. Empty lines are passed over.\n";

// A match of more games than this would run for days: it is refused, not started.
constexpr int64_t MostGames = 1000000;

// The errno of the first write to stdout that failed; 0 while every answer got out.
int OutputFault = 0;

// Flushes stdout; false once anything written to it was lost, as on a full disk.
bool OutputKept()
{
    if (OutputFault != 0)
        return false;
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        OutputFault = errno != 0 ? errno : EIO;
    return OutputFault == 0;
}

// The text with every byte that isn't printable shown as \xHH, so that a NUL or a control
// character in an answer can neither cut it short nor reach the terminal.
std::string Printable(const std::string& text)
{
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

// One line, written whole whatever bytes it holds.
void PrintLine(std::FILE* to, const std::string& text)
{
    const std::string line = text + "\n";
    std::fwrite(line.data(), 1, line.size(), to);
}

// A command line that can't be followed: what is wrong with which argument, and where help is.
int Refuse(const std::string& fault)
{
    PrintLine(stderr, "gammon-match: " + Printable(fault) + "; see gammon-match --help");
    return 2;
}

// The exit status once all that was written is out: answers lost on the way are said on stderr
// and fail the run, since whoever reads them got less than they asked for.
int Finish(int status)
{
    if (OutputKept())
        return status;
    PrintLine(
        stderr, std::string("gammon-match: can't write the output: ") + std::strerror(OutputFault));
    return status != 0 ? status : 1;
}

// Whether a line read holds nothing but blanks: it asks nothing and gets no answer.
bool IsBlank(const std::string& line)
{
    return line.find_first_not_of(" \t\r\f\v") == std::string::npos;
}

// Why nobody moves in a finished game, where a row has borne off all fifteen; empty otherwise.
std::string GameOverFault(const TGammonBoard& board)
{
    for (int row = 0; row < 2; ++row)
        if (board.Points[row][TGammonBoard::Off] == 15)
            return "the game is over: row " + std::to_string(row)
                + " has borne off all its checkers";
    return {};
}

// One level's chooser, and the longest it took for a move: by the clock on the wall, which
// counts time lost to other programs too, and in processor time; and every move's processor
// time, for the median.
class Side {
public:
    std::string Name;
    double LongestMs = 0.0;
    double LongestCpuMs = 0.0;
    std::vector<double> CpuMs;

    Side(const std::string& name, gammon::Rules rules)
        : Name(name)
    {
        if (const gammon::LevelRow* row = gammon::LevelNamed(name))
            Player = row->Make();
        else if (name == "greedy")
            Player = std::make_unique<gammon::GammonNetAI>(gammon::GammonNet::Builtin(), 0);
        if (Player)
            Player->PlayRules = rules;
    }

    bool Valid() const { return Player != nullptr; }

    void Choose(const TGammonBoard& board, const TGammonBones& dice, TGammonMoves& play)
    {
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        Player->FindBest(board, dice);
        play.Assign(Player->Best);
        const double ms
            = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                  .count();
        const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        LongestMs = std::max(LongestMs, ms);
        LongestCpuMs = std::max(LongestCpuMs, cpuMs);
        CpuMs.push_back(cpuMs);
    }

    // The median of the moves' processor times; the upper one of an even count.
    double MedianCpuMs()
    {
        if (CpuMs.empty())
            return 0.0;
        const auto middle = CpuMs.begin() + static_cast<std::ptrdiff_t>(CpuMs.size() / 2);
        std::nth_element(CpuMs.begin(), middle, CpuMs.end());
        return *middle;
    }

private:
    std::unique_ptr<gammon::GammonPlayer> Player;
};

bool ParseInt(const std::string& text, int64_t& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// Reads "BOARD ; D1 D2". Only positions that can arise in play are taken: counts 0..15, fifteen
// checkers a row, no point shared by both rows, dice 1..6. Returns an empty string or the fault.
std::string ParseLine(const std::string& line, TGammonBoard& board, TGammonBones& dice)
{
    const auto semicolon = line.find(';');
    if (semicolon == std::string::npos || line.find(';', semicolon + 1) != std::string::npos)
        return "expected BOARD ; D1 D2";

    std::string fault = gammon::ReadPlayedPosition(line.substr(0, semicolon), board);
    if (fault.empty())
        fault = GameOverFault(board);
    if (!fault.empty())
        return fault;

    std::istringstream diceIn(line.substr(semicolon + 1));
    std::string first, second, extra;
    int64_t a = 0, b = 0;
    if (!(diceIn >> first >> second) || (diceIn >> extra) || !ParseInt(first, a)
        || !ParseInt(second, b) || a < 1 || a > 6 || b < 1 || b > 6)
        return "expected two dice 1..6 after ;";
    dice.SetDice(static_cast<int32_t>(a), static_cast<int32_t>(b));
    return {};
}

std::string PlayLine(const std::vector<TGammonMove>& play)
{
    std::string text;
    for (const TGammonMove& move : play) {
        if (!text.empty())
            text += ' ';
        text += gammon::PlaceText(move.FromPoint) + "/" + gammon::PlaceText(move.ToPoint);
    }
    return text;
}

std::string ChanceText(float chance)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", 100.0 * static_cast<double>(chance));
    return text;
}

// Answers every line at once, so that another program can play a whole game through us; stops
// when the answers can't be written.
int AnswerLines(Side& side)
{
    int status = 0;
    std::string line;
    TGammonBoard board;
    TGammonBones dice;
    TGammonMoves play;
    while (std::getline(std::cin, line)) {
        if (IsBlank(line))
            continue;
        const std::string fault = ParseLine(line, board, dice);
        if (!fault.empty()) {
            PrintLine(stdout, "error: " + Printable(fault));
            status = 1;
        } else {
            side.Choose(board, dice, play);
            PrintLine(stdout, PlayLine(play.Items));
        }
        if (!OutputKept())
            break;
    }
    return status;
}

enum class CoachMode : uint8_t { None, Evaluate, Hint };

// The coach's answers under the rules, a line for each line, at once; stops when the answers
// can't be written.
int AnswerCoachLines(CoachMode mode, gammon::Rules rules)
{
    gammon::Coach coach;
    coach.PlayRules = rules;
    int status = 0;
    std::string line;
    TGammonBoard board;
    TGammonBones dice;
    while (std::getline(std::cin, line)) {
        if (IsBlank(line))
            continue;
        std::string fault;
        if (mode == CoachMode::Hint) {
            fault = ParseLine(line, board, dice);
        } else {
            fault = gammon::ReadPlayedPosition(line, board);
            if (fault.empty())
                fault = GameOverFault(board);
        }
        if (!fault.empty()) {
            PrintLine(stdout, "error: " + Printable(fault));
            status = 1;
        } else if (mode == CoachMode::Hint) {
            std::string text;
            for (const gammon::HintPlay& hint : coach.Hint(board, dice)) {
                if (!text.empty())
                    text += " | ";
                const std::string moves = PlayLine(hint.Moves);
                text += moves.empty() ? ChanceText(hint.Chance)
                                      : moves + " " + ChanceText(hint.Chance);
            }
            PrintLine(stdout, text);
        } else {
            PrintLine(stdout, ChanceText(coach.Evaluate(board)));
        }
        if (!OutputKept())
            break;
    }
    return status;
}

// "games.mat" and game 7 of 100: "games-007.mat".
std::string GameFileName(const std::string& file, int64_t game, int64_t games)
{
    std::string number = std::to_string(game);
    number.insert(0, std::to_string(games).size() - number.size(), '0');
    const auto slash = file.rfind('/');
    const auto dot = file.rfind('.');
    const bool hasExtension
        = dot != std::string::npos && dot > 0 && (slash == std::string::npos || dot > slash + 1);
    return hasExtension ? file.substr(0, dot) + "-" + number + file.substr(dot)
                        : file + "-" + number;
}

// Gathers each game's turns and writes the game to its own file when it is over.
class Exporter {
public:
    Exporter(std::string file, int64_t games, uint64_t seed, const Side& first, const Side& second,
        gammon::Rules rules)
        : File(std::move(file))
        , Games(games)
        , Seed(seed)
    {
        Game.Names[0] = first.Name;
        Game.Names[1] = second.Name;
        if (first.Name == second.Name) {
            Game.Names[0] += " 1";
            Game.Names[1] += " 2";
        }
        Game.FreeRule = rules == gammon::Rules::Free;
    }

    void Turn(int side, const TGammonBones& dice, const TGammonMoves& play)
    {
        Game.Turns.push_back({side, {dice.Values[0], dice.Values[1]}, play.Items});
    }

    // False when the file couldn't be written.
    bool GameOver(int winner)
    {
        ++Played;
        Game.Winner = winner;
        Game.Comments = {"[Seed \"" + std::to_string(Seed) + "\"]",
            "[Game \"" + std::to_string(Played) + " of " + std::to_string(Games) + "\"]"};
        const std::string name = GameFileName(File, Played, Games);
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out << gammon::MatchText(Game);
        out.close();
        Game.Turns.clear();
        if (out.fail())
            PrintLine(stderr, "gammon-match: can't write " + Printable(name) + "; the match stops");
        return !out.fail();
    }

private:
    std::string File;
    int64_t Games;
    uint64_t Seed;
    int64_t Played = 0;
    gammon::MatchGame Game;
};

int PlayMatch(Side& first, Side& second, int64_t games, uint64_t seed, bool plays,
    gammon::Rules rules, const std::string& exportFile)
{
    auto chooser = [plays](Side& side) {
        return [&side, plays](
                   const TGammonBoard& board, const TGammonBones& dice, TGammonMoves& play) {
            side.Choose(board, dice, play);
            if (plays)
                std::printf("%s ; %d %d => %s\n", gammon::PositionText(board).c_str(),
                    dice.Values[0], dice.Values[1], PlayLine(play.Items).c_str());
        };
    };
    gammon::GammonMatch match(chooser(first), chooser(second), seed);
    std::unique_ptr<Exporter> exporter;
    bool exported = true;
    if (!exportFile.empty()) {
        exporter = std::make_unique<Exporter>(exportFile, games, seed, first, second, rules);
        match.OnTurn = [&exporter](int side, const TGammonBones& dice, const TGammonMoves& play) {
            exporter->Turn(side, dice, play);
        };
        match.OnGameOver
            = [&exporter, &exported](int winner) { exported = exporter->GameOver(winner); };
    }
    const auto start = std::chrono::steady_clock::now();
    // A game that can't be kept stops the match: the next would fail the same way.
    for (int64_t game = 0; game < games && exported; ++game)
        match.Play(1);
    if (!exported)
        return 1;
    const double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Side* sides[2] = {&first, &second};
    for (int s = 0; s < 2; ++s) {
        const auto interval = gammon::GammonMatch::WinInterval(match.Wins[s], games);
        std::printf("%s (side %d): %lld wins of %lld, %.2f%% (95%% interval %.2f%%..%.2f%%), "
                    "longest move %.2f ms (processor %.2f ms), median move processor %.2f ms "
                    "over %zu moves\n",
            sides[s]->Name.c_str(), s, static_cast<long long>(match.Wins[s]),
            static_cast<long long>(games),
            100.0 * static_cast<double>(match.Wins[s]) / static_cast<double>(games),
            100.0 * interval.Low, 100.0 * interval.High, sides[s]->LongestMs,
            sides[s]->LongestCpuMs, sides[s]->MedianCpuMs(), sides[s]->CpuMs.size());
    }
    std::printf("seed %llu, %.1f s\n", static_cast<unsigned long long>(seed), seconds);
    return exported ? 0 : 1;
}

}

int main(int argc, char** argv)
{
    std::string level = "normal", against = "normal", exportFile;
    int64_t games = 0;
    int64_t seed = 1;
    bool match = false;
    bool plays = false;
    CoachMode coach = CoachMode::None;
    gammon::Rules rules = gammon::Rules::Free;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            std::fputs(Usage, stdout);
            return Finish(0);
        }
        if (name == "--version") {
            std::puts("gammon-match " GAMMON_VERSION " (Orvik Backgammon " GAMMON_VERSION ")");
            return Finish(0);
        }
        if (name == "--plays") {
            plays = true;
            continue;
        }
        if (name == "--evaluate" || name == "--hint") {
            coach = name == "--hint" ? CoachMode::Hint : CoachMode::Evaluate;
            continue;
        }
        const bool takesValue = name == "--level" || name == "--against" || name == "--match"
            || name == "--seed" || name == "--rules" || name == "--export";
        if (!takesValue)
            return Refuse(name.rfind('-', 0) == 0 ? "unknown option '" + name + "'"
                                                  : "unexpected argument '" + name + "'");
        if (i + 1 >= argc)
            return Refuse(name + " needs a value");
        const std::string value = argv[++i];
        if (name == "--level") {
            level = value;
        } else if (name == "--rules") {
            if (!gammon::RulesNamed(value))
                return Refuse("--rules takes free or standard, not '" + value + "'");
            rules = *gammon::RulesNamed(value);
        } else if (name == "--against") {
            against = value;
        } else if (name == "--export") {
            if (value.empty())
                return Refuse("--export takes a file to write, not ''");
            exportFile = value;
        } else if (name == "--match") {
            if (!ParseInt(value, games) || games < 1 || games > MostGames)
                return Refuse("--match takes a number of games from 1 to "
                    + std::to_string(MostGames) + ", not '" + value + "'");
            match = true;
        } else if (!ParseInt(value, seed) || seed < 0) {
            return Refuse("--seed takes a whole number from 0, not '" + value + "'");
        }
    }
    if (coach != CoachMode::None) {
        // The coach answers positions with the strong level's estimate: it plays no matches.
        if (match)
            return Refuse(std::string(coach == CoachMode::Hint ? "--hint" : "--evaluate")
                + " answers positions and plays no match");
        return Finish(AnswerCoachLines(coach, rules));
    }
    if (!exportFile.empty() && !match)
        return Refuse("--export writes the games of a match: give --match too");
    for (const auto& [option, name] : {std::pair {"--level", level}, {"--against", against}})
        if (!Side(name, rules).Valid())
            return Refuse(std::string(option) + " takes normal, strong, master or greedy, not '"
                + name + "'");
    Side first(level, rules);
    Side second(against, rules);
    return Finish(match
            ? PlayMatch(first, second, games, static_cast<uint64_t>(seed), plays, rules, exportFile)
            : AnswerLines(first));
}
