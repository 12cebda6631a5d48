/*
 * Loads the loading screen's look, initialises it and attaches it to the root when both objects
 * exist.
 */
#include "game/shared/interface/int_loading.h"

#include "game/interface/int_loading_impl.h"

namespace game {

void int_loading::Init() {
  if (auto* look = dynamic_cast<GameModule*>(R().modules().Load(int_loading_impl::kPath))) look->Init();
  if (R().scene().Exists(kLook) && R().scene().Exists(kRoot)) O(kLook).Attach(kRoot);
}

}  // namespace game
