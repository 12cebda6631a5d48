// Registration of chapter 3's final battle.
#include "game/levels/level3/mg_finale/mg_finale.h"

namespace game {

void RegisterLevel3Finale(rt::ModuleRegistry& registry) {
  Register<mg_finale>(registry, mg_finale::kPath, mg_finale::kRoom);
}

}  // namespace game
