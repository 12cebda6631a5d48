// Registration list of chapter 2's town rooms.
#include "game/levels/level2/rm_lvl2square/rm_lvl2square.h"

namespace game {

void RegisterLevel2Town(rt::ModuleRegistry& registry) {
  Register<rm_lvl2square>(registry, rm_lvl2square::kPath, rm_lvl2square::kRoom);
}

}  // namespace game
