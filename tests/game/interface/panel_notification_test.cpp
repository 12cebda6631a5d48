/*
 * Drives the notification panel through the interface calls and checks its state, its queue and
 * where its scene objects hang. A notification slides in for 0.6 s, stays 4 s and slides out for
 * 0.6 s, and requests made meanwhile wait in the queue. Time moves only through rt.Advance, so
 * each test steps just short of a change and then onto it.
 */
#include <gtest/gtest.h>

#include "game/interface/int_panel_notification_impl.h"
#include "game/shared/interface/int_panel_notification.h"
#include "level_fixture.h"

namespace interface_test {
namespace {

using game::int_panel_notification;

constexpr const char* kCoinGoto = "btn_int_panel_notification_coin_goto";

// The panel added the way every chapter adds it.
class NotificationTest : public MenuLevelTest {
 protected:
  // The width is a parameter so that the wide fixture can boot the same level on a 1366 screen.
  explicit NotificationTest(int app_w = 1024) : MenuLevelTest("pc", app_w) {}
  void SetUp() override {
    MenuLevelTest::SetUp();
    ui->PanelNotificationAdd();
    panel = rt.modules().Get<int_panel_notification>("int_panel_notification");
    ASSERT_NE(panel, nullptr);
    // Taking the new trace lines also drains them, so a failed add is reported here, before a test
    // body runs.
    for (const auto& line : rt.trace().TakeNew()) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
    Listen(game::ev::Event_PanelNotification_Click);
  }
  void Show(const std::string& type, const std::string& text) { ui->PanelNotificationShow(type, {{"text", text}}); }
  double Slider() { return O(int_panel_notification::kSlider).X(); }
  // Which panel hangs under the slider, with its text.
  std::string OnScreen() {
    // Tells the shown type by parentage: a panel hangs under the slider while it is in use and
    // under the storage otherwise.
    for (const char* type : {"achievement", "coin"})
      if (O(int_panel_notification::Panel(type)).Parent() == int_panel_notification::kSlider)
        return std::string(type) + ":" + O(std::string("txt_int_panel_notification_") + type).Text();
    return "";
  }

