#pragma once
// `level1`: the entry of chapter 1 on the progress type "std", on the chapter level base; the
// chapter gives its names and its tables (no dialog figure of this chapter holds items).
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/common/chapter_level.h"
#include "runtime/scene.h"

namespace game {

class level1 : public chapter_tables<level1> {
 public:
  static constexpr const char* kPath = "assets/levels/level1/mod_level1";
  static constexpr const char* kLevel = "level1";
  static constexpr const char* kProgressType = "std";
  static constexpr const char* kStartRoom = "rm_square";
  // The room whose entry, once the last step is done, runs the chapter's end.
  static constexpr const char* kEndRoom = "mg_mechanism";
  static constexpr const char* kInventoryPath = "assets/levels/level1/mod_inventory1";

  level1() : chapter_tables({kLevel, kProgressType, kStartRoom, kInventoryPath, kEndRoom}) {}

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
