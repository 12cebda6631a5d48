#pragma once
// What the chapter walkthrough benchmarks share: the scene data's folder, the thread's CPU clock,
// and the player's scripts run line by line in process.
#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/shared/room.h"
#include "player/game_queries.h"
#include "player/player.h"

namespace walkthrough_bench {

namespace fs = std::filesystem;

// The repository root holds the scene data and the scripts; run from there or name it in DATA_DIR.
inline fs::path DataDir() {
  const char* dir = std::getenv("DATA_DIR");
  return dir ? dir : ".";
}

inline double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

inline std::vector<std::string> ReadLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A player on the scene data, profiles in `saves` (empty: in memory only), no trace.
struct Session {
  explicit Session(const fs::path& saves = {}) : p(Options(saves)) {
    p.SetTraceStream(nullptr);
    player::InstallGameQueries(p);
  }
  static rt::Options Options(const fs::path& saves) {
    rt::Options opts;
    opts.data_dir = DataDir();
    if (!saves.empty()) opts.saves_dir = saves;
    return opts;
  }
  // Runs lines [from, to) of a script; false with the failing line in `error`.
  bool Run(const std::vector<std::string>& script, size_t from, size_t to, std::string* error) {
    for (size_t i = from; i < to && i < script.size() && !p.QuitRequested(); ++i) {
      std::string answer, why;
      if (!p.RunLine(script[i], &answer, &why)) {
        *error = "line " + std::to_string(i + 1) + ": " + why;
        return false;
      }
    }
    return true;
  }
  bool Run(const std::vector<std::string>& script, std::string* error) { return Run(script, 0, script.size(), error); }

  player::Player p;
};

// A fresh, empty folder for a run's profiles.
inline fs::path FreshSaves(const std::string& name) {
  const fs::path to = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  fs::remove_all(to);
  fs::create_directories(to);
  return to;
}

}  // namespace walkthrough_bench
