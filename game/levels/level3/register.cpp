// Registration list of chapter 3.
#include "game/levels/level3/inventory3.h"
#include "game/levels/level3/level3.h"

namespace game {

// These helpers are declared here instead of in a shared header, and each one is defined in its
// own register_*.cpp. Changing a helper's parameters in one place only still compiles and fails at
// link time.
void RegisterLevel3Ho(rt::ModuleRegistry& registry);
void RegisterLevel3Mg(rt::ModuleRegistry& registry);
void RegisterLevel3Finale(rt::ModuleRegistry& registry);
void RegisterLevel3House(rt::ModuleRegistry& registry);
void RegisterLevel3Tower(rt::ModuleRegistry& registry);
void RegisterLevel3Kingsroad(rt::ModuleRegistry& registry);
void RegisterLevel3Office(rt::ModuleRegistry& registry);
void RegisterLevel3Disguise(rt::ModuleRegistry& registry);
void RegisterLevel3Potion(rt::ModuleRegistry& registry);
void RegisterLevel3Street(rt::ModuleRegistry& registry);
void RegisterLevel3Source(rt::ModuleRegistry& registry);
void RegisterLevel3Throne(rt::ModuleRegistry& registry);

// Registers the two modules whose headers are included above, then lets each helper add its own. A
// new helper needs both a declaration and a call here, since linking it alone registers nothing.
void RegisterLevelsLevel3(rt::ModuleRegistry& registry) {
  Register<level3>(registry, level3::kPath, "level3");
  Register<inventory3>(registry, inventory3::kPath, "inventory3");
  RegisterLevel3Ho(registry);
  RegisterLevel3Mg(registry);
  RegisterLevel3Finale(registry);
  RegisterLevel3House(registry);
  RegisterLevel3Tower(registry);
  RegisterLevel3Kingsroad(registry);
  RegisterLevel3Office(registry);
  RegisterLevel3Disguise(registry);
  RegisterLevel3Potion(registry);
  RegisterLevel3Street(registry);
  RegisterLevel3Source(registry);
  RegisterLevel3Throne(registry);
}

}  // namespace game
