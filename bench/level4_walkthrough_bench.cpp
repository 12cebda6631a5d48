// The bonus chapter as a player goes through it on the saves the main story's walkthroughs leave,
// and its level load from the save made halfway through its walkthrough (skipped while its script
// is not there).
#include <benchmark/benchmark.h>

#include "bench/walkthrough_support.h"

namespace {

void BM_Level4Walkthrough(benchmark::State& state) { walkthrough_bench::TimeChapter(state, 4); }
BENCHMARK(BM_Level4Walkthrough)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Level4LoadHalfway(benchmark::State& state) { walkthrough_bench::TimeHalfwayLoad(state, 4, "level4"); }
BENCHMARK(BM_Level4LoadHalfway)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same load as the first of the chapter in a fresh runtime: its scene files read and compiled.
void BM_Level4LoadHalfwayCold(benchmark::State& state) { walkthrough_bench::TimeHalfwayLoad(state, 4, "level4", true); }
BENCHMARK(BM_Level4LoadHalfwayCold)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
