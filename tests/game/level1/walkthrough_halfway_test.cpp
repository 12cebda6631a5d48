// The save kept halfway through the chapter 1 walkthrough (tests/data/level1_halfway), from which
// the level-load benchmark and the soak start: it must be what the walkthrough's first half makes,
// and it must continue from the main menu in the house with the bar rebuilt.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "game/shared/room.h"
#include "player/player.h"

namespace level1_test {
namespace {

namespace fs = std::filesystem;

const fs::path kData = TEST_DATA_DIR;
const fs::path kHalfway = kData / "tests/data/level1_halfway";

rt::Options Opts(const fs::path& saves = {}) {
  rt::Options o;
  o.data_dir = kData;
  o.saves_dir = saves;
  return o;
}

// Runs lines until one fails; the failing line and its message, or "".
std::string RunLines(player::Player& p, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    std::string answer, error;
    if (!p.RunLine(line, &answer, &error)) return line + ": " + error;
  }
  return "";
}

// The walkthrough up to its halfway mark.
std::vector<std::string> FirstHalf() {
  std::ifstream in(kData / "tests/scenarios/level1_walkthrough.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("# halfway", 0) == 0) return lines;
    lines.push_back(line);
  }
  return {};
}

std::set<std::string> DoneElements(const rt::Value& state) {
  std::set<std::string> done;
  for (const auto& [name, rec] : state["progress"]["std"].items())
    if (rec.is_object() && rec.contains("done") && rec["done"] == 1) done.insert(name);
  return done;
}

class Level1HalfwayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kHalfway / "profiles.json"));
    // A copy: continuing writes the profile back.
    saves_ = fs::temp_directory_path() / ("level1_halfway_test_" + std::to_string(::getpid()));
    fs::remove_all(saves_);
    fs::copy(kHalfway, saves_, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(saves_); }
  fs::path saves_;
};

TEST_F(Level1HalfwayTest, KeptSaveIsWhatTheWalkthroughsFirstHalfMakes) {
  const std::vector<std::string> half = FirstHalf();
  ASSERT_FALSE(half.empty()) << "the walkthrough has no halfway mark";
  player::Player walked(Opts());
  walked.SetTraceStream(nullptr);
  walked.SetRoomQuery([&walked] { return game::GetCurrentRoom(walked.runtime()); });
  ASSERT_EQ(RunLines(walked, half), "");

  player::Player kept(Opts(saves_));
  kept.SetTraceStream(nullptr);
  kept.runtime().Boot();
  ASSERT_EQ(kept.runtime().profiles().Current(), "PLAYER");
  EXPECT_EQ(DoneElements(kept.runtime().State()), DoneElements(walked.runtime().State()))
      << "remake tests/data/level1_halfway from the walkthrough's first half";
  EXPECT_EQ(kept.runtime().State()["progress"]["std"]["common"]["currentroom"], "rm_inhouse");
}

TEST_F(Level1HalfwayTest, ContinuesFromTheMenuInTheHouseWithTheBarRebuilt) {
  player::Player p(Opts(saves_));
  p.SetTraceStream(nullptr);
  p.SetRoomQuery([&p] { return game::GetCurrentRoom(p.runtime()); });
  EXPECT_EQ(RunLines(p, {"start", "wait 11", "expect click menu_but_play = delivered", "wait 1.2",
                         "expect click dialog_playchoice_std_button_play = delivered", "wait 5", "wait 5",
                         "expect room = rm_inhouse", "expect get hub_int_inventory_mosaic parent = obj_int_inventory",
                         "expect get hub_int_inventory_fishingline parent = obj_int_inventory",
                         "expect get hub_int_inventory_strawberry parent = obj_int_inventory"}),
            "");
}

}  // namespace
}  // namespace level1_test
