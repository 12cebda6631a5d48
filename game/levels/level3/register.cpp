// Registration list of chapter 3.
#include "game/levels/level3/level3.h"

namespace game {

void RegisterLevelsLevel3(rt::ModuleRegistry& registry) { Register<level3>(registry, level3::kPath, "level3"); }

}  // namespace game
