// Registration list of chapter 3's king's road.
#include "game/levels/level3/rm_kingsroad/rm_kingsroad.h"

namespace game {

void RegisterLevel3Kingsroad(rt::ModuleRegistry& registry) {
  Register<rm_kingsroad>(registry, rm_kingsroad::kPath, rm_kingsroad::kRoom);
}

}  // namespace game
