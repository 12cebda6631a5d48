// Chapter 3 as a player goes through it: the walkthrough script run in process on the saves the
// chapter 1 and chapter 2 walkthroughs leave (played first, outside the timing), its waits advancing
// the clock in 60 fps frames; and the chapter's level load from the save kept halfway through it,
// where the walkthrough comes back from the main menu the second time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/walkthrough_support.h"

namespace {

using namespace walkthrough_bench;

// Chapters 1 and 2 played into `saves`, so chapter 3 continues from their hand-over.
bool HandedOver(const fs::path& saves, std::string* error) {
  for (const char* before : {"tests/scenarios/level1_walkthrough.txt", "tests/scenarios/level2_walkthrough.txt"}) {
    const std::vector<std::string> script = ReadLines(DataDir() / before);
    if (script.empty()) {
      *error = std::string("no ") + before + " under DATA_DIR";
      return false;
    }
    Session s(saves);
    if (!s.Run(script, error)) return false;
  }
  return true;
}

void BM_Level3Walkthrough(benchmark::State& state) {
  const std::vector<std::string> script = ReadLines(DataDir() / "tests/scenarios/level3_walkthrough.txt");
  if (script.empty()) return state.SkipWithError("no walkthrough script under DATA_DIR");
  const fs::path saves = FreshSaves("level3_walkthrough_bench");
  std::string error;
  if (!HandedOver(saves, &error)) return state.SkipWithError(error.c_str());
  const fs::path handed = saves.string() + "_handed";
  fs::remove_all(handed);
  fs::copy(saves, handed, fs::copy_options::recursive);
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(saves);
    fs::copy(handed, saves, fs::copy_options::recursive);
    state.ResumeTiming();
    Session s(saves);
    if (!s.Run(script, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  fs::remove_all(saves);
  fs::remove_all(handed);
}
BENCHMARK(BM_Level3Walkthrough)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Level3LoadHalfway(benchmark::State& state) {
  const std::vector<std::string> script = ReadLines(DataDir() / "tests/scenarios/level3_walkthrough.txt");
  if (script.empty()) return state.SkipWithError("no walkthrough script under DATA_DIR");
  // Halfway: the walkthrough's second return from the main menu, up to the room it continues in.
  size_t menus = 0, cut = 0;
  for (size_t i = 0; i < script.size() && !cut; ++i) {
    if (script[i] == "expect room = rm_menu") ++menus;
    if (menus == 2 && script[i].rfind("expect room = rm_", 0) == 0 && script[i] != "expect room = rm_menu") cut = i + 1;
  }
  if (!cut) return state.SkipWithError("the walkthrough has no second return from the main menu");
  const fs::path saves = FreshSaves("level3_halfway_bench");
  std::string error;
  if (!HandedOver(saves, &error)) return state.SkipWithError(error.c_str());
  {
    Session s(saves);
    if (!s.Run(script, 0, cut, &error)) {
      state.SkipWithError(error.c_str());
    } else {
      rt::Runtime& rt = s.p.runtime();
      const std::string halfway = game::GetCurrentRoom(rt);
      for (auto _ : state) {
        const double t0 = CpuSeconds();
        rt.RequestLevelSwitch("common.Start('level3');");
        state.SetIterationTime(CpuSeconds() - t0);
      }
      // The room switch's fades run on the clock, outside the load.
      rt.Advance(2, player::Player::kFrame);
      const std::string room = game::GetCurrentRoom(rt);
      if (room != halfway) state.SkipWithError(("the halfway room did not open: '" + room + "'").c_str());
    }
  }
  fs::remove_all(saves);
}
BENCHMARK(BM_Level3LoadHalfway)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
