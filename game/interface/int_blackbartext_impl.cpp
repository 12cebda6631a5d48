#include "game/interface/int_blackbartext_impl.h"

#include <algorithm>
#include <memory>

#include "game/shared/common.h"
#include "game/shared/interface/int_blackbartext.h"

namespace game {

namespace {
// The widgets standing above the line wherever they lie under it.
constexpr const char* kAbove[] = {
    "int_window",      "int_strategy_guide", "int_map",          "int_dialog",           "int_dialog_ho",
    "int_dialog_hint", "int_dialog_video",   "int_dialog_story", "int_dialog_character", "int_dialog_secretroom",
    "int_complex_inv", "int_tutorial",       "int_pause"};
// A room's exits and gates: to a room, a close-up, a hidden-object scene, a mini-game.
constexpr const char* kGates[] = {"grm", "gzz", "gho", "gmg"};
}  // namespace

void int_blackbartext_impl::Init() {
  SetConstants({.DIRECTION = 0});
  SHOW_ANIM_TIME = 0.3;
  HIDE_ANIM_TIME = 0.3;
  O(kClickArea).SetHandler(rt::InputEvent::Press, SafeHandler([this](const rt::Pointer&) {
                             if (auto* w = Mod<int_blackbartext>(int_blackbartext::kRoot)) w->MouseDown();
                           }));
  std::weak_ptr<rt::Module> self = weak_from_this();
  O(kClickArea).SetGivesWay([self, this](const std::string& beneath) {
    const auto alive = self.lock();
    return alive && GivesWayTo(beneath);
  });
}

bool int_blackbartext_impl::GivesWayTo(const std::string& beneath) const {
  const rt::Scene& scene = R().scene();
  for (const char* root : kAbove)
    if (beneath == root || scene.IsDescendant(beneath, root)) return true;
  const std::string prefix = common::GetObjectPrefix(beneath).value_or("");
  for (const char* gate : kGates)
    if (prefix == gate) return scene.IsDescendant(beneath, rt::Scene::kLevel);
  return false;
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
