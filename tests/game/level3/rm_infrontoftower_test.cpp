// The place before the tower: its first visit, the tower gate's wire and figurine, the stone
// wall's wedge, stone and flashback, the scrolling tree with the stick, the nippers, the junk and
// the squirrel, the nippers' two uses, and the close-ups emptied in any order.
#include <string>
#include <vector>

#include "game/levels/level3/rm_infrontoftower/rm_infrontoftower.h"
#include "tests/game/element_order.h"
#include "tests/game/level3/room3_fixture.h"

namespace level3_test {
namespace {

// Enters the room with a chosen list of finished steps, acts through taps, item drops and
// simulated time, and reads back the recorded steps, the inventory bar, the map row and the scene
// objects. Most flows go Here, Zoom, then Use or Click, with time run on before the outcome is
// read, because uses and takes end over seconds. Two parameterised suites repeat one flow over
// several cases: uses made too early, and the tree's last steps in different orders. The closing
// order test needs no running room and reads only the list of step names.
constexpr const char* kRoom = "rm_infrontoftower";
// The three gates are zones on the room itself. An item used on one opens the matching zz_
// close-up; the places that consume items are separate objects inside.
constexpr const char* kGateGate = "gzz_infrontoftower_towergate";
constexpr const char* kWallGate = "gzz_infrontoftower_stonewall";
constexpr const char* kTreeGate = "gzz_infrontoftower_lvl3tree";
constexpr const char* kTower = "grm_infrontoftower_vitalitytower";
// Used only to build the name of the hint circle, obj_hint_place_ plus this. ScrollUp does not tap
// the button; it calls the room's scroll directly.
constexpr const char* kUp = "obj_int_frame_subroom_frame_button_top";

// Takes the first list by value, so the append never touches the caller's. Order is kept and
// duplicates stay: With(ToJunk(), Junk()) gives 9 + 4 = 13 steps.
std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The road to the junk: the wall opened, the stick made, the net cut.
std::vector<std::string> ToJunk() {
  // Each use_ stands after the get_ of its item, in an order that agrees with the story order
  // checked at the end. clk_removejunk1 is the next step after these nine.
  return {"get_wedge",       "get_lvl3stone",     "use_wedge",         "use_lvl3stone",      "get_lvl3hook",
          "get_lvl3nippers", "get_stickwithhook", "use_stickwithhook", "use_lvl3nipperstree"};
}
std::vector<std::string> Junk() { return {"clk_removejunk1", "clk_removejunk2", "clk_removejunk3", "clk_removejunk4"}; }

class TowerPlaceTest : public Room3Test {
 protected:
  // Adds the guards' win and the room's own opening, so a test starts after the first visit and
  // its bar text. A failed ASSERT returns from Here only, not from the calling test.
  void Here(std::vector<std::string> done = {}) {
    done.push_back("win_throughguards");
    done.push_back("opn_infrontoftower");
    At(kRoom, done);
    ASSERT_EQ(C().GetCurrentRoom(), kRoom);
  }
  // The tree scrolled to its upper end by its frame's button.
  void ScrollUp() {
    // The scroll is a toggle: called with the tree already at its upper end, it brings the lower
    // part back. The tree-end test relies on this, so check PlanY when the starting end is not
    // known.
    rt.Call([&] { Impl().ScrollSubroom(); });
    rt.Settle(3);
  }
  // Tells which end of the tree shows: 0 is the lower part, with the junk, the part and the
  // amulet; 512 is the upper end, with the net and the squirrel.
  double PlanY() { return O("obj_lvl3tree_background").Y(); }
};

TEST_F(TowerPlaceTest, TheFirstVisitOpensTheRoomOnTheMapOnce) {
  // Calls At instead of Here, because Here would list opn_infrontoftower as done and the entry
  // could no longer be seen to record it.
  At(kRoom, {"win_throughguards"});
  EXPECT_TRUE(Done("opn_infrontoftower"));
  EXPECT_EQ(BarText(), "bbt_infrontoftower_open");
  EXPECT_EQ(MapRow(kRoom, 0), 1);
  EXPECT_EQ(Impl().EnvTracks().count(game::rm_infrontoftower::kEnv), 1u);
  // The second entry must not repeat the opening text, and the map row must still read 1 after it.
  Enter();
  rt.Settle(5);
  EXPECT_NE(BarText(), "bbt_infrontoftower_open");
  EXPECT_EQ(Plays("assets/levels/common/audio/aud_tarn8_25_mus"), 0);
  EXPECT_EQ(MapRow(kRoom, 0), 1);
  EXPECT_FALSE(Live(kTower));
}

TEST_F(TowerPlaceTest, EachItemOnItsCloseUpsGateOpensItAndUsesNothing) {
  Here();
  struct Row {
    const char* item;
    const char* gate;
    const char* zz;
  };
  // Covers each item the three close-ups take. The drop lands on the gate, not on the place
  // inside, so it may only open the close-up: the item stays in the bar and no use is recorded.
  const Row rows[] = {
      {"inv_phoenixfigurine", kGateGate, "zz_towergate"}, {"inv_wedge", kWallGate, "zz_stonewall"},
      {"inv_lvl3stone", kWallGate, "zz_stonewall"},       {"inv_basreliefpart", kWallGate, "zz_stonewall"},
      {"inv_stickwithhook", kTreeGate, "zz_lvl3tree"},    {"inv_nuts", kTreeGate, "zz_lvl3tree"},
      {"inv_lvl3nippers", kTreeGate, "zz_lvl3tree"}};
  for (const Row& r : rows) {
    Give(r.item);
    rt.Settle(2);
    Use(r.item, r.gate);
    EXPECT_EQ(C().GetCurrentSubRoom(), r.zz) << r.item;
    EXPECT_TRUE(InBar(r.item)) << r.item;
    // The next row drops on a gate of the room, so the close-up has to be shut first.
    Unzoom();
  }
  // The steps are spelled out because they can't be derived from the item names: inv_lvl3nippers
  // is used by use_lvl3nipperstree.
  for (const char* e : {"use_phoenixfigurine", "use_wedge", "use_lvl3stone", "use_basreliefpart", "use_stickwithhook",
                        "use_nuts", "use_lvl3nipperstree"})
    EXPECT_FALSE(Done(e)) << e;
}

// The three uses that wait for another step: dropped on their place too early, nothing changes.
struct Early {
  const char* zz;
  const char* item;
  const char* place;
  // The step that must stay undone after the drop.
  const char* element;
  // Holds the take of the item but leaves out the step its use waits for.
  std::vector<std::string> done;
};

class TowerPlaceTooEarlyTest : public TowerPlaceTest, public ::testing::WithParamInterface<Early> {};

TEST_P(TowerPlaceTooEarlyTest, IsAWrongUse) {
  const Early& c = GetParam();
  Here(c.done);
  Give(c.item);
  Zoom(c.zz);
  // The nippers' place is in the tree's upper part. The std::string makes this a comparison of
  // text; two const char* would compare addresses.
  if (std::string(c.zz) == "zz_lvl3tree") ScrollUp();
  Use(c.item, c.place);
  EXPECT_TRUE(Wrong());
  EXPECT_FALSE(Done(c.element));
  // A refused item must come back to the bar with the input free and the close-up still open, or
  // the player could not try again later.
  EXPECT_TRUE(InBar(c.item));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(C().GetCurrentSubRoom(), c.zz);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TowerPlaceTooEarlyTest,
    ::testing::Values(
        Early{"zz_towergate",
              "inv_phoenixfigurine",
              "obj_towergate_use_phoenixfigurine",
              "use_phoenixfigurine",
              {"get_phoenixfigurine"}},
        Early{"zz_stonewall", "inv_lvl3stone", "obj_stonewall_use_lvl3stone", "use_lvl3stone", {"get_lvl3stone"}},
        Early{"zz_lvl3tree",
              "inv_lvl3nippers",
              "obj_lvl3tree_use_lvl3nippers",
              "use_lvl3nipperstree",
              {"get_lvl3nippers"}}));

// Taking the wire makes the figurine's place take input. The figurine's use then ends the
// close-up: it shuts, its gate goes, and the way into the tower comes alive.
TEST_F(TowerPlaceTest, TheWireAndTheFigurineOpenTheWayIntoTheTower) {
  Here({"get_phoenixfigurine"});
  Zoom("zz_towergate");
  EXPECT_TRUE(Click("spr_towergate_lvl3wire"));
  EXPECT_TRUE(InBar("inv_lvl3wire"));
  EXPECT_FALSE(Exists("spr_infrontoftower_gate_rope"));
  EXPECT_TRUE(O("obj_towergate_use_phoenixfigurine").Input());
  // A click without the item only gives a remark. Its lock has to run out before the figurine is
  // dropped, hence the wait and the Locked check.
  EXPECT_TRUE(Click("obj_towergate_use_phoenixfigurine"));
  EXPECT_EQ(BarText(), "bbt_obj_towergate_use_phoenixfigurine");
  rt.Settle(3);
  EXPECT_FALSE(Locked());
  Use("inv_phoenixfigurine", "obj_towergate_use_phoenixfigurine");
  rt.Settle(3);
  EXPECT_TRUE(Done("use_phoenixfigurine"));
  EXPECT_FALSE(InBar("inv_phoenixfigurine"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists(kGateGate));
  EXPECT_TRUE(Live(kTower));
  EXPECT_EQ(O("spr_infrontoftower_gates_open").Alpha(), 1);
  EXPECT_TRUE(O("grm_infrontoftower_vitalitytower_focus").Visible());
}

TEST_F(TowerPlaceTest, TheWallsWedgeStoneAndFlashbackFreeWhatItHolds) {
  Here({"get_wedge", "get_lvl3stone", "get_basreliefpart"});
  Zoom("zz_stonewall");
  EXPECT_FALSE(Click("spr_stonewall_lvl3hook")) << "behind the stone";
  Use("inv_wedge", "obj_stonewall_use_wedge");
  EXPECT_TRUE(Done("use_wedge"));
  // With the wedge in, the animation for touching the stone is gone from the scene.
  EXPECT_FALSE(Exists("anm_stonewall_touch_stone"));
  Use("inv_lvl3stone", "obj_stonewall_use_lvl3stone");
  EXPECT_TRUE(Done("use_lvl3stone"));
  EXPECT_FALSE(Exists("spr_infrontoftower_wall_stone"));
  // The small note opens the large one, and a click on the large one closes it, which leaves the
  // current note empty.
  EXPECT_TRUE(Click("spr_stonewall_note_small"));
  EXPECT_EQ(Impl().GetCurrentNote(), "spr_stonewall_note");
  EXPECT_TRUE(Click("spr_stonewall_note"));
  rt.Settle(2);
  EXPECT_EQ(Impl().GetCurrentNote(), "");
  EXPECT_TRUE(Click("spr_stonewall_lvl3hook"));
  EXPECT_TRUE(Click("spr_stonewall_lvl3nippers"));
  EXPECT_TRUE(InBar("inv_lvl3hook"));
  EXPECT_TRUE(InBar("inv_lvl3nippers"));

  // The bas-relief part: the flashback plays, its skip keeps the music; the bas-relief slides.
  Drop("inv_basreliefpart", "obj_stonewall_use_basreliefpart");
  // Advances one second only, to look while the flashback runs. The step must still be undone
  // here; it is recorded once the scene is over.
  rt.Advance(1);
  EXPECT_FALSE(Locked()) << "the cut scene's own skip takes the input";
  EXPECT_TRUE(Exists("cs_flashback1"));
  EXPECT_FALSE(Done("use_basreliefpart"));
  rt.Advance(4);
  // Taps whichever of the two skip objects exists, so the test does not depend on which one the
  // scene uses.
  for (const char* skip : {"obj_int_dialog_video_skip", "spr_int_dialog_video_skip"})
    if (Exists(skip)) Tap(skip);
  rt.Settle(30);
  EXPECT_TRUE(Done("use_basreliefpart"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists("spr_stonewall_basrelief"));
  EXPECT_EQ(O("spr_infrontoftower_basrelief").Y(), 513);
  EXPECT_EQ(O("spr_infrontoftower_basrelief_part").Alpha(), 1);
  EXPECT_TRUE(Click("spr_stonewall_phoenixfigurine"));
  // The figurine's take leaves the close-up open because the chest is still inside; the chest's
  // take then closes it.
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_stonewall");
  EXPECT_TRUE(Click("spr_stonewall_lvl3chest"));
  rt.Settle(3);
  EXPECT_TRUE(InBar("inv_lvl3chest"));
  // This column counts down: it is 1 here, with the wall emptied but not the tree, and 0 in the
  // reload test, where both are.
  EXPECT_EQ(MapRow(kRoom, 2), 1);
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  // Unlike the gates of the tower and the tree, which are deleted when their close-ups are
  // finished, this one stays in the scene and just stops being live.
  EXPECT_FALSE(Live(kWallGate));
  EXPECT_TRUE(Exists(kWallGate)) << "the wall's gate stays, switched off";
}

TEST_F(TowerPlaceTest, AnItemForTheTreesOtherEndPointsAtTheScrollButton) {
  Here({"get_stickwithhook", "get_lvl3nippers"});
  Give("inv_nuts");
  Zoom("zz_lvl3tree");
  ASSERT_EQ(PlanY(), 0);
  // The squirrel sits at the upper end: the nuts are refused, even on their place.
  Drop("inv_nuts", "obj_lvl3tree_use_nuts");
  // A short step catches the hint circle while it shows; the later three seconds clear it before
  // the next drop.
  rt.Advance(0.2);
  EXPECT_TRUE(Wrong());
  EXPECT_FALSE(Done("use_nuts"));
  EXPECT_TRUE(Exists(std::string("obj_hint_place_") + kUp)) << "the circle on the button that scrolls up";
  rt.Settle(3);

  // The stick's use ends with the tree scrolled; it is done only after the scroll.
  Drop("inv_stickwithhook", "obj_lvl3tree_use_stickwithhook");
  rt.Advance(0.5);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Done("use_stickwithhook"));
  rt.Settle(5);
  EXPECT_TRUE(Done("use_stickwithhook"));
  EXPECT_FALSE(Locked());
  // Nothing in the test called ScrollUp, so the move from 0 to 512 is the work of the stick's use
  // alone.
  EXPECT_EQ(PlanY(), 512);
  EXPECT_EQ(O("obj_lvl3tree_net_2").Alpha(), 1);

  // The nippers cut the net and stay in the bar for the prince.
  Use("inv_lvl3nippers", "obj_lvl3tree_use_lvl3nippers");
  EXPECT_TRUE(Done("use_lvl3nipperstree"));
  EXPECT_TRUE(InBar("inv_lvl3nippers"));
  EXPECT_FALSE(Exists("obj_lvl3tree_net_2"));
  // Cutting the net is what makes the first piece of junk clickable.
  EXPECT_TRUE(O("obj_lvl3tree_clk_removejunk1").Input());
  Use("inv_nuts", "obj_lvl3tree_use_nuts");
  EXPECT_TRUE(Done("use_nuts"));
  EXPECT_FALSE(InBar("inv_nuts"));
  EXPECT_EQ(O("obj_lvl3tree_squirell_2").Alpha(), 1);
  EXPECT_EQ(O("vid_lvl3tree_squirell_2").Parent(), "obj_lvl3tree_background");
  EXPECT_TRUE(Live(kTreeGate)) << "the junk, the part and the amulet are still to come";
}

TEST_F(TowerPlaceTest, TheNippersLeaveTheBarWithTheSecondOfTheirUses) {
  // Lists the prince's use as done before the tree's, the reverse of the usual course, so the
  // tree's use is the second. The item must leave after both uses, whichever comes last.
  Here(With({"get_stickwithhook", "get_lvl3nippers", "use_stickwithhook"}, {"use_lvl3nippersprince"}));
  EXPECT_TRUE(InBar("inv_lvl3nippers")) << "one use still to come";
  Zoom("zz_lvl3tree");
  ScrollUp();
  Use("inv_lvl3nippers", "obj_lvl3tree_use_lvl3nippers");
  EXPECT_TRUE(Done("use_lvl3nipperstree"));
  EXPECT_FALSE(InBar("inv_lvl3nippers"));
}

TEST_F(TowerPlaceTest, TheJunkGoesInItsOrderAndFreesThePart) {
  Here(ToJunk());
  Zoom("zz_lvl3tree");
  EXPECT_FALSE(Click("obj_lvl3tree_clk_removejunk2")) << "one piece at a time, in order";
  for (int n = 1; n <= 4; ++n) {
    const std::string click = "obj_lvl3tree_clk_removejunk" + std::to_string(n);
    Tap(click);
    rt.Advance(0.2);
    // Each removal locks the input while it plays. Its step is recorded and its click zone deleted
    // by the end, so the loop settles before tapping the next piece.
    EXPECT_TRUE(Locked()) << click;
    rt.Settle(3);
    EXPECT_TRUE(Done("clk_removejunk" + std::to_string(n)));
    EXPECT_FALSE(Exists(click));
    EXPECT_FALSE(Locked());
  }
  EXPECT_EQ(O("spr_lvl3tree_junk_1").X(), 11);
  // The part is taken only after all four pieces are gone.
  EXPECT_TRUE(Click("spr_lvl3tree_basreliefpart"));
  EXPECT_TRUE(InBar("inv_basreliefpart"));
}

// ------------------------------------------------------------------------------ emptied close-ups

// The tree's last three steps in each order: the gate goes with the last of them, so nuts brought
// from the tower after the two takes still find the squirrel.
struct TreeEnd {
  // Serves both as the printed value and as the suffix of the test's name, so it must be unique
  // and use only letters, digits and underscores.
  const char* name;
  std::vector<std::string> order;
};

// GoogleTest finds this by argument lookup and prints the name on a failure, where it would
// otherwise dump the struct's bytes.
void PrintTo(const TreeEnd& c, std::ostream* os) { *os << c.name; }

class TowerPlaceTreeEndTest : public TowerPlaceTest, public ::testing::WithParamInterface<TreeEnd> {};

TEST_P(TowerPlaceTreeEndTest, TheTreeClosesOnlyWithItsLastStep) {
  const TreeEnd& c = GetParam();
  // Thirteen steps done leave the tree with just the part, the amulet and the nuts' use.
  Here(With(ToJunk(), Junk()));
  Give("inv_nuts");
  for (size_t k = 0; k < c.order.size(); ++k) {
    const std::string& step = c.order[k];
    ASSERT_TRUE(Live(kTreeGate)) << "before " << step;
    Zoom("zz_lvl3tree");
    if (step == "use_nuts") {
      ScrollUp();
      Use("inv_nuts", "obj_lvl3tree_use_nuts");
    } else {
      // The tree keeps the part the nuts' use scrolled it to: its lower part comes back first.
      if (PlanY() != 0) ScrollUp();
      EXPECT_TRUE(Click(step == "get_basreliefpart" ? "spr_lvl3tree_basreliefpart" : "spr_lvl3tree_dragonflyamulet"));
    }
    rt.Settle(3);
    EXPECT_TRUE(Done(step)) << step;
    EXPECT_FALSE(Locked());
    // True for k = 0 and 1 of the three steps: the close-up must still be open and is shut by
    // hand. The last step closes it by itself, which is checked after the loop.
    if (k + 1 < c.order.size()) {
      EXPECT_EQ(C().GetCurrentSubRoom(), "zz_lvl3tree") << "open after " << step;
      Unzoom();
    }
  }
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists(kTreeGate));
  EXPECT_EQ(MapRow(kRoom, 2), 1) << "the chest is still to come";
}

// Three of the six possible orders, chosen so that each step comes last once.
INSTANTIATE_TEST_SUITE_P(
    Orders, TowerPlaceTreeEndTest,
    ::testing::Values(TreeEnd{"nuts_last", {"get_basreliefpart", "get_dragonflyamulet", "use_nuts"}},
                      TreeEnd{"amulet_last", {"use_nuts", "get_basreliefpart", "get_dragonflyamulet"}},
                      TreeEnd{"part_last", {"get_dragonflyamulet", "use_nuts", "get_basreliefpart"}}),
    [](const ::testing::TestParamInfo<TreeEnd>& p) { return std::string(p.param.name); });

// ------------------------------------------------------------------------------ remarks

TEST_F(TowerPlaceTest, EachRemarkHoldsTheInputOnlyWhileItPlays) {
  Here({"get_lvl3wire", "use_wedge"});
  struct Row {
    const char* zz;
    const char* place;
    const char* gone;  // its animation deleted first: nothing to wait for
  };
  // The last two rows repeat earlier places with an animation deleted. The deletion lasts for the
  // rest of the test, so they must follow the rows that play it.
  const Row rows[] = {{"zz_stonewall", "obj_stonewall_use_lvl3stone", ""},
                      {"zz_towergate", "obj_towergate_use_phoenixfigurine", ""},
                      {"zz_lvl3tree", "obj_lvl3tree_use_nuts", ""},
                      {"zz_lvl3tree", "obj_lvl3tree_use_nuts", "vid_lvl3tree_squirell_1_touch"},
                      {"zz_towergate", "obj_towergate_use_phoenixfigurine", "anm_towergate_gate_touch"}};
  for (const Row& r : rows) {
    Zoom(r.zz);
    if (std::string(r.zz) == "zz_lvl3tree") ScrollUp();
    if (*r.gone) rt.scene().Delete(r.gone);
    Tap(r.place);
    rt.Advance(0.1);
    // The lock soon after the tap is required only where the animation still exists. For a deleted
    // one the input just has to be free in the end, as a wait for its finish would never return.
    if (!*r.gone) {
      EXPECT_TRUE(Locked()) << r.place;
    }
    rt.Settle(6);
    EXPECT_FALSE(Locked()) << r.place << (*r.gone ? " without its animation" : "");
    Unzoom();
  }
}

// ------------------------------------------------------------------------------ the replay

TEST_F(TowerPlaceTest, AReloadRebuildsEveryEndStateWithoutPlayingIt) {
  // Builds the finished room from 22 steps, plus the two that Here adds. What follows compares the
  // end states with those reached by play.
  Here(With(With(ToJunk(), Junk()),
            {"get_lvl3wire", "get_basreliefpart", "use_basreliefpart", "get_phoenixfigurine", "get_lvl3chest",
             "use_phoenixfigurine", "get_dragonflyamulet", "get_nuts", "use_nuts"}));
  EXPECT_FALSE(Exists(kGateGate));
  EXPECT_FALSE(Exists(kTreeGate));
  EXPECT_FALSE(Live(kWallGate));
  EXPECT_TRUE(Live(kTower));
  EXPECT_EQ(MapRow(kRoom, 2), 0);
  EXPECT_EQ(O("spr_lvl3tree_junk_4").X(), -196);
  EXPECT_EQ(O("spr_infrontoftower_tree_net_3").Alpha(), 1);
  EXPECT_EQ(O("spr_infrontoftower_tree_squirell_2").Alpha(), 1);
  EXPECT_EQ(O("spr_infrontoftower_basrelief").X(), 70);
  // The nippers remain because the prince's use is not in the list, so one of their two uses is
  // still open. The items in the next loop have been used up.
  for (const char* item : {"inv_lvl3nippers", "inv_lvl3chest", "inv_dragonflyamulet"}) EXPECT_TRUE(InBar(item)) << item;
  for (const char* item : {"inv_wedge", "inv_lvl3stone", "inv_basreliefpart", "inv_phoenixfigurine", "inv_nuts"})
    EXPECT_FALSE(InBar(item)) << item;
  EXPECT_FALSE(Locked());
  // use_basreliefpart is in the list, yet rebuilding it must not start the flashback again.
  EXPECT_FALSE(Exists("cs_flashback1"));
}

TEST(TowerPlaceOrderTest, TheRoomsStepsStandInTheirStoryOrder) {
  const auto& names = game::level3::ProgressNames();
  auto pos = [&](const char* e) { return chapter_test::PosIn(names, e); };
  // Pairs, not one full sequence: only steps that depend on each other are tied, so unrelated
  // steps may move in the list. Chains come from shared names, as use_wedge before use_lvl3stone
  // before get_lvl3hook.
  const std::vector<std::pair<const char*, const char*>> kOrder = {{"win_throughguards", "opn_infrontoftower"},
                                                                   {"get_lvl3wire", "use_phoenixfigurine"},
                                                                   {"get_phoenixfigurine", "use_phoenixfigurine"},
                                                                   {"get_wedge", "use_wedge"},
                                                                   {"use_wedge", "use_lvl3stone"},
                                                                   {"use_lvl3stone", "get_lvl3hook"},
                                                                   {"use_lvl3stone", "get_lvl3nippers"},
                                                                   {"get_stickwithhook", "use_stickwithhook"},
                                                                   {"use_stickwithhook", "use_lvl3nipperstree"},
                                                                   {"use_lvl3nipperstree", "clk_removejunk1"},
                                                                   {"clk_removejunk4", "get_basreliefpart"},
                                                                   {"get_basreliefpart", "use_basreliefpart"},
                                                                   {"use_basreliefpart", "get_phoenixfigurine"},
                                                                   {"use_basreliefpart", "get_lvl3chest"},
                                                                   {"use_phoenixfigurine", "opn_vitalitytower"},
                                                                   {"opn_vitalitytower", "use_lvl3nippersprince"},
                                                                   {"get_nuts", "use_nuts"}};
  for (const auto& [a, b] : kOrder) EXPECT_LT(pos(a), pos(b)) << a << " before " << b;
}

}  // namespace
}  // namespace level3_test
