// Registration list of the way through the woods.
#include "game/levels/level4/mg_throughwoods/mg_throughwoods.h"

namespace game {

void RegisterLevel4Throughwoods(rt::ModuleRegistry& registry) {
  Register<mg_throughwoods>(registry, mg_throughwoods::kPath, mg_throughwoods::kRoom);
}

}  // namespace game
