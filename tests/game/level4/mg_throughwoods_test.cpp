// The way through the woods: the grid, the steps and their times, saved routes' checks; planning
// with its locks and choices, the discarded full route, the walk to the goal and the win with what
// the place before the village gets, death on a deadly point and by a bear, resets, skip, leaving
// in the middle of a step, a walk or a death, reloads, damaged saves, and the replay from the
// extras room.
#include <string>
#include <vector>

#include "game/levels/level4/mg_throughwoods/mg_throughwoods.h"
#include "tests/game/level4/mg4b_fixture.h"

namespace level4_test {
namespace {

using game::mg_throughwoods;
using W = mg_throughwoods;
using Pt = mg_throughwoods::Point;

TEST(ThroughwoodsRules, GridNamesDeathsAndStepTimes) {
  int deadly = 0, points = 0;
  for (int r = 1; r <= 9; ++r)
    for (int c = 1; c <= W::Columns(r); ++c) {
      ++points;
      if (W::Deadly({c, r})) ++deadly;
    }
  EXPECT_EQ(points, 90);
  EXPECT_EQ(deadly, 37);
  EXPECT_FALSE(W::Deadly(W::kStartPoint));
  EXPECT_FALSE(W::Deadly(W::kGoal));
  EXPECT_TRUE(W::Deadly({2, 8}));
  EXPECT_EQ(W::Name({3, 9}), "D9");
  EXPECT_EQ(W::Name({8, 2}), "I2");
  EXPECT_EQ(W::Name({11, 1}), "M1");
  EXPECT_FALSE(W::OnGrid({9, 7})) << "rows 7 to 9 end at I";
  EXPECT_FALSE(W::OnGrid({3, 10}));
  EXPECT_DOUBLE_EQ(W::Screen(W::kGoal).x, 764);
  EXPECT_DOUBLE_EQ(W::Screen(W::kGoal).y, 125);
  for (int d = 1; d <= 9; ++d) {
    if (d == 5) continue;
    const Pt o = W::Offset(d);
    EXPECT_EQ(W::Direction({5, 5}, {5 + o.c, 5 + o.r}), d);
    EXPECT_EQ(std::string(W::TrailOf(d).picture) == "way_2", W::TrailOf(d).offset > 37) << d;
  }
  EXPECT_FALSE(W::Direction({5, 5}, {5, 5}));
  EXPECT_FALSE(W::Direction({5, 5}, {7, 5}));
  EXPECT_NEAR(W::StepTime({3, 9}, {3, 8}), 1.38, 1e-9);
  EXPECT_NEAR(W::StepTime({3, 8}, {3, 7}), 1.36, 1e-9);
  EXPECT_NEAR(W::StepTime({5, 5}, {6, 5}), 1.4, 1e-9);
  EXPECT_NEAR(W::StepTime({3, 9}, {4, 8}), 1.94, 0.01) << "68 by 69 px";
}

rt::Value Pts(const std::vector<Pt>& ps) {
  rt::Value v = rt::Value::array();
  for (const Pt& p : ps) v.push_back(rt::Value::array({p.c, p.r}));
  return v;
}
rt::Value Woods(const std::vector<Pt>& route, int walks = 0, const std::vector<Pt>& record = {}) {
  return rt::Value::array({static_cast<int>(route.size()), Pts(route), walks, Pts(record)});
}
rt::Value Rec(rt::Value state, rt::Value skip = 0) { return {{"skip", std::move(skip)}, {"state", std::move(state)}}; }

// A route of 22 points that snakes up from the start without meeting the goal.
std::vector<Pt> LongRoute() {
  std::vector<Pt> r;
  for (int c = 3; c <= 6; ++c) r.push_back({c, 9});
  for (int c = 6; c >= 1; --c) r.push_back({c, 8});
  for (int c = 1; c <= 8; ++c) r.push_back({c, 7});
  for (int c = 8; c >= 5; --c) r.push_back({c, 6});
  return r;
}

TEST(ThroughwoodsRules, SavedRoutesAreRangeChecked) {
  const Pt s = W::kStartPoint;
  std::vector<Pt> full = LongRoute();
  std::vector<Pt> too_long = full;
  too_long.push_back({5, 5});
  too_long.push_back({5, 4});
  too_long.push_back({5, 3});
  rt::Value bad_n = Woods({s, {3, 8}});
  bad_n[0] = 3;
  rt::Value half = Woods({s});
  half[0] = 1.5;
  rt::Value neg = Woods({s}, 0);
  neg[2] = -1;
  const std::vector<std::pair<rt::Value, bool>> cases = {{Rec(Woods({s})), true},
                                                         {Rec(Woods({s, {3, 8}, {4, 7}}, 2, {s, {3, 8}}), 1), true},
                                                         {Rec(Woods(full)), true},
                                                         {Rec(Woods(too_long)), false},
                                                         {Rec(bad_n), false},
                                                         {Rec(half), false},
                                                         {Rec(neg), false},
                                                         {Rec(Woods({{4, 9}})), false},     // not from the start
                                                         {Rec(Woods({s, {5, 8}})), false},  // no neighbour
                                                         {Rec(Woods({s, {3, 8}, {3, 9}})), false},  // back onto itself
                                                         {Rec(Woods({s, {3, 8}, {9, 8}})), false},  // off the grid
                                                         {Rec(Woods({s}, 1, std::vector<Pt>(24, s))), false},
                                                         {Rec(Woods({s}, 1, {s, {0, 3}})), false},
                                                         {Rec(Woods({s}), 2), false},
                                                         {Rec(rt::Value::array({1, Pts({s}), 0})), false},
                                                         {Rec("route"), false},
                                                         {{{"state", Woods({s})}}, false}};
  for (const auto& [rec, ok] : cases) EXPECT_EQ(W::ValidRecord(rec), ok) << rec.dump();
}

// Routes walked by the tests, as directions from the start.
const std::vector<int> kSafe = {3, 6, 3, 2, 2, 3, 3, 3};             // E8 F8 G7 G6 G5 H4 I3 J2
const std::vector<int> kDeadly = {2, 2, 2, 2, 2, 3, 3, 6, 6, 6, 6};  // D6 on the third step
const std::vector<int> kBear = {2, 3, 6, 3, 2, 3, 3, 3};             // bear 1 meets the hero on E7
constexpr double kSafeWalk = 1.9375 + 1.38 + 1.952 + 1.38 + 1.38 + 1.923 + 1.923 + 1.9375;

class WoodsBase : public Mg4bFixture {
 protected:
  mg_throughwoods& M() { return *rt.modules().Get<mg_throughwoods>("mg_throughwoods"); }
  rt::Value& Tw(const std::string& type = "ext") { return Rec("win_throughwoods", type); }
  int RouteSize(const std::string& type = "ext") { return static_cast<int>(rt::Num(Tw(type)["state"][0])); }
  bool Offered(int d) { return O(W::Choice(d)).Input() && O(W::Choice(d)).Alpha() == 1; }
  void Step(int d) {
    ASSERT_TRUE(Click(W::Choice(d))) << d;
    Let(0.41);
  }
  void Plan(const std::vector<int>& ds) {
    for (int d : ds) Step(d);
    Let(0.3);
    ASSERT_FALSE(Locked());
  }
  void Walk(const std::vector<int>& ds) {
    Plan(ds);
    ASSERT_TRUE(Click(W::kStart));
    ASSERT_TRUE(M().Walking());
  }
  bool Shown(const std::string& name) { return O(name).Alpha() > 0; }
};

class WoodsTest : public WoodsBase {
 protected:
  void SetUp() override {
    WoodsBase::SetUp();
    StartChapter();
    Go("mg_throughwoods");
    ASSERT_EQ(game::GetCurrentRoom(rt), "mg_throughwoods");
  }
  // A route written into the save, the chapter loaded again.
  void Saved(rt::Value state) {
    Tw()["state"] = std::move(state);
    ReloadChapter();
    ASSERT_EQ(game::GetCurrentRoom(rt), "mg_throughwoods");
  }
};

TEST_F(WoodsTest, EnteredAtTheStartWithItsNeighboursOffered) {
  EXPECT_EQ(Tw()["state"], Woods({W::kStartPoint}));
  EXPECT_EQ(Tw()["start"], 1);
  EXPECT_EQ(Tw()["skip"], 0);
  EXPECT_TRUE(O("int_button_skip").Visible());
  EXPECT_TRUE(rt.sound().IsPlaying(W::kEnv));
  EXPECT_FALSE(Locked());
  // C8, D8, E8, C9 and E9; C8 is deadly but offered; there is no row 10.
  for (int d : {1, 2, 3, 4, 6}) EXPECT_TRUE(Offered(d)) << d;
  for (int d : {7, 8, 9}) EXPECT_FALSE(Offered(d)) << d;
  EXPECT_FALSE(O(W::kStart).Input());
  EXPECT_EQ(O(W::Nod(W::kStartPoint)).Alpha(), 1);
  EXPECT_EQ(O(W::kChoose).X(), 353);
}

TEST_F(WoodsTest, AStepHoldsTheInputUntilItsGoalTestRan) {
  ASSERT_TRUE(Click(W::Choice(2)));
  EXPECT_TRUE(Locked());
  EXPECT_EQ(RouteSize(), 2);
  EXPECT_EQ(O(W::Label(1)).Text(), "D8");
  EXPECT_EQ(O(W::Nod({3, 8})).Alpha(), 1);
  // A hover meanwhile changes no node.
  rt.Call([&] { M().FocusNod(4, 1); });
  EXPECT_EQ(O(W::Nod({2, 9})).Alpha(), 0);
  Let(0.39);
  EXPECT_TRUE(Locked());
  Let(0.02);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(W::kChoose).Y(), 536);
  EXPECT_FALSE(Offered(8)) << "the start is on the route";
  EXPECT_TRUE(Offered(2));
  EXPECT_EQ(O(W::Label(1)).Alpha(), 1);
  EXPECT_EQ(O(W::Segment(1)).Alpha(), 0) << "the walk reveals the trail";
  EXPECT_EQ(O(W::SegmentPicture(1)).Picture(), "assets/levels/level4/mg_throughwoods/way");
  EXPECT_DOUBLE_EQ(O(W::SegmentPicture(1)).Angle(), 3.14);
}

TEST_F(WoodsTest, ChoicesStayOnTheGridAndOffTheRoute) {
  // At I8: J7, J8 and J9 do not exist, H8 is on the route.
  Saved(Woods({W::kStartPoint, {4, 9}, {5, 9}, {6, 9}, {7, 8}, {8, 8}}));
  for (int d : {1, 2, 7, 8}) EXPECT_TRUE(Offered(d)) << d;
  for (int d : {3, 4, 6, 9}) EXPECT_FALSE(Offered(d)) << d;
  EXPECT_EQ(O(W::Label(5)).Text(), "I8");
  EXPECT_EQ(O(W::Label(6)).Text(), "");
}

TEST_F(WoodsTest, ARouteFullWithoutTheGoalIsDiscarded) {
  Saved(Woods(LongRoute()));
  EXPECT_FALSE(Locked());
  // The 22nd step ends on F5: the reset sound, then the drawing 0.5 s later, the input back only then.
  ASSERT_TRUE(Click(W::Choice(2)));
  Let(0.41);
  EXPECT_EQ(RouteSize(), 1);
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/level3/mg_makepotion/audio/aud_resetmg"));
  EXPECT_TRUE(Locked());
  Let(0.45);
  EXPECT_TRUE(Locked());
  Let(0.1);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(W::Label(1)).Text(), "");
  EXPECT_EQ(O(W::kChoose).X(), 353);
  EXPECT_TRUE(Offered(2));
}

