// The menu level's entry, the intro room and the main menu room.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/menu/menu.h"
#include "game/levels/menu/rm_intro/rm_intro.h"
#include "game/levels/menu/rm_menu/rm_menu.h"
#include "game/registry.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialog_common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/room.h"
#include "runtime/runtime.h"

namespace menu_test {
namespace {

using Lines = std::vector<std::string>;
// Slack of 1 ms around a due time: added, it makes sure an effect due at that moment has run;
// subtracted, it looks just before. Advancing 0.5 - kEps and then 2 * kEps steps from 0.499 to
// 0.501 s.
constexpr double kEps = 1e-3;
// From the boot to the main menu's Open: the first fade-out, two logos, the video, the
// hand-over and the black screen.
constexpr double kLogoTime = 0.8 + 1.5 + 0.8;
// Each logo takes 3.1 s (fade in, hold, fade out), so the video starts 0.5 + 2 * 3.1 = 6.7 s after
// the boot, provided no press cuts a hold short.
constexpr double kBootToVideo = 0.5 + 2 * kLogoTime;

// An achievements room that only carries the return flag.
class FakeAchievements : public game::GameModule, public game::AchievementsReturnFlag {};

// The defaults describe a 4:3 desktop screen; the platform fixtures below pass their own values.
rt::Options Opts(const std::string& platform = "pc", int w = 1024, int h = 768) {
  rt::Options o;
  o.data_dir = TEST_DATA_DIR;
  o.platform = platform;
  o.screen_w = w;
  o.screen_h = h;
  return o;
}

// Each test gets its own runtime. SetUp registers the modules but does not boot, so a test can
// still set the device state or start recording the bus before anything runs.
class MenuTest : public ::testing::Test {
 protected:
  explicit MenuTest(rt::Options o = Opts()) : rt(o) {}
  void SetUp() override {
    game::RegisterModules(rt.modules());
    // The fake stands under the room's own path and name, so the menu finds the return flag there
    // and a test can set it through Get<FakeAchievements>.
    rt.modules().Register<FakeAchievements>("assets/levels/menu/rm_achievements/mod_achievements", "rm_achievements");
  }
  // A profile with a saved fresh tree; edit lets the test change the tree before it is saved.
  void WithProfile(const std::function<void(rt::Value&)>& edit = {}) {
    // The order matters: the profile must be current before edit touches the state, and edit must
    // come before SaveAll for its changes to be saved. A later ToMenu boots the same runtime again
    // and then finds this profile.
    rt.Boot();
    rt.profiles().Add("tester");
    rt.Call([&] { C().ProfileSet("tester", false); });
    if (edit) edit(rt.State());
    rt.profiles().SaveAll();
  }
  void Boot() { rt.Boot(); }
  // Boots and goes through the intro to the main menu.
  void ToMenu() {
    Boot();
    // The video starts at 6.7 s, which leaves 4.3 s for it to end by itself and for the change of
    // room. The assertion below ends this helper and not the calling test.
    rt.Advance(11);
    ASSERT_EQ(game::GetCurrentRoom(rt), "rm_menu");
  }
  // Back to the menu level from elsewhere: straight to the main menu.
  void Return() {
    // Needs a level that is already loaded, since C() is dereferenced here; the tests call
    // WithProfile first, which boots.
    rt.Call([&] { C().LevelSwitch("menu", "game"); });
    rt.Advance(1);
  }
  // Drops the delivery result. Tests that need to know whether a press was blocked call
  // rt.input().Press themselves.
  void Press(const std::string& name) {
    rt.Call([&] { rt.input().Press(name); });
  }
  // Looked up on each call and dereferenced without a check, so a level must be loaded before it
  // is used.
  game::common& C() { return *game::CurrentCommon(rt); }
  game::rm_menu& Menu() { return *rt.modules().Get<game::rm_menu>("rm_menu"); }
  game::rm_intro& Intro() { return *rt.modules().Get<game::rm_intro>("rm_intro"); }
  // A window module that is not loaded counts as no open windows.
  Lines Windows() {
    auto* stack = rt.modules().Get<game::int_window>("int_window");
    return stack ? stack->Stack() : Lines{};
  }
  // Gives an empty string both when the common dialog is absent and when it has no current
  // message.
  std::string MessageBox() {
    auto* box = C().dialog().As<game::dialog_common>("common");
    return box && box->current ? *box->current : "";
  }
  void CloseWindows() {
    // Hides from the back of the stack. The loop ends because Hide takes the name off the stack at
    // once; the second that follows lets the closing play out and input return.
    if (auto* stack = rt.modules().Get<game::int_window>("int_window"))
      while (!stack->Stack().empty()) stack->Hide(stack->Stack().back());
    rt.Advance(1);
  }
  bool Playing(const std::string& path) { return rt.sound().IsPlaying(path); }
  // Counts over the whole run of the test, since this fixture does not clear the analytics list.
  int Analytics(int code) {
    return static_cast<int>(std::count_if(rt.device().analytics.begin(), rt.device().analytics.end(),
                                          [code](const rt::AnalyticsEvent& e) { return e.code == code; }));
  }

