#pragma once
// `int_bonus`: the flower counter at the right screen edge. A picked flower flies to it; it slides
// in, rolls a three-digit odometer to the new number, stays 2 s and slides back. Hovering keeps
// it out; a click opens the achievements room at the next flower achievement.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_bonus : public SceneDepthWidget, public BonusApi {
 public:
  static constexpr const char* kPath = "assets/interface/int_bonus";
  static constexpr const char* kRoot = "int_bonus";
  static constexpr const char* kPanel = "spr_int_bonus";
  static constexpr const char* kTimer = "tmr_bonus";
  static constexpr const char* kOpenSound = "assets/levels/common/audio/aud_achive_open_window";
  static constexpr const char* kCloseSound = "assets/levels/common/audio/aud_achive_close_window";
  static constexpr const char* kNumberSound = "assets/levels/common/audio/aud_achive_number";
  static constexpr double kShowTime = 1;
  static constexpr double kHideTime = 1;
  static constexpr double kStayTime = 2;
  // At rest an 18-px tab of the 220-px panel shows at the right edge; slid in by kShownX, the
  // whole panel lies on the field. Its scene data stands it below the menu and guide buttons, so
  // that slid in it covers neither.
  static constexpr double kBaseX = 1116;
  static constexpr double kShownX = -202;
  static constexpr double kDigitH = 50;
  static constexpr double kStripH = 500;

  static std::string Strip(int digit) { return "spr_int_bonus_count_" + std::to_string(digit); }
  static std::string Strip2(int digit) { return Strip(digit) + "_1"; }
  // The whole roll of n steps takes 0.3 s times the n-th harmonic number, cut into equal steps.
  static double StepTime(int steps);

  using SceneDepthWidget::Init;
  void Init() override;
  void Bind(rt::Bindings& b) override;
  void CheckScreen() override;
  void ShowAnim(const std::string& event_id) override;
  void HideAnim(const std::string& event_id) override;
  void WaitAnim(const std::string& event_id) override;
  void CountTotal(const std::string& event_id) override;
  void BonusMouseEnter(bool from_tutor) override;
  void BonusMouseLeave() override;
  void GotoSecretroom();

  // 1 up, -1 down, 0 before the first roll.
  int event_id = 0;
  bool hovered() const { return hovered_; }

 private:
  void MouseEnter() { BonusMouseEnter(false); }
  void Slide(double to, double time);
  void Draw();
  // One step of digit 1..3; carries step the digit before it; on_end ends the units' step.
  void Step(int digit, rt::Callback on_end);
  bool hovered_ = false;
  double step_time_ = 0.3;
  std::string roll_event_;
};

}  // namespace game
