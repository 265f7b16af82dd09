// GammonNetAIBench: the strong level's move on the heaviest rolls, and the parts it is made of.
#include "ai/GammonNet.h"
#include "ai/GammonNetAI.h"
#include "ai/GammonPlays.h"
#include "bench/ai/HeavyPositions.h"

#include <benchmark/benchmark.h>

namespace {

// Times whole moves of the net-driven search through Google Benchmark and, apart from them, one
// net evaluation, the loading of weights and the generation of plays. The whole-move benchmarks
// turn their arguments into a board, a roll and a candidate count, then hand these to one shared
// loop that repeats the search on a single searcher. Results pass through DoNotOptimize so that
// the compiler cannot drop the work being timed.
void Move(
    benchmark::State& state, const TGammonBoard& board, const TGammonBones& dice, int candidates)
{
    // Built outside the timed loop, so its construction is not counted and whatever it keeps
    // carries over between iterations.
    gammon::GammonNetAI ai(gammon::GammonNet::Builtin(), candidates);
    for (auto _ : state) {
        ai.FindBest(board, dice);
        benchmark::DoNotOptimize(ai.BestChance);
    }
}

void BM_Evaluate(benchmark::State& state)
{
    const gammon::GammonNet& net = gammon::GammonNet::Builtin();
    const TGammonBoard board = Slowest[0].first;
    for (auto _ : state)
        benchmark::DoNotOptimize(net.Evaluate(board, 1));
}
BENCHMARK(BM_Evaluate);

void BM_LoadWeights(benchmark::State& state)
{
    // Saved once before timing starts, so that only Load is measured.
    const auto bytes = gammon::GammonNet::Builtin().Save();
    gammon::GammonNet net;
    for (auto _ : state)
        benchmark::DoNotOptimize(net.Load(bytes.data(), bytes.size()));
}
BENCHMARK(BM_LoadWeights)->Unit(benchmark::kMicrosecond);

void BM_PlaysHeavy(benchmark::State& state)
{
    gammon::GammonPlays plays;
    for (auto _ : state) {
        plays.Generate(Heavy, Roll(1, 1));
        benchmark::DoNotOptimize(plays.Items.data());
    }
    state.counters["plays"] = static_cast<double>(plays.Items.size());
}
BENCHMARK(BM_PlaysHeavy)->Unit(benchmark::kMicrosecond);

// Arguments: the die of the double, and the candidates looked ahead (0 greedy).
void BM_StrongInitial(benchmark::State& state)
{
    const auto die = static_cast<int32_t>(state.range(0));
    Move(state, TGammonBoard(), Roll(die, die), static_cast<int>(state.range(1)));
}
// Six dice times two candidate counts give twelve runs.
BENCHMARK(BM_StrongInitial)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6}, {0, gammon::GammonNetAI::DefaultCandidates}})
    ->Unit(benchmark::kMillisecond);

void BM_StrongHeavy(benchmark::State& state)
{
    Move(state, Heavy, Roll(1, 1), static_cast<int>(state.range(0)));
}
BENCHMARK(BM_StrongHeavy)
    ->Arg(0)
    ->Arg(gammon::GammonNetAI::DefaultCandidates)
    ->Unit(benchmark::kMillisecond);

// Argument: the die of the double.
void BM_StrongBlotsBothSides(benchmark::State& state)
{
    const auto die = static_cast<int32_t>(state.range(0));
    Move(state, BlotsBothSides, Roll(die, die), gammon::GammonNetAI::DefaultCandidates);
}
BENCHMARK(BM_StrongBlotsBothSides)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

// Argument: the position in Slowest.
void BM_StrongSlowest(benchmark::State& state)
{
    const auto& [board, dice] = Slowest[state.range(0)];
    Move(state, board, dice, gammon::GammonNetAI::DefaultCandidates);
}
// Both ends are included; the range must stay within Slowest's four entries, since the index is
// used unchecked.
BENCHMARK(BM_StrongSlowest)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
