#pragma once
// A booted game with one profile that switches into a chapter on a save with some steps done:
// what the whole-data checks play a chapter on.
#include <string>
#include <vector>

#include "game/registry.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/int_window.h"
#include "tests/game/data_options.h"
#include "runtime/runtime.h"

namespace booted {

using game_data::Opts;

struct Chapter {
  explicit Chapter(const std::string& name) : rt(Opts()), level(name) {
    game::RegisterModules(rt.modules());
    rt.profiles().Add("tester");
    rt.Boot();
    rt.Settle();
    CloseWindows();
  }
  game::common& C() { return *game::CurrentCommon(rt); }
  void CloseWindows() {
    if (auto* stack = rt.modules().Get<game::int_window>("int_window"))
      while (!stack->Stack().empty()) stack->Hide(stack->Stack().back());
    rt.Settle(5);
  }
  // The steps marked done in the progress `type` and saved.
  void MarkDone(const std::string& type, const std::vector<std::string>& done) {
    rt::Value& rec = rt.State()["progress"][type];
    for (const std::string& e : done) rec[e] = {{"done", 1}, {"start", 1}};
    rt.profiles().SaveAll();
  }
  // The chapter loaded on what the profile saved.
  void Load() {
    rt.Call([&] { C().LevelSwitch(level); });
    rt.Settle(30);
    CloseWindows();
  }
  // Lets passing texts and fades end: a black-bar text stays a few seconds.
  void LetSettle() {
    rt.Settle(10);
    CloseWindows();
    if (auto* bbt = rt.modules().Get<game::int_blackbartext>(game::int_blackbartext::kRoot))
      rt.Call([&] { bbt->Hide(); });
    rt.Settle(2);
  }
  // The interface as the player sees it: the bar held open.
  void ShowBar() {
    if (auto* bar = rt.modules().Get<game::int_inventory>("int_inventory")) {
      rt.Call([&] { bar->SetAutohide(false, true); });
      rt.Advance(3);
    }
  }
  rt::Runtime rt;
  std::string level;
};

}  // namespace booted
