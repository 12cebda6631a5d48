#pragma once
// Registration list of the game's own interface modules.
#include "runtime/modules.h"

namespace game {

void RegisterInterfaceGame(rt::ModuleRegistry& registry);

}  // namespace game
