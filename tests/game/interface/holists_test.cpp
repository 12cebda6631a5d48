#include <gtest/gtest.h>

#include "../core/core_fixture.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/ho_scene.h"
#include "game/shared/hubs.h"
#include "interface_fixture.h"

namespace interface_test {
namespace {

using game::TaskRecord;

// A hidden-object scene that counts its completions.
class FakeScene : public game::GameModule, public game::ho_scene {
 public:
  // The exit room goes into the relations under this module's own name; the completion tests later
  // expect it as the saved current room.
  void Init() override { (*game().relations)[Name()]["exitroom"] = "rm_b"; }
  void HoComplete() override { R().trace().Line("fake " + Name() + " HoComplete"); }
};

// Chapter 1 with the scene "ho_trunk" (exit room rm_b) and stand-in panels, shown in the scene.
class HoListTest : public core_test::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    const std::string dir = "assets/shared/interface/";
    RegisterFake<FakeInventory>(rt.modules(), dir + "int_inventory", "int_inventory");
    RegisterFake<FakeTaskHeader>(rt.modules(), dir + "int_taskheader", "int_taskheader");
    RegisterFake<FakeTaskPanel>(rt.modules(), "assets/interface/int_taskpanel", "int_taskpanel");
    RegisterFake<FakeItemPanel>(rt.modules(), "assets/interface/int_itempanel", "int_itempanel");
    RegisterFake<FakeTaskPanelLook>(rt.modules(), "assets/interface/int_taskpanel_impl", "int_taskpanel_impl");
    RegisterFake<FakeItemPanelLook>(rt.modules(), "assets/interface/int_itempanel_impl", "int_itempanel_impl");
    game::Register<FakeScene>(rt.modules(), "assets/levels/level1/ho_trunk/mod_trunk", "ho_trunk");
    setup.rooms = {"rm_a", "rm_b", "ho_trunk"};
    setup.progress = {"win_trunk"};
    setup.before_load = [this](game::common& c) {
      auto* panels = rt.modules().Get<game::interface>("interface");
      // The header is optional because the facade shows a list differently without it. The flag is
      // read when the hook runs, not when the lambda is made.
      if (with_header) panels->WidgetAdd(game::InterfaceWidget_TaskHeader, 1);
      panels->WidgetAdd(game::InterfaceWidget_Inventory, 2);
      panels->WidgetAdd(game::InterfaceWidget_TaskPanel, 3, "assets/interface/int_taskpanel");
      panels->WidgetAdd(game::InterfaceWidget_ItemPanel, 3, "assets/interface/int_itempanel");
      for (const char* look : {"int_taskpanel_impl", "int_itempanel_impl"})
        rt.modules().Load(std::string("assets/interface/") + look);
      (void)c;
      rt.scene().Create("int_inventory", rt::Scene::kInterface);
    };
    Boot();
    NewProfileWithSave();
    EnterChapter("level1");
    rt.Call([this] { Cmn().GotoRoom("ho_trunk"); });
    // Gives the room change time to finish before the current room is asserted.
    rt.Advance(1.5);
    ASSERT_EQ(game::GetCurrentRoom(rt), "ho_trunk");
    gi = rt.modules().Get<game::interface_impl>("interface_impl");
    ui = rt.modules().Get<game::interface>("interface");
    ASSERT_TRUE(gi && ui);
    // Throws away the calls made while loading, so a test's first read starts empty.
    Calls();
  }
  std::vector<std::string> Calls() {
    std::vector<std::string> out;
    for (const auto& line : rt.trace().TakeNew())
      if (line.rfind("fake ", 0) == 0) out.push_back(line.substr(5));
    return out;
  }
  // A reference into the saved state, so assigning to it sets up the save that the next list is
  // built from.
  rt::Value& Rec() { return Std()["win_trunk"]; }
  FakeTaskPanel* Panel() { return rt.modules().Get<FakeTaskPanel>("int_taskpanel"); }
  // Rows are name, count and marked. The result has to be kept in a variable, since TaskPanelShow
  // edits the list it is given and the tests read the edited rows back.
  static std::vector<TaskRecord> Tasks(std::initializer_list<std::tuple<const char*, int, int>> rows) {
    std::vector<TaskRecord> list;
    for (auto [name, count, marked] : rows) game::interface::TaskPanelTaskAdd(list, name, count, marked);
    return list;
  }
  // Counts the scene's line wherever it stands, for tests that care how often the scene completed
  // and not about the order of the calls.
  int HoCompletes(const std::vector<std::string>& calls) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), "ho_trunk HoComplete"));
  }

  // Must be set before HoListTest::SetUp runs, because the chapter is loaded in there.
  bool with_header = true;
  game::interface_impl* gi = nullptr;
  game::interface* ui = nullptr;
};

