// Every way the game leaves a level keeps what it held in memory when the switch was asked for:
// the next level starts from it, and a run killed right after the switch finds it saved. The
// game runs through the player on profiles kept in files, as a person plays it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/levels/level1/mg_mechanism/mg_mechanism.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "player/player.h"
#include "runtime/runtime.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

fs::path SavesDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("leaving_a_level-") + std::to_string(::getpid()) + "-" + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  const fs::path dir = fs::temp_directory_path() / name;
  fs::remove_all(dir);
  return dir;
}

rt::Options Opts(const fs::path& saves) {
  rt::Options o;
  o.data_dir = TEST_DATA_DIR;
  o.saves_dir = saves;
  return o;
}

// A new profile at the main menu.
const Lines kNewProfile = {"start", "wait 11", "expect room = rm_menu",
                           "expect click dialog_addprofile_button_center = delivered", "wait 2"};
// A main story begun in chapter 1, as the save of a profile that has played.
const Lines kStartedStory = {"expect save progress.std.common.gamestart true = saved",
                             "expect save progress.std.common.chapter \"level1\" = saved",
                             "expect save current_dialog \"story\" = saved", "expect click menu_but_play = delivered",
                             "wait 1.2"};

struct Way {
  std::string name;
  std::vector<Lines> before;  // the way there
  // What the game writes without a save on the way out, set by the test before it goes.
  std::function<void(rt::Runtime&)> choose;
  Lines leave;  // the player's way out, which ends in a level switch
  // Paths in profile_state (JSON pointers) and the values the next level must start from.
  std::vector<std::pair<std::string, rt::Value>> kept;
  int switches = 1;  // level switches the way out takes
};

void PrintTo(const Way& way, std::ostream* os) { *os << way.name; }

class LeavingALevel : public ::testing::TestWithParam<Way> {
 protected:
  LeavingALevel() : dir_(SavesDir()), player_(Opts(dir_)) {
    player_.SetRoomQuery([this] { return game::GetCurrentRoom(R()); });
  }
  ~LeavingALevel() override { fs::remove_all(dir_); }

  rt::Runtime& R() { return player_.runtime(); }
  void Run(const Lines& lines) {
    for (const std::string& line : lines) {
      std::string answer, error;
      ASSERT_TRUE(player_.RunLine(line, &answer, &error)) << line << ": " << error;
    }
  }
  // Frame by frame until the level switches have run (within a minute).
  void UntilLevelSwitch(int levels) {
    for (int frame = 0; frame < 3600 && R().LevelCount() < levels; ++frame)
      R().Advance(player::Player::kFrame, player::Player::kFrame);
    ASSERT_GE(R().LevelCount(), levels) << "no level switch";
  }
  // The current profile's save as a program started now would read it.
  rt::Value Saved() {
    rt::Runtime next_run(Opts(dir_));
    EXPECT_TRUE(next_run.profiles().LoadCurrent());
    return next_run.State();
  }
  static rt::Value At(const rt::Value& tree, const std::string& pointer) {
    const rt::Value::json_pointer p(pointer);
    return tree.contains(p) ? tree[p] : rt::Value();
  }

  fs::path dir_;
  player::Player player_;
};

