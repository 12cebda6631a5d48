#pragma once
// Rooms and mini-games of chapter 1 that have no behaviour yet: each is its scene object alone,
// so the chapter loads, enters and leaves it like any room.
#include <string>

#include "game/shared/module.h"

namespace game {

class level1_standin_room : public GameModule {};

// Registers the stand-in under every room of chapter 1 that has no module of its own.
void RegisterLevel1StandIns(rt::ModuleRegistry& registry);

}  // namespace game
