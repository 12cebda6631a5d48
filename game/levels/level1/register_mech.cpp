// Registration list of chapter 1's final mechanism.
#include "game/levels/level1/mg_mechanism/mg_mechanism.h"

namespace game {

void RegisterLevel1Mech(rt::ModuleRegistry& registry) {
  Register<mg_mechanism>(registry, mg_mechanism::kPath, mg_mechanism::kRoom);
}

}  // namespace game
