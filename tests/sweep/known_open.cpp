// The faults the leave sweep shows that are still open, each with the action it follows in the
// chapter's walkthrough (as the sweep names it: a pointer's press or release by where it stands,
// which differs between the desktop's and Android's scripts) and the leave. An entry goes as soon
// as its fault is mended: the sweep then reports it as passing.
#include "sweep.h"

namespace sweep {

const std::vector<Known>& KnownOpen() {
  static const std::vector<Known> known = {
      // The back key at a last move: the win does not run, or what it leads to no longer plays.
      {1, "release at 392.0 252.0", Leave::BackKey, "the final mechanism's win does not run"},
      {1, "click inv_hodiary", Leave::BackKey, "the diary's scene: the diary no longer opens"},
      {4, "drop inv_loadedbow obj_invillage_use_loadedbow", Leave::BackKey, "the bag of tools' click is not reachable"},
  };
  return known;
}

}  // namespace sweep
