#pragma once
// Two videos of a room played in turn for as long as the level stands (a dragon crossing the sky):
// one plays once on the room, then after a pause of 2 to 7 s on the room's timer the other, and so
// on. A missing video or timer ends the loop.
#include <string>

#include "game/shared/module.h"

namespace game {

void PlayInTurn(GameModule& m, const std::string& room, const std::string& video, const std::string& other,
                const std::string& timer);

}  // namespace game
