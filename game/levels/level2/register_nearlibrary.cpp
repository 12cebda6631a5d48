// Registration list of chapter 2's place before the library.
#include "game/levels/level2/rm_nearlibrary/rm_nearlibrary.h"

namespace game {

void RegisterLevel2Nearlibrary(rt::ModuleRegistry& registry) {
  Register<rm_nearlibrary>(registry, rm_nearlibrary::kPath, rm_nearlibrary::kRoom);
}

}  // namespace game
