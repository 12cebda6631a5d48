#pragma once
// The step key of a cheater build pressed inside the input lock an action of the walkthrough sets
// going: the lock must come off, and once the player has left the puzzle he stands in, no puzzle
// button may stand out of its place.
#include <string>

namespace player {
class Player;
}
namespace rt {
class Runtime;
}

namespace sweep {

// When the input lock the action set going holds, within the run-on time: the middle of its first
// stretch, so that the step key falls inside the sequence; 0 when nothing locks.
double LockMiddle(rt::Runtime& r);
// The step key `delay` seconds after the cut, then: the input lock off within its bound, no fault,
// and once the player has left the puzzle he stands in (to `home`, his last room), no puzzle button
// out of its place. "" when all hold.
std::string StepAt(player::Player& p, double delay, const std::string& home);

}  // namespace sweep
