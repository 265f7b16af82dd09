// GammonAIBench: FindBest beside the plain walk on the same positions. Run them interleaved
// (--benchmark_enable_random_interleaving=true) and compare medians.
#include "ai/GammonAI.h"
#include "game/Position.h"
#include "tests/ai/PlainSearch.h"

#include <vector>

#include <benchmark/benchmark.h>

namespace {

// Middle game, a race, both sides on the bar, bearing off.
const char* const MidGame[] = {
    "24:1 20:2 13:4 8:3 6:4 5:1 / 1:1 3:2 12:4 17:3 19:3 21:2",
    "off:3 9:2 7:2 6:3 5:2 4:2 2:1 / off:2 18:3 19:3 20:2 22:3 23:2",
    "bar:1 22:2 15:2 11:3 6:4 4:3 / bar:1 2:2 9:1 14:2 17:4 19:3 20:2",
    "off:8 6:2 5:2 3:2 1:1 / off:5 24:3 23:3 22:2 20:2",
};

// Fifteen blots, nothing to block them: double 1s search 1,018,752 leaves.
const char* const Heavy = "24:1 22:1 21:1 19:1 18:1 16:1 15:1 13:1 12:1 10:1 9:1 7:1 6:1 4:1 3:1 "
                          "/ off:15";

// A position of this file, written in the position's text form.
TGammonBoard Board(const char* text)
{
    TGammonBoard board;
    gammon::ReadPosition(text, board);
    return board;
}

struct Position {
    TGammonBoard board;
    TGammonBones dice;
};

// The six doubles, or the thirty non-doubles in both slot orders.
std::vector<Position> Rolls(const char* board, bool doubles)
{
    std::vector<Position> rolls;
    for (int32_t a = 1; a <= 6; ++a)
        for (int32_t b = 1; b <= 6; ++b)
            if ((a == b) == doubles) {
                TGammonBones dice;
                dice.SetDice(a, b);
                rolls.push_back({Board(board), dice});
            }
    return rolls;
}

// The search under test.
struct Search {
    TGammonAI ai;
    int64_t operator()(const Position& position)
    {
        ai.FindBest(position.board, position.dice);
        benchmark::DoNotOptimize(ai.BestScore);
        return ai.Leaves;
    }
};

// The yardstick: timed beside the search, it shows how busy the machine was.
struct Plain {
    int64_t operator()(const Position& position)
    {
        const PlainResult result = PlainSearch(position.board, position.dice);
        benchmark::DoNotOptimize(result.bestScore);
        return result.leaves;
    }
};

// One iteration searches every position once; leaves counts the full walk's leaves.
template <typename Walk> void Run(benchmark::State& state, const std::vector<Position>& positions)
{
    Walk walk;
    int64_t leaves = 0;
    for (auto _ : state) {
        leaves = 0;
        for (const Position& position : positions)
            leaves += walk(position);
    }
    state.counters["leaves"] = static_cast<double>(leaves);
    state.counters["leaves/s"] = benchmark::Counter(
        static_cast<double>(leaves), benchmark::Counter::kIsIterationInvariantRate);
}

template <typename Walk> void BM_Heavy(benchmark::State& state)
{
    TGammonBones dice;
    dice.SetDice(1, 1);
    Run<Walk>(state, {{Board(Heavy), dice}});
}
BENCHMARK_TEMPLATE(BM_Heavy, Search)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Heavy, Plain)->Unit(benchmark::kMillisecond);

template <typename Walk> void BM_InitialDoubles(benchmark::State& state)
{
    Run<Walk>(state, Rolls(gammon::InitialPosition, true));
}
BENCHMARK_TEMPLATE(BM_InitialDoubles, Search)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_InitialDoubles, Plain)->Unit(benchmark::kMicrosecond);

// Argument: the position in MidGame; all six doubles on it.
template <typename Walk> void BM_MidGameDoubles(benchmark::State& state)
{
    Run<Walk>(state, Rolls(MidGame[state.range(0)], true));
}
BENCHMARK_TEMPLATE(BM_MidGameDoubles, Search)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_MidGameDoubles, Plain)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The thirty non-doubles on the initial position and on each mid-game position.
template <typename Walk> void BM_NonDoubles(benchmark::State& state)
{
    std::vector<Position> positions = Rolls(gammon::InitialPosition, false);
    for (const char* board : MidGame)
        for (const Position& position : Rolls(board, false))
            positions.push_back(position);
    Run<Walk>(state, positions);
}
BENCHMARK_TEMPLATE(BM_NonDoubles, Search)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_NonDoubles, Plain)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
