#pragma once
// `int_dialog_story_impl`: the look of the story dialog: the dialog's fades, the text's
// cross-fade, the skip button's delayed fade-in and the skip and continue highlights.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_dialog_story_impl : public WidgetImpl {
 public:
  static constexpr const char* kPath = "assets/interface/int_dialog_story_impl";

  void Init() override;
  void WideScreenUpdate() override;
  void ShowAnim(const std::string& event_id) override;
  void HideAnim(const std::string& event_id) override;
  void ChangeBeginAnim(const std::string& event_id);
  void ChangeProcAnim(const std::string& event_id);
  void SkipShowAnim(const std::string& event_id);

 private:
  static constexpr double SKIP_POS_X = 465;
  static constexpr double CONTINUE_POS_X = 465;
  static constexpr double SHOW_ANIM_TIME = 0.6;
  static constexpr double CONTINUE_MOUSE_OVER_ANIM_TIME = 0.3;
  static constexpr double SKIP_MOUSE_OVER_ANIM_TIME = 0.3;
  static constexpr double CHANGE_ANIM_TIME = 0.3;
  static constexpr double SKIP_SHOW_ANIM_TIME = 0.3;

  void Fade(const std::string& object, double to, double full_time, int kind, const std::string& event_id);
  void Hover(const std::string& highlight, double full_time, bool in);
};

}  // namespace game
