// The four game modes' recharge times, the custom-mode dialog and its gate effects, and the back key.
#include <gtest/gtest.h>

#include <cmath>

#include "game/shared/dialogs/dialog_gamemode.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/room.h"
#include "tests/game/services/services_fixture.h"

namespace services_test {
namespace {

using Lines = std::vector<std::string>;

// Checks the recharge times, the custom-mode dialog, the gate pictures and the back key against
// the profile, the scene and the window stack. The dialog writes its settings to custom_gamemode
// in the profile, and the recharge times and gate effects are worked out from there together with
// the gamemode number. GameModeTest and the GateEffectsTest built on it start inside a chapter,
// while the back-key fixture leaves each test to choose between the menu and a chapter. Calls that
// change rooms or windows run inside Do(), and time is usually advanced before their result is
// read.
class GameModeTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    InChapter();
  }
  // Writes only the number in the profile. Nothing in the scene follows until DialogCustomUpdate()
  // or a dialog runs.
  void Mode(int m) { State()["gamemode"] = m; }
};

TEST_F(GameModeTest, RechargeTimesOfTheFourModes) {
  struct Case {
    bool configured;
    // Mode 0 gets half the casual time (40 / 2 = 20), mode 1 the casual time and mode 2 the adv
    // time. Mode 3 takes its own times while its use switch is 1 and the adv times when it is 0.
    // With nothing configured the base is 60 s, so mode 0 gets 30. Only mode 3 with its own times
    // recharges from full.
    int mode;
    int use;
    double hint, skip;
    bool from_full;
  };
  // Configured: casual 40 / 50 s, adv 80 / 100 s; custom times 30 / 45 s.
  const Case kCases[] = {
      {true, 0, 1, 20, 25, false},  {true, 1, 1, 40, 50, false},  {true, 2, 1, 80, 100, false},
      {true, 3, 1, 30, 45, true},   {true, 3, 0, 80, 100, false}, {false, 0, 1, 30, 30, false},
      {false, 1, 1, 60, 60, false}, {false, 2, 1, 60, 60, false}, {false, 3, 1, 30, 45, true},
  };
  State()["custom_gamemode"]["hint_rechange"] = 30;
  State()["custom_gamemode"]["skip_time"] = 45;
  for (const Case& c : kCases) {
    // Emptied for each row, or the configured times of an earlier row would leak into the rows
    // that test the defaults.
    rt.config().hint_time.clear();
    rt.config().skip_time.clear();
    if (c.configured) {
      rt.config().hint_time = {{"casual", 40}, {"adv", 80}};
      rt.config().skip_time = {{"casual", 50}, {"adv", 100}};
    }
    Mode(c.mode);
    State()["custom_gamemode"]["use_hint"] = c.use;
    State()["custom_gamemode"]["use_skip"] = c.use;
    const std::string at = "mode " + std::to_string(c.mode) + " use " + std::to_string(c.use) +
                           (c.configured ? " configured" : " default");
    EXPECT_DOUBLE_EQ(Impl().FullRechargeTime("hint"), c.hint) << at;
    EXPECT_DOUBLE_EQ(Impl().FullRechargeTime("skip"), c.skip) << at;
    EXPECT_EQ(Impl().RechargesFromFull("hint"), c.from_full) << at;
  }
}

TEST_F(GameModeTest, SliderArithmetic) {
  using game::common_impl;
  // The track of 0 to 210 maps linearly onto 15 to 90 s. The middle, 105, gives 15 + 105 * 75 /
  // 210 = 52.5, which becomes 52. Positions off the track are held to its ends first.
  EXPECT_EQ(common_impl::CustomSliderValue(0), 15);
  EXPECT_EQ(common_impl::CustomSliderValue(105), 52);
  EXPECT_EQ(common_impl::CustomSliderValue(210), 90);
  EXPECT_EQ(common_impl::CustomSliderValue(-40), 15);
  EXPECT_EQ(common_impl::CustomSliderValue(500), 90);
  // NaN compares false with both bounds, so an ordinary clamp can let it through, and converting
  // it to an integer is undefined in C++. It needs a case of its own.
  EXPECT_EQ(common_impl::CustomSliderValue(std::nan("")), 15) << "no position is the start";
  // The inverse mapping, (seconds - 15) * 210 / 75, used to place the knob for a saved time.
  EXPECT_DOUBLE_EQ(common_impl::CustomSliderPos(15), 0);
  EXPECT_DOUBLE_EQ(common_impl::CustomSliderPos(90), 210);
}

