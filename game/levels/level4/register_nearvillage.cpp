// Registration list of the bonus chapter's place before the village.
#include "game/levels/level4/rm_nearvillage/rm_nearvillage.h"

namespace game {

void RegisterLevel4Nearvillage(rt::ModuleRegistry& registry) {
  Register<rm_nearvillage>(registry, rm_nearvillage::kPath, rm_nearvillage::kRoom);
}

}  // namespace game
