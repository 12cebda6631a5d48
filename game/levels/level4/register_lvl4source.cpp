// Registration list of the bonus chapter's source.
#include "game/levels/level4/rm_lvl4source/rm_lvl4source.h"

namespace game {

void RegisterLevel4Lvl4source(rt::ModuleRegistry& registry) {
  Register<rm_lvl4source>(registry, rm_lvl4source::kPath, rm_lvl4source::kRoom);
}

}  // namespace game
