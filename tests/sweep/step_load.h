#pragma once
// The step key at a scene's start replays as a load: at the start of every hidden-object scene and
// mini-game, the step (pressed on through the scene, and twice 2 s apart), then the scene as each
// step leaves it, its
// result dialog closed as the player closes it, is held to a fresh load of the save it leaves:
// the room shown, what takes input and where each piece of the room stands. The game started
// again on that save must then play on: the scene's win or result dialog comes, and the player
// can leave. So is every visit to a scene at its last moment, before the action that leaves it.
#include <functional>
#include <map>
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

// Something holds the input: the lock, a full-screen video or cut scene, a room change.
bool Held(rt::Runtime& r);
// Runs the game on until nothing has held the input (the lock, a full-screen video or cut scene, a
// room change) for a while; false when it is still held at the bound.
bool Standing(rt::Runtime& r);
// The black bar's lines read, as the player reads them: a line shown before a load is gone after
// it, which shows none of its own.
void ReadTheLines(player::Player& p);
// The dialogs answered and the scene's result dialog closed by its button, as the player closes
// them; a close-up a win opened closed by its frame: a load opens none.
void Answer(player::Player& p);

// What a player meets in the game as it stands: the room, what takes input (as `objects` answers)
// and where each drawn piece of the room stands.
struct SceneView {
  std::string room;
  std::set<std::string> input;
  std::map<std::string, std::string> pieces;
  std::set<std::string> moving;  // pieces in motion, which stand nowhere yet
};
// The scene as it stands.
SceneView Now(player::Player& p);
// The first differences of the live scene, as it stands `after` something, and the loaded one;
// "" when they agree.
std::string Differences(const SceneView& live, const SceneView& load, const std::string& after);

// Closes the game and starts it again on its saves, answering the player that goes on (nullptr and
// `why` set when it cannot).
using Restart = std::function<player::Player*(std::string* why)>;

// The step key in the scene the player stands in: with `presses` 1, pressed on, one press at a
// time, until the scene's win is done or the player has left it; with 2, twice 2 s apart. After
// each, the comparison with a load, each in a fork of its own: "" when all holds, else the faults,
// one a line.
std::string StepAsLoad(player::Player& p, int presses, const Fork& fork, const Restart& restart);

// The last moment of a visit to a scene, before the walkthrough's action that leaves it: the scene
// as the player has played it, its dialogs answered, held to a fresh load of the save as the step
// is held to one. "" when all holds, else the faults, one a line.
std::string LeaveAsLoad(player::Player& p, const Fork& fork, const Restart& restart);

}  // namespace sweep
