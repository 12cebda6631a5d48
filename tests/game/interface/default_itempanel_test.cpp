// The framework's default item panel ("assets/shared/interface/int_itempanel"), as a level gets
// it when it adds the item panel without a module path: a flat row, items that all take input,
// a drag that leaves the inventory bar alone and a plain hint.
#include <gtest/gtest.h>

#include "game/interface/int_itempanel.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/ho_scene.h"
#include "game/shared/interface/interface.h"
#include "ho_panel_fixture.h"

namespace interface_test {
namespace {

using DefaultPanel = game::framework::int_itempanel;

// Use items are switched on here so that the hint test can show the panel sends its hint
// regardless.
class UseScene : public game::GameModule, public game::ho_scene {
 public:
  void Init() override { use_ho_items = true; }
  void HoComplete() override {}
};

class DefaultItemPanelTest : public HoPanelFixture<UseScene> {
 protected:
  // Passing the module path makes the trunk load this panel, and the trunk must be entered before
  // the modules can be fetched and objects hung under it.
  void SetUp() override {
    CoreFixture::SetUp();
    EnterTrunkWith(game::InterfaceWidget_ItemPanel, DefaultPanel::kPath);
    // A fatal failure inside the helper ends just the helper, so it is checked before anything
    // depends on the trunk.
    if (HasFatalFailure()) return;
    panel = rt.modules().Get<DefaultPanel>("int_itempanel");
    gi = rt.modules().Get<game::interface_impl>("interface_impl");
    ASSERT_TRUE(panel && gi);
    rt.scene().Create("obj_trunk_items", "ho_trunk");
    // Both hint messages are kept as name plus dumped payload, so a test can search the text for
    // object names.
    for (const char* m : {game::ev::Event_HoHint_NoObjects, game::Command_Effect_ShowHoHint})
      rt.bus().Subscribe(m,
                         [this](const std::string& msg, const rt::Value& p) { sent.push_back(msg + " " + p.dump()); });
  }
  static std::string Item(int k) { return "itm_trunk_i" + std::to_string(k); }
  static std::string Hint(int k) { return "spr_trunk_i" + std::to_string(k); }
  // Builds a list of n unmarked items and creates just the objects that do not exist yet: Items(3)
  // after Items(2) adds the third, with its hint object at x 100 + 50 * 3 = 250. Input starts off,
  // so an item that takes it later got it from the panel.
  rt::Value Items(int n) {
    rt::Value items = rt::Value::array();
    for (int k = 1; k <= n; ++k) {
      if (!rt.scene().Exists(Item(k))) {
        rt.scene().Create(Item(k), "obj_trunk_items", rt::Kind::Sprite);
        rt.O(Item(k)).SetSize(80, 60).SetInput(false);
        rt.scene().Create(Hint(k), "ho_trunk", rt::Kind::Sprite);
        rt.O(Hint(k)).SetPos(100 + 50 * k, 300).SetSize(40, 40).SetInput(false);
      }
      items.push_back({{"name", Item(k)}, {"marked", 0}, {"hint", Hint(k)}});
    }
    return items;
  }
  // The row places hubs, so positions are read from an item's hub and not from the item.
  rt::Obj Hub(int k) { return rt.O(DefaultPanel::Hub(Item(k))); }

  DefaultPanel* panel = nullptr;
  game::interface_impl* gi = nullptr;
  std::vector<std::string> sent;
};

TEST_F(DefaultItemPanelTest, FlatRowWhoseItemsAllTakeInput) {
  rt.Call([&] { panel->Show(Items(9), false); });
  for (int k = 1; k <= 9; ++k) {
    EXPECT_DOUBLE_EQ(Hub(k).Y(), 0) << k;
    EXPECT_TRUE(rt.O(Item(k)).Input()) << k;
  }
  rt.Advance(1.3);
  rt.Call([&] { panel->ArrowClick("right"); });
  rt.Advance(0.4);
  for (int k = 1; k <= 9; ++k) EXPECT_DOUBLE_EQ(Hub(k).Y(), 0) << k;
  // One click on the right arrow shifts the row until item 2 stands at x 0.
  EXPECT_DOUBLE_EQ(Hub(2).X(), 0);
}

TEST_F(DefaultItemPanelTest, AListChangeRisesAgain) {
  rt.Call([&] { panel->Show(Items(2), false); });
  rt.Advance(1.3);
  // Turned off by hand, so that input found on at the end must come from the second rise.
  rt.O("int_itempanel").SetInput(false);
  rt.Call([&] { panel->Show(Items(3), true); });
  rt.Advance(0.6);
  // 0.6 s into the rise the panel takes no input yet; by 0.6 + 0.7 = 1.3 s it does.
  EXPECT_FALSE(rt.O("int_itempanel").Input());
  rt.Advance(0.7);
  EXPECT_TRUE(rt.O("int_itempanel").Input());
}

TEST_F(DefaultItemPanelTest, ADragLeavesTheInventoryBarAlone) {
  rt.Call([&] { panel->Show(Items(2), false); });
  rt.Advance(1.3);
  ASSERT_TRUE(rt.scene().Exists("obj_int_inventory"));
  // Set to a known value first, so a drag or drop that switched the bar off would show.
  rt.O("obj_int_inventory").SetInput(true);
  rt.input().DragStart(Item(1));
  EXPECT_TRUE(rt.O("obj_int_inventory").Input());
  EXPECT_EQ(panel->Dragging(), Item(1));
  rt.input().Drop(Item(1), "ho_trunk");
  EXPECT_TRUE(rt.O("obj_int_inventory").Input());
}

// No use-item filter and always the panel item with its scene object; nothing at all without one.
TEST_F(DefaultItemPanelTest, PlainHint) {
  rt.Call([&] { panel->Show(Items(1), false); });
  rt.Call([&] { panel->ShowHoHint(); });
  // An ASSERT, because the lines below read sent[0].
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find(Item(1)), std::string::npos);
  EXPECT_NE(sent[0].find(Hint(1)), std::string::npos);
  sent.clear();
  rt.Call([&] { panel->Show(rt::Value::array(), false); });
  rt.Call([&] { panel->ShowHoHint(); });
  // An empty list sends neither message, not even the one for no objects.
  EXPECT_TRUE(sent.empty());
}

TEST_F(DefaultItemPanelTest, AHideBeforeTheFirstShowRunsItsAnimation) {
  // No Show has run, so the root is switched on by hand to give Hide something to switch off.
  rt.O("int_itempanel").SetActive(true).SetVisible(true);
  rt.Call([&] { panel->Hide(); });
  rt.Advance(1.3);
  EXPECT_FALSE(rt.O("int_itempanel").Active() || rt.O("int_itempanel").Visible());
}

}  // namespace
}  // namespace interface_test
