// Leaving while a sequence holds the input lock, on an Android device in hardcore mode, cut into the
// chapter walkthroughs a moment after a step that starts such a sequence: the back key, or closing
// the game and coming back. Either way the sequence ends as a load would leave it and the input
// is free again; while it runs, the menu and map buttons are out of reach under the lock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "player/game_queries.h"
#include "player/player.h"
#include "runtime/bus.h"
#include "runtime/runtime.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const fs::path kData = TEST_DATA_DIR;

Lines Walkthrough(int chapter) {
  std::ifstream in(kData / "tests/scenarios" / ("level" + std::to_string(chapter) + "_walkthrough.txt"));
  Lines lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

fs::path Dir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("locked_sequence_leave-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

struct Game {
  explicit Game(const fs::path& saves) : p(Opts(saves)) {
    p.SetTraceStream(nullptr);
    p.SetGameMode("hardcore");
    player::InstallGameQueries(p);
  }
  static rt::Options Opts(const fs::path& saves) {
    rt::Options o;
    o.data_dir = kData;
    o.saves_dir = saves;
    o.platform = "android";
    return o;
  }
  // "" when every line ran, else the failing line and its message.
  std::string Play(const Lines& lines, size_t from = 0, size_t to = SIZE_MAX) {
    for (size_t i = from; i < lines.size() && i < to; ++i) {
      std::string answer, error;
      if (!p.RunLine(lines[i], &answer, &error)) return std::to_string(i + 1) + ": " + lines[i] + ": " + error;
    }
    return "";
  }
  std::string Ask(const std::string& line) {
    std::string answer, error;
    return p.RunLine(line, &answer, &error) ? answer : "error: " + error;
  }
  bool Locked() { return Ask("get obj_int_top_lock input") == "true"; }
  player::Player p;
};

// The saves each chapter's walkthrough starts from: what the walkthrough before it leaves.
class LockedSequenceLeaveTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fs::path before;
    for (int chapter = 1; chapter <= 3; ++chapter) {
      const fs::path dir = Dir("chapter" + std::to_string(chapter));
      if (!before.empty()) fs::copy(before, dir, fs::copy_options::recursive);
      Game run(dir);
      chain_error_ = run.Play(Walkthrough(chapter));
      if (!chain_error_.empty()) return;
      saves_after_[chapter] = before = dir;
    }
  }
  static void TearDownTestSuite() {
    for (const auto& [chapter, dir] : saves_after_) fs::remove_all(dir);
  }
  fs::path SavesFor(int chapter, const std::string& name) {
    const fs::path dir = Dir(name);
    if (chapter > 1) fs::copy(saves_after_.at(chapter - 1), dir, fs::copy_options::recursive);
    return dir;
  }
  static inline std::map<int, fs::path> saves_after_;
  static inline std::string chain_error_;
};

struct Cut {
  const char* name;
  int chapter;
  // The walkthrough's line that starts the sequence: the first one that is `action`, or with
  // `until` the last one starting with `action` before the first line that is `until`.
  const char* action;
  const char* until;
  double delay;  // from the action to the leave
  Lines after;   // what the sequence leaves once it has ended
};

