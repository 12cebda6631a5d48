// Registration list of the herbalist's hidden-object scene.
#include "game/levels/level4/ho_herbalist/ho_herbalist.h"

namespace game {

void RegisterLevel4Herbalist(rt::ModuleRegistry& registry) {
  Register<ho_herbalist>(registry, ho_herbalist::kPath, ho_herbalist::kRoom);
}

}  // namespace game
