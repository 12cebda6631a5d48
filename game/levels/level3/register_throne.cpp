// Registration list of chapter 3's throne room.
#include "game/levels/level3/rm_throneroom/rm_throneroom.h"

namespace game {

void RegisterLevel3Throne(rt::ModuleRegistry& registry) {
  Register<rm_throneroom>(registry, rm_throneroom::kPath, rm_throneroom::kRoom);
}

}  // namespace game