// A start of 1 makes this a resumed scene, so saved progress is applied: three coins found of five
// leave 2, the lamp's done unmark drops its star, and the vase's undone one keeps it. The key has
// two finds for a count of 1 and stops at 0.
TEST_F(HoListTest, ResumedListLeavesOutSavedFindsAndLiftedMarks) {
  Rec() = {{"done", 0},
           {"start", 1},
           {"found",
            {{{"task", "coin"}, {"object", "spr_coin_1"}},
             {{"task", "coin"}, {"object", "spr_coin_2"}},
             {{"task", "coin"}, {"object", "spr_coin_3"}},
             {{"task", "key"}, {"object", "spr_key"}},
             {{"task", "key"}, {"object", "spr_key_again"}}}},
           {"unmark", {{"lamp", {{"done", 1}}}, {"vase", {{"done", 0}}}}}};
  auto list = Tasks({{"coin", 5, 0}, {"lamp", 1, 1}, {"vase", 1, 1}, {"key", 1, 0}});
  gi->TaskPanelShow(list);
  // A damaged save with more finds than objects counts the task as found, never below 0.
  EXPECT_EQ(FakeTaskPanel::Rows(list), "tsk_trunk_coin:2,tsk_trunk_lamp:1,tsk_trunk_vase:1*,tsk_trunk_key:0");
  // The countdown is the sum of the counts that are left: 2 + 1 + 1 + 0.
  EXPECT_EQ(gi->taskpanel_countdown, 4);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"int_taskheader Show", "int_inventory ShowForTaskHeader",
                                               "int_taskpanel ShowForTaskHeader " + FakeTaskPanel::Rows(list)}));
  // While the list is up the bar must not take presses.
  EXPECT_FALSE(rt.O("int_inventory").Input());
}

// With start at 0 the saved coin and the lifted lamp mark are both ignored, so the countdown is
// the full 2 + 1 = 3. Showing the list then sets start to 1, and a later visit counts as a resume.
TEST_F(HoListTest, FirstEntryKeepsTheListAndMarksTheSceneStarted) {
  // Finds of an earlier run do not count while the scene was never entered.
  Rec() = {{"done", 0},
           {"start", 0},
           {"found", {{{"task", "coin"}, {"object", "x"}}}},
           {"unmark", {{"lamp", {{"done", 1}}}}}};
  auto list = Tasks({{"coin", 2, 0}, {"lamp", 1, 1}});
  gi->TaskPanelShow(list);
  EXPECT_EQ(FakeTaskPanel::Rows(list), "tsk_trunk_coin:2,tsk_trunk_lamp:1*");
  EXPECT_EQ(gi->taskpanel_countdown, 3);
  EXPECT_EQ(Rec()["start"], 1);
}

