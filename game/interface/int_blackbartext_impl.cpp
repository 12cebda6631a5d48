#include "game/interface/int_blackbartext_impl.h"

#include <algorithm>

#include "game/shared/interface/int_blackbartext.h"

namespace game {

void int_blackbartext_impl::Init() {
  SetConstants({.DIRECTION = 0});
  SHOW_ANIM_TIME = 0.3;
  HIDE_ANIM_TIME = 0.3;
  O(kClickArea).SetHandler(rt::InputEvent::Press, SafeHandler([this](const rt::Pointer&) {
                             if (auto* w = Mod<int_blackbartext>(int_blackbartext::kRoot)) w->MouseDown();
                           }));
}

void int_blackbartext_impl::ShowAnim(const std::string& event_id) {
  // The line takes clicks on itself only, kept clear of the buttons at the ends of the bar (hint and
  // skip, the inventory's arrows), which stay reachable while a line is up.
  const double w = std::min(R().scene().DrawnSize(kText).x + kClickMargin, kClickMaxWidth);
  O(kClickArea).SetInputRect({-w / 2, -kClickHeight / 2, w, kClickHeight});
  Fade(0, 1, SHOW_ANIM_TIME, event_id);
}

void int_blackbartext_impl::SetCovered(bool covered) { O(kClickArea).SetInput(!covered); }

void int_blackbartext_impl::HideAnim(const std::string& event_id) { Fade(1, 0, HIDE_ANIM_TIME, event_id); }

void int_blackbartext_impl::Fade(double from, double to, double time, const std::string& event_id) {
  // A fade always runs its full range and replaces one still running.
  O(kLook).Animate(rt::Prop::Alpha, {{0, 3, {from}}, {time, 3, {to}}}, Safe([this, event_id] {
                     if (auto* w = Mod<int_blackbartext>(int_blackbartext::kRoot)) w->EventAnimEnd(event_id);
                   }));
}

}  // namespace game
