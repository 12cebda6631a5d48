// Registration list of the library's second floor and the underpass.
#include "game/levels/level2/rm_secondfloor/rm_secondfloor.h"
#include "game/levels/level2/rm_underpass/rm_underpass.h"

namespace game {

void RegisterLevel2Upper(rt::ModuleRegistry& registry) {
  Register<rm_secondfloor>(registry, rm_secondfloor::kPath, rm_secondfloor::kRoom);
  Register<rm_underpass>(registry, rm_underpass::kPath, rm_underpass::kRoom);
}

}  // namespace game
