// Train: learns the net's weights by TD(lambda) self-play from small random weights.
//
//   train --games 200000 --seed 1 --out ai/weights/GammonNet.weights --curve docs/curve.csv
//
//   train --net feature --strong ai/weights/GammonNet.weights --games 400000
//         --checkpoint train-logs/FeatureNet.checkpoint --out ai/weights/FeatureNet.weights
//   train --net feature --strong ai/weights/GammonNet.weights --resume FILE [--games N] ...
//
// One thread and seeded dice: the same command writes the same file, byte for byte, and a run
// resumed from a checkpoint ends where the unbroken run would.
#include "FeatureTrainer.h"
#include "ai/BearOff.h"
#include "ai/FeatureNet.h"
#include "ai/GammonAI.h"
#include "ai/GammonMatch.h"
#include "ai/GammonNet.h"
#include "ai/GammonNetAI.h"
#include "ai/GammonPlays.h"
#include "ai/MasterAI.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

namespace {

// Runs one of two trainings picked by the net option: a GammonNet from random weights in main, or
// a FeatureNet through FeatureTrainer in TrainFeatureNet. Both alternate self-play with saving and
// with measuring matches against a fixed opponent, which may also be logged as CSV. The options
// are read once and shared by reference, so they must outlive the trainer. Measuring uses its own
// seed and never draws from the training dice, so how often it happens does not alter what is
// learned. Only the feature run can be checkpointed and resumed.
struct Options {
    int64_t games = 200000;
    uint64_t seed = 1;
    // Step size at the start and at the end, falling linearly between them.
    float alpha = 0.1f;
    // Setting --alpha sets this too, so --alpha-end has to come after it on the command line to
    // make the step size fall.
    float alphaEnd = 0.1f;
    float lambda = 0.7f;
    // Initial weights are drawn from -spread..spread.
    float spread = 0.1f;
    // In the GammonNet run this also sets how often the weights are saved.
    int64_t curveEvery = 10000;
    int64_t curveGames = 1000;
    // Fixed for the whole run, so that points on the curve differ by the net and not by luckier
    // dice.
    uint64_t curveSeed = 12345;
    std::string out = "GammonNet.weights";
    // When empty, results are printed but no CSV is written.
    std::string curve;
    // "gammon" learns the strong level's GammonNet, "feature" the master level's FeatureNet.
    std::string net = "gammon";
    // The strong level's weights: the feature net's starting point and the curve's opponent.
    std::string strong;
    // When off, the strong weights are still required, as the opponent to measure against.
    bool seedFromStrong = true;
    // When empty, the feature run saves its weights only and cannot be continued from them.
    std::string checkpoint;
    int64_t checkpointEvery = 2000;
    std::string resume;
    // Tells a typed --games from the default, so that resuming without it keeps the checkpoint's
    // own length.
    bool gamesGiven = false;
};

// The eligibility traces: one per weight, laid out as the net's.
struct Traces {
    float hiddenWeights[gammon::GammonNet::Inputs][gammon::GammonNet::Hidden];
    float hiddenBias[gammon::GammonNet::Hidden];
    float outputWeights[gammon::GammonNet::Hidden];
    float outputBias;
};

// Keeps a net, its traces and its dice together for the whole run. PlayGame drives the rest:
// Gradient before each roll, Chooser to pick the play, Update once the result is seen.
class Trainer {
public:
    explicit Trainer(const Options& options)
        : options(options)
        , random(options.seed)
        , net(std::make_unique<gammon::GammonNet>())
        , traces(std::make_unique<Traces>())
    {
        // Zero weights would keep every hidden unit the same forever; a seeded spread breaks
        // the tie and is all the net starts with.
        std::uniform_real_distribution<float> weight(-options.spread, options.spread);
        for (auto& row : net->HiddenWeights)
            for (float& w : row)
                w = weight(random);
        for (float& w : net->HiddenBias)
            w = weight(random);
        for (float& w : net->OutputWeights)
            w = weight(random);
        net->OutputBias = weight(random);
    }

