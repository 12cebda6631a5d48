#pragma once
// The look of the info and reset buttons: anchored to the right edge of wide screens, it slides in
// from beyond that edge and out again.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class SlideButtonLook : public WidgetImpl {
 public:
  static constexpr double POSITION = 956;
  static constexpr double MOVE_ANIM_POS_X_BEG = 1101;
  static constexpr double MOVE_ANIM_POS_X_END = 956;
  static constexpr double MOVE_ANIM_TIME = 0.6;
  static constexpr double MOUSE_OVER_ANIM_TIME = 0.3;

  void Init() override;
  void ShowAnim(const std::string& event_id) override;
  void HideAnim(const std::string& event_id) override;
  void LdMouseDown();
  void MouseEnterAnim();
  void MouseLeaveAnim();

 protected:
  explicit SlideButtonLook(std::string kind) : kind_(std::move(kind)) {}

 private:
  // Half the application width beyond the 1024-wide field.
  double Offset() const;
  void Slide(const std::string& event_id, double from, double to, int kind);
  std::string Look() const { return "int_button_" + kind_ + "_impl"; }
  std::string Area() const { return "obj_int_button_" + kind_; }

  std::string kind_;
};

class int_button_info_impl : public SlideButtonLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_button_info_impl";
  static constexpr const char* kLook = "int_button_info_impl";
  int_button_info_impl() : SlideButtonLook("info") {}
};

class int_button_reset_impl : public SlideButtonLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_button_reset_impl";
  static constexpr const char* kLook = "int_button_reset_impl";
  int_button_reset_impl() : SlideButtonLook("reset") {}
};

}  // namespace game
