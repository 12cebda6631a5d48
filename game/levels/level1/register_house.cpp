// Registration of chapter 1's house.
#include "game/levels/level1/rm_inhouse/rm_inhouse.h"

namespace game {

void RegisterLevel1House(rt::ModuleRegistry& registry) {
  Register<rm_inhouse>(registry, rm_inhouse::kPath, rm_inhouse::kRoom);
}

}  // namespace game
