// Registration list of chapter 3's make-over.
#include "game/levels/level3/mg_disguise/mg_disguise.h"

namespace game {

void RegisterLevel3Disguise(rt::ModuleRegistry& registry) {
  Register<mg_disguise>(registry, mg_disguise::kPath, mg_disguise::kRoom);
}

}  // namespace game
