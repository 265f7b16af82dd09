// CalibrateTool: how honest the coach's chance of winning is, measured on seeded self-play.
//
//   gammon-calibrate --positions 10000 --seed 1 [--every 4] [--raw positions.csv] > table.csv
//
// The strong level plays itself with seeded dice. Now and then (one position in `every`) the
// position before a roll is kept, row 0 to move; once the game is over, each kept position is
// judged by three estimates and labelled with whether its mover won:
//   coach   Coach::Evaluate, the strong level's best play and look-ahead over the 21 rolls
//   greedy  the same over the 21 rolls, each play judged by the plain estimate
//   net     the network's estimate of the position itself
// The table groups the positions by each estimate in tenths and compares the mean estimate
// with how often the mover really won, in percent.
#include "ai/Coach.h"
#include "ai/GammonMatch.h"
#include "ai/GammonNet.h"
#include "ai/GammonNetAI.h"
#include "game/Position.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr const char* Usage
    = "usage: gammon-calibrate --positions N [--seed S] [--every K] [--raw FILE]\n"
      "       writes the calibration table as CSV on standard output; FILE gets one line per\n"
      "       position: coach,greedy,net,won,position\n";

constexpr int Estimates = 3;
constexpr const char* EstimateNames[Estimates] = {"coach", "greedy", "net"};
constexpr int Groups = 10;

struct Kept {
    TGammonBoard Board;
    int Mover = 0;
};

struct Group {
    int64_t Positions = 0;
    double Estimated = 0.0;
    int64_t Won = 0;
};

bool ParseInt(const char* text, int64_t& value)
{
    const char* end = text + std::char_traits<char>::length(text);
    const auto result = std::from_chars(text, end, value);
    return result.ec == std::errc() && result.ptr == end;
}

}

int main(int argc, char** argv)
{
    int64_t positions = 0, seed = 1, every = 4;
    const char* rawPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const bool hasValue = i + 1 < argc;
        if (name == "--positions" && hasValue && ParseInt(argv[i + 1], positions) && positions > 0)
            ++i;
        else if (name == "--seed" && hasValue && ParseInt(argv[i + 1], seed) && seed >= 0)
            ++i;
        else if (name == "--every" && hasValue && ParseInt(argv[i + 1], every) && every > 0)
            ++i;
        else if (name == "--raw" && hasValue)
            rawPath = argv[++i];
        else {
            std::fputs(Usage, name == "--help" ? stdout : stderr);
            return name == "--help" ? 0 : 2;
        }
    }
    if (positions == 0) {
        std::fputs(Usage, stderr);
        return 2;
    }
    std::FILE* raw = rawPath ? std::fopen(rawPath, "w") : nullptr;
    if (rawPath && !raw) {
        std::perror(rawPath);
        return 1;
    }

    const gammon::GammonNet& net = gammon::GammonNet::Builtin();
    gammon::GammonNetAI player(net);
    gammon::Coach coach(net);
    gammon::Coach greedy(net, 0);
    // Which positions are kept is drawn apart from the dice, so the games are the match's own.
    std::mt19937_64 keep(static_cast<uint64_t>(seed) ^ 0x9e3779b97f4a7c15ull);
    std::vector<Kept> game;
    auto chooser = [&](int side) {
        return [&, side](const TGammonBoard& board, const TGammonBones& dice, TGammonMoves& play) {
            if (keep() % static_cast<uint64_t>(every) == 0)
                game.push_back({board, side});
            player.FindBest(board, dice);
            play.Assign(player.Best);
        };
    };
    gammon::GammonMatch match(chooser(0), chooser(1), static_cast<uint64_t>(seed));

    std::array<std::array<Group, Groups>, Estimates> table {};
    int64_t kept = 0, games = 0;
    while (kept < positions) {
        game.clear();
        const int64_t firstWins = match.Wins[0];
        match.Play(1);
        ++games;
        const int winner = match.Wins[0] > firstWins ? 0 : 1;
        for (const Kept& position : game) {
            if (kept == positions)
                break;
            ++kept;
            const bool won = position.Mover == winner;
            const double chances[Estimates] = {coach.Evaluate(position.Board),
                greedy.Evaluate(position.Board), net.Evaluate(position.Board, 0)};
            for (int e = 0; e < Estimates; ++e) {
                Group& group
                    = table[e][std::min(Groups - 1, static_cast<int>(chances[e] * Groups))];
                ++group.Positions;
                group.Estimated += chances[e];
                group.Won += won ? 1 : 0;
            }
            if (raw)
                std::fprintf(raw, "%.6f,%.6f,%.6f,%d,%s\n", chances[0], chances[1], chances[2],
                    won ? 1 : 0, gammon::PositionText(position.Board).c_str());
        }
    }
    if (raw && std::fclose(raw) != 0) {
        std::perror(rawPath);
        return 1;
    }

    std::printf("estimate,from,to,positions,estimated,won,difference\n");
    for (int e = 0; e < Estimates; ++e)
        for (int g = 0; g < Groups; ++g) {
            const Group& group = table[e][g];
            const double n = static_cast<double>(group.Positions);
            const double estimated = n > 0 ? 100.0 * group.Estimated / n : 0.0;
            const double won = n > 0 ? 100.0 * static_cast<double>(group.Won) / n : 0.0;
            std::printf("%s,%d,%d,%lld,%.1f,%.1f,%.1f\n", EstimateNames[e], 10 * g, 10 * (g + 1),
                static_cast<long long>(group.Positions), estimated, won, won - estimated);
        }
    std::fprintf(stderr, "%lld positions from %lld games, seed %lld\n",
        static_cast<long long>(kept), static_cast<long long>(games), static_cast<long long>(seed));
    return 0;
}
