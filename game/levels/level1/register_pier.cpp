// Registration list of the pier.
#include "game/levels/level1/mg_pier/mg_pier.h"

namespace game {

void RegisterLevel1Pier(rt::ModuleRegistry& registry) { Register<mg_pier>(registry, mg_pier::kPath, mg_pier::kRoom); }

}  // namespace game
