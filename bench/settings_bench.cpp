// What a settings file of keys that are none of the platform's settings costs the saves: a start
// on it, then the saves of a chapter's play, with the heap's peak while they run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/memory_counter.h"
#include "runtime/runtime.h"

namespace {

namespace fs = std::filesystem;

// About as many saves as a chapter's walkthrough makes.
constexpr int kSaves = 100;

// A settings file of about `bytes`, the platform's nine values among keys it does not know.
void WriteForeignSettings(const fs::path& file, size_t bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << R"({"gamma":0.75,"volume_sfx":0.5)";
  size_t written = 0;
  for (int k = 0; written < bytes; ++k) {
    const std::string entry = ",\"window_" + std::to_string(k) + "\":{\"x\":" + std::to_string(k) + ",\"y\":12.5}";
    out << entry;
    written += entry.size();
  }
  out << "}";
}

void BM_SavesOverForeignSettings(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / ("settings_bench_" + std::to_string(::getpid()));
  const fs::path dir = root / "saves", original = root / "settings.json";
  fs::remove_all(root);
  fs::create_directories(root);
  WriteForeignSettings(original, static_cast<size_t>(state.range(0)) << 10);
  size_t peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A link of its own each time: the store may move the file aside or write over it.
    fs::create_hard_link(original, dir / "settings.json");
    state.ResumeTiming();
    bench_memory::StartCount();
    {
      rt::Options o;
      o.data_dir = "/nonexistent-settings-bench-data";
      o.saves_dir = dir;
      rt::Runtime r(o);
      r.profiles().Add("player");
      for (int i = 0; i < kSaves; ++i) {
        r.profiles().State()["saves"] = i;
        if (!r.profiles().SaveAll()) state.SkipWithError("save failed");
      }
    }
    peak = std::max(peak, bench_memory::StopCount());
  }
  state.counters["peak_heap_KB"] = static_cast<double>(peak) / 1024.0;
  std::error_code ec;
  fs::remove_all(root, ec);
}
// The file's size in KB: one within the bound a settings file may hold, and one a tool filled.
BENCHMARK(BM_SavesOverForeignSettings)->Arg(16)->Arg(60 << 10)->Unit(benchmark::kMillisecond);

}  // namespace
