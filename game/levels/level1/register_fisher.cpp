// Registration of the fisherman's house.
#include "game/levels/level1/rm_fishermanshouse/rm_fishermanshouse.h"

namespace game {

void RegisterLevel1Fisher(rt::ModuleRegistry& registry) {
  Register<rm_fishermanshouse>(registry, rm_fishermanshouse::kPath, rm_fishermanshouse::kRoom);
}

}  // namespace game
