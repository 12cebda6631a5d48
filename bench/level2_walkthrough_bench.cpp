// Chapter 2 as a player goes through it on the saves the chapter 1 walkthrough leaves, and its level
// load from the save made halfway through its walkthrough.
#include <benchmark/benchmark.h>

#include "bench/walkthrough_support.h"

namespace {

void BM_Level2Walkthrough(benchmark::State& state) { walkthrough_bench::TimeChapter(state, 2); }
BENCHMARK(BM_Level2Walkthrough)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Level2LoadHalfway(benchmark::State& state) { walkthrough_bench::TimeHalfwayLoad(state, 2, "level2"); }
BENCHMARK(BM_Level2LoadHalfway)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same load as the first of the chapter in a fresh runtime: its scene files read and compiled.
void BM_Level2LoadHalfwayCold(benchmark::State& state) { walkthrough_bench::TimeHalfwayLoad(state, 2, "level2", true); }
BENCHMARK(BM_Level2LoadHalfwayCold)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
