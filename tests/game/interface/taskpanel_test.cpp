/*
 * Runs the task panel together with the real header and inventory bar over one hidden-object
 * scene, on a simulated clock. Task lists go in through the interface, finds are reported by task
 * and object name, and the outcome is read back from scene objects, recorded bus messages and the
 * save data. Most timing follows from a few durations: 1.2 s to show or hide, 0.6 s for a find's
 * flight and 0.3 s to strike a row. A test that counts messages counts from the last restart of
 * recording, which set-up does first.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/interface/int_taskheader_taskpanel_impl.h"
#include "game/interface/int_taskpanel.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/ho_scene.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/int_taskheader.h"
#include "game/shared/interface/interface.h"
#include "ho_panel_fixture.h"

namespace interface_test {
namespace {

using game::int_taskheader_taskpanel_impl;
using game::int_taskpanel;
using game::TaskRecord;

// Added to a duration so that the clock ends just past the moment when an animation finishes,
// whatever the rounding.
constexpr double kEps = 1e-6;

// A scene without gameplay of its own: finishing it or starting a stage leaves a line in the
// trace, which is how a test can tell that the panel called it.
class PanelScene : public game::GameModule, public game::ho_scene {
 public:
  // Makes "vase" a picture task, so a list with it needs the sprite spr_trunk_vase_task_img in the
  // scene before it is shown.
  void Init() override { tasks_img = {"vase"}; }
  void HoComplete() override { R().trace().Line("ho_trunk HoComplete"); }
  bool Stage(int k) override {
    R().trace().Line("ho_trunk stage_" + std::to_string(k));
    return true;
  }
};

// Chapter 1 with the hidden-object scene "ho_trunk" on screen and the real header, bar and panel.
class TaskPanelTest : public HoPanelFixture<PanelScene> {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    EnterTrunkWith(game::InterfaceWidget_TaskPanel, "assets/interface/int_taskpanel");
    // A failed ASSERT in a called helper returns from that helper alone, so set-up has to stop
    // here by itself before it uses the modules.
    if (HasFatalFailure()) return;
    panel = rt.modules().Get<int_taskpanel>("int_taskpanel");
    // The lookup name is int_taskpanel_impl, which differs from the class name.
    look = rt.modules().Get<int_taskheader_taskpanel_impl>("int_taskpanel_impl");
    gi = rt.modules().Get<game::interface_impl>("interface_impl");
    ASSERT_TRUE(panel && look && gi);
    rt.bus().Record(true);
  }
  // Scene objects the tasks are found as.
  std::string Obj(const std::string& name) {
    rt.scene().Create(name, "ho_trunk", rt::Kind::Sprite);
    rt.O(name).SetPos(100, 100).SetSize(30, 30);
    return name;
  }
  std::vector<TaskRecord> List(std::vector<std::pair<std::string, int>> tasks) {
    std::vector<TaskRecord> list;
    // The arguments after the name are the number to find, the mark and the object groups.
    // {"coin", 6} becomes a task with six to find, no mark and one group holding obj_coin.
    for (auto& [name, count] : tasks) game::interface::TaskPanelTaskAdd(list, name, count, 0, {{"obj_" + name}});
    return list;
  }
  void ShowList(std::vector<TaskRecord>& list) {
    rt.Call([&] { gi->TaskPanelShow(list); });
    // Waits out the whole rise, so a test continues with the panel at rest and taking input.
    rt.Advance(1.2 + kEps);
  }
  int Sent(const std::string& msg) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& [m, p] : rt.bus().Sent()) n += m == msg;
    return n;
  }
  game::interface* ui() { return rt.modules().Get<game::interface>("interface"); }
  rt::Value TextParams(int row) {
    // In these parameters param0 is a colour value that follows the task's state, param3 the
    // task's string id and param4 the number still to find.
    return rt.O("txt_int_taskpanel_task_" + std::to_string(row)).Raw()->extra().text_params;
  }
  std::string Pattern(int row) { return rt.O("txt_int_taskpanel_task_" + std::to_string(row)).StringId(); }
  double LineAlpha(int row) { return rt.O("obj_int_taskpanel_task_" + std::to_string(row) + "_line").Alpha(); }

  int_taskpanel* panel = nullptr;
  int_taskheader_taskpanel_impl* look = nullptr;
  game::interface_impl* gi = nullptr;
};

TEST_F(TaskPanelTest, ShowDrawsTheRowsRisesWithTheHeaderAndLaysOutTheGrid) {
  // The entries cover the row kinds: "coin" needs the pattern with a count, "cup" starts finished
  // at 0 and "vase" is a picture. Seven of them are enough to start a second line.
  auto list = List({{"key", 1}, {"coin", 6}, {"cup", 0}, {"pen", 1}, {"hat", 1}, {"box", 1}, {"vase", 1}});
  rt.scene().Create("spr_trunk_vase_task_img", "ho_trunk", rt::Kind::Sprite);
  rt.Call([&] { gi->TaskPanelShow(list); });
  EXPECT_TRUE(rt.O("int_taskpanel").Visible());
  EXPECT_FALSE(rt.O("int_taskpanel").Input());
  rt.Advance(0.6);
  EXPECT_NEAR(rt.O("int_taskpanel_impl").Y(), 830, 1e-2);
  rt.Advance(0.6 + kEps);
  EXPECT_NEAR(rt.O("int_taskpanel_impl").Y(), 646, 1e-9);
  EXPECT_TRUE(rt.O("int_taskpanel").Input());

  EXPECT_EQ(Pattern(1), int_taskheader_taskpanel_impl::kPattern);
  EXPECT_EQ(Pattern(2), int_taskheader_taskpanel_impl::kPatternMultiple);
  EXPECT_EQ(TextParams(2)["param4"], 6);
  EXPECT_EQ(TextParams(1)["param3"], "tsk_trunk_key");
  // A task at 0 is done from the start: done colour, struck through at once.
  EXPECT_NEAR(rt::Num(TextParams(3)["param0"]), 0.552941, 1e-6);
  EXPECT_NEAR(LineAlpha(3), 0.7, 1e-9);
  // Rows count from 1 and the list from 0, so row 3 is index 2.
  EXPECT_EQ(panel->Tasks()->at(2).completed, 1);
  // The picture task hangs its picture in its row and hides its text.
  EXPECT_EQ(rt.O("spr_trunk_vase_task_img").Parent(), "obj_int_taskpanel_task_7");
  EXPECT_EQ(rt.O("txt_int_taskpanel_task_7").Alpha(), 0);
  // Rows past the list are empty; seven tasks make two lines, the second shifted by 81.
  EXPECT_EQ(rt.O("txt_int_taskpanel_task_8").Alpha(), 0);
  EXPECT_NEAR(rt.O("obj_int_taskpanel_tasks").Y(), -11, 1e-9);
  EXPECT_NEAR(rt.O("obj_int_taskpanel_tasks_line_2").X(), 81, 1e-9);
}

TEST_F(TaskPanelTest, FindsLowerTheCountAndTheLastFlightsSendTheListFinishedOnce) {
  auto list = List({{"coin", 2}, {"key", 1}});
  ShowList(list);
  // Two coins need two objects. The second one belongs to no group in the list, yet it counts,
  // because the find names its object itself.
  const std::string c1 = Obj("obj_coin"), c2 = Obj("spr_coin_2"), k = Obj("obj_key");
  // The inventory tab was chosen: a find brings the task tab back to the front.
  rt.modules().Get<game::int_taskheader>("int_taskheader")->MouseDown("inventory");
  rt.Call([&] { gi->TaskPanelTaskComplete("trunk", "coin", c1); });
  EXPECT_TRUE(rt.modules().Get<game::int_taskheader>("int_taskheader")->IsTask());
  EXPECT_FALSE(rt.O(c1).Input());
  rt.Advance(0.6 + kEps);
  EXPECT_EQ(TextParams(1)["param4"], 1);
  // One coin and the key are still open, so this landing must not report the list as finished.
  EXPECT_EQ(Sent(game::ev::Event_DialogHo_Show), 0);
  // The last two finds in quick succession: one message, after the later flight.
  rt.Call([&] { gi->TaskPanelTaskComplete("trunk", "coin", c2); });
  rt.Advance(0.2);
  rt.Call([&] { gi->TaskPanelTaskComplete("trunk", "key", k); });
  // The coin's row is struck by now (flight 0.6 s, strike 0.3 s); the key's is still on its way.
  rt.Advance(0.75);
  // Counted from the coin's find, the clock is at 0.95 s. The coin landed at 0.6 and was struck by
  // 0.9; the key started at 0.2, lands at 0.8 and is struck by 1.1, so the message is still due.
  EXPECT_NEAR(LineAlpha(1), 0.7, 1e-9);
  EXPECT_EQ(Sent(game::ev::Event_DialogHo_Show), 0);
  rt.Settle();
  EXPECT_EQ(Sent(game::ev::Event_DialogHo_Show), 1);
  EXPECT_NEAR(LineAlpha(1), 0.7, 1e-9);
  EXPECT_NEAR(LineAlpha(2), 0.7, 1e-9);
  EXPECT_EQ(TextParams(1)["param4"], 0);
  // A find of a task the list does not hold flies nothing and sends nothing.
  rt.Call([&] { panel->CompleteTask("tsk_trunk_none", c1); });
  rt.Settle();
  EXPECT_EQ(Sent(game::ev::Event_DialogHo_Show), 1);
}

// A find flies into its row and is gone there, as a load of the save leaves the scene: a word
// task with objects left, its last object and a picture task. Its trail lands 0.2 s after it and
// goes with it.
TEST_F(TaskPanelTest, AFindIsGoneOnceItAndItsTrailHaveLanded) {
  auto list = List({{"coin", 2}, {"key", 1}, {"vase", 1}});
  rt.scene().Create("spr_trunk_vase_task_img", "ho_trunk", rt::Kind::Sprite);
  ShowList(list);
  for (const auto& [task, object] : std::vector<std::pair<std::string, std::string>>{
           {"coin", "obj_coin"}, {"key", "obj_key"}, {"vase", "obj_vase"}}) {
    SCOPED_TRACE(task);
    Obj(object);
    rt.Call([&] { gi->TaskPanelTaskComplete("trunk", task, object); });
    const std::string trail = object + "_effect_0";
    // The trail's name may end in 0 or 1, so the test follows whichever exists.
    const std::string own_trail = rt.scene().Exists(trail) ? trail : object + "_effect_1";
    ASSERT_TRUE(rt.scene().Exists(own_trail));
    // The three waits add up to 0.5, 0.65 and 0.85 s: before the find lands at 0.6, between that
    // and the trail's landing at 0.8, and after both.
    rt.Advance(0.5);
    EXPECT_TRUE(rt.scene().Exists(object)) << "still on its way";
    rt.Advance(0.15);
    EXPECT_TRUE(rt.scene().Exists(own_trail)) << "the trail flies on after the find has landed";
    rt.Advance(0.2);
    EXPECT_FALSE(rt.scene().Exists(object));
    EXPECT_FALSE(rt.scene().Exists(own_trail));
  }
  rt.Settle();
  // Two coins less one find leaves 1, so this list never becomes finished.
  EXPECT_EQ(TextParams(1)["param4"], 1) << "the rows take their finds as before";
  EXPECT_NEAR(LineAlpha(2), 0.7, 1e-9);
  EXPECT_FALSE(rt.scene().Exists("spr_trunk_vase_task_img"));
}

TEST_F(TaskPanelTest, HintPicksAmongRunsOfAvailableGroupsAndReportsNoObjects) {
  std::vector<TaskRecord> list;
  // Three groups of one object each, in a fixed order, so the runs that start at the first group
  // are a, a-b and a-b-c.
  game::interface::TaskPanelTaskAdd(list, "coin", 3, 0, {{"obj_a"}, {"obj_b"}, {"obj_c"}});
  for (const char* n : {"obj_a", "obj_b", "obj_c"}) Obj(n);
  ShowList(list);
  std::set<size_t> sizes;
  // The run's length varies from call to call, so the test gathers the lengths over 40 calls. If
  // the three were equally likely, one would be missing about three times in ten million runs.
  for (int i = 0; i < 40; ++i) {
    // Restarting the record makes entry 0 below the hint of this round and keeps the expected
    // count at one.
    rt.bus().Record(false);
    rt.bus().Record(true);
    panel->ShowHoHint();
    ASSERT_EQ(rt.bus().Sent().size(), 1u);
    const auto& [msg, p] = rt.bus().Sent()[0];
    ASSERT_EQ(msg, game::Command_Effect_ShowHoHint);
    sizes.insert(p["hint"].size());
    EXPECT_EQ(p["hint"][0]["obj_name"], "obj_a");
  }
  EXPECT_EQ(sizes, (std::set<size_t>{1, 2, 3}));
  // With obj_b without input the run breaks: candidates {a} and {c}.
  rt.O("obj_b").SetInput(false);
  for (int i = 0; i < 20; ++i) {
    rt.bus().Record(false);
    rt.bus().Record(true);
    panel->ShowHoHint();
    // Either single group may be chosen now, so the length is checked and the name is not.
    EXPECT_EQ(rt.bus().Sent()[0].second["hint"].size(), 1u);
  }
  for (const char* n : {"obj_a", "obj_c"}) rt.O(n).SetInput(false);
  rt.bus().Record(false);
  rt.bus().Record(true);
  panel->ShowHoHint();
  // With no object taking input there is no candidate left, and the panel reports that in place of
  // a hint.
  EXPECT_EQ(Sent(game::ev::Event_HoHint_NoObjects), 1);
}

TEST_F(TaskPanelTest, MarksHideAndTheDeveloperKey) {
  std::vector<TaskRecord> list;
  // The fourth argument sets the mark, so the row starts in the marked colour, and removing the
  // mark brings param0 back to 1.
  game::interface::TaskPanelTaskAdd(list, "coin", 1, 1, {});
  ShowList(list);
  EXPECT_NEAR(rt::Num(TextParams(1)["param0"]), 0.517647, 1e-6);
  ui()->TaskPanelTaskUnmark("trunk", "coin");
  EXPECT_NEAR(rt::Num(TextParams(1)["param0"]), 1, 1e-9);
  rt.bus().Send(rt::msg::kCheatKey, {{"key", 32}});
  EXPECT_EQ(Sent(game::ev::Event_DialogHo_Show), 1);
  rt.bus().Send(rt::msg::kCheatKey, {{"key", 33}});
  // The count stays at 1 from the key before: key 32 finishes the list, key 33 does nothing to it.
  EXPECT_EQ(Sent(game::ev::Event_DialogHo_Show), 1);
  rt.bus().Send(game::Command_TaskPanel_DecreaseZ);
  EXPECT_EQ(rt.O("int_taskpanel").Z(), 2);
  rt.bus().Send(game::Command_TaskPanel_IncreaseZ);
  ui()->TaskPanelHide();
  // A repeated hide must neither fail nor delay the first, which still has to end after 1.2 s.
  ui()->TaskPanelHide();
  EXPECT_FALSE(rt.O("int_taskpanel").Input());
  rt.Advance(1.2 + kEps);
  EXPECT_FALSE(rt.O("int_taskpanel").Visible() || rt.O("int_taskpanel").Active());
  // The end of the hide drops the list, and that is what makes the hint request below do nothing.
  EXPECT_FALSE(panel->Tasks());
  panel->ShowHoHint();  // no list: nothing
  EXPECT_EQ(Sent(game::Command_Effect_ShowHoHint), 0);
}

TEST_F(TaskPanelTest, StageChangeSlidesPanelHeaderAndBarAndReleasesTheLock) {
  auto list = List({{"coin", 1}});
  ShowList(list);
  auto next = List({{"pen", 1}, {"hat", 2}});
  rt.Call([&] { gi->TaskPanelSetNewTask(next); });
  // The lock takes input from the start of the slide until its end, so nothing beneath can be
  // pressed while the rows change.
  EXPECT_TRUE(rt.O(game::interface_impl::kTopLock).Input());
  rt.Advance(0.6 + kEps);
  // The clock stands a microsecond past the turning point, so the way back up may have begun. At
  // an even speed of 184 units in 0.6 s that is about 0.0003 units, well inside the tolerance.
  EXPECT_NEAR(rt.O("int_taskpanel_impl").Y(), 830, 1e-2);
  EXPECT_NEAR(rt.O("int_taskheader_impl").Y(), 830, 1e-2);
  EXPECT_NEAR(rt.O("int_inventory_impl").Y(), 830, 1e-2);
  // The new rows are already drawn at the lowest point, before the panel comes back into view.
  EXPECT_EQ(TextParams(1)["param3"], "tsk_trunk_pen");
  rt.Advance(0.6 + kEps);
  EXPECT_NEAR(rt.O("int_taskpanel_impl").Y(), 646, 1e-9);
  // The bar's resting height is 596, unlike the 646 of panel and header, though the three share
  // the low point of 830.
  EXPECT_NEAR(rt.O("int_inventory_impl").Y(), 596, 1e-9);
  EXPECT_FALSE(rt.O(game::interface_impl::kTopLock).Input());
  EXPECT_TRUE(look->HO_TASK_NEW.empty());
  EXPECT_EQ(panel->task_params.size(), 2u);
}

TEST_F(TaskPanelTest, PanelDoorsCloseColumnsAndTheThirdFindFinishesADoor) {
  // Held by reference, so the later checks read what the panel writes into the save.
  rt::Value& rec = Std()["win_trunk"];
  // One entry for each door: 0 is closed, 1 open, 2 means its three tasks are found and 3 that its
  // item is used.
  rec["panel_doors"] = {1, 0, 0, 0};
  std::vector<TaskRecord> list;
  // Twelve tasks fill three lines of four, and a door covers a column: door 1 has tasks 1, 5 and
  // 9, door 2 has 2, 6 and 10. The column of task i is (i - 1) % 4 + 1.
  for (int i = 1; i <= 12; ++i) {
    const std::string n = "t" + std::to_string(i);
    Obj("obj_" + n);
    game::interface::TaskPanelTaskAdd(list, n, 1, 0, {{"obj_" + n}});
  }
  ShowList(list);
  EXPECT_TRUE(rt.O("obj_t1").Input());
  EXPECT_FALSE(rt.O("obj_t2").Input() || rt.O("obj_t6").Input() || rt.O("obj_t10").Input());
  // The last digit of the sprite's name is the door: door 1 is open, so its sprite is clear, while
  // door 2's still covers the column.
  EXPECT_EQ(rt.O("spr_int_taskpanel_panel_doors_11").Alpha(), 0);
  EXPECT_EQ(rt.O("spr_int_taskpanel_panel_doors_12").Alpha(), 1);
  // Door 2 opens: its column's objects take input.
  bool opened = false;
  rt.Call([&] { panel->OpenPanelDoor(2, [&] { opened = true; }); });
  // Input comes on in the call itself; the callback waits for the 0.8 s opening to end.
  EXPECT_TRUE(rt.O("obj_t2").Input() && rt.O("obj_t6").Input() && rt.O("obj_t10").Input());
  rt.Advance(0.8 + kEps);
  EXPECT_TRUE(opened);
  EXPECT_EQ(rec["panel_doors"][1], 1);
  // The third find of door 1's column moves it to 2 at once.
  for (const char* t : {"t1", "t5"})
    rt.Call([&] { panel->CompleteTask(std::string("tsk_trunk_") + t, std::string("obj_") + t); });
  // Two of the three finds are not enough, so the door stays at 1.
  EXPECT_EQ(rec["panel_doors"][0], 1);
  rt.Call([&] { panel->CompleteTask("tsk_trunk_t9", "obj_t9"); });
  // The save changes within the call, with no time passed, while the door's item takes input after
  // the animations have settled.
  EXPECT_EQ(rec["panel_doors"][0], 2);
  rt.Settle();
  EXPECT_TRUE(rt.O("spr_int_taskpanel_panel_doors_31").Input());
  // All four door items used: the next stage's function runs.
  rec["panel_doors"] = {3, 3, 3, 2};
  // Current 1 with last 2 leaves a stage to go to when the fourth item is used.
  rec["stage"] = {{"current", 1}, {"last", 2}};
  rt.Call([&] { panel->OpenPanelDoor(4); });
  EXPECT_EQ(rec["stage"]["current"], 2);
  EXPECT_TRUE(rt.trace().Contains("ho_trunk stage_2"));
  EXPECT_TRUE(look->IsAllPanelDoorsItmUsed("ho_trunk"));
}

TEST_F(TaskPanelTest, PairIconsSlideInAndDoorObjectsDrawAboveWhileDragged) {
  auto* scene = rt.modules().Get<PanelScene>("ho_trunk");
  // The icons exist before the list is shown, because showing the panel is what moves them under
  // it.
  rt.scene().Create("obj_trunk_panel_icons", "ho_trunk");
  for (const char* n : {"obj_a_panel_icon", "obj_b_panel_icon"})
    rt.scene().Create(n, "obj_trunk_panel_icons", rt::Kind::Sprite);
  auto list = List({{"coin", 1}});
  ShowList(list);
  EXPECT_EQ(rt.O("obj_trunk_panel_icons").Parent(), "spr_int_taskpanel");
  EXPECT_NEAR(rt.O("obj_trunk_panel_icons").Y(), 70, 1e-9);
  // The first slot is the left icon and the second the right. With the second empty, one icon
  // slides in, from -360 to -200; the other later comes to rest at 200 on the other side.
  scene->changed_name = {"obj_a", ""};
  look->IconShowAnim();
  // Read before the clock moves: the call itself puts the icon at its starting place.
  EXPECT_NEAR(rt.O("obj_a_panel_icon").X(), -360, 1e-9);
  rt.Advance(0.3 + kEps);
  EXPECT_NEAR(rt.O("obj_a_panel_icon").X(), -200, 1e-9);
  scene->changed_name = {"obj_a", "obj_b"};
  look->IconShowAnim();
  rt.Advance(0.3 + kEps);
  EXPECT_NEAR(rt.O("obj_b_panel_icon").X(), 200, 1e-9);
  EXPECT_NEAR(rt.O("obj_b_panel_icon").Alpha(), 1, 1e-9);
  look->IconHideAnim();
  rt.Advance(0.3 + kEps);
  EXPECT_NEAR(rt.O("obj_a_panel_icon").Alpha(), 0, 1e-9);
  EXPECT_NEAR(rt.O("obj_b_panel_icon").Alpha(), 0, 1e-9);

  Obj("spr_trunk_panel_doors_itm_1");
  look->PanelDoorsObjStartDrag("spr_trunk_panel_doors_itm_1");
  // Hanging the object under the top widget draws it above the panel. The drop hangs it back under
  // its scene and clears the recorded name.
  EXPECT_EQ(rt.O("spr_trunk_panel_doors_itm_1").Parent(), game::InterfaceWidget_Top_Name);
  look->PanelDoorsObjDragDrop();
  EXPECT_EQ(rt.O("spr_trunk_panel_doors_itm_1").Parent(), "ho_trunk");
  EXPECT_EQ(look->PANEL_DOORS_DRAG_OBJ, "");
  look->PanelDoorsObjDragDrop();  // nothing recorded: only the sound
}

}  // namespace
}  // namespace interface_test
