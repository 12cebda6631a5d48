/*
 * Animates the tooltip's root with the sizes and times that Init sets. Position, scale and alpha
 * run as separate tracks of equal length; only the alpha track carries the callback, so Ended
 * passes each event id to the widget once per finished animation.
 */
#include "game/interface/int_popup_impl.h"

#include "game/shared/interface/int_popup.h"

namespace game {

void int_popup_impl::Init() {
  SetConstants({.GRID_CORNER_W = 57,
                .GRID_CORNER_H = 22,
                .GRID_MID_W = 2,
                .GRID_MID_H = 2,
                .GRID_BORDER_W = 60,
                .GRID_BORDER_H = 20});
  OFFSET_POS_X = 20;
  OFFSET_POS_Y = 20;
  SHOW_ANIM_TIME = 0.2;
  HIDE_ANIM_TIME = 0.2;
}

void int_popup_impl::ShowAnim(rt::Vec2 start, rt::Vec2 end, const std::string& event_id) {
  rt::Obj root = O(int_popup::kRoot);
  const double t = SHOW_ANIM_TIME;
  root.Animate(rt::Prop::Pos, {{0, 1, {start.x, start.y}}, {t, 1, {end.x, end.y}}});
  root.Animate(rt::Prop::Scale, {{0, 1, {0, 0}}, {t, 1, {1, 1}}});
  root.Animate(rt::Prop::Alpha, {{0, 1, {0}}, {t, 1, {1}}}, Safe([this, event_id] { Ended(event_id); }));
}

void int_popup_impl::HideAnim(const std::string& event_id) {
  rt::Obj root = O(int_popup::kRoot);
  const double t = HIDE_ANIM_TIME;
  // Scale and alpha start from 1 whatever the root shows at that moment, and no position track is
  // started.
  root.Animate(rt::Prop::Scale, {{0, 2, {1, 1}}, {t, 2, {0, 0}}});
  root.Animate(rt::Prop::Alpha, {{0, 2, {1}}, {t, 2, {0}}}, Safe([this, event_id] { Ended(event_id); }));
}

void int_popup_impl::Ended(const std::string& event_id) {
  if (auto* w = Mod<int_popup>(int_popup::kRoot)) w->EventAnimEnd(event_id);
}

}  // namespace game
