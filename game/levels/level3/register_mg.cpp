// Registration list of chapter 3's mini-games.
#include "game/levels/level3/mg_throughguards/mg_throughguards.h"

namespace game {

void RegisterLevel3Mg(rt::ModuleRegistry& registry) {
  Register<mg_throughguards>(registry, mg_throughguards::kPath, mg_throughguards::kRoom);
}

}  // namespace game
