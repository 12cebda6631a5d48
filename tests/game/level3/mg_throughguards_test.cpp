// The way past the guards: the paths and routes, a walk to the next stage and a catch, the stage
// change, resets at stage 1 and later, skip and the win by play with what the town house gets,
// leaving halfway and a reload, damaged saved stages, and the replay from the extras room.
#include <string>
#include <vector>

#include "game/levels/level3/mg_throughguards/mg_throughguards.h"
#include "tests/game/level3/mg3_fixture.h"

namespace level3_test {
namespace {

using game::mg_throughguards;
using Point = mg_throughguards::Point;

// The table is indexed by stage minus 1 and path minus 1, so the third path of stage 1 takes
// times[0][2] = 9.0 s. Other tests wait by these totals, so a changed path must be followed
// through their delays too.
TEST(ThroughguardsRules, PathsWalkUpOrSidewaysInTheirTimes) {
  const double times[3][3] = {{5.0, 8.5, 9.0}, {8.0, 5.5, 6.0}, {8.0, 8.5, 4.0}};
  for (int s = 1; s <= 3; ++s)
    for (int w = 1; w <= 3; ++w) {
      const std::vector<Point>& q = mg_throughguards::Path(s, w);
      EXPECT_DOUBLE_EQ(mg_throughguards::WalkTimes(s, w).back(), times[s - 1][w - 1]) << s << " " << w;
      // The walk has one time more than the path has points, and the last entry is the total. The
      // size is a fatal check, while the loop below reads the points themselves.
      ASSERT_EQ(mg_throughguards::WalkTimes(s, w).size(), q.size() + 1);
      // All nine paths end on one shared exit point, (507, 149).
      EXPECT_DOUBLE_EQ(q.back().x, 507);
      EXPECT_DOUBLE_EQ(q.back().y, 71 + 78);
      for (size_t i = 1; i < q.size(); ++i) {
        // Up means a smaller y. Exact comparison works as a rule here: a leg that is diagonal,
        // goes down or has no length fails both conditions.
        const bool sideways = q[i].y == q[i - 1].y && q[i].x != q[i - 1].x;
        const bool up = q[i].x == q[i - 1].x && q[i].y < q[i - 1].y;
        EXPECT_TRUE(sideways || up) << "stage " << s << " path " << w << " leg " << i;
      }
    }
  // The result is 1 for left, 2 for up and 3 for right. The same numbers pick the girl's walking
  // picture, as the walk test below sees picture 2 on the way up.
  EXPECT_EQ(mg_throughguards::Direction({5, 5}, {1, 5}), 1);
  EXPECT_EQ(mg_throughguards::Direction({5, 5}, {5, 1}), 2);
  EXPECT_EQ(mg_throughguards::Direction({5, 5}, {9, 5}), 3);
}

TEST(ThroughguardsRules, GuardRoutesAreClosedLoopsInTheirLegTimes) {
  struct Case {
    int stage, guard;
    std::vector<double> legs;
  };
  const std::vector<Case> cases = {{1, 1, {7.2, 3.2, 3.2, 7.2}},
                                   {1, 2, {6.4, 3.2, 3.2, 6.4}},
                                   {2, 1, {4.8, 4.8}},
                                   {2, 2, {4.8, 4.8}},
                                   {2, 3, {4.0, 4.0, 4.0, 4.0}},
                                   {3, 1, {2.4, 4.8, 3.2, 3.2, 4.8, 2.4}},
                                   {3, 2, {2.4, 4.0, 2.4, 2.4, 4.0, 2.4}},
                                   {3, 3, {7.2, 7.2}},
                                   {3, 4, {4.8, 4.8}}};
  for (const Case& c : cases) {
    const auto& r = mg_throughguards::GuardRoute(c.stage, c.guard);
    // Both sizes must be fatal checks, since the loop below indexes the states by the expected
    // number of legs.
    ASSERT_EQ(r.points.size(), c.legs.size() + 1) << c.stage << " " << c.guard;
    ASSERT_EQ(r.states.size(), c.legs.size());
    EXPECT_DOUBLE_EQ(r.points.front().x, r.points.back().x);
    EXPECT_DOUBLE_EQ(r.points.front().y, r.points.back().y);
    for (size_t l = 0; l < c.legs.size(); ++l) {
      // LegTime counts legs from 1 while the states are indexed from 0, hence the added 1.
      EXPECT_NEAR(mg_throughguards::LegTime(r, static_cast<int>(l) + 1), c.legs[l], 1e-9) << c.stage << c.guard << l;
      // A leg's state is the number of the guard's picture, from 1 up to the pictures that guard
      // has.
      EXPECT_GE(r.states[l], 1);
      EXPECT_LE(r.states[l], r.pictures);
    }
  }
}

TEST(ThroughguardsRules, SavedRecordsAreRangeChecked) {
  // A valid record has skip as 0 or 1 and state as an array of exactly one whole number from 1 to
  // 4. Stage 4 is allowed because it is what a won way saves. Fractions, strings, a bare number
  // and a record without skip are refused.
  const std::vector<std::pair<rt::Value, bool>> cases = {
      {{{"skip", 0}, {"state", {1}}}, true},     {{{"skip", 1}, {"state", {4}}}, true},
      {{{"skip", 0}, {"state", {0}}}, false},    {{{"skip", 0}, {"state", {5}}}, false},
      {{{"skip", 0}, {"state", {2.5}}}, false},  {{{"skip", 0}, {"state", {"2"}}}, false},
      {{{"skip", 0}, {"state", {1, 2}}}, false}, {{{"skip", 0}, {"state", 2}}, false},
      {{{"skip", 2}, {"state", {1}}}, false},    {{{"state", {1}}}, false}};
  for (const auto& [rec, ok] : cases) EXPECT_EQ(mg_throughguards::ValidRecord(rec), ok) << rec.dump();
}

class GuardsBase : public Mg3Fixture {
 protected:
  mg_throughguards& M() { return *rt.modules().Get<mg_throughguards>("mg_throughguards"); }
  // The story plays on the "std" record and the extras room on "secret", so a replay test must
  // name its type or it reads the story's stage.
  rt::Value& Tg(const std::string& type = "std") { return Rec("win_throughguards", type); }
  int StageSaved(const std::string& type = "std") { return static_cast<int>(rt::Num(Tg(type)["state"][0])); }
  // The stage's patrols started afresh by a reset at stage 1: the next click comes 0.3 s after.
  void FreshPatrols() {
    // Call this at stage 1 only, as a reset at a later stage leads back to stage 1. The patrols
    // restart 0.3 s into the reset and input returns by 0.6 s, which gives each test the same
    // guard positions at its first click.
    rt.Call([&] { M().Reset(); });
    Let(0.6);
    ASSERT_FALSE(Locked());
  }
  void Choose(int way) {
    // A fatal check inside a helper leaves only the helper, so the test itself goes on after a
    // failed click. Input must be unlocked before the call.
    ASSERT_TRUE(Click("obj_throughguards_way_" + std::to_string(way)));
    ASSERT_TRUE(M().Walking());
  }
  // A safe path for each stage, chosen as soon as the stage takes input, walked to its exit.
  void PassStage(int stage) {
    // These paths are safe only at the moment each stage first takes input: stage 1 needs
    // FreshPatrols just before, and the later stages need the screen change to have just ended.
    // Waiting longer before the choice moves the guards and may get her caught.
    static const int kSafe[3] = {3, 1, 3};
    static const double kTimes[3] = {9.0, 8.0, 4.0};
    Choose(kSafe[stage - 1]);
    // The extra 0.01 s carries the clock past the arrival itself, so rounding can't leave the walk
    // unfinished.
    Let(kTimes[stage - 1] + 0.01);
    ASSERT_FALSE(M().Walking()) << "stage " << stage;
    // After the last stage there is no next one to wait for, so the caller has to let the win play
    // out itself.
    if (stage < 3) {
      ASSERT_EQ(StageSaved(), stage + 1);
      // The stage change takes one second, with the swap halfway, so the new guards have walked
      // about half a second when input returns.
      Let(1.0);
      ASSERT_FALSE(Locked());
    }
  }
  rt::Vec2 Pos(const std::string& name) { return O(name).Pos(); }
  void ExpectAt(const std::string& name, Point p) {
    EXPECT_NEAR(O(name).X(), p.x, 1e-6) << name;
    EXPECT_NEAR(O(name).Y(), p.y, 1e-6) << name;
  }
};

class GuardsTest : public GuardsBase {
 protected:
  // Starting the chapter is left to this class rather than its base, because the replay and back
  // key tests need a different setup first.
  void SetUp() override {
    GuardsBase::SetUp();
    StartChapter();
    Go("mg_throughguards");
    ASSERT_EQ(game::GetCurrentRoom(rt), "mg_throughguards");
  }
};

TEST_F(GuardsTest, EnteredAtStageOneWithItsGuardsWalking) {
  EXPECT_EQ(Tg()["state"], rt::Value::array({1}));
  EXPECT_EQ(Tg()["start"], 1);
  EXPECT_TRUE(M().Started());
  EXPECT_EQ(O(mg_throughguards::kGirl).Parent(), "obj_throughguards_stage_1");
  ExpectAt(mg_throughguards::kGirl, mg_throughguards::Start(1));
  EXPECT_EQ(O(mg_throughguards::kGirl).Z(), 32);
  // The later stages exist from the start and are hidden by alpha alone.
  EXPECT_EQ(O("obj_throughguards_stage_2").Alpha(), 0);
  EXPECT_TRUE(O("obj_throughguards_guard_1_1").Animating(rt::Prop::Pos));
  EXPECT_TRUE(O("obj_throughguards_guard_1_2").Animating(rt::Prop::Pos));
  EXPECT_EQ(O("anm_throughguards_guard_1_1_1").Alpha(), 1);
  EXPECT_TRUE(O("int_button_skip").Visible());
  EXPECT_EQ(rt.sound().IsPlaying(mg_throughguards::kEnv), true);
  EXPECT_FALSE(Locked());
}

TEST_F(GuardsTest, ASafeWalkPassesTheStageBehindTheBlackScreen) {
  FreshPatrols();
  Choose(3);
  // On the path's first point at once, and locked.
  ExpectAt(mg_throughguards::kGirl, mg_throughguards::Grid(8, 8));
  EXPECT_TRUE(Locked());
  EXPECT_EQ(O("anm_throughguards_girl_2").Alpha(), 1);
  // One second brings her exactly to the first corner, and the picture has already changed from up
  // to right.
  Let(1.0);
  ExpectAt(mg_throughguards::kGirl, mg_throughguards::Grid(8, 6));
  EXPECT_EQ(O("anm_throughguards_girl_2").Alpha(), 0);
  EXPECT_EQ(O("anm_throughguards_girl_3").Alpha(), 1);
  // The marked corner puts her under the crop layer.
  Let(6.0);
  EXPECT_EQ(O(mg_throughguards::kGirl).Parent(), "obj_throughguards_stage_1_crop");
  EXPECT_EQ(O(mg_throughguards::kGirl).Z(), 8);
  EXPECT_EQ(O("anm_throughguards_girl_1").Alpha(), 1);
  // The waits add up to 1.0 + 6.0 + 2.01 = 9.01 s, just past this path's 9.0 s. The new stage is
  // saved on arrival, before the screen has changed, and the old guards stop at the same time.
  Let(2.01);
  EXPECT_EQ(StageSaved(), 2);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(O("obj_throughguards_guard_1_1").Animating(rt::Prop::Pos));
  // Halfway through the change the girl and the path buttons move under stage 2 and its guards set
  // off, all while input is still locked.
  Let(0.5);
  EXPECT_EQ(O(mg_throughguards::kGirl).Parent(), "obj_throughguards_stage_2");
  ExpectAt(mg_throughguards::kGirl, mg_throughguards::Start(2));
  EXPECT_EQ(O("obj_throughguards_stage_2").Alpha(), 1);
  EXPECT_EQ(O("obj_throughguards_ways").Parent(), "obj_throughguards_stage_2");
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(O(mg_throughguards::Guard(2, n)).Animating(rt::Prop::Pos)) << n;
  EXPECT_TRUE(Locked());
  Let(0.5);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(mg_throughguards::kBlack).Alpha(), 0);
  EXPECT_EQ(O("anm_throughguards_girl_start").Alpha(), 1);
}

TEST_F(GuardsTest, ACaughtGirlStartsTheStageAgainAndTheGuardsWalkOn) {
  FreshPatrols();
  Choose(1);
  double walked = 0;
  // Small steps find the moment of the catch to within 0.01 s. The limit of 6 s lies beyond the
  // 5.0 s the whole path takes, so a walk that wrongly gets through ends the loop and fails the
  // check on the time walked.
  while (M().Walking() && walked < 6) {
    Let(0.01);
    walked += 0.01;
  }
  ASSERT_FALSE(M().Walking());
  ASSERT_LT(walked, 5.0) << "path 1 at this moment meets a guard";
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(O(mg_throughguards::kGirl).Animating(rt::Prop::Pos));
  const rt::Vec2 guard = Pos("obj_throughguards_guard_1_1");
  // The lock holds for one second after the catch: still there at 0.99 s, gone at 1.01 s with the
  // girl back at the start.
  Let(0.99);
  EXPECT_TRUE(Locked());
  Let(0.02);
  EXPECT_FALSE(Locked());
  ExpectAt(mg_throughguards::kGirl, mg_throughguards::Start(1));
  EXPECT_EQ(O(mg_throughguards::kGirl).Alpha(), 1);
  EXPECT_EQ(O(mg_throughguards::kGirl).Parent(), "obj_throughguards_stage_1");
  for (int d = 1; d <= 3; ++d) EXPECT_EQ(O(mg_throughguards::GirlWalk(d)).Alpha(), 0);
  // The guards went on meanwhile, and the stopped walk never passes the stage.
  EXPECT_NE(Pos("obj_throughguards_guard_1_1").x, guard.x);
  // Ten seconds outlast the longest walk of 9.0 s, so a leftover arrival of the stopped walk would
  // show up in the saved stage.
  Let(10);
  EXPECT_EQ(StageSaved(), 1);
}

TEST_F(GuardsTest, ResetAtStageOneRestartsThePatrolsOnly) {
  // Three seconds move the guards away from their first points, otherwise the return to them would
  // prove nothing.
  Let(3);
  rt.Call([&] { M().Reset(); });
  EXPECT_TRUE(Locked());
  // Guard 1 is on its first point exactly at 0.3 s; any later it has begun its first leg.
  Let(0.3);
  const auto& r = mg_throughguards::GuardRoute(1, 1);
  ExpectAt("obj_throughguards_guard_1_1", {r.points[0].x, r.points[0].y});
  EXPECT_EQ(O("anm_throughguards_guard_1_1_1").Alpha(), 1);
  EXPECT_TRUE(Locked());
  Let(0.31);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("obj_throughguards_guard_1_1").Alpha(), 1);
  EXPECT_EQ(StageSaved(), 1);
}

