#pragma once
// `int_dialog_character_impl`: the look of the character dialog: a fixed 500 x 300 frame, the
// fades of the dialog and of a line change, and the skip and continue highlights.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_dialog_character_impl : public WidgetImpl {
 public:
  static constexpr const char* kPath = "assets/interface/int_dialog_character_impl";
  static constexpr double SKIP_POS_X = 977;
  static constexpr double SHOW_ANIM_TIME = 0.6;
  static constexpr double CONTINUE_MOUSE_OVER_ANIM_TIME = 0.3;
  static constexpr double SKIP_MOUSE_OVER_ANIM_TIME = 0.3;
  static constexpr double CHANGE_ANIM_TIME = 0.8;

  void Init() override;
  void WideScreenUpdate() override;
  void ShowAnim(const std::string& event_id) override;
  void HideAnim(const std::string& event_id) override;
  void ChangeBeginAnim(const std::string& event_id);
  void ChangeProcAnim(const std::string& event_id);

 private:
  void Fade(const std::string& object, double to, double full_time, int kind, const std::string& event_id);
  void Hover(const std::string& highlight, double full_time, bool in);
};

}  // namespace game
