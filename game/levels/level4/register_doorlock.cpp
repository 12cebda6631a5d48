// Registration list of the bonus chapter's door lock.
#include "game/levels/level4/mg_doorlock/mg_doorlock.h"

namespace game {

void RegisterLevel4Doorlock(rt::ModuleRegistry& registry) {
  Register<mg_doorlock>(registry, mg_doorlock::kPath, mg_doorlock::kRoom);
}

}  // namespace game
