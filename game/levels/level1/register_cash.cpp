// Registration of the shop's cash-register path puzzle.
#include "game/levels/level1/mg_atcashregister/mg_atcashregister.h"

namespace game {

void RegisterLevel1Cash(rt::ModuleRegistry& registry) {
  Register<mg_atcashregister>(registry, mg_atcashregister::kPath, mg_atcashregister::kRoom);
}

}  // namespace game
