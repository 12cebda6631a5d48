#pragma once
// `int_dialog_ho_impl`: the look of the hidden-object complete window: it grows and shrinks, and
// its button, won-item area and exit area close it.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_dialog_ho_impl : public WidgetImpl {
 public:
  static constexpr const char* kPath = "assets/interface/int_dialog_ho_impl";
  static constexpr const char* kButton = "obj_int_dialog_ho_button";
  static constexpr const char* kButtonFocus = "spr_int_dialog_ho_button_focus";
  static constexpr const char* kGet = "obj_int_dialog_ho_get";
  static constexpr const char* kTakeSound = "assets/levels/common/audio/aud_takeobject";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";

  void Init() override;
  void ShowAnim(const std::string& event_id) override;
  void HideAnim(const std::string& event_id) override;

  double SHOW_ANIM_TIME = 0.6;
  double MOUSE_OVER_ANIM_TIME = 0.3;

 private:
  void Sound(const char* path);
  void Close();
};

}  // namespace game
