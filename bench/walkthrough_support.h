#pragma once
// What the chapter walkthrough benchmarks share: the scene data's folder, the thread's CPU clock,
// the player's scripts run line by line in process, and the three bodies every chapter's bench is
// made of: the chapters before played into a save, the chapter's walkthrough timed on a copy of
// it, and the chapter's level load from a save made halfway through its walkthrough.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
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
    return p.RunLines(script, from, to, error);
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

// Chapter N's walkthrough (4: the bonus chapter).
inline fs::path Walkthrough(int chapter) {
  return DataDir() / ("tests/scenarios/level" + std::to_string(chapter) + "_walkthrough.txt");
}

// How many chapters of the story have a walkthrough, in order from chapter 1: the bonus chapter
// counts once its script is there.
inline int StoryChapters() {
  int n = 0;
  while (n < 4 && fs::exists(Walkthrough(n + 1))) ++n;
  return n;
}

// The walkthroughs of chapters 1 .. last played into `saves`, each chapter in a session of its own
// as CTest plays them; false with the chapter and line in `error`.
inline bool PlayChapters(int last, const fs::path& saves, std::string* error) {
  for (int chapter = 1; chapter <= last; ++chapter) {
    const std::vector<std::string> script = ReadLines(Walkthrough(chapter));
    if (script.empty()) {
      *error = "no " + Walkthrough(chapter).string();
      return false;
    }
    Session s(saves);
    if (!s.Run(script, error)) {
      *error = "chapter " + std::to_string(chapter) + " " + *error;
      return false;
    }
  }
  return true;
}

// The chapters before `chapter` played into `saves`, so that it continues from their hand-over.
inline bool PlayChaptersBefore(int chapter, const fs::path& saves, std::string* error) {
  return PlayChapters(chapter - 1, saves, error);
}

// The chapter's walkthrough as a player goes through it, its waits advancing the clock in 60 fps
// frames; each run on a fresh copy of the saves the chapters before leave (played first, outside
// the timing).
inline void TimeChapter(benchmark::State& state, int chapter) {
  const std::vector<std::string> script = ReadLines(Walkthrough(chapter));
  if (script.empty()) return state.SkipWithError("no walkthrough script under DATA_DIR");
  const fs::path saves = FreshSaves("level" + std::to_string(chapter) + "_walkthrough_bench");
  std::string error;
  if (!PlayChaptersBefore(chapter, saves, &error)) return state.SkipWithError(error.c_str());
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

// Where a walkthrough stands halfway: its second return from the main menu, up to the line that
// names the room it continues in; without two returns, the first room it names past its middle.
// 0 when neither is there.
inline size_t HalfwayCut(const std::vector<std::string>& script) {
  auto names_room = [&](size_t i) {
    return script[i].rfind("expect room = rm_", 0) == 0 && script[i] != "expect room = rm_menu";
  };
  size_t menus = 0;
  for (size_t i = 0; i < script.size(); ++i) {
    if (script[i] == "expect room = rm_menu") ++menus;
    if (menus == 2 && names_room(i)) return i + 1;
  }
  for (size_t i = script.size() / 2; i < script.size(); ++i)
    if (names_room(i)) return i + 1;
  return 0;
}

// The chapter's level load from the save made halfway through its walkthrough, the room it was
// in opened again; `level` is the level's name in its start text. Cached: the session that played
// the first half loads the level again, its scene files already compiled. Cold: each load is the
// first of the chapter in a fresh runtime on that save (booted outside the timing), so every
// scene file of the chapter is read and compiled.
inline void TimeHalfwayLoad(benchmark::State& state, int chapter, const std::string& level, bool cold = false) {
  const std::vector<std::string> script = ReadLines(Walkthrough(chapter));
  if (script.empty()) return state.SkipWithError("no walkthrough script under DATA_DIR");
  const size_t cut = HalfwayCut(script);
  if (!cut) return state.SkipWithError("the walkthrough names no room to stand in halfway");
  const fs::path saves = FreshSaves(level + (cold ? "_halfway_cold_bench" : "_halfway_bench"));
  std::string error;
  if (!PlayChaptersBefore(chapter, saves, &error)) return state.SkipWithError(error.c_str());
  const std::string start = "common.Start('" + level + "');";
  // The room switch's fades run on the clock, outside the load.
  auto check_room = [&](rt::Runtime& rt, const std::string& halfway) {
    rt.Advance(2, player::Player::kFrame);
    const std::string room = game::GetCurrentRoom(rt);
    if (room != halfway) state.SkipWithError(("the halfway room did not open: '" + room + "'").c_str());
  };
  {
    Session s(saves);
    if (!s.Run(script, 0, cut, &error)) {
      state.SkipWithError(error.c_str());
    } else if (!cold) {
      rt::Runtime& rt = s.p.runtime();
      const std::string halfway = game::GetCurrentRoom(rt);
      for (auto _ : state) {
        const double t0 = CpuSeconds();
        rt.RequestLevelSwitch(start);
        state.SetIterationTime(CpuSeconds() - t0);
      }
      check_room(rt, halfway);
    } else {
      // The halfway save as the session leaves it: the room it stands in is where each cold load
      // opens.
      const std::string halfway = game::GetCurrentRoom(s.p.runtime());
      s.p.runtime().profiles().SaveAll();
      std::unique_ptr<Session> fresh;
      for (auto _ : state) {
        state.PauseTiming();
        fresh = std::make_unique<Session>(saves);
        fresh->p.runtime().Boot();
        state.ResumeTiming();
        const double t0 = CpuSeconds();
        fresh->p.runtime().RequestLevelSwitch(start);
        state.SetIterationTime(CpuSeconds() - t0);
      }
      if (fresh) check_room(fresh->p.runtime(), halfway);
    }
  }
  fs::remove_all(saves);
}

}  // namespace walkthrough_bench
