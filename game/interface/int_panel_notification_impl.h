#pragma once
// `int_panel_notification_impl`: the look of the notification panel, anchored to the left screen
// edge; its slider moves the current panel in and out.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_panel_notification_impl : public WidgetImpl {
 public:
  static constexpr const char* kPath = "assets/interface/int_panel_notification_impl";
  static constexpr double kDelayTime = 4;
  static constexpr double kShowPos = 128;
  static constexpr double kHidePos = -128;
  static constexpr double kSlideTime = 0.6;
  static constexpr double kHoverTime = 0.3;

  void Init() override;
  // Applies the notification's data to the text object of its type.
  void SetExtended(const std::string& notification_type, const rt::Value& notification_params);
  void ShowAnim(const std::string& event_id) override;
  void HideAnim(const std::string& event_id) override;

  double DELAY_TIME = kDelayTime;

 private:
  void Slide(double from, double to, int kind, const std::string& event_id);
  void HoverFade(const std::string& type, bool in);
};

}  // namespace game
