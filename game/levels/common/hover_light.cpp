/*
 * Retargets a light's alpha fade from its present value and shortens it to the distance left:
 * lighting from 0.25 with whole 0.3 takes 0.225 seconds.
 */
#include "game/levels/common/hover_light.h"

namespace game {

void HoverLight(rt::Runtime& r, const std::string& light, bool on, double whole) {
  if (!r.scene().Exists(light)) return;
  rt::Obj o = r.O(light);
  const double a = o.Alpha();
  const double to = on ? 1.0 : 0.0;
  const double time = (on ? 1 - a : a) * whole;
  if (time <= 0) {
    o.StopAnim(rt::Prop::Alpha).SetAlpha(to);
    return;
  }
  o.Animate(rt::Prop::Alpha, {{0, 2, {a}}, {time, 2, {to}}});
}

}  // namespace game
