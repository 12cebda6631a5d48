// The mechanism's sub-puzzles played through the pointer: the lianas and flags, the figurines and
// windows, the towers and gears, and the centre ring turned by a drag.
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/level1/mechanism_fixture.h"

namespace level1_test {
namespace {

using game::mg_mechanism;

std::string Flower(int l, int f) {
  return "spr_mechanism_flower_" + std::to_string(l) + "_" + std::to_string(f) + "_on";
}
std::string Figure(int n) { return "spr_mechanism_figure_" + std::to_string(n); }
std::string Window(int n) { return "spr_mechanism_window_" + std::to_string(n); }
// The number holds two digits, the pair and then the tower within it: 11 and 12 make pair 1, 41
// and 42 make pair 4. The tests append "_on" to this name to reach the lit picture.
std::string Tower(int pt) { return "spr_mechanism_tower_" + std::to_string(pt); }
std::string Segment(int k) { return "spr_mechanism_segment_" + std::to_string(k); }
// A point of the field over ring position i (1 straight up, clockwise).
rt::Vec2 RingPoint(int i) {
  // 0.5235988 is 30 degrees in radians, a twelfth of a turn. Position 1 gives angle 0 and the
  // point (512, 132); position 4 gives 90 degrees and (632, 252). The cosine is subtracted because
  // y grows downwards on the screen.
  const double a = (i - 1) * 0.5235988;
  return {512 + 120 * std::sin(a), 252 - 120 * std::cos(a)};
}

// ------------------------------------------------------------------------------ lianas and flags

TEST_F(MechanismTest, LianasAreClearedFromTheTopDown) {
  Go();
  // Liana 2 hangs under liana 1: it shakes and nothing is recorded.
  EXPECT_EQ(Click(Flower(2, 1)), rt::Delivery::Delivered);
  // The refused click still locks the input while the liana shakes. By 0.65 s the shake must have
  // ended exactly at (0, 0), so that repeated refusals cannot make the liana drift.
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(O("obj_mechanism_liana_2").Animating(rt::Prop::Pos));
  rt.Advance(0.65);
  EXPECT_FALSE(Locked());
  // A liana's row holds its three flower flags and then their count. Row index 1 is liana 2, and
  // it must still be all zeros because the shake is no progress.
  EXPECT_EQ(Group(1)[1], rt::Value::parse("[0,0,0,0]"));
  EXPECT_EQ(O("obj_mechanism_liana_2").Pos(), (rt::Vec2{0, 0}));

  // Flower 2 is closed before flower 1: within one liana the order is free, and the top-down rule
  // holds between lianas.
  ClickAndWait(Flower(1, 2));
  ClickAndWait(Flower(1, 1));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(Flower(1, 1)).Input(), false);
  // The third flower closes, then the liana fades with its own sound; only then is liana 2 open.
  EXPECT_EQ(Click(Flower(1, 3)), rt::Delivery::Delivered);
  rt.Advance(0.35);
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(O("obj_mechanism_liana_1").Animating(rt::Prop::Alpha));
  rt.Advance(0.35);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("obj_mechanism_liana_1").Alpha(), 0);
  EXPECT_EQ(Group(1)[0], rt::Value::parse("[1,1,1,3]"));
  // One cleared liana of the five does not move the stage on.
  EXPECT_EQ(Stage(), 1);
  ClickAndWait(Flower(2, 1));
  EXPECT_EQ(Group(1)[1], rt::Value::parse("[1,0,0,1]"));
}

