// Registration list of the bonus chapter's throne room and king's path.
#include "game/levels/level4/rm_kingspath/rm_kingspath.h"
#include "game/levels/level4/rm_lvl4throneroom/rm_lvl4throneroom.h"

namespace game {

void RegisterLevel4Castle(rt::ModuleRegistry& registry) {
  Register<rm_lvl4throneroom>(registry, rm_lvl4throneroom::kPath, rm_lvl4throneroom::kRoom);
  Register<rm_kingspath>(registry, rm_kingspath::kPath, rm_kingspath::kRoom);
}

}  // namespace game
