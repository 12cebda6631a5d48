#include <gtest/gtest.h>

#include "game/shared/cheater/cheater.h"
#include "interface_fixture.h"

namespace interface_test {
namespace {

using game::interface;

TEST_F(UiTest, NeutralAnswersWithoutWidgets) {
  rt.scene().Create("int_inventory", rt::Scene::kInterface);
  rt.bus().Record(true);

  EXPECT_TRUE(ui->InventoryAutoHideGet());
  EXPECT_EQ(ui->ButtonHintGetTime(), 0);
  EXPECT_EQ(ui->ButtonSkipGetTime(), 0);
  EXPECT_EQ(ui->GetCurrentComplexInv(), "");
  bool arrived = false;
  ui->InventoryItemAdd("inv_key", "", [&] { arrived = true; });
  EXPECT_FALSE(arrived);
  // Without a bar there is no choice of the player's to record.
  rt.State()["inventory_autohide"] = false;
  // The getter answered true above for want of a bar; saving that answer would overwrite the
  // stored false.
  ui->InventoryAutoHideSave();
  EXPECT_EQ(rt.State()["inventory_autohide"], false);

  // The item panel's own effects happen without the panel.
  ui->ItemPanelShow(rt::Value::array({"a", "b", "c"}));
  EXPECT_EQ(ui->itempanel.countdown, 3);
  EXPECT_FALSE(O("int_inventory").Input());
  // back() on an empty list is undefined, so an empty one must end the test here.
  ASSERT_FALSE(rt.bus().Sent().empty());
  EXPECT_EQ(rt.bus().Sent().back().first, rt::msg::kZoom);
  EXPECT_EQ(rt.bus().Sent().back().second["zoom"], true);
  ui->ItemPanelHide();
  EXPECT_TRUE(O("int_inventory").Input());
  EXPECT_EQ(rt.bus().Sent().back().second["zoom"], false);

  // Everything else forwards to nothing, and nothing breaks.
  ui->TutorialShow("str_tip");
  EXPECT_FALSE(rt.scene().Exists("tmr_int_tutorial"));
  ui->DialogVideoShow("vid_x");
  EXPECT_FALSE(O("int_inventory").Input());
  ui->DialogVideoHide();
  EXPECT_TRUE(O("int_inventory").Input());
  ui->TaskPanelHide();
  ui->DialogHoShow();
  ui->DialogShow("str_x");
  ui->ButtonInfoHide();
  ui->StrategyGuideShow();
  ui->WindowShow("", "", "wnd_x");
  ui->WindowHide("wnd_x");
  ui->ConstructFrameSubroom(100, 100);
  ui->CheaterUpdateRoom("rm_x");
  ui->InventoryAutoHideLoad();
  ui->PopupShow("str_y");
  ui->MapShow();
  EXPECT_TRUE(O("int_inventory").Visible());
}

class FacadeTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // After the game's own registrations, so the stand-ins replace the real widgets.
    const std::string dir = "assets/shared/interface/";
    RegisterFake<FakeInventory>(rt.modules(), dir + "int_inventory", "int_inventory");
    RegisterFake<FakeLock>(rt.modules(), dir + "int_button_lock", "int_button_lock");
    RegisterFake<FakeTaskPanel>(rt.modules(), "assets/interface/int_taskpanel", "int_taskpanel");
    RegisterFake<FakeTaskHeader>(rt.modules(), dir + "int_taskheader", "int_taskheader");
    RegisterFake<FakeItemPanel>(rt.modules(), "assets/interface/int_itempanel", "int_itempanel");
    RegisterFake<FakeSkip>(rt.modules(), dir + "int_button_skip", "int_button_skip");
    RegisterFake<FakeHint>(rt.modules(), dir + "int_button_hint", "int_button_hint");
    RegisterFake<FakeDialog>(rt.modules(), dir + "int_dialog", "int_dialog");
    RegisterFake<FakeInfo>(rt.modules(), dir + "int_button_info", "int_button_info");
    RegisterFake<FakeComplexInv>(rt.modules(), dir + "int_complex_inv", "int_complex_inv");
    RegisterFake<FakeTutorial>(rt.modules(), dir + "int_tutorial", "int_tutorial");
    RegisterFake<FakeGuide>(rt.modules(), dir + "int_strategy_guide", "int_strategy_guide");
    rt.scene().Create("int_inventory", rt::Scene::kInterface);
  }
  template <class T>
  T* Get(const std::string& name) {
    return rt.modules().Get<T>(name);
  }
};