// A record without a "stage" entry has one list, and its last find ends the scene.
TEST_F(HoListTest, SingleListCompletesOnceIntoTheExitRoom) {
  Rec() = {{"done", 0}, {"start", 0}};
  auto list = Tasks({{"coin", 2, 0}});
  gi->TaskPanelShow(list);
  Calls();
  gi->TaskPanelTaskComplete("trunk", "coin", "spr_coin_1");
  EXPECT_EQ(Calls(), std::vector<std::string>{"int_taskpanel CompleteTask tsk_trunk_coin spr_coin_1"});
  EXPECT_EQ(Rec()["done"], 0);
  gi->TaskPanelTaskComplete("trunk", "coin", "spr_coin_2");
  // The scene is completed before the panel hears of the last find; swapping the two steps would
  // fail here.
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"ho_trunk HoComplete", "int_taskpanel CompleteTask tsk_trunk_coin spr_coin_2"}));
  EXPECT_EQ(Rec()["done"], 1);
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_b");
  // A stray find after the end still reaches the panel but completes nothing again.
  gi->TaskPanelTaskComplete("trunk", "coin", "spr_coin_3");
  // The countdown is already 0, and it must neither fall to -1 nor set off a second completion.
  EXPECT_EQ(HoCompletes(Calls()), 0);
  EXPECT_EQ(gi->taskpanel_countdown, 0);
}

// The stage is a pair of current and last. Finishing the first list moves {1, 2} to {2, 2} without
// completing; finishing the second moves it to {3, 2}, past the last stage, and that completes the
// scene.
TEST_F(HoListTest, StagedSceneRaisesTheStageAndCompletesAfterTheLast) {
  Rec() = {{"done", 0}, {"start", 1}, {"stage", {1, 2}}};
  auto first = Tasks({{"coin", 1, 0}});
  gi->TaskPanelShow(first);
  gi->TaskPanelTaskComplete("trunk", "coin", "spr_coin");
  EXPECT_EQ(HoCompletes(Calls()), 0);
  EXPECT_EQ(Rec()["stage"], rt::Value({2, 2}));
  EXPECT_EQ(Rec()["done"], 0);

  auto second = Tasks({{"ring", 1, 0}, {"cup", 1, 0}});
  gi->TaskPanelSetNewTask(second);
  // Putting in the next list turns on input for the top lock, and the countdown starts again from
  // the new rows, 1 + 1.
  EXPECT_TRUE(rt.O(game::interface_impl::kTopLock).Input());
  EXPECT_EQ(gi->taskpanel_countdown, 2);
  // The two flags at the end are header and stage, both on for a follow-up list.
  EXPECT_EQ(Calls(), std::vector<std::string>{"int_taskpanel Show tsk_trunk_ring:1,tsk_trunk_cup:1 1 1"});
  gi->TaskPanelTaskComplete("trunk", "ring", "spr_ring");
  gi->TaskPanelTaskComplete("trunk", "cup", "spr_cup");
  EXPECT_EQ(HoCompletes(Calls()), 1);
  EXPECT_EQ(Rec()["stage"], rt::Value({3, 2}));
  // The completion step of the game services sets done and the exit room for a staged scene.
  EXPECT_EQ(Rec()["done"], 0);
}

// Here the stage is saved as an object with "current" and "last" instead of a pair, and both forms
// have to work. With "panel_doors" in the record, an emptied list is not enough: the panel's look
// is asked whether the door items are used, and its answer decides.
TEST_F(HoListTest, StageWaitsForTheLastDoorItem) {
  Rec() = {{"done", 0}, {"start", 1}, {"stage", {{"current", 1}, {"last", 2}}}, {"panel_doors", {3, 3, 2, 3}}};
  auto list = Tasks({{"coin", 1, 0}});
  gi->TaskPanelShow(list);
  Calls();
  gi->TaskPanelTaskComplete("trunk", "coin", "spr_coin");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"int_taskpanel_impl IsAllPanelDoorsItmUsed ho_trunk",
                                               "int_taskpanel CompleteTask tsk_trunk_coin spr_coin"}));
  EXPECT_EQ(Rec()["stage"]["current"], 1);
  EXPECT_EQ(Rec()["done"], 0);

  // The one coin was spent while the doors still said no, so a fresh list is shown before the find
  // is repeated. This time the stage goes from 1 to 2.
  rt.modules().Get<FakeTaskPanelLook>("int_taskpanel_impl")->doors_used = true;
  gi->TaskPanelShow(list = Tasks({{"coin", 1, 0}}));
  gi->TaskPanelTaskComplete("trunk", "coin", "spr_coin");
  EXPECT_EQ(Rec()["stage"]["current"], 2);
}

