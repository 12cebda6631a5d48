/*
 * Slides a puzzle button in and out and reports its click. ShowButton activates the root before
 * the animation starts, and EventAnimEnd finishes the move, acting on an id only if it was noted
 * in event_anim_end.
 */
#include "game/shared/interface/int_button_slide.h"

#include "game/shared/interface/interface.h"

namespace game {

void SlideButton::Init(double pos_z) {
  const std::string short_name = "button_" + kind_;
  if (interface* ui = Ui()) ui->LoadImplementation(short_name);
  O(Root()).Attach(rt::Scene::kInterface).SetZ(pos_z);
  SubscribeScreenChange(short_name);
  event_anim_end.clear();
}

void SlideButton::Destroy() { UnsubscribeAll(); }

void SlideButton::ShowButton() {
  O(Root()).SetActive(true).SetVisible(true);
  event_anim_end["show"] = rt::Value::object();
  if (auto* look = Mod<WidgetImpl>(Root() + "_impl")) look->ShowAnim("show");
}

void SlideButton::HideButton() {
  // Input goes at once, so a button on its way out takes no click; the root stays active until
  // "hide" ends.
  O(Root()).SetInput(false);
  event_anim_end["hide"] = rt::Value::object();
  if (auto* look = Mod<WidgetImpl>(Root() + "_impl")) look->HideAnim("hide");
}

void SlideButton::EventAnimEnd(const std::string& event_id) {
  if (!event_anim_end.erase(event_id)) return;
  if (event_id == "show") O(Root()).SetInput(true);
  else if (event_id == "hide") O(Root()).SetActive(false).SetVisible(false);
}

void SlideButton::MouseDown() { R().bus().Send(event_, rt::Value::object()); }

}  // namespace game
