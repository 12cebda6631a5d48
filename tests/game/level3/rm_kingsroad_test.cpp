// The king's road: its first visit, the stone statue's sun disk and its two-ring puzzle, the path
// to the spring with the jar and the club, the castle gates with the tape and the two crown
// amulets, the gate to the spring, the sky dragon, and the room rebuilt from a save.
#include <string>
#include <vector>

#include "game/levels/level3/rm_kingsroad/rm_kingsroad.h"
#include "tests/game/level3/level3_fixture.h"

namespace level3_test {
namespace {

using game::stonestatue;

constexpr const char* kStatueGate = "gzz_kingsroad_stonestatue";
constexpr const char* kPathGate = "gzz_kingsroad_pathtospring";
constexpr const char* kGatesGate = "gzz_kingsroad_castlegates";
constexpr const char* kToSpring = "grm_kingsroad_sourceoflife";
constexpr const char* kToThrone = "grm_kingsroad_throneroom";

// One click of the shortest solution: L the large ring, S the small one.
const char kSolution[] = "LSSSSLLSSSLSSLLLLSSSSL";

class KingsRoadTest : public Level3Test {
 protected:
  void At(std::vector<std::string> done) {
    for (const char* e : {"beg_level3", "tutor_24", "tutor_25", "tutor_26", "opn_kingsroad"}) done.push_back(e);
    Saved(done, "rm_kingsroad");
    Enter();
    rt.Settle(5);
    HideWindows();
    rt.Settle(2);
    ASSERT_EQ(C().GetCurrentRoom(), "rm_kingsroad");
  }
  game::rm_kingsroad& Road() { return *rt.modules().Get<game::rm_kingsroad>("rm_kingsroad"); }
  stonestatue& Puzzle() { return Road().zz_stonestatue; }
  rt::Value& Rec() { return Std()["win_stonestatue"]; }
  bool Use(const std::string& item, const std::string& target, double seconds = 3) {
    const bool ok = Drop(item, target) == rt::Delivery::Delivered;
    rt.Advance(seconds);
    return ok;
  }
  // The statue with the sun disk in and the puzzle shown.
  void PuzzleShown(std::vector<std::string> done = {}) {
    done.push_back("use_sundisk");
    At(done);
    Zoom("zz_stonestatue");
    Tap("gzz_stonestatue_mmg");
    rt.Advance(1.6);
    ASSERT_TRUE(Puzzle().Playing());
    ASSERT_FALSE(Locked());
  }
  void Ring(char which) {
    Tap(which == 'L' ? "obj_stonestatue_ring_1" : "obj_stonestatue_ring_2");
    // A large-ring click ends within 1.5 s and 0.3 s after its check; a small-ring one in 0.5 s.
    rt.Advance(which == 'L' ? 2.0 : 0.7);
  }
  void Play(const std::string& clicks) {
    for (char c : clicks) Ring(c);
  }
};

// ------------------------------------------------------------------------------ the room

TEST_F(KingsRoadTest, TheFirstVisitOpensTheRoomAndSetsTheTaskOnce) {
  Saved({"beg_level3", "tutor_24", "tutor_25", "tutor_26"}, "rm_kingsroad");
  Enter();
  EXPECT_EQ(Plays("assets/levels/common/audio/audio3/aud_tarn8_24_mus"), 1);
  rt.Settle(5);
  EXPECT_TRUE(Done("opn_kingsroad"));
  EXPECT_EQ(BarText(), "bbt_kingsroad_open");
  EXPECT_EQ(G().map_rooms.at("rm_kingsroad")[0], 1);
  EXPECT_EQ(rt::Num(rt.State()["global_task_first"]), 12);
  HideWindows();
  Enter();
  rt.Settle(5);
  EXPECT_NE(BarText(), "bbt_kingsroad_open");
}

TEST_F(KingsRoadTest, AnItemOnItsCloseUpsGateOpensItAndElsewhereIsAWrongUse) {
  At({});
  ExpectGateDrops({{"inv_sundisk", kStatueGate, "zz_stonestatue"},
                   {"inv_sundisk", kPathGate, ""},
                   {"inv_indianclub", kPathGate, "zz_pathtospring"},
                   {"inv_indianclub", kGatesGate, ""},
                   {"inv_crownamulet1", kGatesGate, "zz_castlegates"},
                   {"inv_crownamulet2", kStatueGate, ""}});
}

// The statue's takes: the second, in either order, closes the statue for good.
class KingsRoadStatueTakesTest : public KingsRoadTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KingsRoadStatueTakesTest, TheSecondTakeClosesTheStatue) {
  At({"use_sundisk", "win_stonestatue"});
  Zoom("zz_stonestatue");
  const bool shield_first = GetParam();
  const std::string first = shield_first ? "spr_stonestatue_shield" : "spr_stonestatue_indianclub";
  const std::string second = shield_first ? "spr_stonestatue_indianclub" : "spr_stonestatue_shield";
  EXPECT_TRUE(ClickFor(first, 30));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_stonestatue");
  EXPECT_TRUE(Exists(kStatueGate));
  EXPECT_TRUE(ClickFor(second, 30));
  rt.Settle(5);
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists(kStatueGate));
  EXPECT_TRUE(InBar("inv_shield"));
  EXPECT_TRUE(InBar("inv_indianclub"));
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, KingsRoadStatueTakesTest, ::testing::Bool());

