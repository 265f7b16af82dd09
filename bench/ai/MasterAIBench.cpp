// MasterAIBench: the master level's move on the heaviest positions met, and its parts.
#include "ai/BearOff.h"
#include "ai/FeatureNet.h"
#include "ai/MasterAI.h"
#include "bench/ai/HeavyPositions.h"

#include <utility>

#include <benchmark/benchmark.h>

namespace {

// The moves that judged the most positions in 60 games against the strong level: both sides
// on the bar or bearing in with checkers spread, so each answer meets many replies.
const std::pair<TGammonBoard, TGammonBones> MasterSlowest[] = {
    {MakeBoard(
         {{1, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {10, 1}, {15, 1}, {21, 1}, {22, 1}, {25, 1}},
         {{0, 10}, {2, 1}, {23, 3}, {25, 1}}),
        Roll(6, 3)},
    {MakeBoard({{1, 2}, {3, 1}, {4, 1}, {5, 2}, {6, 3}, {7, 1}, {8, 1}, {9, 2}, {19, 1}, {20, 1}},
         {{0, 10}, {24, 5}}),
        Roll(1, 4)},
    {MakeBoard({{4, 2}, {5, 2}, {6, 3}, {7, 2}, {8, 2}, {14, 1}, {15, 1}, {23, 2}},
         {{1, 1}, {17, 1}, {19, 6}, {21, 7}}),
        Roll(1, 2)},
    {MakeBoard({{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {8, 1}, {9, 1}, {11, 1}, {16, 2}},
         {{17, 4}, {19, 3}, {20, 4}, {21, 3}, {24, 1}}),
        Roll(6, 3)},
};

void Move(benchmark::State& state, const TGammonBoard& board, const TGammonBones& dice)
{
    gammon::MasterAI ai(gammon::FeatureNet::Builtin());
    for (auto _ : state) {
        ai.FindBest(board, dice);
        benchmark::DoNotOptimize(ai.BestChance);
    }
    state.counters["judged"] = static_cast<double>(ai.Judged);
}

void BM_FeatureEvaluate(benchmark::State& state)
{
    const gammon::FeatureNet& net = gammon::FeatureNet::Builtin();
    const TGammonBoard board = MasterSlowest[0].first;
    for (auto _ : state)
        benchmark::DoNotOptimize(net.Evaluate(board, 1));
}
BENCHMARK(BM_FeatureEvaluate);

void BM_FeatureDescribe(benchmark::State& state)
{
    const TGammonBoard board = MasterSlowest[0].first;
    float features[gammon::FeatureNet::Features];
    for (auto _ : state) {
        gammon::FeatureNet::Describe(board, 1, features);
        benchmark::DoNotOptimize(features);
    }
}
BENCHMARK(BM_FeatureDescribe);

// The whole table, as the first master move of a run works it out.
void BM_BearOffTable(benchmark::State& state)
{
    for (auto _ : state) {
        gammon::BearOff table;
        benchmark::DoNotOptimize(table.Mean(gammon::BearOff::Positions - 1));
    }
}
BENCHMARK(BM_BearOffTable)->Unit(benchmark::kMillisecond)->Iterations(3);

// Argument: the die of the double.
void BM_MasterInitial(benchmark::State& state)
{
    const auto die = static_cast<int32_t>(state.range(0));
    Move(state, TGammonBoard(), Roll(die, die));
}
BENCHMARK(BM_MasterInitial)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

// Argument: the die of the double.
void BM_MasterBlotsBothSides(benchmark::State& state)
{
    const auto die = static_cast<int32_t>(state.range(0));
    Move(state, BlotsBothSides, Roll(die, die));
}
BENCHMARK(BM_MasterBlotsBothSides)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

// Argument: the position in MasterSlowest.
void BM_MasterSlowest(benchmark::State& state)
{
    const auto& [board, dice] = MasterSlowest[state.range(0)];
    Move(state, board, dice);
}
BENCHMARK(BM_MasterSlowest)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
