#pragma once
// The final battle played by aim, as a player plays it: each shot at a ball of the loaded colour
// (beside one of the same colour where it can) with a clear line of fire, or a miss into free
// space to change the colour. The walkthrough's recorded shots follow the balls the runtime's
// seeded draws laid out on its own road; after a leave the draws differ, and this plays on.
#include <string>

#include "player/player.h"

namespace sweep {

// Shoots until the battle's record `type`.win_finale is done or the player stands elsewhere;
// answers whether it was won within `max_shots`.
bool PlayBattle(player::Player& p, const std::string& type, int max_shots = 4000);

}  // namespace sweep
