// Registration list of the lair's hidden-object scene.
#include "game/levels/level4/ho_inlair/ho_inlair.h"

namespace game {

void RegisterLevel4Inlair(rt::ModuleRegistry& registry) {
  Register<ho_inlair>(registry, ho_inlair::kPath, ho_inlair::kRoom);
}

}  // namespace game
