// A frame of the running game with the inventory bar holding 40 items, 7 of them visible, while
// one more item flies in from the scene; profiles are kept in memory.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "game/registry.h"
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

}  // namespace
