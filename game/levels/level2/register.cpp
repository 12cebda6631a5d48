// Registration list of chapter 2.
#include "game/levels/level2/inventory2.h"
#include "game/levels/level2/level2.h"

namespace game {

// Each group's function is defined in a register_*.cpp of its own, so these declarations stand in
// for a header; if a name or parameter drifts from its definition, only the linker notices.
void RegisterLevel2Ho(rt::ModuleRegistry& registry);
void RegisterLevel2Cell(rt::ModuleRegistry& registry);
void RegisterLevel2Mg(rt::ModuleRegistry& registry);
void RegisterLevel2Guard(rt::ModuleRegistry& registry);
void RegisterLevel2Town(rt::ModuleRegistry& registry);
void RegisterLevel2Corridor(rt::ModuleRegistry& registry);
void RegisterLevel2Nearlibrary(rt::ModuleRegistry& registry);
void RegisterLevel2Library(rt::ModuleRegistry& registry);
void RegisterLevel2Upper(rt::ModuleRegistry& registry);

// A new group needs a declaration above and a call here, since modules of a group that is not
// called never reach the registry.
void RegisterLevelsLevel2(rt::ModuleRegistry& registry) {
  Register<level2>(registry, level2::kPath, "level2");
  Register<inventory2>(registry, inventory2::kPath, "inventory2");
  RegisterLevel2Ho(registry);
  RegisterLevel2Cell(registry);
  RegisterLevel2Mg(registry);
  RegisterLevel2Guard(registry);
  RegisterLevel2Town(registry);
  RegisterLevel2Corridor(registry);
  RegisterLevel2Nearlibrary(registry);
  RegisterLevel2Library(registry);
  RegisterLevel2Upper(registry);
}

}  // namespace game
