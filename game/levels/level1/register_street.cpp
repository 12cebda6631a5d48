// Registration list of the street and the shop.
#include "game/levels/level1/rm_shop/rm_shop.h"
#include "game/levels/level1/rm_street/rm_street.h"

namespace game {

void RegisterLevel1Street(rt::ModuleRegistry& registry) {
  Register<rm_street>(registry, rm_street::kPath, rm_street::kRoom);
  Register<rm_shop>(registry, rm_shop::kPath, rm_shop::kRoom);
}

}  // namespace game
