#pragma once
// A hidden-object scene entered again: in the middle of every stage of every hidden-object scene of
// the chapter (once something of the stage is found, before the walkthrough's next action there),
// the player leaves by each way out the scene has (its exit, on Android the back key, the trip by
// the flower counter on the wide screen, the map where its button takes the press) and enters the
// scene again by its gate, each way in a copy of the game. The scene must then be the one a load
// of the save shows (what takes input, what is drawn, the scene's record kept as it stood), and a
// press on each thing it had found must count nothing.
#include <map>
#include <set>
#include <string>

#include "tests/sweep/step_load.h"

namespace player {
class Player;
}
namespace rt {
class Runtime;
}

namespace sweep {

// The moments between two actions that stand in the middle of a scene's stage: in a
// hidden-object scene of chapter play whose win is not done, nothing holding the input, something
// of the stage found; each stage of each scene once.
class StageMiddles {
 public:
  bool Due(rt::Runtime& r);
  // The moments tried: a stage's start and its middle count apart.
  int Tried() const { return static_cast<int>(tried_.size()); }

 private:
  std::map<std::string, size_t> first_seen_;  // the finds of the scene when its stage was first seen
  std::set<std::string> tried_;
};

// Leaves the scene the player stands in by every way out and enters it again, each way in a fork
// of its own (`restart` closes the game and starts it again on its saves, for the load): "" when
// all holds, else the faults, one a line, each naming its way.
std::string ReEnter(player::Player& p, const std::string& platform, const Fork& fork, const Restart& restart);

}  // namespace sweep
