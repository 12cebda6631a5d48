// Registration list of chapter 3's town house.
#include "game/levels/level3/rm_agonianhome/rm_agonianhome.h"

namespace game {

void RegisterLevel3House(rt::ModuleRegistry& registry) {
  Register<rm_agonianhome>(registry, rm_agonianhome::kPath, rm_agonianhome::kRoom);
}

}  // namespace game
