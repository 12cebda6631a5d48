#pragma once
// The step key on to a chapter's last element: the chapter's end must follow (the next chapter
// loaded, or the story's win and the credits), as it must when the game is started again on the
// save those steps leave, everything done and the player where he stood.
#include <functional>
#include <set>
#include <string>

namespace player {
class Player;
}
namespace rt {
class Runtime;
}

namespace sweep {

// The cuts where the step key reaches the chapter's last element within a few presses: the first
// cut of each set of elements left (the last among them) and room the player stands in, so a
// puzzle's many moves are tried once.
class LastSteps {
 public:
  bool Due(rt::Runtime& r);

 private:
  std::set<std::string> tried_;
};

// The step key pressed `delay` seconds on and again, each press once the one before has marked
// its element, until the last element is done; then the chapter's end within its bound. With
// `restart`, once the last element is done the save is left as the player leaves it (the room he
// stood in) and `restart` closes the game and starts it again on its saves, answering the player
// that goes on (nullptr and `why` set when it cannot). "" when the end comes.
std::string StepToEnd(player::Player& p, int chapter, double delay,
                      const std::function<player::Player*(std::string* why)>& restart);

}  // namespace sweep
