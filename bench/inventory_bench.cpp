// The panels at chapter size: a frame of the running game with the inventory bar holding 40 items,
// 7 of them visible, while one more item flies in from the scene; and a hidden-object scene of 60
// objects (12 tasks of 5) from the load of its objects to its first find. Profiles are kept in
// memory.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/ho_scene.h"
#include "game/registry.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/interface.h"
#include "runtime/runtime.h"

namespace {

constexpr int kItems = 40;
constexpr double kFrame = 1.0 / 60;

rt::Options BenchOptions() {
  rt::Options o;
  // The repository root holds the scene data; run from there or name it in DATA_DIR.
  const char* dir = std::getenv("DATA_DIR");
  o.data_dir = dir ? dir : ".";
  return o;
}

void MakeSprite(rt::Runtime& rt, const std::string& name) {
  if (rt.scene().Exists(name)) return;
  rt.scene().Create(name, rt::Scene::kLevel, rt::Kind::Sprite);
  rt.O(name).SetSize(60, 60);
}

// Takes one more copy of the flying item from the scene.
void StartFlight(rt::Runtime& rt, game::int_inventory& bar, int n) {
  const std::string from = "obj_flying_" + std::to_string(n);
  rt.scene().Create(from, rt::Scene::kLevel, rt::Kind::Sprite);
  rt.O(from).SetPos(200, 200).SetSize(40, 40);
  bar.AddObject("inv_flying", from, [] {});
}

void BM_InventoryFrameWithAFlight(benchmark::State& state) {
  rt::Runtime rt(BenchOptions());
  game::RegisterModules(rt.modules());
  rt.config().visible_inventory_slots = 7;
  rt.profiles().Add("bench");
  rt.Boot();
  rt.Settle();
  auto* ui = rt.modules().Get<game::interface>("interface");
  if (auto* stack = rt.modules().Get<game::int_window>("int_window"))
    while (!stack->Stack().empty()) stack->Hide(stack->Stack().back());
  ui->WidgetAdd(game::InterfaceWidget_TaskHeader, 1);
  ui->WidgetAdd(game::InterfaceWidget_Inventory, 2);
  auto* bar = rt.modules().Get<game::int_inventory>("int_inventory");
  ui->InventoryAutoHideSet(false, true);
  for (int i = 0; i < kItems - 1; ++i) {
    const std::string item = "inv_item" + std::to_string(i);
    MakeSprite(rt, item);
    bar->AddObject(item, "", {});
  }
  MakeSprite(rt, "inv_flying");
  rt.Settle();
  int flights = 0;
  StartFlight(rt, *bar, flights++);
  for (auto _ : state) {
    rt.Advance(kFrame);
    if (bar->FlightsUnderWay() == 0) {
      state.PauseTiming();
      StartFlight(rt, *bar, flights++);
      state.ResumeTiming();
    }
  }
  state.counters["items"] = static_cast<double>(bar->Objects().size());
  state.counters["visible"] = bar->WindowSize();
}
BENCHMARK(BM_InventoryFrameWithAFlight)->Unit(benchmark::kMicrosecond);

constexpr int kTasks = 12;
constexpr int kObjectsPerTask = 5;  // 60 objects in all

std::string TaskName(int t) { return "t" + std::to_string(t); }
std::string ObjectName(int t, int k) { return "obj_t" + std::to_string(t) + "x" + std::to_string(k); }

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The scene: on entering it starts the driver and shows its twelve tasks on the task panel.
class BenchScene : public game::GameModule, public game::ho_scene {
 public:
  void HoComplete() override {}
  void Open() override {
    auto* impl = Mod<game::common_impl>("common_impl");
    impl->InitHo("bench");
    impl->ProcessHoStart("bench", false);
    tasks.clear();
    for (int t = 0; t < kTasks; ++t) {
      std::vector<std::vector<std::string>> hint;
      for (int k = 0; k < kObjectsPerTask; ++k) hint.push_back({ObjectName(t, k)});
      game::interface::TaskPanelTaskAdd(tasks, TaskName(t), kObjectsPerTask, 0, hint);
    }
    Mod<game::interface_impl>("interface_impl")->TaskPanelShow(tasks);
  }
  std::vector<game::TaskRecord> tasks;
};

// The chapter: adds the panels, loads itself at the start room, then times the scene.
class BenchSceneChapter : public game::GameModule {
 public:
  bool Entry(const std::string& op, const std::vector<std::string>&) override {
    if (op != "Start") return false;
    auto* ui = Mod<game::interface>("interface");
    ui->WidgetAdd(game::InterfaceWidget_TaskHeader, 1);
    ui->WidgetAdd(game::InterfaceWidget_Inventory, 2);
    ui->WidgetAdd(game::InterfaceWidget_TaskPanel, 3, "assets/interface/int_taskpanel");
    for (const char* room : {"rm_benchstart", "ho_bench"}) {
      game().room_names.push_back(room);
      R().scene().Create(room, rt::Scene::kLevel);
    }
    game().progress_names.push_back("win_bench");
    Common()->LevelLoad("level1", "std", "rm_benchstart");
    R().clock().Advance(1.5);
    const double t0 = CpuSeconds();
    // The scene's objects as its description holds them.
    for (int t = 0; t < kTasks; ++t) {
      for (int k = 0; k < kObjectsPerTask; ++k) {
        const std::string name = ObjectName(t, k);
        R().scene().Create(name, "ho_bench", rt::Kind::Sprite);
        O(name).SetPos(20.0 + 15 * k + 80 * t, 100.0 + 7 * k).SetSize(30, 30);
      }
    }
    cmn().GotoRoom("ho_bench");
    R().clock().Advance(1.0);  // through the black screen into the scene
    R().clock().Advance(1.2);  // the task header and panel rise
    Mod<game::common_impl>("common_impl")->HoTaskFind(ObjectName(0, 0), TaskName(0));
    seconds = CpuSeconds() - t0;
    found = game::GetCurrentRoom(R()) == "ho_bench";
    return true;
  }
  static inline double seconds = 0;
  static inline bool found = false;
};

void BM_HoSceneLoadToFirstFind(benchmark::State& state) {
  rt::Runtime rt(BenchOptions());
  game::RegisterModules(rt.modules());
  game::Register<BenchSceneChapter>(rt.modules(), "assets/levels/level1/mod_level1", "level1");
  game::Register<game::GameModule>(rt.modules(), "assets/levels/level1/rm_benchstart/mod_benchstart", "rm_benchstart");
  game::Register<BenchScene>(rt.modules(), "assets/levels/level1/ho_bench/mod_bench", "ho_bench");
  rt.profiles().Add("bench");
  rt.Boot();
  rt.Call([&] { game::CurrentCommon(rt)->ProfileSet("bench", true); });
  rt.profiles().SaveAll();
  for (auto _ : state) {
    rt.RequestLevelSwitch("common.Start('level1');");
    state.SetIterationTime(BenchSceneChapter::seconds);
  }
  if (!BenchSceneChapter::found) state.SkipWithError("the scene did not open");
  auto* panel = rt.modules().Get<game::interface_impl>("interface_impl");
  if (panel && panel->taskpanel_countdown != kTasks * kObjectsPerTask - 1)
    state.SkipWithError("the find was not counted");
}
BENCHMARK(BM_HoSceneLoadToFirstFind)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
