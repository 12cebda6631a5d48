#pragma once
// A booted game with one profile that switches into a chapter on a save with some steps done:
// what the whole-data checks play a chapter on.
#include <string>
#include <vector>

#include "game/registry.h"
#include "game/shared/common.h"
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
  rt::Runtime rt;
  std::string level;
};

}  // namespace booted
