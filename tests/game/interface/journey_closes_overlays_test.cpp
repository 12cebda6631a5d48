// A journey closes what stands over the room it leaves (the complex item's window, the hint's way
// to a place, a plain dialog), however it starts: none of them follows the player into the next
// room, where it would take that room's first press or lead him out of it again. (The map closes
// the first two itself as it opens.)
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/interface/int_dialog_hint.h"
#include "game/interface/interface_impl.h"
#include "game/shared/interface/int_complex_inv.h"
#include "game/shared/interface/int_dialog.h"
#include "game/shared/room.h"
#include "map_fixture.h"

namespace interface_test {
namespace {

constexpr const char* kItem = "inv_complex_x";

class JourneyClosesOverlaysTest : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    rt.Call([&] {
      game::interface& ui = Ui();
      ui.ComplexInvAdd();
      ui.WidgetAdd(game::InterfaceWidget_Dialog);
      rt.modules().Get<game::interface_impl>("interface_impl")->DialogHintAdd();
      Look()->OpenRoom("rm_b");
      Look()->OpenRoom("rm_c");
    });
    rt.scene().Create(kItem, rt::Scene::kLevel, rt::Kind::Sprite);
    O(kItem).SetPos(100, 100).SetSize(300, 300);
    rt.Settle(2);
  }
  game::interface& Ui() { return *rt.modules().Get<game::interface>("interface"); }
  game::int_complex_inv& Window() { return *rt.modules().Get<game::int_complex_inv>("int_complex_inv"); }
  void Walk(const std::string& room) {
    rt.Call([&] { Cmn().GotoRoom(room); });
    rt.Settle(3);
  }
  bool HintDialogUp() { return O(game::int_dialog_hint::kRoot).Input() || O(game::int_dialog_hint::kRoot).Visible(); }
  bool PlainDialogUp() { return O(game::int_dialog::kRoot).Input() || O(game::int_dialog::kRoot).Visible(); }
};

TEST_F(JourneyClosesOverlaysTest, WhatStandsOverTheRoomStaysThere) {
  struct Overlay {
    const char* what;
    std::function<void()> open;
    std::function<bool()> up;
  };
  const Overlay kOverlays[] = {
      {"the complex item's window", [&] { rt.Call([&] { Ui().ComplexInvShow(kItem); }); },
       [&] { return Window().GetState() != "hidden"; }},
      {"the hint's way to a place",
       [&] { rt.Call([&] { rt.modules().Get<game::interface_impl>("interface_impl")->DialogHintShow("rm_c"); }); },
       [&] { return HintDialogUp(); }},
      {"a plain dialog", [&] { rt.Call([&] { Ui().DialogShow("str_hardcore_hint", 512, 384); }); },
       [&] { return PlainDialogUp(); }},
  };
  struct Journey {
    const char* what;
    std::function<void()> go;
  };
  const Journey kJourneys[] = {
      {"a way in from the bar",
       [&] {
         rt.Call([&] {
           Impl().GotoRoomMDown("inv_x");
           Impl().GotoRoomMUp("inv_x", "rm_b");
         });
       }},
      {"a room change of the game's own", [&] { rt.Call([&] { Cmn().GotoRoom("rm_b"); }); }},
  };
  for (const Overlay& o : kOverlays) {
    for (const Journey& j : kJourneys) {
      SCOPED_TRACE(std::string(o.what) + ", " + j.what);
      Walk("rm_a");
      ASSERT_EQ(game::GetCurrentRoom(rt), "rm_a");
      o.open();
      rt.Advance(1);
      ASSERT_TRUE(o.up());
      j.go();
      rt.Settle(5);
      EXPECT_EQ(game::GetCurrentRoom(rt), "rm_b");
      EXPECT_FALSE(o.up());
    }
  }
}

// A complex item clicked in a mini-game leads back to the room it came from and opens there: the
// journey back does not close the item it opens.
TEST_F(JourneyClosesOverlaysTest, AComplexItemInAMiniGameOpensOverTheRoomItLeadsBackTo) {
  Walk("rm_a");
  Walk("mg_x");
  rt.Call([&] { Impl().ShowComplexItem("x"); });
  rt.Settle(5);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_a");
  EXPECT_EQ(Window().GetState(), "shown");
  EXPECT_EQ(Ui().GetCurrentComplexInv(), kItem);
}

}  // namespace
}  // namespace interface_test
