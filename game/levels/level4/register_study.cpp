// Registration list of the bonus chapter's study.
#include "game/levels/level4/rm_study/rm_study.h"

namespace game {

void RegisterLevel4Study(rt::ModuleRegistry& registry) {
  Register<rm_study>(registry, rm_study::kPath, rm_study::kRoom);
}

}  // namespace game
