#pragma once
// What the rooms of chapter 1 add to the chapter room base: the statuettes still to be found and
// the inventory tutorials, both placed and timed for this chapter's scenes.
#include <string>

#include "game/levels/common/chapter_room.h"

namespace game {

class level1_room : public chapter_room {
 public:
  using chapter_room::chapter_room;

 protected:
  // The cycle of a statuette's two looks while it is still to be found (10.3 s a cycle).
  void MorphStatuette(int n);
  // An inventory tutorial pointing at the slot of `item`: the bar opened with auto-hide off, the
  // tutorial objects placed at the slot and the bubble above it. Nothing without the slot.
  void InventoryTutorial(const std::string& tutor, const std::string& item);
};

}  // namespace game
