// Registration list of the carriage's hidden-object scene.
#include "game/levels/level4/ho_carriage/ho_carriage.h"

namespace game {

void RegisterLevel4Carriage(rt::ModuleRegistry& registry) {
  Register<ho_carriage>(registry, ho_carriage::kPath, "ho_carriage");
}

}  // namespace game
