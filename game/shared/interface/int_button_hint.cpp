/*
 * Turns the recharge timer's remaining seconds into a share, 12 of 30 giving 0.4, and reports
 * clicks with the ready state.
 */
#include "game/shared/interface/int_button_hint.h"

#include "game/shared/common.h"

namespace game {

double int_button_hint::GetTime() const {
  if (!RELOAD_TIME_FULL || *RELOAD_TIME_FULL <= 0) return 0;
  return GetTimeRemain() / *RELOAD_TIME_FULL;
}

void int_button_hint::MouseDown() {
  R().bus().Send(rt::msg::kZoomReset);
  R().bus().Send(ev::Event_ButtonHint_Click, {{"hint_state", !charging}});
}

}  // namespace game
