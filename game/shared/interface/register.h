#pragma once
// Registration list of the shared interface modules.
#include "runtime/modules.h"

namespace game {

void RegisterInterface(rt::ModuleRegistry& registry);

}  // namespace game