TEST_F(WoodsTest, AGoalReachedByTheLastStepIsReadyAndAStepOnFromItDiscardsTheRoute) {
  // Up the D column, then snaking through rows 1 to 3 to I1, next to the goal.
  std::vector<Pt> r;
  for (int row = 9; row >= 1; --row) r.push_back({3, row});
  for (int c = 4; c <= 7; ++c)
    for (int k = 0; k < 3; ++k) r.push_back({c, c % 2 == 0 ? 1 + k : 3 - k});
  r.push_back({8, 1});
  ASSERT_EQ(r.size(), 22u);
  Saved(Woods(r));
  Step(9);
  Let(0.3);
  EXPECT_EQ(RouteSize(), 23);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O(W::kStart).Input());
  EXPECT_EQ(O(W::Label(22)).Text(), "J2");
  // On from the goal: the start button goes off and the route is discarded.
  ASSERT_TRUE(Click(W::Choice(6)));
  Let(0.41);
  EXPECT_FALSE(O(W::kStart).Input());
  EXPECT_EQ(RouteSize(), 1);
  EXPECT_TRUE(Locked());
  Let(0.51);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(W::Label(22)).Text(), "");
}

TEST_F(WoodsTest, ASafeWalkWinsAndOpensTheWayToTheSource) {
  for (size_t i = 0; i + 1 < kSafe.size(); ++i) Step(kSafe[i]);
  ASSERT_TRUE(Click(W::Choice(kSafe.back())));
  Let(0.41);
  EXPECT_TRUE(Locked()) << "the start glow fades in first";
  Let(0.3);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O(W::kStart).Input());
  EXPECT_EQ(O(W::kStartOn).Alpha(), 1);
  EXPECT_TRUE(Offered(4)) << "the choices stay offered at the goal";
  ASSERT_TRUE(Click(W::kStart));
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(rt.sound().IsPlaying(W::kWalkSound));
  EXPECT_TRUE(O(W::Bear(1)).Animating(rt::Prop::X));
  EXPECT_EQ(Tw()["state"][2], 1);
  Let(kSafeWalk / 2);
  EXPECT_TRUE(M().Walking());
  EXPECT_EQ(O(W::CrossOut(1)).Alpha(), 1);
  EXPECT_EQ(O(W::Segment(1)).Alpha(), 1);
  Let(kSafeWalk / 2 + 0.02);
  EXPECT_FALSE(M().Walking());
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Tw()["state"][3].size(), 9u) << "the start and eight targets";
  EXPECT_EQ(Tw()["done"], 0);
  Let(1);
  EXPECT_EQ(Tw()["done"], 1);
  EXPECT_EQ(State()["noskipgames"]["win_throughwoods"], 1);
  EXPECT_EQ(State()["playedgames"]["win_throughwoods"], 1);
  EXPECT_EQ(State()["achiev"]["one_mg_without_skip"][0], 1);
  EXPECT_EQ(State()["start_room"], rt::Value::array()) << "the visit's time is no longer counted";
  Let(2);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_lvl4source");
  EXPECT_FALSE(Locked());
  // The bears end with the closed room; the place before the village changes on its next visit.
  EXPECT_FALSE(O(W::Bear(2)).Animating(rt::Prop::X));
  EXPECT_TRUE(Exists(W::kHomeGate));
  Go("rm_nearvillage");
  EXPECT_FALSE(Exists(W::kHomeGate));
  EXPECT_TRUE(O(W::kSourceGate).Input());
  EXPECT_EQ(O(W::kSourceGate).Alpha(), 1);
  // A reset or skip of the won way does nothing.
  rt.Call([&] { M().Reset(); });
  rt.Call([&] { M().Skip(); });
  EXPECT_EQ(Tw()["skip"], 0);
  // Entered after a reload, the won way shows its win and offers no choice.
  ReloadChapter();
  Go("mg_throughwoods");
  EXPECT_EQ(O(W::kWinPicture).Alpha(), 1);
  EXPECT_FALSE(O(W::kChoose).Input());
  EXPECT_NEAR(O(W::kHero).X(), 764, 1e-6);
  EXPECT_EQ(Tw()["done"], 1);
  EXPECT_FALSE(Locked());
}

