// The prison cell: the chapter's opening, the takes of its close-ups, and the bed board read back
// from a save.
#include "game/levels/level2/rm_lvl2camera/rm_lvl2camera.h"

#include "tests/game/level2/level2_fixture.h"

namespace level2_test {
namespace {

using game::rm_lvl2camera;

class CellTest : public Level2Test {
 protected:
  void Take(const std::string& zz, const std::string& obj) {
    rt.Call([&] { C().GotoSubRoom(zz); });
    rt.Advance(1);
    rt.input().Click(obj);
    rt.Advance(2);
  }
  rt::Value& Bed() { return Std()["win_bed"]; }
};

TEST_F(CellTest, OpeningRunsOnceAndSetsTheFirstTask) {
  Enter("2");
  EXPECT_EQ(C().GetCurrentRoom(), "rm_lvl2camera");
  EXPECT_TRUE(Done("beg_level2"));
  EXPECT_EQ(rt::Num(rt.State()["global_task_first"]), 6);
  // A second entry runs no opening again.
  rt.Call([&] { C().GotoRoom("rm_lvl2camera"); });
  rt.Advance(2);
  EXPECT_EQ(rt::Num(rt.State()["global_task_first"]), 6);
}

TEST_F(CellTest, StartBoardWrittenAndDamagedBoardReplaced) {
  struct Row {
    const char* what;
    rt::Value state;
    bool kept;
  };
  const rt::Value good =
      rt::Value::array({rt::Value::array({rt::Value::array({11, 51, 21, 12, 22}), rt::Value::array({31, 41, 32}),
                                          rt::Value::array({23, 24, 52, 53, 13}), rt::Value::array({54, 33, 42})}),
                        rt::Value::array({1, 1, 0, 0})});
  rt::Value dup = good;
  dup[0][0][0] = 51;  // a symbol twice
  rt::Value range = good;
  range[0][1][2] = 99;
  rt::Value shape = good;
  shape[0][1].push_back(13);
  rt::Value flag = good;
  flag[1][0] = 7;
  const Row rows[] = {{"kept", good, true},           {"duplicate", dup, false}, {"unknown symbol", range, false},
                      {"row too long", shape, false}, {"bad flag", flag, false}, {"not a list", "x", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(game::bed::StatePlayable(row.state), row.kept);
  }
  EXPECT_TRUE(game::bed::StatePlayable(
      rt::Value::array({rt::Value::array({rt::Value::array({11, 31, 21, 51, 22}), rt::Value::array({32, 52, 23}),
                                          rt::Value::array({12, 41, 33, 24, 53}), rt::Value::array({42, 13, 54})}),
                        rt::Value::array({0, 0, 0, 0})})));

  // Read back from a save: a damaged board starts from the start board.
  Std()["win_bed"] = {{"done", 0}, {"start", 1}, {"state", dup}};
  rt.profiles().SaveAll();
  Enter("2");
  EXPECT_EQ(Bed()["state"][0][0], rt::Value::array({11, 31, 21, 51, 22}));
  EXPECT_EQ(Bed()["state"][1], rt::Value::array({0, 0, 0, 0}));
  EXPECT_EQ(rt::Num(Bed()["skip"]), 0);
}

TEST_F(CellTest, SkippedTutorialsMarkChapterTwosDone) {
  rt.State()["lvl1_tutor_skip"] = true;
  Saved({}, "rm_lvl2camera");
  Enter("2");
  for (int n = 19; n <= 23; ++n) EXPECT_TRUE(Done("tutor_" + std::to_string(n))) << n;
}

class CellWindowTest : public CellTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CellWindowTest, ClosesWithItsSecondTake) {
  {
    const bool feathers_first = GetParam();
    Enter("2");
    rt.Call([&] { O("spr_window_feathers").SetInput(true).SetAlpha(1); });
    rt.Call([&] { O("spr_window_glass").SetInput(true); });
    const std::string first = feathers_first ? "spr_window_feathers" : "spr_window_glass";
    const std::string second = feathers_first ? "spr_window_glass" : "spr_window_feathers";
    Take("zz_window", first);
    EXPECT_EQ(C().GetCurrentSubRoom(), "zz_window");
    EXPECT_TRUE(Exists("gzz_lvl2camera_window"));
    rt.input().Click(second);
    rt.Advance(2);
    EXPECT_EQ(C().GetCurrentSubRoom(), "");
    EXPECT_FALSE(Exists("gzz_lvl2camera_window"));
    EXPECT_TRUE(InBar("inv_feathers"));
    EXPECT_TRUE(InBar("inv_glass"));
  }
}
INSTANTIATE_TEST_SUITE_P(EitherOrder, CellWindowTest, ::testing::Bool());

// The screwdriver is not the bed's last step: its take leaves the gate to the chalk's wall and
// the puzzle behind it.
TEST_F(CellTest, ScrewdriverKeepsTheBedOpenForTheWall) {
  Saved({"clk_dressclothes", "get_securityguardsign2"}, "rm_lvl2camera");
  Enter("2");
  Take("zz_bed", "spr_bed_lvl2screwdriver");
  EXPECT_TRUE(Done("get_lvl2screwdriver"));
  EXPECT_TRUE(InBar("inv_lvl2screwdriver"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_bed");
  EXPECT_TRUE(O("gzz_lvl2camera_bed").Visible());
}

}  // namespace
}  // namespace level2_test
