/*
 * Drives the real header on a simulated clock and checks where it stands, which tab is chosen and
 * whether header or inventory bar takes input. Set-up turns on bus recording, and the command
 * reader empties that record after reading it, so a test sees the messages sent since its last
 * read. A full show or hide takes 1.2 s, between y 830 below the field and y 646 at rest. Checks
 * therefore depend on how far the clock has moved before them.
 */
#include <gtest/gtest.h>

#include "game/interface/int_taskheader_impl.h"
#include "panels_fixture.h"

namespace interface_test {
namespace {

using game::int_taskheader_impl;

class TaskHeaderTest : public PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    ASSERT_NE(header, nullptr);
    look = rt.modules().Get<int_taskheader_impl>("int_taskheader_impl");
    ASSERT_NE(look, nullptr);
    rt.bus().Record(true);
  }
  // The z-order commands sent since the last look.
  std::vector<std::string> Commands() {
    std::vector<std::string> out;
    for (const auto& [msg, p] : rt.bus().Sent())
      if (msg.rfind("Command_", 0) == 0) out.push_back(msg);
    // Switching recording off and on empties the sent list; without it the next call would report
    // the same commands again.
    rt.bus().Record(false);
    rt.bus().Record(true);
    return out;
  }
  rt::Obj Root() { return O("int_taskheader"); }
  double Y() { return O("int_taskheader_impl").Y(); }
  bool BarInput() { return O("int_inventory").Input(); }
  int_taskheader_impl* look = nullptr;
};

TEST_F(TaskHeaderTest, AddedUnderTheInterfaceAtItsDepthAndHidden) {
  EXPECT_EQ(Root().Parent(), rt::Scene::kInterface);
  EXPECT_EQ(Root().Z(), 1);
  EXPECT_EQ(O("int_taskheader_impl").Parent(), "int_taskheader");
  EXPECT_EQ(header->GetState(), "hide");
  EXPECT_FALSE(Root().Visible());
}

TEST_F(TaskHeaderTest, ShowWaitsBelowTheFieldThenRisesAndTakesInputAtTheEnd) {
  header->Show();
  EXPECT_EQ(header->GetState(), "show");
  EXPECT_TRUE(Root().Visible() && Root().Active());
  EXPECT_FALSE(BarInput());
  EXPECT_FALSE(Root().Input());
  rt.Advance(0.6);
  EXPECT_NEAR(Y(), 830, 1e-9);
  // The clock now stands at 0.9 s, inside the rise that runs from 0.6 to 1.2 s, so y must lie
  // strictly between the two ends.
  rt.Advance(0.3);
  EXPECT_LT(Y(), 830);
  EXPECT_GT(Y(), 646);
  EXPECT_FALSE(Root().Input());
  // The extra microsecond carries the clock past 1.2 s even if 0.6 + 0.3 + 0.3 rounds slightly
  // low.
  rt.Advance(0.3 + 1e-6);
  EXPECT_NEAR(Y(), 646, 1e-9);
  EXPECT_TRUE(Root().Input());
  EXPECT_EQ(look->Active(), "taskpanel");
  EXPECT_NEAR(O("spr_int_taskheader_taskpanel_focus").Alpha(), 1, 1e-9);
}

TEST_F(TaskHeaderTest, TabsExchangeDepthsOnlyWhenTheChoiceChanges) {
  header->Show();
  rt.Advance(1.2);
  Commands();
  rt.input().Press("obj_int_taskheader_inventory");
  // The second press finds the tab already chosen and must add no commands to the pair below.
  rt.input().Press("obj_int_taskheader_inventory");
  // The vectors compare in order too: the old tab goes down before the new one comes up.
  EXPECT_EQ(Commands(), (std::vector<std::string>{"Command_TaskPanel_DecreaseZ", "Command_Inventory_IncreaseZ"}));
  EXPECT_FALSE(header->IsTask());
  EXPECT_TRUE(BarInput());
  EXPECT_EQ(O("int_inventory").Z(), 3);
  EXPECT_EQ(look->Active(), "inventory");
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_DEFAULT);

  rt.input().Press("obj_int_taskheader_taskpanel");
  EXPECT_EQ(Commands(), (std::vector<std::string>{"Command_TaskPanel_IncreaseZ", "Command_Inventory_DecreaseZ"}));
  EXPECT_FALSE(BarInput());
  EXPECT_EQ(O("int_inventory").Z(), 2);

  // The bar's Switch presses the inventory tab.
  bar->Switch();
  EXPECT_EQ(Commands().size(), 2u);
  EXPECT_FALSE(header->IsTask());
}

