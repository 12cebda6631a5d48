// The framework's default task panel with the plain look, as a level gets it when it adds the
// task panel without a module path: word rows, the plain slide, finds that swell in place.
#include <gtest/gtest.h>

#include "game/interface/int_taskpanel_impl.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/ho_scene.h"
#include "game/shared/interface/int_taskpanel.h"
#include "game/shared/interface/interface.h"
#include "../core/core_fixture.h"

namespace interface_test {
namespace {

using game::int_taskpanel_impl;
using game::TaskRecord;
using game::framework::int_taskpanel;

// Added to an advance of 0.6 or 0.9 so that the step gets past the end of a slide or swell even if
// rounding leaves the clock a hair short. It is also the tolerance for values read on the way.
constexpr double kEps = 1e-6;

class PlainScene : public game::GameModule, public game::ho_scene {
 public:
  void HoComplete() override {}
};

class DefaultTaskPanelTest : public core_test::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    game::Register<PlainScene>(rt.modules(), "assets/levels/level1/ho_trunk/mod_trunk", "ho_trunk");
    setup.rooms = {"rm_a", "ho_trunk"};
    setup.progress = {"win_trunk"};
    setup.before_load = [this](game::common&) {
      rt.modules().Get<game::interface>("interface")->WidgetAdd(game::InterfaceWidget_TaskPanel, 3);
    };
    Boot();
    NewProfileWithSave();
    EnterChapter("level1");
    rt.Call([this] { Cmn().GotoRoom("ho_trunk"); });
    rt.Advance(1.5);
    panel = rt.modules().Get<int_taskpanel>("int_taskpanel");
    look = rt.modules().Get<int_taskpanel_impl>("int_taskpanel_impl");
    ASSERT_TRUE(panel && look);
    // Recording starts after the boot and the room change, so Sent counts none of their messages.
    rt.bus().Record(true);
  }
  // Input is on by default because a find turns it off and the hint passes over an object without
  // it; both are checked below.
  std::string Obj(const std::string& name, bool input = true) {
    rt.scene().Create(name, "ho_trunk", rt::Kind::Sprite);
    rt.O(name).SetPos(100, 100).SetSize(30, 30).SetInput(input);
    return name;
  }
  // Each pair becomes one task with text id "tsk_trunk_" + name and a single object name, "obj_" +
  // name. So {"coin", 3} gives tsk_trunk_coin, count 3, obj_coin.
  std::vector<TaskRecord> List(std::vector<std::pair<std::string, int>> tasks) {
    std::vector<TaskRecord> list;
    for (auto& [name, count] : tasks)
      game::interface::TaskPanelTaskAdd(list, "tsk_trunk_" + name, count, 0, {{"obj_" + name}});
    return list;
  }
  void ShowList(const std::vector<TaskRecord>& list, bool header = false) {
    rt.Call([&] { panel->Show(list, header, false); });
    rt.Advance(0.6 + kEps);
  }
  // The row's colour and count, as its text parameters hold them.
  std::vector<double> Row(int row) {
    // Rows count from 1. The first three values are red, green and blue, the last is the number
    // still to find; param3 is left out.
    const rt::Value& p = rt.O(int_taskpanel_impl::RowText(row)).Raw()->extra().text_params;
    return {rt::Num(p["param0"]), rt::Num(p["param1"]), rt::Num(p["param2"]), rt::Num(p["param4"])};
  }
  // Compares the message name only and ignores its parameters.
  int Sent(const std::string& msg) {
    int n = 0;
    for (const auto& [m, p] : rt.bus().Sent()) n += m == msg;
    return n;
  }

  int_taskpanel* panel = nullptr;
  int_taskpanel_impl* look = nullptr;
};

TEST_F(DefaultTaskPanelTest, WordRowsInThePlainColoursSlideInFromBelow) {
  // One task for each look of a row: a single object, several objects, and a task already at 0.
  auto list = List({{"vase", 1}, {"coin", 3}, {"key", 0}});
  list[1].marked = 1;
  rt.Call([&] { panel->Show(list, false, false); });
  // The slide starts 200 below its resting place, 688 + 200 = 888, and the panel takes no input
  // until it has arrived.
  EXPECT_DOUBLE_EQ(rt.O("int_taskpanel_impl").Y(), 888);
  EXPECT_FALSE(rt.O("int_taskpanel").Input());
  rt.Advance(0.6 + kEps);
  EXPECT_DOUBLE_EQ(rt.O("int_taskpanel_impl").Y(), 688);
  EXPECT_TRUE(rt.O("int_taskpanel").Input());
  EXPECT_EQ(Row(1), (std::vector<double>{0, 1, 0, 1}));
  EXPECT_EQ(rt.O("txt_int_taskpanel_task_1").StringId(), "str_int_taskpanel_pattern");
  // The mark turns the row red but leaves the count at 3; a count above 1 also selects the pattern
  // that prints it.
  EXPECT_EQ(Row(2), (std::vector<double>{1, 0, 0, 3}));
  EXPECT_EQ(rt.O("txt_int_taskpanel_task_2").StringId(), "str_int_taskpanel_pattern_multiple");
  // The patterns read the task's text and, for more than one, the count.
  EXPECT_EQ(rt.O("txt_int_taskpanel_task_1").Text(), rt.strings().Get("tsk_trunk_vase"));
  EXPECT_EQ(rt.O("txt_int_taskpanel_task_2").Text(), rt.strings().Get("tsk_trunk_coin") + " (3)");
  // A task shown with count 0 gets the dim green of a finished one at once, without a find.
  EXPECT_EQ(Row(3), (std::vector<double>{0, 0.1, 0, 0}));
  // Rows after the list are left as they stand.
  EXPECT_TRUE(rt.O("txt_int_taskpanel_task_4").Raw()->extra().text_params.is_null());

  // Clearing the mark brings back the open green of a row whose count is not 0.
  rt.Call([&] { panel->SetTaskMark("tsk_trunk_coin", 0); });
  EXPECT_EQ(Row(2), (std::vector<double>{0, 1, 0, 3}));
}