// No list has been shown, yet header, bar and panel each get one call, in this order.
TEST_F(HoListTest, TaskPanelHideTakesTheBarDownOnce) {
  gi->TaskPanelHide();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"int_taskheader Hide", "int_inventory HideForTaskHeader",
                                               "int_taskpanel HideForTaskHeader"}));
}

// Seven places are visible. An item's sprite takes input when its entry is among the first seven
// and is not marked, so removals open sprites further down the list.
TEST_F(HoListTest, ItemListLeavesOutFoundItemsAndOpensOnlyTheVisiblePlaces) {
  Rec() = {{"done", 0},
           {"start", 1},
           {"found", {{{"item", "itm_trunk_i3"}, {"object", "spr_trunk_i3"}}}},
           {"unmark", {{"i2", {{"done", 1}}}, {"i9", {{"done", 0}}}}}};
  rt::Value items = rt::Value::array();
  for (int i = 1; i <= 14; ++i) {
    const std::string n = "i" + std::to_string(i);
    // The sprite has to exist before its item is added, since adding switches the input of those
    // in view.
    rt.scene().Create("spr_trunk_" + n, "ho_trunk");
    const int marked = (i == 2 || i == 9) ? 1 : 0;
    gi->ItemPanelItemAdd(items, n, marked, "spr_trunk_" + n);
  }
  ASSERT_EQ(items.size(), 13u);  // i3 was found before
  // The saved unmark for i2 is done, so it enters the list with marked 0 and is open from the
  // start.
  EXPECT_EQ(items[1], rt::Value({{"name", "itm_trunk_i2"}, {"marked", 0}, {"hint", "spr_trunk_i2"}}));
  auto input = [&](int i) { return rt.O("spr_trunk_i" + std::to_string(i)).Input(); };
  // Entries 1..7 are i1, i2, i4..i8; i9 stays marked.
  for (int i : {1, 2, 4, 5, 6, 7, 8}) EXPECT_TRUE(input(i)) << i;
  for (int i : {9, 10, 11, 12, 13, 14}) EXPECT_FALSE(input(i)) << i;

  gi->ItemPanelShow(items);
  EXPECT_EQ(ui->itempanel.countdown, 13);
  // The panel comes before the bar, and the task header is not called for an item list.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"int_itempanel Show 13 0", "int_inventory ShowForTaskHeader"}));
  // Removing a picture brings entry 8 (i9, marked) into view: it stays locked; the next one opens i10.
  gi->ItemPanelItemRemove("itm_trunk_i1", 12);
  EXPECT_FALSE(input(9));
  // With i1 and i2 gone the seven places hold i4 to i10, so i10 opens while i9 stays shut.
  gi->ItemPanelItemRemove("itm_trunk_i2", 11);
  EXPECT_TRUE(input(10));
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"int_itempanel DeleteObject itm_trunk_i1", "int_itempanel TryCompleteHo",
                                      "int_itempanel DeleteObject itm_trunk_i2", "int_itempanel TryCompleteHo"}));
  // A use-items find does not try to complete; nor does a picture landing after the player left.
  gi->ItemPanelItemRemove("itm_trunk_i4", 10, false);
  EXPECT_EQ(Calls(), std::vector<std::string>{"int_itempanel DeleteObject itm_trunk_i4"});
}

