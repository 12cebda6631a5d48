// Registration list of chapter 3's tower.
#include "game/levels/level3/rm_vitalitytower/rm_vitalitytower.h"

namespace game {

void RegisterLevel3Tower(rt::ModuleRegistry& registry) {
  Register<rm_vitalitytower>(registry, rm_vitalitytower::kPath, rm_vitalitytower::kRoom);
}

}  // namespace game
