// CoachBench: the coach's hint, judgement and chance on the strong level's heaviest rolls.
#include "ai/Coach.h"
#include "ai/GammonNetAI.h"
#include "ai/GammonPlays.h"
#include "bench/ai/HeavyPositions.h"

#include <vector>

#include <benchmark/benchmark.h>

namespace {

// The heaviest rolls: the strong level's slowest, then both sides' blots with double 6s.
std::pair<TGammonBoard, TGammonBones> Heaviest(int64_t index)
{
    constexpr int64_t slowest = sizeof Slowest / sizeof Slowest[0];
    return index < slowest ? Slowest[index] : std::pair {BlotsBothSides, Roll(6, 6)};
}

// Argument: the roll in Heaviest.
void BM_CoachHint(benchmark::State& state)
{
    const auto [board, dice] = Heaviest(state.range(0));
    gammon::Coach coach;
    for (auto _ : state)
        benchmark::DoNotOptimize(coach.Hint(board, dice));
}
BENCHMARK(BM_CoachHint)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The dearest judgement: a play the strong level did not look at again, so that it is looked at
// now, the last of the roll's plays by the plain estimate.
void BM_CoachJudge(benchmark::State& state)
{
    const auto [board, dice] = Heaviest(state.range(0));
    gammon::GammonNetAI greedy(gammon::GammonNet::Builtin(), 0);
    gammon::GammonPlays plays;
    plays.Generate(board, dice);
    const gammon::GammonPlays::Play* worst = &plays.Items.front();
    for (const gammon::GammonPlays::Play& play : plays.Items)
        if (greedy.ChanceAfter(play.Board) < greedy.ChanceAfter(worst->Board))
            worst = &play;
    const std::vector<TGammonMove> made(worst->Moves, worst->Moves + worst->Count);
    gammon::Coach coach;
    for (auto _ : state)
        benchmark::DoNotOptimize(coach.Judge(board, dice, made));
}
BENCHMARK(BM_CoachJudge)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Argument: the position of the roll in Heaviest, now before rolling; 5 the start.
void BM_CoachEvaluate(benchmark::State& state)
{
    const TGammonBoard board
        = state.range(0) == 5 ? TGammonBoard() : Heaviest(state.range(0)).first;
    gammon::Coach coach;
    for (auto _ : state)
        benchmark::DoNotOptimize(coach.Evaluate(board));
}
BENCHMARK(BM_CoachEvaluate)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}
