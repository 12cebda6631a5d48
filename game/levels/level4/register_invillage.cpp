// Registration list of the bonus chapter's village.
#include "game/levels/level4/rm_invillage/rm_invillage.h"

namespace game {

void RegisterLevel4Invillage(rt::ModuleRegistry& registry) {
  Register<rm_invillage>(registry, rm_invillage::kPath, rm_invillage::kRoom);
}

}  // namespace game