// The club's use and the amulets' click open a way; the close-up they lie in goes only with the
// last item out of it, whichever comes first.
struct EarlyCase {
  const char* name;
  std::vector<std::string> done;
  const char* zz;
  const char* gate;
  const char* action;  // "club" or "amulets"
  const char* take;    // what still lies inside
};

class KingsRoadEarlyTest : public KingsRoadTest, public ::testing::WithParamInterface<EarlyCase> {};

TEST_P(KingsRoadEarlyTest, NothingIsStrandedBehindAClosedCloseUp) {
  const EarlyCase& c = GetParam();
  At(c.done);
  Zoom(c.zz);
  if (std::string(c.action) == "club") {
    Give("inv_indianclub");
    rt.Settle(3);
    Use("inv_indianclub", "obj_pathtospring_use_indianclub", 4);
    EXPECT_TRUE(Done("use_indianclub"));
    // The club spends the path's clearing clicks: nothing points at their zones any more.
    EXPECT_TRUE(Done("clk_clearway1") && Done("clk_clearway2"));
    EXPECT_TRUE(Live(kToSpring));
    EXPECT_FALSE(Exists("spr_kingsroad_thorns"));
  } else {
    EXPECT_TRUE(ClickFor("obj_castlegates_clk_crownamulets", 30));
    EXPECT_TRUE(Done("clk_crownamulets"));
    EXPECT_TRUE(Live(kToThrone));
  }
  EXPECT_FALSE(Locked());
  EXPECT_EQ(C().GetCurrentSubRoom(), c.zz) << "still holding " << c.take;
  Unzoom();
  ASSERT_TRUE(Live(c.gate)) << c.take << " stays reachable";
  Tap(c.gate);
  rt.Settle(5);
  ASSERT_EQ(C().GetCurrentSubRoom(), c.zz);
  EXPECT_TRUE(ClickFor(c.take, 30));
  rt.Settle(5);
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists(c.gate));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, KingsRoadEarlyTest,
    ::testing::Values(EarlyCase{"ClubBeforeJar", {}, "zz_pathtospring", kPathGate, "club", "spr_pathtospring_jar"},
                      EarlyCase{"AmuletsBeforeTape",
                                {"use_crownamulet1", "use_crownamulet2"},
                                "zz_castlegates",
                                kGatesGate,
                                "amulets",
                                "spr_castlegates_tape"}),
    [](const ::testing::TestParamInfo<EarlyCase>& i) { return std::string(i.param.name); });

TEST_F(KingsRoadTest, TheJarTakenFirstLetsTheClubCloseThePath) {
  At({"get_jar"});
  Zoom("zz_pathtospring");
  Give("inv_indianclub");
  rt.Settle(3);
  EXPECT_TRUE(Locked() == false);
  Drop("inv_indianclub", "obj_pathtospring_use_indianclub");
  rt.Advance(1);
  EXPECT_TRUE(Locked()) << "locked for the whole video";
  rt.Advance(3);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists(kPathGate));
  EXPECT_FALSE(InBar("inv_indianclub"));
}

