#pragma once
// Journeys asked during a walk: every gate to a room (`grm_`) of the chapter is pressed once, from
// where the player stands before the first cut's action at which its press starts a walk, and
// while the room change it starts runs a journey is asked, at a moment of the change's first half
// and one of its second half, each in a copy of the game: the map (its button, then another place
// it offers) and, on Android inside a hidden-object scene, the back key. The walk may end in either
// room, never in one with the other's entry run: a journey that went through leaves none of the
// steps the walk alone does done and no dialog of another room standing, no room is opened only to
// be left at once, and a journey refused leaves the game as the walk alone does (the same room,
// the same steps done, the same places taking presses).
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/sweep/result_dialog.h"

namespace sweep {

// The map's journey: its button, then, once its places take presses, the first open place other
// than `walk_to`, one other than `walk_from` if there is one. Answers what was asked: "the map's
// journey to ROOM" when a place took the press.
std::string AskMap(player::Player& p, const std::string& walk_to, const std::string& walk_from);

// The room gates of the chapter, each walked once.
class Walks {
 public:
  // Before a cut's action: the gates due now. At a cut of the sweep's own part each is walked and
  // its journeys asked, the faults answered as "GATE: FAULT"; at another part's cut it is only
  // found out whether it walks. `fork` runs a body in a copy of the game as it stands.
  std::vector<std::string> Before(player::Player& p, const std::string& platform, bool own, const Fork& fork);
  int Walked() const { return walked_; }

 private:
  // The gates that take a press where they are drawn, not walked yet and not tried since the
  // last step done (a gate that answered with a line may lead on after a step).
  std::vector<std::string> Due(rt::Runtime& r);

  std::set<std::string> walked_gates_;
  std::map<std::string, size_t> tried_;  // the number of steps done when it was last tried
  int walked_ = 0;
};

}  // namespace sweep
