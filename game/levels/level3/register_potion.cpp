// Registration list of chapter 3's potion mini-game.
#include "game/levels/level3/mg_makepotion/mg_makepotion.h"

namespace game {

void RegisterLevel3Potion(rt::ModuleRegistry& registry) {
  Register<mg_makepotion>(registry, mg_makepotion::kPath, mg_makepotion::kRoom);
}

}  // namespace game