TEST_F(GuardsTest, ResetAtStageTwoGoesBackToStageOne) {
  FreshPatrols();
  PassStage(1);
  rt.Call([&] { M().Reset(); });
  // The saved stage drops to 1 at once, while the drawn stage follows only behind the black screen
  // about half a second later.
  EXPECT_EQ(StageSaved(), 1);
  EXPECT_TRUE(Locked());
  Let(0.51);
  EXPECT_EQ(O("obj_throughguards_stage_2").Alpha(), 0);
  EXPECT_EQ(O(mg_throughguards::kGirl).Parent(), "obj_throughguards_stage_1");
  ExpectAt(mg_throughguards::kGirl, mg_throughguards::Start(1));
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(O(mg_throughguards::Guard(2, n)).Animating(rt::Prop::Pos)) << n;
  EXPECT_TRUE(O(mg_throughguards::Guard(1, 2)).Animating(rt::Prop::Pos));
  Let(0.5);
  EXPECT_FALSE(Locked());
  // Played again from there.
  FreshPatrols();
  PassStage(1);
  EXPECT_EQ(StageSaved(), 2);
}

TEST_F(GuardsTest, SkipWinsAtOnceAndTheTownHouseOpensTheWayOn) {
  Let(1);
  rt.Call([&] { M().Skip(); });
  // Skipping saves the same stage 4 as a played win, and only the skip flag and the missing
  // noskipgames entry tell them apart.
  EXPECT_EQ(Tg()["state"], rt::Value::array({4}));
  EXPECT_EQ(Tg()["skip"], 1);
  EXPECT_EQ(Tg()["done"], 1);
  Let(2);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_infrontoftower");
  EXPECT_FALSE(Locked());
  EXPECT_EQ(State()["playedgames"]["win_throughguards"], 1);
  EXPECT_FALSE(State()["noskipgames"].contains("win_throughguards"));
  // The town house's steps wait for its next visit.
  EXPECT_TRUE(Exists("gmg_agonianhome_throughguards"));
  Go("rm_agonianhome");
  EXPECT_FALSE(Exists("gmg_agonianhome_throughguards"));
  EXPECT_TRUE(O("grm_agonianhome_infrontoftower").Input());
  EXPECT_TRUE(O("grm_agonianhome_infrontoftower").Visible());
  // A second skip or a reset of the won way does nothing.
  rt.Call([&] { M().Skip(); });
  rt.Call([&] { M().Reset(); });
  EXPECT_EQ(Tg()["state"], rt::Value::array({4}));
  // Entered again, the way is passed straight through.
  Go("mg_throughguards");
  Let(2);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_infrontoftower");
  EXPECT_FALSE(Locked());
}

