#pragma once
// `level3`: the entry of chapter 3 on the progress type "std", on the chapter level base: the
// chapter starts in the start street; its tables name the fifteen room, hidden-object and
// mini-game modules, the map rows, the close-ups' end points and the element list.
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/common/chapter_level.h"
#include "runtime/scene.h"

namespace game {

class level3 : public chapter_tables<level3> {
 public:
  static constexpr const char* kPath = "assets/levels/level3/mod_level3";
  static constexpr const char* kLevel = "level3";
  static constexpr const char* kProgressType = "std";
  static constexpr const char* kStartRoom = "rm_wingswishstreet";
  // The room whose entry, once the last step is done, runs the chapter's end.
  static constexpr const char* kEndRoom = "rm_vitalitytower";
  static constexpr const char* kInventoryPath = "assets/levels/level3/mod_inventory3";

  level3() : chapter_tables({kLevel, kProgressType, kStartRoom, kInventoryPath, kEndRoom}) {}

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