TEST_F(DefaultTaskPanelTest, FindsSwellInPlaceAndTheListEndsOnce) {
  auto list = List({{"vase", 1}, {"coin", 2}});
  ShowList(list);
  Obj("obj_vase");
  Obj("obj_coin");
  Obj("obj_coin2");
  // Both finds start in the same call, so two swells run side by side and each must update its own
  // row.
  rt.Call([&] {
    panel->CompleteTask("tsk_trunk_coin", "obj_coin");
    panel->CompleteTask("tsk_trunk_vase", "obj_vase");
  });
  // Input goes off at once, not when the swell ends, so the object cannot be pressed again while
  // it is still visible.
  EXPECT_FALSE(rt.O("obj_vase").Input());
  rt.Advance(0.3);
  EXPECT_NEAR(rt.O("obj_vase").Scale().x, 2, kEps);
  // Nothing flew.
  EXPECT_EQ(rt.O("obj_vase").Parent(), "ho_trunk");
  // 0.3 + 0.6 = 0.9 seconds after the find the object is deleted, and the counts are down: vase 1
  // - 1 = 0, coin 2 - 1 = 1.
  rt.Advance(0.6 + kEps);
  EXPECT_FALSE(rt.scene().Exists("obj_vase"));
  EXPECT_EQ(Row(1), (std::vector<double>{0, 0.1, 0, 0}));
  EXPECT_EQ(Row(2), (std::vector<double>{0, 1, 0, 1}));
  // One coin is still open, so the list has not ended although the vase is done.
  EXPECT_EQ(Sent(game::ev::Event_DialogHo_Show), 0);
  rt.Call([&] { panel->CompleteTask("tsk_trunk_coin", "obj_coin2"); });
  rt.Advance(0.9 + kEps);
  EXPECT_EQ(Sent(game::ev::Event_DialogHo_Show), 1);
  // A stray find of a done task changes nothing.
  Obj("obj_coin3");
  // The coin count is already 0; the row must stay at 0 and not fall to -1.
  rt.Call([&] { panel->CompleteTask("tsk_trunk_coin", "obj_coin3"); });
  rt.Advance(1);
  EXPECT_EQ(Row(2), (std::vector<double>{0, 0.1, 0, 0}));
}

TEST_F(DefaultTaskPanelTest, TheHeaderFormsUseThePlainSlides) {
  auto list = List({{"vase", 1}});
  rt.Call([&] { panel->ShowForTaskHeader(list); });
  EXPECT_DOUBLE_EQ(rt.O("int_taskpanel_impl").Y(), 888);
  rt.Advance(0.6 + kEps);
  EXPECT_TRUE(rt.O("int_taskpanel").Input());
  rt.Call([&] { panel->HideForTaskHeader(); });
  // Input and Shown change as soon as the hide is asked for, while the panel is still on the
  // screen.
  EXPECT_FALSE(rt.O("int_taskpanel").Input());
  EXPECT_FALSE(panel->Shown());
  rt.Advance(0.3);
  // Halfway through the 0.6 seconds only a quarter of the 200 is covered, 0.5 * 0.5 = 0.25, so the
  // slide down starts slowly and Y is 738.
  EXPECT_NEAR(rt.O("int_taskpanel_impl").Y(), 688 + 200 * 0.25, kEps);
  rt.Advance(0.3 + kEps);
  EXPECT_FALSE(rt.O("int_taskpanel").Visible() || rt.O("int_taskpanel").Active());
  // A second hide is ignored.
  rt.Call([&] { panel->Hide(false); });
  EXPECT_DOUBLE_EQ(rt.O("int_taskpanel_impl").Y(), 888);
}

TEST_F(DefaultTaskPanelTest, HintWithoutCandidatesTellsAGroupWithoutObjectsFromNothingToFind) {
  // An open task whose object takes no input sends the no-objects message; a list with every count
  // at 0 sends nothing and only writes a warning; an open task with a live object starts the
  // effect.
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int>> tasks;
    bool input;
    int no_objects, effect;
    bool warned;
  } cases[] = {
      {"object without input", {{"vase", 1}}, false, 1, 0, false},
      {"nothing left to find", {{"vase", 0}}, true, 0, 0, true},
      {"an object to point at", {{"vase", 1}}, true, 0, 1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The name is used again in each case with a different input setting, so the object of the
    // case before has to go first.
    rt.scene().Delete("obj_vase");
    Obj("obj_vase", k.input);
    rt.Call([&] { panel->Hide(false); });
    ShowList(List(k.tasks));
    // Turning the record off and on starts it anew, so each case counts its own messages only.
    rt.bus().Record(false);
    rt.bus().Record(true);
    // Drops the trace lines written so far; otherwise a warning from one case would be found again
    // in the next.
    rt.trace().TakeNew();
    rt.Call([&] { panel->ShowHoHint(); });
    EXPECT_EQ(Sent(game::ev::Event_HoHint_NoObjects), k.no_objects);
    EXPECT_EQ(Sent(game::Command_Effect_ShowHoHint), k.effect);
    bool warned = false;
    for (const auto& line : rt.trace().TakeNew()) warned |= line == "Warning! No available tasks for hinterface.";
    EXPECT_EQ(warned, k.warned);
  }
}

}  // namespace
}  // namespace interface_test