TEST_F(GuardsTest, ThreeStagesPlayedWinWithoutTheSkip) {
  FreshPatrols();
  PassStage(1);
  PassStage(2);
  // The dogs are heard once stage 3 has begun.
  EXPECT_TRUE(rt.sound().IsPlaying(mg_throughguards::kDogsEnv));
  PassStage(3);
  EXPECT_EQ(Tg()["done"], 1);
  EXPECT_EQ(StageSaved(), 4);
  EXPECT_EQ(State()["noskipgames"]["win_throughguards"], 1);
  Let(2);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_infrontoftower");
  EXPECT_FALSE(Locked());
  // The patrols of the won way end with their legs.
  Let(8);
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(O(mg_throughguards::Guard(3, n)).Animating(rt::Prop::Pos)) << n;
}

TEST_F(GuardsTest, LeftAtStageTwoIsFoundAsLeftAndAReloadDrawsItAfresh) {
  FreshPatrols();
  PassStage(1);
  Go("rm_agonianhome");
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(O("int_button_skip").Visible());
  // Leaving the room doesn't stop the patrols, unlike the reload below, which starts only the
  // guards of the saved stage.
  EXPECT_TRUE(O(mg_throughguards::Guard(2, 1)).Animating(rt::Prop::Pos));
  Go("mg_throughguards");
  EXPECT_EQ(StageSaved(), 2);
  EXPECT_EQ(O(mg_throughguards::kGirl).Parent(), "obj_throughguards_stage_2");
  EXPECT_TRUE(O(mg_throughguards::Guard(2, 1)).Animating(rt::Prop::Pos));
  EXPECT_FALSE(Locked());
  ReloadChapter();
  EXPECT_EQ(game::GetCurrentRoom(rt), "mg_throughguards");
  EXPECT_EQ(StageSaved(), 2);
  EXPECT_EQ(O("obj_throughguards_stage_2").Alpha(), 1);
  ExpectAt(mg_throughguards::kGirl, mg_throughguards::Start(2));
  EXPECT_FALSE(O(mg_throughguards::Guard(1, 1)).Animating(rt::Prop::Pos));
  EXPECT_TRUE(O(mg_throughguards::Guard(2, 3)).Animating(rt::Prop::Pos));
  Choose(2);
}

