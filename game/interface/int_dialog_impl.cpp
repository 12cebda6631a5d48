/*
 * Sets the grid constants and size bounds of the plain dialog, passes a press on its catcher
 * object to the logic widget, and fades the root in and out. The interface's shown list is changed
 * before each fade starts, not when it ends. Both directions share Fade, whose end reports the
 * caller's event id to the logic widget.
 */
#include "game/interface/int_dialog_impl.h"

#include <algorithm>

#include "game/shared/interface/int_dialog.h"
#include "game/shared/interface/interface.h"

namespace game {

void int_dialog_impl::Init() {
  SetConstants({.GRID_CORNER_W = 84,
                .GRID_CORNER_H = 60,
                .GRID_MID_W = 4,
                .GRID_MID_H = 4,
                .GRID_BORDER_W = 20,
                .GRID_BORDER_H = 20});
  MIN_W = 300;
  MAX_W = 500;
  MIN_H = 100;
  MAX_H = 500;
  O(kCatcher).SetHandler(rt::InputEvent::Press, SafeHandler([this](const rt::Pointer&) {
                           if (auto* w = Mod<int_dialog>(int_dialog::kRoot)) w->MouseDown();
                         }));
}

void int_dialog_impl::ShowAnim(const std::string& event_id) {
  if (auto* ui = Mod<interface>("interface")) {
    // Shown again while up: the dialog keeps its one entry, so one hide clears it.
    const auto& list = ui->ShownList();
    if (std::find(list.begin(), list.end(), int_dialog::kRoot) == list.end()) ui->AddIntToList(int_dialog::kRoot);
  }
  Fade(0, 1, event_id);
}

void int_dialog_impl::HideAnim(const std::string& event_id) {
  if (auto* ui = Mod<interface>("interface")) ui->RemoveIntFromList(int_dialog::kRoot);
  Fade(1, 0, event_id);
}

// The fade begins at the given alpha, wherever the root stands at that moment. The id is captured
// by value because the callback runs after the caller's string may be gone.
void int_dialog_impl::Fade(double from, double to, const std::string& event_id) {
  O(int_dialog::kRoot).Animate(rt::Prop::Alpha, {{0, 2, {from}}, {SHOW_ANIM_TIME, 2, {to}}}, Safe([this, event_id] {
                                 if (auto* w = Mod<int_dialog>(int_dialog::kRoot)) w->EventAnimEnd(event_id);
                               }));
}

}  // namespace game