    // Plays one game against itself, learning after every move.
    void PlayGame(float alpha)
    {
        // Traces from the last game would credit its positions with this game's results.
        std::memset(traces.get(), 0, sizeof(Traces));
        TGammonBoard board;
        // The value is kept from side 0's view, which moves first: the targets of both sides
        // then share one sign, and one set of traces serves the whole game.
        bool sideZeroToMove = true;
        float value = Gradient(board, sideZeroToMove);
        for (;;) {
            const TGammonBones dice = gammon::GammonMatch::Roll(random);
            plays.Generate(board, dice);
            // Points into plays, so it holds only until the next Generate. The first play is read
            // unchecked: there must be at least one.
            const gammon::GammonPlays::Play* best = &plays.Items[0];
            // Below any probability, so the first play replaces it; later ones must be strictly
            // better, so ties keep the earlier play.
            float bestChance = -1.0f;
            for (const gammon::GammonPlays::Play& play : plays.Items) {
                const float chance = Chooser().ChanceAfter(play.Board);
                if (chance > bestChance) {
                    bestChance = chance;
                    best = &play;
                }
            }
            // A finished game gives an exact target of 1 in place of the net's estimate. These are
            // the only targets that come from a real outcome, and all learning rests on them.
            const bool won = best->Board.HasWon(0);
            const float moverResult = won ? 1.0f : bestChance;
            // If side 1 wins, the target for side 0 is 0; with a value of 0.3 and alpha 0.1 the
            // step is -0.03.
            const float next = sideZeroToMove ? moverResult : 1.0f - moverResult;
            Update(alpha * (next - value));
            if (won)
                return;
            // The mover is always row 0, so the board is turned after each play and sideZeroToMove
            // remembers who that is.
            board = best->Board;
            board.Flip();
            sideZeroToMove = !sideZeroToMove;
            // Valued after Update, so the next difference is measured with the weights just
            // changed.
            value = Gradient(board, sideZeroToMove);
        }
    }

    const gammon::GammonNet& Net() const { return *net; }

private:
    // A reference: the caller's options must outlive the trainer.
    const Options& options;
    std::mt19937_64 random;
    std::unique_ptr<gammon::GammonNet> net;
    std::unique_ptr<Traces> traces;
    gammon::GammonPlays plays;
    std::unique_ptr<gammon::GammonNetAI> greedy;

    // Built at the first play, once the constructor has drawn the weights, and kept for all later
    // games. It is declared after net, so it is destroyed before it.
    gammon::GammonNetAI& Chooser()
    {
        if (!greedy)
            greedy = std::make_unique<gammon::GammonNetAI>(*net, 0);
        return *greedy;
    }

    // Side 0's value of `board` (row 0 to move), and the traces decayed and added its gradient.
    float Gradient(const TGammonBoard& board, bool sideZeroToMove)
    {
        constexpr int H = gammon::GammonNet::Hidden;
        gammon::GammonNet::Active active;
        gammon::GammonNet::Encode(board, 0, active);
        float hidden[H];
        const float v = net->Forward(active, hidden);
        // Side 0's value is 1 - v when side 1 is to move, and its derivative is then the negative
        // of v's.
        const float sign = sideZeroToMove ? 1.0f : -1.0f;
        const float lambda = options.lambda;

        // The whole table decays before the new gradient is added; the other way round would
        // shrink the newest position's share as well. With lambda 0.7, a position two moves back
        // keeps 0.49 of its weight.
        for (auto& row : traces->hiddenWeights)
            for (float& e : row)
                e *= lambda;
        const float outDelta = sign * v * (1.0f - v);
        float hiddenDelta[H];
        for (int j = 0; j < H; ++j) {
            // The chain rule through one hidden unit: the output's slope, the weight joining them,
            // and the unit's own sigmoid slope. It must use the output weights as they were in
            // Forward, so no Update may come between.
            hiddenDelta[j] = outDelta * net->OutputWeights[j] * hidden[j] * (1.0f - hidden[j]);
            traces->hiddenBias[j] = lambda * traces->hiddenBias[j] + hiddenDelta[j];
            traces->outputWeights[j] = lambda * traces->outputWeights[j] + outDelta * hidden[j];
        }
        traces->outputBias = lambda * traces->outputBias + outDelta;
        // Only inputs that are set have a gradient; the other rows carry what earlier positions
        // left.
        for (int32_t a = 0; a < active.Count; ++a) {
            float* e = traces->hiddenWeights[active.Index[a]];
            const float x = active.Value[a];
            for (int j = 0; j < H; ++j)
                e[j] += hiddenDelta[j] * x;
        }
        return sideZeroToMove ? v : 1.0f - v;
    }

