#include <gtest/gtest.h>

#include "game/interface/int_tutorial_impl.h"
#include "game/shared/interface/int_tutorial.h"
#include "level_fixture.h"

namespace interface_test {
namespace {

using game::int_tutorial;
using game::int_tutorial_impl;

constexpr const char* kLeft = "obj_int_tutorial_buttons_left";
constexpr const char* kRight = "obj_int_tutorial_buttons_right";
constexpr const char* kCenter = "obj_int_tutorial_buttons_center";
constexpr const char* kClick = "assets/levels/common/audio/aud_menu_clk";

// The bubble added the way a chapter adds it, with tip texts of one to five lines.
class TutorialTest : public MenuLevelTest {
 protected:
  void SetUp() override {
    MenuLevelTest::SetUp();
    ui->WidgetAdd(game::InterfaceWidget_Tutorial, 310);
    bubble = rt.modules().Get<int_tutorial>("int_tutorial");
    ASSERT_NE(bubble, nullptr);
    for (const auto& line : rt.trace().TakeNew()) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
    std::string text = "tip";
    for (int n = 1; n <= 5; ++n, text += "\nmore") rt.strings().Set("str_tip_" + std::to_string(n), text);
    Listen(game::ev::Event_Tutorial_Click);
    // Something in the room below the bubble.
    rt.scene().Create("obj_probe", rt::Scene::kLevel);
    O("obj_probe").SetPos(100, 700).SetInputRect({-10, -10, 20, 20});
    O("obj_probe").SetHandler(rt::InputEvent::Press, [](const rt::Pointer&) {});
  }
  void Show(int lines = 1, bool block = true, rt::Vec2 pos = {512, 384}, const rt::Value& arrows = {}) {
    bubble->Show("str_tip_" + std::to_string(lines), block, pos, arrows);
  }
  std::vector<std::string> Answers() {
    std::vector<std::string> out;
    for (const auto& e : TakeEvents()) out.push_back(e.substr(e.find(' ') + 1));
    return out;
  }
  bool Takes(const std::string& o) { return rt.scene().TakesInput(o); }
  std::string State() {
    return std::string(bubble->showing ? "showing" : "") + (bubble->shown ? "shown" : "") +
           (bubble->closing ? "closing" : "") + (bubble->closed ? "closed" : "");
  }

