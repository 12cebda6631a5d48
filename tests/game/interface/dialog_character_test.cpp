/*
 * Drives the character dialog on a simulated clock and checks its fades, its controls and what
 * becomes of the portrait. Say opens the dialog with two functions that write to the trace, and
 * Said reads those lines back, so a test sees which control ran which function. A show takes one
 * of two paths: the same portrait in a shown dialog is a further line and fades only the frame,
 * while a first show, another portrait or a show during the fade-out sets the new text at once.
 * Most checks sit just before and just after the moment a fade ends.
 */
#include <gtest/gtest.h>

#include "game/interface/int_dialog_character_impl.h"
#include "game/shared/interface/int_dialog_character.h"
#include "level_fixture.h"

namespace interface_test {
namespace {

using game::int_dialog_character;

// The character dialog as a level would add it, with a portrait in the room.
class CharacterTest : public MenuLevelTest {
 protected:
  // The derived fixtures pass another platform or window width through here; the defaults are a
  // desktop at 1024.
  explicit CharacterTest(const std::string& platform = "pc", int app_w = 1024) : MenuLevelTest(platform, app_w) {}
  void SetUp() override {
    MenuLevelTest::SetUp();
    ui->WidgetAdd(game::InterfaceWidget_DialogCharacter);
    dialog = rt.modules().Get<int_dialog_character>("int_dialog_character");
    ASSERT_NE(dialog, nullptr);
    // Fails on an error line written while the widget was added, and empties the trace for the
    // tests.
    for (const auto& line : rt.trace().TakeNew()) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
    for (const char* p : {"spr_portrait_anna", "spr_portrait_bob"})
      rt.scene().Create(p, rt::Scene::kLevel, rt::Kind::Sprite);
    rt.strings().Set("str_short", "Hi");
    rt.strings().Set("str_long", std::string(300, 'x') + "\n" + std::string(300, 'y'));
    // The dialog turns this object's input off while it is up, which the hide test reads.
    rt.scene().Create("int_inventory", rt::Scene::kInterface);
  }
  // An x or y of nullopt keeps the frame where it is on that axis.
  void Say(const std::string& text, const std::string& who = "spr_portrait_anna", std::optional<double> x = 600,
           std::optional<double> y = 200) {
    dialog->ShowAt(
        text, who, [this] { rt.trace().Line("said continue"); }, [this] { rt.trace().Line("said skip"); }, x, y);
  }
  // Taking the lines empties the trace, so each call returns only the presses since the one
  // before. The 5 is the length of "said ".
  std::vector<std::string> Said() {
    std::vector<std::string> out;
    for (const auto& l : rt.trace().TakeNew())
      if (l.rfind("said ", 0) == 0) out.push_back(l.substr(5));
    return out;
  }
  bool LookInput() { return O(int_dialog_character::kLook).Input(); }
  double FrameAlpha() { return O(int_dialog_character::kFrame).Alpha(); }

