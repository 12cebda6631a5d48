// Level loading and the progress queue at chapter size: 250 progress elements, all done, with
// 1,000 subscribers across 40 rooms; profiles are kept in memory.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/registry.h"
#include "game/shared/common.h"
#include "game/shared/room.h"
#include "runtime/runtime.h"

namespace {

constexpr int kElements = 250;
constexpr int kRooms = 40;
constexpr int kSubscribersPerElement = 4;  // 1,000 in all

// The chapter's size in the run: the scaled load multiplies the elements and the rooms.
int g_elements = kElements;
int g_rooms = kRooms;

std::string RoomName(int i) { return "rm_r" + std::to_string(i); }
std::string ElementName(int i) { return "e" + std::to_string(i); }

// Element i's subscribers wait in rooms i, i+1, ... (mod 40), 25 per room in all.
class BenchRoom : public game::GameModule {
 public:
  void Init() override {
    const int me = std::stoi(Name().substr(4));
    // Only this room's elements: a scan over every element per room would make the bench itself
    // grow with elements times rooms.
    for (int k = 0; k < kSubscribersPerElement; ++k)
      for (int e = ((me - k) % g_rooms + g_rooms) % g_rooms; e < g_elements; e += g_rooms)
        cmn().AddSubscriber(
            ElementName(e), [] {}, Name());
  }
};

// CPU time of this thread: the target is CPU time of the load alone.
double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The chapter: fills its tables and loads itself, timing LevelLoad up to the open start room.
class BenchChapter : public game::GameModule {
 public:
  bool Entry(const std::string& op, const std::vector<std::string>&) override {
    if (op != "Start") return false;
    for (int i = 0; i < g_rooms; ++i) {
      game().room_names.push_back(RoomName(i));
      R().scene().Create(RoomName(i), rt::Scene::kLevel);
    }
    for (int i = 0; i < g_elements; ++i) game().progress_names.push_back(ElementName(i));
    const double t0 = CpuSeconds();
    Common()->LevelLoad("level1", "std", RoomName(0));
    R().clock().Advance(0.5);
    seconds = CpuSeconds() - t0;
    return true;
  }
  static inline double seconds = 0;
};

void Register(rt::ModuleRegistry& reg) {
  game::RegisterModules(reg);
  game::Register<BenchChapter>(reg, "assets/levels/level1/mod_level1", "level1");
  for (int i = 0; i < g_rooms; ++i)
    game::Register<BenchRoom>(reg, "assets/levels/level1/" + RoomName(i) + "/mod_r" + std::to_string(i), RoomName(i));
}

rt::Options Opts() {
  rt::Options o;
  // The repository root holds the scene data; run from there or name it in DATA_DIR.
  const char* dir = std::getenv("DATA_DIR");
  o.data_dir = dir ? dir : ".";
  return o;
}

// The chapter loaded again and again with every element done, so that each load replays them all.
void LoadReplay(benchmark::State& state) {
  rt::Runtime rt(Opts());
  Register(rt.modules());
  rt.profiles().Add("bench");
  rt.Boot();
  rt.Call([&] { game::CurrentCommon(rt)->ProfileSet("bench", true); });
  rt::Value& std_records = rt.State()["progress"]["std"];
  for (int i = 0; i < g_elements; ++i) std_records[ElementName(i)] = {{"done", 1}, {"start", 1}};
  rt.profiles().SaveAll();
  for (auto _ : state) {
    rt.RequestLevelSwitch("common.Start('level1');");
    state.SetIterationTime(BenchChapter::seconds);
  }
  if (game::GetCurrentRoom(rt) != RoomName(0)) state.SkipWithError("the start room did not open");
}

void BM_LevelLoadReplay(benchmark::State& state) {
  g_elements = kElements;
  g_rooms = kRooms;
  LoadReplay(state);
}
BENCHMARK(BM_LevelLoadReplay)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same chapter at a multiple of its elements (first argument) and of its rooms (second): the
// time per element and per room stays flat when the load grows linearly in both.
void BM_LevelLoadScaled(benchmark::State& state) {
  g_elements = kElements * static_cast<int>(state.range(0));
  g_rooms = kRooms * static_cast<int>(state.range(1));
  LoadReplay(state);
  state.counters["elements"] = g_elements;
  state.counters["rooms"] = g_rooms;
  g_elements = kElements;
  g_rooms = kRooms;
}
BENCHMARK(BM_LevelLoadScaled)
    ->ArgNames({"elements_x", "rooms_x"})
    ->Args({1, 1})
    ->Args({4, 1})
    ->Args({16, 1})
    ->Args({1, 4})
    ->Args({1, 16})
    ->Args({4, 4})
    ->Args({16, 16})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// One scan over 1,000 queued entries across 40 rooms: 25 run, the rest stay queued.
void BM_QueueScan(benchmark::State& state) {
  rt::Runtime rt(Opts());
  game::Cmn cmn(rt);
  cmn.queue_ready = true;
  for (int e = 0; e < kElements; ++e)
    for (int k = 0; k < kSubscribersPerElement; ++k)
      cmn.AddSubscriber(
          ElementName(e), [] {}, RoomName((e + k) % kRooms));
  int room = 0;
  for (auto _ : state) {
    state.PauseTiming();
    cmn.event_queue.Clear();
    for (int e = 0; e < kElements; ++e) cmn.AddSubscribersToQueue(ElementName(e));
    state.ResumeTiming();
    cmn.ExecuteQueue(RoomName(room));
    room = (room + 1) % kRooms;
  }
}
BENCHMARK(BM_QueueScan)->Unit(benchmark::kMicrosecond);

}  // namespace
