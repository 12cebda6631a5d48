#pragma once
// The player's questions that read the game itself: the room shown, the inventory bar, the global
// task and the texts on screen.
#include "player/player.h"

namespace player {

void InstallGameQueries(Player& p);

}  // namespace player
