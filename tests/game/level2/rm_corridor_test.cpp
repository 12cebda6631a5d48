// The prison corridor: the guard's belongings and their order, the signs on the guard-station
// door, the street door with the stranger's dialog and the dungeon key, and the room rebuilt
// from a save.
#include <string>
#include <vector>

#include "game/levels/level2/rm_corridor/rm_corridor.h"
#include "tests/game/closeup_ends.h"
#include "tests/game/level2/room_play_fixture.h"

namespace level2_test {
namespace {

// The first three names are the spots in the room that open a close-up. kSignPlace and kSignClick
// belong to the guard-station door: a sign is dropped on the first, and the second is clicked once
// both signs hang. Several tests use the names in this block, so a renamed room object is followed
// up here once.
constexpr const char* kGuardianGate = "gzz_corridor_guardian";
constexpr const char* kDoorGate = "gzz_corridor_doortosecurityguard";
constexpr const char* kStreetGate = "gzz_corridor_doortostreet";
constexpr const char* kSignPlace = "obj_doortosecurityguard_use_securityguardsign1";
constexpr const char* kSignClick = "obj_doortosecurityguard_clk_securityguardsign";
constexpr const char* kStranger = "obj_corridor_dialog_stranger2";
constexpr const char* kHand = "obj_corridor_dialog_stranger2_hand";
constexpr const char* kSkip = "spr_character_dialog_skip";

class CorridorTest : public RoomPlayTest {
 protected:
  // The list is taken by value, so the added step changes only this copy. With opn_corridor
  // already done, the tests start past the first-entry scene. The ASSERT ends only this helper,
  // not the test that called it: after a failure here the test body still runs on, in the wrong
  // room.
  void Here(std::vector<std::string> done = {}) {
    done.push_back("opn_corridor");
    At("rm_corridor", done);
    ASSERT_EQ(C().GetCurrentRoom(), "rm_corridor");
  }
  // Reads the dialog's name from the saved state rather than from the screen. The tests take an
  // empty string to mean that no dialog stands.
  std::string Dialog() { return rt::Str(rt::At(rt.State(), "current_dialog")); }
};

TEST_F(CorridorTest, TheFirstEntryOpensTheRoomOnTheMapOnce) {
  // At is called directly because Here would mark opn_corridor as done, and the first entry is
  // what this test needs to see happen.
  At("rm_corridor", {});
  EXPECT_TRUE(Done("opn_corridor"));
  EXPECT_EQ(BarText(), "bbt_corridor_open");
  EXPECT_EQ(MapRow("rm_corridor", 0), 1);
  EXPECT_EQ(Impl().MusicTrack(), game::rm_corridor::kMusic);
  EXPECT_EQ(Impl().EnvTracks().count(game::rm_corridor::kEnv), 1u);
  // Entered again from the save: the map keeps the room, nothing is said again.
  Enter();
  rt.Settle(5);
  EXPECT_EQ(C().GetCurrentRoom(), "rm_corridor");
  // Only the opening text is ruled out; the check does not claim that the bar is empty.
  EXPECT_NE(BarText(), "bbt_corridor_open");
  EXPECT_EQ(MapRow("rm_corridor", 0), 1);
}

TEST_F(CorridorTest, TheGuardsBelongingsComeInTheirOrder) {
  // The get_ steps and the Give calls set different things: the steps record that the tools were
  // found, the calls put them in the bar.
  Here({"get_scoop", "get_nippers"});
  Give("inv_scoop");
  Give("inv_nippers");
  Zoom("zz_guardian");
  // The chalk lies in the closed bag.
  EXPECT_FALSE(Click("spr_guardian_chalk"));
  EXPECT_TRUE(Click("spr_guardian_smallbag_closed"));
  EXPECT_TRUE(Done("clk_chalkbagopen"));
  EXPECT_FALSE(Exists("spr_corridor_guard_bag_closed"));
  EXPECT_EQ(O("spr_corridor_guard_bag_open").Alpha(), 1);
  // The chalk leads the list on purpose: the click refused a moment ago must now succeed, and
  // nothing but the bag has changed in between.
  for (const char* take : {"spr_guardian_chalk", "spr_guardian_securityguardsign1", "spr_guardian_fishgun"})
    EXPECT_TRUE(Click(take)) << take;
  for (const char* item : {"inv_chalk", "inv_securityguardsign1", "inv_fishgun"}) EXPECT_TRUE(InBar(item)) << item;
  // The gun is drawn twice, once in the close-up and once on the guard in the room. Both pictures
  // must go, or the room would still show a gun the player carries.
  EXPECT_FALSE(Exists("gfx_guardian_fishgun"));
  EXPECT_FALSE(Exists("spr_corridor_guard_fishgun"));

  // The clay and the iron wait for the scoop.
  EXPECT_FALSE(Click("spr_guardian_clay"));
  Use("inv_scoop", "obj_guardian_use_scoop");
  EXPECT_TRUE(Done("use_scoopguardian"));
  EXPECT_FALSE(InBar("inv_scoop"));
  EXPECT_FALSE(Exists("anm_guardian_touch_ground")) << "the ground's touch goes with its use";
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Click("spr_guardian_clay"));
  EXPECT_TRUE(Click("spr_guardian_ironpiece"));

