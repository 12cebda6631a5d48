// Registration list of chapter 3's town house and the place before the tower.
#include "game/levels/level3/rm_agonianhome/rm_agonianhome.h"
#include "game/levels/level3/rm_infrontoftower/rm_infrontoftower.h"

namespace game {

void RegisterLevel3House(rt::ModuleRegistry& registry) {
  Register<rm_agonianhome>(registry, rm_agonianhome::kPath, rm_agonianhome::kRoom);
  Register<rm_infrontoftower>(registry, rm_infrontoftower::kPath, rm_infrontoftower::kRoom);
}

}  // namespace game