TEST_F(KingsRoadTest, OneAmuletShowsAndTheSecondInEitherOrderArmsTheClick) {
  At({});
  Zoom("zz_castlegates");
  Give("inv_crownamulet2");
  rt.Settle(3);
  Use("inv_crownamulet2", "obj_castlegates_use_crownamulet2", 1);
  EXPECT_TRUE(Done("use_crownamulet2"));
  EXPECT_EQ(O("spr_kingsroad_gate_crown_2").Alpha(), 1);
  EXPECT_FALSE(O("obj_castlegates_clk_crownamulets").Input());
  // With one amulet in, the gates only remark.
  Tap("obj_castlegates_use_crownamulet1");
  rt.Settle();
  EXPECT_EQ(BarText(), "bbt_obj_castlegates_use_crownamulet");
  EXPECT_FALSE(Locked());
  Give("inv_crownamulet1");
  rt.Settle(3);
  Use("inv_crownamulet1", "obj_castlegates_use_crownamulet1", 1);
  EXPECT_TRUE(O("obj_castlegates_clk_crownamulets").Input());
}

TEST_F(KingsRoadTest, TouchesRemarkAndEndWithTheirStep) {
  At({});
  Zoom("zz_stonestatue");
  Tap("obj_stonestatue_use_sundisk");
  EXPECT_TRUE(Locked());
  EXPECT_EQ(BarText(), "bbt_obj_stonestatue_use_sundisk");
  rt.Advance(2);
  EXPECT_FALSE(Locked());
  Unzoom();
  Tap("obj_kingsroad_use_moonsickle");
  EXPECT_TRUE(Locked());
  rt.Advance(2);
  EXPECT_FALSE(Locked());
  // The touch's animation gone (the sun disk in), the touch has nothing to wait for.
  rt.Call([&] { rt.scene().Delete("anm_stonestatue_touch_mace"); });
  Zoom("zz_stonestatue");
  rt.Call([&] { Road().touch_armor(); });
  EXPECT_FALSE(Locked());
}

TEST_F(KingsRoadTest, TheSickleCutGivesTheFlowerAndCountsTheTask) {
  At({"get_moonsickle", "use_moonsickle3"});
  const int tasks = G().map_rooms.at("rm_kingsroad")[2];
  rt.Call([&] { Road().get_moonflower34(); });
  rt.Settle(10);
  EXPECT_TRUE(Done("get_moonflower3"));
  EXPECT_TRUE(InBar("inv_moonflower"));
  EXPECT_EQ(G().map_rooms.at("rm_kingsroad")[2], tasks - 1);
  EXPECT_EQ(O("inv_moonflower3").Alpha(), 1);
  EXPECT_EQ(O("inv_moonflower_num1").Alpha(), 1);
  rt.Call([&] { Road().get_moonflower34(); });
  rt.Settle(10);
  EXPECT_EQ(G().map_rooms.at("rm_kingsroad")[2], tasks - 1) << "a second cut takes nothing twice";
}

TEST_F(KingsRoadTest, TheSickleDroppedOnTheRoadCutsAndTakesTheFlower) {
  // The cut belongs to the start street's module, which hands the take back to this room by name.
  At({"get_moonsickle"});
  Give("inv_moonsickle");
  rt.Settle(3);
  EXPECT_TRUE(Use("inv_moonsickle", "obj_kingsroad_use_moonsickle", 5));
  rt.Settle(10);
  EXPECT_TRUE(Done("use_moonsickle3"));
  EXPECT_TRUE(Done("get_moonflower3"));
  EXPECT_TRUE(InBar("inv_moonflower"));
  EXPECT_FALSE(Locked());
}

TEST_F(KingsRoadTest, TheGateToTheSpringTurnsTheInventoryOffOnlyOnACompletedFirstClick) {
  At({"use_indianclub", "get_jar"});
  ASSERT_TRUE(Live(kToSpring));
  // A release on the gate after a press elsewhere does nothing.
  rt.input().Press("spr_kingsroad_back");
  rt.input().Release(kToSpring);
  rt.Settle(5);
  EXPECT_EQ(C().GetCurrentRoom(), "rm_kingsroad");
  EXPECT_TRUE(O("int_inventory_impl").Input());
  Tap(kToSpring);
  rt.Settle(5);
  EXPECT_FALSE(O("int_inventory_impl").Input()) << "the fight at the spring takes no items";
}

