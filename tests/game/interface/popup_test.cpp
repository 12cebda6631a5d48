#include <gtest/gtest.h>

#include <cmath>

#include "game/levels/common/common_impl.h"
#include "game/shared/interface/int_popup.h"
#include "level_fixture.h"

namespace interface_test {
namespace {

using game::int_popup;

::testing::AssertionResult Near(rt::Vec2 a, rt::Vec2 b) {
  if (std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a.x << "," << a.y << " is not " << b.x << "," << b.y;
}

// Text ids of eight characters at font size 25 measure 100 x 30, so the tooltip is 160 x 50.
class PopupTest : public MenuLevelTest {
 protected:
  explicit PopupTest(int app_w = 1024) : MenuLevelTest("pc", app_w) {}
  void SetUp() override {
    MenuLevelTest::SetUp();
    ui->WidgetAdd(game::InterfaceWidget_Popup, 250);
    popup = rt.modules().Get<int_popup>(int_popup::kRoot);
    ASSERT_NE(popup, nullptr);
    O(int_popup::kText).SetFontSize(25);
  }
  rt::Obj Root() { return O(int_popup::kRoot); }
  void PointAt(double x, double y) { rt.input().SetPointer({x, y}); }
  // The place the tooltip grows to, once it has fully appeared.
  rt::Vec2 ShowAt(double x, double y, const std::string& text = "str_abcd") {
    PointAt(x, y);
    ui->PopupShow(text);
    rt.Advance(0.35 + 0.2);
    return Root().Pos();
  }
  int_popup* popup = nullptr;
};

TEST_F(PopupTest, InitHangsTheTimerOnTheTopLayer) {
  EXPECT_EQ(Root().Parent(), rt::Scene::kInterface);
  EXPECT_EQ(Root().Z(), 250);
  EXPECT_EQ(O(int_popup::kTimer).Parent(), game::InterfaceWidget_Top_Name);
  EXPECT_EQ(O("int_popup_impl").Parent(), int_popup::kRoot);
  EXPECT_TRUE(popup->IsHidden());
  EXPECT_FALSE(Root().Active());
}

TEST_F(PopupTest, OnlyAHoverLongerThanTheDelayShows) {
  ui->PopupShow("str_abcd");
  rt.Advance(0.3);
  ui->PopupHide();
  rt.Advance(1);
  EXPECT_FALSE(Root().Visible());
  EXPECT_TRUE(popup->IsHidden());

  // Two requests 0.2 s apart: the second text, 0.35 s after the second call.
  ui->PopupShow("str_first");
  rt.Advance(0.2);
  ui->PopupShow("str_second", "x");
  rt.Advance(0.3);
  EXPECT_FALSE(Root().Visible());
  rt.Advance(0.05);
  EXPECT_TRUE(Root().Visible());
  EXPECT_EQ(O(int_popup::kText).StringId(), "str_second");
  EXPECT_EQ(O(int_popup::kText).Raw()->extra().text_params, rt::Value({"x", "", "", "", ""}));
}

TEST_F(PopupTest, PlacementAboveBelowAndInsideTheWidth) {
  struct Case {
    rt::Vec2 pointer, end;
  };
  const Case cases[] = {
      {{500, 10}, {400, 55}},     // too near the top: below and to the left
      {{100, 10}, {232, 55}},     // near the top and the left edge: below and to the right
      {{5, 300}, {100, 255}},     // clamped 20 inside the left edge
      {{1020, 300}, {924, 255}},  // and the right one
      {{512, 400}, {512, 355}},   // above the pointer
  };
  for (const Case& k : cases) {
    EXPECT_TRUE(Near(ShowAt(k.pointer.x, k.pointer.y), k.end));
    EXPECT_TRUE(Near(Root().Scale(), {1, 1}));
    ui->PopupHide();
    rt.Advance(0.2);
  }
  // The frame is laid out for the text plus its border.
  EXPECT_EQ(O("grd_int_popup").Raw()->extra().input_rect, (rt::Rect{-80, -25, 160, 50}));
}

TEST_F(PopupTest, AHideDuringTheAppearanceTakesEffectWhenItEnds) {
  ui->PopupShow("str_abcd");
  rt.Advance(0.35 + 0.1);
  ui->PopupHide();
  EXPECT_FALSE(popup->IsHidden());
  rt.Advance(0.1);  // appearance over: the disappearance starts
  EXPECT_TRUE(popup->IsHidden());
  EXPECT_NEAR(Root().Alpha(), 1, 1e-9);
  rt.Advance(0.2);
  EXPECT_FALSE(Root().Active());
  EXPECT_FALSE(Root().Visible());
  // A second hide starts nothing.
  ui->PopupHide();
  EXPECT_FALSE(Root().Animating(rt::Prop::Alpha));
}

TEST_F(PopupTest, ANewRequestWhileShownGrowsAgainAtThePointer) {
  ShowAt(512, 400);
  PointAt(300, 500);
  ui->PopupShow("str_abcd");
  rt.Advance(0.35);
  EXPECT_EQ(Root().Scale(), (rt::Vec2{0, 0}));
  EXPECT_EQ(Root().Pos(), (rt::Vec2{300, 500}));
  rt.Advance(0.2);
  EXPECT_TRUE(Near(Root().Pos(), {300, 455}));
}

TEST_F(PopupTest, AnEarlierDisappearanceNeverHidesANewTooltip) {
  ShowAt(512, 400);
  ui->PopupHide();
  ui->PopupShow("str_abcd");
  rt.Advance(0.35 + 0.2);
  EXPECT_TRUE(Root().Visible());
  EXPECT_TRUE(Root().Active());
  EXPECT_FALSE(popup->IsHidden());
}

TEST_F(PopupTest, GameTooltipStartsAtTheFixedPointAndHidesByItself) {
  auto* impl = rt.modules().Get<game::common_impl>("common_impl");
  EXPECT_TRUE(Near(ShowAt(100, 100, "pop_abcd"), {512, 600}));
  EXPECT_TRUE(impl->Port().active_popup);
  rt.Advance(1.4);
  EXPECT_TRUE(Root().Visible());
  rt.Advance(0.5);  // 2 s after it was shown
  EXPECT_FALSE(impl->Port().active_popup);
  EXPECT_TRUE(popup->IsHidden());
}

class WidePopupTest : public PopupTest {
 protected:
  WidePopupTest() : PopupTest(1366) {}
};

TEST_F(WidePopupTest, VisibleWidthRunsIntoTheMargins) {
  EXPECT_TRUE(Near(ShowAt(1190, 300), {1095, 255}));
  ui->PopupHide();
  rt.Advance(0.2);
  EXPECT_TRUE(Near(ShowAt(-160, 300), {-71, 255}));
}

}  // namespace
}  // namespace interface_test
