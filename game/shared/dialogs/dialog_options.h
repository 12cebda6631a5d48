#pragma once
// The options dialog, controller "options": four volume sliders and gamma, four check boxes,
// the game mode and the credits button; over a chapter it pauses the level. Every change is
// applied at once; closing has the platform store the profiles and the settings.
#include <map>
#include <string>
#include <vector>

#include "game/shared/dialogs/dialogs.h"

namespace game {

class dialog_options : public CoreDialog {
 public:
  static constexpr const char* kCredits = "dialog_options_button_credits";
  static constexpr const char* kModeLabel = "txt_dialog_options_button_gamemode_mode";
  static constexpr const char* kSamplePrefix = "assets/levels/common/ad_temp_";
  static constexpr const char* kLinkSound = "assets/levels/common/audio/aud_menu_clk";
  static constexpr int kAnalyticsOpened = 3;

  using CoreDialog::CoreDialog;

  // Sliders in the order Open places them, and the check boxes.
  static const std::vector<std::string>& Sliders();
  static const std::vector<std::string>& CheckBoxes();

  // "menu", "game", or "gamemode" (back from the game-mode dialog: only the mode label).
  void Open(const std::string& sender_name, std::optional<rt::Vec2> start) override;
  bool HasClose() const override { return true; }
  void Close() override { Close(""); }
  void Close(const std::string& sender_name);
  // "check" with a box name; "gamemode"; any other id closes.
  void ButtonMouseDown(const std::string& button, const std::string& param) override;

  void CheckSet(const std::vector<std::string>& t_check_names);
  void CheckDown(const std::string& scroll_name);
  void ScrollDown(const std::string& scroll_name);
  void ScrollDrag(const std::string& scroll_name);
  void ScrollDrop(const std::string& scroll_name);
  void ScrollSet(const std::string& scroll_name, double new_x);
  void ScrollPlaySound(const std::string& scroll_name);
  void ScrollStopSound(const std::string& scroll_name);
  void GameMode();
  void TermsDown();
  void SupportDown();
  void PolicyDown();

  // The value a knob position stands for, and the knob position of the platform's value.
  double SliderValue(const std::string& slider, double x) const;
  double SliderPlace(const std::string& slider) const;

  // Open over a chapter: the level stays paused until the dialog closes.
  bool HoldsLevel() const { return is_open && over_game_; }
  // The video of the video dialog the opening paused, with all sounds ("" when none).
  const std::string& HeldVideo() const { return paused_video_; }
  // The level goes on: the video and the sounds the close left to go on with it go on now.
  void LevelGoesOn();

  bool is_open = false;
  double slider_width = 160;
  double slider_offx = 0;
  bool is_slider_startdrag = false;
  std::map<std::string, bool> is_slider_startplay{{"mus", false}, {"voc", false}, {"sfx", false}, {"env", false}};

 private:
  static std::string Handle(const std::string& slider);
  static std::string Knob(const std::string& slider);
  static std::string Light(const std::string& box);
  bool CheckLit(const std::string& box) const;
  double Clamp(double x) const;
  // The platform's screen-mode report of a full-screen or wide-screen change.
  void ReportScreenMode(const std::string& box, bool made);
  void SetJapaneseFonts();
  // The video the video dialog shows ("" when none).
  std::string ShownVideo() const;
  void Link(const std::string& what);
  // The video the opening paused: the one resumed at the close, even if the dialog has let go of
  // it meanwhile (a fade-out of the video before still holding the dialog as it opened).
  std::string paused_video_;
  // Closed: the video that goes on with the level ("" when none waits).
  std::string resume_video_;
  bool over_game_ = false;
};

}  // namespace game
