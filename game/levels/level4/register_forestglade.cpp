// Registration list of the bonus chapter's forest glade.
#include "game/levels/level4/rm_forestglade/rm_forestglade.h"

namespace game {

void RegisterLevel4Forestglade(rt::ModuleRegistry& registry) {
  Register<rm_forestglade>(registry, rm_forestglade::kPath, rm_forestglade::kRoom);
}

}  // namespace game
