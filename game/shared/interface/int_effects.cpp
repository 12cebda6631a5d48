/*
 * Turns each Command_Effect_ShowHoHint message into one look animation per listed object. Init
 * subscribes to it and Destroy ends the subscription; nothing is kept between messages.
 */
#include "game/shared/interface/int_effects.h"

#include "game/interface/int_effects_impl.h"
#include "game/shared/interface/interface.h"

namespace game {

void int_effects::Init(double pos_z) {
  if (interface* ui = Ui()) ui->LoadImplementation("effects");
  O(kRoot).Attach(rt::Scene::kInterface);
  O(kRoot).SetZ(pos_z);
  event_anim_end.clear();
  Subscribe(Command_Effect_ShowHoHint, [this](const std::string&, const rt::Value& p) { ShowHoHint(p); });
}

void int_effects::Destroy() { UnsubscribeAll(); }

void int_effects::ShowHoHint(const rt::Value& params) {
  const rt::Value& hint = rt::At(params, "hint");
  // A message without a hint list is ignored.
  if (!hint.is_array()) return;
  auto* look = Mod<int_effects_impl>(kLook);
  for (const rt::Value& entry : hint) {
    const std::string name = rt::Str(rt::At(entry, "obj_name"));
    if (name.empty()) continue;
    // The object's name is part of the event id, so "key" gives "ho_hint_show_key".
    if (look)
      look->HoHintShowAnim(name, rt::Num(rt::At(entry, "pos_x")), rt::Num(rt::At(entry, "pos_y")),
                           "ho_hint_show_" + name);
  }
}

}  // namespace game