TEST_F(GuardsTest, AWalkCutShortByLeavingEndsAtTheStartAndUnlocks) {
  FreshPatrols();
  Choose(3);
  // She is 2 s into a 9 s walk that would have passed. Leaving for another room gives that walk
  // up, whereas closing the game during a passing walk keeps its result.
  Let(2);
  Go("rm_agonianhome");
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(M().Walking());
  Let(10);
  EXPECT_EQ(StageSaved(), 1);
  Go("mg_throughguards");
  ExpectAt(mg_throughguards::kGirl, mg_throughguards::Start(1));
  EXPECT_EQ(O("anm_throughguards_girl_start").Alpha(), 1);
  EXPECT_FALSE(Locked());
  Choose(1);
}

// A walk's mark that it passes, written as it is chosen, agrees with where it ends: on every
// path of every stage at a few moments of the patrols.
TEST_F(GuardsTest, AWalkIsMarkedPassingExactlyWhenItReachesTheExit) {
  // Both counts must end above zero, or the comparison would have seen only one outcome in its 36
  // walks.
  int passing = 0, caught = 0;
  for (int stage = 1; stage <= 3; ++stage)
    for (double offset : {0.3, 1.1, 2.7, 4.4})
      for (int way = 1; way <= 3; ++way) {
        SCOPED_TRACE(testing::Message() << "stage " << stage << " at " << offset << " s, path " << way);
        // The record is rewritten before each reload, with the win cleared and the room put back,
        // because a passed stage 3 of an earlier round has won the way and led on.
        Tg()["state"] = rt::Value::array({stage});
        Tg()["done"] = 0;
        State()["progress"]["std"]["common"]["currentroom"] = "mg_throughguards";
        ReloadChapter();
        ASSERT_EQ(game::GetCurrentRoom(rt), "mg_throughguards");
        Let(offset);
        Choose(way);
        // The mark has to be read before any time passes, since it is removed when the walk ends.
        const bool marked = rt::Num(rt::At(Tg(), "passing")) == 1;
        // The full time of the path covers both outcomes, as a caught walk stops earlier.
        Let(mg_throughguards::WalkTimes(stage, way).back() + 0.01);
        EXPECT_EQ(StageSaved() > stage, marked);
        EXPECT_FALSE(Tg().contains("passing")) << "the mark goes with the walk's end";
        (marked ? passing : caught)++;
      }
  EXPECT_GT(passing, 0);
  EXPECT_GT(caught, 0);
}

