// The tower's lens puzzle: its rules (positions, angles, layers and the win windows), played by
// dragging to its win, skipped, reset, left halfway and continued, and read back from saves.
#include "game/levels/level3/rm_vitalitytower/smalltable.h"

#include <cmath>

#include "tests/game/level3/tower_fixture.h"

namespace level3_test {
namespace {

using game::smalltable;
using Positions = smalltable::Positions;

// ------------------------------------------------------------------------------ the rules

TEST(SmallTableRules, APointerBeyondEitherEndStopsTheTumblerThere) {
  // The pointer is measured from the close-up's origin, and one axis counts for each tumbler: x
  // for 1 and 2, y for 3 and 4. The last row shows it, where an x of 999 does not disturb tumbler
  // 4.
  struct Row {
    int tumbler;
    rt::Vec2 p;
    double pos;
  };
  // Positions are cut down to whole hundredths, not rounded. Tumbler 2 runs from 124 to 190, so a
  // pointer at 137 is 13 of 66 units along, 0.197, and reads 0.19. Tumbler 1 at 174 is 40 of 66,
  // 0.606, and reads 0.6.
  const Row rows[] = {{1, {100, 0}, 0}, {1, {134, 0}, 0},    {1, {167, 0}, 0.5},  {1, {174, 0}, 0.6},
                      {1, {300, 0}, 1}, {2, {124, 0}, 0},    {2, {137, 0}, 0.19}, {2, {190, 0}, 1},
                      {3, {0, 88}, 0},  {3, {0, 124}, 0.5},  {3, {0, 500}, 1},    {4, {0, 162}, 1},
                      {4, {0, 60}, 0},  {4, {999, 128}, 0.5}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "tumbler " << r.tumbler << " at " << r.p.x << ", " << r.p.y);
    EXPECT_DOUBLE_EQ(smalltable::PositionAt(r.tumbler, r.p), r.pos);
  }
  // Tumblers 1 and 4 turn from +range to -range, 2 and 3 the other way; all stand straight at 0.5.
  EXPECT_DOUBLE_EQ(smalltable::Angle(1, 0), 0.5);
  EXPECT_DOUBLE_EQ(smalltable::Angle(1, 1), -0.5);
  EXPECT_DOUBLE_EQ(smalltable::Angle(2, 0), -0.6);
  EXPECT_DOUBLE_EQ(smalltable::Angle(3, 1), 0.7);
  for (int n = 1; n <= 4; ++n) EXPECT_NEAR(smalltable::Angle(n, 0.5), 0, 1e-12) << n;
}

TEST(SmallTableRules, TheLayersStandWhereTheirRangesPutThem) {
  struct Row {
    const char* what;
    Positions s;
    int layer;
    smalltable::Layer want;
  };
  // At the start all four positions are 0.5, so s2 + s4 is exactly 1 and layer 2 already stands at
  // the end of its range. In the beyond row the sum is 1.8, and layer 2 must therefore give the
  // same values as in the start row. For layer 3, s2 + s4 / 2 is 0.75 at the start and 1.35
  // beyond, so its values differ.
  const Row rows[] = {
      {"start", smalltable::tumbl_start, 1, {0.9, 1.5, -18, -15}},
      {"start", smalltable::tumbl_start, 2, {0.88, -1.5, -3, 11}},
      {"start", smalltable::tumbl_start, 3, {1.1, -0.4, 9, 5}},
      {"target", smalltable::tumbl_win, 1, {1.0, 0.06, 0, 0}},
      {"target", smalltable::tumbl_win, 2, {1.06, -0.06, 0, 9}},
      {"target", smalltable::tumbl_win, 3, {1.0, 0.0, 0, 1}},
      // s2 + s4 above 1 and s2 + s4 / 2 above 1 stop at the ends of their ranges.
      {"beyond", {0.5, 0.9, 0.5, 0.9}, 2, {0.88, -1.5, -3, 11}},
      {"beyond", {0.5, 0.9, 0.5, 0.9}, 3, {1.1, 0.4, 21, 10}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.what << " layer " << r.layer);
    const smalltable::Layer l = smalltable::LayerAt(r.layer, r.s);
    EXPECT_NEAR(l.scale, r.want.scale, 1e-9);
    EXPECT_NEAR(l.ang, r.want.ang, 1e-9);
    EXPECT_EQ(l.x, r.want.x);
    EXPECT_EQ(l.y, r.want.y);
  }
}

TEST(SmallTableRules, EachTumblerWinsWithinItsWindowBoundsIncluded) {
  struct Row {
    int tumbler;
    int hundredths;
    bool wins;
  };
  // Values are kept as whole hundredths so that each pair sits right on either side of a bound:
  // tumbler 1 wins from 0.45 to 0.75 and fails at 0.44 and 0.76. For tumblers 2 and 3 a position
  // of 0.05 is already outside.
  const Row rows[] = {{1, 45, true}, {1, 44, false}, {1, 75, true},  {1, 76, false}, {2, 5, false},
                      {2, 6, true},  {2, 35, true},  {2, 36, false}, {3, 5, false},  {3, 35, true},
                      {4, 55, true}, {4, 54, false}, {4, 85, true},  {4, 86, false}};
  for (const Row& r : rows) {
    // The other three tumblers stay on their targets, so the result depends on the one being
    // moved.
    Positions s = smalltable::tumbl_win;
    s[static_cast<size_t>(r.tumbler - 1)] = r.hundredths / 100.0;
    EXPECT_EQ(smalltable::Solved(s), r.wins) << "tumbler " << r.tumbler << " at " << r.hundredths;
  }
  EXPECT_FALSE(smalltable::Solved(smalltable::tumbl_start)) << "the start is no solution";
}

// ------------------------------------------------------------------------------ played

class LensTest : public TowerTest {
 protected:
  // The box opened with the hairpin, the small table open.
  void Playable(std::vector<std::string> done = {}) {
    done.push_back("get_hairpin");
    done.push_back("use_hairpin");
    Here(done);
    Zoom("zz_smalltable");
  }
  // Rec gives the live record, so a test can write a save through it before the room is entered.
  // State returns a copy, which has to be fetched again after every move.
  rt::Value& Rec() { return Std()["win_smalltable"]; }
  rt::Value State() { return Rec()["state"]; }
  static rt::Value List(const Positions& s) { return rt::Value::array({s[0], s[1], s[2], s[3]}); }
  // The pointer of the target position of each tumbler, from the close-up's origin.
  static rt::Vec2 TargetPoint(int n) {
    // These points land inside the win windows but not all on the target itself: 138 puts tumbler
    // 2 at 0.21 where the target is 0.2. That small difference lets the tests tell a kept position
    // from one that was snapped.
    const std::array<rt::Vec2, 4> kAt = {{{174, 0}, {138, 0}, {0, 103}, {0, 142}}};
    return kAt[static_cast<size_t>(n - 1)];
  }
};

TEST_F(LensTest, TurningTheFourTumblersIntoTheirWindowsFreesTheLens) {
  Playable();
  EXPECT_EQ(State(), List(smalltable::tumbl_start));
  EXPECT_TRUE(O("int_button_reset").Visible());
  for (int n = 1; n <= 3; ++n) Turn(n, TargetPoint(n));
  EXPECT_FALSE(Locked()) << "three tumblers are no win";
  EXPECT_DOUBLE_EQ(State()[0].get<double>(), 0.6);
  EXPECT_NEAR(O(smalltable::Tumbler(1)).Angle(), smalltable::Angle(1, 0.6), 1e-9);
  EXPECT_EQ(O("spr_smalltable_picture_1").X(), smalltable::LayerAt(1, Lens().Current()).x);
  Turn(4, TargetPoint(4));
  EXPECT_TRUE(Locked()) << "held until the win is recorded";
  EXPECT_EQ(rt.device().drag_mode, "drag");
  EXPECT_EQ(State(), List(smalltable::tumbl_win)) << "the solved positions snap to the target";
  rt.Settle(10);
  EXPECT_TRUE(Done("win_smalltable"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_smalltable") << "the close-up stays open";
  EXPECT_TRUE(O("spr_smalltable_lvl3lense").Input());
  EXPECT_FALSE(O("obj_smalltable_game").Input());
  EXPECT_EQ(O("anm_smalltable_win_mmg").Frame(), 60);
  EXPECT_EQ(O("spr_vitalitytower_table_lense_open").Alpha(), 1);
  EXPECT_FALSE(Exists("spr_vitalitytower_table_game"));
  // Only a win without a skip is counted here; the skip test expects the entry to be absent
  // altogether.
  EXPECT_EQ(rt::Num(rt.State()["noskipgames"]["win_smalltable"]), 1);
  EXPECT_FALSE(O("int_button_skip").Visible());
  // Reopened after the win: no puzzle buttons, the lined-up picture, the lens to take.
  Unzoom();
  Zoom("zz_smalltable");
  EXPECT_FALSE(O("int_button_skip").Visible());
  EXPECT_EQ(O("spr_smalltable_picture_win").Alpha(), 0.5);
  EXPECT_EQ(O("spr_smalltable_picture_2").Alpha(), 0);
  EXPECT_TRUE(Click("spr_smalltable_lvl3lense"));
  EXPECT_TRUE(Done("get_lvl3lense"));
}

TEST_F(LensTest, OnlyASidewaysMoveTicksTheSlider) {
  Playable();
  const std::string tick = "assets/levels/level3/rm_vitalitytower/audio/aud_moveslider_";
  // The four slider sounds are added up, so the count does not depend on which one a move happens
  // to play.
  auto ticks = [&] {
    int n = 0;
    for (int k = 1; k <= 4; ++k) n += Plays(tick + std::to_string(k));
    return n;
  };
  rt.input().Press(smalltable::Tumbler(3));
  const rt::Vec2 from = rt.input().Pointer();
  rt.input().MoveTo({from.x, OnTable(0, 150).y});
  EXPECT_EQ(ticks(), 0) << "a move straight down turns tumbler 3 silently";
  // Tumbler 3 runs along y from 88 to 124 at its middle, 72 units in all. Moving to 150 is 62 of
  // 72, 0.861, cut to 0.86.
  EXPECT_DOUBLE_EQ(State()[2].get<double>(), 0.86);
  rt.input().MoveTo({from.x + 12, OnTable(0, 150).y});
  EXPECT_EQ(ticks(), 1);
  rt.input().ReleaseHere();
  EXPECT_EQ(Lens().cur_tumbler, 0);
}

TEST_F(LensTest, TheSkipLinesThePictureUpAndWinsWithoutCounting) {
  Playable();
  rt.Call([&] { Tower().MiniGame("zz_smalltable")->Skip(); });
  EXPECT_TRUE(Locked());
  // The skip mark and the solved positions are stored at once, before the tumblers and the picture
  // have finished moving. The checks after it follow that movement: the tumblers are in place by
  // 0.31 seconds and the picture has changed over by about one second.
  EXPECT_EQ(rt::Num(Rec()["skip"]), 1);
  EXPECT_EQ(State(), List(smalltable::tumbl_win));
  rt.Advance(0.31);
  EXPECT_NEAR(O(smalltable::Tumbler(2)).Angle(), smalltable::Angle(2, 0.2), 1e-9);
  rt.Advance(0.7);
  EXPECT_NEAR(O("spr_smalltable_picture_win").Alpha(), 0.5, 1e-9);
  EXPECT_NEAR(O("spr_smalltable_picture_1").Alpha(), 0, 1e-9);
  // A second skip or a reset while it runs changes nothing.
  rt.Call([&] { Tower().MiniGame("zz_smalltable")->Skip(); });
  rt.Call([&] { Tower().MiniGame("zz_smalltable")->Reset(); });
  rt.Settle(10);
  EXPECT_TRUE(Done("win_smalltable"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(rt.State()["noskipgames"].contains("win_smalltable"));
  EXPECT_TRUE(O("spr_smalltable_lvl3lense").Input());
}

TEST_F(LensTest, TheResetTurnsEveryMovedTumblerHomeAndDoesNothingAtTheStart) {
  Playable();
  rt.Call([&] { Tower().MiniGame("zz_smalltable")->Reset(); });
  EXPECT_FALSE(Locked()) << "nothing to reset";
  EXPECT_FALSE(Played("assets/levels/level3/rm_vitalitytower/audio/aud_moveslider_1"));
  // Tumbler 1 goes to 1 and tumbler 3 to 0, both outside their win windows, so these turns cannot
  // solve the puzzle before the reset.
  Turn(1, {200, 0});
  Turn(3, {0, 88});
  rt.Call([&] { Tower().MiniGame("zz_smalltable")->Reset(); });
  EXPECT_TRUE(Locked());
  // The stored positions are back at the start while the tumblers are still turning and the input
  // is locked. The angles only reach 0 afterwards, which is where position 0.5 stands for every
  // tumbler.
  EXPECT_EQ(State(), List(smalltable::tumbl_start));
  rt.Advance(0.6);
  EXPECT_FALSE(Locked());
  for (int n = 1; n <= 4; ++n) EXPECT_NEAR(O(smalltable::Tumbler(n)).Angle(), 0, 1e-9) << n;
  EXPECT_EQ(O("spr_smalltable_picture_3").Y(), 5);
  // The tumblers take input again after the reset.
  Turn(2, {190, 0});
  EXPECT_DOUBLE_EQ(State()[1].get<double>(), 1);
}

TEST_F(LensTest, LeftHalfwayThePositionsStayForTheNextOpeningAndTheNextLoad) {
  Playable();
  Turn(1, TargetPoint(1));
  Turn(2, TargetPoint(2));
  const size_t events = rt.device().analytics.size();
  // The press is never released, so closing the table has to end the drag itself. Otherwise
  // cur_tumbler would still name tumbler 3 at the next opening.
  rt.input().Press(smalltable::Tumbler(3));
  Unzoom();  // closed while a tumbler is held
  EXPECT_EQ(Lens().cur_tumbler, 0);
  EXPECT_FALSE(O("int_button_skip").Visible());
  EXPECT_EQ(rt.device().analytics.size(), events) << "an unsolved close sends nothing";
  Zoom("zz_smalltable");
  // The 0.21 is kept as it was played. Snapping to the target happens only when all four tumblers
  // are in their windows.
  EXPECT_NEAR(O(smalltable::Tumbler(2)).Angle(), smalltable::Angle(2, 0.21), 1e-9);
  rt.profiles().SaveAll();
  Enter();
  rt.Settle(3);
  Zoom("zz_smalltable");
  EXPECT_DOUBLE_EQ(State()[0].get<double>(), 0.6);
  EXPECT_NEAR(O(smalltable::Tumbler(1)).Angle(), smalltable::Angle(1, 0.6), 1e-9);
  Turn(3, TargetPoint(3));
  Turn(4, TargetPoint(4));
  rt.Settle(10);
  EXPECT_TRUE(Done("win_smalltable"));
}

TEST_F(LensTest, ASavedSolvedStateWinsAtTheNextOpening) {
  // The record is written before Playable enters the room, and it holds the target positions with
  // done still 0. Opening the table has to notice this and run the win, since no tumbler is left
  // to turn.
  Rec() = {{"done", 0}, {"start", 1}, {"skip", 0}, {"state", List({0.6, 0.2, 0.2, 0.7})}};
  Playable();
  EXPECT_TRUE(Locked());
  rt.Settle(10);
  EXPECT_TRUE(Done("win_smalltable"));
}

TEST_F(LensTest, ADamagedSaveIsTracedAndStartsFromTheStartPositions) {
  struct Row {
    const char* what;
    rt::Value rec;
    bool traced = true;
  };
  // Each of the first five rows breaks one rule for the list: four entries, none above 1, none
  // below 0, numbers only, and a list in the first place. One bad entry discards the whole list;
  // the good values beside it are not kept.
  const Row rows[] = {
      {"three positions", {{"done", 0}, {"start", 1}, {"state", rt::Value::array({0.5, 0.5, 0.5})}}},
      {"out of range", {{"done", 0}, {"start", 1}, {"state", rt::Value::array({0.5, 7, 0.5, 0.5})}}},
      {"negative", {{"done", 0}, {"start", 1}, {"state", rt::Value::array({0.5, 0.5, -0.1, 0.5})}}},
      {"text", {{"done", 0}, {"start", 1}, {"state", rt::Value::array({"0.5", 0.5, 0.5, 0.5})}}},
      {"not a list", {{"done", 0}, {"start", 1}, {"state", "broken"}}},
      // The core's level load already replaces a record that is no table.
      {"no table", "broken", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Rec() = r.rec;
    Saved({"get_hairpin", "use_hairpin"}, "rm_vitalitytower");
    // The trace is emptied just before the entry, so a message left by the row before cannot
    // satisfy the check below.
    rt.trace().Clear();
    Enter();
    rt.Settle(3);
    EXPECT_EQ(State(), List(smalltable::tumbl_start));
    EXPECT_EQ(rt::Num(Rec()["skip"]), 0);
    if (r.traced) {
      EXPECT_TRUE(rt.trace().Contains("[ rm_vitalitytower ] Load")) << "the bad value is traced";
    }
  }
}

TEST_F(LensTest, BeforeTheHairpinTheTableShowsNoPuzzle) {
  Here();
  const size_t events = rt.device().analytics.size();
  Zoom("zz_smalltable");
  EXPECT_FALSE(O("int_button_skip").Visible());
  EXPECT_FALSE(O("obj_smalltable_game").Input());
  // StartDrag is called directly, past the input object that is switched off, and must still
  // refuse. Opening the table in this state also leaves start at 0 and sends no analytics event.
  rt.Call([&] { Lens().StartDrag(1); });
  EXPECT_EQ(Lens().cur_tumbler, 0);
  Unzoom();
  EXPECT_EQ(rt.device().analytics.size(), events);
  EXPECT_EQ(rt::Num(Rec()["start"]), 0);
}

}  // namespace
}  // namespace level3_test
