// Chapter 1 as a player goes through it: the walkthrough script run in process, its waits
// advancing the clock in 60 fps frames, and the chapter's level load from the save kept halfway
// through that walkthrough.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/shared/common.h"
#include "game/shared/room.h"
#include "player/player.h"

namespace {

namespace fs = std::filesystem;

// The repository root holds the scene data and the scripts; run from there or name it in DATA_DIR.
fs::path DataDir() {
  const char* dir = std::getenv("DATA_DIR");
  return dir ? dir : ".";
}

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::vector<std::string> ReadLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void BM_Level1Walkthrough(benchmark::State& state) {
  const std::vector<std::string> script = ReadLines(DataDir() / "tests/scenarios/level1_walkthrough.txt");
  if (script.empty()) return state.SkipWithError("no walkthrough script under DATA_DIR");
  for (auto _ : state) {
    rt::Options opts;
    opts.data_dir = DataDir();
    player::Player p(opts);
    p.SetTraceStream(nullptr);
    p.SetRoomQuery([&p] { return game::GetCurrentRoom(p.runtime()); });
    for (size_t i = 0; i < script.size() && !p.QuitRequested(); ++i) {
      std::string answer, error;
      if (!p.RunLine(script[i], &answer, &error))
        return state.SkipWithError(("line " + std::to_string(i + 1) + ": " + error).c_str());
    }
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
  rt::Options opts;
  opts.data_dir = DataDir();
  opts.saves_dir = saves;
  {
    player::Player p(opts);
    p.SetTraceStream(nullptr);
    p.SetRoomQuery([&p] { return game::GetCurrentRoom(p.runtime()); });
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
