#pragma once
// The fisherman's house from a save: the chapter loaded in the house with some steps done, the
// items of other rooms given through the inventory.
#include <string>
#include <vector>

#include "game/levels/level1/rm_fishermanshouse/rm_fishermanshouse.h"
#include "tests/game/level1/level1_fixture.h"

namespace level1_test {

class FishermanshouseTest : public Level1Test {
 protected:
  // The first visit and the first click are done unless `fresh`.
  void Start(const std::vector<std::string>& done = {}, bool fresh = false) {
    std::vector<std::string> all = {"beg_level1"};
    if (!fresh) all.insert(all.end(), {"opn_fishermanshouse", "clk_fishermanshousefirst"});
    all.insert(all.end(), done.begin(), done.end());
    Saved(all, "rm_fishermanshouse");
    Enter();
    rt.Settle(3);
    ASSERT_EQ(C().GetCurrentRoom(), "rm_fishermanshouse");
  }
  game::rm_fishermanshouse& House() { return *rt.modules().Get<game::rm_fishermanshouse>("rm_fishermanshouse"); }
  game::firstaidkit_lock& Lock() { return House().zz_firstaidkit(); }
  rt::Value& LockState() { return Std()["win_firstaidkit"]["state"]; }

  void Zoom(const std::string& zz) {
    rt.Call([&] { Cmn().GotoSubRoom(zz); });
    rt.Settle(3);
    ASSERT_EQ(C().GetCurrentSubRoom(), zz);
  }
  void Unzoom() {
    rt.Call([&] { C().CloseSubRoom(); });
    rt.Settle(3);
  }
  // A press and a release as the player gives them; true when either reached the object.
  bool Click(const std::string& name) {
    rt::Outcome down = rt.input().Press(name);
    rt::Outcome up = rt.input().Release(name);
    rt.Settle(10);
    auto reached = [&](const rt::Outcome& o) { return o.result == rt::Delivery::Delivered && o.receiver == name; };
    return reached(down) || reached(up);
  }
  void Use(const std::string& item, const std::string& target) {
    Drop(item, target);
    rt.Settle(10);
  }
  bool Wrong() { return BarText() == "bbt_wrongapply"; }
  std::string Hint() { return G().hint["win_firstaidkit"].use_place; }
  // Keypad buttons pressed one by one, each check let to its end.
  void Press(std::initializer_list<int> buttons) {
    for (int n : buttons) {
      Click("obj_firstaidkit_button_" + std::to_string(n));
      rt.Settle(5);
    }
  }
};

}  // namespace level1_test
