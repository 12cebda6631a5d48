// Registration list of the father's notes' hidden-object scene.
#include "game/levels/level4/ho_fathersnotes/ho_fathersnotes.h"

namespace game {

void RegisterLevel4Fathersnotes(rt::ModuleRegistry& registry) {
  Register<ho_fathersnotes>(registry, ho_fathersnotes::kPath, "ho_fathersnotes");
}

}  // namespace game
