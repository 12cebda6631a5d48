#pragma once
// `level1`: the entry of chapter 1 on the progress type "std". Its Start builds the chapter's
// interface, loads the menu rooms every chapter shows, declares the chapter's tables in `game`,
// prepares the map, sets up the inventory module `inventory1` and hands over to LevelLoad of
// `common`, which loads the rooms, replays the saved progress and enters the room to resume in.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/shared/module.h"
#include "runtime/scene.h"

namespace game {

class level1 : public GameModule, public ChapterInProgress {
 public:
  static constexpr const char* kPath = "assets/levels/level1/mod_level1";
  static constexpr const char* kLevel = "level1";
  static constexpr const char* kProgressType = "std";
  static constexpr const char* kStartRoom = "rm_square";
  static constexpr const char* kInventoryPath = "assets/levels/level1/mod_inventory1";
  static constexpr const char* kAchievementsPath = "assets/levels/menu/rm_achievements/mod_achievements";
  static constexpr const char* kCollectablePath = "assets/levels/menu/rm_collectable/mod_collectable";
  static constexpr const char* kCreditsPath = "assets/levels/menu/rm_credits/mod_credits";

  bool Entry(const std::string& op, const std::vector<std::string>& args) override;
  // The level's start: no parameter from the menu, else a jump index as text.
  void Start(std::optional<std::string> param);

  // The chapter's tables, as Start declares them.
  static const std::vector<std::string>& RoomNames();
  static const std::vector<std::string>& ProgressNames();
  static const std::map<std::string, std::array<int, 5>>& MapRooms();
  static const std::map<std::string, rt::Vec2>& ZzEndPos();
  static const std::vector<std::pair<std::string, std::string>>& ProgressBlockedUse();
  static const std::vector<std::pair<std::string, std::string>>& ProgressMultyUse();
  static const std::vector<std::pair<std::string, int>>& ProgressMultyObj();

  // in_progress stays true for the whole of chapter 1: leaving the credits returns to the game.

 private:
  void AddWidgets();
  void AddExtrasWidgets();
  void DeclareTables();
  // Loads a module by path and runs its Init; nothing when it is not there.
  void LoadAndInit(const std::string& path);
};

}  // namespace game
