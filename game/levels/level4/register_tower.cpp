// Registration list of the bonus chapter's tower.
#include "game/levels/level4/rm_intower/rm_intower.h"

namespace game {

void RegisterLevel4Tower(rt::ModuleRegistry& registry) {
  Register<rm_intower>(registry, rm_intower::kPath, rm_intower::kRoom);
}

}  // namespace game
