// puzzles_bench.cpp: how fast shipped puzzles are checked and graded, and how fast one is made.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "solver/classic_grid.h"
#include "solver/cube_puzzle.h"
#include "records/made_puzzle.h"
#include "solver/generator.h"
#include "tools/library_file.h"

namespace {

using namespace puzzle;
using Clock = std::chrono::steady_clock;

const std::vector<Grid>& ShippedGivens()
{
    static const std::vector<Grid> givens = [] {
        std::string document, error;
        std::vector<LibraryEntry> entries;
        if (!ReadWholeFile(HEXALUME_LIBRARY_PATH, document) || !ReadLibraryXml(document, entries, error)) {
            std::fprintf(stderr, "cannot read %s\n", HEXALUME_LIBRARY_PATH);
            std::exit(1);
        }
        std::vector<Grid> out;
        for (const auto& e : entries) {
            CubePuzzle p;
            if (ParsePuzzleString(e.text, p, error)) out.push_back(p.Givens());
        }
        return out;
    }();
    return givens;
}

// The test run sets HEXALUME_BENCH_TINY to run every benchmark once, to show that it still works.
int Calls(int full) { return std::getenv("HEXALUME_BENCH_TINY") != nullptr ? 1 : full; }

// Times each call separately so that the median and the slowest call can be reported.
template <typename Call>
void TimedCalls(benchmark::State& state, Call call)
{
    std::vector<double> micros;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        call(i++);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (micros.empty()) return;
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["worst_us"] = micros.back();
    state.counters["calls"] = static_cast<double>(micros.size());
}

void BM_CubeCountToTwoShipped(benchmark::State& state)
{
    const auto& all = ShippedGivens();
    TimedCalls(state, [&](std::size_t i) {
        benchmark::DoNotOptimize(CountSolutions(CubeTable(), all[i % all.size()], 2));
    });
}
BENCHMARK(BM_CubeCountToTwoShipped)->Iterations(Calls(9999))->Unit(benchmark::kMicrosecond);

// What a launch from the compact library costs: the solution of the givens found again.
void BM_CubeSolveShipped(benchmark::State& state)
{
    const auto& all = ShippedGivens();
    Grid solution;
    TimedCalls(state, [&](std::size_t i) {
        benchmark::DoNotOptimize(CountSolutions(CubeTable(), all[i % all.size()], 1, &solution));
    });
}
BENCHMARK(BM_CubeSolveShipped)->Iterations(9999)->Unit(benchmark::kMicrosecond);

void BM_CubeGradeShipped(benchmark::State& state)
{
    const auto& all = ShippedGivens();
    const HumanSolver solver(CubeTable());
    TimedCalls(state, [&](std::size_t i) { benchmark::DoNotOptimize(solver.Solve(all[i % all.size()]).rating); });
}
BENCHMARK(BM_CubeGradeShipped)->Iterations(Calls(9999))->Unit(benchmark::kMicrosecond);

// Puzzle i of a library run: its tier cycles like the library's, so the median covers every tier.
void BM_CubeGenerateOne(benchmark::State& state)
{
    const HumanSolver solver(CubeTable());
    TimedCalls(state, [&](std::size_t i) {
        benchmark::DoNotOptimize(
            GenerateCubePuzzle(DeriveSeed(1, i), solver, GenerationCeiling(static_cast<int>(i) % kGenerationTiers))
                .grade.rating);
    });
}
BENCHMARK(BM_CubeGenerateOne)->Iterations(Calls(100))->Unit(benchmark::kMillisecond);

// One generator tier at a time (0 Easy .. 4 Diabolical), 200 seeds each: the worst call is the longest a
// player waits for one run of the generator at that grade.
void BM_CubeGenerateTier(benchmark::State& state)
{
    const HumanSolver solver(CubeTable());
    const int tier = static_cast<int>(state.range(0));
    TimedCalls(state, [&](std::size_t i) {
        benchmark::DoNotOptimize(GenerateCubePuzzle(DeriveSeed(2, i), solver, GenerationCeiling(tier)).grade.rating);
    });
}
BENCHMARK(BM_CubeGenerateTier)->DenseRange(0, kGenerationTiers - 1)->Iterations(Calls(200))->Unit(benchmark::kMillisecond);

// A made puzzle of each grade (0 Easy .. 4 Diabolical) from seeds 1 to 200, as a daily or seed link makes it:
// generator runs from derived seeds until one is graded as asked. The worst call is the longest a player
// waits for a puzzle of that grade; the runs it took are counted too.
void BM_MakePuzzleGrade(benchmark::State& state)
{
    const int grade = static_cast<int>(state.range(0));
    int runs = 0, mostRuns = 0;
    TimedCalls(state, [&](std::size_t i) {
        const made_puzzle::MadePuzzle made = made_puzzle::MakePuzzle(i + 1, grade);
        runs += made.attempts;
        mostRuns = std::max(mostRuns, made.attempts);
        benchmark::DoNotOptimize(made.puzzleString.data());
    });
    state.counters["runs"] = runs;
    state.counters["most_runs"] = mostRuns;
}
BENCHMARK(BM_MakePuzzleGrade)->DenseRange(0, kGenerationTiers - 1)->Iterations(Calls(200))->Unit(benchmark::kMillisecond);

void BM_ClassicCountToTwo(benchmark::State& state)
{
    Grid g;
    ParseClassicLine("53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79", g);
    for (auto _ : state) benchmark::DoNotOptimize(CountSolutions(ClassicTable(), g, 2));
}
BENCHMARK(BM_ClassicCountToTwo)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
