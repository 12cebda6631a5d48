#pragma once
// `int_dialog_impl`: the look of the plain dialog; the root's alpha fades.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_dialog_impl : public WidgetImpl {
 public:
  static constexpr const char* kPath = "assets/interface/int_dialog_impl";
  static constexpr const char* kCatcher = "obj_dialog_transpanent";
  static constexpr double SHOW_ANIM_TIME = 0.3;

  void Init() override;
  void ShowAnim(const std::string& event_id) override;
  void HideAnim(const std::string& event_id) override;

  // Bounds of the dialog's size, read by the logic module.
  double MIN_W = 300, MAX_W = 500;
  double MIN_H = 100, MAX_H = 500;

 private:
  void Fade(double from, double to, const std::string& event_id);
};

}  // namespace game
