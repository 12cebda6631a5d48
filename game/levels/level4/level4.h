#pragma once
// `level4`: the entry of the bonus chapter, played on its own progress type "ext" beside the main
// story's "std", on the chapter level base: the chapter starts in the throne room; its tables name
// the fifteen room, hidden-object and mini-game modules, the map rows, the close-ups' end points
// and the element list.
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/common/chapter_level.h"
#include "runtime/scene.h"

namespace game {

class level4 : public chapter_tables<level4> {
 public:
  static constexpr const char* kPath = "assets/levels/level4/mod_level4";
  static constexpr const char* kLevel = "level4";
  static constexpr const char* kProgressType = "ext";
  static constexpr const char* kStartRoom = "rm_lvl4throneroom";
  // The room whose entry, once the last step is done, runs the chapter's end.
  static constexpr const char* kEndRoom = "rm_lvl4source";
  static constexpr const char* kInventoryPath = "assets/levels/level4/mod_inventory4";

  level4() : chapter_tables({kLevel, kProgressType, kStartRoom, kInventoryPath, kEndRoom}) {}

  // The chapter's tables, as Start declares them.
  static const std::vector<std::string>& RoomNames();
  static const std::vector<std::string>& DialogWithItems();
  static const std::vector<std::string>& ProgressNames();
  static const std::map<std::string, std::array<int, 5>>& MapRooms();
  static const std::map<std::string, rt::Vec2>& ZzEndPos();
  static const std::vector<std::pair<std::string, std::string>>& ProgressBlockedUse();
  static const std::vector<std::pair<std::string, std::string>>& ProgressMultyUse();
  static const std::vector<std::pair<std::string, int>>& ProgressMultyObj();
};

}  // namespace game