const std::vector<Cut>& Cuts() {
  static const std::vector<Cut> cuts = {
      {"spoke_on_the_flowerpot",
       1,
       "expect drop inv_spoke obj_flowerpot_use_spoke = delivered",
       "",
       0.2,
       {"expect state progress.std.use_spoke.done = 1", "expect room = rm_courtyard",
        "expect objects anm_courtyard_flowerpot_fall = "}},
      {"spoke_while_zooming_back",
       1,
       "expect drop inv_spoke obj_flowerpot_use_spoke = delivered",
       "",
       0.6,
       {"expect state progress.std.use_spoke.done = 1", "expect objects anm_courtyard_flowerpot_fall = "}},
      {"picture_scene_number",
       1,
       "expect click spr_inpicture_number = delivered",
       "",
       1.5,
       {"expect state progress.std.win_inpicture.stage = [2,2]", "expect room = rm_fishermanshouse"}},
      {"shelves_winning_swap",
       2,
       "expect click spr_shelves_game_book_",
       "expect state progress.std.win_shelves.done = 1",
       0.5,
       {"expect state progress.std.win_shelves.done = 1", "expect room = rm_library"}},
      {"old_books_twelfth_key",
       2,
       "expect click spr_oldbooks_compass_key = delivered",
       "",
       0.5,
       {"expect state progress.std.clk_oldbookskeys.done = 1", "expect room = rm_secondfloor"}},
      {"door_scene_reed",
       3,
       "expect click spr_lvl3door_reed = delivered",
       "",
       1.5,
       {"expect state progress.std.win_lvl3door.stage = [2,2]"}},
      {"sun_disk_in_the_statue",
       3,
       "expect drop inv_sundisk obj_stonestatue_use_sundisk = delivered",
       "",
       0.3,
       {"expect state progress.std.use_sundisk.done = 1"}},
      {"sun_disk_late",
       3,
       "expect drop inv_sundisk obj_stonestatue_use_sundisk = delivered",
       "",
       1.2,
       {"expect state progress.std.use_sundisk.done = 1"}},
      {"ring_puzzle_winning_move",
       3,
       "expect click obj_stonestatue_ring_",
       "expect state progress.std.win_stonestatue.done = 1",
       1.5,
       {"expect state progress.std.win_stonestatue.done = 1"}},
      {"troubled_water_urchin",
       3,
       "expect click spr_introubledwater_urchin = delivered",
       "",
       1.5,
       {"expect state progress.std.win_introubledwater.stage = [2,2]"}},
      {"wooden_mosaic_on_the_stamp",
       4,
       "expect drop inv_woodenmosaic obj_emptystamp_use_woodenmosaic22 = delivered",
       "",
       1.5,
       {"expect state progress.ext.use_woodenmosaic.done = 1"}},
      {"hammer_on_the_carriage_wheel",
       4,
       "expect drop inv_lvl4hammer obj_carriagewheel_use_lvl4hammer = delivered",
       "",
       0,
       {"expect state progress.ext.use_lvl4hammerwheel.done = 1"}},
      {"steaming_cup_on_the_king",
       4,
       "expect drop inv_steamingcup obj_king_use_steamingcup = delivered",
       "",
       0,
       {"expect state progress.ext.use_steamingcup.done = 1",
        "expect state current_dialog = \"obj_lvl4source_dialog_father2\""}},
  };
  return cuts;
}

size_t CutLine(const std::string& action, const std::string& until, const Lines& lines) {
  size_t last = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (until.empty() && lines[i] == action) return i;
    if (!until.empty() && lines[i] == until) return last;
    if (lines[i].rfind(action, 0) == 0) last = i;
  }
  return lines.size();
}

// Plays the chapter to the cut and lets the delay pass; the lock is on then, as the case needs.
void PlayToTheCut(Game& run, const Cut& cut) {
  const Lines lines = Walkthrough(cut.chapter);
  const size_t at = CutLine(cut.action, cut.until, lines);
  ASSERT_LT(at, lines.size()) << "the walkthrough has no line '" << cut.action << "'";
  ASSERT_EQ(run.Play(lines, 0, at + 1), "");
  if (cut.delay > 0) run.Ask("wait " + std::to_string(cut.delay));
  ASSERT_TRUE(run.Locked()) << "the sequence holds the input at the cut";
}

TEST_F(LockedSequenceLeaveTest, TheBackKeyLetsTheSequenceEndAndFreesTheInput) {
  ASSERT_EQ(chain_error_, "");
  for (const Cut& cut : Cuts()) {
    SCOPED_TRACE(cut.name);
    const fs::path saves = SavesFor(cut.chapter, cut.name);
    {
      Game run(saves);
      PlayToTheCut(run, cut);
      if (HasFatalFailure()) return;
      // The other ways out lie under the lock.
      for (const std::string button : {"obj_int_button_menu", "obj_int_button_map"}) {
        if (run.Ask("get " + button + " visible") == "true") {
          EXPECT_EQ(run.Ask("click " + button), "blocked by obj_int_top_lock") << button;
        }
      }
      EXPECT_EQ(run.Ask(std::string("send ") + rt::msg::kBackKey), "delivered");
      run.Ask("wait 120");
      EXPECT_FALSE(run.Locked());
      EXPECT_EQ(run.Play(cut.after), "");
    }
    fs::remove_all(saves);
  }
}

