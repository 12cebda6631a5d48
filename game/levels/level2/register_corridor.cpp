// Registration list of chapter 2's prison corridor.
#include "game/levels/level2/rm_corridor/rm_corridor.h"

namespace game {

void RegisterLevel2Corridor(rt::ModuleRegistry& registry) {
  Register<rm_corridor>(registry, rm_corridor::kPath, rm_corridor::kRoom);
}

}  // namespace game