TEST_F(FacadeTest, AutoHideSwitchRoundTrip) {
  ui->WidgetAdd(game::InterfaceWidget_Inventory, 2);
  ui->ButtonLockAdd();
  Calls();
  struct Case {
    rt::Value stored;
    bool on;
  };
  // Anything but false and none counts as on; the hint engine stores 1.
  const Case cases[] = {{1, true}, {true, true}, {false, false}, {nullptr, false}, {0, true}, {"x", true}};
  for (const Case& c : cases) {
    rt.State()["inventory_autohide"] = c.stored;
    // Assigning null would leave the key in place, so it is erased to test a missing entry.
    if (c.stored.is_null()) rt.State().erase("inventory_autohide");
    ui->InventoryAutoHideLoad();
    const std::string on = c.on ? "1" : "0";
    // The last argument of SetAutohide is 1 when the choice is loaded and 0 when it is switched,
    // as at the end of this test; the lock button follows in both cases.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"int_inventory SetAutohide " + on + " 1", "int_button_lock SetLock " + on}))
        << c.stored.dump();
  }
  // The save reads the bar's present value, so a change made behind the facade's back must reach
  // the state. The toggle below then turns this false into true.
  Get<FakeInventory>("int_inventory")->autohide = false;
  ui->InventoryAutoHideSave();
  EXPECT_EQ(rt.State()["inventory_autohide"], false);
  // The lock button's toggle, as the core does it.
  ui->InventoryAutoHideSet(!ui->InventoryAutoHideGet());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"int_inventory SetAutohide 1 0", "int_button_lock SetLock 1"}));
}

TEST_F(FacadeTest, InventoryForwarding) {
  ui->WidgetAdd(game::InterfaceWidget_Inventory, 2);
  Calls();
  ui->InventoryOpen();
  ui->InventoryClose();
  ui->InventoryShowObject("inv_key");
  ui->InventoryItemRemove("inv_key");
  bool arrived = false;
  rt.scene().Create("key");
  ui->InventoryItemAdd("inv_key", "key", [&] { arrived = true; });
  EXPECT_TRUE(arrived);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"int_inventory Show 1", "int_inventory Hide 0",
                                               "int_inventory ShowObject inv_key", "int_inventory DeleteObject inv_key",
                                               "int_inventory AddObject inv_key from 'key'"}));
  EXPECT_TRUE(rt.scene().Exists("key"));
}

TEST_F(FacadeTest, CheatPanelBulkRunTakesItemsWithoutFlight) {
  ui->WidgetAdd(game::InterfaceWidget_Inventory, 2);
  auto* panel = dynamic_cast<game::cheater*>(rt.modules().Load(game::cheater::kPath));
  ASSERT_NE(panel, nullptr);
  // The flag is set by hand to act out a bulk run. In that state the facade passes the item on
  // without its source name, and the source object is gone when the call returns.
  panel->is_progress_executing_now = true;
  rt.scene().Create("key");
  Calls();
  ui->InventoryItemAdd("inv_key", "key");
  EXPECT_FALSE(rt.scene().Exists("key"));
  EXPECT_EQ(Calls(), std::vector<std::string>{"int_inventory AddObject inv_key from ''"});
}

TEST_F(FacadeTest, TaskPanelHideTakesTheHeaderPathWhenLoaded) {
  ui->WidgetAdd(game::InterfaceWidget_Inventory, 2);
  ui->WidgetAdd(game::InterfaceWidget_TaskPanel, 3, "assets/interface/int_taskpanel");
  // Starts from a hidden inventory, so the facade has to bring it back: input and visibility
  // return at once, and alpha climbs over 0.6 s, reaching 0.5 after 0.3 s.
  O("int_inventory").SetInput(false).SetVisible(false).SetAlpha(0);
  Calls();
  ui->TaskPanelHide();
  EXPECT_EQ(Calls(), std::vector<std::string>{"int_taskpanel Hide 0"});
  EXPECT_TRUE(O("int_inventory").Input());
  EXPECT_TRUE(O("int_inventory").Visible());
  rt.Advance(0.3);
  EXPECT_NEAR(O("int_inventory").Alpha(), 0.5, 1e-9);

  // A loaded header changes the route of the same call: the header hides first, then inventory and
  // task panel get HideForTaskHeader in place of the plain Hide.
  ui->WidgetAdd(game::InterfaceWidget_TaskHeader, 1);
  Calls();
  ui->TaskPanelHide();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"int_taskheader Hide", "int_inventory HideForTaskHeader",
                                               "int_taskpanel HideForTaskHeader"}));
  // The facade joins tsk, balcony and rich with underscores into the mark's id; the last argument
  // is 0 to unmark and 1 to mark.
  ui->TaskPanelTaskUnmark("balcony", "rich");
  ui->TaskPanelTaskMark("balcony", "rich");
  ui->TaskPanelHoHintShow();
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"int_taskpanel SetTaskMark tsk_balcony_rich 0",
                                      "int_taskpanel SetTaskMark tsk_balcony_rich 1", "int_taskpanel ShowHoHint"}));
}

