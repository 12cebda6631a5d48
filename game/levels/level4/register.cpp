// Registration list of the bonus chapter.
#include "game/levels/level4/inventory4.h"
#include "game/levels/level4/level4.h"

namespace game {

void RegisterLevel4Herbalist(rt::ModuleRegistry& registry);
void RegisterLevel4Inlair(rt::ModuleRegistry& registry);

void RegisterLevelsLevel4(rt::ModuleRegistry& registry) {
  Register<level4>(registry, level4::kPath, "level4");
  Register<inventory4>(registry, inventory4::kPath, "inventory4");
  RegisterLevel4Herbalist(registry);
  RegisterLevel4Inlair(registry);
}

}  // namespace game