  int_panel_notification* panel = nullptr;
};

class WideNotificationTest : public NotificationTest {
 protected:
  WideNotificationTest() : NotificationTest(1366) {}
};

TEST_F(NotificationTest, AddedAsACustomWidgetAtDepthZero) {
  EXPECT_EQ(ui->WidgetName(game::InterfaceWidget_PanelNotification), "int_panel_notification");
  EXPECT_EQ(O("int_panel_notification").Z(), 0);
  EXPECT_FALSE(O("int_panel_notification").Visible());
  EXPECT_EQ(O(int_panel_notification::kStorageImpl).Parent(), int_panel_notification::kStorage);
  EXPECT_EQ(O("int_panel_notification_impl").X(), 0);
}

TEST_F(WideNotificationTest, LookFollowsTheLeftScreenEdge) {
  // The left screen edge lies at (1024 - width) / 2 in the 1024-wide field: 1366 gives -171, and
  // 1280 below gives -128.
  EXPECT_EQ(O("int_panel_notification_impl").X(), -171);
  Show("coin", "+1");
  rt.display().SetScreen(1280, 768);
  rt.SendPlatform(rt::msg::kScreenChange, {{"width", 1280}, {"height", 768}});
  EXPECT_EQ(O("int_panel_notification_impl").X(), -128);
  // The screen change moves the panel without disturbing the slide already under way.
  EXPECT_EQ(panel->state, "showing");
}

TEST_F(NotificationTest, SlidesInStaysFourSecondsAndSlidesOut) {
  Show("achievement", "Well done");
  EXPECT_EQ(panel->state, "showing");
  EXPECT_EQ(OnScreen(), "achievement:Well done");
  EXPECT_TRUE(O("int_panel_notification").Visible());
  // The button takes no press until the panel has fully slid in.
  EXPECT_FALSE(Delivered("btn_int_panel_notification_achievement_goto"));
  rt.Advance(0.3);
  EXPECT_GT(Slider(), -128);
  EXPECT_LT(Slider(), 128);
  rt.Advance(0.3);
  EXPECT_EQ(panel->state, "show");
  EXPECT_NEAR(Slider(), 128, 1e-9);
  // 3.9 s and then 0.1 s bracket the 4 s stay, which counts from the end of the slide in.
  rt.Advance(3.9);
  EXPECT_EQ(panel->state, "show");
  rt.Advance(0.1);
  EXPECT_EQ(panel->state, "hiding");
  EXPECT_FALSE(O("int_panel_notification").Input());
  rt.Advance(0.6);
  EXPECT_EQ(panel->state, "hide");
  EXPECT_NEAR(Slider(), -128, 1e-9);
  EXPECT_EQ(OnScreen(), "");
  EXPECT_EQ(O(int_panel_notification::Panel("achievement")).Parent(), int_panel_notification::kStorage);
  EXPECT_FALSE(O("int_panel_notification").Visible() || O("int_panel_notification").Active());
}

TEST_F(NotificationTest, RequestsWaitTheirTurnInOrder) {
  Show("coin", "1");
  rt.Advance(0.3);
  Show("achievement", "2");
  ui->PanelNotificationHide();  // while sliding in: nothing
  rt.Advance(0.3);
  Show("coin", "3");
  // The coin on screen has already left the queue, so only the second and third requests are
  // counted.
  EXPECT_EQ(panel->queue.size(), 2u);
  std::vector<std::string> seen;
  // 200 steps of 0.1 s make 20 s, enough for three notifications of 5.2 s each. Empty moments
  // between them are skipped and repeats are folded, leaving just the order.
  for (int step = 0; step < 200; ++step) {
    const std::string now = OnScreen();
    if (!now.empty() && (seen.empty() || seen.back() != now)) seen.push_back(now);
    rt.Advance(0.1);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"coin:1", "achievement:2", "coin:3"}));
  EXPECT_EQ(panel->state, "hide");
}

TEST_F(NotificationTest, GoToPressHidesAndReportsTheType) {
  Show("coin", "+5");
  rt.Advance(0.6);
  ASSERT_TRUE(Delivered(kCoinGoto));
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{R"(Event_PanelNotification_Click {"notification_type":"coin"})"});
  EXPECT_TRUE(rt.trace().Contains("Notification Panel Clicked. Notification type: coin"));
  EXPECT_EQ(panel->state, "hiding");
  // The press ends the stay early, so its timer must stop too. The second press below is refused
  // and sends no second event.
  EXPECT_FALSE(O(int_panel_notification::kTimer).Running());
  EXPECT_FALSE(Delivered(kCoinGoto));
  EXPECT_TRUE(TakeEvents().empty());
}

// A hide from outside ends the stay of its own notification only: the next one stays its 4 s.
TEST_F(NotificationTest, HideFromOutsideDoesNotShortenTheNext) {
  Show("coin", "1");
  Show("achievement", "2");
  rt.Advance(0.6);
  rt.Advance(1);
  // The coin's stay began at 0.6 s and is cut at 1.6 s. Were its timer left running, it would fire
  // at 4.6 s, only 1.8 s into the achievement's stay, which begins at 2.8 s.
  ui->PanelNotificationHide();
  rt.Advance(0.6);
  EXPECT_EQ(OnScreen(), "achievement:2");
  rt.Advance(0.6);
  EXPECT_EQ(panel->state, "show");
  rt.Advance(3.9);
  EXPECT_EQ(panel->state, "show");
  rt.Advance(0.1);
  EXPECT_EQ(panel->state, "hiding");
}

TEST_F(NotificationTest, UnknownTypeIsRefused) {
  Show("medal", "?");
  EXPECT_EQ(panel->state, "hide");
  // A refused request must not stay queued, where it could hold up later ones.
  EXPECT_TRUE(panel->queue.empty());
  EXPECT_FALSE(O("int_panel_notification").Visible());
}

}  // namespace
}  // namespace interface_test
