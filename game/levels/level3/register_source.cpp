// Registration list of chapter 3's source of life.
#include "game/levels/level3/rm_sourceoflife/rm_sourceoflife.h"

namespace game {

void RegisterLevel3Source(rt::ModuleRegistry& registry) {
  Register<rm_sourceoflife>(registry, rm_sourceoflife::kPath, rm_sourceoflife::kRoom);
}

}  // namespace game
