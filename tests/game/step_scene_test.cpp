// The cheat panel's step in the scene the player stands in plays that scene's own ending, once, as
// its skip or its last find would, and leaves what a load of its save shows: a hidden-object
// scene's win brings its result dialog over the finds, whose close gives the reward and leads
// out; a second press inside a skipped battle's win waits for it; a lair acorn's step opens its
// door as its drop does; and a save that stands in a scene won already shows its completion.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level2/level2.h"
#include "game/levels/level3/level3.h"
#include "game/levels/level4/level4.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_dialog_ho.h"
#include "game/shared/room.h"
#include "runtime/bus.h"
#include "tests/game/common/chapter_save.h"

namespace {

// The longest a step's sequence may hold the input (a win's video included), in seconds.
constexpr double kBound = 60;

class StepSceneTest : public chapter_save::Fixture<> {
 protected:
  rt::Value& Records() { return rt.State()["progress"][type_]; }
  bool Done(const std::string& element) { return rt::At(rt::At(Records(), element), "done") == rt::Value(1); }
  // The chapter saved standing in `stood` with every element before `first` done (a win's record
  // as a load finds it after the scene's visit), and loaded.
  void LoadAt(const char* level, const std::vector<std::string>& names, const std::string& first,
              const std::string& stood) {
    type_ = std::string(level) == "level4" ? "ext" : "std";
    for (const std::string& e : names) {
      if (e == first) break;
      Records()[e] = {{"done", 1}, {"start", 1}};
    }
    SaveChapter(type_, level, stood);
    LoadChapter(level);
    Stand();
  }
  bool Held() {
    auto* impl = rt.modules().Get<game::common_impl>("common_impl");
    const auto* rm = rt.modules().Get<game::room>("room");
    const bool locked =
        rt.scene().Exists(game::interface_impl::kTopLock) && rt.O(game::interface_impl::kTopLock).Input();
    return locked || (impl && (impl->video_inprogress || impl->CutScenePlaying())) || (rm && rm->Busy());
  }
  // Runs on until nothing has held the input for 3 s.
  void Stand() {
    double still = 0;
    for (double t = 0; t < kBound && still < 3; t += 0.25) {
      rt.Advance(0.25);
      still = Held() ? 0 : still + 0.25;
    }
  }
  void Step() { ASSERT_TRUE(rt.SendPlatform(rt::msg::kPanelKey, {{"key", 81}})); }
  std::string Room() { return game::GetCurrentRoom(rt); }
  game::int_dialog_ho::Phase DialogPhase() {
    auto* d = rt.modules().Get<game::int_dialog_ho>(game::int_dialog_ho::kRoot);
    return d ? d->GetPhase() : game::int_dialog_ho::Phase::Hidden;
  }
  // Whether a click on the object reaches it.
  bool Clickable(const std::string& name) {
    rt::Delivery d = rt::Delivery::Missing;
    rt.Call([&] { d = rt.input().Click(name).result; });
    return d == rt::Delivery::Delivered;
  }