// The game closed during the last stage's walk to the exit: after the restart the way is won.
TEST_F(GuardsTest, ClosingDuringTheLastWalkWinsAtTheRestart) {
  // Every delay is shorter than the 4.0 s of the last walk, so the reload always comes before the
  // arrival.
  for (double delay : {0.0, 0.5, 1.5, 3.9}) {
    SCOPED_TRACE(delay);
    Tg()["state"] = rt::Value::array({1});
    ReloadChapter();
    FreshPatrols();
    PassStage(1);
    PassStage(2);
    Choose(3);
    Let(delay);
    ReloadChapter();
    Let(2);
    EXPECT_EQ(Tg()["done"], 1);
    EXPECT_EQ(game::GetCurrentRoom(rt), "rm_infrontoftower");
    EXPECT_FALSE(Locked());
    // The finished round is won and stands in the next room, so both are undone for the next
    // delay.
    Tg()["done"] = 0;
    State()["progress"]["std"]["common"]["currentroom"] = "mg_throughguards";
  }
}

// A walk that meets a guard passes nothing, even if the game closes before she is caught.
TEST_F(GuardsTest, ClosingDuringAWalkThatIsCaughtKeepsTheStage) {
  FreshPatrols();
  Choose(1);
  // Path 1 meets a guard at this moment of the patrols, so no mark is written and the reload has
  // nothing to complete.
  EXPECT_FALSE(Tg().contains("passing"));
  Let(0.5);
  ReloadChapter();
  EXPECT_EQ(StageSaved(), 1);
  EXPECT_FALSE(Locked());
}

