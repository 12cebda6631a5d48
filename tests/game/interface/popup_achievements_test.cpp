/*
 * Checks the achievements tooltip: when it appears, how its entries are stacked and where it is
 * placed around the pointer. A request waits 0.35 s, then the tooltip grows for 0.2 s, and a hide
 * fades it within another 0.2 s. Expected positions are computed from the drawn text sizes, so
 * they hold whatever the font measures.
 */
#include <gtest/gtest.h>

#include "game/interface/int_popup_achievements.h"
#include "hud_extras_fixture.h"

namespace interface_test {
namespace {

using game::int_popup_achievements;
using game::TooltipEntry;

// Both arguments are string ids looked up in the table filled by SetUp; an empty description
// leaves that line without text.
TooltipEntry E(const std::string& header, const std::string& description = "") {
  TooltipEntry e;
  e.str_1 = header;
  e.str_2 = description;
  return e;
}
TooltipEntry Red(const std::string& header, const std::string& description) {
  TooltipEntry e = E(header, description);
  // Clearing green and blue leaves the default red, which the layout test reads back as 1, 0, 0.
  e.color_g_1 = e.color_b_1 = 0;
  return e;
}

class PopupAchievementsTest : public HudExtrasTest {
 protected:
  void SetUp() override {
    HudExtrasTest::SetUp();
    tip = rt.modules().Get<int_popup_achievements>("int_popup_achievements");
    ASSERT_NE(tip, nullptr);
    rt.strings().Set("h1", "Header one");
    rt.strings().Set("d1", "A description");
    rt.strings().Set("h2", "Two");
  }
  void Point(double x, double y) { rt.input().SetPointer({x, y}); }
  bool Shown() { return O(int_popup_achievements::kRoot).Visible() && O(int_popup_achievements::kRoot).Active(); }
  rt::Vec2 Pos() { return O(int_popup_achievements::kRoot).Pos(); }
  rt::Vec2 Size(const std::string& o) { return O(o).DrawnSize(); }

