// Registration list of chapter 2's guard station.
#include "game/levels/level2/rm_securityguardstation/rm_securityguardstation.h"

namespace game {

void RegisterLevel2Guard(rt::ModuleRegistry& registry) {
  Register<rm_securityguardstation>(registry, rm_securityguardstation::kPath, rm_securityguardstation::kRoom);
}

}  // namespace game