  // The wire lies in the upper half: dropped there while it is scrolled away, nothing happens.
  Use("inv_nippers", "obj_guardian_use_nippers");
  EXPECT_FALSE(Done("use_nippers"));
  EXPECT_TRUE(Wrong());
  EXPECT_TRUE(InBar("inv_nippers"));
  // The same drop is repeated after the scroll, so the scroll alone accounts for the different
  // result.
  rt.Call([&] { Impl().ScrollSubroom(); });
  rt.Settle(3);
  Use("inv_nippers", "obj_guardian_use_nippers");
  EXPECT_TRUE(Done("use_nippers"));
  EXPECT_FALSE(Exists("spr_corridor_guard_wire"));

  // The dragon part waits for the medal; the medal leaves the close-up open.
  EXPECT_FALSE(Click("spr_guardian_dragon22"));
  EXPECT_TRUE(Click("spr_guardian_medal"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_guardian");
  EXPECT_TRUE(Live(kGuardianGate));
  // The count is read after the medal and right before the dragon part, so the drop by exactly one
  // can come from the dragon part alone.
  const int tasks = MapRow("rm_corridor", 2);
  EXPECT_TRUE(Click("spr_guardian_dragon22"));
  rt.Settle(3);
  EXPECT_TRUE(Done("get_dragon2"));
  // The bar item is inv_dragon although the step is get_dragon2; the piece itself shows as
  // inv_dragon2 at full alpha.
  EXPECT_TRUE(InBar("inv_dragon"));
  EXPECT_EQ(O("inv_dragon2").Alpha(), 1);
  EXPECT_EQ(O("inv_dragon_num1").Alpha(), 1);
  EXPECT_EQ(MapRow("rm_corridor", 2), tasks - 1);
  // Taking the last thing closes the close-up and removes its gate. The same two values were
  // checked after the medal, where both still stood.
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists(kGuardianGate));
}

TEST_F(CorridorTest, AnItemDroppedOnAGateOpensItsCloseUpAndUsesNothing) {
  // One row holds an item, the gate that accepts it, the close-up which that gate opens, and the
  // step that must stay undone.
  struct Row {
    const char* item;
    const char* gate;
    const char* zz;
    const char* element;
  };
  const Row rows[] = {{"inv_scoop", kGuardianGate, "zz_guardian", "use_scoopguardian"},
                      {"inv_nippers", kGuardianGate, "zz_guardian", "use_nippers"},
                      {"inv_securityguardsign1", kDoorGate, "zz_doortosecurityguard", "use_securityguardsign1"},
                      {"inv_securityguardsign2", kDoorGate, "zz_doortosecurityguard", "use_securityguardsign2"},
                      {"inv_dungeonkey", kStreetGate, "zz_doortostreet", "use_dungeonkey"}};
  // With opn_doortostreet and get_keymold done, the street gate opens its close-up. Without them
  // the first contact would start the stranger's dialog and the dungeon key's row would fail.
  Here({"opn_doortostreet", "get_keymold", "get_securityguardsign1"});
  for (const Row& r : rows) {
    // A get_ step in the starting list can already have put its item in the bar, so an item is
    // given only when it is absent.
    if (!InBar(r.item)) Give(r.item);
    rt.Settle(2);
    Use(r.item, r.gate);
    EXPECT_EQ(C().GetCurrentSubRoom(), r.zz) << r.item;
    EXPECT_FALSE(Done(r.element)) << r.item;
    EXPECT_TRUE(InBar(r.item)) << r.item;
    // The same item on a gate that does not hold its place is a wrong use.
    Unzoom();
    // Picks a gate that is wrong for the row: the guard's two tools go to kDoorGate, everything
    // else to kGuardianGate, so inv_dungeonkey lands on the guard. The std::string makes this a
    // comparison of text; two const char* would compare addresses.
    Use(r.item, std::string(r.gate) == kGuardianGate ? kDoorGate : kGuardianGate);
    EXPECT_EQ(C().GetCurrentSubRoom(), "") << r.item;
    EXPECT_TRUE(Wrong()) << r.item;
    rt.Settle(3);
  }
}

// The parameter is the order of hanging: true puts securityguardsign1 up first, false
// securityguardsign2.
class CorridorSignsTest : public CorridorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CorridorSignsTest, TheSignsHangInEitherOrderAndOpenTheGuardStation) {
  Here({"get_securityguardsign1", "get_securityguardsign2"});
  Give("inv_securityguardsign1");
  Give("inv_securityguardsign2");
  Zoom("zz_doortosecurityguard");
  const std::vector<std::string> order = GetParam()
                                             ? std::vector<std::string>{"securityguardsign1", "securityguardsign2"}
                                             : std::vector<std::string>{"securityguardsign2", "securityguardsign1"};
  // Both signs are dropped on kSignPlace, whatever sign its name mentions. It has to outlive the
  // first drop and vanish with the second.
  Use("inv_" + order[0], kSignPlace);
  EXPECT_TRUE(Done("use_" + order[0]));
  EXPECT_TRUE(Exists(kSignPlace)) << "the place stays for the second sign";
  EXPECT_FALSE(O(kSignClick).Input());
  EXPECT_FALSE(Click(kSignClick));
  Use("inv_" + order[1], kSignPlace);
  EXPECT_TRUE(Done("use_" + order[1]));
  EXPECT_FALSE(Exists(kSignPlace));
  EXPECT_FALSE(Exists("obj_doortosecurityguard_use_securityguardsign2"));
  for (const char* o : {"spr_doortosecurityguard_securityguardsign1", "spr_doortosecurityguard_securityguardsign2",
                        "spr_corridor_door_sign_1", "spr_corridor_door_sign_2"})
    EXPECT_EQ(O(o).Alpha(), 1) << o;
  // This click was refused with one sign up. Now it finishes the door: the close-up shuts by
  // itself, the gate gives way to the passage into the guard station, and the closed door's object
  // is replaced by the open picture.
  EXPECT_TRUE(Click(kSignClick));
  rt.Settle(3);
  EXPECT_TRUE(Done("clk_securityguardsign"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_TRUE(Live("grm_corridor_securityguardstation"));
  EXPECT_FALSE(Exists(kDoorGate));
  EXPECT_FALSE(Exists("obj_corridor_security_door"));
  EXPECT_EQ(O("spr_corridor_security_door_open").Alpha(), 1);
  EXPECT_FALSE(Locked());
}

INSTANTIATE_TEST_SUITE_P(Orders, CorridorSignsTest, ::testing::Bool());

TEST_F(CorridorTest, TheStrangerSpeaksThenHoldsOutTheMold) {
  Here({"get_scoop"});
  Give("inv_scoop");
  Tap(kStreetGate);
  EXPECT_TRUE(Done("opn_doortostreet")) << "the dialog counts from its first click";
  EXPECT_EQ(C().GetCurrentSubRoom(), "") << "the first click starts the dialog, not the close-up";
  // While the scene zooms the room takes no click.
  rt.Advance(0.5);
  // The press is aimed at the guard's gate, yet the stranger's object receives it, which is how
  // the room is kept from reacting. The release follows so that no press is left hanging.
  EXPECT_EQ(rt.input().Press(kGuardianGate).receiver, kStranger);
  rt.input().Release(kGuardianGate);
  rt.Advance(1.6);
  EXPECT_EQ(Dialog(), kStranger);
  EXPECT_EQ(BarText(), "bbt_dlg_stranger2_phrase_1");
  EXPECT_EQ(O(kStranger).Alpha(), 1);
  EXPECT_EQ(O("obj_corridor_back").X(), 0) << "the background is put back under the dialog picture";
  // Every item use is refused while the dialog stands: the bar takes no drag meanwhile.
  const rt::Delivery drop = Drop("inv_scoop", kGuardianGate);
  // Two outcomes count as a refusal: the drop is not delivered at all, or it is delivered while
  // wrongapply_bbt_lock is set. The checks below then confirm that neither led to a use.
  EXPECT_TRUE(drop != rt::Delivery::Delivered || Impl().wrongapply_bbt_lock);
  rt.Advance(0.1);
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_TRUE(InBar("inv_scoop"));
  rt.Advance(2.5);
  // The hand fades in, so this asks only for some alpha. By the Advance calls alone, 0.5 + 1.6 +
  // 0.1 + 2.5 = 4.7 have passed; full alpha is expected after 8 more, at 12.7.
  EXPECT_GT(O(kHand).Alpha(), 0) << "the stranger holds out the mold";
  rt.Advance(8);
  EXPECT_EQ(O(kHand).Alpha(), 1);
  EXPECT_TRUE(O(kHand).Input());
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists("vid_corridor_dialog_stranger2_lipsync_1"));
  // Until the mold is taken every use is refused.
  Use("inv_scoop", kGuardianGate);
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_TRUE(Wrong());
  EXPECT_TRUE(Click(kHand));
  EXPECT_TRUE(Done("get_keymold"));
  EXPECT_TRUE(InBar("inv_keymold"));
  // The dialog's name is cleared by the click itself, before any time passes, while the stranger's
  // object is checked only after the room has settled.
  EXPECT_EQ(Dialog(), "");
  rt.Settle(3);
  EXPECT_FALSE(Exists(kStranger));
  EXPECT_FALSE(Locked());
  // From now on the street-door gate opens its close-up.
  EXPECT_TRUE(Click(kStreetGate));
  rt.Settle(3);
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_doortostreet");
}

// The skip, before the hand is out and after.
class CorridorSkipTest : public CorridorTest, public ::testing::WithParamInterface<double> {};

TEST_P(CorridorSkipTest, TheSkipEndsTheDialogWithTheHandOut) {
  Here();
  Tap(kStreetGate);
  // The skip comes at 2.5 + 0.5 + 0.6 = 3.6 in one run and at 2.5 + 4.0 + 0.6 = 7.1 in the other.
  // The unskipped test sees the hand appearing at 4.7, so the two runs fall on either side of it.
  rt.Advance(2.5 + GetParam());
  ASSERT_EQ(Dialog(), kStranger);
  rt.Advance(0.6);  // the dialog bar has slid in
  Tap(kSkip);
  // The skip holds the lock for a short while and must give it back: it is taken right after the
  // tap and free 0.6 later.
  EXPECT_TRUE(Locked());
  rt.Advance(0.6);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(kHand).Alpha(), 1);
  EXPECT_TRUE(O(kHand).Input());
  EXPECT_EQ(O("spr_corridor_dialog_stranger2_head").Alpha(), 1);
  EXPECT_TRUE(rt.modules().Get<game::rm_corridor>("rm_corridor")->dlg_lipsync.empty());
  // The dialog's own stages end nothing a second time.
  rt.Advance(12);
  // Even the early skip has now reached 3.6 + 0.6 + 12 = 16.2, past the 12.7 at which the
  // unskipped dialog is checked as finished, so a stage left running would have shown itself.
  EXPECT_EQ(O(kHand).Alpha(), 1);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Click(kHand));
  EXPECT_TRUE(Done("get_keymold"));
}

