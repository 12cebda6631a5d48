// The faults the leave sweep shows that are still open, each with the action it follows in the
// chapter's walkthrough (as the sweep names it: a pointer's press or release by where it stands,
// which differs between the desktop's and Android's scripts) and the leave. An entry goes as soon
// as its fault is mended: the sweep then reports it as passing.
#include "sweep.h"

namespace sweep {

const std::vector<Known>& KnownOpen() {
  static const std::vector<Known> known = {
      // Closing the game (or leaving for the menu) right after a puzzle's last move: after the
      // restart the solved puzzle does not win by itself, or the scene lost what it found.
      {1, "drop inv_slingshot2 obj_pier_use_slingshot", Leave::Close, "the pier's win does not run"},
      {2, "press spr_ondoor_boy", Leave::Close, "the door puzzle's win does not run"},
      {2, "press spr_ondoor_boy", Leave::Menu, "the door puzzle's win does not run"},
      {2, "drop obj_ondoor_drag_boy spr_ondoor_boy", Leave::Close, "the door puzzle's win does not run"},
      {2, "drop obj_ondoor_drag_boy spr_ondoor_boy", Leave::Menu, "the door puzzle's win does not run"},
  };
  return known;
}

}  // namespace sweep
