#pragma once
// The story played in process through the player's script runner: the chapters' walkthroughs in
// turn on one save carried from chapter to chapter, on the screens a player has.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "player/game_queries.h"
#include "player/player.h"
#include "runtime/runtime.h"

namespace story_walk {

// The chapters' walkthroughs in story order.
inline const std::vector<const char*> kWalkthroughs = {"level1_walkthrough.txt", "level2_walkthrough.txt",
                                                       "level3_walkthrough.txt", "level4_walkthrough.txt"};

// A screen the story is played on: its size, the platform and game mode, the wide-screen option.
struct Screen {
  const char* name;
  int w, h;
  const char* platform;
  const char* game_mode;
  bool wide;
};

// A test's name for a screen: the kind of device and the screen's name.
inline std::string ScreenName(const ::testing::TestParamInfo<Screen>& p) {
  return std::string("pc") == p.param.platform ? std::string("pc_") + p.param.name
                                               : std::string("tablet_") + p.param.name;
}

// The runtime's options for the screen, on the game's data and the saves in `saves`.
inline rt::Options Opts(const std::filesystem::path& saves, const Screen& screen) {
  rt::Options o;
  o.data_dir = TEST_DATA_DIR;
  o.saves_dir = saves;
  o.platform = screen.platform;
  o.screen_w = screen.w;
  o.screen_h = screen.h;
  o.tablet = o.platform != "pc";
  return o;
}

// A player made on the screen's options, set up as the story is played there: no trace written,
// the game's questions answered, the screen's game mode and wide-screen option.
inline void Prepare(player::Player& p, const Screen& screen) {
  p.SetTraceStream(nullptr);
  player::InstallGameQueries(p);
  p.SetGameMode(screen.game_mode);
  p.runtime().display().widescreen = screen.wide;
}

// Plays the scripts in turn, `play(script, saves)`, on one saves folder of their own (`name` and
// the process's id, made afresh and removed after) until `play` answers false.
template <class Play>
void PlayChain(const std::string& name, const std::vector<const char*>& scripts, Play play) {
  namespace fs = std::filesystem;
  const fs::path saves = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(saves);
  fs::create_directories(saves);
  for (const char* s : scripts)
    if (!play(s, saves)) break;
  fs::remove_all(saves);
}

}  // namespace story_walk