TEST_F(MechanismTest, TheLastLianaWithTheFlagsSolvedOpensTheFigurinesAtOnce) {
  Group(2) = rt::Value::parse("[1,1,1,1,1,1,1]");
  // The stages list counts from zero, so index 1 is sub-puzzle 2, the flags. The stage number
  // itself is left alone, as it would be after a player solved the flags first.
  Rec()["stages"][1] = 1;
  for (int l = 0; l < 4; ++l) Group(1)[l] = {1, 1, 1, 3};
  // Two flowers of the last liana are closed and the count agrees with the flags, so a single
  // click on flower 3 finishes the sub-puzzle.
  Group(1)[4] = {1, 1, 0, 2};
  Go();
  // A cleared liana may be laid out either without input or fully transparent; both together are
  // not demanded.
  EXPECT_FALSE(O("obj_mechanism_liana_1").Input() && O("obj_mechanism_liana_1").Alpha() > 0);
  ClickAndWait(Flower(5, 3), 0.7);
  // The stage goes from 1 straight to 3, since sub-puzzle 2 was already solved. Stopping at 2
  // would leave the player with no flag to open and the figurines shut.
  EXPECT_EQ(Stage(), 3);
  EXPECT_TRUE(Solved(1));
  EXPECT_FALSE(O("obj_mechanism_lianas").Input());
  EXPECT_TRUE(O("spr_mechanism_circle_part_1").Input());
  EXPECT_TRUE(O("obj_mechanism_figures").Input());
  EXPECT_TRUE(O("obj_mechanism_figures_2").Input());
}

TEST_F(MechanismTest, FlagsOpenedBeforeTheLianasKeepTheStageAndTheFigurinesShut) {
  Go();
  for (int i = 1; i <= 7; ++i) ClickAndWait("spr_mechanism_flag_" + std::to_string(i));
  EXPECT_EQ(Group(2), rt::Value::parse("[1,1,1,1,1,1,1]"));
  EXPECT_TRUE(Solved(2));
  // Solving sub-puzzle 2 is recorded, yet the stage stays at the first unsolved one. The lianas'
  // end must then look at the flags' record to move on past them.
  EXPECT_EQ(Stage(), 1);
  EXPECT_FALSE(O("obj_mechanism_flags").Input());
  EXPECT_FALSE(O("obj_mechanism_figures").Input());
  EXPECT_EQ(O("spr_mechanism_flag_4_open").Alpha(), 1);
  // A flag on the middle house is in the flags' input group too.
  EXPECT_EQ(Click("spr_mechanism_flag_4"), rt::Delivery::NoInput);
}

TEST_F(MechanismTest, AFlowerHoverFollowsItsCurrentScale) {
  Go();
  rt.input().Enter(Flower(1, 1));
  rt.Advance(0.03);
  // After 0.03 s the growth is still under way, which makes the next step meaningful: the leave
  // has to take over from a scale between the two ends.
  const double s = O(Flower(1, 1)).Scale().x;
  EXPECT_GT(s, 1);
  EXPECT_LT(s, 1.12);
  rt.input().Leave(Flower(1, 1));
  rt.Advance(0.001);
  EXPECT_NEAR(O(Flower(1, 1)).Scale().x, s, 0.01) << "leaving starts from the scale reached";
  // The way back lasts half a second per unit of scale still to lose. From a scale of 1.06, for
  // example, it takes 0.06 * 0.5 = 0.03 s, so a short hover is undone quickly.
  rt.Advance((s - 1) * 0.5);
  EXPECT_NEAR(O(Flower(1, 1)).Scale().x, 1, 1e-6);
}

// ------------------------------------------------------------------------------ figurines and windows

