#pragma once
// A cheater build on the game's data, started on one profile with no window up, that saves a
// chapter of the test's own making and loads it: how the tests of the cheat tools and of a
// chapter's end stand a chapter anywhere along its story.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "game/registry.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_window.h"
#include "runtime/runtime.h"
#include "tests/game/data_options.h"

namespace chapter_save {

// The cheater build's options on the game's data.
inline rt::Options CheaterOpts() {
  rt::Options o = game_data::Opts();
  o.cheater = true;
  return o;
}

// `Base` is the test's gtest base: a plain test or a parameterised one.
template <class Base = ::testing::Test>
class Fixture : public Base {
 protected:
  explicit Fixture(rt::Options o = CheaterOpts()) : rt(std::move(o)) {}
  void SetUp() override {
    game::RegisterModules(rt.modules());
    rt.profiles().Add("tester");
    rt.Boot();
    rt.Settle();
    if (auto* stack = rt.modules().Get<game::int_window>("int_window"))
      while (!stack->Stack().empty()) stack->Hide(stack->Stack().back());
    rt.Settle();
  }
  // The save of chapter `level` of the progress `type`, standing in `room`, its story not won;
  // the bonus chapter's beside a won main story, as a player reaches it. The test has marked in
  // the progress which of its steps are done.
  void SaveChapter(const std::string& type, const std::string& level, const std::string& room) {
    if (type == "ext") {
      rt.State()["progress"]["std"]["common"]["gamewin"] = true;
      rt.State()["progress"]["std"]["common"]["chapter"] = "level3";
      rt.State()["currentprogress"] = "ext";
    }
    rt::Value& common = rt.State()["progress"][type]["common"];
    common["chapter"] = level;
    common["gamewin"] = false;
    common["currentroom"] = room;
    rt.profiles().SaveAll();
  }
  // The chapter loaded from its save.
  void LoadChapter(const std::string& level) {
    rt.Call([&] { game::CurrentCommon(rt)->LevelSwitch(level, std::nullopt); });
  }

  rt::Runtime rt;
};

}  // namespace chapter_save