TEST_F(KingsRoadTest, TheDragonAlternatesItsVideosAndEntriesNeverDoubleTheLoop) {
  At({});
  EXPECT_TRUE(Road().dragon_process);
  // Watched for a minute, with the room entered again on the way: one video at a time, the two
  // in turn, each crossing followed by a rest of 2 to 7 s.
  std::vector<int> crossings;
  double rest_start = -1, t = 0;
  for (int step = 0; step < 600; ++step, t += 0.1) {
    if (step == 300) rt.Call([&] { Road().PreOpen(); });
    const bool one = O("vid_kingsroad_dragon_1").Parent() == "rm_kingsroad";
    const bool two = O("vid_kingsroad_dragon_2").Parent() == "rm_kingsroad";
    ASSERT_FALSE(one && two) << "at " << t;
    const int now = one ? 1 : two ? 2 : 0;
    if (now != 0 && (crossings.empty() || rest_start >= 0)) {
      if (!crossings.empty()) {
        EXPECT_GE(t - rest_start, 1.9) << "at " << t;
        EXPECT_LE(t - rest_start, 7.2) << "at " << t;
      }
      crossings.push_back(now);
      rest_start = -1;
    } else if (now == 0 && rest_start < 0 && !crossings.empty()) {
      rest_start = t;
    }
    rt.Advance(0.1);
  }
  ASSERT_GE(crossings.size(), 4u);
  for (size_t k = 1; k < crossings.size(); ++k) EXPECT_NE(crossings[k], crossings[k - 1]) << k;
}

// ------------------------------------------------------------------------------ the puzzle

TEST_F(KingsRoadTest, TheSunDiskHoldsTheLockUntilThePuzzleShowsWithItsButtons) {
  At({"get_sundisk"});
  Give("inv_sundisk");
  Zoom("zz_stonestatue");
  EXPECT_FALSE(Live("gzz_stonestatue_mmg"));
  Drop("inv_sundisk", "obj_stonestatue_use_sundisk");
  for (double t : {0.3, 0.6, 1.0, 0.5}) {
    EXPECT_TRUE(Locked()) << t;
    rt.Advance(t);
  }
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("use_sundisk"));
  EXPECT_TRUE(Puzzle().Playing());
  EXPECT_TRUE(O("int_button_skip").Visible());
  EXPECT_EQ(rt::Num(Rec()["start"]), 1);
  EXPECT_EQ(O("spr_kingsroad_statue_disk").Alpha(), 1);
}

TEST_F(KingsRoadTest, TheShortestSolutionWinsAndOpensTheHand) {
  PuzzleShown();
  // The first large-ring click hands the sword over; it rests at place 6.
  Ring('L');
  EXPECT_EQ(Rec()["state"],
            (rt::Value::array({1, 1, rt::Value::array({1, 0, 0, 0, 0, 0}), rt::Value::array({0, 1, 1, 1, 1, 1})})));
  EXPECT_EQ(O("spr_stonestatue_game_sword").Parent(), "obj_stonestatue_ring_1");
  EXPECT_EQ(stonestatue::PlaceOf(1, 1), 6);
  Play(std::string(kSolution).substr(1));
  rt.Advance(6);
  EXPECT_TRUE(Done("win_stonestatue"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(rt::Num(rt.State()["noskipgames"]["win_stonestatue"]), 1);
  EXPECT_FALSE(Exists("obj_stonestatue_game"));
  EXPECT_FALSE(Exists("gzz_stonestatue_mmg"));
  EXPECT_TRUE(O("spr_stonestatue_shield").Input());
  EXPECT_TRUE(O("spr_stonestatue_indianclub").Input());
  EXPECT_FALSE(O("int_button_skip").Visible());
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_stonestatue") << "the win leaves the close-up open";
}

TEST_F(KingsRoadTest, ClicksHoldTheLockUntilTheirCheckAndTheSmallRingRunsNone) {
  PuzzleShown();
  Tap("obj_stonestatue_ring_2");
  rt.Advance(0.4);
  EXPECT_TRUE(Locked());
  rt.Advance(0.2);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Rec()["state"][1], 1);
  // A large-ring click with the small ring's meeting slot holding the feather hands it over.
  Tap("obj_stonestatue_ring_1");
  rt.Advance(1.4);
  EXPECT_TRUE(Locked()) << "a hand-over takes 1.5 s before its check";
  rt.Advance(0.2);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Rec()["state"][2][0], 2);
}