TEST_F(FacadeTest, TaskListRecords) {
  std::vector<game::TaskRecord> list;
  // Records are appended in call order to the caller's own list. The hint groups may be left out;
  // here two groups, of two names and one, give a hint size of 2.
  interface::TaskPanelTaskAdd(list, "rich", 6, 1, {{"obj_a", "obj_b"}, {"obj_c"}});
  interface::TaskPanelTaskAdd(list, "bookmark", 1, 0);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "rich");
  EXPECT_EQ(list[0].count, 6);
  EXPECT_EQ(list[0].marked, 1);
  EXPECT_EQ(list[0].hint.size(), 2u);
  EXPECT_EQ(list[1].name, "bookmark");
  EXPECT_EQ(interface::TaskPanelGetTaskId("balcony", "rich"), "tsk_balcony_rich");
}

TEST_F(FacadeTest, ItemPanelCountdownAndForwarding) {
  ui->WidgetAdd(game::InterfaceWidget_ItemPanel, 3, "assets/interface/int_itempanel");
  Calls();
  ui->ItemPanelShow(rt::Value::array({"a", "b"}));
  EXPECT_EQ(ui->itempanel.countdown, 2);
  // Acts out one item found, which leaves 1. The next show starts again from its own list and sets
  // 4 instead of adding to the rest.
  ui->itempanel.countdown -= 1;
  ui->ItemPanelShow(rt::Value::array({"a", "b", "c", "d"}));
  EXPECT_EQ(ui->itempanel.countdown, 4);
  ui->ItemPanelTryToComplete();
  ui->ItemPanelHide();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"int_itempanel Show 2 0", "int_itempanel Show 4 0",
                                               "int_itempanel TryCompleteHo", "int_itempanel Hide"}));
}

TEST_F(FacadeTest, RechargeShares) {
  ui->WidgetAdd(game::InterfaceWidget_BtnHint, 4);
  ui->WidgetAdd(game::InterfaceWidget_BtnSkip, 5);
  EXPECT_EQ(ui->ButtonHintGetTime(), 0.25);
  // No charging reload yet.
  EXPECT_EQ(ui->ButtonSkipGetTime(), 0);

  // The full time the button's Reload records in its base is what the share is read against.
  ui->ButtonSkipReload(0.4);
  // The share is the time left over the full time. 0.4 of a 10 s full time is 4 s; after 1 s, 3 s
  // are left, and 3 / 10 = 0.3. Another 5 s run it out, giving 0.
  rt.Advance(1);
  EXPECT_NEAR(ui->ButtonSkipGetTime(), 0.3, 1e-9);
  rt.Advance(5);
  EXPECT_EQ(ui->ButtonSkipGetTime(), 0);
  // The second argument multiplies the full time: 2 makes it 20 s, so half is 10 s, and after 5 s
  // the share is 5 / 20 = 0.25.
  ui->ButtonSkipReload(0.5, 2);
  rt.Advance(5);
  EXPECT_NEAR(ui->ButtonSkipGetTime(), 0.25, 1e-9);
  // A zero full time counts as no charging reload.
  ui->ButtonSkipReload(0.5, 0);
  EXPECT_EQ(ui->ButtonSkipGetTime(), 0);

  Calls();
  ui->ButtonSkipReload(0.5);
  ui->ButtonSkipShow();
  ui->ButtonSkipHide();
  ui->ButtonHintReload(0.5);
  ui->ButtonHintShow();
  ui->ButtonHintHide();
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"int_button_skip Reload 0.5 1", "int_button_skip Show", "int_button_skip Hide",
                                      "int_button_hint Reload 0.5", "int_button_hint Show", "int_button_hint Hide"}));
}

TEST_F(FacadeTest, InfoButtonHideAlsoClosesThePlainDialog) {
  ui->WidgetAdd(game::InterfaceWidget_BtnInfo, 6);
  ui->WidgetAdd(game::InterfaceWidget_Dialog);
  Calls();
  ui->DialogShow("info_rm_square");
  ui->ButtonInfoHide();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"int_dialog Show info_rm_square 512 384", "int_button_info Hide",
                                               "int_dialog Hide"}));
}

TEST_F(FacadeTest, CurrentComplexItemOnlyWhenFullyShown) {
  ui->ComplexInvAdd();
  auto* inv = Get<FakeComplexInv>("int_complex_inv");
  EXPECT_EQ(ui->GetCurrentComplexInv(), "");
  inv->on_screen = true;
  EXPECT_EQ(ui->GetCurrentComplexInv(), "inv_complex_box");
}

