#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/shared/interface/int_blackbartext.h"
#include "interface_fixture.h"

namespace interface_test {
namespace {

using game::int_blackbartext;

class BlackBarTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui->WidgetAdd(game::InterfaceWidget_BlackBarText, 1500);
    bar = rt.modules().Get<int_blackbartext>("int_blackbartext");
    ASSERT_NE(bar, nullptr);
  }
  std::string Text() { return O(int_blackbartext::kText).StringId(); }
  double Alpha() { return O("int_blackbartext_impl").Alpha(); }
  bool Input() { return O(int_blackbartext::kRoot).Input(); }
  // A click as the player makes it: only a bar that takes input answers.
  void Click() { rt.input().Click("obj_int_blackbartext_transpanent"); }

  int_blackbartext* bar = nullptr;
};

TEST_F(BlackBarTest, InitAttachesTheLookAtItsDepth) {
  EXPECT_EQ(O("int_blackbartext").Parent(), rt::Scene::kInterface);
  EXPECT_EQ(O("int_blackbartext").Z(), 1500);
  EXPECT_EQ(O("int_blackbartext_impl").Parent(), "int_blackbartext");
  EXPECT_FALSE(bar->IsShown());
  EXPECT_FALSE(Input());
}

TEST_F(BlackBarTest, ASecondTextWaitsForTheFirstToFadeOut) {
  ui->BBTShow("bbt_one");
  EXPECT_EQ(Text(), "bbt_one");
  EXPECT_FALSE(Input());
  rt.Advance(0.3);
  EXPECT_NEAR(Alpha(), 1, 1e-9);
  EXPECT_TRUE(Input());

  ui->BBTShow("bbt_two");
  // The old line fades out first; the bar cannot be clicked meanwhile.
  EXPECT_EQ(Text(), "bbt_one");
  EXPECT_FALSE(Input());
  EXPECT_EQ(bar->Waiting(), "bbt_two");
  rt.Advance(0.15);
  EXPECT_LT(Alpha(), 1);
  EXPECT_EQ(Text(), "bbt_one");
  rt.Advance(0.15);
  EXPECT_EQ(Text(), "bbt_two");
  EXPECT_NEAR(Alpha(), 0, 1e-9);
  EXPECT_FALSE(Input());
  rt.Advance(0.3);
  EXPECT_NEAR(Alpha(), 1, 1e-9);
  EXPECT_TRUE(Input());
  EXPECT_TRUE(bar->IsShown());
}

TEST_F(BlackBarTest, ABurstShowsOnlyTheLatestText) {
  std::vector<std::string> seen;
  ui->BBTShow("bbt_a");
  seen.push_back(Text());
  rt.Advance(0.1);
  ui->BBTShow("bbt_b");
  rt.Advance(0.1);
  ui->BBTShow("bbt_c");
  for (int i = 0; i < 12; ++i) {
    rt.Advance(0.05);
    if (Text() != seen.back()) seen.push_back(Text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"bbt_a", "bbt_c"}));
  EXPECT_TRUE(Input());
}

TEST_F(BlackBarTest, ClicksCountOnlyOnAShownLine) {
  ui->BBTShow("bbt_one");
  rt.Advance(0.1);
  Click();  // fading in: no input yet
  EXPECT_TRUE(bar->IsShown());
  rt.Advance(0.2);
  Click();
  EXPECT_FALSE(bar->IsShown());
  EXPECT_FALSE(Input());
  rt.Advance(0.3);
  EXPECT_NEAR(Alpha(), 0, 1e-9);
  // Nothing waits, so the bar stays empty; a further hide changes nothing.
  bar->Hide();
  rt.Advance(1);
  EXPECT_NEAR(Alpha(), 0, 1e-9);
  EXPECT_EQ(Text(), "bbt_one");
}

TEST_F(BlackBarTest, HideDuringAReplacementDropsTheWaitingText) {
  ui->BBTShow("bbt_one");
  rt.Advance(0.3);
  ui->BBTShow("bbt_two");
  rt.Advance(0.2);
  bar->Hide();
  // The fade-out restarts from full.
  EXPECT_NEAR(Alpha(), 1, 1e-9);
  EXPECT_FALSE(bar->Waiting());
  rt.Advance(1);
  EXPECT_EQ(Text(), "bbt_one");
  EXPECT_NEAR(Alpha(), 0, 1e-9);
  EXPECT_FALSE(Input());
}

TEST_F(BlackBarTest, AShowWhileDismissingFadesInAtOnce) {
  ui->BBTShow("bbt_one");
  rt.Advance(0.3);
  Click();
  rt.Advance(0.1);
  ui->BBTShow("bbt_two");
  EXPECT_EQ(Text(), "bbt_two");
  EXPECT_NEAR(Alpha(), 0, 1e-9);
  rt.Advance(0.3);
  EXPECT_NEAR(Alpha(), 1, 1e-9);
  EXPECT_TRUE(Input());
}

