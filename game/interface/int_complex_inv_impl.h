#pragma once
// `int_complex_inv_impl`: the look of the complex-item window: its fades under the input lock, its
// close controls, the call of the chapter's open handler of the item ("inv_complex_<item>_open")
// once the window is fully shown, and of its close handler as the window starts to close.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_complex_inv_impl : public WidgetImpl {
 public:
  static constexpr const char* kPath = "assets/interface/int_complex_inv_impl";
  static constexpr const char* kLook = "int_complex_inv_impl";
  static constexpr const char* kClose = "btn_int_complex_inv_impl_close";
  static constexpr const char* kCloseFocus = "spr_int_complex_inv_impl_close_focus";
  static constexpr const char* kExit = "obj_int_complex_inv_impl_exit";
  static constexpr const char* kExitFocus = "spr_int_complex_inv_impl_exit_focus";
  static constexpr const char* kBack = "spr_int_complex_inv_impl_back";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";

  static constexpr double SHOW_ANIM_TIME = 0.5;
  static constexpr double SKIP_MOUSE_OVER_ANIM_TIME = 0.5;

  // Binds the close button, the exit area and the back picture.
  void Init() override;
  void ShowAnim(const std::string& event_id) override;
  // Starts the fade-out, then runs the close handler while the window still counts as shown.
  void HideAnim(const std::string& event_id) override;

 private:
  void HideWindow();
  void Focus(const std::string& picture, bool in, int cursor);
  void Fade(double from, double to, const std::string& event_id);
  // The chapter inventory's handler named after the shown item and `suffix`, when it has one.
  void RunItemHandler(const std::string& suffix);
};

}  // namespace game
