#include "game/registry.h"

namespace game {

// The game's modules are added folder by folder as they are built.
void RegisterModules(rt::ModuleRegistry& registry) { (void)registry; }

}  // namespace game
