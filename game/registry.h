#pragma once
// Every module of the game, registered by path with the runtime's module registry.
#include "runtime/modules.h"

namespace game {

void RegisterModules(rt::ModuleRegistry& registry);

}  // namespace game
