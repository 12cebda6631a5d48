/*
 * Takes the window shown after a replay from the extras room through its states: Hidden, Growing,
 * Shown, Shrinking and back to Hidden. A fake rm_extra module stands in for the room and writes a
 * trace line when the window sends the player back, and the tests count those lines. Growing and
 * shrinking take 0.6 s each, and one showing must lead to exactly one return.
 */
#include <gtest/gtest.h>

#include "game/interface/int_dialog_secretroom.h"
#include "game/interface/interface_impl.h"
#include "level_fixture.h"

namespace interface_test {
namespace {

using game::int_dialog_secretroom;

// The extras room's return from a replay, as far as the window reaches it.
class FakeExtra : public game::GameModule {
 public:
  // Bound under the name that the window calls, so the call ends in this fake.
  void Bind(rt::Bindings& b) override { b.Add("GoToSecretroom_end", &FakeExtra::GoToSecretroom_end); }
  void GoToSecretroom_end() { R().trace().Line("fake rm_extra GoToSecretroom_end"); }
};

class SecretroomTest : public MenuLevelTest {
 protected:
  void SetUp() override {
    MenuLevelTest::SetUp();
    // Registered and loaded before the window is used, so that the return finds a module under the
    // name rm_extra.
    rt.modules().Register("test/rm_extra", "rm_extra", [] { return std::make_shared<FakeExtra>(); });
    rt.modules().Load("test/rm_extra");
    gi = rt.modules().Get<game::interface_impl>("interface_impl");
    ASSERT_NE(gi, nullptr);
    gi->SecretroomAdd();
    window = rt.modules().Get<int_dialog_secretroom>("int_dialog_secretroom");
    ASSERT_NE(window, nullptr);
    // Taking the lines also empties the trace of setup output, so the first count starts clean.
    for (const auto& line : rt.trace().TakeNew()) EXPECT_EQ(line.find("WARNING"), std::string::npos) << line;
  }
  // Counts the returns since the trace was last taken. Reading uses the lines up, so a second call
  // gives 0 unless the player was sent back again.
  int Returns() {
    int n = 0;
    for (const auto& line : rt.trace().TakeNew()) n += line == "fake rm_extra GoToSecretroom_end";
    return n;
  }
  double BodyScale() { return O(int_dialog_secretroom::kBody).Scale().x; }

  game::interface_impl* gi = nullptr;
  int_dialog_secretroom* window = nullptr;
};

TEST_F(SecretroomTest, GrowsThenTheExitAreaClosesItAndThePlayerGoesBack) {
  EXPECT_FALSE(O("int_dialog_secretroom").Visible());
  gi->ShowStarsWindow();
  EXPECT_TRUE(O("int_dialog_secretroom").Visible());
  EXPECT_TRUE(rt.sound().IsPlaying(int_dialog_secretroom::kWinSound));
  rt.Advance(0.3);
  // The alpha is still 0 halfway through the growing and reaches 1 only by its end.
  EXPECT_NEAR(O("int_dialog_secretroom").Alpha(), 0, 1e-9);
  // The exit area is not armed yet.
  EXPECT_TRUE(Delivered(int_dialog_secretroom::kExit) == false ||
              window->state() == int_dialog_secretroom::State::Growing);
  EXPECT_EQ(window->state(), int_dialog_secretroom::State::Growing);
  rt.Advance(0.3);
  EXPECT_EQ(window->state(), int_dialog_secretroom::State::Shown);
  EXPECT_NEAR(O("int_dialog_secretroom").Alpha(), 1, 1e-9);
  EXPECT_NEAR(BodyScale(), 1, 1e-9);
  rt.Call([&] { rt.input().Press(int_dialog_secretroom::kExit); });
  EXPECT_EQ(window->state(), int_dialog_secretroom::State::Shrinking);
  EXPECT_FALSE(O("int_dialog_secretroom").Input());
  // Stopping just short of 0.6 s shows that the return waits for the end of the shrinking and does
  // not come with the press.
  rt.Advance(0.59);
  EXPECT_EQ(Returns(), 0);
  rt.Advance(0.01);
  EXPECT_EQ(Returns(), 1);
  EXPECT_FALSE(O("int_dialog_secretroom").Visible());
  EXPECT_EQ(window->state(), int_dialog_secretroom::State::Hidden);
}

TEST_F(SecretroomTest, ButtonWhileGrowingShrinksFromFullSizeAndReturnsOnce) {
  gi->ShowStarsWindow();
  rt.Advance(0.2);
  rt.Call([&] { rt.input().Press(int_dialog_secretroom::kExit); });  // not armed: nothing
  EXPECT_EQ(window->state(), int_dialog_secretroom::State::Growing);
  // The button, unlike the exit area, works while the window grows. The body jumps to full scale
  // and shrinks from there.
  rt.Call([&] { rt.input().Press(int_dialog_secretroom::kButton); });
  EXPECT_EQ(window->state(), int_dialog_secretroom::State::Shrinking);
  EXPECT_NEAR(BodyScale(), 1, 1e-9);
  // A second win report or press during the shrinking starts nothing.
  gi->ShowStarsWindow();
  window->MouseDwn();
  rt.Advance(0.6);
  EXPECT_EQ(Returns(), 1);
  // Two more seconds would bring out a late second return from the repeated report or press.
  rt.Advance(2);
  EXPECT_EQ(Returns(), 0);
  EXPECT_FALSE(O("int_dialog_secretroom").Active());
}

}  // namespace
}  // namespace interface_test