  int_popup_achievements* tip = nullptr;
};

TEST_F(PopupAchievementsTest, ALeaveWithinTheDelayShowsNothing) {
  Point(500, 500);
  gi->PopupAchievementShow({E("h1")});
  // 0.3 s is short of the 0.35 s delay, so the hide cancels a request that has shown nothing yet.
  rt.Advance(0.3);
  gi->PopupAchievementHide();
  rt.Advance(2);
  EXPECT_FALSE(Shown());
}

TEST_F(PopupAchievementsTest, LaysOutTheEntriesAboveThePointer) {
  Point(500, 500);
  gi->PopupAchievementShow({Red("h1", "d1"), E("h2")});
  rt.Advance(0.35);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(tip->IsAppearing());
  rt.Advance(0.2);
  EXPECT_FALSE(tip->IsAppearing());
  const std::string h1 = int_popup_achievements::Header(1), d1 = int_popup_achievements::Description(1);
  const std::string h2 = int_popup_achievements::Header(2);
  EXPECT_EQ(O(h1).Parent(), int_popup_achievements::kHub);
  EXPECT_EQ(O(h1).Text(), "Header one");
  EXPECT_EQ(O(h1).Raw()->extra().font_color, (rt::Color{1, 0, 0}));
  // Template y: header -10, description 10.
  const double hh = Size(h1).y, dh = Size(d1).y, hh2 = Size(h2).y;
  EXPECT_NEAR(O(h1).Y(), -8, 1e-9);
  EXPECT_NEAR(O(d1).Y(), 10 + hh / 2 + dh / 2 + 2, 1e-9);
  const double H1 = 20 + hh + dh;
  EXPECT_NEAR(O(h2).Y(), -10 + H1 + 2, 1e-9);
  const double H = H1 + 20 + hh2;
  EXPECT_NEAR(O(int_popup_achievements::kHub).Y(), -H / 2 + 15, 1e-9);
  EXPECT_NEAR(Pos().y, 500 - (H + 30) / 2 - 20, 1e-9);
  EXPECT_NEAR(Pos().x, 500, 1e-9);
  EXPECT_NEAR(O(int_popup_achievements::kRoot).Scale().x, 1, 1e-9);
}

TEST_F(PopupAchievementsTest, NearTheTopItOpensBelowAndBesideThePointer) {
  Point(30, 10);
  gi->PopupAchievementShow({E("h1")});
  rt.Advance(0.55);
  // The frame adds 60 to the text width. Its height is the text plus 20 for the entry and 30 for
  // the border.
  const double w = Size(int_popup_achievements::Header(1)).x + 60;
  const double h = Size(int_popup_achievements::Header(1)).y + 20 + 30;
  // There is no room above, so it opens below and to the side with more space. The gap is 52 to
  // the right of the pointer but 20 to the left: a width of 160 gives x = 162 here and 800 for the
  // pointer at 900.
  EXPECT_NEAR(Pos().x, 30 + w / 2 + 52, 1e-9);
  EXPECT_NEAR(Pos().y, 10 + h / 2 + 20, 1e-9);

  gi->PopupAchievementHide();
  rt.Advance(0.2);
  EXPECT_FALSE(Shown());
  // The hub goes once the hide is over, so the next show builds its lines afresh.
  EXPECT_FALSE(rt.scene().Exists(int_popup_achievements::kHub));
  Point(900, 10);
  gi->PopupAchievementShow({E("h1")});
  rt.Advance(0.55);
  EXPECT_NEAR(Pos().x, 900 - w / 2 - 20, 1e-9);
}

TEST_F(PopupAchievementsTest, ClampedInsideTheEdges) {
  Point(5, 600);
  gi->PopupAchievementShow({E("h1")});
  rt.Advance(0.55);
  const double w = Size(int_popup_achievements::Header(1)).x + 60;
  EXPECT_NEAR(Pos().x, w / 2 + 20, 1e-9);
  gi->PopupAchievementHide();
  rt.Advance(0.2);
  rt.display().SetScreen(1366, 768);
  rt.display().widescreen = true;
  Point(1190, 600);
  gi->PopupAchievementShow({E("h1")});
  rt.Advance(0.55);
  // On a 1366 screen the visible field runs to 1024 + 171 = 1195, and the tooltip keeps 20 inside
  // that edge.
  EXPECT_NEAR(Pos().x, 1195 - w / 2 - 20, 1e-9);
}

TEST_F(PopupAchievementsTest, AHideDuringTheAppearanceTakesEffectWhenItEnds) {
  Point(500, 500);
  gi->PopupAchievementShow({E("h1")});
  // 0.35 s of delay plus 0.1 s puts the hide halfway through the growth, where it is remembered
  // rather than run.
  rt.Advance(0.45);
  gi->PopupAchievementHide();
  EXPECT_TRUE(Shown());
  rt.Advance(0.1);  // appearance over: the hide starts
  rt.Advance(0.2);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(tip->ishideanim);
}

TEST_F(PopupAchievementsTest, ASecondAreaReplacesTheLinesAndDropsTheExtraOnes) {
  Point(500, 500);
  gi->PopupAchievementShow({E("h1", "d1"), E("h2")});
  rt.Advance(0.55);
  Point(600, 400);
  gi->PopupAchievementShow({E("h2")});
  rt.Advance(0.35);
  EXPECT_NEAR(O(int_popup_achievements::kRoot).Scale().x, 0, 1e-9);  // grows again from the pointer
  rt.Advance(0.2);
  EXPECT_EQ(O(int_popup_achievements::Header(1)).Text(), "Two");
  // Entry 1 reuses the same objects, so the old description must be emptied or it would show under
  // the new header.
  EXPECT_EQ(O(int_popup_achievements::Description(1)).Text(), "");
  EXPECT_FALSE(rt.scene().Exists(int_popup_achievements::Header(2)));
  const double h = Size(int_popup_achievements::Header(1)).y + 20 + 30;
  EXPECT_NEAR(Pos().y, 400 - h / 2 - 20, 1e-9);
}

}  // namespace
}  // namespace interface_test
