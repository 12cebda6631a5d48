#pragma once
// The player's questions that read the game itself: the room shown, the inventory bar, the global
// task and the texts on screen; and its one game command, an item given into the bar.
#include "player/player.h"

namespace player {

void InstallGameQueries(Player& p);

}  // namespace player
