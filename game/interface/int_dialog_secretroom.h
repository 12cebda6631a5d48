#pragma once
// `int_dialog_secretroom`: the window that ends a replay from the extras room. It grows in over the
// won scene; its button (or, once it has fully grown, its exit area) shrinks it away, and the
// player goes back to the extras room.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_dialog_secretroom : public SceneDepthWidget, public SecretroomApi {
 public:
  static constexpr const char* kPath = "assets/interface/int_dialog_secretroom";
  static constexpr const char* kRoot = "int_dialog_secretroom";
  static constexpr const char* kBody = "obj_int_dialog_secretroom_root";
  static constexpr const char* kButton = "obj_int_dialog_secretroom_button";
  static constexpr const char* kFocus = "spr_int_dialog_secretroom_button_focus";
  static constexpr const char* kExit = "obj_int_dialog_secretroom_exit";
  static constexpr const char* kWinSound = "assets/levels/common/audio/aud_win_ho";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";
  static constexpr double kHoverTime = 0.3;
  static constexpr double kAnimTime = 0.6;

  enum class State { Hidden, Growing, Shown, Shrinking };

  using SceneDepthWidget::Init;
  void Init() override;
  void Bind(rt::Bindings& b) override;
  void ShowAnim() override;
  // The press on the button or on the armed exit area.
  void MouseDwn();
  void HideAnim(const std::string& event_id);
  void EventAnimEnd(const std::string& event_id) override;
  void ButtonMouseEnter();
  void ButtonMouseLeave();

  State state() const { return state_; }

 private:
  State state_ = State::Hidden;
};

}  // namespace game