INSTANTIATE_TEST_SUITE_P(Moments, CorridorSkipTest, ::testing::Values(0.5, 4.0));

TEST_F(CorridorTest, ASaveTakenDuringTheDialogShowsTheStrangerWaiting) {
  // The name has to be in the state before Here enters the room, since the room decides on entry
  // whether the stranger stands there. No time is advanced before the checks: the hand is out at
  // once, with no speech replayed.
  rt.State()["current_dialog"] = kStranger;
  Here({"opn_doortostreet"});
  EXPECT_EQ(O(kStranger).Alpha(), 1);
  EXPECT_EQ(O(kHand).Alpha(), 1);
  EXPECT_TRUE(Click(kHand));
  EXPECT_TRUE(InBar("inv_keymold"));
  EXPECT_EQ(Dialog(), "");
  rt.Settle(3);
  EXPECT_TRUE(Click(kStreetGate));
  rt.Settle(3);
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_doortostreet");
}

TEST_F(CorridorTest, ASaveThatNamesTheDialogAfterTheMoldIsTakenHoldsNoUseBack) {
  rt.State()["current_dialog"] = kStranger;
  Here({"opn_doortostreet", "get_keymold", "get_scoop"});
  // The finished get_keymold step outweighs the name in the save: entering the room clears it. If
  // it stayed, the drop on the guard's gate below would be refused, as it is while the stranger
  // waits.
  EXPECT_EQ(Dialog(), "");
  EXPECT_FALSE(Exists(kStranger));
  Give("inv_scoop");
  Use("inv_scoop", kGuardianGate);
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_guardian");
}

