#pragma once
// A level with the room and subroom managers loaded and small test rooms "rm_a", "rm_b", "rm_c"
// (with every life hook) and "rm_plain" (with none). Each hook writes one trace line telling
// what it saw: the shown room, the saves so far, the change flag and its own input.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/levels/common/room_impl.h"
#include "game/levels/common/subroom_impl.h"
#include "game/registry.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "runtime/runtime.h"

namespace rooms_test {

class TestRoom : public game::GameModule {
 public:
  void PreOpen() override { Note("PreOpen"); }
  void Open() override {
    Note("Open");
    if (on_open) on_open();
  }
  void PreClose() override { Note("PreClose"); }
  void Close() override { Note("Close"); }

  std::function<void()> on_open;
  std::string throw_in;  // the hook that fails with a script error after its line

 private:
  void Note(const std::string& hook) {
    auto* impl = Mod<game::room_impl>("room_impl");
    R().trace().Line("hook " + Name() + " " + hook + " shown=" + game::GetCurrentRoom(R()) +
                     " saves=" + std::to_string(R().profiles().save_count()) + " busy=" +
                     std::to_string(impl && impl->change_inprogress) + " input=" + std::to_string(O(Name()).Input()));
    if (hook == throw_in) throw std::runtime_error(Name() + " " + hook + " failed");
  }
};

class PlainRoom : public game::GameModule {};

inline rt::Options Opts(const std::string& platform = "pc") {
  rt::Options o;
  o.data_dir = TEST_DATA_DIR;
  o.platform = platform;
  o.strict = true;  // a misspelt object name in the managers fails the test
  return o;
}

class RoomsFixture : public ::testing::Test {
 protected:
  explicit RoomsFixture(const std::string& platform = "pc") : rt(Opts(platform)) {}

  void SetUp() override {
    game::RegisterModules(rt.modules());
    for (const char* name : {"rm_a", "rm_b", "rm_c"})
      game::Register<TestRoom>(rt.modules(), std::string("tests/game/rooms/") + name, name);
    game::Register<PlainRoom>(rt.modules(), "tests/game/rooms/rm_plain", "rm_plain");
    rt.profiles().Add("tester");

    rt.Call([&] {
      rm = dynamic_cast<game::room*>(rt.modules().Load(game::room::kPath));
      ASSERT_NE(rm, nullptr);
      rm->Init();
      sub = dynamic_cast<game::subroom*>(rt.modules().Load(game::subroom::kPath));
      ASSERT_NE(sub, nullptr);
      sub->Init();
      for (const char* name : {"rm_a", "rm_b", "rm_c", "rm_plain"}) {
        rt.modules().Load(std::string("tests/game/rooms/") + name);
        rm->Define(name);
      }
    });
    // The managers' scene data and the fixture rooms load without a single error.
    for (const auto& line : rt.trace().Lines()) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
    impl = rt.modules().Get<game::room_impl>("room_impl");
    ASSERT_NE(impl, nullptr);
    first_line_ = rt.trace().Lines().size();
  }

  void TearDown() override {
    if (expect_strict_errors) return;
    for (const auto& e : rt.StrictErrors()) ADD_FAILURE() << e;
  }

  void Switch(const std::string& name) {
    rt.Call([&] { rm->Switch(name); });
  }
  void Advance(double dt) { rt.Advance(dt); }

  // Hook lines since the last call, without the "hook " tag.
  std::vector<std::string> Hooks() {
    std::vector<std::string> out;
    const auto& lines = rt.trace().Lines();
    for (; first_line_ < lines.size(); ++first_line_)
      if (lines[first_line_].rfind("hook ", 0) == 0) out.push_back(lines[first_line_].substr(5));
    return out;
  }

  TestRoom* Room(const std::string& name) { return rt.modules().Get<TestRoom>(name); }
  rt::Obj O(const std::string& name) { return rt.O(name); }
  int Saves() { return rt.profiles().save_count(); }

  rt::Runtime rt;
  game::room* rm = nullptr;
  game::room_impl* impl = nullptr;
  game::subroom* sub = nullptr;
  bool expect_strict_errors = false;  // set by tests that use a name no scene declares

 private:
  size_t first_line_ = 0;
};

}  // namespace rooms_test