// A knob set to no position, or a saved time off the slider, stands at the slider's nearest end.
TEST_F(GameModeTest, SliderValuesOffTheTrackReadAsItsNearestEnd) {
  Impl().DialogCustomOpen();
  rt.input().SetPointer({std::nan(""), 0});  // a pointer position gone bad mid-drag
  Impl().DialogCustomScrollDrag("skip_time");
  EXPECT_EQ(State()["custom_gamemode"]["skip_time"], 15);
  EXPECT_DOUBLE_EQ(rt.O("spr_dialog_custom_skip_time_scroll_slider").X(), 0);

  struct Case {
    rt::Value saved;
    double seconds;
  };
  // Numbers are held to the range: -20 becomes 15 and 5000 becomes 90. A saved 40 stays as it is
  // and puts the knob at 25 * 210 / 75 = 70. Text or null counts as the right end, 90, unlike a
  // NaN position, which counts as the left one.
  const Case kCases[] = {{-20, 15}, {5000, 90}, {40, 40}, {"soon", 90}, {rt::Value(), 90}};
  // The saved hint time is used only in mode 3; the other modes would ignore the rows below.
  Mode(3);
  for (const Case& c : kCases) {
    State()["custom_gamemode"]["hint_rechange"] = c.saved;
    // Reopened for each row because the knob takes its place from the saved time when the dialog
    // opens.
    Impl().DialogCustomOpen();
    EXPECT_DOUBLE_EQ(Impl().FullRechargeTime("hint"), c.seconds) << c.saved.dump();
    EXPECT_DOUBLE_EQ(rt.O("spr_dialog_custom_hint_rechange_scroll_slider").X(),
                     game::common_impl::CustomSliderPos(c.seconds))
        << c.saved.dump();
  }
}

TEST_F(GameModeTest, SwitchesToggleAndGreyTheirSlider) {
  Impl().DialogCustomOpen();
  EXPECT_DOUBLE_EQ(rt.O("spr_dialog_custom_use_skip_check_light").Alpha(), 1);
  // The knob starts at the right end, so the saved time it stands for is 90 s. The slider tests
  // below rely on the same start.
  EXPECT_DOUBLE_EQ(rt.O("spr_dialog_custom_skip_time_scroll_slider").X(), 210);
  rt.input().SetPointer({0, 0});
  Impl().DialogCustomCheckDown("use_skip");
  EXPECT_EQ(State()["custom_gamemode"]["use_skip"], 0);
  EXPECT_DOUBLE_EQ(rt.O("spr_dialog_custom_use_skip_check_light").Alpha(), 0);
  // Switching use_skip off has to do two things to its slider, stop its input and grey it. The
  // hint slider belongs to another switch and must stay usable.
  EXPECT_FALSE(rt.O("dialog_custom_skip_time").Input());
  EXPECT_EQ(rt.O("dialog_custom_skip_time").GetColor(), (rt::Color{0.5, 0.5, 0.5}));
  EXPECT_TRUE(rt.O("dialog_custom_hint_rechange").Input());
  Impl().DialogCustomCheckDown("use_skip");
  EXPECT_TRUE(rt.O("dialog_custom_skip_time").Input());
  EXPECT_EQ(rt.O("dialog_custom_skip_time").GetColor(), (rt::Color{1, 1, 1}));
  Impl().DialogCustomCheckDown("item");
  EXPECT_EQ(State()["custom_gamemode"]["item"], 0);
  // An unknown switch name must not leave a new entry in the saved settings.
  Impl().DialogCustomCheckDown("nosuch");
  EXPECT_FALSE(State()["custom_gamemode"].contains("nosuch"));
}

