#include <gtest/gtest.h>

#include "game/interface/int_global_task.h"
#include "hud_extras_fixture.h"

namespace interface_test {
namespace {

using game::int_global_task;

class GlobalTaskTest : public HudExtrasTest {
 protected:
  void SetUp() override {
    HudExtrasTest::SetUp();
    banner = rt.modules().Get<int_global_task>("int_global_task");
    ASSERT_NE(banner, nullptr);
    rt.strings().Set("str_global_task_3", "Find the key");
    rt.strings().Set("str_global_task_4", "Open the door");
  }
  double X() { return O(int_global_task::kBanner).X(); }
  std::string Text() { return O(int_global_task::kText).Text(); }

  int_global_task* banner = nullptr;
};

TEST_F(GlobalTaskTest, SlidesInWithTheTaskAndBackAfterFiveSeconds) {
  gi->SetCurrentGlobalTask(3);
  int after = 0;
  gi->ShowGlobalTask([&] { ++after; });
  EXPECT_TRUE(banner->shown);
  EXPECT_EQ(Text(), "Find the key");
  EXPECT_EQ(Playing(int_global_task::kShowSound), 1);
  rt.Advance(0.6);
  EXPECT_NEAR(X(), -285, 1e-9);
  EXPECT_EQ(after, 1);
  // A new number does not change the banner that is out.
  gi->SetCurrentGlobalTask(4);
  EXPECT_EQ(Text(), "Find the key");
  rt.Advance(4.4);
  EXPECT_EQ(Playing(int_global_task::kHideSound), 1);
  rt.Advance(0.6);
  EXPECT_NEAR(X(), -55, 1e-9);
  EXPECT_FALSE(banner->shown);
  gi->ShowGlobalTask();
  EXPECT_EQ(Text(), "Open the door");
}

TEST_F(GlobalTaskTest, ASecondSlideInRestartsTheStay) {
  gi->SetCurrentGlobalTask(3);
  gi->ShowGlobalTask();
  rt.Advance(3);
  gi->SetCurrentGlobalTask(4);
  gi->ShowGlobalTask();
  EXPECT_EQ(Text(), "Open the door");
  EXPECT_EQ(Playing(int_global_task::kShowSound), 1);  // the first one's 2 s are over
  rt.Advance(4.9);
  EXPECT_NEAR(X(), -285, 1e-9);
  EXPECT_TRUE(banner->shown);
  rt.Advance(0.7);
  EXPECT_FALSE(banner->shown);
}

// Out, the banner hides what lies under it, and a press there is its own; once back, the press
// reaches the room again.
TEST_F(GlobalTaskTest, BannerOutTakesThePressesOverWhatItHides) {
  gi->ShowGlobalTask();
  rt.Advance(0.6);
  const rt::Rect out = O(int_global_task::kBanner).WorldRect();
  ASSERT_FALSE(out.Empty());
  const rt::Vec2 at{out.x + out.w / 4, out.y + out.h / 2};
  // A flower of the room wholly under the banner, drawn beneath it.
  rt::Obj flower = O("spr_bonus_1");
  flower.Detach().Attach(rt::Scene::kLevel).SetPos(at.x, at.y).SetSize(40, 40).SetInput(true);
  flower.SetVisible(true).SetActive(true).SetAlpha(1);
  EXPECT_NE(rt.scene().HitAbove(at, ""), "spr_bonus_1");
  rt.Advance(5);
  ASSERT_FALSE(banner->shown);
  EXPECT_EQ(rt.scene().HitAbove(at, ""), "spr_bonus_1");
}

TEST_F(GlobalTaskTest, HideWhileBackDoesNothing) {
  gi->HideGlobalTask();
  EXPECT_EQ(Playing(int_global_task::kHideSound), 0);
  EXPECT_NEAR(X(), -55, 1e-9);
}

TEST_F(GlobalTaskTest, RootFollowsTheScreenShape) {
  EXPECT_EQ(O("int_global_task").X(), 1254);
  rt.display().widescreen = true;
  rt.Call([&] { rt.bus().Send(rt::msg::kScreenMode, {{"togglefullscreen", false}, {"togglewidescreen", true}}); });
  EXPECT_EQ(O("int_global_task").X(), 1425);
}

}  // namespace
}  // namespace interface_test
