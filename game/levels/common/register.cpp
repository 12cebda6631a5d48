// Registration list of the game halves of the core modules.
#include "game/levels/common/cheater_ios/cheater_ios.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/room_impl.h"
#include "game/levels/common/subroom_impl.h"

namespace game {

void RegisterLevelsCommon(rt::ModuleRegistry& registry) {
  Register<common_impl>(registry, common_impl::kPath, "common_impl");
  Register<room_impl>(registry, room_impl::kPath, "room_impl");
  Register<subroom_impl>(registry, subroom_impl::kPath, "subroom_impl");
  Register<cheater_ios>(registry, cheater_ios::kPath, "cheater_ios");
}

}  // namespace game
