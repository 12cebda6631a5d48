// Registration list of chapter 1.
#include "game/levels/level1/inventory1.h"
#include "game/levels/level1/level1.h"
#include "game/levels/level1/rm_courtyard/rm_courtyard.h"

namespace game {

// Enters chapter 1's modules in the registry: the level module and the inventory are registered
// directly under literal names, then one function per place or puzzle adds its own rooms. The
// functions declared below are defined in separate sources, so this list needs no header for those
// rooms.
void RegisterLevel1Mech(rt::ModuleRegistry& registry);
void RegisterLevel1Fisher(rt::ModuleRegistry& registry);
void RegisterLevel1Square(rt::ModuleRegistry& registry);
void RegisterLevel1Cash(rt::ModuleRegistry& registry);
void RegisterLevel1Pier(rt::ModuleRegistry& registry);
void RegisterLevel1Street(rt::ModuleRegistry& registry);
void RegisterLevel1House(rt::ModuleRegistry& registry);

void RegisterLevelsLevel1(rt::ModuleRegistry& registry) {
  Register<level1>(registry, level1::kPath, "level1");
  Register<inventory1>(registry, inventory1::kPath, "inventory1");
  RegisterLevel1Square(registry);
  RegisterLevel1Yard(registry);
  RegisterLevel1Street(registry);
  RegisterLevel1Mech(registry);
  RegisterLevel1Cash(registry);
  RegisterLevel1Pier(registry);
  RegisterLevel1Fisher(registry);
  RegisterLevel1House(registry);
}

}  // namespace game
