// GammonAIBench: FindBest on doubles, the rolls with the largest searches.
#include "ai/GammonAI.h"

#include <cstring>
#include <initializer_list>
#include <utility>

#include <benchmark/benchmark.h>

namespace {

using Stacks = std::initializer_list<std::pair<int, int32_t>>;

TGammonBoard MakeBoard(Stacks row0, Stacks row1)
{
    TGammonBoard board;
    std::memset(board.Points, 0, sizeof board.Points);
    for (const auto& [point, count] : row0)
        board.Points[0][point] = count;
    for (const auto& [point, count] : row1)
        board.Points[1][point] = count;
    return board;
}

TGammonBones Double(int32_t die)
{
    TGammonBones dice;
    dice.SetDice(die, die);
    return dice;
}

// Middle game, a race, both sides on the bar, bearing off.
const TGammonBoard MidGame[] = {
    MakeBoard({{24, 1}, {20, 2}, {13, 4}, {8, 3}, {6, 4}, {5, 1}},
        {{1, 1}, {3, 2}, {12, 4}, {17, 3}, {19, 3}, {21, 2}}),
    MakeBoard({{0, 3}, {9, 2}, {7, 2}, {6, 3}, {5, 2}, {4, 2}, {2, 1}},
        {{0, 2}, {18, 3}, {19, 3}, {20, 2}, {22, 3}, {23, 2}}),
    MakeBoard({{25, 1}, {22, 2}, {15, 2}, {11, 3}, {6, 4}, {4, 3}},
        {{25, 1}, {2, 2}, {9, 1}, {14, 2}, {17, 4}, {19, 3}, {20, 2}}),
    MakeBoard(
        {{0, 8}, {6, 2}, {5, 2}, {3, 2}, {1, 1}}, {{0, 5}, {24, 3}, {23, 3}, {22, 2}, {20, 2}}),
};

// Fifteen blots, nothing to block them: double 1s search 1,018,752 leaves.
const TGammonBoard Heavy
    = MakeBoard({{24, 1}, {22, 1}, {21, 1}, {19, 1}, {18, 1}, {16, 1}, {15, 1}, {13, 1}, {12, 1},
                    {10, 1}, {9, 1}, {7, 1}, {6, 1}, {4, 1}, {3, 1}},
        {{0, 15}});

void Run(benchmark::State& state, const TGammonBoard& board, const TGammonBones& dice)
{
    TGammonAI ai;
    int64_t leaves = 0;
    for (auto _ : state) {
        ai.FindBest(board, dice);
        leaves = ai.Leaves;
        benchmark::DoNotOptimize(ai.BestScore);
    }
    state.counters["leaves"] = static_cast<double>(leaves);
    state.counters["leaves/s"] = benchmark::Counter(
        static_cast<double>(leaves), benchmark::Counter::kIsIterationInvariantRate);
}

// Argument: the die of the double.
void BM_FindBestInitial(benchmark::State& state)
{
    Run(state, TGammonBoard(), Double(static_cast<int32_t>(state.range(0))));
}
BENCHMARK(BM_FindBestInitial)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

// Arguments: the position in MidGame and the die of the double.
void BM_FindBestMidGame(benchmark::State& state)
{
    Run(state, MidGame[state.range(0)], Double(static_cast<int32_t>(state.range(1))));
}
BENCHMARK(BM_FindBestMidGame)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 2, 3, 4, 5, 6}})
    ->Unit(benchmark::kMicrosecond);

void BM_FindBestHeavy(benchmark::State& state) { Run(state, Heavy, Double(1)); }
BENCHMARK(BM_FindBestHeavy)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
