#pragma once
// A running menu level, as the platform starts it, with its opening message box closed; tests add
// the widgets a chapter adds and drive them through the facade.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/shared/common.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/interface.h"
#include "interface_fixture.h"

namespace interface_test {

// Boots the menu level as the platform starts it and closes the message boxes it opens with.
inline void BootWithBoxesClosed(rt::Runtime& rt, game::common*& c, game::interface*& ui) {
  rt.Boot();
  rt.Settle();
  c = game::CurrentCommon(rt);
  ui = rt.modules().Get<game::interface>("interface");
  ASSERT_TRUE(c && ui);
  if (auto* stack = rt.modules().Get<game::int_window>("int_window"))
    while (!stack->Stack().empty()) stack->Hide(stack->Stack().back());
  rt.Settle();
}

class MenuLevelTest : public ::testing::Test {
 protected:
  explicit MenuLevelTest(const std::string& platform = "pc", int app_w = 1024) : rt(Options(platform, app_w)) {}
  void SetUp() override {
    game::RegisterModules(rt.modules());
    rt.profiles().Add("tester");
    ASSERT_NO_FATAL_FAILURE(BootWithBoxesClosed(rt, c, ui));
    rt.trace().TakeNew();
  }
  static rt::Options Options(const std::string& platform, int app_w) {
    rt::Options o = Opts();
    o.platform = platform;
    o.screen_w = app_w;
    return o;
  }
  rt::Obj O(const std::string& name) { return rt.O(name); }
  // Game events sent on the bus since the last look, as "name params".
  void Listen(const std::string& msg) {
    rt.bus().Subscribe(msg, [this](const std::string& m, const rt::Value& p) { events.push_back(m + " " + p.dump()); });
  }
  std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }
  bool Delivered(const std::string& object, rt::InputEvent e = rt::InputEvent::Press) {
    rt::Outcome out = e == rt::InputEvent::Press ? rt.input().Press(object) : rt.input().Enter(object);
    return out.result == rt::Delivery::Delivered && out.receiver == object;
  }

  rt::Runtime rt;
  game::common* c = nullptr;
  game::interface* ui = nullptr;
  std::vector<std::string> events;
};

}  // namespace interface_test
