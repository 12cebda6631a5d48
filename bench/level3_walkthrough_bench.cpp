// Chapter 3 as a player goes through it on the saves the chapter 1 and 2 walkthroughs leave, and its level
// load from the save made halfway through its walkthrough.
#include <benchmark/benchmark.h>

#include "bench/walkthrough_support.h"

namespace {

void BM_Level3Walkthrough(benchmark::State& state) { walkthrough_bench::TimeChapter(state, 3); }
BENCHMARK(BM_Level3Walkthrough)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Level3LoadHalfway(benchmark::State& state) { walkthrough_bench::TimeHalfwayLoad(state, 3, "level3"); }
BENCHMARK(BM_Level3LoadHalfway)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same load as the first of the chapter in a fresh runtime: its scene files read and compiled.
void BM_Level3LoadHalfwayCold(benchmark::State& state) { walkthrough_bench::TimeHalfwayLoad(state, 3, "level3", true); }
BENCHMARK(BM_Level3LoadHalfwayCold)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
