// Registration of chapter 1's puppet theatre.
#include "game/levels/level1/mg_dollshop/mg_dollshop.h"

namespace game {

void RegisterLevel1Theatre(rt::ModuleRegistry& registry) {
  Register<mg_dollshop>(registry, mg_dollshop::kPath, mg_dollshop::kRoom);
}

}  // namespace game
