// Registration list of the bonus chapter.
#include "game/levels/level4/inventory4.h"
#include "game/levels/level4/level4.h"

namespace game {

// These functions are defined in sibling register files, each of which includes the headers of its
// own scenes. The declarations are repeated here by hand, so a renamed function still compiles in
// this file and fails only when the program is linked.
void RegisterLevel4Forestglade(rt::ModuleRegistry& registry);
void RegisterLevel4Nearvillage(rt::ModuleRegistry& registry);
void RegisterLevel4Invillage(rt::ModuleRegistry& registry);
void RegisterLevel4Carriage(rt::ModuleRegistry& registry);
void RegisterLevel4Fathersnotes(rt::ModuleRegistry& registry);
void RegisterLevel4Doorlock(rt::ModuleRegistry& registry);
void RegisterLevel4Portalrenovation(rt::ModuleRegistry& registry);
void RegisterLevel4Throughwoods(rt::ModuleRegistry& registry);
void RegisterLevel4Castle(rt::ModuleRegistry& registry);
void RegisterLevel4Lvl4source(rt::ModuleRegistry& registry);
void RegisterLevel4Study(rt::ModuleRegistry& registry);
void RegisterLevel4Tower(rt::ModuleRegistry& registry);
void RegisterLevel4Herbalist(rt::ModuleRegistry& registry);
void RegisterLevel4Inlair(rt::ModuleRegistry& registry);

// A new scene needs both a declaration above and a call here; the declaration alone registers
// nothing. One call can cover several modules: the castle's adds two, so the fourteen calls and
// the two direct registrations make seventeen modules.
void RegisterLevelsLevel4(rt::ModuleRegistry& registry) {
  Register<level4>(registry, level4::kPath, "level4");
  Register<inventory4>(registry, inventory4::kPath, "inventory4");
  RegisterLevel4Forestglade(registry);
  RegisterLevel4Nearvillage(registry);
  RegisterLevel4Invillage(registry);
  RegisterLevel4Carriage(registry);
  RegisterLevel4Fathersnotes(registry);
  RegisterLevel4Doorlock(registry);
  RegisterLevel4Portalrenovation(registry);
  RegisterLevel4Throughwoods(registry);
  RegisterLevel4Castle(registry);
  RegisterLevel4Lvl4source(registry);
  RegisterLevel4Study(registry);
  RegisterLevel4Tower(registry);
  RegisterLevel4Herbalist(registry);
  RegisterLevel4Inlair(registry);
}

}  // namespace game
