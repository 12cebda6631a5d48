#pragma once
// What the level module of every chapter does at its start: builds the chapter's interface, loads
// the menu rooms every chapter shows (achievements, collectables, credits), declares the
// chapter's tables in `game`, prepares the map, sets up the chapter's inventory module and hands
// over to LevelLoad of `common`, which loads the rooms, replays the saved progress and enters the
// room to resume in. A chapter gives its names and its tables.
#include <optional>
#include <string>
#include <vector>

#include "game/shared/hubs.h"
#include "game/shared/module.h"

namespace game {

class chapter_level : public GameModule, public ChapterInProgress {
 public:
  struct Chapter {
    const char* level;           // "level2"
    const char* progress_type;   // "std"
    const char* start_room;      // the room of a fresh start
    const char* inventory_path;  // the chapter's inventory module
    const char* end_room;        // the room whose entry plays the chapter's end once its last step is done
  };
  static constexpr const char* kAchievementsPath = "assets/levels/menu/rm_achievements/mod_achievements";
  static constexpr const char* kCollectablePath = "assets/levels/menu/rm_collectable/mod_collectable";
  static constexpr const char* kCreditsPath = "assets/levels/menu/rm_credits/mod_credits";

  explicit chapter_level(const Chapter& chapter) : chapter_(chapter) {}

  bool Entry(const std::string& op, const std::vector<std::string>& args) override;
  // The level's start: no parameter from the menu, else a jump index as text.
  void Start(std::optional<std::string> param);

  // in_progress stays true for the whole chapter: leaving the credits returns to the game.

 protected:
  // Writes the chapter's tables into `game` (made anew at every level start).
  virtual void DeclareTables() = 0;

 private:
  void AddWidgets();
  void AddExtrasWidgets();
  // Loads a module by path and runs its Init; nothing when it is not there.
  void LoadAndInit(const std::string& path);

  Chapter chapter_;
};

// A chapter whose level class `L` gives its tables as static functions (RoomNames,
// DialogWithItems, MapRooms, ZzEndPos, ProgressNames and the three exception lists).
template <class L>
class chapter_tables : public chapter_level {
 public:
  using chapter_level::chapter_level;

 private:
  void DeclareTables() override {
    GameData& g = game();
    g.room_names = L::RoomNames();
    g.dlg_witems_names = L::DialogWithItems();
    g.map_rooms = L::MapRooms();
    g.zz_end_pos = L::ZzEndPos();
    g.relations.emplace();
    g.progress_names = L::ProgressNames();
    g.progress_blockeduse = L::ProgressBlockedUse();
    g.progress_multyuse = L::ProgressMultyUse();
    g.progress_multyobj = L::ProgressMultyObj();
  }
};

}  // namespace game
