#pragma once
// The test chapter with the real chapter map over its rooms "rm_a", "rm_b" and "rm_c" (the
// mini-game "mg_x" is no place of the map), the map button, and stand-ins for the black-bar text
// and the tooltip. Elements "e1" and "e2" open "rm_a" and "rm_b" on the map, "e3" counts a task
// of "rm_a" done; "e4" is a step waiting in "rm_c".
#include <gtest/gtest.h>

#include <string>

#include "game/interface/int_map_impl.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/int_map.h"
#include "tests/game/services/services_fixture.h"

namespace interface_test {

class MapFixture : public services_test::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    setup.before_load = [this](game::common& c) {
      auto* ui = rt.modules().Get<game::interface>("interface");
      ui->WidgetAdd(game::InterfaceWidget_BtnMap, 4);
      ui->WidgetAdd(game::InterfaceWidget_Map, 200);
      ui->WidgetAdd(game::InterfaceWidget_BlackBarText, 1500, services_test::kFakeBlackBar);
      ui->WidgetAdd(game::InterfaceWidget_Popup, 250, services_test::kFakePopup);
      EXPECT_TRUE(rt.LoadScene("tests/game/interface/fixtures/map_rooms.scene.json").empty());
      game::GameData& g = c.Game_();
      g.map_rooms = {{"rm_a", {1, 0, 2, 0, 2}}, {"rm_b", {0, 0, 1, 0, 0}}, {"rm_c", {0, 0, 99, 0, 1}}};
      game::hint_record waiting;
      waiting.type = "get";
      waiting.room = "rm_c";
      g.hint["e4"] = waiting;
      Look()->CreateRooms("level1");
      game::Cmn& hub = c.Cmn_();
      hub.AddSubscriber("e1", [this] { Look()->OpenRoom("rm_a"); });
      hub.AddSubscriber("e2", [this] { Look()->OpenRoom("rm_b"); });
      hub.AddSubscriber("e3", [this] { Look()->DecreaseRoomTasks("rm_a"); });
    };
    InChapter();
    ASSERT_NE(Look(), nullptr);
    ASSERT_NE(Map(), nullptr);
    ASSERT_NE(BlackBar(), nullptr);
    Step("e1");
  }
  game::int_map_impl* Look() { return rt.modules().Get<game::int_map_impl>("int_map_impl"); }
  game::int_map* Map() { return rt.modules().Get<game::int_map>("int_map"); }
  services_test::FakePopup* Popup() { return rt.modules().Get<services_test::FakePopup>("int_popup"); }
  int InMap() { return Impl().is_in_map; }
  // A story step done where the player stands.
  void Step(const std::string& element) {
    rt.Call([&] {
      Cmn().SetEventDone(element);
      Cmn().CallEventHandler(element);
    });
  }
  void OpenMap() {
    rt.Call([&] { rt.modules().Get<game::interface>("interface")->MapShow(); });
    rt.Advance(0.3);
  }
  void Goto(const std::string& room) {
    rt.Call([&] { Cmn().GotoRoom(room); });
    rt.Advance(1.1);
  }
  std::array<int, 5>& Row(const std::string& room) { return C().Game_().map_rooms.at(room); }
  rt::Obj O(const std::string& name) { return rt.O(name); }
  bool Delivered(const std::string& object, rt::InputEvent e = rt::InputEvent::Press) {
    rt::Outcome out = e == rt::InputEvent::Press     ? rt.input().Press(object)
                      : e == rt::InputEvent::Release ? rt.input().Release(object)
                      : e == rt::InputEvent::Enter   ? rt.input().Enter(object)
                                                     : rt.input().Leave(object);
    return out.result == rt::Delivery::Delivered && out.receiver == object;
  }
  int Played(const std::string& sound) {
    int n = 0;
    for (const auto& p : rt.sound().Active()) n += p.path == "assets/levels/common/audio/" + sound;
    return n;
  }
};

}  // namespace interface_test
