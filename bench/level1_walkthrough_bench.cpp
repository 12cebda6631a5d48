// Chapter 1 as a player goes through it from a new profile, and its level load from the save made
// halfway through its walkthrough.
#include <benchmark/benchmark.h>

#include "bench/walkthrough_support.h"

namespace {

void BM_Level1Walkthrough(benchmark::State& state) { walkthrough_bench::TimeChapter(state, 1); }
BENCHMARK(BM_Level1Walkthrough)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Level1LoadHalfway(benchmark::State& state) { walkthrough_bench::TimeHalfwayLoad(state, 1, "level1"); }
BENCHMARK(BM_Level1LoadHalfway)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same load as the first of the chapter in a fresh runtime: its scene files read and compiled.
void BM_Level1LoadHalfwayCold(benchmark::State& state) { walkthrough_bench::TimeHalfwayLoad(state, 1, "level1", true); }
BENCHMARK(BM_Level1LoadHalfwayCold)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