TEST_F(MechanismTest, FigurinesSwapFlippingAcrossRowsAndStopAtTheirSolvedPlaces) {
  AtStage(3);
  Go();
  // Start order 4, 5, 7, 2 / 1, 3, 6; figurine 4 (upper) with 1 (lower) flips both.
  ClickAndWait(Figure(4), 0.1);
  // The first click just selects. The figurine is hung under a separate parent until the swap or
  // the deselection puts it back under the parent of a row.
  EXPECT_EQ(M().figures().selected_item, 4);
  EXPECT_EQ(O("obj_mechanism_figure_4").Parent(), "obj_mechanism_figuress_fly");
  EXPECT_EQ(Click(Figure(1)), rt::Delivery::Delivered);
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(O("obj_mechanism_figure_4").Animating(rt::Prop::ScaleY));
  EXPECT_TRUE(O("obj_mechanism_figure_1").Animating(rt::Prop::ScaleY));
  rt.Advance(0.6);
  EXPECT_FALSE(Locked());
  // The record lists figurines by place: entries 1 to 4 are the upper row, 5 to 7 the lower.
  // Exchanging places 1 and 5 turns 4,5,7,2,1,3,6 into 1,5,7,2,4,3,6.
  EXPECT_EQ(Group(3), rt::Value::parse("[1,5,7,2,4,3,6]"));
  EXPECT_EQ(O("obj_mechanism_figure_4").Parent(), "obj_mechanism_figures");
  EXPECT_EQ(O("obj_mechanism_figure_4").Pos(), (rt::Vec2{45, 411}));
  // The flip lasts: a figurine in the lower row stands at a vertical scale of -1. The parent
  // changes with the row too, so place, scale and parent must be kept in step.
  EXPECT_EQ(O("obj_mechanism_figure_4").Scale().y, -1);
  EXPECT_EQ(O("obj_mechanism_figure_1").Parent(), "obj_mechanism_figures_2");
  // Within a row no flip.
  ClickAndWait(Figure(5), 0.1);
  // Figurines 5 and 7 stand at places 2 and 3, both in the upper row, so their vertical scale has
  // nothing to change.
  EXPECT_EQ(Click(Figure(7)), rt::Delivery::Delivered);
  EXPECT_FALSE(O("obj_mechanism_figure_5").Animating(rt::Prop::ScaleY));
  EXPECT_FALSE(O("obj_mechanism_figure_7").Animating(rt::Prop::ScaleY));
  rt.Advance(0.6);
  EXPECT_EQ(Group(3), rt::Value::parse("[1,7,5,2,4,3,6]"));
  // 7 comes to place 6, its solved place, and takes no more clicks.
  ClickAndWait(Figure(7), 0.1);
  ClickAndWait(Figure(3), 0.6);
  EXPECT_EQ(Group(3), rt::Value::parse("[1,3,5,2,4,7,6]"));
  EXPECT_FALSE(O(Figure(7)).Input());
  // Figurine 3 came to place 2, but its solved place is 4, so it must stay clickable.
  EXPECT_TRUE(O(Figure(3)).Input());
  // A second click on the selected figurine puts it back.
  ClickAndWait(Figure(5), 0.1);
  // Deselecting hands the figurine back to the parent of the row it came from and leaves the
  // recorded order alone.
  ClickAndWait(Figure(5), 0.2);
  EXPECT_EQ(M().figures().selected_item, 0);
  EXPECT_EQ(O("obj_mechanism_figure_5").Parent(), "obj_mechanism_figures_2");
  EXPECT_EQ(Group(3), rt::Value::parse("[1,3,5,2,4,7,6]"));
}

TEST_F(MechanismTest, TheSolvedFigurinesBringTheWaveWithTheWindowPiece) {
  AtStage(3);
  // The solved order is 2,6,1,3,5,7,4, so just places 1 and 2 are wrong here and one swap ends the
  // sub-puzzle.
  Group(3) = {6, 2, 1, 3, 5, 7, 4};
  Go();
  ClickAndWait(Figure(6), 0.1);
  ClickAndWait(Figure(2), 0.6);
  // The result is recorded when the swap ends, while the wave is still on its way and the input
  // locked. Closing the game during the wave therefore loses nothing.
  EXPECT_EQ(Stage(), 4);
  EXPECT_TRUE(Solved(3));
  EXPECT_TRUE(Locked());
  rt.Advance(1.1);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("obj_mechanism_wave_1").X(), 0);
  EXPECT_TRUE(O("obj_mechanism_wave_1").Input());
  EXPECT_FALSE(O("obj_mechanism_figures").Input());
}

