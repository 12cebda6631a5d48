#pragma once
// What a puzzle gives the skip and reset buttons, and how the buttons find it: a mini-game room
// module is its own table; a room module holds the tables of its close-up puzzles keyed like the
// close-up ("zz_<name>"), and a chapter's inventory module those of its complex-item puzzles
// ("complex_<item>").
#include <string>

namespace rt {
class Runtime;
}

namespace game {

class minigame_table {
 public:
  virtual ~minigame_table() = default;
  // Back to the start state, animated.
  virtual void Reset() = 0;
  // Sets `skip` of the puzzle's element, solves it and runs its win as for a win by play.
  virtual void Skip() = 0;
  // The puzzle's close-up, window or room has just opened: a board saved solved whose win has not
  // run (the game was closed during the last move or the win) wins now, without a click.
  virtual void ResumeWin() {}
};

// A module holding puzzle tables by key; nullptr for a key it does not hold.
class minigame_holder {
 public:
  virtual ~minigame_holder() = default;
  virtual minigame_table* MiniGame(const std::string& key) = 0;
};

// Where a close-up, a complex item or a room has finished opening, the puzzle shown in it resumes
// a pending win (ResumeWin): the puzzle `key` of the module `module` when it holds puzzles, else
// the module itself when it is one. A missing module or puzzle does nothing.
void ResumeWinOf(rt::Runtime& r, const std::string& module, const std::string& key);

}  // namespace game
