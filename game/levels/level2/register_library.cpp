// Registration list of chapter 2's library.
#include "game/levels/level2/rm_library/rm_library.h"

namespace game {

void RegisterLevel2Library(rt::ModuleRegistry& registry) {
  Register<rm_library>(registry, rm_library::kPath, rm_library::kRoom);
}

}  // namespace game
