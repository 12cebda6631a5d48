// Registration list of chapter 1's hidden-object scenes.
#include "game/levels/level1/ho_balcony/ho_balcony.h"
#include "game/levels/level1/ho_inpicture/ho_inpicture.h"
#include "game/levels/level1/ho_trunk/ho_trunk.h"

namespace game {

// Registers three hidden-object scenes in the given registry, each under its class's own path and
// a literal name equal to the class name.
void RegisterLevel1Ho(rt::ModuleRegistry& registry) {
  Register<ho_trunk>(registry, ho_trunk::kPath, "ho_trunk");
  Register<ho_inpicture>(registry, ho_inpicture::kPath, "ho_inpicture");
  Register<ho_balcony>(registry, ho_balcony::kPath, "ho_balcony");
}

}  // namespace game