TEST_F(MechanismTest, ASelectedWindowOpensOnlyItsNeighboursAndSwapsWithOne) {
  AtStage(4);
  Go();
  ASSERT_TRUE(O("obj_mechanism_windows").Input());
  // Window 21 stands in slot (1, 2, 1), whose one neighbour is slot (1, 1, 1) holding 31.
  ClickAndWait(Window(21), 0.7);
  EXPECT_FALSE(Locked());
  // The selected window keeps its input because a second click on it is the way to deselect it.
  EXPECT_TRUE(O(Window(21)).Input());
  EXPECT_TRUE(O(Window(31)).Input());
  // Slots are (house, row, column). Window 32 stands in (1, 1, 2), diagonal to (1, 2, 1), and slot
  // (1, 2, 2) beside it is empty, so neither offers a swap.
  for (int w : {11, 12, 13, 22, 23, 32, 33}) EXPECT_FALSE(O(Window(w)).Input()) << w;
  EXPECT_EQ(Click(Window(32)), rt::Delivery::NoInput);
  // Deselecting opens every window again.
  ClickAndWait(Window(21), 0.2);
  EXPECT_EQ(M().windows().select, 0);
  EXPECT_EQ(O(Window(21)).Parent(), "obj_mechanism_house_1");
  EXPECT_TRUE(O(Window(32)).Input());
  ClickAndWait(Window(21), 0.7);
  ClickAndWait(Window(31), 0.6);
  // 21 and 31 have exchanged rows; the 0 marks the empty slot and stays where it was. Window 31
  // must also stand at the position of the slot that 21 left.
  EXPECT_EQ(Group(4)[0], rt::Value::parse("[[21,32],[31,0]]"));
  EXPECT_EQ(O(Window(31)).Pos(), (rt::Vec2{757, 216}));
  EXPECT_EQ(O(Window(31)).Parent(), "obj_mechanism_house_1");
  EXPECT_FALSE(Locked());
}

TEST_F(MechanismTest, WindowsAreSolvedByEachHouseHoldingItsOwnInAnyOrder) {
  const struct {
    const char* houses;
    bool solved;
  } cases[] = {
      {"[[[11,12],[13,0]],[[21,22],[0,23]],[[31,32],[33,0]]]", true},
      {"[[[12,11],[13,0]],[[23,21],[0,22]],[[33,32],[31,0]]]", true},
      {"[[[31,32],[21,0]],[[23,33],[0,11]],[[22,12],[13,0]]]", false},
      {"[[[11,21],[13,0]],[[12,22],[0,23]],[[31,32],[33,0]]]", false},
  };
  // The tens digit names the house a window belongs to. The second row shuffles windows inside
  // their houses and passes; the fourth has 12 and 21 in each other's house and fails. The check
  // reads just the value passed in, so no level has to be entered for it.
  for (const auto& c : cases) EXPECT_EQ(mg_mechanism::WindowsSolved(rt::Value::parse(c.houses)), c.solved) << c.houses;

  // The last swap raises the middle house, uncovering the second circle part and the tower piece.
  AtStage(4);
  // The fourth row is one swap from solved. Window 21 stands in slot (1, 1, 2) and 12 in slot (2,
  // 1, 1), so this also proves that neighbours reach across from one house to the next.
  Group(4) = rt::Value::parse(cases[3].houses);
  Go();
  ClickAndWait(Window(12), 0.7);
  ClickAndWait(Window(21), 0.6);
  EXPECT_EQ(Stage(), 5);
  EXPECT_TRUE(Solved(4));
  // The house needs time to rise after the swap was recorded. Up is negative y, and the flag group
  // on the house has to travel the same 116 units or it would come apart from it.
  rt.Advance(1.1);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("obj_mechanism_house_2").Y(), -116);
  EXPECT_EQ(O("obj_mechanism_flags_3").Y(), -116);
  EXPECT_TRUE(O("spr_mechanism_circle_part_2").Input());
  EXPECT_TRUE(O("spr_mechanism_house_tower").Input());
  EXPECT_FALSE(O("obj_mechanism_windows").Input());
}

