#pragma once
// The step key at a scene's start replays as a load: at the start of every hidden-object scene and
// mini-game, the step (pressed on through the scene, and twice 2 s apart), then the scene as each
// step leaves it, its
// result dialog closed as the player closes it, is held to a fresh load of the save it leaves:
// the room shown, what takes input and where each piece of the room stands. The game started
// again on that save must then play on: the scene's win or result dialog comes, and the player
// can leave.
#include <functional>
#include <set>
#include <string>

#include "tests/sweep/result_dialog.h"

namespace player {
class Player;
}
namespace rt {
class Runtime;
}

namespace sweep {

// The cuts standing at a scene's start: in a hidden-object scene or a mini-game of the chapter
// whose win is not done, nothing locking the input, each scene once.
class SceneStarts {
 public:
  bool Due(rt::Runtime& r);

 private:
  std::set<std::string> tried_;
};

// Closes the game and starts it again on its saves, answering the player that goes on (nullptr and
// `why` set when it cannot).
using Restart = std::function<player::Player*(std::string* why)>;

// The step key in the scene the player stands in: with `presses` 1, pressed on, one press at a
// time, until the scene's win is done or the player has left it; with 2, twice 2 s apart. After
// each, the comparison with a load, each in a fork of its own: "" when all holds, else the faults,
// one a line.
std::string StepAsLoad(player::Player& p, int presses, const Fork& fork, const Restart& restart);

}  // namespace sweep
