#include <gtest/gtest.h>

#include "game/interface/int_achiev.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/room.h"
#include "hud_extras_fixture.h"

namespace interface_test {
namespace {

using game::int_achiev;

class AchievTest : public HudExtrasTest {
 protected:
  void SetUp() override {
    HudExtrasTest::SetUp();
    toasts = rt.modules().Get<int_achiev>("int_achiev");
    ASSERT_NE(toasts, nullptr);
  }
  // Reaches the achievement's goal and asks for its toast.
  void Reach(const std::string& id) {
    State()["achiev"][id] = {1, 0, 1};
    gi->ShowAchiev(id);
  }
  double X(int panel) { return O(int_achiev::Panel(panel)).X(); }
  std::string Title(int panel) { return O(int_achiev::Title(panel)).StringId(); }

  int_achiev* toasts = nullptr;
};

TEST_F(AchievTest, ThreePanelsThenTheQueue) {
  for (const char* id : {"a1", "a2", "a3", "a4"}) Reach(id);
  EXPECT_EQ(Title(1), "ce_ach_a1");
  EXPECT_EQ(Title(2), "ce_ach_a2");
  EXPECT_EQ(Title(3), "ce_ach_a3");
  EXPECT_EQ(O(int_achiev::Line(3)).StringId(), "ce_ach_a3_text");
  EXPECT_EQ(O(int_achiev::Picture(2)).Picture(), "assets/levels/common/achievement/a2");
  EXPECT_EQ(toasts->stack_name, std::vector<std::string>{"a4"});
  EXPECT_EQ(Playing(int_achiev::kSound), 3);
  EXPECT_EQ(toasts->busy_panel, (std::array<int, 3>{1, 1, 1}));

  rt.Advance(1);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(X(i), 183, 1e-9);
  rt.Advance(3);  // the stay counts from the start of the slide-in
  EXPECT_EQ(toasts->close_id, 3);
  EXPECT_EQ(toasts->busy_panel[0], 1);
  rt.Advance(0.999);
  EXPECT_EQ(Title(1), "ce_ach_a1");
  rt.Advance(0.001);
  // Panel 1's slide-out ended first: the fourth comes in on it.
  EXPECT_NEAR(X(1), -183, 1e-9);
  EXPECT_EQ(Title(1), "ce_ach_a4");
  EXPECT_TRUE(toasts->stack_name.empty());
  EXPECT_EQ(toasts->busy_panel, (std::array<int, 3>{1, 0, 0}));
  rt.Advance(5);
  EXPECT_EQ(toasts->busy_panel, (std::array<int, 3>{0, 0, 0}));
}

TEST_F(AchievTest, CollectableToastCountsTheFindAndTheRoomTakesTheRelease) {
  State()["collectable"] = rt::Value::array({{{"num", 3}, {"first_appearance", true}}});
  gi->ShowAchiev("ce_col_3");
  EXPECT_EQ(Title(1), "ce_col_3");
  EXPECT_EQ(O(int_achiev::Title(1)).Y(), -25);
  EXPECT_EQ(O(int_achiev::Line(1)).StringId(), "ce_col_find");
  EXPECT_EQ(O(int_achiev::Counter(1)).Text(), "1/12");
  EXPECT_EQ(O(int_achiev::Counter(1)).Alpha(), 1);
  EXPECT_EQ(O(int_achiev::Picture(1)).Picture(), "assets/levels/common/collectable/ce_col_3");
  Reach("a1");
  EXPECT_EQ(O(int_achiev::Counter(2)).Alpha(), 0);

  rt.Advance(1);
  rt.Call([&] { rt.input().Release(int_achiev::Panel(1)); });
  EXPECT_TRUE(rt.modules().Get<game::common_impl>("common_impl")->go_acievements);
  EXPECT_FALSE(O("int_achiev").Input());
  rt.Advance(0.5);
  // Not recorded: the chapter resumes where it was.
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_a");
}

TEST_F(AchievTest, HoverHoldsTheToastAndALeaveRestartsTheStay) {
  Reach("a1");
  rt.Advance(2);
  toasts->AchMouseEnter(1, false);
  rt.Advance(10);
  EXPECT_NEAR(X(1), 183, 1e-9);
  EXPECT_EQ(toasts->busy_panel[0], 1);
  toasts->AchMouseLeave(1, false);
  rt.Advance(3.9);
  EXPECT_NEAR(X(1), 183, 1e-9);
  rt.Advance(0.1 + 0.5);
  EXPECT_LT(X(1), 183);
  // Entering during the slide-out brings it back, without a sound.
  toasts->AchMouseEnter(1, false);
  rt.Advance(1);
  EXPECT_NEAR(X(1), 183, 1e-9);
  EXPECT_EQ(toasts->busy_panel[0], 1);
}

TEST_F(AchievTest, AToastOnAHeldPanelHasNoStayAndNoSound) {
  toasts->AchMouseEnterSet(1);
  Reach("a1");
  EXPECT_EQ(Playing(int_achiev::kSound), 0);
  rt.Advance(20);
  EXPECT_NEAR(X(1), 183, 1e-9);
  toasts->AchMouseLeave(1, false);
  rt.Advance(5);
  EXPECT_NEAR(X(1), -183, 1e-9);
  EXPECT_EQ(toasts->busy_panel[0], 0);
}

TEST_F(AchievTest, SlideOutsAskedTwiceStopAtRest) {
  Reach("a1");
  rt.Advance(1);
  toasts->AchMouseLeave(1, true);  // a tip sends it out at once
  rt.Advance(0.5);
  toasts->HideAnim("show", 1);
  rt.Advance(2);
  EXPECT_NEAR(X(1), -183, 1e-9);
  EXPECT_EQ(toasts->busy_panel[0], 0);
  // A leave on a free panel starts nothing.
  toasts->AchMouseLeave(1, false);
  rt.Advance(5);
  EXPECT_NEAR(X(1), -183, 1e-9);
}

TEST_F(AchievTest, ColumnFollowsTheLeftEdgeInWideScreen) {
  EXPECT_EQ(O("int_achiev").X(), -6);
  rt.display().SetScreen(1366, 768);
  rt.display().widescreen = true;
  toasts->CheckScreen();
  EXPECT_EQ(O("int_achiev").X(), -6 - 171);
  EXPECT_EQ(X(1), -183);
}

// A free panel waits past the left edge of the screen at every width, wide box or not, and takes
// no press; a toast takes presses from its fill until its slide-out has ended.
TEST_F(AchievTest, AFreePanelWaitsOffEveryScreenAndTakesNoPress) {
  struct Case {
    int w, h;
    bool wide;
  };
  auto parked = [&](int i, const std::string& where) {
    const rt::Rect r = rt.scene().WorldRect(int_achiev::Panel(i));
    EXPECT_LE(r.x + r.w, rt.display().ScreenRect().x) << where << " panel " << i;
    EXPECT_FALSE(rt.scene().TakesInput(int_achiev::Panel(i))) << where << " panel " << i;
  };
  for (const Case& c : {Case{1024, 768, false}, Case{1280, 800, true}, Case{1280, 800, false}, Case{1366, 768, true},
                        Case{1366, 768, false}, Case{1920, 1080, true}, Case{1920, 1080, false}}) {
    const std::string where = std::to_string(c.w) + "x" + std::to_string(c.h) + (c.wide ? " wide" : "");
    rt.display().SetScreen(c.w, c.h);
    rt.display().widescreen = c.wide;
    toasts->CheckScreen();
    for (int i = 1; i <= int_achiev::kPanels; ++i) parked(i, where);
    Reach("a1");
    EXPECT_TRUE(rt.scene().TakesInput(int_achiev::Panel(1))) << where;
    rt.Advance(1);
    EXPECT_NEAR(X(1), int_achiev::kShownX, 1e-9) << where;
    rt.Advance(5);
    EXPECT_EQ(toasts->busy_panel[0], 0) << where;
    parked(1, where);
  }
  // A screen that changes during the slide-out: the panel parks past the new edge.
  rt.display().SetScreen(1024, 768);
  toasts->CheckScreen();
  Reach("a2");
  rt.Advance(4.5);
  rt.display().SetScreen(1920, 1080);
  rt.display().widescreen = false;
  toasts->CheckScreen();
  rt.Advance(1);
  EXPECT_EQ(toasts->busy_panel[0], 0);
  parked(1, "after a change to 1920x1080");
}

}  // namespace
}  // namespace interface_test