  std::string type_ = "std";
};

// Pressed again 2 s into the skipped battle's win, under its video, the step waits for the win,
// which goes back to the tower; the save names the tower, and nothing more is done.
TEST_F(StepSceneTest, TwoStepsAtTheFinalBattlesStartPlayItsWinOnce) {
  LoadAt("level3", game::level3::ProgressNames(), "win_finale", "mg_finale");
  ASSERT_EQ(Room(), "mg_finale");
  Step();
  rt.Advance(2);
  Step();
  Stand();
  EXPECT_TRUE(Done("win_finale"));
  EXPECT_FALSE(Done("use_livingwatercapsule")) << "the second press was for the battle, which its win did";
  EXPECT_EQ(Room(), "rm_vitalitytower");
  EXPECT_EQ(rt::Str(rt::At(rt::At(Records(), "common"), "currentroom")), "rm_vitalitytower");
}

struct SceneCase {
  const char* level;
  const std::vector<std::string>& names;
  const char* scene;
  const char* exit;
  const char* find;  // one of the scene's finds, live at its start
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.scene; }

class StepHoWinTest : public StepSceneTest, public ::testing::WithParamInterface<SceneCase> {};

// The step of the scene's win at its start: the result dialog comes over the finds, once; its close
// gives the reward and leads out, and the save stands in the exit room.
TEST_P(StepHoWinTest, TheStepOfTheWinShowsTheResultDialogOnceAndItsCloseLeadsOut) {
  const SceneCase& c = GetParam();
  const std::string scene = c.scene;
  LoadAt(c.level, c.names, "win_" + scene.substr(3), scene);
  ASSERT_EQ(Room(), scene);
  ASSERT_TRUE(rt.scene().TakesInput(c.find));
  Step();
  Stand();
  EXPECT_TRUE(Done("win_" + scene.substr(3)));
  EXPECT_EQ(DialogPhase(), game::int_dialog_ho::Phase::Shown);
  EXPECT_FALSE(Clickable(c.find)) << "the dialog covers the finds";
  EXPECT_EQ(rt::Str(rt::At(rt::At(Records(), "common"), "currentroom")), c.exit);
  ASSERT_TRUE(Clickable("obj_int_dialog_ho_button"));
  Stand();
  EXPECT_EQ(Room(), c.exit);
  EXPECT_EQ(DialogPhase(), game::int_dialog_ho::Phase::Hidden);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, StepHoWinTest,
    ::testing::Values(
        SceneCase{"level4", game::level4::ProgressNames(), "ho_carriage", "rm_nearvillage", "spr_carriage_lamp"},
        SceneCase{"level4", game::level4::ProgressNames(), "ho_herbalist", "rm_invillage", "spr_herbalist_stars"},
        SceneCase{"level2", game::level2::ProgressNames(), "ho_oldbooks", "rm_secondfloor", "spr_oldbooks_bookmark"},
        SceneCase{"level3", game::level3::ProgressNames(), "ho_fight", "rm_sourceoflife", "obj_fight_symbol1"}),
    [](const ::testing::TestParamInfo<SceneCase>& param) { return std::string(param.param.scene); });

// A scene with an ending of its own (the door's branches give way) plays it at the step of its
// win, and leads out by it.
TEST_F(StepSceneTest, TheStepOfASceneWithItsOwnEndingPlaysThatEnding) {
  LoadAt("level3", game::level3::ProgressNames(), "win_lvl3door", "ho_lvl3door");
  ASSERT_EQ(Room(), "ho_lvl3door");
  Step();
  Stand();
  EXPECT_TRUE(Done("win_lvl3door"));
  EXPECT_EQ(Room(), "rm_wingswishstreet");
  EXPECT_EQ(DialogPhase(), game::int_dialog_ho::Phase::Hidden);
}

// A save that stands in the final battle won already (as an earlier build's second step left
// it): entered again, the battle takes the win's way home.
TEST_F(StepSceneTest, ASaveInTheWonFinalBattleLeadsHome) {
  LoadAt("level3", game::level3::ProgressNames(), "use_livingwatercapsule", "mg_finale");
  EXPECT_EQ(Room(), "rm_vitalitytower");
  EXPECT_EQ(rt::Str(rt::At(rt::At(Records(), "common"), "currentroom")), "rm_vitalitytower");
}

// A save that stands in a staged scene won already (as an earlier build's step left it): entered
// again, the scene shows its completion, whose close leads out.
TEST_F(StepSceneTest, ASaveInAWonStagedSceneShowsItsCompletion) {
  LoadAt("level3", game::level3::ProgressNames(), "win_fight", "rm_sourceoflife");
  Records()["win_fight"] = {{"done", 1}, {"start", 1}, {"found", rt::Value::array()}, {"stage", {1, 5}}};
  Records()["common"]["currentroom"] = "ho_fight";
  rt.profiles().SaveAll();
  LoadChapter("level3");
  Stand();
  ASSERT_EQ(Room(), "ho_fight");
  EXPECT_EQ(DialogPhase(), game::int_dialog_ho::Phase::Shown);
  ASSERT_TRUE(Clickable("obj_int_dialog_ho_button"));
  Stand();
  EXPECT_EQ(Room(), "rm_sourceoflife");
}

// The lair's acorns and door items stepped one press at a time: each acorn's door opens as its
// drop opens it (its column's finds take presses), each door item goes onto the tree once its
// column is found, and the win follows.
TEST_F(StepSceneTest, TheLairsStepsOpenItsDoorsAndFillItsTree) {
  LoadAt("level4", game::level4::ProgressNames(), "use_lvl4hoacorn1", "ho_inlair");
  ASSERT_EQ(Room(), "ho_inlair");
  ASSERT_FALSE(rt.scene().TakesInput("spr_inlair_skull")) << "behind the first door";
  Step();
  Stand();
  EXPECT_TRUE(Done("use_lvl4hoacorn1"));
  EXPECT_EQ(rt::At(rt::At(Records(), "win_inlair"), "panel_doors"), rt::Value::array({1, 0, 0, 0}));
  EXPECT_TRUE(rt.scene().TakesInput("spr_inlair_skull"));
  for (int n = 2; n <= 4; ++n) {
    Step();
    Stand();
  }
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    Step();
    Stand();
    EXPECT_TRUE(Done("use_lvl4hotree" + std::to_string(n)));
  }
  EXPECT_EQ(rt::At(rt::At(Records(), "win_inlair"), "panel_doors"), rt::Value::array({3, 3, 3, 3}));
  EXPECT_TRUE(rt.scene().TakesInput("spr_inlair_bottle")) << "the bag opened on the second stage";
  Step();
  Stand();
  EXPECT_TRUE(Done("win_inlair"));
  EXPECT_EQ(DialogPhase(), game::int_dialog_ho::Phase::Shown);
}

}  // namespace