TEST_F(MechanismTest, SelectionsAreNotKeptOverALevelLoad) {
  AtStage(3);
  Go();
  ClickAndWait(Figure(4), 0.1);
  // Without a real selection at this point the checks after the load would pass for the wrong
  // reason, so the test stops here if there is none.
  ASSERT_EQ(M().figures().selected_item, 4);
  rt.profiles().SaveAll();
  Enter();
  rt.Settle(3);
  Go();
  EXPECT_EQ(M().figures().selected_item, 0);
  // Figurine 4 starts at place 1, so it must hang under the upper row's parent again. Left under
  // the parent for selected figurines, it would be out of step with a selection of 0.
  EXPECT_EQ(O("obj_mechanism_figure_4").Parent(), "obj_mechanism_figures_2");
}

// ------------------------------------------------------------------------------ towers and gears

TEST_F(MechanismTest, TowersOfOnePairStayLitAndOfTwoPairsGoDark) {
  AtStage(5);
  Go();
  ASSERT_TRUE(O("obj_mechanism_towers").Input());
  ClickAndWait(Tower(11));
  // The waiting tower is stored as its pair and its number in the pair: tower 11 gives [1,1], and
  // [0,0] means that none is waiting.
  EXPECT_EQ(Group(5)["changed"], rt::Value::parse("[1,1]"));
  EXPECT_EQ(O(Tower(11) + "_on").Alpha(), 1);
  // Two pairs: both stay lit for 0.5 s, then go dark; no click is taken meanwhile.
  EXPECT_EQ(Click(Tower(21)), rt::Delivery::Delivered);
  // The second tower needs its time lit so the player can see the mismatch. The lock spans this
  // time and the darkening, 1.1 s in total here, so a third tower cannot join in.
  rt.Advance(0.5);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(O(Tower(21) + "_on").Alpha(), 1);
  EXPECT_EQ(O(Tower(11) + "_on").Alpha(), 1);
  rt.Advance(0.6);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(Tower(11) + "_on").Alpha(), 0);
  EXPECT_EQ(O(Tower(21) + "_on").Alpha(), 0);
  EXPECT_EQ(Group(5)["changed"], rt::Value::parse("[0,0]"));
  // One pair: both lose their input and stay lit.
  ClickAndWait(Tower(11));
  ClickAndWait(Tower(12), 1);
  // The completed pairs are flags by pair number, kept apart from the waiting tower.
  EXPECT_EQ(Group(5)["complete"], rt::Value::parse("[1,0,0,0]"));
  EXPECT_FALSE(O(Tower(11)).Input());
  EXPECT_FALSE(O(Tower(12)).Input());
  EXPECT_EQ(O(Tower(12) + "_on").Alpha(), 1);
  EXPECT_FALSE(Locked());
  // The waiting tower itself goes dark again.
  ClickAndWait(Tower(31));
  // Tower 31 has no partner, so no second tower could complete its pair. Clicking it again is how
  // the player takes the choice back without a mismatch.
  ClickAndWait(Tower(31));
  EXPECT_EQ(O(Tower(31) + "_on").Alpha(), 0);
  EXPECT_EQ(Group(5)["changed"], rt::Value::parse("[0,0]"));
}

TEST_F(MechanismTest, AWaitingTowerIsKeptOverALeaveAndALevelLoad) {
  AtStage(5);
  Go();
  ClickAndWait(Tower(41));
  rt.profiles().SaveAll();
  Enter();
  rt.Settle(3);
  Go();
  // Unlike the selection of a figurine, the waiting tower is part of the saved record. The entry
  // must light its picture from that record, and the partner clicked afterwards must still
  // complete pair 4.
  EXPECT_EQ(O(Tower(41) + "_on").Alpha(), 1);
  ClickAndWait(Tower(42), 1);
  EXPECT_EQ(Group(5)["complete"], rt::Value::parse("[0,0,0,1]"));
}

