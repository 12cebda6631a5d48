#include <gtest/gtest.h>

#include "game/interface/int_bonus.h"
#include "hud_extras_fixture.h"

namespace interface_test {
namespace {

using game::int_bonus;

class BonusTest : public HudExtrasTest {
 protected:
  void SetUp() override {
    HudExtrasTest::SetUp();
    counter = rt.modules().Get<int_bonus>("int_bonus");
    ASSERT_NE(counter, nullptr);
  }
  void Pick(int n) {
    rt.Call([&] { gi->GetBonus(n, 1); });
  }
  double PanelX() { return O(int_bonus::kPanel).X(); }
  // The digit a strip pair shows (the strip inside the window 0..-450).
  int Digit(int d) {
    for (const std::string& s : {int_bonus::Strip(d), int_bonus::Strip2(d)}) {
      const double y = O(s).Y();
      if (y <= 0.5 && y >= -450.5) return static_cast<int>(std::lround(-y / 50));
    }
    return -1;
  }
  int Shown() { return 100 * Digit(1) + 10 * Digit(2) + Digit(3); }

  int_bonus* counter = nullptr;
};

TEST_F(BonusTest, StepTimesFollowTheHarmonicNumber) {
  EXPECT_NEAR(int_bonus::StepTime(1), 0.3, 1e-9);
  EXPECT_NEAR(int_bonus::StepTime(2), 0.225, 1e-9);
  EXPECT_NEAR(int_bonus::StepTime(3), 0.55 / 3, 1e-9);
  EXPECT_NEAR(int_bonus::StepTime(10) * 10, 0.87869, 1e-5);
}

TEST_F(BonusTest, OneFlowerSlidesInRollsAndSlidesOut) {
  Pick(7);
  EXPECT_EQ(Playing(int_bonus::kOpenSound), 1);
  EXPECT_EQ(State()["show_bonus"], 1);
  rt.Advance(1);
  EXPECT_NEAR(PanelX(), -202, 1e-9);
  EXPECT_EQ(Shown(), 0);
  rt.Advance(1);  // arrival after 2 s
  EXPECT_EQ(counter->state, 1);
  rt.Advance(0.3);
  EXPECT_EQ(counter->state, 0);
  EXPECT_EQ(Shown(), 1);
  rt.Advance(1.999);
  EXPECT_NEAR(PanelX(), -202, 1e-9);
  rt.Advance(0.001);
  EXPECT_EQ(State()["show_bonus"], 0);
  EXPECT_EQ(Playing(int_bonus::kCloseSound), 1);
  rt.Advance(1);
  EXPECT_NEAR(PanelX(), 0, 1e-9);
}

TEST_F(BonusTest, QuickPicksEndOnTheNumberOfFlowers) {
  // Two picks 0.5 s apart: the first arrival rolls both steps, the second finds none left.
  Pick(1);
  rt.Advance(0.5);
  Pick(2);
  rt.Advance(1.5);
  EXPECT_EQ(counter->iter, 1);
  rt.Advance(0.225 * 2);
  EXPECT_EQ(Shown(), 2);
  EXPECT_EQ(counter->state, 0);
  rt.Advance(0.05);  // second arrival at 2.5 s
  EXPECT_EQ(Shown(), 2);
  rt.Advance(1.999);
  EXPECT_EQ(State()["show_bonus"], 1);
  rt.Advance(0.001);
  EXPECT_EQ(State()["show_bonus"], 0);

  // Five more picks in quick succession, some arriving while a roll runs.
  rt.Advance(2);
  for (int n = 3; n <= 7; ++n) {
    Pick(n);
    rt.Advance(0.4);
  }
  rt.Settle();
  EXPECT_EQ(Shown(), 7);
  EXPECT_EQ(State()["bonus_count"], 7);
  EXPECT_EQ(counter->state, 0);
}

TEST_F(BonusTest, CarriesTurnTheHigherDigitsInTheSameStep) {
  State()["bonus_count"] = 199;
  State()["bonus_count_counter"] = 199;
  Pick(150);
  rt.Advance(2);
  EXPECT_EQ(Playing(int_bonus::kNumberSound), 3);
  rt.Advance(0.3);
  EXPECT_EQ(Shown(), 200);
  EXPECT_EQ(State()["bonus_count"], 200);
}

TEST_F(BonusTest, HoverKeepsItOutAndALeaveStartsTheStay) {
  Pick(1);
  rt.Advance(1);
  counter->BonusMouseEnter(false);
  rt.Advance(1.3);  // roll ends while hovered: no stay
  EXPECT_EQ(counter->state, 0);
  rt.Advance(10);
  EXPECT_NEAR(PanelX(), -202, 1e-9);
  counter->BonusMouseLeave();
  rt.Advance(2);
  EXPECT_EQ(State()["show_bonus"], 0);
}

TEST_F(BonusTest, ASavedShownCounterSkipsTheSlideIn) {
  State()["show_bonus"] = 1;
  Pick(4);
  EXPECT_EQ(Playing(int_bonus::kOpenSound), 0);
  rt.Settle();
  EXPECT_EQ(State()["show_bonus"], 0);
  EXPECT_EQ(Shown(), 1);
}

TEST_F(BonusTest, RightEdgeInWideScreen) {
  EXPECT_EQ(O("int_bonus").X(), int_bonus::kBaseX);
  rt.display().SetScreen(1366, 768);
  rt.display().widescreen = true;
  counter->CheckScreen();
  EXPECT_EQ(O("int_bonus").X(), int_bonus::kBaseX + 171);
}

// At rest a tab of the counter shows at the right edge, wide enough for the pointer to find;
// slid in, the whole counter lies on the field.
TEST_F(BonusTest, AtRestItsTabShowsAndSlidInItLiesOnTheField) {
  const rt::Rect rest = rt.scene().WorldRect(int_bonus::kPanel);
  EXPECT_GE(1024 - rest.x, 16);
  EXPECT_LT(1024 - rest.x, rest.w / 2);
  O(int_bonus::kPanel).SetX(int_bonus::kShownX);
  const rt::Rect in = rt.scene().WorldRect(int_bonus::kPanel);
  EXPECT_GE(in.x, 0);
  EXPECT_LE(in.x + in.w, 1024);
}

}  // namespace
}  // namespace interface_test
