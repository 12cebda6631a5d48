// Chapter 1 as a player goes through it: the walkthrough script run in process, its waits
// advancing the clock in 60 fps frames, and the chapter's level load from the save kept halfway
// through that walkthrough.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/walkthrough_support.h"

namespace {

using namespace walkthrough_bench;

void BM_Level1Walkthrough(benchmark::State& state) {
  const std::vector<std::string> script = ReadLines(DataDir() / "tests/scenarios/level1_walkthrough.txt");
  if (script.empty()) return state.SkipWithError("no walkthrough script under DATA_DIR");
  for (auto _ : state) {
    Session s;
    std::string error;
    if (!s.Run(script, &error)) return state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_Level1Walkthrough)->Unit(benchmark::kMillisecond)->Iterations(3);

// A fresh copy of the halfway save, so the runs never write into the kept one.
fs::path HalfwayCopy() {
  const fs::path from = DataDir() / "tests/data/level1_halfway";
  const fs::path to = fs::temp_directory_path() / ("level1_halfway_bench_" + std::to_string(::getpid()));
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive);
  return to;
}

void BM_Level1LoadHalfway(benchmark::State& state) {
  if (!fs::exists(DataDir() / "tests/data/level1_halfway")) return state.SkipWithError("no halfway save");
  const fs::path saves = HalfwayCopy();
  {
    Session s(saves);
    player::Player& p = s.p;
    // Continued from the main menu, as the player does; then each run loads the chapter again.
    std::string answer, error;
    for (const char* line : {"start", "wait 11", "click menu_but_play", "wait 1.2",
                             "click dialog_playchoice_std_button_play", "wait 5", "wait 5"})
      p.RunLine(line, &answer, &error);
    rt::Runtime& rt = p.runtime();
    if (game::GetCurrentRoom(rt) != "rm_inhouse") {
      state.SkipWithError("the halfway save did not continue in the house");
    } else {
      for (auto _ : state) {
        const double t0 = CpuSeconds();
        rt.RequestLevelSwitch("common.Start('level1');");
        state.SetIterationTime(CpuSeconds() - t0);
      }
      // The room switch's fades run on the clock, outside the load.
      rt.Advance(2, player::Player::kFrame);
      const std::string room = game::GetCurrentRoom(rt);
      if (room != "rm_inhouse") state.SkipWithError(("the halfway room did not open: '" + room + "'").c_str());
    }
  }
  fs::remove_all(saves);
}
BENCHMARK(BM_Level1LoadHalfway)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