  int_tutorial* bubble = nullptr;
};

TEST_F(TutorialTest, StartsClosedAtItsDepth) {
  EXPECT_EQ(O("int_tutorial").Z(), 310);
  EXPECT_FALSE(O("int_tutorial").Visible());
  EXPECT_FALSE(bubble->IsActive());
}

// Always 500 wide; the input area is the text's height + 20, at least 100; the picture at least 124.
TEST_F(TutorialTest, BubbleSizedToItsText) {
  struct Case {
    int lines;  // 24 high each
    double area_h, picture_half_h;
  } cases[] = {{1, 100, 62}, {3, 100, 62}, {4, 116, 62}, {5, 140, 70}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lines);
    Show(k.lines, true, {300, 200});
    EXPECT_EQ(*O(int_tutorial::kLook).Raw()->extra().input_rect, (rt::Rect{-250, -k.area_h / 2, 500, k.area_h}));
    EXPECT_EQ(O("grd_int_tutorial").Raw()->extra().grid_points.back(), (rt::Vec2{250, k.picture_half_h}));
    EXPECT_EQ(O(int_tutorial::kLook).Pos(), (rt::Vec2{300, 200}));
    bubble->ForceShowEnd();
    bubble->Hide();
    bubble->ForceHideEnd();
  }
}

TEST_F(TutorialTest, AnswersOnlyWhileShown) {
  Show(2);
  EXPECT_EQ(State(), "showing");
  EXPECT_TRUE(bubble->IsActive());
  EXPECT_EQ(O(int_tutorial::kText).StringId(), "str_tip_2");
  // Requests that make no sense while fading in are ignored.
  Show(3);
  bubble->Hide();
  EXPECT_EQ(O(int_tutorial::kText).StringId(), "str_tip_2");
  rt.input().Press(kLeft);
  EXPECT_TRUE(Answers().empty());
  EXPECT_FALSE(rt.sound().IsPlaying(kClick));

  rt.Advance(0.3);
  EXPECT_EQ(State(), "shown");
  rt.input().Press(kLeft);
  rt.input().Press(kRight);
  rt.input().Press(kCenter);
  EXPECT_EQ(Answers(),
            (std::vector<std::string>{R"({"button_id":"yes"})", R"({"button_id":"no"})", R"({"button_id":"some"})"}));
  EXPECT_TRUE(rt.sound().IsPlaying(kClick));
  // The bubble does not close itself.
  EXPECT_EQ(State(), "shown");

  bubble->Hide();
  EXPECT_EQ(State(), "closing");
  Show(3);
  rt.input().Press(kLeft);
  EXPECT_TRUE(Answers().empty());
  EXPECT_EQ(O(int_tutorial::kText).StringId(), "str_tip_2");
  rt.Advance(0.3);
  EXPECT_EQ(State(), "closed");
  EXPECT_FALSE(O("int_tutorial").Visible() || O("int_tutorial").Active() || O("int_tutorial").Input());
}

TEST_F(TutorialTest, BlockingBubbleBlocksTheSceneUntilClosed) {
  Show(1, true);
  EXPECT_EQ(rt.input().Press("obj_probe").result, rt::Delivery::Blocked);
  rt.Advance(0.3);
  EXPECT_EQ(rt.input().Press("obj_probe").result, rt::Delivery::Blocked);
  EXPECT_FALSE(Takes(int_tutorial::kCatcher));
  bubble->Hide();
  rt.Advance(0.2);
  EXPECT_EQ(rt.input().Press("obj_probe").result, rt::Delivery::Blocked);
  rt.Advance(0.1);
  EXPECT_EQ(rt.input().Press("obj_probe").result, rt::Delivery::Delivered);
}

TEST_F(TutorialTest, NonBlockingBubbleCatchesPressesBesideIt) {
  Show(1, false, {512, 150});
  EXPECT_FALSE(Takes(int_tutorial::kBlocker));
  EXPECT_FALSE(Takes(int_tutorial::kCatcher));
  EXPECT_EQ(rt.input().Press("obj_probe").result, rt::Delivery::Delivered);
  rt.Advance(0.3);
  EXPECT_FALSE(Takes(int_tutorial::kBlocker));
  EXPECT_TRUE(Takes(int_tutorial::kCatcher));
  rt.input().Press(int_tutorial::kCatcher);
  EXPECT_EQ(Answers(), std::vector<std::string>{R"({"button_id":"empty"})"});
  EXPECT_FALSE(rt.sound().IsPlaying(kClick));
  // Even a non-blocking bubble blocks the scene while it fades out.
  bubble->Hide();
  EXPECT_TRUE(Takes(int_tutorial::kBlocker));
  EXPECT_FALSE(Takes(int_tutorial::kCatcher));
  rt.Advance(0.3);
  EXPECT_FALSE(Takes(int_tutorial::kBlocker));
  EXPECT_FALSE(bubble->input);
}

TEST_F(TutorialTest, ArrowsBobTowardsTheirAngleAndGoWithTheirBubble) {
  const rt::Value arrows = rt::Value::array(
      {{{"pos_x", 0}, {"pos_y", -100}, {"ang", 0}}, {{"pos_x", 200}, {"pos_y", 0}, {"ang", -1.5707963267948966}}});
  rt.scene().Create(int_tutorial_impl::ArrowName(3), rt::Scene::kInterface);  // not this bubble's
  Show(1, true, {512, 384}, arrows);
  const std::string a1 = int_tutorial_impl::ArrowName(1), a2 = int_tutorial_impl::ArrowName(2);
  EXPECT_EQ(O(a1).Parent(), int_tutorial::kLook);
  EXPECT_EQ(O(a1).Picture(), "assets/interface/resources/tutorial_arrow");
  rt.Advance(0.3);
  EXPECT_NEAR(O(a1).Alpha(), 1, 1e-9);
  rt.Advance(0.4);
  EXPECT_NEAR(O(a1).Y(), -80, 1e-9);
  EXPECT_NEAR(O(a2).X(), 180, 1e-9);
  rt.Advance(0.7);
  EXPECT_NEAR(O(a1).Y(), -100, 1e-9);
  rt.Advance(0.7);
  EXPECT_NEAR(O(a1).Y(), -80, 1e-9);  // still bobbing
  bubble->Hide();
  rt.Advance(0.31);
  EXPECT_FALSE(rt.scene().Exists(a1));
  EXPECT_FALSE(rt.scene().Exists(a2));
  EXPECT_TRUE(rt.scene().Exists(int_tutorial_impl::ArrowName(3)));
}

// A forced hide lets the next bubble in while the old one fades: its arrows are replaced, and
// the old fade-out neither deletes them nor closes the new bubble.
TEST_F(TutorialTest, ForcedEndsLetTheNextBubbleInAtOnce) {
  const rt::Value one = rt::Value::array({{{"pos_x", 10}, {"pos_y", 10}, {"ang", 0}}});
  Show(1, true, {512, 384}, one);
  bubble->ForceShowEnd();
  EXPECT_EQ(State(), "shown");
  EXPECT_FALSE(Takes(kLeft));  // the look still waits for its fade-in
  bubble->Hide();
  bubble->ForceHideEnd();
  EXPECT_EQ(State(), "closed");
  rt.Advance(0.1);
  Show(2, true, {512, 384}, one);
  EXPECT_EQ(State(), "showing");
  rt.Advance(0.3);
  EXPECT_EQ(State(), "shown");
  EXPECT_TRUE(O("int_tutorial").Visible());
  EXPECT_TRUE(rt.scene().Exists(int_tutorial_impl::ArrowName(1)));
  EXPECT_TRUE(Takes(kLeft));
}

TEST_F(TutorialTest, BackKeyAnswersYesOnAShownBubble) {
  c->Game_().room_names = {"rm_square"};
  auto* stack = rt.modules().Get<game::int_window>("int_window");
  ASSERT_NE(stack, nullptr);
  EXPECT_FALSE(stack->GetIntShown());
  Show(1);
  EXPECT_FALSE(stack->GetIntShown());
  EXPECT_TRUE(Answers().empty());
  rt.Advance(0.3);
  EXPECT_TRUE(stack->GetIntShown());
  EXPECT_EQ(Answers(), std::vector<std::string>{R"({"button_id":"yes"})"});
  EXPECT_FALSE(rt.sound().IsPlaying(kClick));
  bubble->Hide();
  EXPECT_FALSE(stack->GetIntShown());
  EXPECT_TRUE(Answers().empty());
}

// Through the facade: a new tip waits for the old bubble to be shown, hidden and closed, trying
// every 0.1 s, and only the latest request is shown.
TEST_F(TutorialTest, FacadeRetriesUntilTheOldBubbleHasClosed) {
  ui->TutorialShow("str_tip_1", true);
  rt.Advance(0.1);
  ui->TutorialShow("str_tip_2", true, 200, 300);
  ui->TutorialShow("str_tip_3", true, 100, 100);
  std::vector<std::string> seen;
  for (int step = 0; step < 60; ++step) {
    const std::string now = State() + " " + O(int_tutorial::kText).StringId();
    if (seen.empty() || seen.back() != now) seen.push_back(now);
    rt.Advance(0.025);
  }
  // The retries come every 0.1 s and the fades take 0.3 s, so the retry that finds the bubble
  // shown (then closed) is due at the very moment its fade ends: those states last no time.
  EXPECT_EQ(seen, (std::vector<std::string>{"showing str_tip_1", "closing str_tip_1", "showing str_tip_3",
                                            "shown str_tip_3"}));
  EXPECT_EQ(O(int_tutorial::kLook).Pos(), (rt::Vec2{100, 100}));
  EXPECT_EQ(O(int_tutorial::kRetryTimer).Parent(), game::InterfaceWidget_Top_Name);
  EXPECT_FALSE(O(int_tutorial::kRetryTimer).Running());
}

}  // namespace
}  // namespace interface_test