TEST_P(LeavingALevel, TheNextLevelStartsFromWhatTheGameHeldAndTheSaveHoldsItAtOnce) {
  const Way& way = GetParam();
  for (const Lines& part : way.before) Run(part);
  ASSERT_FALSE(HasFatalFailure());
  R().State()["written_before_leaving"] = way.name;
  if (way.choose) R().Call([&] { way.choose(R()); });
  const int levels = R().LevelCount();
  Run(way.leave);
  UntilLevelSwitch(levels + way.switches);
  ASSERT_FALSE(HasFatalFailure());

  auto kept = way.kept;
  kept.emplace_back("/written_before_leaving", way.name);
  const rt::Value on_disk = Saved();
  for (const auto& [path, value] : kept) {
    EXPECT_EQ(At(R().State(), path), value) << path << " in the next level";
    EXPECT_EQ(At(on_disk, path), value) << path << " in the save right after the switch";
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayOut, LeavingALevel,
    ::testing::Values(
        // The game mode chosen for a new game, and the story marked as started.
        Way{"new_game",
            {kNewProfile,
             {"expect click menu_but_play = delivered", "wait 1.2",
              "expect click dialog_gamemode_hardcore_check = delivered"}},
            nullptr,
            {"expect click dialog_gamemode_button_center = delivered"},
            {{"/gamemode", 2}, {"/progress/std/common/gamestart", true}}},
        // A reset story started again in another mode.
        Way{"reset",
            {kNewProfile,
             kStartedStory,
             {"expect click spr_dialog_playchoice_std_button_reset = delivered", "wait 1",
              "expect click dialog_common_button_left = delivered", "wait 1.2",
              "expect click dialog_gamemode_advanced_check = delivered"}},
            nullptr,
            {"expect click dialog_gamemode_button_center = delivered"},
            {{"/gamemode", 1}, {"/progress/std/common/gamestart", true}}},
        // The story continued: the dialog to come back to is cleared.
        Way{"continue",
            {kNewProfile, kStartedStory},
            nullptr,
            {"expect click dialog_playchoice_std_button_play = delivered"},
            {{"/current_dialog", ""}, {"/currentprogress", "std"}}},
        // Back to the main menu from a chapter's mini-game: the skip button's charge and the bar's
        // auto-hide choice go with it.
        Way{"options_to_menu",
            {kNewProfile,
             {"expect save progress.std.common.gamestart true = saved",
              "expect save progress.std.common.chapter \"level1\" = saved",
              "expect save progress.std.common.currentroom \"mg_mechanism\" = saved",
              "expect click menu_but_play = delivered", "wait 1.2",
              "expect click dialog_playchoice_std_button_play = delivered", "wait 14", "expect room = mg_mechanism"}},
            [](rt::Runtime& r) {
              if (auto* ui = r.modules().Get<game::interface>("interface")) ui->InventoryAutoHideSet(true);
            },
            {"expect click obj_int_button_menu = delivered", "wait 1",
             "expect click dialog_options_button_left = delivered"},
            // The skip's recharge stands still under the options.
            {{"/inventory_autohide", true}, {"/progress/std/win_mechanism/skiptimer", 0.7833333333333333}}},
        // Chapter 1 continued at its won mechanism, which hands over to chapter 2 as it opens.
        Way{"hand_over",
            {kNewProfile,
             {"expect save progress.std.common.gamestart true = saved",
              "expect save progress.std.common.chapter \"level1\" = saved",
              "expect save progress.std.common.currentroom \"mg_mechanism\" = saved",
              "expect click menu_but_play = delivered", "wait 1.2"}},
            [](rt::Runtime& r) {
              rt::Value won = {{"done", 1}, {"start", 1}, {"skip", 0}};
              won["state"] = game::mg_mechanism::SolvedState();
              won["stages"] = {1, 1, 1, 1, 1, 1, 1};
              for (const char* piece :
                   {"use_window", "use_tower", "use_gear", "use_circlepart1", "use_circlepart2", "use_circlepart3"})
                won["use_state"][piece] = 1;
              r.State()["progress"]["std"]["win_mechanism"] = won;
            },
            {"expect click dialog_playchoice_std_button_play = delivered"},
            {{"/progress/std/win_mechanism/done", 1}, {"/progress/std/common/chapter", "level2"}},
            2},
        // The credits left for the main menu.
        Way{"credits",
            {kNewProfile, {"expect click menu_but_credits = delivered", "wait 1", "expect room = rm_credits"}},
            nullptr,
            {"expect click obj_int_credits_skip = delivered"},
            {}}),
    [](const ::testing::TestParamInfo<Way>& way) { return way.param.name; });

}  // namespace
