#pragma once
// `int_global_task`: the banner of the chapter's current goal. It slides in from the right edge
// with the text of "str_global_task_<n>", stays five seconds from the start of its slide and
// slides back.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_global_task : public SceneDepthWidget, public GlobalTaskApi {
 public:
  static constexpr const char* kPath = "assets/interface/int_global_task";
  static constexpr const char* kRoot = "int_global_task";
  static constexpr const char* kBanner = "spr_int_global_task";
  static constexpr const char* kText = "txt_int_global_task_text";
  static constexpr const char* kTimer = "tmr_global_task";
  static constexpr const char* kShowSound = "assets/levels/common/audio/aud_newtask";
  static constexpr const char* kHideSound = "assets/levels/common/audio/aud_inv_slide_close";
  static constexpr double kSlideTime = 0.6;
  static constexpr double kShowTime = 5;
  static constexpr double kRootX = 1254;
  static constexpr double kRootWideX = 1425;
  static constexpr double kOutX = -285;
  static constexpr double kBackX = -55;

  using SceneDepthWidget::Init;
  void Init() override;
  void CheckScreen() override;
  void ShowAnim(rt::Callback after) override;
  void HideAnim() override;

  // From the start of a slide-in until the end of the next slide-out.
  bool shown = false;

 private:
  void Slide(double to, int kind, rt::Callback on_end);
  void TakePresses(bool on);
};

}  // namespace game