  rt::Runtime rt;
};

// ------------------------------------------------------------------------- level entry

TEST_F(MenuTest, EntryAddsTheInterfaceListsTheRoomsAndTheReplayElements) {
  Boot();
  EXPECT_DOUBLE_EQ(rt.O("int_window").Z(), 664);
  EXPECT_DOUBLE_EQ(rt.O("int_dialog_video").Z(), 3) << "the count of adds, this one included";
  EXPECT_DOUBLE_EQ(rt.O("int_effects").Z(), 4);
  EXPECT_DOUBLE_EQ(rt.O("int_taskheader").Z(), 1);
  EXPECT_DOUBLE_EQ(rt.O("int_dialog").Z(), 14) << "every add counts, loaded or not";
  // The hint may not be in the scene, so its state is checked only when it exists.
  if (rt.scene().Exists("int_button_hint")) {
    EXPECT_FALSE(rt.O("int_button_hint").Input());
    EXPECT_FALSE(rt.O("int_button_hint").Visible());
  }

  const Lines& names = C().Game_().progress_names;
  // Fatal on a mismatch, because front() and back() below need a list that is not empty.
  ASSERT_EQ(names.size(), 62u);
  // A set drops duplicates, so 62 entries left from 62 names means that all differ.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 62u) << "no name twice";
  int wins = 0;
  // rfind with position 0 can match only at the start, which makes it a prefix test. With 26 such
  // names, the other 36 are not win_ entries.
  for (const auto& n : names) wins += n.rfind("win_", 0) == 0;
  EXPECT_EQ(wins, 26);
  EXPECT_EQ(names.front(), "win_trunk");
  EXPECT_EQ(names.back(), "win_throughwoods");
  // Fatal, because the next check dereferences relations.
  ASSERT_TRUE(C().Game_().relations);
  EXPECT_TRUE(C().Game_().relations->count("rm_intro") && C().Game_().relations->count("rm_menu"));
  EXPECT_EQ(game::menu::Rooms().size(), 9u);
  // Rooms that do not exist yet are named in the trace and skipped.
  for (const std::string& r : game::menu::Rooms()) {
    // Dropping the first three characters removes "rm_": "rm_intro" gives
    // "assets/levels/menu/rm_intro/mod_intro".
    const std::string path = "assets/levels/menu/" + r + "/mod_" + r.substr(3);
    if (!rt.modules().Known(path)) {
      EXPECT_TRUE(rt.trace().Contains("no module " + path)) << r;
    }
  }
  EXPECT_TRUE(rt.trace().Contains("Project < "));
  EXPECT_TRUE(rt.modules().Loaded("empty_obj") || rt.scene().Exists("empty_obj"));
  EXPECT_EQ(rt.O("empty_obj").Parent(), rt::Scene::kInterface);
  EXPECT_DOUBLE_EQ(rt.O("empty_obj").Y(), -50);
}

TEST_F(MenuTest, AReturnOpensTheMainMenuWithoutIntroChecksOrBanner) {
  WithProfile();
  // The boot in WithProfile has already written the banner to the trace. Without clearing it, the
  // check for its absence would find that older one.
  rt.trace().Clear();
  Return();
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_menu");
  EXPECT_FALSE(rt.trace().Contains("Project < "));
  EXPECT_FALSE(C().is_enabled_show_window) << "no start check";
  EXPECT_TRUE(Windows().empty());
}

// ------------------------------------------------------------------------- intro

TEST_F(MenuTest, LogosFadeHoldAndFadeAndOnlyTheHoldTakesAPress) {
  Boot();
  // The first fade-out takes 0.5 s, and 0.4 s more is half of the logo's 0.8 s fade-in. The
  // counter is already 1 while the logo is still fading in.
  rt.Advance(0.5 + 0.4);
  EXPECT_EQ(Intro().counter(), 1);
  EXPECT_EQ(rt.input().Press(game::rm_intro::kLogo).result, rt::Delivery::NoInput) << "no press during the fade-in";
  // Ends the fade-in and goes 0.1 s into the 1.5 s hold, where the logo takes a press.
  rt.Advance(0.4 + 0.1);
  EXPECT_DOUBLE_EQ(rt.O(game::rm_intro::kLogo).Alpha(), 1);
  EXPECT_TRUE(rt.O(game::rm_intro::kLogo).Input());
  Press(game::rm_intro::kLogo);
  EXPECT_FALSE(rt.O(game::rm_intro::kLogo).Input());
  // The press came at 1.4 s, so the 0.8 s fade-out ends at 2.2 s. Without it the second logo would
  // not start before 0.5 + 3.1 = 3.6 s.
  rt.Advance(0.8 + kEps);
  EXPECT_EQ(Intro().counter(), 2) << "the press cut the hold short";
  EXPECT_EQ(rt.O(game::rm_intro::kLogoBack).Picture(), "assets/levels/menu/rm_intro/back_miren");
  EXPECT_EQ(rt.O(game::rm_intro::kLogoBack).Scale(), (rt::Vec2{512, 384}));
  EXPECT_EQ(rt.O(game::rm_intro::kLogoPicture).Picture(), "assets/levels/menu/rm_intro/logo_miren");
  // The second logo is not pressed and takes its full 3.1 s.
  rt.Advance(kLogoTime);
  EXPECT_TRUE(rt.O("int_dialog_video").Visible()) << "after the last logo the video plays";
  EXPECT_TRUE(Playing(game::rm_intro::kMusic));
}

TEST_F(MenuTest, SkipAndTheVideosEndLeadToTheMainMenuOnce) {
  rt::Runtime& r = rt;
  (void)r;
  Boot();
  rt.Advance(kBootToVideo + kEps);
  ASSERT_TRUE(rt.O("int_dialog_video").Visible());
  rt.Advance(0.7);  // the dialog has faded in
  // Two calls stand for a skip and an end arriving together; the second must not start another
  // hand-over.
  rt.Call([&] { Intro().VideoEnd(); });
  rt.Call([&] { Intro().VideoEnd(); });
  rt.Advance(0.6 + 0.5 + kEps);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_menu");
  EXPECT_FALSE(rt.scene().Exists(game::rm_intro::kVideoEndTimer)) << "the hand-over timer is gone";
  rt.Advance(5);  // the video's own end comes too
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_menu");
  // This trace line is what a further request for the same room would leave, so its absence shows
  // more than the unchanged room does.
  EXPECT_FALSE(rt.trace().Contains("room: change to 'rm_menu'")) << "no second switch was asked";
}

// The same 1024 x 768 screen as the base fixture; only the platform differs.
class AndroidMenuTest : public MenuTest {
 protected:
  AndroidMenuTest() : MenuTest(Opts("android")) {}
};

TEST_F(AndroidMenuTest, TheVideosLaterEndDoesNotOpenTheMenuAgain) {
  // Recording starts before the boot so that messages sent during it are counted too.
  rt.bus().Record(true);
  Boot();
  rt.Advance(kBootToVideo + 0.7);
  rt.Call([&] { Intro().VideoEnd(); });
  // Long enough for the hand-over and for the video's own end, which comes after the explicit
  // VideoEnd.
  rt.Advance(10);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_menu");
  EXPECT_EQ(Analytics(2), 1) << "the main menu opened once";
  int allowed = 0;
  // Each comparison adds 0 or 1, so the sum is the number of kLoadingAllowed messages sent.
  for (const auto& [m, p] : rt.bus().Sent()) allowed += m == rt::msg::kLoadingAllowed;
  EXPECT_EQ(allowed, 1);
}

class IosIntroTest : public MenuTest {
 protected:
  IosIntroTest() : MenuTest(Opts("ios", 768, 1366)) {}
};

TEST_F(IosIntroTest, WaitsForThePermissionAndSwapsAPortraitScreen) {
  // Set before the boot, so that the intro already finds the permission missing on its first
  // check.
  rt.device().may_start = false;
  Boot();
  // Well past the 0.5 s fade-out and the 0.8 s fade-in, so a logo that did not wait would be
  // visible by now.
  rt.Advance(3.2);
  EXPECT_DOUBLE_EQ(rt.O(game::rm_intro::kLogo).Alpha(), 0) << "the first logo waits unseen";
  EXPECT_TRUE(rt.O(game::rm_intro::kCanStartTimer).Running());
  rt.device().may_start = true;
  // Allows 1 s for the waiting timer to notice the permission, then 0.8 s for the fade-in.
  rt.Advance(1 + 0.8 + kEps);
  EXPECT_DOUBLE_EQ(rt.O(game::rm_intro::kLogo).Alpha(), 1);
  // 768 x 1366 reported: taken as 1366 x 768, a 16:9 screen.
  EXPECT_NEAR(rt.O(game::rm_intro::kLogoPicture).Scale().x, 1024.0 * 768 / (768 * 1366), 1e-9);
}

// ------------------------------------------------------------------------- main menu

TEST_F(MenuTest, BootWithoutProfilesAsksForOneAtTheMainMenu) {
  ToMenu();
  EXPECT_EQ(Windows(), (Lines{"wnd_dialog_addprofile"}));
  EXPECT_EQ(rt.State()["currentprogress"], "std");
  EXPECT_TRUE(Playing(game::rm_menu::kAmbience));
  EXPECT_TRUE(Playing(game::rm_menu::kMusic));
  EXPECT_FALSE(Playing(game::rm_intro::kMusic)) << "the main music replaced the intro's";
}

TEST_F(MenuTest, BootWithAProfileOpensNoDialogAndFillsTheReplayProgress) {
  // One finished record is saved beforehand, to tell filling in the missing records from
  // overwriting them all.
  WithProfile([](rt::Value& s) { s["progress"]["secret"]["win_trunk"] = rt::Value{{"done", 1}, {"start", 1}}; });
  ToMenu();
  EXPECT_TRUE(Windows().empty());
  const rt::Value& secret = rt.State()["progress"]["secret"];
  for (const auto& e : game::menu::ReplayElements()) EXPECT_TRUE(secret.contains(e)) << e;
  // Filling adds absent keys only; writing every key would set done back to 0 here.
  EXPECT_EQ(secret["win_trunk"]["done"], 1) << "an existing record stays";
  EXPECT_EQ(secret["win_finale"], (rt::Value{{"done", 0}, {"start", 0}}));
}

TEST_F(MenuTest, ButtonsWithThePressEffectActAfterTheWait) {
  WithProfile();
  Return();
  // Play, story not started: the game-mode dialog.
  Press("menu_but_play");
  EXPECT_TRUE(Playing(game::rm_menu::kClickSound));
  EXPECT_DOUBLE_EQ(rt.O("menu_but_play").Scale().x, 1.1);
  // Calls the input directly because the delivery result is what matters: a second button must not
  // start its own action during the wait.
  EXPECT_EQ(rt.input().Press("menu_but_options").result, rt::Delivery::Blocked) << "all input waits";
  // The two advances straddle the 0.5 s wait: no window at 0.499 s, the dialog at 0.501 s.
  rt.Advance(0.5 - kEps);
  EXPECT_TRUE(Windows().empty());
  rt.Advance(2 * kEps);
  EXPECT_DOUBLE_EQ(rt.O("menu_but_play").Scale().x, 1);
  EXPECT_EQ(Windows(), (Lines{"wnd_dialog_gamemode"}));
  CloseWindows();

  // Started: the play-choice dialog.
  C().ProgressCommonMutable("std")["gamestart"] = true;
  Press("menu_but_play");
  rt.Advance(0.5 + kEps);
  EXPECT_EQ(Windows(), (Lines{"wnd_dialog_playchoice"}));
  CloseWindows();

  // Extras: the room switch after the wait.
  Press("menu_but_extra");
  EXPECT_DOUBLE_EQ(rt.O("menu_but_extra").Scale().x, 1.1);
  rt.Advance(0.5 - kEps);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_menu");
  // Crosses the end of the wait, then gives the change of room a second to finish.
  rt.Advance(2 * kEps + 1);
  EXPECT_DOUBLE_EQ(rt.O("menu_but_extra").Scale().x, 1);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_extra");
}

TEST_F(MenuTest, ButtonsWithoutTheEffectActAtOnce) {
  WithProfile();
  Return();
  struct Case {
    const char* button;
    Lines windows;
  };
  for (const Case& c :
       {Case{"menu_but_options", {"wnd_dialog_options"}}, Case{"menu_but_profile", {"wnd_dialog_profile"}}}) {
    // Forgets earlier sounds, so that the click found below belongs to this button and not to the
    // one before it.
    rt.sound().Reset();
    Press(c.button);
    EXPECT_TRUE(Playing(game::rm_menu::kClickSound)) << c.button;
    // Checked with no time advanced in between: these buttons open their window within the press
    // itself.
    EXPECT_EQ(Windows(), c.windows) << c.button;
    CloseWindows();
  }
  // The links and pages are the platform's, recorded; three of them lie in the sub-menu.
  Press(game::rm_menu::kGearButton);
  // The sub-menu has to be open before the buttons inside it can be pressed.
  rt.Advance(0.5 + kEps);
  for (const char* b : {"menu_but_forum", "menu_but_support", "menu_but_terms", "menu_but_privacy"}) Press(b);
  // The list keeps the order of the presses, so this also shows that each button opened its own
  // page, once.
  EXPECT_EQ(rt.device().opened_links, (Lines{"forum", "support", "terms", "privacy"}));
  Press("menu_but_moregames");
  EXPECT_EQ(rt.device().requests.back(), "more_games");
  EXPECT_TRUE(rt.trace().Contains("MoregamesDown"));
  // Credits: no click, no effect, the switch asked at once.
  rt.sound().Reset();
  Press("menu_but_credits");
  EXPECT_FALSE(Playing(game::rm_menu::kClickSound));
  EXPECT_DOUBLE_EQ(rt.O("menu_but_credits").Scale().x, 1);
}

TEST_F(MenuTest, WinMessagesShowOnceEach) {
  WithProfile([](rt::Value& s) { s["progress"]["std"]["common"]["gamewin"] = true; });
  Return();
  EXPECT_EQ(MessageBox(), "bonus_level");
  // This flag is kept in the profile's state and marks the message as shown.
  EXPECT_EQ(rt.State()["gamewin_dialog"], true);
  CloseWindows();
  // Calling Open directly repeats the opening without a change of room.
  rt.Call([&] { Menu().Open(); });
  EXPECT_TRUE(Windows().empty()) << "not again";

  // The "std" win is still set and its message already shown, so the next opening has just the
  // "ext" message left to give.
  C().ProgressCommonMutable("ext")["gamewin"] = true;
  rt.Call([&] { Menu().Open(); });
  EXPECT_EQ(MessageBox(), "bonus_level_win");
  EXPECT_EQ(Windows().size(), 1u) << "never both in one opening";
  CloseWindows();
  rt.Call([&] { Menu().Open(); });
  EXPECT_TRUE(Windows().empty());
}

TEST_F(MenuTest, ComingBackFromTheAchievementsKeepsTheMusic) {
  WithProfile();
  Return();
  auto* ach = rt.modules().Get<FakeAchievements>("rm_achievements");
  ASSERT_NE(ach, nullptr);
  // After the reset, IsPlaying tells whether Open started the music anew. Music that Open leaves
  // alone therefore reads as not playing.
  rt.sound().Reset();
  ach->in_rm_acievements = true;
  rt.Call([&] { Menu().Open(); });
  // Open uses the flag up, which is why the second opening below starts the music again.
  EXPECT_FALSE(ach->in_rm_acievements);
  EXPECT_FALSE(Playing(game::rm_menu::kMusic)) << "the music that plays is kept";
  rt.Call([&] { Menu().Open(); });
  EXPECT_TRUE(Playing(game::rm_menu::kMusic));
}

TEST_F(MenuTest, GearTurnsRestsAndStopsWhenTheRoomCloses) {
  WithProfile();
  Return();
  const double a0 = rt.O(game::rm_menu::kGear).Angle();
  rt.Advance(1);
  const double mid = rt.O(game::rm_menu::kGear).Angle();
  EXPECT_GT(mid, a0);
  // PreClose must stop the turn where it stands as well as the timer, so the angle read just
  // before it has to hold.
  rt.Call([&] { Menu().PreClose(); });
  rt.Advance(0.5 + kEps);
  EXPECT_FALSE(rt.O(game::rm_menu::kGearTimer).Running());
  EXPECT_DOUBLE_EQ(rt.O(game::rm_menu::kGear).Angle(), mid) << "still between entries";
  // Starts a new full step from the angle where the gear stopped, not the rest of the interrupted
  // one: after 1 s it stands at mid + 0.785.
  rt.Call([&] { Menu().PreOpen(); });
  rt.Advance(1 + kEps);
  EXPECT_NEAR(rt.O(game::rm_menu::kGear).Angle(), mid + 0.785, 1e-9);
  EXPECT_TRUE(rt.O(game::rm_menu::kGearTimer).Running()) << "then the rest";
  // A 0.5 s rest and another 1 s turn add a second step, mid + 1.57 in all.
  rt.Advance(0.5 + 1 + kEps);
  EXPECT_NEAR(rt.O(game::rm_menu::kGear).Angle(), mid + 2 * 0.785, 1e-9);
}

TEST_F(MenuTest, TheFishPlaysThenTheWaterForThreeToEightSeconds) {
  WithProfile();
  Return();
  // Return has already used up part of the first round; opening again starts a round at a known
  // moment.
  rt.Call([&] { Menu().Open(); });
  EXPECT_DOUBLE_EQ(rt.O(game::rm_menu::kFish).Alpha(), 1);
  EXPECT_DOUBLE_EQ(rt.O(game::rm_menu::kWater).Alpha(), 0);
  EXPECT_DOUBLE_EQ(rt.O(game::rm_menu::kFish).Scale().x, 2.668) << "the touch layer's resize";
  rt.Advance(rt.clock().VideoDuration(game::rm_menu::kFish));
  EXPECT_DOUBLE_EQ(rt.O(game::rm_menu::kFish).Alpha(), 0);
  EXPECT_DOUBLE_EQ(rt.O(game::rm_menu::kWater).Alpha(), 1);
  // Read right after the water appears, so the timer still holds its whole random wait.
  const double wait = rt.O(game::rm_menu::kFishTimer).Remaining();
  EXPECT_GE(wait, 3 - kEps);
  EXPECT_LE(wait, 8 + kEps);
  rt.Advance(wait + kEps);
  EXPECT_DOUBLE_EQ(rt.O(game::rm_menu::kFish).Alpha(), 1);
  // A new opening starts one round, not a second one beside the first.
  rt.Call([&] { Menu().Open(); });
  // A timer left from the earlier round would bring the fish back in the middle of the new one.
  EXPECT_FALSE(rt.O(game::rm_menu::kFishTimer).Running());
}

TEST_F(MenuTest, AChapterFromTheSaveReachesTheStartTextOnlyThroughTheLevelCheck) {
  // The saved chapter is more than a level name: a quote and a call follow "level1". It must not
  // be accepted as the level to start.
  WithProfile([](rt::Value& s) {
    s["progress"]["std"]["common"]["gamestart"] = true;
    s["progress"]["std"]["common"]["chapter"] = "level1');os.exit('";
  });
  Return();
  Press("menu_but_play");
  rt.Advance(0.5 + kEps);
  ASSERT_EQ(Windows(), (Lines{"wnd_dialog_playchoice"}));
  auto* choice = C().dialog().Get("playchoice");
  ASSERT_NE(choice, nullptr);
  rt.Call([&] { C().dialog().ButtonMouseDown("playchoice", "play", "std"); });
  EXPECT_FALSE(rt.LevelSwitchPending());
  // Time for a delayed switch to show itself; the room must still be the main menu.
  rt.Advance(3);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_menu");
}

TEST_F(AndroidMenuTest, LayoutSubMenuAndTheBackKey) {
  WithProfile();
  Return();
  EXPECT_FALSE(rt.O("menu_but_forum").Visible());
  EXPECT_FALSE(rt.O("menu_but_forum").Input());
  // Half of the 1024 width: credits stands in the middle while the forum button is hidden.
  EXPECT_DOUBLE_EQ(rt.O("menu_but_credits").X(), 512);
  EXPECT_FALSE(rt.O(game::rm_menu::kSubMenu).Visible());

  Press(game::rm_menu::kGearButton);
  rt.Advance(0.5 + kEps);
  EXPECT_TRUE(Menu().sub_menu_active);
  EXPECT_TRUE(rt.O(game::rm_menu::kSubMenu).Visible());
  EXPECT_DOUBLE_EQ(rt.O(game::rm_menu::kGearButton).Scale().x, 1);
  // The back key closes the sub-menu first, then asks to quit.
  rt.SendPlatform(rt::msg::kBackKey);
  rt.Advance(0.5 + kEps);
  EXPECT_FALSE(Menu().sub_menu_active);
  EXPECT_FALSE(rt.O(game::rm_menu::kSubMenu).Visible());
  // The first back key is used up by closing the sub-menu and must not open the quit message as
  // well.
  EXPECT_TRUE(Windows().empty());
  rt.SendPlatform(rt::msg::kBackKey);
  EXPECT_EQ(MessageBox(), "quit");
  CloseWindows();

  // Left with the sub-menu open, the room comes back with it closed.
  Press(game::rm_menu::kGearButton);
  rt.Advance(0.5 + kEps);
  // No time passes between the two calls, so the sub-menu has to be closed by the calls themselves
  // and not by a running animation.
  rt.Call([&] {
    Menu().PreClose();
    Menu().PreOpen();
  });
  EXPECT_FALSE(Menu().sub_menu_active);
  EXPECT_FALSE(rt.O(game::rm_menu::kSubMenu).Visible());
}

TEST_F(AndroidMenuTest, TheSneakPeekFollowsTheConnectionUntilRated) {
  // Set before the profile's boot, so the menu opens offline.
  rt.device().internet = false;
  WithProfile();
  Return();
  EXPECT_FALSE(rt.O(game::rm_menu::kSequel).Visible()) << "offline";
  rt.device().internet = true;
  rt.Advance(0.5 + kEps);
  EXPECT_TRUE(rt.O(game::rm_menu::kSequel).Visible()) << "back within 0.5 s";
  rt.device().rating_state = "rated";
  // With Return's 1 s and the earlier 0.501 s, this brings the time since the level switch to
  // 2.002 s, which the performance-mode check below relies on.
  rt.Advance(0.5 + kEps);
  EXPECT_FALSE(rt.O(game::rm_menu::kSequel).Visible());
  EXPECT_FALSE(rt.O(game::rm_menu::kSneakPeakTimer).Running()) << "rated: no more checks";
  // On a phone the performance mode goes on 2 s after the opening.
  EXPECT_TRUE(rt.display().performance_mode);
  EXPECT_GE(Analytics(2), 1);
}

}  // namespace
}  // namespace menu_test