// A character dialog takes the interface's input away without the lock: the key must not open the
// options window, whose buttons could not be pressed until the dialog ends.
TEST_F(LockedSequenceLeaveTest, TheBackKeyDoesNothingUnderACharacterDialog) {
  ASSERT_EQ(chain_error_, "");
  const fs::path saves = SavesFor(4, "dialog");
  {
    Game run(saves);
    const Lines lines = Walkthrough(4);
    const size_t at = CutLine("expect texts = txt_int_blackbartext bbt_dlg_father2_phrase_1 (no text)", "", lines);
    ASSERT_LT(at, lines.size());
    ASSERT_EQ(run.Play(lines, 0, at + 1), "");
    EXPECT_EQ(run.Ask(std::string("send ") + rt::msg::kBackKey), "delivered");
    run.Ask("wait 1");
    EXPECT_EQ(run.Ask("objects dialog_options"), "") << "no options window";
    EXPECT_EQ(run.Play(lines, at + 1, at + 12), "") << "the dialog goes on to its end";
  }
  fs::remove_all(saves);
}

// The cuts that stop an item's use: the use's step and its item.
const std::map<std::string, std::pair<std::string, std::string>> kUses = {
    {"spoke_on_the_flowerpot", {"use_spoke", "inv_spoke"}},
    {"spoke_while_zooming_back", {"use_spoke", "inv_spoke"}},
    {"sun_disk_in_the_statue", {"use_sundisk", "inv_sundisk"}},
    {"sun_disk_late", {"use_sundisk", "inv_sundisk"}},
    {"wooden_mosaic_on_the_stamp", {"use_woodenmosaic", "inv_woodenmosaic"}},
    {"hammer_on_the_carriage_wheel", {"use_lvl4hammerwheel", "inv_lvl4hammer"}},
    {"steaming_cup_on_the_king", {"use_steamingcup", "inv_steamingcup"}},
};

TEST_F(LockedSequenceLeaveTest, ClosingTheGameAndComingBackFindsTheInputFree) {
  ASSERT_EQ(chain_error_, "");
  for (const Cut& cut : Cuts()) {
    SCOPED_TRACE(cut.name);
    const fs::path saves = SavesFor(cut.chapter, std::string(cut.name) + "-closed");
    {
      Game run(saves);
      PlayToTheCut(run, cut);
      if (HasFatalFailure()) return;
      EXPECT_EQ(run.Ask(std::string("send ") + rt::msg::kApplicationClosing), "delivered");
    }
    {
      Game run(saves);
      const std::string mode = cut.chapter == 4 ? "ext" : "std";
      ASSERT_EQ(
          run.Play({"start", "wait 11", "expect room = rm_menu", "expect click menu_but_play = delivered", "wait 1.2",
                    "expect click dialog_playchoice_" + mode + "_button_play = delivered", "wait 10"}),
          "");
      EXPECT_EQ("\"" + run.Ask("room") + "\"", run.Ask("state progress." + mode + ".common.currentroom"))
          << "the game goes on where it was saved";
      EXPECT_FALSE(run.Locked());
      EXPECT_EQ(run.Ask("get interface_root input"), "true");
      // A use cut by closing is done, or undone with its item back in the bar: never neither.
      if (auto it = kUses.find(cut.name); it != kUses.end()) {
        const bool done = run.Ask("state progress." + mode + "." + it->second.first + ".done") == "1";
        const bool in_bar = run.Ask("inventory").find(it->second.second + " ") != std::string::npos;
        EXPECT_NE(done, in_bar) << it->second.first << (done ? " done" : " undone") << ", " << it->second.second
                                << (in_bar ? " in the bar" : " not in the bar");
      }
    }
    fs::remove_all(saves);
  }
}