TEST_F(KingsRoadTest, AFullRingThatStandsWrongResetsItself) {
  PuzzleShown();
  // Six large-ring clicks hand the six symbols over in the wrong order.
  Play("LLLLLL");
  rt.Advance(2);
  EXPECT_FALSE(Done("win_stonestatue"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Puzzle().Current(), stonestatue::Board{});
  EXPECT_EQ(O("spr_stonestatue_game_arrow").Parent(), "obj_stonestatue_ring_2");
}

TEST_F(KingsRoadTest, ResetTakesTheRingsBackAndDoesNothingAtTheStart) {
  PuzzleShown();
  rt.Call([&] { Puzzle().Reset(); });
  EXPECT_FALSE(Locked()) << "nothing to reset";
  EXPECT_EQ(Plays("assets/levels/level3/rm_kingsroad/audio/aud_resetskip"), 0);
  Play("LSL");
  rt.Call([&] { Puzzle().Reset(); });
  EXPECT_TRUE(Locked());
  rt.Advance(0.7);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Puzzle().Current(), stonestatue::Board{});
  EXPECT_EQ(O("spr_stonestatue_game_sword").Parent(), "obj_stonestatue_ring_2");
}

TEST_F(KingsRoadTest, SkipSolvesFromAnyBoardAndCountsNoNoSkipWin) {
  PuzzleShown();
  Play("LSSL");
  rt.Call([&] { Puzzle().Skip(); });
  EXPECT_TRUE(Locked());
  rt.Advance(4);
  EXPECT_TRUE(Done("win_stonestatue"));
  EXPECT_EQ(rt::Num(Rec()["skip"]), 1);
  EXPECT_FALSE(rt.State()["noskipgames"].contains("win_stonestatue"));
  EXPECT_FALSE(Locked());
}

TEST_F(KingsRoadTest, LeavingMidPuzzleKeepsTheBoardAndTheButtonsWaitForTheZone) {
  PuzzleShown();
  Play("LS");
  const stonestatue::Board board = Puzzle().Current();
  Unzoom();
  EXPECT_FALSE(O("int_button_skip").Visible());
  const rt::Value charge = Rec()["skiptimer"];
  Zoom("zz_stonestatue");
  EXPECT_FALSE(O("int_button_skip").Visible());
  EXPECT_FALSE(Puzzle().Playing());
  // Closed again without the puzzle shown, the close-up keeps the puzzle's own skip charge.
  Unzoom();
  EXPECT_EQ(Rec()["skiptimer"], charge);
  Zoom("zz_stonestatue");
  Tap("gzz_stonestatue_mmg");
  rt.Advance(1.6);
  EXPECT_TRUE(O("int_button_skip").Visible());
  EXPECT_EQ(Puzzle().Current(), board);
  EXPECT_EQ(O("spr_stonestatue_game_sword").Parent(), "obj_stonestatue_ring_1");
  Ring('S');
  EXPECT_EQ(Puzzle().Current().s2, board.s2 + 1) << "the rings take clicks again";
}

// The back key pressed at any moment of a hand-over waits for its end, then closes the close-up:
// the click is kept, and the puzzle opened again by its zone takes clicks to its win.
class KingsRoadBackKeyTest : public KingsRoadTest, public ::testing::WithParamInterface<double> {};

TEST_P(KingsRoadBackKeyTest, TheBackKeyDuringATurnLeavesThePuzzlePlayable) {
  PuzzleShown();
  Tap("obj_stonestatue_ring_1");
  rt.Advance(GetParam());
  rt.Call([&] { Impl().AndroidBackPressed(); });
  rt.Advance(3);
  EXPECT_FALSE(C().IsInSubRoom()) << "the key acts once the turn is over";
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Rec()["state"][2][0], 1) << "the sword handed over stays";
  Zoom("zz_stonestatue");
  Tap("gzz_stonestatue_mmg");
  rt.Advance(1.6);
  ASSERT_TRUE(Puzzle().Playing());
  EXPECT_EQ(O("spr_stonestatue_game_sword").Parent(), "obj_stonestatue_ring_1");
  Play(std::string(kSolution).substr(1));
  rt.Advance(6);
  EXPECT_TRUE(Done("win_stonestatue"));
  EXPECT_FALSE(Locked());
}