TEST_F(GameModeTest, SliderPressDragAndDrop) {
  Impl().DialogCustomOpen();
  // The dialog was opened directly and not through DialogWindowShow(), so the test puts the window
  // into the scene itself before asking for a world position.
  rt.O("wnd_dialog_custom").Attach(rt::Scene::kLevel);
  // Taken once, while the knob stands at 210, and kept as the fixed reference for all pointer
  // positions below. The left end of the track is therefore at knob.x - 210.
  const rt::Vec2 knob = rt.scene().WorldPos("spr_dialog_custom_hint_rechange_scroll_slider");
  rt.input().SetPointer({knob.x - 210 - 50, knob.y});  // beyond the left end
  Impl().DialogCustomScrollDown("hint_rechange");
  EXPECT_EQ(State()["custom_gamemode"]["hint_rechange"], 15);
  // Track position 210 - 105 = 105, the middle, which gives 52 s. A press anywhere on the track
  // sets the value at once, without a drag.
  rt.input().SetPointer({knob.x - 105, knob.y});
  Impl().DialogCustomScrollDown("hint_rechange");
  EXPECT_EQ(State()["custom_gamemode"]["hint_rechange"], 52);
  Impl().DialogCustomScrollDrag("hint_rechange");
  rt.input().SetPointer({knob.x + 500, knob.y});
  Impl().DialogCustomScrollDrag("hint_rechange");
  EXPECT_EQ(State()["custom_gamemode"]["hint_rechange"], 90) << "clamped at the right end";
  Impl().DialogCustomScrollDrop("hint_rechange");
  // This is the object without the spr_ prefix, not the knob picture. After the drop it has to
  // stand at 210 too, the place that belongs to 90 s.
  EXPECT_DOUBLE_EQ(rt.O("dialog_custom_hint_rechange_scroll_slider").X(), 210);
}

TEST_F(GameModeTest, ClosingReturnsToTheGameModeDialogWithCustomSelected) {
  AddWindowStack();
  // Opened without a game-mode dialog before it, so the close chooses the layout by the gamestart
  // flag: the center button while it is unset, the left one once it is true.
  Do([&] { Cmn().DialogWindowShow("custom"); });
  rt.Advance(1);
  Do([&] { Impl().DialogCustomClose(); });
  rt.Advance(1);
  EXPECT_TRUE(rt.O("dialog_gamemode_button_center").Visible()) << "the new-game layout";
  EXPECT_FALSE(rt.O("dialog_gamemode_button_left").Visible());
  EXPECT_DOUBLE_EQ(rt.O("spr_dialog_gamemode_custom_check_light").Alpha(), 1);
  EXPECT_DOUBLE_EQ(rt.O("spr_dialog_gamemode_casual_check_light").Alpha(), 0);

  Std()["common"]["gamestart"] = true;
  Do([&] { Impl().DialogCustomClose(); });
  EXPECT_TRUE(rt.O("dialog_gamemode_button_left").Visible()) << "the options layout";
}

// The game-mode window's control opens the custom dialog in its place, and the dialog's close
// brings the game-mode dialog back in the layout it was opened with, the custom mode marked and
// not yet applied: a new game (also the bonus chapter's, reset after the main story was begun)
// keeps its start button, and the options' mode change its confirm and cancel.
TEST_F(GameModeTest, TheGameModeWindowsControlOpensTheCustomDialogInItsPlace) {
  AddWindowStack();
  auto* stack = rt.modules().Get<game::int_window>("int_window");
  ASSERT_NE(stack, nullptr);
  struct Case {
    const char* layout;
    bool begun;
    Lines under;  // the windows beneath the game-mode dialog
  };
  const Case kCases[] = {
      {"newgame", false, {}},
      {"newgame", true, {}},
      {"options", true, {"wnd_dialog_options"}},
  };
  for (const Case& c : kCases) {
    const std::string at = std::string(c.layout) + (c.begun ? ", story begun" : "");
    Std()["common"]["gamestart"] = c.begun;
    Mode(1);
    // The options window goes up first so that the game-mode dialog opens above it. It must stay
    // in the stack through every exchange that follows.
    if (!c.under.empty()) Do([&] { Cmn().DialogWindowShow("options", "game"); });
    rt.Advance(1);
    Do([&] { Cmn().DialogWindowShow("gamemode", c.layout); });
    rt.Advance(1);
    rt::Outcome press;
    // Clicked through the input and not called directly, so the Delivered result also shows that
    // the control can be reached in this layout.
    Do([&] { press = rt.input().Click("dialog_gamemode_button_custom"); });
    EXPECT_EQ(press.result, rt::Delivery::Delivered) << at;
    rt.Advance(1);
    Lines shown = c.under;
    // The last entry is the top window. In the options case the stack becomes options, custom;
    // further down only that last entry is exchanged for the game-mode dialog.
    shown.push_back("wnd_dialog_custom");
    EXPECT_EQ(stack->Stack(), shown) << at << ": the custom dialog stands in the game-mode dialog's place";
    EXPECT_EQ(rt.O("wnd_dialog_gamemode").Parent(), "") << at;

    Do([&] { press = rt.input().Click("dialog_custom_button_center"); });
    EXPECT_EQ(press.result, rt::Delivery::Delivered) << at;
    rt.Advance(1);
    shown.back() = "wnd_dialog_gamemode";
    EXPECT_EQ(stack->Stack(), shown) << at;
    const bool newgame = std::string(c.layout) == "newgame";
    EXPECT_EQ(rt.O("dialog_gamemode_button_center").Visible(), newgame) << at;
    EXPECT_EQ(rt.O("dialog_gamemode_button_left").Visible(), !newgame) << at;
    EXPECT_DOUBLE_EQ(rt.O("spr_dialog_gamemode_custom_check_light").Alpha(), 1) << at;
    EXPECT_DOUBLE_EQ(rt.O("spr_dialog_gamemode_advanced_check_light").Alpha(), 0) << at;
    EXPECT_EQ(State()["gamemode"], 1) << at << ": the mode waits for the game-mode dialog's own button";
    Do([&] {
      // The names are copied into a list of their own because hiding a window changes the stack.
      // Reversed order closes the top window first, and the next row starts with an empty stack.
      for (const std::string& w : Lines(stack->Stack().rbegin(), stack->Stack().rend())) stack->Hide(w);
    });
    rt.Advance(1);
  }
}