TEST_F(MechanismTest, PairsOneTwoAndFourSolveTheTowersWithTheOddSignLit) {
  AtStage(5);
  // Pairs 1 and 2 are done. The third flag can stay 0 because tower 31 stands alone; waiting for
  // that flag would make the sub-puzzle impossible to finish.
  Group(5)["complete"] = {1, 1, 0, 0};
  Go();
  ClickAndWait(Tower(41));
  ClickAndWait(Tower(42), 1.2);
  EXPECT_EQ(Stage(), 6);
  EXPECT_TRUE(Solved(5));
  EXPECT_EQ(O(Tower(31) + "_on").Alpha(), 1);
  EXPECT_TRUE(O("fx_mechanism_sign_sparkle").Visible());
  EXPECT_TRUE(Locked());
  // The lit sign is shown for a while before the towers sink by 83, together with the flags on
  // them. The input stays locked until the gear behind them is free to take.
  rt.Advance(3.2);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("obj_mechanism_towers").Y(), 83);
  EXPECT_EQ(O("obj_mechanism_flags_2").Y(), 83);
  EXPECT_TRUE(O("spr_mechanism_tower_gear").Input());
  EXPECT_FALSE(O("obj_mechanism_towers").Input());
  EXPECT_FALSE(O("fx_mechanism_sign_sparkle").Visible());
}

TEST_F(MechanismTest, GearPartsFlyHomeAndTheLastSlidesTheCoverAway) {
  AtStage(6);
  Go();
  ASSERT_TRUE(O("obj_mechanism_puzzle").Input());
  // Part 4 has the shortest flight, 0.252 s; the lock holds through the flight and the fade.
  EXPECT_EQ(Click("spr_mechanism_gear_part_4"), rt::Delivery::Delivered);
  rt.Advance(0.26);
  EXPECT_EQ(O("spr_mechanism_gear_part_4").Pos(), (rt::Vec2{586, 539}));
  EXPECT_TRUE(Locked());
  // 0.26 s covers the flight and another 0.31 s the fade, in which the loose part gives way to its
  // picture in the train. The numbers of the two differ: part 4 becomes gear 22.
  rt.Advance(0.31);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("spr_mechanism_gear_part_4").Alpha(), 0);
  EXPECT_EQ(O("spr_mechanism_gear_22").Alpha(), 1);
  // Part 5 the longest, 0.693 s.
  EXPECT_EQ(Click("spr_mechanism_gear_part_5"), rt::Delivery::Delivered);
  // At 0.68 s the part must still be short of its home, which pins the flight time from below; a
  // flight time shared with part 4 would fail here.
  rt.Advance(0.68);
  EXPECT_NE(O("spr_mechanism_gear_part_5").Pos(), (rt::Vec2{609, 565}));
  rt.Advance(0.4);
  EXPECT_FALSE(Locked());
  // The 1.1 s wait outlasts the longest flight and its fade. A shorter one could let the next
  // click fall into the lock and be lost.
  for (int i : {1, 2, 3, 6, 7, 8, 9, 10}) ClickAndWait("spr_mechanism_gear_part_" + std::to_string(i), 1.1);
  EXPECT_EQ(Stage(), 7);
  EXPECT_TRUE(Solved(6));
  EXPECT_TRUE(rt.sound().IsPlaying(mg_mechanism::kGearsEnv));
  rt.Advance(1);
  EXPECT_FALSE(Locked());
  // The cover slides left from 351 to 275, and that is what frees the third circle part.
  EXPECT_EQ(O("spr_mechanism_hidden_cover").X(), 275);
  EXPECT_EQ(O("spr_mechanism_gear_chain").X(), 652);
  EXPECT_TRUE(O("spr_mechanism_circle_part_3").Input());
}

// ------------------------------------------------------------------------------ the centre ring

TEST(MechanismRing, PositionIndexCoversFifteenDegreesEitherSide) {
  const struct {
    double dx, dy;
    int pos;
  } cases[] = {{0, -100, 1},    {100, 0, 4},     {0, 100, 7},   {-100, 0, 10}, {-20, -100, 1},
               {-30, -100, 12}, {-60, -100, 12}, {20, -100, 1}, {30, -100, 2}, {60, -100, 2}};
  // The inputs are offsets from the centre, with negative y pointing up. (-20, -100) leans about
  // 11 degrees left and still counts as position 1; (-30, -100) leans about 17 degrees, past the
  // 15 degree limit, and gives 12. (60, -100) leans about 31 degrees, well inside position 2.
  for (const auto& c : cases) EXPECT_EQ(mg_mechanism::PositionIndex(c.dx, c.dy), c.pos) << c.dx << " " << c.dy;
}