    // A positive step raises side 0's value for the recent positions and a negative one lowers it.
    // Every row is visited, since inputs absent from the current board may still have traces.
    void Update(float step)
    {
        for (int i = 0; i < gammon::GammonNet::Inputs; ++i)
            for (int j = 0; j < gammon::GammonNet::Hidden; ++j)
                net->HiddenWeights[i][j] += step * traces->hiddenWeights[i][j];
        for (int j = 0; j < gammon::GammonNet::Hidden; ++j) {
            net->HiddenBias[j] += step * traces->hiddenBias[j];
            net->OutputWeights[j] += step * traces->outputWeights[j];
        }
        net->OutputBias += step * traces->outputBias;
    }
};

// The greedy net against the normal level over the same dice every time it is asked.
double WinRateAgainstNormal(
    const gammon::GammonNet& net, const Options& options, double* low, double* high)
{
    gammon::GammonNetAI strong(net, 0);
    TGammonAI normal;
    // The net is the match's first player, so Wins[0] counts its wins. Both lambdas hold
    // references to the local players, which live until the match is over.
    gammon::GammonMatch match(
        [&strong](const TGammonBoard& board, const TGammonBones& dice, TGammonMoves& play) {
            strong.FindBest(board, dice);
            play.Assign(strong.Best);
        },
        [&normal](const TGammonBoard& board, const TGammonBones& dice, TGammonMoves& play) {
            normal.FindBest(board, dice);
            play.Assign(normal.Best);
        },
        options.curveSeed);
    match.Play(options.curveGames);
    const auto interval = gammon::GammonMatch::WinInterval(match.Wins[0], options.curveGames);
    *low = interval.Low;
    *high = interval.High;
    // Cast before dividing, since whole numbers would give 0: 612 wins in 1000 games is 0.612.
    return static_cast<double>(match.Wins[0]) / static_cast<double>(options.curveGames);
}

bool Save(const gammon::GammonNet& net, const std::string& path)
{
    const auto bytes = net.Save();
    // Binary mode, because text mode may rewrite bytes that look like line ends.
    std::ofstream file(path, std::ios::binary);
    file.write(
        reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// Reads strict pairs of name and value. An unknown name or a name with no value returns false, and
// main then prints the usage; a repeated option takes its last value.
bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc)
            return false;
        const char* value = argv[++i];
        if (name == "--games") {
            options.games = std::atoll(value);
            options.gamesGiven = true;
        } else if (name == "--net")
            options.net = value;
        else if (name == "--strong")
            options.strong = value;
        else if (name == "--seed-from-strong")
            options.seedFromStrong = std::atoi(value) != 0;
        else if (name == "--checkpoint")
            options.checkpoint = value;
        else if (name == "--checkpoint-every")
            options.checkpointEvery = std::atoll(value);
        else if (name == "--resume")
            options.resume = value;
        else if (name == "--seed")
            options.seed = std::strtoull(value, nullptr, 10);
        else if (name == "--alpha")
            options.alpha = options.alphaEnd = std::strtof(value, nullptr);
        else if (name == "--alpha-end")
            options.alphaEnd = std::strtof(value, nullptr);
        else if (name == "--lambda")
            options.lambda = std::strtof(value, nullptr);
        else if (name == "--spread")
            options.spread = std::strtof(value, nullptr);
        else if (name == "--curve-every")
            options.curveEvery = std::atoll(value);
        else if (name == "--curve-games")
            options.curveGames = std::atoll(value);
        else if (name == "--out")
            options.out = value;
        else if (name == "--curve")
            options.curve = value;
        else
            return false;
    }
    // The counts must be positive because they are later used as divisors: games in the step size,
    // the two intervals in remainders, curveGames in the win rate. Text that is no number reads as
    // 0 and is refused here too.
    return options.games > 0 && options.curveEvery > 0 && options.curveGames > 0
        && options.checkpointEvery > 0 && (options.net == "gammon" || options.net == "feature")
        && (options.net == "gammon" || !options.strong.empty());
}

