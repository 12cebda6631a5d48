#pragma once
// `int_panel_notification`: a small panel that slides in from the left edge, stays a while and
// slides out; requests made while one is on screen wait their turn. A press on its go-to button
// hides it and sends Event_PanelNotification_Click with the notification's type.
#include <deque>
#include <optional>
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_panel_notification : public CustomWidget, public PanelNotificationApi {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_panel_notification";
  static constexpr const char* kRoot = "int_panel_notification";
  static constexpr const char* kLook = "int_panel_notification_impl";
  static constexpr const char* kSlider = "int_panel_notification_impl_root";
  static constexpr const char* kStorage = "int_panel_notification_storage";
  static constexpr const char* kStorageImpl = "int_panel_notification_storage_impl";
  static constexpr const char* kTimer = "tmr_int_panel_notification";

  struct Notification {
    std::string type;
    rt::Value data;
  };

  using WidgetCore::Init;

  void Init(double pos_z) override;
  void Destroy() override;
  // Shows now when nothing is on screen, else waits in the queue.
  void Show(const std::string& notification_type, const rt::Value& notification_data) override;
  // Slides out; only while fully out.
  void Hide() override;
  // The press on a go-to button.
  void MouseDown();
  void EventAnimEnd(const std::string& event_id) override;

  static std::string Panel(const std::string& type) { return "obj_int_panel_notification_" + type; }

  std::string state = "hide";  // "hide", "showing", "show", "hiding"
  std::string current_type;
  std::deque<Notification> queue;

 private:
  void ShowNow(const Notification& n);
};

}  // namespace game