TEST_F(CorridorTest, TheDungeonKeyOpensTheWayToTheSquare) {
  Here({"opn_doortostreet", "get_keymold", "get_dungeonkey"});
  Give("inv_dungeonkey");
  Zoom("zz_doortostreet");
  // A bare click on the lock is accepted but only brings up a text; the step itself needs the key
  // dropped on the same object.
  EXPECT_TRUE(Click("obj_doortostreet_use_dungeonkey"));
  EXPECT_EQ(BarText(), "bbt_obj_doortostreet_use_dungeonkey");
  Use("inv_dungeonkey", "obj_doortostreet_use_dungeonkey");
  rt.Settle(3);
  EXPECT_TRUE(Done("use_dungeonkey"));
  EXPECT_FALSE(InBar("inv_dungeonkey"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists(kStreetGate));
  EXPECT_FALSE(Exists("anm_doortostreet_door_touch"));
  EXPECT_TRUE(Live("grm_corridor_lvl2square"));
  EXPECT_EQ(O("spr_corridor_door_out_open").Alpha(), 1);
  EXPECT_FALSE(Locked());
}

TEST_F(CorridorTest, TheWholeRoomIsRebuiltFromItsSteps) {
  // The second sign is listed as hung before the first, so the rebuild also covers that order.
  // Here adds opn_corridor at the end.
  Here({"opn_doortostreet",
        "get_keymold",
        "get_securityguardsign1",
        "clk_chalkbagopen",
        "get_chalk",
        "get_fishgun",
        "get_securityguardsign2",
        "use_securityguardsign2",
        "use_securityguardsign1",
        "clk_securityguardsign",
        "get_scoop",
        "use_scoopguardian",
        "get_clay",
        "get_ironpiece",
        "get_dungeonkey",
        "use_dungeonkey",
        "get_nippers",
        "use_nippers",
        "get_medal",
        "get_dragon2"});
  for (const char* gone : {kGuardianGate, kDoorGate, kStreetGate, kStranger, "spr_corridor_guard_bag_closed",
                           "spr_corridor_guard_medal", "spr_corridor_guard_dragon", "obj_corridor_security_door"})
    EXPECT_FALSE(Exists(gone)) << gone;
  EXPECT_TRUE(Live("grm_corridor_securityguardstation"));
  EXPECT_TRUE(Live("grm_corridor_lvl2square"));
  EXPECT_EQ(O("spr_corridor_door_sign_1").Alpha(), 1);
  EXPECT_EQ(O("spr_corridor_door_sign_2").Alpha(), 1);
  for (const char* item :
       {"inv_chalk", "inv_fishgun", "inv_clay", "inv_ironpiece", "inv_keymold", "inv_medal", "inv_dragon"})
    EXPECT_TRUE(InBar(item)) << item;
  // The get_ steps of these four are in the list too, but their use_ steps follow, so the rebuild
  // must not hand back an item that was already spent.
  for (const char* item : {"inv_scoop", "inv_nippers", "inv_dungeonkey", "inv_securityguardsign1"})
    EXPECT_FALSE(InBar(item)) << item;
  EXPECT_EQ(MapRow("rm_corridor", 2), 0);
}

// ------------------------------------------------------------------------------ close-up ends

using closeup_ends::CloseUpEnd;

// Each row names a close-up, its gate, the step that ends it, the object for that step and the
// item it needs, if any. Then come the steps done beforehand and groups of steps still open
// inside. Order within a group matters: clk_chalkbagopen precedes get_chalk. The medal is among
// the steps done beforehand because the dragon part cannot be taken without it. The local static
// is built on the first call, so the suite below can use it whenever its parameters are made.
const std::vector<CloseUpEnd>& Table() {
  static const std::vector<CloseUpEnd> kTable = {
      {"rm_corridor",
       "zz_guardian",
       kGuardianGate,
       "get_dragon2",
       "spr_guardian_dragon22",
       "",
       {"opn_corridor", "get_scoop", "get_nippers", "use_nippers", "get_medal"},
       {{"clk_chalkbagopen", "get_chalk"},
        {"get_securityguardsign1"},
        {"get_fishgun"},
        {"use_scoopguardian", "get_clay", "get_ironpiece"}},
       {},
       {},
       true},
      {"rm_corridor",
       "zz_doortosecurityguard",
       kDoorGate,
       "clk_securityguardsign",
       kSignClick,
       "",
       {"opn_corridor", "get_securityguardsign1", "get_securityguardsign2"},
       {{"use_securityguardsign1"}, {"use_securityguardsign2"}}},
      {"rm_corridor",
       "zz_doortostreet",
       kStreetGate,
       "use_dungeonkey",
       "obj_doortostreet_use_dungeonkey",
       "inv_dungeonkey",
       {"opn_corridor", "opn_doortostreet", "get_keymold", "get_dungeonkey"}},
  };
  return kTable;
}

// Built on RoomPlayTest rather than CorridorTest, so Here does not add opn_corridor; each row of
// the table lists that step itself.
class CorridorEndTest : public closeup_ends::CloseUpEndTest<RoomPlayTest> {};

TEST_P(CorridorEndTest, ClosesOnlyWithNothingLeftInside) { Run(Begun()); }

INSTANTIATE_TEST_SUITE_P(Corridor, CorridorEndTest, ::testing::ValuesIn(closeup_ends::Cases(Table())),
                         [](const ::testing::TestParamInfo<closeup_ends::Case>& p) {
                           // The name is made from the case, so a failing run can be told apart by
                           // more than its index. GoogleTest accepts only unique names of letters,
                           // digits and underscores here.
                           return closeup_ends::CaseName(p.param);
                         });

}  // namespace
}  // namespace level2_test