// Replaces whatever bytes held. False means the file could not be opened; an empty file succeeds,
// and it is up to the caller's Load or Resume to refuse it.
bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes)
{
    std::ifstream file(path, std::ios::binary);
    // Stream buffer iterators take the bytes raw, where formatted reading would skip whitespace.
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return static_cast<bool>(file) || file.eof();
}

// Writes beside `path` and renames: a run stopped mid-write leaves the last file whole.
bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    // In the same directory, so the rename stays within one file system.
    const std::string temporary = path + ".new";
    {
        std::ofstream file(temporary, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
        // Flushed before the test so that a full disk shows up here, while the old file is still
        // in place. The inner block then closes the file before it is renamed.
        file.flush();
        if (!file)
            return false;
    }
    std::error_code error;
    // Replaces an existing file; the error_code form reports failure to the caller instead of
    // throwing.
    std::filesystem::rename(temporary, path, error);
    return !error;
}

// The greedy choice by the feature net (the table in the race at home) against the strong
// level's greedy choice, over the same dice every time it is asked.
double WinRateAgainstStrong(const gammon::FeatureNet& net, const gammon::GammonNet& strongNet,
    const gammon::BearOff& table, const Options& options, double* low, double* high)
{
    // Set up with the same arguments as the trainer's own chooser, so the curve measures the play
    // that self-play uses.
    gammon::MasterAI master(net, table, 0, 0);
    gammon::GammonNetAI strong(strongNet, 0);
    gammon::GammonMatch match(
        [&master](const TGammonBoard& board, const TGammonBones& dice, TGammonMoves& play) {
            master.FindBest(board, dice);
            play.Assign(master.Best);
        },
        [&strong](const TGammonBoard& board, const TGammonBones& dice, TGammonMoves& play) {
            strong.FindBest(board, dice);
            play.Assign(strong.Best);
        },
        options.curveSeed);
    match.Play(options.curveGames);
    const auto interval = gammon::GammonMatch::WinInterval(match.Wins[0], options.curveGames);
    *low = interval.Low;
    *high = interval.High;
    return static_cast<double>(match.Wins[0]) / static_cast<double>(options.curveGames);
}