TEST_F(WoodsTest, ADeadlyPointEndsTheWalkOnArrivalAndItsRecordStays) {
  Walk(kDeadly);
  Let(4.1);
  EXPECT_TRUE(M().Walking());
  Let(0.04);
  EXPECT_FALSE(M().Walking());
  EXPECT_EQ(M().CurWay(), 3);
  EXPECT_NEAR(O(W::kHero).X(), 353, 1e-6);
  EXPECT_NEAR(O(W::kHero).Y(), 399, 1e-6) << "on the deadly point";
  EXPECT_EQ(RouteSize(), 1);
  EXPECT_TRUE(Locked());
  Let(0.95);
  EXPECT_TRUE(Locked());
  Let(0.1);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Tw()["state"][3], Pts({W::kStartPoint, {3, 8}, {3, 7}, {3, 6}}));
  EXPECT_EQ(O(W::kWayPoints).Alpha(), 1);
  EXPECT_EQ(O(W::Marker(4)).Picture(), "assets/levels/level4/mg_throughwoods/stop");
  EXPECT_EQ(O(W::Marker(3)).Picture(), "assets/levels/level4/mg_throughwoods/way_cell");
  EXPECT_EQ(O(W::Marker(1)).Alpha(), 0);
  EXPECT_EQ(O(W::Marker(5)).Alpha(), 0);
  EXPECT_EQ(O(W::CrossOut(1)).Alpha(), 0) << "cross-outs go with the redraw";
  EXPECT_NEAR(O(W::kHero).Y(), 605, 1e-6);
  EXPECT_EQ(O(W::Bear(1)).X(), 507);
  EXPECT_EQ(O(W::Bear(2)).Scale().x, -1);
  EXPECT_FALSE(O(W::kStart).Input());
  EXPECT_TRUE(Offered(2));
  EXPECT_FALSE(O(W::kStopFx).Visible());
  // The next walk hides the old record 0.3 s after its start.
  Walk(kSafe);
  Let(0.31);
  EXPECT_EQ(O(W::Marker(4)).Alpha(), 0);
  EXPECT_EQ(Tw()["state"][2], 2);
}