TEST_F(TaskHeaderTest, HideOnTheInventoryTabSendsThePairBackAtOnce) {
  header->Show();
  rt.Advance(1.2);
  header->MouseDown("inventory");
  Commands();
  header->Hide();
  EXPECT_EQ(Commands(), (std::vector<std::string>{"Command_TaskPanel_IncreaseZ", "Command_Inventory_DecreaseZ"}));
  EXPECT_EQ(header->GetState(), "hiding");
  EXPECT_FALSE(Root().Input() || BarInput());
  // Presses while hiding do nothing.
  header->MouseDown("inventory");
  EXPECT_TRUE(Commands().empty());
  rt.Advance(0.6);
  EXPECT_NEAR(Y(), 830, 1e-9);
  rt.Advance(0.6 + 1e-6);
  // The pair went out when Hide was called, so the end of the hide must not send it a second time.
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(header->GetState(), "hide");
  EXPECT_TRUE(BarInput());
  EXPECT_FALSE(Root().Visible() || Root().Active());
}

TEST_F(TaskHeaderTest, ShowDuringAHideOvertakesItsEnd) {
  header->Show();
  rt.Advance(1.2);
  header->Hide();
  rt.Advance(0.4);
  header->Show();
  // The hide's own end would fall 0.8 s after this second Show. Three seconds pass both that
  // moment and the end of the rise, so a leftover hide step would show up as a hidden header.
  rt.Advance(3);
  EXPECT_EQ(header->GetState(), "show");
  EXPECT_TRUE(Root().Visible() && Root().Input());
  EXPECT_NEAR(Y(), 646, 1e-9);
}

TEST_F(TaskHeaderTest, HideOnAHiddenHeaderGivesTheBarItsInputBackLater) {
  header->Hide();
  EXPECT_FALSE(BarInput());
  rt.Advance(1.1);
  EXPECT_FALSE(BarInput());
  rt.Advance(0.1 + 1e-6);
  EXPECT_TRUE(BarInput());
  EXPECT_EQ(header->GetState(), "hide");
}

TEST_F(TaskHeaderTest, HoverActsOnlyOnTheTabNotChosen) {
  header->Show();
  rt.Advance(1.2);
  rt.input().SetCursor(game::cursor::CURSOR_DEFAULT);
  rt.input().Enter("obj_int_taskheader_taskpanel");
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_DEFAULT);
  rt.input().Leave("obj_int_taskheader_taskpanel");
  // 0.3 s is a full fade, long enough for a wrongly started one to become visible in the alpha.
  rt.Advance(0.3);
  EXPECT_NEAR(O("spr_int_taskheader_taskpanel_focus").Alpha(), 1, 1e-9);

  rt.input().Enter("obj_int_taskheader_inventory");
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_HAND);
  rt.Advance(0.15);
  rt.input().Leave("obj_int_taskheader_inventory");
  // Read before the clock moves again, so it is the start value of the fade back: at 0.5 the way
  // down would take 0.15 s.
  const double a = O("spr_int_taskheader_inventory_focus").Alpha();
  EXPECT_GT(a, 0);
  // A fade back from part-way takes only its share of the full time.
  rt.Advance(a * 0.3 + 1e-6);
  EXPECT_NEAR(O("spr_int_taskheader_inventory_focus").Alpha(), 0, 1e-9);
}

TEST_F(TaskHeaderTest, JapaneseSetsTheFirstTaskLineFontOnEveryShow) {
  rt.scene().Create(int_taskheader_impl::kFirstTaskLine, rt::Scene::kInterface, rt::Kind::Text);
  O(int_taskheader_impl::kFirstTaskLine).SetFontSize(14);
  header->Show();
  EXPECT_EQ(O(int_taskheader_impl::kFirstTaskLine).Raw()->extra().font_size, 14);
  header->Hide();
  rt.Advance(1.2);
  // Platform and language change while the header is hidden, so the new size can come from the
  // next Show alone.
  rt.device().platform = "android";
  rt.device().language = "ja";
  header->Show();
  EXPECT_EQ(O(int_taskheader_impl::kFirstTaskLine).Raw()->extra().font_size, 20);
}

}  // namespace
}  // namespace interface_test
