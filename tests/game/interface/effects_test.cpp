/*
 * Sends hint commands over the bus and checks which named scene object the room's marker is put
 * on. The effects widget skips the item-panel entry, takes the first name left, and ignores a
 * further hint while its marker is up. The marker's name contains the current room, so the level
 * has to be set up before that name is built.
 */
#include <gtest/gtest.h>

#include "game/shared/interface/int_effects.h"
#include "game/shared/room.h"
#include "level_fixture.h"

namespace interface_test {
namespace {

class EffectsTest : public MenuLevelTest {
 protected:
  void SetUp() override {
    MenuLevelTest::SetUp();
    ui->WidgetAdd(game::InterfaceWidget_Effects, 50);
    for (const char* n : {"spr_cup", "spr_ring", "itm_int_itempanel_cup", "lamp"})
      rt.scene().Create(n, rt::Scene::kLevel);
    marker = "obj_hint_place_" + game::GetCurrentRoom(rt);
  }
  void Send(std::initializer_list<const char*> names) {
    rt::Value hint = rt::Value::array();
    for (const char* n : names) hint.push_back({{"pos_x", 1}, {"pos_y", 2}, {"obj_name", n}});
    rt.bus().Send(game::Command_Effect_ShowHoHint, {{"hint", hint}});
  }
  std::string Marked() { return rt::Str(O(marker).Data("place")); }
  std::string marker;
};

TEST_F(EffectsTest, TheLookLiesAtTheWidgetsDepth) {
  EXPECT_EQ(O("int_effects").Z(), 50);
  EXPECT_EQ(O("int_effects_impl").Parent(), "int_effects");
}

TEST_F(EffectsTest, OnlySceneObjectsGetTheMarker) {
  Send({});
  EXPECT_FALSE(rt.scene().Exists(marker));
  Send({"itm_int_itempanel_cup"});
  EXPECT_FALSE(rt.scene().Exists(marker));
  // A name without a prefix is handed on like any scene object.
  Send({"itm_int_itempanel_cup", "lamp", "spr_cup"});
  ASSERT_TRUE(rt.scene().Exists(marker));
  EXPECT_EQ(O(marker).Parent(), "int_effects_impl");
  EXPECT_EQ(O(marker).Z(), 555);
  // The item-panel name is passed over, and of the two left the earlier one, lamp, wins over
  // spr_cup.
  EXPECT_EQ(Marked(), "lamp");
}

TEST_F(EffectsTest, OneMarkerPerRoomAtATime) {
  Send({"spr_cup", "spr_ring"});
  EXPECT_EQ(Marked(), "spr_cup");
  rt.Advance(1);
  Send({"spr_ring"});
  EXPECT_EQ(Marked(), "spr_cup");
  // Now 3.6 s after the first hint the marker is gone, so the next hint can place a new one.
  rt.Advance(2.6);
  EXPECT_FALSE(rt.scene().Exists(marker));
  Send({"spr_ring"});
  EXPECT_EQ(Marked(), "spr_ring");
}

TEST_F(EffectsTest, DestroyStopsListening) {
  rt.modules().Get<game::int_effects>("int_effects")->Destroy();
  Send({"spr_cup"});
  EXPECT_FALSE(rt.scene().Exists(marker));
}

}  // namespace
}  // namespace interface_test
