// Runtime costs that bound the frame rate and the save time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "runtime/runtime.h"

namespace {

constexpr int kAnimations = 200;
constexpr int kTimers = 50;
// Long enough that nothing ends while the benchmark runs.
constexpr double kForever = 1e8;

// One frame with a busy scene: 200 objects moving and 50 timers counting down.
void BM_AdvanceOneFrame(benchmark::State& state) {
  rt::Runtime r;
  for (int i = 0; i < kAnimations; ++i) {
    std::string name = "spr_moving_" + std::to_string(i);
    r.scene().Create(name, "", rt::Kind::Sprite);
    r.clock().Animate(name, rt::Prop::Pos, {{0, 1, {0, 0}}, {kForever, 0, {1000, 500}}});
  }
  for (int i = 0; i < kTimers; ++i) {
    std::string name = "tmr_waiting_" + std::to_string(i);
    r.scene().Create(name, "", rt::Kind::Timer);
    r.clock().TimerStart(name, kForever);
  }
  for (auto _ : state) r.Advance(1.0 / 60);
  if (r.clock().AnimationCount() != kAnimations) state.SkipWithError("animations ended during the run");
  state.counters["animations"] = static_cast<double>(r.clock().AnimationCount());
}
BENCHMARK(BM_AdvanceOneFrame);

// A profile_state shaped like a late save: levels of rooms with events, objects and hints,
// plus an inventory and a diary. About 200 KB as JSON.
rt::Value BigState() {
  rt::Value s = rt::Value::object();
  for (int l = 1; l <= 10; ++l) {
    rt::Value& level = s["levels"]["level" + std::to_string(l)];
    for (int room = 0; room < 18; ++room) {
      rt::Value& rm = level["rooms"]["rm_room_" + std::to_string(room)];
      rm["visited"] = true;
      rm["zoom"] = 1.25;
      for (int e = 0; e < 24; ++e) rm["events"]["event_done_" + std::to_string(e)] = (e % 3 != 0);
      for (int o = 0; o < 12; ++o) {
        rt::Value& obj = rm["objects"]["obj_item_" + std::to_string(o)];
        obj["state"] = o % 4;
        obj["pos"] = rt::Value::array({120.5 + o, 340.25 - o});
      }
    }
    level["hints"] = rt::Value::array();
    for (int h = 0; h < 20; ++h)
      level["hints"].push_back({{"room", "rm_room_" + std::to_string(h % 12)}, {"used", h % 2 == 0}});
  }
  for (int i = 0; i < 40; ++i) s["inventory"].push_back({{"name", "inv_item_" + std::to_string(i)}, {"count", i % 3}});
  for (int i = 0; i < 60; ++i) s["diary"].push_back("diary_page_text_id_" + std::to_string(i));
  s["settings"] = {{"mode", "adv"}, {"music", 0.8}, {"sfx", 0.6}};
  return s;
}

void BM_SerialiseState(benchmark::State& state) {
  rt::Value s = BigState();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = rt::Profiles::Serialise(s);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
  state.counters["KB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_SerialiseState)->Unit(benchmark::kMicrosecond);

// The flush alone: the same text written atomically (temporary file, flush, rename).
void BM_WriteAtomic(benchmark::State& state) {
  const std::string text = rt::Profiles::Serialise(BigState());
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("runtime_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path file = dir / "profile-1.json";
  for (auto _ : state) {
    if (!rt::Profiles::WriteAtomic(file, text)) {
      state.SkipWithError("write failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["KB"] = static_cast<double>(text.size()) / 1024.0;
  std::error_code ec;
  fs::remove_all(dir, ec);
}
// Real time: the flush waits on the disk, not on the CPU.
BENCHMARK(BM_WriteAtomic)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