class GateEffectsTest : public GameModeTest {
 protected:
  void SetUp() override {
    GameModeTest::SetUp();
    auto make = [&](const std::string& name, const std::string& parent, const std::string& pic = "res") {
      rt.scene().Create(name, parent);
      rt.O(name).SetPicture(pic);
    };
    // One object for each gate prefix, all starting with the picture "res", so an object that was
    // left alone can be told from one that was set.
    make("obj_a_gates", "rm_a");
    make("gzz_a_box", "obj_a_gates");
    make("gmg_a_x", "obj_a_gates");
    make("gho_a_x", "obj_a_gates");
    make("grm_a_b", "obj_a_gates");
    // The effects also have to be found under another parent in the room and inside a close-up,
    // not just among the gates.
    make("obj_a_deep", "rm_a");
    make("gfx_a_sparkle", "obj_a_deep");
    make("zz_box", rt::Scene::kLevel);
    make("gfx_box_glint", "zz_box");
  }
  Lines Pictures() {
    Lines out;
    // The expected lists below are compared by position, so this order must stay in step with
    // them.
    for (const char* o : {"gzz_a_box", "gmg_a_x", "gho_a_x", "grm_a_b", "gfx_a_sparkle", "gfx_box_glint"})
      out.push_back(rt.O(o).Picture());
    return out;
  }
};

TEST_F(GateEffectsTest, CustomAndCasualModesSetTheSparkles) {
  const std::string E = "assets/levels/common/fx/empty", S = "assets/levels/common/fx/sparkle_effect",
                    H = "assets/levels/common/fx/ho_effect";
  Mode(1);
  // Has to come before the other modes: only while all pictures are still "res" does it show that
  // mode 1 sets nothing.
  Impl().DialogCustomUpdate();
  EXPECT_EQ(Pictures(), (Lines(6, "res")));
  Mode(3);
  // With fx at 0 the gzz, gmg and gfx objects get the empty picture, but the gho gate gets its own
  // effect all the same. The grm gate is not touched in any mode.
  State()["custom_gamemode"]["fx"] = 0;
  Impl().DialogCustomUpdate();
  EXPECT_EQ(Pictures(), (Lines{E, E, H, "res", E, E}));
  Mode(0);
  Impl().DialogCustomUpdate();
  EXPECT_EQ(Pictures(), (Lines{S, S, H, "res", S, S}));
  Mode(1);
  Impl().DialogCustomUpdate();
  EXPECT_EQ(Pictures(), (Lines{S, S, H, "res", S, S})) << "mode 1 leaves mode 0's sparkles";
}

// ------------------------------------------------------------------------------ back key

class BackKeyServiceTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // The platform is the only thing set here. The tests enter the menu or a chapter themselves,
    // since the key acts differently in each.
    rt.device().platform = "android";
  }
  void Back() {
    rt.SendPlatform(rt::msg::kBackKey);
    // Long enough for a room change or a window to finish, so a test can read the result or press
    // again straight away.
    rt.Advance(1.5);
  }
  void Show(const std::string& room) {
    // Created only on first use, as a test may show the same room twice.
    if (!rt.scene().Exists(room)) rt.scene().Create(room, rt::Scene::kLevel);
    Do([&] { C().GotoRoom(room, 1, true); });
    rt.Advance(1.5);
  }
  int MenuClicks() {
    int n = 0;
    // Counts every options click since recording began, so the expected numbers add up from press
    // to press within a test.
    for (const auto& [m, p] : rt.bus().Sent()) n += m == game::ev::Event_ButtonMenu_Click;
    return n;
  }
};

