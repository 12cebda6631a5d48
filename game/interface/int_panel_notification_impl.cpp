/*
 * Wires the notification panel's buttons and slides the panel in and out. Init binds one button
 * per type to the widget's MouseDown and to a hover that changes the cursor and fades a glow.
 * ShowAnim and HideAnim both go through Slide, whose end hands the event id back to the widget's
 * EventAnimEnd. The widget is looked up when a callback runs, not when it is bound, so a callback
 * that finds none does nothing.
 */
#include "game/interface/int_panel_notification_impl.h"

#include <cmath>

#include "game/shared/dialogs/dialogs.h"
#include "game/shared/fade.h"
#include "game/shared/interface/int_panel_notification.h"

namespace game {

namespace {
constexpr const char* kTypes[] = {"achievement", "coin"};
}  // namespace

void int_panel_notification_impl::Init() {
  DELAY_TIME = kDelayTime;
  SetConstants({.DIRECTION = -1, .POSITION = 0});
  for (const char* type : kTypes) {
    const std::string t = type;
    const std::string button = "btn_int_panel_notification_" + t + "_goto";
    O(button).SetHandler(rt::InputEvent::Press, SafeHandler([this](const rt::Pointer&) {
                           if (auto* p = Mod<int_panel_notification>(int_panel_notification::kRoot)) p->MouseDown();
                         }));
    O(button).SetHandler(rt::InputEvent::Enter, SafeHandler([this, t](const rt::Pointer&) { HoverFade(t, true); }));
    O(button).SetHandler(rt::InputEvent::Leave, SafeHandler([this, t](const rt::Pointer&) { HoverFade(t, false); }));
  }
}

void int_panel_notification_impl::SetExtended(const std::string& notification_type,
                                              const rt::Value& notification_params) {
  if (!notification_params.is_object()) return;
  const std::string text = "txt_int_panel_notification_" + notification_type;
  // A property the scene refuses is logged and skipped; the remaining ones are still applied.
  for (const auto& [prop, value] : notification_params.items())
    if (!R().scene().SetProp(text, prop, value))
      R().trace().Warn("int_panel_notification: cannot set '" + prop + "' of '" + text + "'");
}

void int_panel_notification_impl::ShowAnim(const std::string& event_id) { Slide(kHidePos, kShowPos, 2, event_id); }

void int_panel_notification_impl::HideAnim(const std::string& event_id) { Slide(kShowPos, kHidePos, 1, event_id); }

void int_panel_notification_impl::Slide(double from, double to, int kind, const std::string& event_id) {
  // Each slide starts at a fixed end, not where the slider stands: a show runs from -128 to 128
  // and a hide from 128 to -128.
  O(int_panel_notification::kSlider).SetX(from);
  O(int_panel_notification::kSlider)
      .Animate(rt::Prop::X, {{0, kind, {from}}, {kSlideTime, kind, {to}}}, Safe([this, event_id] {
                 if (auto* p = Mod<int_panel_notification>(int_panel_notification::kRoot)) p->EventAnimEnd(event_id);
               }));
}

void int_panel_notification_impl::HoverFade(const std::string& type, bool in) {
  R().input().SetCursor(in ? cursor::CURSOR_HAND : cursor::CURSOR_DEFAULT);
  const std::string focus = "spr_int_panel_notification_" + type + "_goto_focus";
  // The cursor is already set here, so a type without a focus sprite still gets the hand and loses
  // only the glow.
  if (!R().scene().Exists(focus)) return;
  FadeAtFullSpeed(O(focus), in ? 1 : 0, kHoverTime, 3);
}

}  // namespace game
