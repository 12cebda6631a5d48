// The faults the leave sweep shows that are still open, each with the action it follows in the
// chapter's walkthrough (as the sweep names it: a pointer's press or release by where it stands,
// which differs between the desktop's and Android's scripts) and the leave. An entry goes as soon
// as its fault is mended: the sweep then reports it as passing.
#include "sweep.h"

namespace sweep {

const std::vector<Known>& KnownOpen() {
  static const std::vector<Known> known = {};
  return known;
}

}  // namespace sweep
