#include "game/interface/int_pause_impl.h"

#include "game/shared/interface/int_pause.h"
#include "game/shared/interface/interface.h"

namespace game {

namespace {
constexpr const char* kLayers[] = {InterfaceWidget_Top_Name, rt::Scene::kTransporter};
}

void int_pause_impl::ShowAnim(const std::string& event_id) {
  // A show overtaking a running fade-out: that fade must not end in a hidden overlay.
  O(int_pause::kOverlay).StopAnim(rt::Prop::Alpha).SetActive(true).SetVisible(true).SetInput(true).SetAlpha(1);
  for (const char* layer : kLayers) O(layer).StopAnim(rt::Prop::Alpha).SetAlpha(0);
  if (auto* w = Mod<int_pause>(int_pause::kRoot)) w->EventAnimEnd(event_id);
}

void int_pause_impl::HideAnim(const std::string& event_id) {
  O(int_pause::kOverlay).Animate(rt::Prop::Alpha, {{0, 3, {1}}, {kHideTime, 3, {0}}}, Safe([this, event_id] {
                                   HideEnded(event_id);
                                 }));
  // The layers come back with the overlay's fade, also while the options over the game still hold
  // the level.
  for (const char* layer : kLayers)
    if (R().scene().Exists(layer))
      R().clock().RunOverPause(R().clock().Animate(layer, rt::Prop::Alpha, {{0, 3, {0}}, {kHideTime, 3, {1}}}));
}

void int_pause_impl::HideEnded(const std::string& event_id) {
  O(int_pause::kOverlay).SetActive(false).SetVisible(false).SetInput(false);
  for (const char* layer : kLayers) O(layer).SetAlpha(1);
  if (auto* w = Mod<int_pause>(int_pause::kRoot)) w->EventAnimEnd(event_id);
}

}  // namespace game
