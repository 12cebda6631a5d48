#include <gtest/gtest.h>

#include "game/shared/interface/int_dialog.h"
#include "game/shared/interface/int_window.h"
#include "interface_fixture.h"

namespace interface_test {
namespace {

using game::int_dialog;

class DialogTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui->WidgetAdd(game::InterfaceWidget_Dialog);
    dialog = rt.modules().Get<int_dialog>("int_dialog");
    ASSERT_NE(dialog, nullptr);
    // Text objects draw 10 wide per character and 24 high per line at their size 20.
    rt.strings().Set("str_short", "Not ready");
    rt.strings().Set("str_wide", std::string(70, 'w'));
    rt.strings().Set("str_tall", "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl\nm\nn\no\np\nq\nr\ns\nt\nu\nv\nw\nx\ny");
  }
  rt::Obj Root() { return O(int_dialog::kRoot); }
  // Height of the laid-out frame: its lattice spans row 0 to row 3.
  double FrameHeight() {
    const auto& pts = O("grd_int_dialog").Raw()->extra().grid_points;
    return pts.size() == 16 ? pts[15].y - pts[0].y : 0;
  }

  int_dialog* dialog = nullptr;
};

TEST_F(DialogTest, AddedWithoutDepthTakesTheAddCount) {
  EXPECT_EQ(Root().Z(), 1);
  EXPECT_EQ(Root().Parent(), rt::Scene::kInterface);
  EXPECT_EQ(O("int_dialog_impl").Parent(), "int_dialog");
  EXPECT_FALSE(Root().Visible());
}

TEST_F(DialogTest, SizeFollowsTheTextWithinBounds) {
  struct Case {
    const char* text;
    double w, h, frame_h;
  } cases[] = {
      {"str_short", 300, 100, 124},  // raised to the minimum; the frame to two corners and the middle
      {"str_wide", 500, 100, 124},   // 700 + 20 cut to the maximum
      {"str_tall", 300, 500, 500},   // 25 lines: 600 + 20 cut to the maximum
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ui->DialogShow(c.text);
    const rt::Rect r = Root().Raw()->extra().input_rect.value_or(rt::Rect{});
    EXPECT_EQ(r, (rt::Rect{-c.w / 2, -c.h / 2, c.w, c.h}));
    EXPECT_EQ(FrameHeight(), c.frame_h);
    EXPECT_EQ(Root().Pos(), (rt::Vec2{512, 384}));
    EXPECT_EQ(O(int_dialog::kText).StringId(), c.text);
  }
}

TEST_F(DialogTest, ShowFadesInAndAPressClosesIt) {
  ui->DialogShow("str_short", 300, 200);
  EXPECT_EQ(Root().Pos(), (rt::Vec2{300, 200}));
  EXPECT_TRUE(Root().Visible() && Root().Active() && Root().Input());
  EXPECT_NEAR(Root().Alpha(), 0, 1e-9);
  EXPECT_EQ(ui->ShownList(), std::vector<std::string>{"int_dialog"});
  rt.Advance(0.1);
  // Input is on from the start: a press during the fade-in closes it.
  rt.input().Click("obj_dialog_transpanent");
  EXPECT_FALSE(Root().Input());
  EXPECT_TRUE(ui->ShownList().empty());
  EXPECT_NEAR(Root().Alpha(), 1, 1e-9);
  rt.Advance(0.3);
  EXPECT_FALSE(Root().Visible() || Root().Active() || Root().Input());
  EXPECT_NEAR(Root().Alpha(), 0, 1e-9);
}

TEST_F(DialogTest, ShowWhileShownRelaysItOut) {
  ui->DialogShow("str_short");
  rt.Advance(0.3);
  ui->DialogShow("str_wide");
  EXPECT_NEAR(Root().Alpha(), 0, 1e-9);
  EXPECT_EQ(Root().Raw()->extra().input_rect->w, 500);
  // One entry per dialog, so one hide leaves nothing stale for the back key.
  EXPECT_EQ(ui->ShownList(), std::vector<std::string>{"int_dialog"});
  ui->DialogHide();
  EXPECT_TRUE(ui->ShownList().empty());
  // A hide overtaking the show: the show's end never turns the dialog back on.
  rt.Advance(1);
  EXPECT_FALSE(Root().Visible());
}

TEST_F(DialogTest, HidingBelowAWindowKeepsTheWindowsEntry) {
  ui->DialogShow("str_short");
  ui->AddIntToList("int_window");
  ui->DialogHide();
  EXPECT_EQ(ui->ShownList(), std::vector<std::string>{"int_window"});
  // The info button's hide hides a dialog that is not shown: nothing is taken from the list.
  rt.Advance(0.3);
  ui->ButtonInfoHide();
  EXPECT_EQ(ui->ShownList(), std::vector<std::string>{"int_window"});
  rt.Advance(0.3);
  EXPECT_FALSE(Root().Visible());
}

TEST_F(DialogTest, TheShownOverlayListClosesTheDialog) {
  ui->DialogShow("str_short");
  rt.Advance(0.3);
  EXPECT_EQ(ui->HideInt(), "int_dialog");
  EXPECT_TRUE(ui->ShownList().empty());
  rt.Advance(0.3);
  EXPECT_FALSE(Root().Visible());
}

}  // namespace
}  // namespace interface_test
