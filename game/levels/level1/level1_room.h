#pragma once
// What the rooms of chapter 1 add to the chapter room base: the inventory tutorials, placed and
// timed for this chapter's scenes.
#include <string>

#include "game/levels/common/chapter_room.h"

namespace game {

class level1_room : public chapter_room {
 public:
  using chapter_room::chapter_room;

 protected:
  // An inventory tutorial pointing at the slot of `item`: the bar opened with auto-hide off, the
  // tutorial objects placed at the slot and the bubble above it. Nothing without the slot.
  void InventoryTutorial(const std::string& tutor, const std::string& item);
};

}  // namespace game
