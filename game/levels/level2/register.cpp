// Registration list of chapter 2.
#include "runtime/modules.h"

namespace game {

void RegisterLevel2Ho(rt::ModuleRegistry& registry);
void RegisterLevel2Mg(rt::ModuleRegistry& registry);

void RegisterLevelsLevel2(rt::ModuleRegistry& registry) {
  RegisterLevel2Ho(registry);
  RegisterLevel2Mg(registry);
}

}  // namespace game
