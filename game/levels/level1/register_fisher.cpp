// Registration of the fisherman's house; registered after the stand-ins, so it replaces the bare
// room of the same path.
#include "game/levels/level1/rm_fishermanshouse/rm_fishermanshouse.h"

namespace game {

void RegisterLevel1Fisher(rt::ModuleRegistry& registry) {
  Register<rm_fishermanshouse>(registry, rm_fishermanshouse::kPath, rm_fishermanshouse::kRoom);
}

}  // namespace game
