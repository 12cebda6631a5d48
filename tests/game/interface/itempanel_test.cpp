/*
 * Drives the item panel of a hidden-object scene from outside and checks what the player would
 * meet: where items stand, when input is open, what is animated and which messages go out. The
 * fixture enters the scene "ho_trunk", looks up the modules and records messages in sent and hint
 * payloads in hints; tests then fill the panel through ShowItems and move the clock by hand with
 * rt.Advance. Items have to exist in the scene before the panel is shown, and an animation's
 * outcome may be checked only after enough time has been advanced. UseItemsTest runs the same
 * set-up with a scene whose found items stay on the panel until they are used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "game/interface/int_itempanel.h"
#include "game/interface/int_itempanel_impl.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/ho_scene.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "ho_panel_fixture.h"
#include "interface_fixture.h"

namespace interface_test {
namespace {

using game::int_itempanel;
using game::int_itempanel_impl;

// Scene with just enough behaviour for the panel: its relations entry names an exit room, and
// completion leaves a line in the trace.
class TrunkScene : public game::GameModule, public game::ho_scene {
 public:
  void Init() override { (*game().relations)[Name()]["exitroom"] = "rm_b"; }
  void HoComplete() override { R().trace().Line("scene HoComplete"); }
};

// Chapter 1 in the scene "ho_trunk" with the task header, the inventory bar and the item panel
// added as the chapters add them; the scene holds n items "itm_trunk_i<k>" in its item holder,
// each found by clicking "spr_trunk_i<k>".
class ItemPanelTest : public HoPanelFixture<TrunkScene> {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    EnterTrunkWith(game::InterfaceWidget_ItemPanel, "assets/interface/int_itempanel");
    // A fatal failure inside EnterTrunkWith returns only from that helper, so it has to be asked
    // for here; otherwise the lookups below would run in a half-built scene.
    if (HasFatalFailure()) return;
    panel = rt.modules().Get<int_itempanel>("int_itempanel");
    look = rt.modules().Get<int_itempanel_impl>("int_itempanel_impl");
    gi = rt.modules().Get<game::interface_impl>("interface_impl");
    ui = rt.modules().Get<game::interface>("interface");
    scene = rt.modules().Get<TrunkScene>("ho_trunk");
    // Tests use these pointers without checking them, so a missing module has to end the test
    // here.
    ASSERT_TRUE(panel && look && gi && ui && scene);
    rt.scene().Create("obj_trunk_items", "ho_trunk");
    // Both message names go into the one vector in order of arrival, so a test can check which
    // came, how many and which was last.
    rt.bus().Subscribe(game::ev::Event_DialogHo_Show,
                       [this](const std::string& m, const rt::Value&) { sent.push_back(m); });
    rt.bus().Subscribe(game::ev::Event_HoHint_NoObjects,
                       [this](const std::string& m, const rt::Value&) { sent.push_back(m); });
    rt.bus().Subscribe(game::Command_Effect_ShowHoHint,
                       [this](const std::string&, const rt::Value& p) { hints.push_back(p["hint"]); });
  }
  static std::string Item(int k) { return "itm_trunk_i" + std::to_string(k); }
  static std::string Hint(int k) { return "spr_trunk_i" + std::to_string(k); }
  // Builds the scene's list of n items the way the scene's PreOpen does and shows the panel.
  void ShowItems(int n) {
    // Objects are made first, then listed, then shown in one call, so the panel finds its items in
    // place. The clock does not move here: a test sees the panel at the very start of its rise and
    // has to advance 1.3 seconds to get it at rest with input on.
    rt.Call([&] {
      rt::Value items = rt::Value::array();
      for (int k = 1; k <= n; ++k) {
        rt.scene().Create(Item(k), "obj_trunk_items", rt::Kind::Sprite);
        rt.O(Item(k)).SetSize(80, 60);
        rt.scene().Create(Hint(k), "ho_trunk", rt::Kind::Sprite);
        // Spreads the scene objects 50 apart (k = 1 at x 150, k = 3 at x 250), so a hint's
        // position tells which object it belongs to.
        rt.O(Hint(k)).SetPos(100 + 50 * k, 300).SetSize(40, 40);
        if (on_make) on_make(k);
        gi->ItemPanelItemAdd(items, "i" + std::to_string(k), 0, Hint(k));
      }
      gi->ItemPanelShow(items);
    });
  }
  // Places in list order: 0 to 6 are the visible ones, -1 is the parking place on the left and 7
  // the one on the right. An item without a place gives -99, which can't be mistaken for either
  // parking place.
  std::vector<int> Places() {
    std::vector<int> out;
    for (const auto& item : panel->Items()) out.push_back(panel->PlaceOf(item).value_or(-99));
    return out;
  }
  // An arrow counts as shown only when it is both visible and clickable; one that is visible but
  // dead to input gives false.
  bool ArrowShown(const char* side) {
    const std::string a = std::string("obj_int_itempanel_btn_") + side;
    return rt.O(a).Visible() && rt.O(a).Input();
  }
  rt::Obj Hub(int k) { return rt.O(int_itempanel::Hub(Item(k))); }

  int_itempanel* panel = nullptr;
  int_itempanel_impl* look = nullptr;
  game::interface_impl* gi = nullptr;
  game::interface* ui = nullptr;
  TrunkScene* scene = nullptr;
  std::vector<std::string> sent;
  std::vector<rt::Value> hints;
  // Runs for every item made by ShowItems, before the panel takes the item's handlers.
  std::function<void(int)> on_make;
};

TEST_F(ItemPanelTest, ShowsAtOnceAndTakesInputWhenRisen) {
  ShowItems(3);
  EXPECT_FALSE(panel->AlreadyHide());
  EXPECT_TRUE(rt.O("int_itempanel").Visible());
  EXPECT_FALSE(rt.O("int_itempanel").Input());
  // Each item sits in its frame, on its back picture, in the holder of its place.
  EXPECT_EQ(rt.O(Item(2)).Parent(), int_itempanel::Frame(Item(2)));
  EXPECT_EQ(rt.O(int_itempanel::Frame(Item(2))).Scale().x, 0.62);
  EXPECT_EQ(rt.O(int_itempanel::Back(Item(2))).Picture(), "assets/interface/resources/item_back");
  // Places are 100 apart from x 0, so the second item, at place 1, has x 100. The height differs
  // from place to place: -2 here, 6 at place 6.
  EXPECT_EQ(Hub(2).X(), 100);
  EXPECT_EQ(Hub(2).Y(), -2);
  EXPECT_EQ(rt.O("obj_trunk_items").Parent(), "interface_hub");
  // The two steps bracket the rise, which lasts 1.2 seconds: input is still off at 1.1 and on at
  // 1.3.
  rt.Advance(1.1);
  EXPECT_FALSE(rt.O("int_itempanel").Input());
  rt.Advance(0.2);
  EXPECT_TRUE(rt.O("int_itempanel").Input());
  EXPECT_EQ(rt.O("int_itempanel_impl").Y(), 646);
  EXPECT_FALSE(ArrowShown("left"));
  EXPECT_FALSE(ArrowShown("right"));
}

TEST_F(ItemPanelTest, TwelveItemsScrollOnePlaceAtATime) {
  ShowItems(12);
  // Seven places are visible, so items 1 to 7 take 0 to 6 and the other five share parking place
  // 7, where they are transparent and scaled to nothing.
  EXPECT_EQ(Places(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 7, 7, 7, 7}));
  EXPECT_EQ(Hub(8).Alpha(), 0);
  EXPECT_EQ(Hub(8).Scale().x, 0);
  EXPECT_TRUE(ArrowShown("right"));
  EXPECT_FALSE(ArrowShown("left"));
  rt.Advance(1.3);

  rt.input().Press("obj_int_itempanel_btn_right");
  // An item's place is its list index minus the window start, held between -1 and 7. With start 1,
  // item 1 has 0 - 1 = -1 and so x -100, and item 8 has 7 - 1 = 6 and so x 600.
  EXPECT_EQ(panel->WindowStart(), 1);
  rt.Advance(0.3);
  // Item 1 shrinks and fades out towards the left parking place; item 8 grows in at place 6.
  EXPECT_EQ(Hub(1).X(), -100);
  EXPECT_EQ(Hub(1).Y(), 16);
  EXPECT_EQ(Hub(1).Alpha(), 0);
  EXPECT_EQ(Hub(1).Scale().x, 0);
  EXPECT_EQ(Hub(2).X(), 0);
  EXPECT_EQ(Hub(8).X(), 600);
  EXPECT_EQ(Hub(8).Y(), 6);
  EXPECT_NEAR(Hub(8).Alpha(), 1, 1e-9);
  EXPECT_NEAR(Hub(8).Scale().x, 1, 1e-9);
  EXPECT_TRUE(ArrowShown("left"));
  EXPECT_TRUE(ArrowShown("right"));

  // Six more clicks from 1 would reach 7, but the start stops at 12 - 7 = 5, where the last item
  // stands at place 6. The clicks come without any time between them, so the start moves at once
  // and doesn't wait for the animation.
  for (int k = 0; k < 6; ++k) panel->ArrowClick("right");
  EXPECT_EQ(panel->WindowStart(), 5);
  EXPECT_EQ(Places(), (std::vector<int>{-1, -1, -1, -1, -1, 0, 1, 2, 3, 4, 5, 6}));
  rt.Advance(0.3);
  EXPECT_FALSE(ArrowShown("right"));
  EXPECT_TRUE(ArrowShown("left"));
  // Seven clicks from 5 go past the beginning on purpose: the start stops at 0.
  for (int k = 0; k < 7; ++k) panel->ArrowClick("left");
  EXPECT_EQ(panel->WindowStart(), 0);
}

TEST_F(ItemPanelTest, NoArrowWithSevenItemsOrFewer) {
  for (int n : {1, 7}) {
    // The second round reuses the names of the first, so the panel is hidden, its fall is waited
    // out and the single item of the first round is deleted before seven are made.
    if (n == 7) {
      rt.Call([&] { gi->ItemPanelHide(); });
      rt.Advance(1.3);
      for (int k = 1; k <= 1; ++k) {
        rt.scene().Delete(Item(k));
        rt.scene().Delete(Hint(k));
      }
    }
    ShowItems(n);
    EXPECT_FALSE(ArrowShown("left")) << n;
    EXPECT_FALSE(ArrowShown("right")) << n;
    // The click is sent to the panel directly, past the hidden arrow, to show that the window
    // itself refuses to move when everything fits.
    panel->ArrowClick("right");
    EXPECT_EQ(panel->WindowStart(), 0) << n;
  }
}

TEST_F(ItemPanelTest, RemovalKeepsAScrolledWindowFull) {
  struct Case {
    int removed;  // list position, from 1
    std::vector<int> places;
  };
  // With L = 2: an item inside the window and one left of it both bring L to 1.
  for (const Case& c : {Case{5, {-1, 0, 1, 2, 3, 4, 5, 6, 7, 7, 7}}, Case{1, {-1, 0, 1, 2, 3, 4, 5, 6, 7, 7, 7}}}) {
    SCOPED_TRACE(c.removed);
    if (!panel->AlreadyHide()) {
      rt.Call([&] { gi->ItemPanelHide(); });
      rt.Advance(1.3);
      for (int k = 1; k <= 12; ++k) {
        rt.scene().Delete(Item(k));
        rt.scene().Delete(Hint(k));
      }
    }
    ShowItems(12);
    panel->ArrowClick("right");
    panel->ArrowClick("right");
    rt.Advance(0.5);
    // Taken before the removal, with the scroll already at rest, so that a later difference could
    // come only from the removal. Item 3 has index 2 and start 2 before it, index 1 and start 1
    // after it: place 0 both times.
    const double third_x = Hub(3).X(), sixth_x = Hub(6).X();
    rt.Call([&] { panel->DeleteObject(Item(c.removed)); });
    EXPECT_EQ(panel->WindowStart(), 1);
    EXPECT_EQ(Places(), c.places);
    EXPECT_FALSE(rt.scene().Exists(Item(c.removed)));
    EXPECT_FALSE(rt.scene().Exists(int_itempanel::Hub(Item(c.removed))));
    rt.Advance(0.3);
    if (c.removed == 1) {
      // Left of the window: the visible items stay where they are.
      EXPECT_EQ(Hub(3).X(), third_x);
      EXPECT_EQ(Hub(6).X(), sixth_x);
    }
    // Not on the panel, or the panel hidden: nothing happens.
    panel->DeleteObject(Item(c.removed));
    EXPECT_EQ(panel->Items().size(), 11u);
  }
}

TEST_F(ItemPanelTest, HintPicksAVisibleItemOfTheFirstSeven) {
  ShowItems(12);
  panel->ArrowClick("right");
  rt.random().Seed(7);
  std::set<std::string> picked;
  // The choice is random, so the seed makes the run repeatable and 200 draws give all six
  // candidates the chance to appear.
  for (int k = 0; k < 200; ++k) rt.Call([&] { panel->ShowHoHint(); });
  for (const rt::Value& h : hints) {
    ASSERT_EQ(h.size(), 2u);
    // The panel item first, then the scene object, each with its screen position.
    EXPECT_EQ(rt::Str(h[0]["obj_name"]), "itm_" + rt::Str(h[1]["obj_name"]).substr(4));
    picked.insert(rt::Str(h[1]["obj_name"]));
  }
  // The window shows items 2 to 8, while candidates come from the first seven of the list, 1 to 7.
  // Only 2 to 7 are in both: item 1 is scrolled out, and item 8 is visible but too far down the
  // list.
  EXPECT_EQ(picked, (std::set<std::string>{Hint(2), Hint(3), Hint(4), Hint(5), Hint(6), Hint(7)}));
  const rt::Vec2 at = rt.scene().WorldPos(Hint(3));
  for (const rt::Value& h : hints) {
    if (rt::Str(h[1]["obj_name"]) == Hint(3)) {
      EXPECT_EQ(rt::Num(h[1]["pos_x"]), at.x);
    }
  }
  EXPECT_TRUE(sent.empty());
}

TEST_F(ItemPanelTest, PairHintPointsAtTheFirstGroupThatExists) {
  rt.Call([&] {
    rt.scene().Create(Item(1), "obj_trunk_items", rt::Kind::Sprite);
    rt.scene().Create("spr_pair_b", "ho_trunk");
    // Here the hint is a list of groups instead of one name. "spr_pair_a" is never created, so the
    // first group is passed over and "spr_pair_b" is taken; the payload then has one entry,
    // without the panel item in front.
    const rt::Value groups =
        rt::Value::array({rt::Value::array({"spr_pair_a", "x"}), rt::Value::array({"spr_pair_b", "y"})});
    rt::Value items = rt::Value::array({{{"name", Item(1)}, {"marked", 0}, {"hint", groups}}});
    gi->ItemPanelShow(items);
    panel->ShowHoHint();
  });
  ASSERT_EQ(hints.size(), 1u);
  ASSERT_EQ(hints[0].size(), 1u);
  EXPECT_EQ(hints[0][0]["obj_name"], "spr_pair_b");
}

TEST_F(ItemPanelTest, HiddenPanelAndEmptyListGiveNoHint) {
  // Nothing has been shown yet, so the request is dropped silently. An open panel with an empty
  // list answers differently: it reports that there is nothing to hint at.
  rt.Call([&] { panel->ShowHoHint(); });
  EXPECT_TRUE(hints.empty() && sent.empty());
  rt.Call([&] { gi->ItemPanelShow(rt::Value::array()); });
  rt.Call([&] { panel->ShowHoHint(); });
  EXPECT_EQ(sent, std::vector<std::string>{game::ev::Event_HoHint_NoObjects});
  // The empty list finishes the scene; a hidden panel does not.
  rt.Call([&] { panel->TryCompleteHo(); });
  EXPECT_EQ(sent.back(), game::ev::Event_DialogHo_Show);
  rt.Call([&] { gi->ItemPanelHide(); });
  sent.clear();
  rt.Call([&] { panel->TryCompleteHo(); });
  EXPECT_TRUE(sent.empty());
}

TEST_F(ItemPanelTest, HidingGivesTheItemsBackToTheScene) {
  ShowItems(9);
  rt.Advance(1.3);
  rt.O(Item(9)).SetInput(true);
  rt.Call([&] { panel->DeleteObject(Item(1)); });
  rt.Call([&] { gi->ItemPanelHide(); });
  // Hidden at once: no list, no input; the holders go when the fall has ended.
  EXPECT_TRUE(panel->AlreadyHide());
  EXPECT_TRUE(panel->Items().empty());
  EXPECT_FALSE(rt.O("int_itempanel").Input());
  EXPECT_TRUE(rt.scene().Exists(int_itempanel::Hub(Item(2))));
  // A click during the fall meets an empty list and has to pass without harm to the holders still
  // falling.
  panel->ArrowClick("left");
  rt.Advance(1.3);
  EXPECT_FALSE(rt.O("int_itempanel").Visible());
  EXPECT_FALSE(rt.O("int_itempanel").Active());
  EXPECT_EQ(rt.O("int_itempanel_impl").Y(), 830);
  for (int k = 2; k <= 9; ++k) {
    EXPECT_EQ(rt.O(Item(k)).Parent(), "obj_trunk_items") << k;
    EXPECT_FALSE(rt.scene().Exists(int_itempanel::Hub(Item(k)))) << k;
  }
  // Their own handlers are back: the panel no longer reacts to them.
  const rt::BoundHandler* drop = rt.scene().GetHandler(Item(9), rt::InputEvent::Drop);
  EXPECT_TRUE(drop == nullptr || !*drop);
  // HoItems keeps the list as it was handed over: nine entries, although item 1 was removed, while
  // Items is already empty. This is what lets a scene show the panel again after hiding it.
  EXPECT_EQ(panel->HoItems().size(), 9u);
}

TEST_F(ItemPanelTest, ShowDuringTheFallLosesNoItem) {
  ShowItems(3);
  rt.Advance(1.3);
  rt.Call([&] { gi->ItemPanelHide(); });
  // 0.4 seconds is in the middle of the fall, so its ending is still to come when the panel is
  // shown again. That ending must not hide the panel or take the items out of their new frames,
  // hence the long wait before the checks.
  rt.Advance(0.4);
  rt::Value items = panel->HoItems();
  rt.Call([&] { gi->ItemPanelShow(items); });
  rt.Advance(2);
  EXPECT_FALSE(panel->AlreadyHide());
  EXPECT_TRUE(rt.O("int_itempanel").Visible());
  EXPECT_TRUE(rt.O("int_itempanel").Input());
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(rt.O(Item(k)).Parent(), int_itempanel::Frame(Item(k))) << k;
}

TEST_F(ItemPanelTest, NewListReplacesTheOldWithoutAnimation) {
  ShowItems(2);
  rt.Advance(1.3);
  rt.Call([&] {
    panel->DeleteObject(Item(1));
    panel->DeleteObject(Item(2));
  });
  // Serves as a probe: a rise turns input on when it ends, so input that is still off two seconds
  // later shows that the new list came without one.
  rt.O("int_itempanel").SetInput(false);
  rt.Call([&] {
    rt.scene().Create("itm_trunk_n1", "obj_trunk_items", rt::Kind::Sprite);
    gi->ItemPanelSetNewItem(rt::Value::array({{{"name", "itm_trunk_n1"}, {"marked", 0}, {"hint", "x"}}}));
  });
  EXPECT_EQ(ui->itempanel.countdown, 1);
  EXPECT_EQ(panel->Items(), std::vector<std::string>{"itm_trunk_n1"});
  EXPECT_EQ(rt.O(int_itempanel::Hub("itm_trunk_n1")).Alpha(), 1);
  rt.Advance(2);
  EXPECT_FALSE(rt.O("int_itempanel").Input());
  EXPECT_EQ(rt.O("int_itempanel_impl").Y(), 646);
}

TEST_F(ItemPanelTest, DeveloperSpaceKeyAsksForTheCompletionDialog) {
  // The panel was never shown in this test, so the key's request does not depend on an open panel,
  // unlike TryCompleteHo. A different key code sends nothing.
  rt.Call([&] { rt.bus().Send(rt::msg::kCheatKey, {{"key", 13}}); });
  EXPECT_TRUE(sent.empty());
  rt.Call([&] { rt.bus().Send(rt::msg::kCheatKey, {{"key", 32}}); });
  EXPECT_EQ(sent, std::vector<std::string>{game::ev::Event_DialogHo_Show});
}

// The use-items scene: a found item stays on the panel, is dragged onto the scene and flies back
// from a wrong place; a right place uses it up.
class UseItemsTest : public ItemPanelTest {
 protected:
  void SetUp() override {
    ItemPanelTest::SetUp();
    scene->use_ho_items = true;
    rt.Call([&] { Cmn().InitHo("trunk"); });
    rt.scene().Create("obj_place", "ho_trunk", rt::Kind::Sprite);
    // Has to be set before ShowItems, which calls it for each item while the item's handlers are
    // still its own. The drop handler put here is the one the panel later passes a drop on to.
    on_make = [this](int k) {
      const std::string second = Hint(k) + "_2";
      rt.scene().Create(second, "ho_trunk", rt::Kind::Sprite);
      rt.O(second).SetAlpha(0);
      // The scene's use operation: only a right place takes the item.
      rt.scene().SetHandler(Item(k), rt::InputEvent::Drop,
                            {[this, k](const rt::Pointer&) {
                               if (right_place) Cmn().HoItemUse("i" + std::to_string(k));
                               else ++drops_missed;
                             },
                             "ho_trunk", "use_i"});
    };
    ShowItems(3);
    rt.Advance(1.3);
  }
  bool right_place = false;
  int drops_missed = 0;
};

TEST_F(UseItemsTest, FoundItemBecomesUsableAndFliesBackFromAWrongPlace) {
  rt.O(Item(1)).SetInput(false);
  rt.Call([&] { Cmn().HoItemFind(Hint(1)); });
  // Finding does not lower the count in a use-items scene; it stays 3 until the item is used.
  EXPECT_EQ(ui->itempanel.countdown, 3);
  rt.Advance(1);
  // Landed: the scene object is gone, the item shows its second picture and can be dragged.
  EXPECT_FALSE(rt.scene().Exists(Hint(1)));
  EXPECT_TRUE(rt.O(Item(1)).Input());
  EXPECT_EQ(rt.O("spr_trunk_i1_2").Alpha(), 1);
  // Found and waiting for its use: no hint for it any more.
  rt.random().Seed(3);
  // Items 2 and 3 are still to be found, so hints keep coming and the check below has something to
  // look at.
  for (int k = 0; k < 50; ++k) rt.Call([&] { panel->ShowHoHint(); });
  for (const rt::Value& h : hints) EXPECT_NE(rt::Str(h[1]["obj_name"]), Hint(1));

  rt.input().DragStart(Item(1));
  EXPECT_EQ(panel->Dragging(), Item(1));
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_NULL);
  EXPECT_FALSE(rt.O("obj_int_inventory").Input());
  // A long hold changes nothing: the dragged item keeps its input until it is dropped.
  rt.Advance(1);
  EXPECT_TRUE(rt.O(Item(1)).Input());
  rt.input().Drop(Item(1), "obj_place");
  EXPECT_EQ(drops_missed, 1);
  EXPECT_TRUE(rt.O("obj_int_inventory").Input());
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_DEFAULT);
  // Input is off for the whole flight back, so the item can't be grabbed in the air. The flight
  // takes more than 0.5 and at most 1 second.
  EXPECT_FALSE(rt.O(Item(1)).Input());
  rt.Advance(0.5);
  EXPECT_FALSE(rt.O(Item(1)).Input());
  rt.Advance(0.5);
  // Back in its place, and draggable again.
  EXPECT_TRUE(rt.O(Item(1)).Input());
  EXPECT_EQ(rt.O(int_itempanel::Frame(Item(1))).X(), 0);
  EXPECT_EQ(rt.O(int_itempanel::Frame(Item(1))).Scale().x, 0.62);

  right_place = true;
  rt.input().DragStart(Item(1));
  rt.Advance(1);
  rt.input().Drop(Item(1), "obj_place");
  // The use takes effect within the drop itself: count, item and holder are checked without any
  // time advanced.
  EXPECT_EQ(ui->itempanel.countdown, 2);
  EXPECT_FALSE(rt.scene().Exists(Item(1)));
  EXPECT_FALSE(rt.scene().Exists(int_itempanel::Hub(Item(1))));
  EXPECT_EQ(panel->Items(), (std::vector<std::string>{Item(2), Item(3)}));
  EXPECT_FALSE(panel->Dragging());
  // A use-items scene decides its own completion.
  EXPECT_TRUE(sent.empty());
}

TEST_F(UseItemsTest, RemovingTheDraggedItemGivesThePointerAndTheBarBack) {
  // Makes the item draggable directly, without the find that would normally come first.
  rt.O(Item(2)).SetInput(true);
  rt.input().DragStart(Item(2));
  ASSERT_EQ(panel->Dragging(), Item(2));
  // No drop will ever arrive for this item, so the removal has to do the drop's clearing up: end
  // the drag, restore the cursor, reopen the inventory bar and leave no flight running on the
  // frame.
  rt.Call([&] { panel->DeleteObject(Item(2)); });
  EXPECT_FALSE(panel->Dragging());
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_DEFAULT);
  EXPECT_TRUE(rt.O("obj_int_inventory").Input());
  EXPECT_FALSE(rt.clock().IsFlying(int_itempanel::Frame(Item(2))));
  rt.Advance(2);
  EXPECT_FALSE(rt.scene().Exists(Item(2)));
}

TEST_F(ItemPanelTest, FindOfAPictureListRemovesItAndFinishesTheList) {
  ShowItems(2);
  rt.Advance(1.3);
  rt.Call([&] { Cmn().HoItemFind(Hint(1)); });
  // The scene object stops taking input as soon as it is found, so a second click during the
  // flight can't find it twice. The item leaves the list only when the flight has landed.
  EXPECT_FALSE(rt.O(Hint(1)).Input());
  rt.Advance(1);
  EXPECT_FALSE(rt.scene().Exists(Hint(1)));
  EXPECT_EQ(panel->Items(), std::vector<std::string>{Item(2)});
  EXPECT_TRUE(sent.empty());
  rt.Call([&] { Cmn().HoItemFind(Hint(2)); });
  rt.Advance(1);
  EXPECT_TRUE(panel->Items().empty());
  // Counted, not just looked for: emptying the list has to ask for the dialog exactly once.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), game::ev::Event_DialogHo_Show), 1);
}

TEST_F(ItemPanelTest, FindWhoseObjectIsGoneIsHandedOverAtOnce) {
  ShowItems(1);
  // With no object to fly there is no animation whose end could remove the item, so it has to
  // leave the list within the call; otherwise the scene could never be completed.
  rt.Call([&] { look->HoItemContourFindAnim("spr_missing", Item(1), 0, false); });
  EXPECT_TRUE(panel->Items().empty());
}

// Adds nothing to the fixture; it gives the tests of the panel's look a suite name of their own.
class ItemPanelLookTest : public ItemPanelTest {};

TEST_F(ItemPanelLookTest, HoverAndArrowFadesMoveAtOneSpeed) {
  ShowItems(1);
  rt.Advance(1.3);
  const std::string frame = int_itempanel::Frame(Item(1));
  // Starts halfway between rest, 0.62, and the hover size, 0.72. The remaining 0.05 takes 0.15
  // seconds, a third of a unit per second, so a hover that begins midway is shorter, not slower.
  rt.O(frame).SetScale(0.67, 0.67);
  rt.Call([&] { look->ItemMouseEnterAnim(frame, "item_menter"); });
  rt.Advance(0.14);
  EXPECT_LT(rt.O(frame).Scale().x, 0.72);
  rt.Advance(0.01);
  EXPECT_DOUBLE_EQ(rt.O(frame).Scale().x, 0.72);

  const std::string focus = "spr_int_itempanel_btn_right_focus";
  rt.O(focus).SetAlpha(0.4);
  // One item shows no arrow, so it is switched on by hand for the pointer to reach it.
  rt.O("obj_int_itempanel_btn_right").SetVisible(true).SetInput(true);
  rt.input().Enter("obj_int_itempanel_btn_right");
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_HAND);
  // A full fade takes 0.3 seconds. From 0.4 up to 1 is 0.6 of it, 0.18 seconds, and from 0.4 down
  // to 0 is 0.12; both pairs of steps stop just before and just after that time.
  rt.Advance(0.17);
  EXPECT_LT(rt.O(focus).Alpha(), 1);
  rt.Advance(0.011);
  EXPECT_DOUBLE_EQ(rt.O(focus).Alpha(), 1);
  rt.O(focus).SetAlpha(0.4);
  rt.input().Leave("obj_int_itempanel_btn_right");
  rt.Advance(0.11);
  EXPECT_GT(rt.O(focus).Alpha(), 0);
  rt.Advance(0.011);
  EXPECT_DOUBLE_EQ(rt.O(focus).Alpha(), 0);
}

TEST_F(ItemPanelLookTest, EnteringMoveGrowsTheHolderIn) {
  rt.scene().Create("hub_test", "obj_int_itempanel");
  // The state of a holder parked on the right: one step beyond place 6, with no size and
  // transparent. The move has to bring position, scale and alpha to their ends together within 0.3
  // seconds.
  rt.O("hub_test").SetPos(700, 16).SetScale(0, 0).SetAlpha(0);
  look->ItemMoveAnim("hub_test", 2, 600, 6, "item_move_x");
  rt.Advance(0.3);
  EXPECT_EQ(rt.O("hub_test").X(), 600);
  EXPECT_EQ(rt.O("hub_test").Y(), 6);
  EXPECT_NEAR(rt.O("hub_test").Scale().x, 1, 1e-9);
  EXPECT_NEAR(rt.O("hub_test").Alpha(), 1, 1e-9);
  // The other tests build on these two values: 1.3 seconds is enough for a rise or a fall, and 646
  // is the height of the raised panel.
  EXPECT_EQ(look->MOVE_ANIM_TIME_END, 1.2);
  EXPECT_EQ(look->MOVE_ANIM_POS_Y_TOP, 646);
}

}  // namespace
}  // namespace interface_test
