// Registration list of the shared core modules.
#include "game/shared/cheater/cheater.h"
#include "game/shared/common.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"

namespace game {

void RegisterShared(rt::ModuleRegistry& registry) {
  Register<common>(registry, common::kPath, "common");
  Register<room>(registry, room::kPath, "room");
  Register<subroom>(registry, subroom::kPath, "subroom");
  Register<cheater>(registry, cheater::kPath, "cheater");
}

}  // namespace game
