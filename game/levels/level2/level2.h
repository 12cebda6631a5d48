#pragma once
// `level2`: the entry of chapter 2 on the progress type "std", on the chapter level base: the
// chapter starts in the prison cell; its tables name the fourteen room, hidden-object and
// mini-game modules, the map rows, the close-ups' end points and the element list.
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/common/chapter_level.h"
#include "runtime/scene.h"

namespace game {

class level2 : public chapter_tables<level2> {
 public:
  static constexpr const char* kPath = "assets/levels/level2/mod_level2";
  static constexpr const char* kLevel = "level2";
  static constexpr const char* kProgressType = "std";
  static constexpr const char* kStartRoom = "rm_lvl2camera";
  // The room whose entry, once the last step is done, runs the chapter's end.
  static constexpr const char* kEndRoom = "rm_underpass";
  static constexpr const char* kInventoryPath = "assets/levels/level2/mod_inventory2";

  level2() : chapter_tables({kLevel, kProgressType, kStartRoom, kInventoryPath, kEndRoom}) {}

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