  int_dialog_character* dialog = nullptr;
};

TEST_F(CharacterTest, ShowsThePortraitWithAFixedFrame) {
  for (const char* text : {"str_short", "str_long"}) {
    SCOPED_TRACE(text);
    Say(text);
    // The last lattice point is the same for 2 characters and for 601, so the frame does not grow
    // with its text.
    EXPECT_EQ(O("grd_int_dialog_character").Raw()->extra().grid_points.back(), (rt::Vec2{250, 150}));
    // The dialog must be fully hidden first, or the next text would run as a further line.
    dialog->Hide();
    rt.Advance(0.6);
  }
  Say("str_short", "spr_portrait_anna", 300, 200);
  EXPECT_EQ(O(int_dialog_character::kFrame).Pos(), (rt::Vec2{300, 200}));
  EXPECT_EQ(O("spr_portrait_anna").Parent(), "int_dialog_character");
  EXPECT_EQ(O("spr_portrait_anna").Z(), -1000);
  EXPECT_EQ(ui->ShownList(), std::vector<std::string>{"int_dialog_character"});
  EXPECT_FALSE(LookInput());
  // A press during the fade-in is dropped, not kept for later.
  rt.input().Press(int_dialog_character::kSkip);
  EXPECT_TRUE(Said().empty());
  rt.Advance(0.6);
  EXPECT_TRUE(LookInput());
  EXPECT_NEAR(O("int_dialog_character").Alpha(), 1, 1e-9);
  // The wide input area and the continue button run the same function. None of the presses closes
  // the dialog or uses the functions up; closing is left to the caller.
  rt.input().Press(int_dialog_character::kSkip);
  rt.input().Press(int_dialog_character::kInput);
  rt.input().Press(int_dialog_character::kContinue);
  EXPECT_EQ(Said(), (std::vector<std::string>{"skip", "continue", "continue"}));
}

TEST_F(CharacterTest, FurtherLineFadesTheFrameOutAndIn) {
  Say("str_short");
  rt.Advance(0.6);
  Say("str_long", "spr_portrait_anna", std::nullopt, 500);
  EXPECT_FALSE(LookInput());
  // The frame takes 0.4 out and 0.4 in. The text changes while it is invisible, between 0.39 and
  // 0.41, and input returns between 0.79 and 0.81.
  rt.Advance(0.39);
  EXPECT_EQ(O(int_dialog_character::kText).StringId(), "str_short");
  rt.Advance(0.02);
  EXPECT_EQ(O(int_dialog_character::kText).StringId(), "str_long");
  EXPECT_EQ(O(int_dialog_character::kFrame).Pos(), (rt::Vec2{600, 500}));  // x kept
  rt.Advance(0.38);
  EXPECT_FALSE(LookInput());
  rt.Advance(0.02);
  EXPECT_TRUE(LookInput());
  EXPECT_NEAR(FrameAlpha(), 1, 1e-9);
  EXPECT_EQ(ui->ShownList(), std::vector<std::string>{"int_dialog_character"});

  // A change begun at alpha 0.5 takes half the time out.
  O(int_dialog_character::kFrame).SetAlpha(0.5);
  // Half of the 0.4 is left to fade, so the text changes at 0.2, between 0.19 and 0.21.
  Say("str_short");
  rt.Advance(0.19);
  EXPECT_EQ(O(int_dialog_character::kText).StringId(), "str_long");
  rt.Advance(0.02);
  EXPECT_EQ(O(int_dialog_character::kText).StringId(), "str_short");
}

TEST_F(CharacterTest, HideFadesOutAndLetsThePortraitGo) {
  dialog->Hide();  // nothing shown: ignored
  EXPECT_FALSE(O("int_dialog_character").Visible());
  // Goes through the interface module with empty functions, which the clicks at the end of the
  // test must cope with.
  ui->DialogCharacterShow("spr_portrait_anna", "str_short", {}, {}, 512, 384);
  EXPECT_FALSE(O("int_inventory").Input());
  rt.Advance(0.6);
  ui->DialogCharacterHide();
  // The inventory gets its input back when the hide begins, not when the fade ends.
  EXPECT_TRUE(O("int_inventory").Input());
  EXPECT_TRUE(ui->ShownList().empty());
  EXPECT_FALSE(LookInput());
  dialog->Hide();  // already fading out: the fade is not restarted
  rt.Advance(0.59);
  EXPECT_TRUE(O("int_dialog_character").Visible());
  rt.Advance(0.02);
  EXPECT_FALSE(O("int_dialog_character").Visible() || O("int_dialog_character").Active());
  EXPECT_EQ(O("spr_portrait_anna").Parent(), "");
  EXPECT_EQ(dialog->Portrait(), "");
  // On the desktop the graphics stay loaded after the portrait is let go; the android test below
  // expects the opposite.
  EXPECT_TRUE(O("spr_portrait_anna").Raw()->graphics_loaded);
  // No stored functions: the controls do nothing.
  dialog->SkipClick();
  dialog->ContinueClick();
  EXPECT_TRUE(Said().empty());
}

// A hide overtaking the fade-in ends hidden without ever giving input; a show overtaking the
// fade-out starts afresh and ends shown.
TEST_F(CharacterTest, OvertakingRequests) {
  Say("str_short");
  rt.Advance(0.3);
  dialog->Hide();
  // The fade-in was half done, so the way out takes only about 0.3 and not the full 0.6.
  rt.Advance(0.31);
  EXPECT_FALSE(LookInput());
  EXPECT_FALSE(O("int_dialog_character").Visible());
  EXPECT_TRUE(ui->ShownList().empty());

  Say("str_short");
  rt.Advance(0.6);
  dialog->Hide();
  rt.Advance(0.3);
  Say("str_long", "spr_portrait_anna");
  // The text is there without the 0.4 wait of a further line, since a dialog that is fading out
  // counts as closed.
  EXPECT_EQ(O(int_dialog_character::kText).StringId(), "str_long");
  // Long enough to pass the end of the overtaken fade-out, which must neither hide the dialog nor
  // let the portrait go.
  rt.Advance(1);
  EXPECT_TRUE(O("int_dialog_character").Visible());
  EXPECT_TRUE(LookInput());
  EXPECT_EQ(O("spr_portrait_anna").Parent(), "int_dialog_character");
  EXPECT_EQ(ui->ShownList(), std::vector<std::string>{"int_dialog_character"});
}

TEST_F(CharacterTest, AnotherPortraitReplacesTheShownOne) {
  Say("str_short", "spr_portrait_anna");
  rt.Advance(0.6);
  // A different portrait is swapped in at once, and the old one is let go in the same call.
  Say("str_long", "spr_portrait_bob");
  EXPECT_EQ(O("spr_portrait_anna").Parent(), "");
  EXPECT_EQ(O("spr_portrait_bob").Parent(), "int_dialog_character");
  EXPECT_EQ(O(int_dialog_character::kText).StringId(), "str_long");
}

class MobileCharacterTest : public CharacterTest {
 protected:
  MobileCharacterTest() : CharacterTest("android") {}
};

TEST_F(MobileCharacterTest, PortraitGraphicsGoWhenFadedOut) {
  Say("str_short");
  rt.Advance(0.6);
  dialog->Hide();
  rt.Advance(0.6);
  EXPECT_FALSE(O("spr_portrait_anna").Raw()->graphics_loaded);
}

class WideCharacterTest : public CharacterTest {
 protected:
  WideCharacterTest() : CharacterTest("pc", 1366) {}
};

TEST_F(WideCharacterTest, SkipButtonFollowsTheWideScreenSetting) {
  // A window 1366 wide does not move the button while the widescreen setting is off.
  EXPECT_EQ(O(int_dialog_character::kSkip).X(), 977);
  rt.display().widescreen = true;
  // The button moves by half of the extra width, (1366 - 1024) / 2 = 171, once the screen change
  // is announced.
  rt.SendPlatform(rt::msg::kScreenChange, {{"width", 1366}, {"height", 768}});
  EXPECT_EQ(O(int_dialog_character::kSkip).X(), 977 + 171);
}

}  // namespace
}  // namespace interface_test
