/*
 * Sets up the plain heads-up buttons and the bar's lock: each Init has the interface load the
 * look, then attaches and places the root. The lock also passes its hover on to the inventory.
 */
#include "game/shared/interface/int_button_plain.h"

#include "game/interface/int_button_plain_impl.h"
#include "game/shared/interface/interface.h"

namespace game {

void PlainButton::Init(double pos_z) {
  // A kind of "map" gives "button_map" for the loader and "int_button_map" for the scene object.
  const std::string short_name = "button_" + kind_;
  if (interface* ui = Ui()) ui->LoadImplementation(short_name);
  O("int_" + short_name).Attach(rt::Scene::kInterface).SetZ(pos_z);
  SubscribeScreenChange(short_name);
}

void int_button_lock::Init(double pos_z) {
  if (interface* ui = Ui()) ui->LoadImplementation("button_lock");
  // On the bar's lock holder, so the lock moves with the bar; without a bar under the interface.
  O(kRoot).Attach(R().scene().Exists(kHolder) ? kHolder : rt::Scene::kInterface).SetZ(pos_z);
  SubscribeScreenChange("button_lock");
  event_anim_end.clear();
}

void int_button_lock::SetLock(bool lock) {
  event_anim_end["set_lock"] = rt::Value{{"lock", lock}};
  if (auto* look = Mod<int_button_lock_impl>(int_button_lock_impl::kLook)) look->LockAnim(lock, "set_lock");
}

void int_button_lock::MouseEnter() {
  // Without an interface the hover does nothing.
  if (interface* ui = Ui()) ui->InventoryOpen();
}

void int_button_lock::MouseLeave() {
  if (interface* ui = Ui()) ui->InventoryClose();
}

}  // namespace game
