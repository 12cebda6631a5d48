#pragma once
// The main menu room: its buttons open the core's play, options and profile dialogs and switch to
// the extras, credits and sneak-peek rooms; on phones and tablets it also offers the links and a
// gear sub-menu. While open it turns the gear, plays the fish over the water loop, keeps the menu
// ambience and music, greets the player once after each story is won and gives the replay
// progress "secret" a record for every replayable element.
#include <functional>
#include <string>

#include "game/shared/module.h"

namespace game {

// The achievements room's mark that the player comes back from it; the main menu then keeps the
// music that plays. The achievements room carries it.
struct AchievementsReturnFlag {
  virtual ~AchievementsReturnFlag() = default;
  bool in_rm_acievements = false;
};

class rm_menu : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_menu/mod_menu";
  static constexpr const char* kLeft = "menu_objects_left";
  static constexpr const char* kRight = "menu_objects_right";
  static constexpr const char* kSubMenu = "menu_port_hub_sub_menu";
  static constexpr const char* kBackButton = "spr_menu_but_back_button";
  static constexpr const char* kGearButton = "menu_but_gear";
  static constexpr const char* kGear = "spr_menu_but_gear";
  static constexpr const char* kGearTimer = "tmr_gear";
  static constexpr const char* kCeButtons = "menu_ce_buttons";
  static constexpr const char* kCeLogo = "spr_menu_logo_ce";
  static constexpr const char* kSequel = "menu_but_sequel";
  static constexpr const char* kForum = "menu_but_forum";
  static constexpr const char* kCredits = "menu_but_credits";
  static constexpr const char* kFish = "vid_menu_fish";
  static constexpr const char* kWater = "vid_menu_water";
  static constexpr const char* kFishTimer = "tmr_menu_timer_fish";
  static constexpr const char* kPerformanceTimer = "tmr_menu_performance";
  static constexpr const char* kSneakPeakTimer = "tmr_menu_sneakpeak";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";
  static constexpr const char* kAmbience = "assets/levels/common/audio/aud_main_menu_env";
  static constexpr const char* kMusic = "assets/levels/common/audio/aud_tarn8_main_mus";
  static constexpr double kPressScale = 1.1;
  static constexpr double kPressWait = 0.5;
  // 45 degrees as the game has always computed it, with 3.14 for pi.
  static constexpr double kGearStep = 0.785;
  static constexpr double kGearTurnTime = 1.0;
  static constexpr double kGearRest = 0.5;
  static constexpr int kFishWaitMin = 3, kFishWaitMax = 8;

  void Init() override;
  void Bind(rt::Bindings& b) override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;

  // Places the two button groups at the screen edges of a wide application.
  void ButtonSetPos();
  // The menu shows no profile name; the core calls it on every profile change.
  void SetProfileText(const std::string& name) { (void)name; }
  void openGearSubMenu();
  void closeGearSubMenu();
  // One step of the gear's turning: a turn, then a rest, for as long as the room is open.
  void gearOverAngle();

  // The buttons' press handlers.
  void PlayDown();
  void OptionsDown();
  void ExtraDown();
  void ProfileDown();
  void CreditsDown();
  void MoregamesDown();
  void ForumDown();
  void SequelDown();
  void SupportDown();
  void TermsDown();
  void PrivacyDown();

  bool sub_menu_active = false;
  bool gear_waiting() const { return gear_waiting_; }

 private:
  void Click();
  // The press effect: the object grows, all input waits 0.5 s, then it shrinks back and acts.
  void PressEffect(const std::string& object, std::function<void()> action);
  void ShowSubMenu(bool shown);
  void ShowSequel(bool shown);
  void CheckSneakPeak();
  void FishStep();
  void WaterStep();
  void ShowWinMessages();

  bool gear_waiting_ = false;
};

}  // namespace game
