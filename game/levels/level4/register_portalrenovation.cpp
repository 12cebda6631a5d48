// Registration list of the bonus chapter's portal panel.
#include "game/levels/level4/mg_portalrenovation/mg_portalrenovation.h"

namespace game {

void RegisterLevel4Portalrenovation(rt::ModuleRegistry& registry) {
  Register<mg_portalrenovation>(registry, mg_portalrenovation::kPath, mg_portalrenovation::kRoom);
}

}  // namespace game
