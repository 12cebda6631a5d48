#pragma once
// The credits room: 184 lines scroll up with the maker's logo for 230 s, ten sketches come and go,
// the music changes after 132 s, and the room leaves by itself when the logo's scroll ends; the
// skip control, the back gate and the back key leave at any time.
//
// The menu level and every chapter load it. Leaving reloads the menu level at the main menu,
// except in a chapter whose story still runs (not won, or the level module still in progress):
// there it shows the interface again and goes back to the room the player came from.
#include <cstdint>
#include <string>

#include "game/shared/module.h"

namespace game {

class rm_credits : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_credits/mod_credits";
  static constexpr int kLines = 184;
  static constexpr int kSketches = 10;
  static constexpr const char* kTexts = "obj_credits_crop_texts";
  static constexpr const char* kLogo = "spr_credits_logo_quobble";
  static constexpr const char* kEmblem = "spr_credits_logo_flower_ce";
  static constexpr const char* kMusicTimer = "tmr_credits_aud_timer_1";
  static constexpr const char* kSketchTimer = "tmr_credits_aud_timer_pics";
  static constexpr const char* kSkip = "obj_int_credits_skip";
  static constexpr const char* kSkipFocus = "spr_int_credits_skip_focus";
  static constexpr const char* kBackFocus = "grm_credits_back_focus";
  static constexpr const char* kBackFx = "grm_credits_back_fx";
  static constexpr const char* kBackFx2 = "grm_credits_back_fx_2";
  static constexpr const char* kBackFxClose = "grm_credits_back_fx_close";
  static constexpr const char* kFirstMusic = "assets/levels/common/audio/aud_tarn8_25_mus";
  static constexpr const char* kSecondMusic = "assets/levels/common/audio/aud_tarn8_main_mus";
  static constexpr double kScrollTime = 230;
  static constexpr double kTextsStartY = 700;
  static constexpr double kTextsEndY = -9173;
  static constexpr double kLogoY = 344;
  static constexpr double kLogoHold = 6.3;
  static constexpr double kMusicChange = 132;
  static constexpr double kLineX = 504;
  static constexpr double kSkipX = 1011;

  static std::string Line(int i) { return "txt_credits_" + std::to_string(i) + "_text"; }
  static std::string Sketch(int n) { return "spr_credits_sketch_" + std::to_string(n); }
  // The y of line i inside the scrolling container (i from 1 to 184).
  static double LineY(int i);

  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;
  void Close() override;

  void Exit();
  void ExitEnter();
  void ExitLeave();
  void SkipMouseEnterAnim();
  void SkipMouseLeaveAnim();
  void MouseEnter(const rt::Pointer& p);
  void MouseLeave(const rt::Pointer& p);
  void WideScreenUpdate();

  // Set by Init: the first sketch after Open, the time between sketches, and how many there are.
  double first_sketch_time = 0;
  double next_sketch_time = 0;
  int sketch_count = 0;
  // True from a leave until the room opens again: a second leave asked meanwhile does nothing.
  bool leaving() const { return leaving_; }

 private:
  void LayOut();
  void ShowSketch(int n);
  void StopRunning();
  bool ReturnsToChapter() const;

  bool leaving_ = false;
  uint64_t screen_sub_ = 0;
};

}  // namespace game