TEST_F(GuardsTest, DamagedSavedStagesStartFromStageOne) {
  // In order: below the range, above it, a string instead of an array, two entries, and an array
  // inside the array.
  const std::vector<rt::Value> bad = {rt::Value::array({0}), rt::Value::array({7}), "2", rt::Value::array({1, 1}),
                                      rt::Value::array({rt::Value::array({2})})};
  for (const rt::Value& state : bad) {
    Tg()["state"] = state;
    ReloadChapter();
    EXPECT_TRUE(Traced("[ mg_throughguards ] Load: the saved stage is damaged")) << state.dump();
    EXPECT_EQ(Tg()["state"], rt::Value::array({1})) << state.dump();
    EXPECT_EQ(game::GetCurrentRoom(rt), "mg_throughguards");
    EXPECT_EQ(O("obj_throughguards_stage_1").Alpha(), 1);
    EXPECT_FALSE(Locked());
  }
}

TEST_F(GuardsTest, AStageBeyondTheLastSavedUnwonWinsOnEntry) {
  // Stage 4 passes the range check but done isn't set, so entering the room has to complete the
  // win.
  Tg()["state"] = rt::Value::array({4});
  ReloadChapter();
  Let(2);
  EXPECT_EQ(Tg()["done"], 1);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_infrontoftower");
  EXPECT_FALSE(Locked());
}

