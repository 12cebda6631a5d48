#include "game/levels/level1/inventory1.h"

namespace game {

void inventory1::Init() {}

void inventory1::Bind(rt::Bindings& b) { (void)b; }

}  // namespace game
