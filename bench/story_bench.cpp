// The whole story in one process as a player goes through it: every chapter's walkthrough (the
// bonus chapter's once its script is there) played in order on one save from a new profile, the
// waits advancing the clock in 60 fps frames; with the heap the run held at its peak and the
// process's peak resident size during the run (code and libraries included) and before its first
// run as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/memory_counter.h"
#include "bench/walkthrough_support.h"

namespace {

using namespace walkthrough_bench;

void BM_WholeStory(benchmark::State& state) {
  const int chapters = StoryChapters();
  if (chapters == 0) return state.SkipWithError("no walkthrough script under DATA_DIR");
  const fs::path saves = FreshSaves("story_bench");
  size_t peak = 0, resident = 0, at_start = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(saves);
    fs::create_directories(saves);
    bench_memory::ResetPeakResident();
    if (!at_start) at_start = bench_memory::ResidentBytes();
    bench_memory::StartCount();
    state.ResumeTiming();
    std::string error;
    const bool played = PlayChapters(chapters, saves, &error);
    state.PauseTiming();
    peak = std::max(peak, bench_memory::StopCount());
    if (!played) {
      state.SkipWithError(error.c_str());
      break;
    }
    resident = std::max(resident, bench_memory::PeakResidentBytes());
    state.ResumeTiming();
  }
  fs::remove_all(saves);
  constexpr double kMB = 1024.0 * 1024.0;
  state.counters["chapters"] = chapters;
  state.counters["peak_heap_MB"] = static_cast<double>(peak) / kMB;
  state.counters["peak_rss_MB"] = static_cast<double>(resident) / kMB;
  state.counters["start_rss_MB"] = static_cast<double>(at_start) / kMB;
}
BENCHMARK(BM_WholeStory)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