TEST_F(BackKeyServiceTest, NoProfileNoBackKey) {
  Boot();
  Back();
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_intro") << "the intro room does nothing";
}

TEST_F(BackKeyServiceTest, ChapterScreens) {
  InChapter();
  rt.bus().Record(true);
  Back();
  EXPECT_EQ(MenuClicks(), 1) << "a room opens the options";
  Show("mg_x");
  Back();
  EXPECT_EQ(MenuClicks(), 2) << "a mini-game too";
  C().Game_().relations->emplace("ho_x", rt::Value{{"exitroom", "rm_b"}});
  Show("ho_x");
  Back();
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_b") << "a scene leaves to its exit room";
  // Assigned through at(), because emplace() leaves an entry that already exists unchanged.
  C().Game_().relations->at("ho_x") = rt::Value{{"exitroom", "../../etc"}};
  Show("ho_x");
  Back();
  EXPECT_EQ(game::GetCurrentRoom(rt), "ho_x") << "an unknown exit room is ignored";
  EXPECT_TRUE(rt.trace().Contains("back key: no known exit room for ho_x"));
}

TEST_F(BackKeyServiceTest, CloseUpsAchievementsAndTheSwitch) {
  InChapter();
  // Moves off the starting room rm_a, so that the later return from rm_collectable to rm_b proves
  // that the room was remembered.
  Do([&] { C().GotoRoom("rm_b"); });
  rt.Advance(1.5);
  rt.scene().Create("zz_box", rt::Scene::kLevel);
  Do([&] { C().GotoSubRoom("zz_box"); });
  rt.Advance(1);
  Back();
  EXPECT_FALSE(C().IsInSubRoom());
  Show("rm_collectable");
  Back();
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_b") << "back to the logical room";
  Impl().EnableAndroidBackButton(false);
  EXPECT_TRUE(rt.trace().Contains("cmn.EnableAndroidBackButton private.enable_android_back_button = false"));
  rt.bus().Record(true);
  Back();
  EXPECT_EQ(MenuClicks(), 0);
}

TEST_F(BackKeyServiceTest, MenuScreens) {
  // A profile without a chapter: each press then goes one step back, from achievements to extras
  // to the menu, and the last step opens the quit box on the window stack.
  Boot();
  NewProfileWithSave();
  AddWindowStack();
  Show("rm_achievements");
  Back();
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_extra") << "no logical room in the menu";
  Back();
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_menu");
  Back();
  auto* stack = rt.modules().Get<game::int_window>("int_window");
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->Stack(), (Lines{"wnd_dialog_common"})) << "the quit box";
  Back();
  EXPECT_TRUE(stack->Stack().empty()) << "the next press closes it";
}

// The custom dialog has no close of its own: the back key puts it away and the game-mode dialog it
// stood in for stays closed, the mode as it was.
TEST_F(BackKeyServiceTest, TheCustomDialogClosesWithoutTheGameModeDialog) {
  Boot();
  NewProfileWithSave();
  AddWindowStack();
  auto* stack = rt.modules().Get<game::int_window>("int_window");
  ASSERT_NE(stack, nullptr);
  Do([&] { Cmn().DialogWindowShow("gamemode", "newgame"); });
  rt.Advance(1);
  Do([&] { rt.input().Click("dialog_gamemode_button_custom"); });
  rt.Advance(1);
  ASSERT_EQ(stack->Stack(), (Lines{"wnd_dialog_custom"}));
  Back();
  EXPECT_TRUE(stack->Stack().empty());
  EXPECT_EQ(rt.State()["gamemode"], 0);
}

