// Registration list of chapter 2's mini-games.
#include "game/levels/level2/mg_key/mg_key.h"
#include "game/levels/level2/mg_libraryentrance/mg_libraryentrance.h"
#include "game/levels/level2/mg_ondoor/mg_ondoor.h"

namespace game {

// Name and path are separate keys that need not match: mg_ondoor registers under that name, while
// its path ends in mod_ondoor.
void RegisterLevel2Mg(rt::ModuleRegistry& registry) {
  Register<mg_key>(registry, mg_key::kPath, mg_key::kRoom);
  Register<mg_libraryentrance>(registry, mg_libraryentrance::kPath, mg_libraryentrance::kRoom);
  Register<mg_ondoor>(registry, mg_ondoor::kPath, mg_ondoor::kRoom);
}

}  // namespace game