TEST_F(WoodsTest, ABearsTouchEndsTheWalkAtOnceWithTheStopOnTheStepsTarget) {
  Walk(kBear);
  Let(3.3);
  EXPECT_FALSE(M().Walking()) << "met before the step to E7 arrived";
  EXPECT_EQ(M().CurWay(), 2);
  EXPECT_NE(O(W::kHero).X(), 421);
  Let(1.1);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Tw()["state"][3].back(), rt::Value::array({4, 7}));
  EXPECT_EQ(O(W::Marker(3)).Picture(), "assets/levels/level4/mg_throughwoods/stop");
  EXPECT_EQ(RouteSize(), 1);
}

TEST_F(WoodsTest, ResetsClearWhatThereIsAndNothingElse) {
  // Neither: nothing changes.
  rt.Call([&] { M().Reset(); });
  EXPECT_FALSE(Locked());
  // A record alone: its layer fades, without lock.
  Walk(kDeadly);
  Let(5.2);
  ASSERT_FALSE(Locked());
  rt.Call([&] { M().Reset(); });
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Tw()["state"][2], 0);
  EXPECT_EQ(Tw()["state"][3], rt::Value::array());
  Let(0.5);
  EXPECT_EQ(O(W::kWayWrong).Alpha(), 0);
  // Route and record: locked for 0.5 s, then neither shown.
  Walk(kDeadly);
  Let(5.2);
  Step(2);
  rt.Call([&] { M().Reset(); });
  EXPECT_TRUE(Locked());
  EXPECT_EQ(RouteSize(), 1);
  Let(0.51);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(W::Label(1)).Text(), "");
  EXPECT_EQ(O(W::Marker(2)).Alpha(), 0);
  EXPECT_TRUE(Offered(2));
  // A reset at the goal turns the start button off.
  Plan(kSafe);
  rt.Call([&] { M().Reset(); });
  EXPECT_FALSE(O(W::kStart).Input());
  Let(0.6);
  EXPECT_EQ(O(W::kStartOn).Alpha(), 0);
  EXPECT_FALSE(Locked());
}

