// Registration list of chapter 3's start street.
#include "game/levels/level3/rm_wingswishstreet/rm_wingswishstreet.h"

namespace game {

void RegisterLevel3Street(rt::ModuleRegistry& registry) {
  Register<rm_wingswishstreet>(registry, rm_wingswishstreet::kPath, rm_wingswishstreet::kRoom);
}

}  // namespace game
