/*
 * Shows one notification at a time and moves it through four states: hide, showing, show, hiding
 * and back to hide. Show starts a notification or queues it, and EventAnimEnd takes the two steps
 * that wait for an animation: once the panel is out, it starts the stay timer; once the panel is
 * gone, it puts it back in storage and starts the next in the queue. The timer or a press calls
 * Hide, which acts in the show state only.
 */
#include "game/shared/interface/int_panel_notification.h"

#include "game/interface/int_panel_notification_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"

namespace game {

void int_panel_notification::Init(double pos_z) {
  if (interface* ui = Ui()) ui->LoadImplementation("panel_notification");
  O(kRoot).Attach(rt::Scene::kInterface);
  if (R().scene().Exists(kStorageImpl)) O(kStorageImpl).Attach(kStorage);
  O(kRoot).SetZ(pos_z);
  SubscribeScreenChange("panel_notification");
  state = "hide";
  current_type.clear();
  queue.clear();
  event_anim_end.clear();
}

void int_panel_notification::Destroy() { UnsubscribeAll(); }

void int_panel_notification::Show(const std::string& notification_type, const rt::Value& notification_data) {
  // A type without a panel would slide in nothing and answer presses for nothing.
  if (!R().scene().Exists(Panel(notification_type))) {
    R().trace().Warn("int_panel_notification: no panel for the notification type '" + notification_type + "'");
    return;
  }
  Notification n{notification_type, notification_data};
  if (state == "hide") {
    ShowNow(n);
  } else {
    queue.push_back(std::move(n));
  }
}

void int_panel_notification::ShowNow(const Notification& n) {
  state = "showing";
  current_type = n.type;
  O(Panel(n.type)).Attach(kSlider);
  auto* look = Mod<int_panel_notification_impl>(kLook);
  if (look) look->SetExtended(n.type, n.data);
  O(kRoot).SetActive(true).SetVisible(true).SetInput(false);
  // Without a look there is no animation to report its end, so the end is handled below in the
  // same call; the entry must exist by then, or EventAnimEnd returns without doing anything.
  event_anim_end["show"] = rt::Value::object();
  if (look) {
    look->ShowAnim("show");
  } else {
    EventAnimEnd("show");
  }
}

void int_panel_notification::Hide() {
  if (state != "show") return;
  state = "hiding";
  O(kRoot).SetInput(false);
  // The stay timer belongs to this notification: left running it would cut the next one short.
  if (R().scene().Exists(kTimer)) O(kTimer).TimerStop();
  event_anim_end["hide"] = rt::Value::object();
  if (auto* look = Mod<int_panel_notification_impl>(kLook)) {
    look->HideAnim("hide");
  } else {
    EventAnimEnd("hide");
  }
}

void int_panel_notification::MouseDown() {
  if (state != "show") return;
  if (R().scene().Exists(kTimer)) O(kTimer).TimerStop();
  // Copied before Hide: without a look the hide ends inside that call, and a queued notification
  // may then have replaced current_type.
  const std::string type = current_type;
  Hide();
  R().bus().Send(ev::Event_PanelNotification_Click, {{"notification_type", type}});
}

void int_panel_notification::EventAnimEnd(const std::string& event_id) {
  if (!event_anim_end.erase(event_id)) return;
  if (event_id == "show" && state == "showing") {
    state = "show";
    O(kRoot).SetInput(true);
    if (R().scene().Exists(kTimer) && !O(kTimer).Running()) {
      auto* look = Mod<int_panel_notification_impl>(kLook);
      O(kTimer).OnEnd(Safe([this] { Hide(); }));
      O(kTimer).TimerStart(look ? look->DELAY_TIME : int_panel_notification_impl::kDelayTime);
    }
  } else if (event_id == "hide" && state == "hiding") {
    state = "hide";
    O(kRoot).SetActive(false).SetVisible(false).SetInput(false);
    // current_type still names the panel that slid out; it must go back before ShowNow puts the
    // next type there.
    if (R().scene().Exists(Panel(current_type))) O(Panel(current_type)).Attach(kStorage);
    if (!queue.empty()) {
      Notification next = std::move(queue.front());
      queue.pop_front();
      ShowNow(next);
    }
  }
}

}  // namespace game
