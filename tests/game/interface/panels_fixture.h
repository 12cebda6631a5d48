#pragma once
// A running level with the task header and the inventory bar added the way the chapters add them
// (z-orders 1 and 2), and helpers that make item sprites and the scene objects they are taken from.
#include <gtest/gtest.h>

#include <string>

#include "game/registry.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/int_taskheader.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/interface.h"
#include "interface_fixture.h"
#include "level_fixture.h"

namespace interface_test {

struct NoTaskHeader : rt::Module {};

class PanelsTest : public ::testing::Test {
 protected:
  PanelsTest() : rt(Opts()) {}
  void SetUp() override {
    game::RegisterModules(rt.modules());
    // The menu level adds the task header itself; a bar without one gets a stand-in that is
    // no task header.
    if (!with_header) rt.modules().Register<NoTaskHeader>("assets/shared/interface/int_taskheader", "int_taskheader");
    rt.profiles().Add("tester");
    rt.config().visible_inventory_slots = slots;
    ASSERT_NO_FATAL_FAILURE(BootWithBoxesClosed(rt, c, ui));
    if (with_header) ui->WidgetAdd(game::InterfaceWidget_TaskHeader, 1);
    ui->WidgetAdd(game::InterfaceWidget_Inventory, 2);
    header = rt.modules().Get<game::int_taskheader>("int_taskheader");
    bar = rt.modules().Get<game::int_inventory>("int_inventory");
    ASSERT_NE(bar, nullptr);
    rt.Settle();
  }
  rt::Obj O(const std::string& name) { return rt.O(name); }
  // The item sprite "inv_<name>" as the level's resource data hold it.
  std::string Sprite(const std::string& name) {
    const std::string sprite = "inv_" + name;
    if (!rt.scene().Exists(sprite)) {
      rt.scene().Create(sprite, rt::Scene::kLevel, rt::Kind::Sprite);
      O(sprite).SetSize(60, 60);
    }
    return sprite;
  }
  // A scene object the item is taken from, at a point of the field.
  std::string Taken(const std::string& name, double x = 300, double y = 300) {
    const std::string obj = "obj_" + name;
    rt.scene().Create(obj, rt::Scene::kLevel, rt::Kind::Sprite);
    O(obj).SetPos(x, y).SetSize(40, 40);
    return obj;
  }
  // Adds items without flights.
  void Fill(int n, const std::string& prefix = "i") {
    for (int k = 0; k < n; ++k) bar->AddObject(Sprite(prefix + std::to_string(k)), "", {});
    rt.Settle();
  }
  // Every entry's slot position, in bar order.
  std::vector<int> Slots() {
    std::vector<int> out;
    for (const auto& s : bar->GetInvObjects()) out.push_back(s.pos);
    return out;
  }

  int slots = 7;
  bool with_header = true;
  rt::Runtime rt;
  game::common* c = nullptr;
  game::interface* ui = nullptr;
  game::int_taskheader* header = nullptr;
  game::int_inventory* bar = nullptr;
};

}  // namespace interface_test