TEST_F(WoodsTest, SkipShowsTheHeroAtTheGoalAndWinsWithoutTheNoSkipCount) {
  Step(2);
  rt.Call([&] { M().Skip(); });
  EXPECT_EQ(Tw()["skip"], 1) << "before any animation";
  EXPECT_TRUE(Locked());
  Let(1.01);
  EXPECT_NEAR(O(W::kHero).X(), 764, 1e-6);
  EXPECT_EQ(Tw()["done"], 0);
  Let(1);
  EXPECT_EQ(Tw()["done"], 1);
  EXPECT_EQ(RouteSize(), 2) << "the route is left as it was";
  EXPECT_FALSE(State()["noskipgames"].contains("win_throughwoods"));
  EXPECT_EQ(State()["playedgames"]["win_throughwoods"], 1);
  Let(2);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_lvl4source");
  EXPECT_FALSE(Locked());
}

TEST_F(WoodsTest, ASkipWhoseWinWasCutShortWinsOnTheNextEntry) {
  rt.Call([&] { M().Skip(); });
  Let(0.3);
  EXPECT_EQ(Tw()["done"], 0);
  // Entered again (the reload settles for 2 s), the win runs at once and ends once.
  ReloadChapter();
  EXPECT_EQ(Tw()["done"], 1);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_lvl4source");
  EXPECT_EQ(State()["playedgames"]["win_throughwoods"], 1);
  EXPECT_FALSE(State()["noskipgames"].contains("win_throughwoods"));
  EXPECT_FALSE(Locked());
}