TEST_F(FacadeTest, StrategyGuidePage) {
  ui->WidgetAdd(game::InterfaceWidget_StrategyGuide);
  Calls();
  ui->StrategyGuideShow();
  // With no stored page the guide was given -1; the stored 7 is used next, and an explicit 3 wins
  // over it.
  rt.State()["strategy_guide_page"] = 7;
  ui->StrategyGuideShow();
  ui->StrategyGuideShow(3);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"int_strategy_guide Show -1", "int_strategy_guide Show 7",
                                               "int_strategy_guide Show 3"}));
}

TEST_F(FacadeTest, TutorialWaitsForTheOldBubble) {
  ui->WidgetAdd(game::InterfaceWidget_Tutorial, 310);
  auto* bubble = Get<FakeTutorial>("int_tutorial");
  bubble->active = true;
  Calls();
  ui->TutorialShow("str_a", true);
  // The bubble still counts as active, so each request asks it to hide and is put off; this later
  // one replaces str_a.
  ui->TutorialShow("str_b", true, 100, 200);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"int_tutorial Hide", "int_tutorial Hide"}));
  EXPECT_EQ(O("tmr_int_tutorial").Parent(), game::InterfaceWidget_Top_Name);
  // The waiting request is looked at again every 0.1 s. While the bubble is active the hide is
  // repeated; once the flag is off the waiting text is shown and the checks end.
  rt.Advance(0.1);
  EXPECT_EQ(Calls(), std::vector<std::string>{"int_tutorial Hide"});
  bubble->active = false;
  rt.Advance(0.1);
  // Only the latest request is shown, once.
  EXPECT_EQ(Calls(), std::vector<std::string>{"int_tutorial Show str_b 1 100,200 null"});
  rt.Advance(1);
  EXPECT_TRUE(Calls().empty());

  // Arrows kept for a text id are used once.
  ui->tutorial_arrows_show["str_c"] = rt::Value::array({1});
  ui->TutorialShow("str_c");
  ui->TutorialShow("str_c");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"int_tutorial Show str_c 0 512,384 [1]",
                                               "int_tutorial Show str_c 0 512,384 null"}));
}

TEST_F(UiTest, FocusFadesRunAtFullFadeSpeed) {
  rt.scene().Create("spr_button_x_focus", "", rt::Kind::Sprite);
  rt::Obj focus = O("spr_button_x_focus");
  // A full fade takes 0.3 s and a shorter way takes less: 0.4 down to 0 is 0.12 s, between the
  // checks at 0.119 s and 0.121 s. The way up from 0.4 covers 0.6 and takes 0.18 s.
  focus.SetAlpha(0.4);
  // The focus picture's name is worked out from the button's: obj_button_x leads to
  // spr_button_x_focus.
  ui->ButtonMouseLeaveAnim("obj_button_x");
  EXPECT_EQ(rt.input().Cursor(), 1);
  rt.Advance(0.119);
  EXPECT_GT(focus.Alpha(), 0);
  rt.Advance(0.002);
  EXPECT_NEAR(focus.Alpha(), 0, 1e-9);

  focus.SetAlpha(0.4);
  ui->ButtonMouseEnterAnim("obj_button_x");
  EXPECT_EQ(rt.input().Cursor(), 4);
  rt.Advance(0.179);
  EXPECT_LT(focus.Alpha(), 1);
  rt.Advance(0.002);
  EXPECT_NEAR(focus.Alpha(), 1, 1e-9);
  // A focus picture that is not there is no matter.
  ui->ButtonMouseEnterAnim("obj_none");
}

TEST(EnableZoom, OnlyTabletsOfOnePlatformAmongMobiles) {
  struct Case {
    const char* platform;
    bool tablet;
    bool sent;
  };
  // The pc case sends the zoom message without being a tablet; of the mobile ones the ios tablet
  // sends it, the ios phone and the android tablet do not.
  const Case cases[] = {{"pc", false, true}, {"ios", true, true}, {"ios", false, false}, {"android", true, false}};
  for (const Case& c : cases) {
    rt::Options o = Opts();
    o.platform = c.platform;
    rt::Runtime rt(o);
    game::RegisterModules(rt.modules());
    rt.device().platform = c.platform;
    rt.device().tablet = c.tablet;
    auto* ui = dynamic_cast<game::interface*>(rt.modules().Load(game::interface::kPath));
    ui->Init();
    // Recording starts after Init, so whatever Init sends is not counted.
    rt.bus().Record(true);
    ui->EnableZoom(true);
    EXPECT_EQ(rt.bus().Sent().size(), c.sent ? 1u : 0u) << c.platform << c.tablet;
  }
}

}  // namespace
}  // namespace interface_test
