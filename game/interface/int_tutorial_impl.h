#pragma once
// `int_tutorial_impl`: the look of the tutorial bubble: its grid constants, the fades of the
// bubble and its arrows, the arrows' bob and the three answer buttons with their hover fades.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_tutorial_impl : public WidgetImpl {
 public:
  static constexpr const char* kPath = "assets/interface/int_tutorial_impl";
  static constexpr const char* kArrowPicture = "assets/interface/resources/tutorial_arrow";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";
  static constexpr double kShowTime = 0.3;
  static constexpr double kHoverTime = 0.3;
  static constexpr double kBobDistance = 20;
  static constexpr double kBobTime = 0.7;

  void Init() override;
  void ShowAnim(const std::string& event_id) override;
  void HideAnim(const std::string& event_id) override;
  // Arrow n ("spr_int_tutorial_arrow_<n>") at {pos_x, pos_y} from the bubble's centre, angle ang.
  void ArrowShow(int arrow_id, const rt::Value& arrow_params);
  void ArrowHide(int arrow_id);
  // The endless bob of an arrow towards where it points.
  void ArrowAnim(const std::string& arrow);

  static std::string ArrowName(int n) { return "spr_int_tutorial_arrow_" + std::to_string(n); }

 private:
  void Fade(double from, double to, const std::string& event_id);
  void HoverFade(const std::string& button, bool in);
};

}  // namespace game
