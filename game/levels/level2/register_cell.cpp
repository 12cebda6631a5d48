// Registration of chapter 2's prison cell.
#include "game/levels/level2/rm_lvl2camera/rm_lvl2camera.h"

namespace game {

void RegisterLevel2Cell(rt::ModuleRegistry& registry) {
  Register<rm_lvl2camera>(registry, rm_lvl2camera::kPath, rm_lvl2camera::kRoom);
}

}  // namespace game
