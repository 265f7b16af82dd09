// MatchTool: the computer's levels from the command line, one position at a time or in matches.
//
//   gammon-match --level strong            reads "BOARD ; D1 D2" lines, answers each with a play
//   gammon-match --level strong --match 10000 --seed 1 [--against normal] [--export games.mat]
//
// BOARD is row 0 (the side to move), "/", row 1, each as index:count entries with "off" and
// "bar" for 0 and 25, in row 0's numbering: "24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5".
#include "ai/GammonAI.h"
#include "ai/GammonMatch.h"
#include "ai/GammonNet.h"
#include "ai/GammonNetAI.h"
#include "ai/Levels.h"
#include "game/MatchText.h"
#include "game/Position.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace {

constexpr const char* Usage
    = "usage: gammon-match [--level normal|strong|greedy]\n"
      "           reads lines \"BOARD ; D1 D2\" and prints the chosen play as from/to pairs\n"
      "       gammon-match --level L --match N [--seed S] [--against normal|strong|greedy]\n"
      "           plays N games of L against the other level (normal unless given)\n"
      "           --export FILE writes game k to FILE-k (before FILE's extension) as a match\n"
      "           file, L's column first\n"
      "greedy is the strong level without its look-ahead.\n";

// One level's chooser, and the longest it took for a move: by the clock on the wall, which
// counts time lost to other programs too, and in processor time.
class Side {
public:
    std::string Name;
    double LongestMs = 0.0;
    double LongestCpuMs = 0.0;

    explicit Side(const std::string& name)
        : Name(name)
    {
        if (const gammon::LevelRow* row = gammon::LevelNamed(name))
            Player = row->Make();
        else if (name == "greedy")
            Player = std::make_unique<gammon::GammonNetAI>(gammon::GammonNet::Builtin(), 0);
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

    const std::string fault = gammon::ReadPlayedPosition(line.substr(0, semicolon), board);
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

// Answers every line at once, so that another program can play a whole game through us.
int AnswerLines(Side& side)
{
    int status = 0;
    std::string line;
    TGammonBoard board;
    TGammonBones dice;
    TGammonMoves play;
    while (std::getline(std::cin, line)) {
        const std::string fault = ParseLine(line, board, dice);
        if (!fault.empty()) {
            std::printf("error: %s\n", fault.c_str());
            status = 1;
        } else {
            side.Choose(board, dice, play);
            std::string text;
            for (const TGammonMove& move : play.Items) {
                if (!text.empty())
                    text += ' ';
                text += gammon::PlaceText(move.FromPoint) + "/" + gammon::PlaceText(move.ToPoint);
            }
            std::printf("%s\n", text.c_str());
        }
        std::fflush(stdout);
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
    Exporter(std::string file, int64_t games, uint64_t seed, const Side& first, const Side& second)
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
        // The levels play under the game's own rule.
        Game.FreeRule = true;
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
            std::fprintf(stderr, "gammon-match: can't write %s\n", name.c_str());
        return !out.fail();
    }

private:
    std::string File;
    int64_t Games;
    uint64_t Seed;
    int64_t Played = 0;
    gammon::MatchGame Game;
};

int PlayMatch(
    Side& first, Side& second, int64_t games, uint64_t seed, const std::string& exportFile)
{
    auto chooser = [](Side& side) {
        return [&side](const TGammonBoard& board, const TGammonBones& dice, TGammonMoves& play) {
            side.Choose(board, dice, play);
        };
    };
    gammon::GammonMatch match(chooser(first), chooser(second), seed);
    std::unique_ptr<Exporter> exporter;
    bool exported = true;
    if (!exportFile.empty()) {
        exporter = std::make_unique<Exporter>(exportFile, games, seed, first, second);
        match.OnTurn = [&exporter](int side, const TGammonBones& dice, const TGammonMoves& play) {
            exporter->Turn(side, dice, play);
        };
        match.OnGameOver = [&exporter, &exported](
                               int winner) { exported = exporter->GameOver(winner) && exported; };
    }
    const auto start = std::chrono::steady_clock::now();
    match.Play(games);
    const double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const Side* sides[2] = {&first, &second};
    for (int s = 0; s < 2; ++s) {
        const auto interval = gammon::GammonMatch::WinInterval(match.Wins[s], games);
        std::printf("%s (side %d): %lld wins of %lld, %.2f%% (95%% interval %.2f%%..%.2f%%), "
                    "longest move %.2f ms (processor %.2f ms)\n",
            sides[s]->Name.c_str(), s, static_cast<long long>(match.Wins[s]),
            static_cast<long long>(games),
            100.0 * static_cast<double>(match.Wins[s]) / static_cast<double>(games),
            100.0 * interval.Low, 100.0 * interval.High, sides[s]->LongestMs,
            sides[s]->LongestCpuMs);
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
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const bool hasValue = i + 1 < argc;
        if (name == "--level" && hasValue) {
            level = argv[++i];
        } else if (name == "--export" && hasValue) {
            exportFile = argv[++i];
        } else if (name == "--against" && hasValue) {
            against = argv[++i];
        } else if (name == "--match" && hasValue && ParseInt(argv[i + 1], games) && games > 0) {
            match = true;
            ++i;
        } else if (name == "--seed" && hasValue && ParseInt(argv[i + 1], seed) && seed >= 0) {
            ++i;
        } else {
            std::fputs(Usage, name == "--help" ? stdout : stderr);
            return name == "--help" ? 0 : 2;
        }
    }
    Side first(level);
    Side second(against);
    if (!first.Valid() || !second.Valid() || (!exportFile.empty() && !match)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    return match ? PlayMatch(first, second, games, static_cast<uint64_t>(seed), exportFile)
                 : AnswerLines(first);
}
