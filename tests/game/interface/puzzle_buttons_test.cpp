/*
 * Drives the info and reset buttons of a running level through show, hide, a screen change and
 * clicks, at two screen widths. Showing puts a button outside the right edge and slides it in
 * within 0.6 s, and input comes only when the slide is done. Hiding takes input away at once and
 * ends with the button invisible and inactive. Each test changes the buttons inside rt.Call and
 * then moves the clock with rt.Advance, so both ends of a slide can be checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/shared/common.h"
#include "level_fixture.h"

namespace interface_test {
namespace {

// The info and reset buttons in a running level on a screen of the given width.
class PuzzleButtonsTest : public MenuLevelTest, public ::testing::WithParamInterface<int> {
 protected:
  PuzzleButtonsTest() : MenuLevelTest("pc", GetParam()) {}
  void SetUp() override {
    MenuLevelTest::SetUp();
    // The menu level adds both for its replays.
    ASSERT_TRUE(rt.modules().Loaded("int_button_info") && rt.modules().Loaded("int_button_reset"));
    Listen(game::ev::Event_ButtonInfo_Click);
    Listen(game::ev::Event_ButtonReset_Click);
  }
  // Half the width beyond 1024, added to each expected x: 0 at 1024 and 171 at 1366. The shown
  // place is therefore 956 or 1127, the outside place 1101 or 1272.
  double W() const { return 0.5 * (GetParam() - 1024); }
  // The slide moves the inner _impl object, while visibility and input are checked on the root.
  double X(const std::string& button) { return O("int_button_" + button + "_impl").X(); }
};

TEST_P(PuzzleButtonsTest, SlideInAndOutAtTheRightEdge) {
  for (const std::string b : {"info", "reset"}) {
    SCOPED_TRACE(b);
    const std::string root = "int_button_" + b;
    EXPECT_EQ(O(root).Parent(), rt::Scene::kInterface);
    EXPECT_FALSE(O(root).Visible());
    EXPECT_NEAR(X(b), 956 + W(), 1e-6) << "anchored when loaded";
    rt.Call([&] { b == "info" ? ui->ButtonInfoShow() : ui->ButtonResetShow(); });
    EXPECT_NEAR(X(b), 1101 + W(), 1e-6);
    EXPECT_TRUE(O(root).Visible() && O(root).Active());
    EXPECT_FALSE(O(root).Input());
    rt.Advance(0.6);
    EXPECT_NEAR(X(b), 956 + W(), 1e-6);
    EXPECT_TRUE(O(root).Input());

    rt.Call([&] { b == "info" ? ui->ButtonInfoHide() : ui->ButtonResetHide(); });
    EXPECT_FALSE(O(root).Input());
    rt.Advance(0.6);
    EXPECT_NEAR(X(b), 1101 + W(), 1e-6);
    EXPECT_FALSE(O(root).Visible() || O(root).Active());
  }
}

TEST_P(PuzzleButtonsTest, AScreenChangeWhileHiddenKeepsTheNextSlideFromOutside) {
  rt.Call([&] { ui->ButtonInfoShow(); });
  rt.Advance(0.6);
  rt.Call([&] { ui->ButtonInfoHide(); });
  rt.Advance(0.6);
  // The hide left the button at 1101 + W. The screen change anchors it at the shown place again
  // although it is hidden, so the next show has to move it outside itself.
  rt.bus().Send(rt::msg::kScreenChange, {{"width", GetParam()}, {"height", 768}});
  EXPECT_NEAR(X("info"), 956 + W(), 1e-6);
  EXPECT_FALSE(O("int_button_info").Visible());
  rt.Call([&] { ui->ButtonInfoShow(); });
  EXPECT_NEAR(X("info"), 1101 + W(), 1e-6);
}

TEST_P(PuzzleButtonsTest, HideDuringTheSlideInSlidesOutFromTheShownPlace) {
  rt.Call([&] { ui->ButtonResetShow(); });
  rt.Advance(0.3);
  rt.Call([&] { ui->ButtonResetHide(); });
  EXPECT_NEAR(X("reset"), 956 + W(), 1e-6);
  // The slide-in would have ended here, 0.6 s after the show. The hide began at 0.3 s and ends at
  // 0.9 s.
  rt.Advance(0.3);
  EXPECT_FALSE(O("int_button_reset").Input()) << "the overtaken slide-in never gives input";
  rt.Advance(0.3);
  EXPECT_FALSE(O("int_button_reset").Visible());
}

TEST_P(PuzzleButtonsTest, ClicksSendTheirEventsWithTheClickSound) {
  rt.Call([&] {
    ui->ButtonInfoShow();
    ui->ButtonResetShow();
  });
  EXPECT_FALSE(Delivered("obj_int_button_info")) << "no input while sliding in";
  rt.Advance(0.6);
  rt.input().Enter("obj_int_button_info");
  rt.Advance(0.3);
  EXPECT_NEAR(O("spr_int_button_info_focus").Alpha(), 1, 1e-9);
  EXPECT_TRUE(Delivered("obj_int_button_reset"));
  EXPECT_TRUE(Delivered("obj_int_button_info"));
  // The reset button was pressed first, so its event leads.
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Event_ButtonReset_Click {}", "Event_ButtonInfo_Click {}"}));
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_menu_clk"));
}

INSTANTIATE_TEST_SUITE_P(Screens, PuzzleButtonsTest, ::testing::Values(1024, 1366));

}  // namespace
}  // namespace interface_test
