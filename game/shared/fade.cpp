/*
 * Turns the alpha distance still to go into a fade time, so that a partial fade keeps a full
 * fade's speed.
 */
#include "game/shared/fade.h"

#include <cmath>

namespace game {

void FadeAtFullSpeed(rt::Obj o, double to, double full_time, int kind, rt::Callback end) {
  const double from = o.Alpha();
  // From 0.25 to 1 with full_time 0.4 this gives 0.3.
  const double time = std::abs(to - from) * full_time;
  if (time <= 0) {
    // A fade still running would otherwise carry the alpha away from the target again.
    o.StopAnim(rt::Prop::Alpha).SetAlpha(to);
    if (end) end();
    return;
  }
  o.Animate(rt::Prop::Alpha, {{0, kind, {from}}, {time, kind, {to}}}, std::move(end));
}

void FocusFadeAtFullSpeed(rt::Runtime& rt, const std::string& picture, bool in, double full_time) {
  if (!rt.scene().Exists(picture)) return;
  FadeAtFullSpeed(rt.O(picture), in ? 1 : 0, full_time, in ? 2 : 1);
}

}  // namespace game