// Leaving in the middle of an action: nothing of it runs on, the input is free at once and the
// controls take input on the return.
TEST_F(WoodsTest, LeavingMidActionStopsItsTimersAndFreesTheInput) {
  struct Case {
    const char* what;
    std::vector<int> route;  // planned before; walked when `walk` is set
    bool walk;
    double after;  // seconds into the action
    int route_after;
  };
  const std::vector<Case> cases = {
      {"a step", {}, false, 0.1, 2}, {"a walk", kSafe, true, 5, 9}, {"a death", kDeadly, true, 4.5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt.Call([&] { M().Reset(); });
    Let(0.6);
    if (c.walk) {
      Walk(c.route);
    } else {
      ASSERT_TRUE(Click(W::Choice(2)));
    }
    Let(c.after);
    ASSERT_TRUE(Locked());
    Go("rm_nearvillage");
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(M().Busy());
    EXPECT_FALSE(rt.clock().TimerRunning(W::kTimerCheck));
    EXPECT_FALSE(O(W::kHero).Animating(rt::Prop::Pos));
    EXPECT_FALSE(O(W::Bear(1)).Animating(rt::Prop::X));
    EXPECT_FALSE(rt.sound().IsPlaying(W::kWalkSound));
    Let(20);
    EXPECT_EQ(Tw()["done"], 0);
    EXPECT_EQ(RouteSize(), c.route_after);
    Go("mg_throughwoods");
    EXPECT_FALSE(Locked());
    EXPECT_NEAR(O(W::kHero).X(), 353, 1e-6);
    EXPECT_EQ(O(W::kChoose).Alpha(), 1);
    EXPECT_EQ(O(W::kStart).Input(), c.route_after == 9);
    EXPECT_TRUE(Click(W::Choice(c.route_after == 9 ? 4 : 3)));
    Let(0.8);
  }
}

TEST_F(WoodsTest, LeftAndReloadedTheRouteAndTheRecordAreDrawnAsLeft) {
  Walk(kDeadly);
  Let(5.2);
  Plan(kSafe);
  Go("rm_nearvillage");
  Go("mg_throughwoods");
  EXPECT_EQ(RouteSize(), 9);
  EXPECT_EQ(O(W::Label(8)).Text(), "J2");
  EXPECT_EQ(O(W::Nod({6, 7})).Alpha(), 1);
  EXPECT_EQ(O(W::Marker(4)).Alpha(), 1);
  EXPECT_TRUE(O(W::kStart).Input());
  ReloadChapter();
  ASSERT_EQ(game::GetCurrentRoom(rt), "mg_throughwoods");
  EXPECT_EQ(O(W::Label(8)).Text(), "J2");
  EXPECT_EQ(O(W::Marker(4)).Picture(), "assets/levels/level4/mg_throughwoods/stop");
  EXPECT_EQ(O(W::kWayPoints).Alpha(), 1);
  // A saved route that ends at the goal is walked after the reload without a reset.
  EXPECT_TRUE(O(W::kStart).Input());
  ASSERT_TRUE(Click(W::kStart));
  Let(kSafeWalk + 1.1);
  EXPECT_EQ(Tw()["done"], 1);
}

TEST_F(WoodsTest, DamagedSavedRoutesStartFromTheStartBoard) {
  rt::Value wrong_n = Woods({W::kStartPoint, {3, 8}});
  wrong_n[0] = 5;
  const std::vector<rt::Value> bad = {Woods({{5, 5}}),
                                      wrong_n,
                                      Woods({W::kStartPoint, {3, 7}}),
                                      Woods({W::kStartPoint}, -2),
                                      Woods({W::kStartPoint}, 1, std::vector<Pt>(30, W::kStartPoint)),
                                      rt::Value::array({25}),
                                      "D9"};
  for (const rt::Value& state : bad) {
    SCOPED_TRACE(state.dump());
    rt.trace().TakeNew();
    Saved(state);
    bool traced = false;
    for (const std::string& l : rt.trace().TakeNew())
      if (l.find("[ mg_throughwoods ] Load: the saved route is damaged") != std::string::npos) traced = true;
    EXPECT_TRUE(traced);
    EXPECT_EQ(Tw()["state"], Woods({W::kStartPoint}));
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(Offered(2));
  }
  // One step past a goal that the last step reached, saved before the goal test ran: discarded.
  std::vector<Pt> past = LongRoute();
  past.push_back({5, 5});
  past.push_back({5, 4});
  Saved(Woods(past));
  EXPECT_EQ(Tw()["state"], Woods({W::kStartPoint}));
  Step(2);
  EXPECT_EQ(RouteSize(), 2);
}

using WoodsReplayTest = WoodsBase;

TEST_F(WoodsReplayTest, AReplayStartsEmptyAndEndsWithTheResultWindow) {
  InMenuPlayed("throughwoods");
  StartMgReplay("throughwoods");
  EXPECT_EQ(Tw("secret")["state"], Woods({W::kStartPoint}));
  EXPECT_FALSE(O("int_button_skip").Visible());
  EXPECT_TRUE(O("grm_throughwoods_nearvillage").Input());
  Walk(kSafe);
  Let(kSafeWalk + 1.1);
  EXPECT_EQ(Tw("secret")["done"], 1);
  EXPECT_TRUE(O("int_dialog_secretroom").Visible());
  EXPECT_FALSE(State()["noskipgames"].contains("win_throughwoods"));
  EXPECT_FALSE(State()["progress"].contains("ext") && State()["progress"]["ext"].contains("win_throughwoods"));
  EndReplay();
  StartMgReplay("throughwoods");
  EXPECT_EQ(Tw("secret")["state"], Woods({W::kStartPoint}));
  EXPECT_EQ(O(W::Bear(1)).X(), 507);
  EXPECT_EQ(O(W::Bear(2)).X(), 412);
  EXPECT_FALSE(O(W::Bear(2)).Animating(rt::Prop::X));
  EXPECT_NEAR(O(W::kHero).X(), 353, 1e-6);
  EXPECT_EQ(O(W::kWinPicture).Alpha(), 0);
  EXPECT_TRUE(Offered(2));
  rt.Call([&] { M().Skip(); });
  EXPECT_FALSE(Locked()) << "no skip in a replay";
}

}  // namespace
}  // namespace level4_test
