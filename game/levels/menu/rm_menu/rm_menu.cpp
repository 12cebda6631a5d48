/*
 * Drives the main menu: button handlers play a click and pass the request to common, the device or
 * the options dialog, some of them after a short press effect. PreOpen resets the layout and
 * starts the gear and, on mobile, the connection checks; Open then selects the story's progress,
 * starts the sound and the fish and shows any win message. The gear, the fish and the sneak peek
 * offer each keep going by having a timer or an end callback call the next step.
 */
#include "game/levels/menu/rm_menu/rm_menu.h"

#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialog_options.h"
#include "game/shared/dialogs/dialogs.h"

namespace game {

namespace {
constexpr int kAnalyticsMainMenu = 2;

// Changes input, visibility, activity and alpha together, so a hidden object cannot keep taking
// presses.
void SetShown(rt::Obj o, bool shown) { o.SetInput(shown).SetVisible(shown).SetActive(shown).SetAlpha(shown ? 1 : 0); }
}  // namespace

void rm_menu::Bind(rt::Bindings& b) {
  b.Add("PlayDown", &rm_menu::PlayDown);
  b.Add("OptionsDown", &rm_menu::OptionsDown);
  b.Add("ExtraDown", &rm_menu::ExtraDown);
  b.Add("ProfileDown", &rm_menu::ProfileDown);
  b.Add("CreditsDown", &rm_menu::CreditsDown);
  b.Add("MoregamesDown", &rm_menu::MoregamesDown);
  b.Add("ForumDown", &rm_menu::ForumDown);
  b.Add("SequelDown", &rm_menu::SequelDown);
  b.Add("SupportDown", &rm_menu::SupportDown);
  b.Add("TermsDown", &rm_menu::TermsDown);
  b.Add("PrivacyDown", &rm_menu::PrivacyDown);
  b.Add("openGearSubMenu", &rm_menu::openGearSubMenu);
  b.Add("closeGearSubMenu", &rm_menu::closeGearSubMenu);
}

void rm_menu::Init() {
  ShowSubMenu(false);
  if (R().device().platform == "android") {
    O(kForum).SetAlpha(0).SetVisible(false).SetInput(false);
    // With the forum button hidden, credits moves to the middle of the 1024-wide layout.
    O(kCredits).SetX(512);
  }
}

void rm_menu::ShowSubMenu(bool shown) { SetShown(O(kSubMenu), shown); }
void rm_menu::ShowSequel(bool shown) { SetShown(O(kSequel), shown); }

void rm_menu::ButtonSetPos() {
  // Half the width beyond 1024 moves each side group outwards from the centre at 512: an app_w of
  // 1366 gives d = 171, so left goes to 341 and right to 683. At 1024 both stay at 512.
  const double d = (R().display().app_w - 1024) / 2.0;
  O(kLeft).SetX(512 - d);
  O(kRight).SetX(512 + d);
}

void rm_menu::Click() { cmn().PlayAudio("snd", kClickSound); }

// Scales the button to kPressScale, waits kPressWait, then restores the scale before running the
// action. The callback holds its own copies of the name and the action because it runs after this
// call has returned.
void rm_menu::PressEffect(const std::string& object, std::function<void()> action) {
  O(object).SetScale(kPressScale, kPressScale);
  auto done = [this, object, action = std::move(action)] {
    O(object).SetScale(1, 1);
    if (action) action();
  };
  auto* impl = Mod<common_impl>("common_impl");
  if (!impl) {
    done();  // no touch layer to wait with: act at once rather than never
    return;
  }
  impl->Port().TapDownTimer(kPressWait, Safe(done));
}

void rm_menu::PlayDown() {
  Click();
  PressEffect("menu_but_play", [this] {
    if (auto* c = Common()) c->MenuPlay();
  });
}

void rm_menu::OptionsDown() {
  Click();
  if (auto* c = Common()) c->MenuOptions();
}

void rm_menu::ExtraDown() {
  Click();
  PressEffect("menu_but_extra", [this] {
    if (auto* c = Common()) c->MenuExtra();
  });
}

void rm_menu::ProfileDown() {
  Click();
  if (auto* c = Common()) c->MenuProfile();
}

void rm_menu::CreditsDown() {
  if (auto* c = Common()) c->MenuCredits();
}

void rm_menu::MoregamesDown() {
  Click();
  R().trace().Line("MoregamesDown");
  R().device().MoreGames();
}

void rm_menu::ForumDown() {
  Click();
  R().device().OpenLink("forum");
}

void rm_menu::SequelDown() {
  Click();
  if (auto* c = Common()) c->MenuSneakPeak();
}

void rm_menu::SupportDown() {
  // Without common or its options dialog the press does nothing; the terms and privacy handlers
  // follow the same pattern.
  if (auto* options = Common() ? Common()->dialog().As<dialog_options>("options") : nullptr) options->SupportDown();
}

void rm_menu::TermsDown() {
  if (auto* options = Common() ? Common()->dialog().As<dialog_options>("options") : nullptr) options->TermsDown();
}

void rm_menu::PrivacyDown() {
  if (auto* options = Common() ? Common()->dialog().As<dialog_options>("options") : nullptr) options->PolicyDown();
}

void rm_menu::openGearSubMenu() {
  Click();
  PressEffect(kGearButton, [this] {
    // The flag changes together with the panel, after the press wait and not at the moment of the
    // press.
    sub_menu_active = true;
    ShowSubMenu(true);
  });
}

void rm_menu::closeGearSubMenu() {
  Click();
  PressEffect(kBackButton, [this] {
    sub_menu_active = false;
    ShowSubMenu(false);
  });
}

// Alternates between two phases through gear_waiting_. The first call sets the flag and turns the
// gear by kGearStep from its present angle; the animation's end calls back here, finds the flag
// set and starts the rest timer, which clears the flag and begins the next turn.
void rm_menu::gearOverAngle() {
  if (!gear_waiting_) {
    gear_waiting_ = true;
    const double from = O(kGear).Angle();
    O(kGear).Animate(rt::Prop::Angle, {{0, 0, {from}}, {kGearTurnTime, 0, {from + kGearStep}}},
                     Safe([this] { gearOverAngle(); }));
    return;
  }
  O(kGearTimer).OnEnd(Safe([this] {
    gear_waiting_ = false;
    gearOverAngle();
  }));
  O(kGearTimer).TimerStart(kGearRest);
}

void rm_menu::PreOpen() {
  ShowSubMenu(false);
  sub_menu_active = false;
  O(kCeButtons).SetActive(true).SetVisible(true).SetInput(true);
  O(kCeLogo).SetAlpha(1);
  SetProfileText(R().profiles().Current());
  ButtonSetPos();
  // PreClose can stop the gear while the flag is still set; without this reset the next visit
  // would begin with a rest instead of a turn.
  gear_waiting_ = false;
  gearOverAngle();
  // Everything below is for mobile only: analytics, the sneak peek offer and the performance check
  // on phones.
  if (!R().device().IsMobile()) return;
  R().device().Analytics(kAnalyticsMainMenu, "main_menu");
  ShowSequel(R().device().InternetConnected());
  auto* impl = Mod<common_impl>("common_impl");
  if (impl && impl->Port().isTablet() == 0) {
    O(kPerformanceTimer).OnEnd(Safe([this] {
      if (R().device().platform == "ios") {
        R().device().Request("performance_warning");
      } else {
        R().trace().Line("[ rm_menu ] performance mode set to 1 on a phone");
        R().display().performance_mode = true;
      }
    }));
    O(kPerformanceTimer).TimerStart(2.0);
  }
  CheckSneakPeak();
}

// Arms its own timer every half second, so the button follows a connection that comes or goes
// while the menu is open. The rated branch returns without arming it, which ends the polling.
void rm_menu::CheckSneakPeak() {
  // Rated: the sneak peek is not offered again. Otherwise it follows the connection.
  if (R().device().IsRated()) {
    ShowSequel(false);
    return;
  }
  ShowSequel(R().device().InternetConnected());
  O(kSneakPeakTimer).OnEnd(Safe([this] { CheckSneakPeak(); }));
  O(kSneakPeakTimer).TimerStart(0.5);
}

void rm_menu::Open() {
  State()["currentprogress"] = "std";
  cmn().StopAllEnv(kAmbience);
  cmn().PlayAudio("env", kAmbience);
  auto* achievements = dynamic_cast<AchievementsReturnFlag*>(FindModule(R(), "rm_achievements"));
  // Coming back from the achievements room with its flag set skips starting the music and clears
  // the flag, so the skip applies to one opening only. If the module is not found, the music
  // starts as usual.
  if (achievements && achievements->in_rm_acievements) achievements->in_rm_acievements = false;
  else cmn().PlayAudio("mus", kMusic, true);
  FishStep();
  ShowWinMessages();
  // Replays from the extras room write their results to this separate progress, so its records are
  // prepared at each opening of the menu.
  if (auto* impl = Mod<common_impl>("common_impl")) impl->CreateMenuProgress("secret");
}

void rm_menu::ShowWinMessages() {
  common* c = Common();
  if (!c || !State().contains("progress")) return;
  const bool std_won = rt::At(c->ProgressCommon("std"), "gamewin") == true;
  const bool ext_won = rt::At(c->ProgressCommon("ext"), "gamewin") == true;
  // Each story's win is announced once per profile.
  if (std_won && !ext_won && !rt::Truth(rt::At(State(), "gamewin_dialog"))) {
    c->DialogWindowShow("common", "bonus_level");
    State()["gamewin_dialog"] = true;
  }
  if (ext_won && !rt::Truth(rt::At(State(), "gamewin_dialog_ext"))) {
    c->DialogWindowShow("common", "bonus_level_win");
    State()["gamewin_dialog_ext"] = true;
  }
}

// Fish and water clips take turns: the fish plays once and its end calls WaterStep, which loops
// the water for a random wait before coming back here. Alpha decides which of the two is seen, and
// each is set back to frame 0 when hidden.
void rm_menu::FishStep() {
  // A fish timer left from an earlier visit would start a second round.
  O(kFishTimer).TimerStop();
  O(kFish).SetAlpha(1);
  R().clock().VideoPlay(kFish, false, Safe([this] { WaterStep(); }));
  R().clock().VideoStop(kWater);
  O(kWater).SetAlpha(0).SetFrame(0);
}

void rm_menu::WaterStep() {
  // A new wait is drawn each round, so the fish does not appear at a fixed interval.
  const int t = R().random().Int(kFishWaitMin, kFishWaitMax);
  O(kFishTimer).OnEnd(Safe([this] { FishStep(); }));
  O(kFishTimer).TimerStart(t);
  O(kFish).SetFrame(0).SetAlpha(0);
  O(kWater).SetAlpha(1);
  R().clock().VideoPlay(kWater, true);
}

void rm_menu::PreClose() {
  // The gear may be in either phase when the room closes, so both the turn and the rest timer are
  // stopped.
  O(kGear).StopAnim(rt::Prop::Angle);
  O(kGearTimer).TimerStop();
}

}  // namespace game