// The back key pressed during the last walk waits for it: the win leads on to the place before the
// tower, where the key has nothing left to do, whenever in the walk it came.
class GuardsBackKeyTest : public GuardsBase, public ::testing::WithParamInterface<double> {};

TEST_P(GuardsBackKeyTest, TheKeyDuringTheWinningWalkOpensNothingOverTheNextRoom) {
  const double delay = GetParam();
  // The platform is set before the chapter starts, which is why this class doesn't build on
  // GuardsTest.
  rt.device().platform = "android";
  StartChapter();
  Go("mg_throughguards");
  FreshPatrols();
  PassStage(1);
  PassStage(2);
  auto menu_clicks = [&] {
    int n = 0;
    for (const auto& [m, p] : rt.bus().Sent()) n += m == game::ev::Event_ButtonMenu_Click;
    return n;
  };
  rt.bus().Record(true);
  Choose(3);
  Let(delay);
  rt.SendPlatform(rt::msg::kBackKey);
  EXPECT_TRUE(Locked());
  // Whatever the delay, this ends 7.01 s after the choice: for 2.5 s it waits another 1.51 s to
  // the arrival and 3 s for the win.
  Let(4.01 - delay + 3);
  EXPECT_EQ(Tg()["done"], 1);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_infrontoftower");
  EXPECT_EQ(menu_clicks(), 0) << "the options over the next room";
  auto* stack = rt.modules().Get<game::int_window>("int_window");
  ASSERT_NE(stack, nullptr);
  EXPECT_TRUE(stack->Stack().empty());
  EXPECT_FALSE(Locked());
  // The next press acts at once.
  rt.SendPlatform(rt::msg::kBackKey);
  Let(1.5);
  // Exactly one click also shows that the counter works, so the zero above means something.
  EXPECT_EQ(menu_clicks(), 1);
}

// The delays run from the instant of the choice to 0.01 s before the arrival at 4.0 s.
INSTANTIATE_TEST_SUITE_P(Delays, GuardsBackKeyTest, ::testing::Values(0.0, 1.0, 2.5, 3.99));

using GuardsReplayTest = GuardsBase;

TEST_F(GuardsReplayTest, ReplayStartsAtStageOneAndEndsWithTheResultWindow) {
  InMenuPlayed("throughguards");
  StartMgReplay("throughguards");
  EXPECT_EQ(Tg("secret")["state"], rt::Value::array({1}));
  EXPECT_FALSE(O("int_button_skip").Visible());
  EXPECT_TRUE(O("grm_throughguards_agonianhome").Input());
  FreshPatrols();
  Choose(3);
  // The waits are written out because PassStage checks the story's record, which a replay leaves
  // alone.
  Let(9.01);
  Let(1);
  EXPECT_EQ(StageSaved("secret"), 2);
  // Left at stage 2 and replayed again: stage 1 drawn from scratch.
  EndReplay();
  EXPECT_FALSE(O(mg_throughguards::Guard(2, 1)).Animating(rt::Prop::Pos));
  StartMgReplay("throughguards");
  EXPECT_EQ(StageSaved("secret"), 1);
  EXPECT_EQ(O("obj_throughguards_stage_2").Alpha(), 0);
  EXPECT_EQ(O(mg_throughguards::kGirl).Parent(), "obj_throughguards_stage_1");
  EXPECT_TRUE(O(mg_throughguards::Guard(1, 1)).Animating(rt::Prop::Pos));
  // A replay can't be skipped: the call leaves the stage as it was.
  rt.Call([&] { M().Skip(); });
  EXPECT_EQ(StageSaved("secret"), 1);
  FreshPatrols();
  Choose(3);
  Let(9.01);
  Let(1);
  Choose(1);
  Let(8.01);
  Let(1);
  Choose(3);
  Let(4.01);
  Let(1);
  EXPECT_EQ(Tg("secret")["done"], 1);
  EXPECT_TRUE(O("int_dialog_secretroom").Visible());
  // Winning the replay must not mark the story's own way as done. Asking for the key first keeps
  // the check from reading a record that isn't there.
  EXPECT_FALSE(Std().contains("win_throughguards") && rt::Num(Std()["win_throughguards"]["done"]) == 1);
}

}  // namespace
}  // namespace level3_test
