// Registration list of the town square.
#include "game/levels/level1/rm_square/rm_square.h"

namespace game {

void RegisterLevel1Square(rt::ModuleRegistry& registry) {
  Register<rm_square>(registry, rm_square::kPath, "rm_square");
}

}  // namespace game
