#pragma once
// A drag cut short: what takes the pointer from the player (a window over the game, a room or
// close-up change, the back key, the pause, a level change) ends the drag he holds.
#include "runtime/runtime.h"

namespace game {

// The piece carried goes home as a missed drop does (its drop handler runs, onto nothing, from
// where it was picked up), and a press held on a piece starts no drag.
void CutDrag(rt::Runtime& rt);

// Whether the drop being delivered is CutDrag's: no release ends it, so it is no tap however soon
// it comes.
bool DragCut(rt::Runtime& rt);

}  // namespace game