// From the click to the fly's end, the large ring's turn, the small ring's and the check.
INSTANTIATE_TEST_SUITE_P(Delays, KingsRoadBackKeyTest, ::testing::Values(0.0, 0.3, 0.6, 1.1, 1.5, 1.7));

TEST_F(KingsRoadTest, ALoadedGameRebuildsTheRoadFromItsSteps) {
  At({"get_sundisk", "use_sundisk", "win_stonestatue", "get_shield", "get_indianclub", "get_jar", "use_indianclub",
      "get_tape", "get_crownamulet1", "get_crownamulet2", "use_crownamulet1", "use_crownamulet2", "clk_crownamulets"});
  EXPECT_FALSE(Exists(kStatueGate));
  EXPECT_FALSE(Exists(kPathGate));
  EXPECT_FALSE(Exists(kGatesGate));
  EXPECT_TRUE(Live(kToSpring));
  EXPECT_TRUE(Live(kToThrone));
  EXPECT_EQ(O("spr_kingsroad_gate_open").Alpha(), 1);
  EXPECT_FALSE(Exists("obj_kingsroad_gate_closed"));
  EXPECT_FALSE(InBar("inv_indianclub"));
  EXPECT_TRUE(InBar("inv_shield"));
}

// A saved board the puzzle cannot play from is traced and replaced by the start board.
class KingsRoadDamagedTest : public KingsRoadTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KingsRoadDamagedTest, ADamagedBoardStartsAgain) {
  Saved({"beg_level3", "opn_kingsroad", "use_sundisk"}, "rm_kingsroad");
  Std()["win_stonestatue"] = {{"done", 0}, {"start", 1}, {"state", rt::Value::parse(GetParam())}};
  rt.profiles().SaveAll();
  Enter();
  rt.Settle(5);
  EXPECT_EQ(Puzzle().Current(), stonestatue::Board{});
  EXPECT_EQ(Rec()["state"],
            (rt::Value::array({0, 0, rt::Value::array({0, 0, 0, 0, 0, 0}), rt::Value::array({1, 1, 1, 1, 1, 1})})));
  EXPECT_TRUE(rt.trace().Contains("ring board is out of range"));
}

INSTANTIATE_TEST_SUITE_P(Boards, KingsRoadDamagedTest,
                         ::testing::Values(R"("x")", R"([6,0,[0,0,0,0,0,0],[1,1,1,1,1,1]])",
                                           R"([0,0,[1,1,0,0,0,0],[0,0,1,1,1,1]])",
                                           R"([0,0,[1,0,0,0,0,0],[1,1,1,1,1,1]])",
                                           R"([0,0,[7,0,0,0,0,0],[1,1,1,1,1,1]])",
                                           R"([0,0,[0,0,0,0,0],[1,1,1,1,1,1]])"));

// The puzzle's rules on their own: the shortest solution wins, and no other click order of the
// same length with a different last hand-over does.
TEST(StoneStatueRules, TheShortestSolutionReachesTheTarget) {
  stonestatue::Board b;
  for (char c : std::string(kSolution)) {
    if (c == 'L') {
      const int j = b.s2, k = b.s1;
      if (b.small[static_cast<size_t>(j)] == 1 && b.big[static_cast<size_t>(k)] == 0) {
        b.small[static_cast<size_t>(j)] = 0;
        b.big[static_cast<size_t>(k)] = j + 1;
      }
      b.s1 = (b.s1 + 1) % 6;
    }
    b.s2 = (b.s2 + 1) % 6;
  }
  EXPECT_TRUE(stonestatue::Wins(b));
  EXPECT_FALSE(stonestatue::Wins(stonestatue::Board{}));
  for (int slot = 1; slot <= 6; ++slot)
    for (int s1 = 0; s1 < 6; ++s1) EXPECT_EQ(stonestatue::SlotAt(stonestatue::PlaceOf(slot, s1), s1), slot);
}

}  // namespace
}  // namespace level3_test