// Returns the process's exit code: 0 when the run is complete, 1 when a file can't be read or
// written or the game count doesn't fit the checkpoint.
int TrainFeatureNet(const Options& options)
{
    std::vector<unsigned char> bytes;
    auto strongNet = std::make_unique<gammon::GammonNet>();
    // Read even when the seed is switched off, because the curve's matches need this net.
    if (!ReadFile(options.strong, bytes) || !strongNet->Load(bytes.data(), bytes.size())) {
        std::fprintf(stderr, "%s: not a GammonNet weights file\n", options.strong.c_str());
        return 1;
    }
    const auto tableStart = std::chrono::steady_clock::now();
    const gammon::BearOff& table = gammon::BearOff::Table();
    std::printf("bear-off table: %.2f s\n",
        std::chrono::duration<double>(std::chrono::steady_clock::now() - tableStart).count());

    gammon::FeatureTrainer::Settings settings;
    // Each setting is overwritten, so the defaults in this program's Options apply, such as 0.1
    // for alpha, and not the trainer's own 0.04.
    settings.Games = options.games;
    settings.Seed = options.seed;
    settings.Alpha = options.alpha;
    settings.AlphaEnd = options.alphaEnd;
    settings.Lambda = options.lambda;
    settings.Spread = options.spread;
    auto trainer = std::make_unique<gammon::FeatureTrainer>(
        settings, options.seedFromStrong ? strongNet.get() : nullptr, table);
    // Resume replaces the settings as well as the weights, so of the training options on the
    // command line only --games still has a say.
    if (!options.resume.empty()) {
        if (!ReadFile(options.resume, bytes) || !trainer->Resume(bytes)) {
            std::fprintf(stderr, "%s: not a checkpoint\n", options.resume.c_str());
            return 1;
        }
        // An equal count is allowed: it ends the run where it stands.
        if (options.gamesGiven && options.games < trainer->Played()) {
            std::fprintf(stderr, "%s: %lld games played already, more than --games\n",
                options.resume.c_str(), static_cast<long long>(trainer->Played()));
            return 1;
        }
        // The run may be made longer or ended where it stands: the step size then falls over
        // the new length.
        if (options.gamesGiven && options.games != trainer->Setup().Games) {
            // For example, a run at 200000 of 400000 games with alpha falling from 0.1 to 0.02 is
            // at 0.06; lengthened to 800000 it is a quarter through and continues at 0.08.
            gammon::FeatureTrainer::Settings longer = trainer->Setup();
            longer.Games = options.games;
            // No start net is needed, since Resume overwrites the new trainer's weights anyway.
            auto again = std::make_unique<gammon::FeatureTrainer>(longer, nullptr, table);
            const std::vector<unsigned char> state = trainer->Checkpoint();
            // The settings travel in the checkpoint; swap in the new length.
            std::vector<unsigned char> patched = state;
            // Byte 8 follows the four-byte mark and the four-byte version. Resume takes its
            // settings from the bytes, so without this patch it would bring the old length back.
            std::memcpy(patched.data() + 8, &longer.Games, sizeof longer.Games);
            if (!again->Resume(patched))
                return 1;
            trainer = std::move(again);
        }
        std::printf("resumed at %lld of %lld games\n", static_cast<long long>(trainer->Played()),
            static_cast<long long>(trainer->Setup().Games));
    }

    // A run resumed at its end has no game left to play: it writes the weights it holds, so
    // that any checkpoint gives its weights file, and leaves the checkpoint and the curve alone.
    if (trainer->Played() >= trainer->Setup().Games) {
        if (!WriteFile(options.out, trainer->Net().Save())) {
            std::perror(options.out.c_str());
            return 1;
        }
        return 0;
    }

    std::FILE* curve = nullptr;
    if (!options.curve.empty()) {
        // A resumed run adds to its existing curve without a second header; if that file is gone,
        // it starts one.
        const bool fresh = trainer->Played() == 0 || !std::filesystem::exists(options.curve);
        curve = std::fopen(options.curve.c_str(), fresh ? "w" : "a");
        if (!curve) {
            std::perror(options.curve.c_str());
            return 1;
        }
        if (fresh)
            std::fprintf(curve, "games,seconds,win_rate,low,high\n");
    }
    // Time is counted from this start of the program, so rows added after a resume begin again
    // near zero.
    const auto start = std::chrono::steady_clock::now();
    auto point = [&](int64_t games) {
        double low = 0, high = 0;
        const double rate
            = WinRateAgainstStrong(trainer->Net(), *strongNet, table, options, &low, &high);
        const double seconds
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%lld games, %.0f s: %.3f against strong's greedy choice (%.3f..%.3f)\n",
            static_cast<long long>(games), seconds, rate, low, high);
        std::fflush(stdout);
        if (curve) {
            std::fprintf(curve, "%lld,%.0f,%.4f,%.4f,%.4f\n", static_cast<long long>(games),
                seconds, rate, low, high);
            // Flushed row by row, so a run that is stopped keeps the points measured so far.
            std::fflush(curve);
        }
    };
    // Saves the checkpoint, if one was asked for, and then the weights. A false result ends the
    // run.
    auto save = [&] {
        if (!options.checkpoint.empty() && !WriteFile(options.checkpoint, trainer->Checkpoint())) {
            std::perror(options.checkpoint.c_str());
            return false;
        }
        if (!WriteFile(options.out, trainer->Net().Save())) {
            std::perror(options.out.c_str());
            return false;
        }
        return true;
    };

    // The starting point is measured once, before any learning; a resumed run already has it
    // behind it.
    if (trainer->Played() == 0)
        point(0);
    const int64_t total = trainer->Setup().Games;
    while (trainer->Played() < total) {
        trainer->PlayGame();
        const int64_t game = trainer->Played();
        // The last game counts even off the interval: 5000 games with saves every 2000 save at
        // 2000, 4000 and 5000. Saving precedes measuring, so the state is on disk before the long
        // match begins.
        if ((game % options.checkpointEvery == 0 || game == total) && !save())
            return 1;
        if (game % options.curveEvery == 0 || game == total)
            point(game);
    }
    if (curve)
        std::fclose(curve);
    return 0;
}

}

