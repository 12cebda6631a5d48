#pragma once
// Puzzles played by aim where the walkthrough's recorded moves follow a state a leave changes.
//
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

// The tower chest's rings, which turn with the time since the chest opened: the jewel while it is
// charged, else a charged part the moment the part it sends to (the first it overlaps in the next
// ring out, in numbering order, as the game picks it) is free and passes on outward, or is an
// unlit amulet. Answers whether the chest was won within five minutes of game time.
bool PlayChest(player::Player& p);

}  // namespace sweep