// A hidden-object scene's end window hands out the scene's item as it closes: the back key while
// it grows leaves it standing and answerable, and once it stands the key closes it as its exit
// area does. Either way the item reaches the bar and the scene is left.
TEST_F(LockedSequenceLeaveTest, TheBackKeyOverASceneEndWindowKeepsItsItem) {
  ASSERT_EQ(chain_error_, "");
  const Lines lines = Walkthrough(1);
  const size_t at = CutLine("expect click spr_trunk_flask = delivered", "", lines);
  ASSERT_LT(at, lines.size());
  for (const double delay : {1.0, 2.5}) {
    SCOPED_TRACE(delay);
    const fs::path saves = SavesFor(1, "trunk-" + std::to_string(delay));
    {
      Game run(saves);
      ASSERT_EQ(run.Play(lines, 0, at + 1), "");
      run.Ask("wait " + std::to_string(delay));
      ASSERT_EQ(run.Ask("get int_dialog_ho visible"), "true") << "the end window is up";
      EXPECT_EQ(run.Ask(std::string("send ") + rt::msg::kBackKey), "delivered");
      run.Ask("wait 3");
      if (delay < 2) {
        EXPECT_EQ(run.Ask("room"), "ho_trunk") << "the growing window stays over its scene";
        EXPECT_EQ(run.Ask("click obj_int_dialog_ho_button"), "delivered");
        run.Ask("wait 3");
      }
      EXPECT_EQ(run.Ask("room"), "rm_square");
      EXPECT_EQ(run.Ask("get int_dialog_ho visible"), "false");
      EXPECT_NE(run.Ask("inventory").find("inv_metalworkingsaw "), std::string::npos) << run.Ask("inventory");
    }
    fs::remove_all(saves);
  }
}

// The key pressed at the last move of the final mechanism waits for the move's end, which starts
// the outro; pressed during the outro it opens the options over it, which hold the outro where it
// stands. Closed by the key again, the outro plays on to the win and the next chapter, where the
// key opens the options again.
TEST_F(LockedSequenceLeaveTest, TheBackKeyLetsTheOutroPlayToTheWin) {
  ASSERT_EQ(chain_error_, "");
  const Lines lines = Walkthrough(1);
  const size_t at = CutLine("release", "expect state progress.std.win_mechanism.stages.6 = 1", lines);
  ASSERT_LT(at, lines.size());
  for (const double delay : {0.0, 6.0}) {
    SCOPED_TRACE(delay);
    const fs::path saves = SavesFor(1, "outro-" + std::to_string(delay));
    {
      Game run(saves);
      ASSERT_EQ(run.Play(lines, 0, at + 1), "");
      if (delay > 0) run.Ask("wait " + std::to_string(delay));
      EXPECT_EQ(run.Ask(std::string("send ") + rt::msg::kBackKey), "delivered");
      run.Ask("wait 5");
      EXPECT_NE(run.Ask("objects dialog_options_button_right"), "") << "the options over the outro";
      run.Ask("wait 60");
      EXPECT_EQ(run.Ask("room"), "mg_mechanism") << "the outro stands under the options";
      EXPECT_EQ(run.Ask(std::string("send ") + rt::msg::kBackKey), "delivered");
      run.Ask("wait 60");
      EXPECT_EQ(run.Ask("objects dialog_options"), "");
      EXPECT_EQ(run.Ask("state progress.std.win_mechanism.done"), "1");
      EXPECT_EQ(run.Ask("room"), "rm_lvl2camera");
      EXPECT_EQ(run.Ask(std::string("send ") + rt::msg::kBackKey), "delivered");
      run.Ask("wait 2");
      EXPECT_NE(run.Ask("objects dialog_options_button_right"), "") << "the key works again after the video";
    }
    fs::remove_all(saves);
  }
}

}  // namespace