// Exit code 2 means a bad command line, and 1 a file that failed.
int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
            "usage: train [--games N] [--seed S] [--alpha A] [--alpha-end A] [--lambda L]\n"
            "             [--spread W] [--curve-every N] [--curve-games N] [--out FILE]\n"
            "             [--curve FILE.csv]\n"
            "       train --net feature --strong GammonNet.weights [the above]\n"
            "             [--seed-from-strong 1|0] [--checkpoint FILE] [--checkpoint-every N]\n"
            "             [--resume FILE]\n");
        return 2;
    }
    // Branches off before the curve is opened below, since mode "w" would empty a file that a
    // resumed feature run means to extend.
    if (options.net == "feature")
        return TrainFeatureNet(options);
    std::FILE* curve = nullptr;
    if (!options.curve.empty()) {
        curve = std::fopen(options.curve.c_str(), "w");
        if (!curve) {
            std::perror(options.curve.c_str());
            return 1;
        }
        std::fprintf(curve, "games,seconds,win_rate,low,high\n");
    }

    // Keeps a reference to options, which lives until main returns.
    Trainer trainer(options);
    const auto start = std::chrono::steady_clock::now();
    auto point = [&](int64_t games) {
        double low = 0, high = 0;
        const double rate = WinRateAgainstNormal(trainer.Net(), options, &low, &high);
        const double seconds
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%lld games, %.0f s: %.3f against normal (%.3f..%.3f)\n",
            static_cast<long long>(games), seconds, rate, low, high);
        std::fflush(stdout);
        if (curve) {
            std::fprintf(curve, "%lld,%.0f,%.4f,%.4f,%.4f\n", static_cast<long long>(games),
                seconds, rate, low, high);
            std::fflush(curve);
        }
    };

    // The untrained net's score, as the baseline for the curve.
    point(0);
    for (int64_t game = 1; game <= options.games; ++game) {
        // Counts games already finished, so the first plays at alpha exactly and the last just
        // short of alphaEnd: 0.999995 of the way in 200000 games.
        const float progress = static_cast<float>(game - 1) / static_cast<float>(options.games);
        trainer.PlayGame(options.alpha + (options.alphaEnd - options.alpha) * progress);
        // Weights are written before the match that measures them, and the final game is included
        // whatever the interval.
        if (game % options.curveEvery == 0 || game == options.games) {
            if (!Save(trainer.Net(), options.out)) {
                std::perror(options.out.c_str());
                return 1;
            }
            point(game);
        }
    }
    if (curve)
        std::fclose(curve);
    return 0;
}