TEST(MechanismRing, ChangeStateMovesTheDraggedSegmentAndThoseItPasses) {
  const std::vector<int> start{1, 11, 9, 2, 8, 3, 6, 10, 12, 5, 7, 4};
  struct Move {
    // p is the position the pointer has reached and q the one it was at before.
    int p, q;
  };
  const struct {
    const char* what;
    // s is the position where the drag began, not the number of a segment: with s = 5 the dragged
    // segment is 8, the fifth entry of the start order.
    int s;
    std::vector<Move> moves;
    std::vector<int> order;
  } cases[] = {
      {"a neighbour swaps", 5, {{6, 5}}, {1, 11, 9, 2, 3, 8, 6, 10, 12, 5, 7, 4}},
      {"there and back restores", 5, {{6, 5}, {5, 6}}, start},
      {"across the top swaps with 12", 1, {{12, 1}}, {4, 11, 9, 2, 8, 3, 6, 10, 12, 5, 7, 1}},
      {"across the top and back", 1, {{12, 1}, {1, 12}}, start},
      {"a jump carries it along", 2, {{5, 2}}, {1, 9, 2, 8, 11, 3, 6, 10, 12, 5, 7, 4}},
      {"a jump back", 6, {{3, 6}}, {1, 11, 3, 9, 2, 8, 6, 10, 12, 5, 7, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> snapshot = start, order;
    // s stays the same through a whole drag, and the last result is the one compared. For the jump
    // from 2 to 5, segment 11 lands at 5 while 9, 2 and 8 each step back by one. Across the top, 1
    // and 12 are neighbours, so just two segments change.
    for (const Move& m : c.moves) order = mg_mechanism::ChangeState(snapshot, m.p, c.s, m.q);
    EXPECT_EQ(order, c.order);
  }
}

TEST_F(MechanismTest, DraggingASegmentIntoPlaceSolvesTheRingAndWins) {
  AtStage(7);
  // Segments 5 and 6 are exchanged, so position 5 holds segment 6. Dragging it one position on
  // solves the ring.
  Group(7) = {1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 12};
  Go();
  ASSERT_TRUE(O("obj_mechanism_center").Input());
  EXPECT_EQ(rt.device().drag_mode, "none");
  // The drag is handed to the drag object at the centre.
  EXPECT_EQ(rt.input().DragStart(Segment(6)).result, rt::Delivery::Delivered);
  EXPECT_EQ(rt.input().Dragged(), "obj_mechanism_drag");
  // The drag remembers the position, 5, although the segment grabbed is number 6. Mixing up the
  // two would shift the wrong part of the ring.
  EXPECT_EQ(M().center().start_pos, 5);
  rt.input().DragMove("obj_mechanism_drag", RingPoint(5));
  // A pointer still over the starting position must leave the order alone.
  EXPECT_EQ(Group(7), rt::Value::parse("[1,2,3,4,6,5,7,8,9,10,11,12]"));
  rt.input().DragMove("obj_mechanism_drag", RingPoint(6));
  EXPECT_EQ(Group(7), rt::Value::parse("[1,2,3,4,5,6,7,8,9,10,11,12]"));
  // The drag object stays at the centre while the pointer moves round it; the pointer's place
  // serves just to find the position.
  EXPECT_EQ(O("obj_mechanism_drag").Pos(), (rt::Vec2{512, 252}));
  rt.Advance(0.25);
  EXPECT_NEAR(O(Segment(5)).Angle(), 0, 1e-9) << "the passed segment turned to its new place";
  rt.input().Drop("obj_mechanism_drag", "obj_mechanism_apply_circle");
  // The drop ends the selection and sets the dragged segment to the exact angle of its position.
  // The test for a win comes with it, not with the move that first made the order right.
  EXPECT_EQ(M().center().selected_obj, 0);
  EXPECT_NEAR(O(Segment(6)).Angle(), 0, 1e-9);
  EXPECT_TRUE(Solved(7));
  EXPECT_TRUE(Locked());
  rt.Advance(0.6);
  EXPECT_TRUE(O("fx_mechanism_center_win").Visible());
  rt.Advance(2);
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/level1/mg_mechanism/audio/aud_outro_mus"));
  EXPECT_EQ(rt.device().drag_mode, "drag");
}

TEST_F(MechanismTest, ADropWhereTheDragBeganKeepsTheOrderAndStillTests) {
  AtStage(7);
  Go();
  const rt::Value before = Group(7);
  rt.input().DragStart(Segment(8));  // at position 5
  // Both moves arrive without time passing between them, so the turn started by the first is
  // replaced before it has run.
  rt.input().DragMove("obj_mechanism_drag", RingPoint(6));
  rt.input().DragMove("obj_mechanism_drag", RingPoint(5));
  rt.input().Drop("obj_mechanism_drag", "obj_mechanism_apply_circle");
  EXPECT_EQ(Group(7), before);
  // The drop tests the ring, finds it unsolved and must leave the player free to go on.
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Solved(7));
  // The move on and back came within one frame: the segment it passed stands at its own place
  // again once the turns have run, as every other does.
  rt.Advance(0.5);
  for (int i = 1; i <= mg_mechanism::kSegments; ++i) {
    // A segment's angle is its number less its position, in steps of 30 degrees. Segment 8 at
    // position 5 stands at 3 * 0.5235988 = 1.5707964; a segment at its own number stands at 0.
    const int k = Group(7)[i - 1].get<int>();
    EXPECT_NEAR(O(Segment(k)).Angle(), (k - i) * 0.5235988, 1e-9) << "segment " << k << " at " << i;
  }
}

TEST_F(MechanismTest, ASegmentTurnsTheShortWayAcrossTheTop) {
  AtStage(7);
  Group(7) = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  Go();
  ASSERT_NEAR(O(Segment(12)).Angle(), 0, 1e-9);
  // Segments 1 and 12 are exchanged, so 12 goes to position 1. Its angle there is 11 steps,
  // 5.7595868, though on the screen it is just one step away from 0.
  Group(7) = {12, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1};
  rt.Call([&] { M().MoveObjects(true); });
  rt.Advance(0.25);
  // The turn ends at 5.7595868 - 6.282 = -0.5224132, using a rounded full turn. With an exact one
  // the result would be -0.5235985, outside the tolerance, so the constant and this number have to
  // change together.
  EXPECT_NEAR(O(Segment(12)).Angle(), -0.5224132, 1e-6);
  // Without animation the angle is written directly in its plain form, number less position, so
  // nothing is left over from the short way round.
  rt.Call([&] { M().MoveObjects(false); });
  EXPECT_NEAR(O(Segment(12)).Angle(), 5.7595868, 1e-6);
}

// The interface's widgets stand over parts of the field: no object of the mechanism that the
// pointer works on lies under one of them.
TEST_F(MechanismTest, NoInterfaceWidgetCoversAnObjectThePlayerWorks) {
  AtStage(7);
  Go();
  for (const rt::Object* o : rt.scene().DrawOrder()) {
    if (o->name.find("mechanism") == std::string::npos) continue;
    bool bound = false;
    // An object counts as worked by the pointer when at least one of its handler slots is filled;
    // pure pictures have none and are passed over.
    for (const auto& h : o->handlers) bound = bound || static_cast<bool>(h);
    if (!bound) continue;
    const rt::Rect r = rt.scene().WorldRect(o->name);
    const std::string above = rt.scene().HitAbove({r.x + r.w / 2, r.y + r.h / 2}, o->name);
    // Just the centre of the object is probed. Another object of the mechanism on top is accepted,
    // since parts of the puzzle may overlap.
    EXPECT_TRUE(above.empty() || above.find("mechanism") != std::string::npos) << o->name << " under " << above;
  }
}

}  // namespace
}  // namespace level1_test