TEST_F(BlackBarTest, ShowDuringAReplacementReplacesTheWaitingText) {
  ui->BBTShow("bbt_one");
  rt.Advance(0.3);
  ui->BBTShow("bbt_two");
  rt.Advance(0.2);
  ui->BBTShow("bbt_three");
  EXPECT_EQ(bar->Waiting(), "bbt_three");
  EXPECT_NEAR(Alpha(), 1, 1e-9);
  rt.Advance(0.3);
  EXPECT_EQ(Text(), "bbt_three");
}

// The line takes clicks on its words only, never wider than the span between the buttons at the
// bar's ends: a press beside the words goes past the line, a press on them dismisses it.
TEST_F(BlackBarTest, TheLineTakesClicksOnItsWordsOnly) {
  struct Case {
    const char* id;
    std::string text;
  };
  const Case cases[] = {{"bbt_short", "Locked."}, {"bbt_long", std::string(150, 'w')}};
  for (const Case& c : cases) {
    rt.strings().Set(c.id, c.text);
    ui->BBTShow(c.id);
    rt.Settle(2);
    ASSERT_TRUE(Input()) << c.id;
    const rt::Rect area = rt.scene().WorldRect("obj_int_blackbartext_transpanent");
    const double words = rt.scene().DrawnSize(int_blackbartext::kText).x;
    EXPECT_NEAR(area.x + area.w / 2, 512, 1e-9) << c.id;
    EXPECT_NEAR(area.w, std::min(words + 40, 620.0), 1e-9) << c.id;
    // The hint button's corner and the inventory's arrows lie beyond the widest line.
    EXPECT_NE(rt.scene().HitAbove({120, 712}, ""), "obj_int_blackbartext_transpanent") << c.id;
    EXPECT_EQ(rt.scene().HitAbove({512, 712}, ""), "obj_int_blackbartext_transpanent") << c.id;
    rt.Call([&] {
      rt.input().MoveTo({512, 712});
      rt.input().PressHere();
      rt.input().ReleaseHere();
    });
    rt.Settle(2);
    EXPECT_FALSE(bar->IsShown()) << c.id;
  }
}

// Windows, the tutorial's bubble and a room's exits and gates stand above the line: where one of
// them lies under it a press is theirs, and the line stays up; over anything else of the room the
// line takes the press and goes. Beside an exit the line's own words still put it away.
TEST_F(BlackBarTest, WindowsBubblesAndExitsStandAboveTheLine) {
  struct Case {
    const char* root;  // a widget's root under the interface, or "" for the room
    const char* name;
    bool above;
  };
  const Case cases[] = {{"int_window", "spr_int_window_blackback", true},
                        {"int_strategy_guide", "btn_int_strategy_guide_button_next", true},
                        {"int_tutorial", "obj_int_tutorial_input", true},
                        {"int_map", "spr_int_map_back", true},
                        {"int_dialog_ho", "obj_int_dialog_ho_cover", true},
                        {"", "grm_balcony_street", true},
                        {"", "gzz_street_runawaysstuff", true},
                        {"", "gho_square_trunk", true},
                        {"", "spr_street_wall", false},
                        {"int_inventory", "spr_int_inventory", false}};
  rt.strings().Set("bbt_long", std::string(30, 'w'));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string parent = rt::Scene::kLevel;
    if (*c.root) {
      rt.scene().Create(c.root, rt::Scene::kInterface);
      O(c.root).SetZ(300);
      parent = c.root;
    }
    int presses = 0;
    rt.scene().Create(c.name, parent);
    O(c.name).SetPos(512, 730).SetInputRect({-150, -30, 300, 60});
    O(c.name).SetHandler(rt::InputEvent::Press, [&presses](const rt::Pointer&) { ++presses; });
    ui->BBTShow("bbt_long");
    rt.Settle(2);
    ASSERT_TRUE(Input());
    rt.Call([&] {
      rt.input().MoveTo({512, 712});
      rt.input().PressHere();
      rt.input().ReleaseHere();
    });
    rt.Settle(2);
    EXPECT_EQ(presses, c.above ? 1 : 0);
    EXPECT_EQ(bar->IsShown(), c.above);
    if (c.above && !c.root[0]) {
      // Beside the exit the words are the line's own.
      const rt::Rect line = rt.scene().WorldRect("obj_int_blackbartext_transpanent");
      rt.Call([&] {
        rt.input().MoveTo({line.x + 10, 712});
        rt.input().PressHere();
        rt.input().ReleaseHere();
      });
      rt.Settle(2);
      EXPECT_FALSE(bar->IsShown());
      EXPECT_EQ(presses, 1);
    }
    bar->Hide();
    rt.Settle(2);
    rt.scene().Delete(*c.root ? c.root : c.name);
  }
}

}  // namespace
}  // namespace interface_test