// A sequence that holds the input lock is never cut: the key waits for its end and then acts where
// it was pressed; one that ends somewhere else has done what the key asked.
TEST_F(BackKeyServiceTest, ALockedSequenceEndsBeforeTheKeyActs) {
  InChapter();
  Do([&] { C().GotoRoom("rm_b"); });
  rt.Advance(1.5);
  rt.scene().Create("zz_box", rt::Scene::kLevel);
  auto open_box = [&] {
    Do([&] { C().GotoSubRoom("zz_box"); });
    rt.Advance(1);
    // A failed ASSERT in a lambda leaves only the lambda, so the test itself would go on.
    ASSERT_TRUE(C().IsInSubRoom());
  };
  auto locked = [&] { return rt.O("obj_int_top_lock").Input(); };
  open_box();
  Do([&] { Impl().Lock(1); });
  Back();
  EXPECT_TRUE(C().IsInSubRoom()) << "the close-up stays while its sequence runs";
  EXPECT_TRUE(locked());
  // The step's own end: unlocked, then marked done in the same handler.
  bool done_before_close = false;
  Do([&] {
    Impl().Lock(0);
    // The key may look at the lock only after this handler has ended, when it is held again.
    // Acting inside Lock(0) would close the close-up between two animations.
    Impl().Lock(1);  // the next animation of the same sequence takes the input straight on
  });
  rt.Advance(0.5);
  EXPECT_TRUE(C().IsInSubRoom()) << "a sequence that goes on keeps the key waiting";
  Do([&] {
    Impl().Lock(0);
    // Read in the same handler, right after the unlock, to catch a key that acts too early.
    done_before_close = C().IsInSubRoom();
  });
  rt.Advance(1.5);
  EXPECT_TRUE(done_before_close) << "the handler that unlocked runs to its end first";
  EXPECT_FALSE(C().IsInSubRoom()) << "then the key closes the close-up";
  EXPECT_FALSE(locked());

  // A sequence that closes its close-up itself leaves nothing for the key to do.
  open_box();
  Do([&] { Impl().Lock(1); });
  Back();
  // The key was pressed in the close-up, and the sequence leaves it while still locked. At the
  // unlock the place no longer matches, so the waiting key is dropped.
  Do([&] { C().CloseSubRoom(); });
  rt.Advance(1.5);
  rt.bus().Record(true);
  Do([&] { Impl().Lock(0); });
  rt.Advance(1.5);
  EXPECT_EQ(MenuClicks(), 0) << "the room does not open the options after the sequence left the close-up";
  EXPECT_FALSE(locked());
  Back();
  EXPECT_EQ(MenuClicks(), 1) << "the next press acts at once";

  // Nor does one that unlocks as it leaves for another room, as a won puzzle goes on.
  rt.bus().Record(false);
  Do([&] { Impl().Lock(1); });
  Back();
  // Switching the recording off and on again starts a new count, without the click expected above.
  rt.bus().Record(true);
  Do([&] {
    Impl().Lock(0);
    // The room change comes after the unlock in the same handler, so the key has to compare its
    // place once the handler is done, not at the unlock.
    C().GotoRoom("rm_a");
  });
  rt.Advance(1.5);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_a");
  EXPECT_EQ(MenuClicks(), 0) << "no options over the room the sequence led to";
}

TEST_F(BackKeyServiceTest, ALevelSwitchUnderTheLockStartsUnlocked) {
  InChapter();
  Do([&] { Impl().Lock(1); });
  Back();
  // The switch happens with the lock held and a key waiting. Neither may carry over: the new level
  // starts unlocked, and its next Lock(0) must not set the old key free.
  EnterChapter("level1");
  rt.Settle(2);
  EXPECT_FALSE(rt.O("obj_int_top_lock").Input());
  rt.bus().Record(true);
  Do([&] { Impl().Lock(0); });
  rt.Advance(0.5);
  EXPECT_EQ(MenuClicks(), 0) << "the key waited in the level left behind";
  Back();
  EXPECT_EQ(MenuClicks(), 1) << "and acts at once in the new one";
}

TEST_F(BackKeyServiceTest, NothingWhileTheInterfaceTakesNoInput) {
  InChapter();
  rt.bus().Record(true);
  // This option takes the input from the interface and leaves the blocker down. Here a key is
  // dropped at once, whereas under the blocker it waits for the unlock.
  Do([&] { Impl().Lock(1, game::LockOption::Interface); });
  Back();
  EXPECT_EQ(MenuClicks(), 0) << "no options window whose buttons could not be pressed";
  Do([&] { Impl().Lock(0); });
  rt.Advance(0.5);
  EXPECT_EQ(MenuClicks(), 0) << "a key pressed under a dialog is not kept";
  Back();
  EXPECT_EQ(MenuClicks(), 1);
}

TEST_F(BackKeyServiceTest, FindIndex) {
  EXPECT_EQ(game::common_impl::FindIndexAndroid({"a", "b", "b"}, "b"), 2);
  // A name that is not in the list gives 0, not a negative number.
  EXPECT_EQ(game::common_impl::FindIndexAndroid({"a"}, "z"), 0);
}

}  // namespace
}  // namespace services_test