TEST_F(HoListTest, LastItemCompletesTheSceneOnce) {
  Rec() = {{"done", 0}, {"start", 1}};
  rt::Value items = rt::Value::array();
  rt.scene().Create("spr_trunk_a", "ho_trunk");
  gi->ItemPanelItemAdd(items, "a", 0, "spr_trunk_a");
  gi->ItemPanelShow(items);
  Calls();
  // This test sets the countdown itself, because ItemPanelItemComplete is expected to find it
  // already at 0.
  ui->itempanel.countdown = 0;  // the game services count the find
  gi->ItemPanelItemComplete("trunk", "spr_trunk_a", "itm_trunk_a");
  // Completion comes first, then the find animation, which is given countdown 0 and use_items 0.
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"ho_trunk HoComplete",
                                      "int_itempanel_impl HoItemContourFindAnim spr_trunk_a itm_trunk_a 0 0"}));
  EXPECT_EQ(Rec()["done"], 1);
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_b");
  // The same find reported again must not complete the scene a second time.
  gi->ItemPanelItemComplete("trunk", "spr_trunk_a", "itm_trunk_a");
  EXPECT_EQ(HoCompletes(Calls()), 0);
}

// Enabling an item removes its "_1" sprite, brings the "_2" sprite to full alpha and lets the item
// take input. The second half covers when a hint reaches the panel: a listed item's sprite must
// take input and the panel must not be hidden already.
TEST_F(HoListTest, UsableItemAndItemHint) {
  for (const char* n : {"itm_trunk_a", "spr_trunk_a_1", "spr_trunk_a_2"}) rt.scene().Create(n, "ho_trunk");
  rt.O("spr_trunk_a_2").SetAlpha(0);
  gi->ItemPanelItemEnableToUse("itm_trunk_a");
  EXPECT_FALSE(rt.scene().Exists("spr_trunk_a_1"));
  EXPECT_TRUE(rt.O("itm_trunk_a").Input());
  EXPECT_EQ(rt.O("spr_trunk_a_2").Alpha(), 1);

  auto* panel = rt.modules().Get<FakeItemPanel>("int_itempanel");
  rt.scene().Create("spr_trunk_b", "ho_trunk");
  panel->ho_items = rt::Value::array({{{"name", "itm_trunk_b"}, {"marked", 0}, {"hint", "spr_trunk_b"}}});
  rt.O("spr_trunk_b").SetInput(true);
  gi->ItemPanelHoHintShow();
  EXPECT_EQ(Calls(), std::vector<std::string>{"int_itempanel ShowHoHint"});
  rt.O("spr_trunk_b").SetInput(false);
  gi->ItemPanelHoHintShow();
  EXPECT_EQ(Calls(), std::vector<std::string>{});  // the game services' ordinary hint instead
  // Input is switched back on as well, so the hidden flag alone accounts for the missing hint.
  panel->already_hide = true;
  rt.O("spr_trunk_b").SetInput(true);
  gi->ItemPanelHoHintShow();
  EXPECT_EQ(Calls(), std::vector<std::string>{});
}

class HoListNoHeaderTest : public HoListTest {
 protected:
  // The flag goes first, since the base SetUp loads the chapter and reads it there.
  void SetUp() override {
    with_header = false;
    HoListTest::SetUp();
  }
};

// Without a header the panel gets a plain Show with both flags 0 and the inventory module gets no
// call; the bar's scene object is faded instead.
TEST_F(HoListNoHeaderTest, ListWithoutHeaderFadesTheBarOut) {
  auto list = Tasks({{"coin", 1, 0}});
  gi->TaskPanelShow(list);
  EXPECT_EQ(Calls(), std::vector<std::string>{"int_taskpanel Show tsk_trunk_coin:1 0 0"});
  EXPECT_TRUE(rt.O("int_inventory").Animating(rt::Prop::Alpha));
}

}  // namespace
}  // namespace interface_test
