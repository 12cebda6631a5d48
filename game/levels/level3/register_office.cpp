// Registration list of chapter 3's advisor's office.
#include "game/levels/level3/rm_advisorsoffice/rm_advisorsoffice.h"

namespace game {

void RegisterLevel3Office(rt::ModuleRegistry& registry) {
  Register<rm_advisorsoffice>(registry, rm_advisorsoffice::kPath, rm_advisorsoffice::kRoom);
}

}  // namespace game
