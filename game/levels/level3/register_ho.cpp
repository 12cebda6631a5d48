// Registration list of chapter 3's hidden-object scenes.
#include "game/levels/level3/ho_fight/ho_fight.h"
#include "game/levels/level3/ho_introubledwater/ho_introubledwater.h"
#include "game/levels/level3/ho_lvl3door/ho_lvl3door.h"

namespace game {

// The room names are literals here, not constants of the classes, so renaming a scene means
// changing its string in this list by hand.
void RegisterLevel3Ho(rt::ModuleRegistry& registry) {
  Register<ho_lvl3door>(registry, ho_lvl3door::kPath, "ho_lvl3door");
  Register<ho_fight>(registry, ho_fight::kPath, "ho_fight");
  Register<ho_introubledwater>(registry, ho_introubledwater::kPath, "ho_introubledwater");
}

}  // namespace game
