// The guard station: its first visit, the desk's casting and nails, the grindstone's eye and the way
// into the key machine, the chest's fish gun and rock, the gargoyle's eyes and takes, the firefly
// herding (its rules, catches, win, reset, skip, a close in the middle and a damaged save), and
// the close-ups that close for good only with nothing left inside.
#include <string>
#include <vector>

#include "game/levels/level2/rm_securityguardstation/rm_securityguardstation.h"
#include "tests/game/closeup_ends.h"
#include "tests/game/level2/room_play_fixture.h"

namespace level2_test {
namespace {

using game::gargoyle;
using P = gargoyle::P;

constexpr const char* kRoom = "rm_securityguardstation";
constexpr const char* kDeskGate = "gzz_securityguardstation_securityguarddesk";
constexpr const char* kGrindGate = "gzz_securityguardstation_grindstone";
constexpr const char* kGargoyleGate = "gzz_securityguardstation_gargoyle";
constexpr const char* kChestGate = "gzz_securityguardstation_chest";
// Takes the grindstone gate's place once the iron piece is used: from then on kGrindGate no longer
// exists and this one is live in the room.
constexpr const char* kKeyGate = "gmg_securityguardstation_key";
// Comes alive when the chest is finished, and is gone on a later entry once win_stuff is done.
constexpr const char* kSceneGate = "gho_securityguardstation_stuff";
// A field point that pushes no firefly, wherever the close-up stands in its zoom.
constexpr rt::Vec2 kAway{600, 650};

// Base of the room's tests. It adds a quick way into the opened room and direct access to the
// module, its firefly puzzle and the puzzle's saved record; the clicks, drops and state checks
// come from RoomPlayTest.
class GuardTest : public RoomPlayTest {
 protected:
  // Enters the room as already opened, by adding the opening event to the given ones, so the
  // first-visit greeting is not part of the test. It returns void because gtest's ASSERT macros
  // need that.
  void Here(std::vector<std::string> done = {}) {
    done.push_back("opn_securityguardstation");
    At(kRoom, done);
    ASSERT_EQ(C().GetCurrentRoom(), kRoom);
  }
  game::rm_securityguardstation& M() { return *rt.modules().Get<game::rm_securityguardstation>(kRoom); }
  gargoyle& G2() { return M().zz_gargoyle; }
  // Returns a reference into the saved record, not a copy: Play() writes a prepared board through
  // it, and the tests read the puzzle's progress from it.
  rt::Value& Board() { return Std()[gargoyle::kElement]; }
  // Looks for the text anywhere inside any trace line so far, so a match need not be the latest
  // line or a whole one.
  bool Traced(const std::string& text) {
    for (const auto& line : rt.trace().Lines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

// ------------------------------------------------------------------------------ the room

TEST_F(GuardTest, TheFirstEntryOpensTheRoomOnTheMapOnce) {
  // The empty list matters: Here() would mark the room as opened and the greeting would never be
  // reached.
  At(kRoom, {});
  EXPECT_TRUE(Done("opn_securityguardstation"));
  EXPECT_EQ(BarText(), "bbt_securityguardstation_open");
  EXPECT_EQ(MapRow(kRoom, 0), 1);
  EXPECT_EQ(Impl().EnvTracks().count(game::rm_securityguardstation::kEnv), 1u);
  // Clearing the bar makes the check after the second entry meaningful; otherwise the greeting
  // from the first entry could still be standing there.
  O("txt_int_blackbartext").SetStringId("");
  Enter();
  rt.Settle(5);
  EXPECT_EQ(C().GetCurrentRoom(), kRoom);
  EXPECT_NE(BarText(), "bbt_securityguardstation_open");
  EXPECT_EQ(MapRow(kRoom, 0), 1);
}

// The desk accepts its items in one order only: matches, then mold, then clay. The test tries the
// mold and the clay each one step too early before using them rightly.
TEST_F(GuardTest, TheDeskCastsTheClayKeyStepByStep) {
  Here({"win_stuff", "clk_fardelopen1", "clk_fardelopen2", "get_lvl2matches", "get_keymold", "get_clay"});
  for (const char* item : {"inv_lvl2matches", "inv_keymold", "inv_clay"}) Give(item);
  rt.Settle(2);
  // Dropped on the desk's gate in the room, an item only opens the desk.
  Use("inv_keymold", kDeskGate);
  ASSERT_EQ(C().GetCurrentSubRoom(), "zz_securityguarddesk");
  EXPECT_FALSE(Done("use_keymold"));
  Use("inv_keymold", "obj_securityguarddesk_use_keymold");
  EXPECT_TRUE(Wrong()) << "the mold wants the fire first";
  // A refused item stays in the bar, which the test relies on when it uses the same mold again
  // after the fire is lit.
  EXPECT_TRUE(InBar("inv_keymold"));
  Use("inv_lvl2matches", "obj_securityguarddesk_use_lvl2matches");
  EXPECT_TRUE(Done("use_lvl2matches"));
  EXPECT_FALSE(InBar("inv_lvl2matches"));
  EXPECT_EQ(O("spr_securityguardstation_desk_fire").Alpha(), 1);
  EXPECT_TRUE(O("fx_securityguardstation_desk_fire").Visible());
  EXPECT_TRUE(O("obj_securityguarddesk_use_keymold").Input());
  // Empties the text left by the refused mold, so that the check on the clay cannot be met by the
  // old remark.
  O("txt_int_blackbartext").SetStringId("");
  Use("inv_clay", "obj_securityguarddesk_use_clay");
  EXPECT_TRUE(Wrong()) << "the clay wants the mold first";
  Use("inv_keymold", "obj_securityguarddesk_use_keymold");
  EXPECT_TRUE(Done("use_keymold"));
  Use("inv_clay", "obj_securityguarddesk_use_clay");
  EXPECT_TRUE(Done("use_clay"));
  EXPECT_FALSE(Locked());
  // The casting animation removes itself when it ends; only then can the clay key be clicked.
  EXPECT_FALSE(Exists("anm_securityguarddesk_use_clay"));
  ASSERT_TRUE(Click("spr_securityguarddesk_claykey"));
  EXPECT_TRUE(Done("get_claykey"));
  EXPECT_TRUE(InBar("inv_claykey"));
  EXPECT_FALSE(Exists("spr_securityguardstation_desk_claykey"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_securityguarddesk") << "the figurine and the nails are still there";
}

class DeskOrder : public GuardTest, public ::testing::WithParamInterface<bool> {};

// Runs the same two takes in both orders. The first must leave the close-up open and its gate
// live, the second must close both, so neither take may assume that it is the last.
TEST_P(DeskOrder, TheSecondOfTheFigurineAndTheNailsClosesTheDesk) {
  const bool figurine_first = GetParam();
  Here({"get_claykey", "use_lvl2matches", "use_keymold", "use_clay", "use_crookednails"});
  // The hammer's end, as the town square plays it here.
  Zoom("zz_securityguarddesk");
  // Shows the straight nails and opens their click area by hand, because the hammer scene itself
  // is not played in this test.
  O("obj_securityguarddesk_straightnails").SetAlpha(1).SetActive(true);
  O("obj_securityguarddesk_get_straightnails").SetInput(true);
  rt.Call([&] { Cmn().SetEventDone("use_hammerdesk"); });
  const std::string first =
      figurine_first ? "spr_securityguarddesk_librarianfigurine14" : "obj_securityguarddesk_get_straightnails";
  const std::string second =
      figurine_first ? "obj_securityguarddesk_get_straightnails" : "spr_securityguarddesk_librarianfigurine14";
  ASSERT_TRUE(Click(first));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_securityguarddesk");
  EXPECT_TRUE(Live(kDeskGate));
  ASSERT_TRUE(Click(second));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  // Neither flag may be set. This gate is checked as hidden and inactive, while the grindstone,
  // chest and gargoyle gates are checked as no longer existing.
  EXPECT_FALSE(O(kDeskGate).Visible() || O(kDeskGate).Active());
  EXPECT_TRUE(InBar("inv_librarianfigurine") && InBar("inv_straightnails"));
  EXPECT_EQ(O("inv_librarianfigurine1").Alpha(), 1);
  EXPECT_EQ(O("inv_librarianfigurine_num1").Alpha(), 1);
  EXPECT_EQ(MapRow(kRoom, 2), 0) << "the straight nails were the room's task";
}

// Bool() gives false and true: once the nails go first, once the figurine does.
INSTANTIATE_TEST_SUITE_P(Orders, DeskOrder, ::testing::Bool());

TEST_F(GuardTest, TheGrindstoneEyeThenTheKeyLeadIntoTheMachine) {
  Here({"get_claykey", "get_ironpiece"});
  Give("inv_claykey");
  Give("inv_ironpiece");
  rt.Settle(2);
  Zoom("zz_grindstone");
  Use("inv_claykey", "obj_grindstone_use_claykey");
  EXPECT_TRUE(Wrong()) << "the eye still lies on the cover";
  // Press and release are sent directly, with no settling afterwards, because the next checks must
  // see the moment when the event is already done but the cover is still moving under the lock.
  rt.input().Press("spr_grindstone_gargoyleeye1");
  rt.input().Release("spr_grindstone_gargoyleeye1");
  EXPECT_TRUE(Done("get_gargoyleeye1"));
  EXPECT_TRUE(Locked()) << "the cover lifts under the lock";
  rt.Settle(5);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(InBar("inv_gargoyleeye1"));
  EXPECT_TRUE(O("obj_grindstone_use_claykey").Input());
  // The cover has two resting heights: 302 once the eye is taken and 250 once the clay key is in,
  // 52 higher on the screen.
  EXPECT_EQ(O("spr_securityguardstation_grind_cover").Y(), 302);
  EXPECT_FALSE(Exists("spr_securityguardstation_grind_eye"));
  O("txt_int_blackbartext").SetStringId("");
  Use("inv_ironpiece", "obj_grindstone_use_ironpiece");
  EXPECT_TRUE(Wrong()) << "the iron wants the clay key first";
  Use("inv_claykey", "obj_grindstone_use_claykey");
  EXPECT_TRUE(Done("use_claykey"));
  EXPECT_EQ(O("spr_securityguardstation_grind_cover").Y(), 250);
  Drop("inv_ironpiece", "obj_grindstone_use_ironpiece");
  // Gives the iron piece's sequence time to run to its end, which is the move into the key
  // machine's room.
  rt.Settle(5);
  EXPECT_TRUE(Done("use_ironpiece"));
  EXPECT_EQ(C().GetCurrentRoom(), "mg_key");
  EXPECT_FALSE(Exists(kGrindGate));
  // Loaded again at this point: the machine's gate stands, and the game stays in the room.
  Saved({}, kRoom);
  Enter();
  rt.Settle(5);
  EXPECT_EQ(C().GetCurrentRoom(), kRoom);
  EXPECT_FALSE(Exists(kGrindGate));
  EXPECT_TRUE(Live(kKeyGate));
  EXPECT_EQ(O("spr_securityguardstation_grind_key").Alpha(), 1);
}

TEST_F(GuardTest, TheGrindstoneCoverRemarksOnlyWhileItWaits) {
  Here({"get_gargoyleeye1"});
  Zoom("zz_grindstone");
  // A click with no item in hand only brings the remark; it must not take the lock, as no sequence
  // follows to release it.
  ASSERT_TRUE(Click("obj_grindstone_use_claykey"));
  EXPECT_EQ(BarText(), "bbt_obj_grindstone_use_claykey");
  EXPECT_FALSE(Locked());
  // Any other number does nothing.
  rt.Call([&] { M().touch_grindstone(3); });
  EXPECT_FALSE(Locked());
}

TEST_F(GuardTest, TheFishGunFreezesTheLockAndTheRockBreaksIt) {
  Here({"get_fishgun"});
  Give("inv_fishgun");
  rt.Settle(2);
  Zoom("zz_chest");
  Use("inv_fishgun", "obj_chest_use_fishgun");
  EXPECT_TRUE(Done("use_fishgun"));
  // One use sets two events: the loaded gun leaves the bar and the unloaded one comes in its
  // place. The reload at the end checks that the bar is rebuilt the same way.
  EXPECT_TRUE(Done("get_unloadedfishgun"));
  EXPECT_FALSE(InBar("inv_fishgun"));
  EXPECT_TRUE(InBar("inv_unloadedfishgun"));
  EXPECT_TRUE(O("spr_chest_rock").Input());
  // The area that covered the rock is gone after the shot, so the rock itself takes the input and
  // can be dragged.
  EXPECT_FALSE(Exists("obj_chest_touch_rock"));
  // Dropped anywhere else, the rock goes back and its shadow shows again.
  const rt::Vec2 home = O("spr_chest_rock").Pos();
  rt.input().DragStart("spr_chest_rock");
  // While dragged, the rock hangs on the transporter layer instead of the close-up. A failed drop
  // therefore has to restore its parent as well as its place and its shadow.
  EXPECT_EQ(O("spr_chest_rock").Parent(), "transporter_layer");
  rt.input().Drop("spr_chest_rock", "spr_chest_rock_sh");
  rt.Settle(2);
  EXPECT_TRUE(Wrong());
  EXPECT_EQ(O("spr_chest_rock").Parent(), "zz_chest");
  EXPECT_EQ(O("spr_chest_rock").Pos().x, home.x);
  EXPECT_EQ(O("spr_chest_rock_sh").Alpha(), 1);
  EXPECT_FALSE(Done("use_chestrock"));
  rt.input().DragStart("spr_chest_rock");
  rt.input().Drop("spr_chest_rock", "obj_chest_use_rock");
  rt.Settle(6);
  EXPECT_TRUE(Done("use_chestrock"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists(kChestGate));
  EXPECT_TRUE(Live(kSceneGate));
  EXPECT_FALSE(Locked());
  // Loaded again with both steps and the scene won: the scene's gate stays gone.
  Saved({"win_stuff"}, kRoom);
  Enter();
  rt.Settle(5);
  EXPECT_TRUE(InBar("inv_unloadedfishgun"));
  EXPECT_FALSE(InBar("inv_fishgun"));
  EXPECT_FALSE(Exists(kSceneGate));
  EXPECT_FALSE(Exists(kChestGate));
}

// Uses the second eye before the first on purpose: the eyes may go in either order, and only the
// one that completes the pair opens the claws and frees the ball.
TEST_F(GuardTest, OneEyeShowsTheSecondFreesTheEnergyBall) {
  Here({"use_knifehandle", "win_gargoyle", "get_gargoyleeye1", "get_gargoyleeye2"});
  Give("inv_gargoyleeye1");
  Give("inv_gargoyleeye2");
  rt.Settle(2);
  Zoom("zz_gargoyle");
  Use("inv_gargoyleeye2", "obj_gargoyle_use_gargoyleeye2");
  EXPECT_TRUE(Done("use_gargoyleeye2"));
  EXPECT_EQ(O("spr_gargoyle_eye_right").Alpha(), 1);
  EXPECT_EQ(O("spr_securityguardstation_gargoyle_eye_2").Alpha(), 1);
  EXPECT_TRUE(Exists("spr_securityguardstation_gargoyle_claws_1")) << "the claws stay closed";
  EXPECT_FALSE(O("spr_gargoyle_energyball").Input());
  Use("inv_gargoyleeye1", "obj_gargoyle_use_gargoyleeye1");
  EXPECT_TRUE(Done("use_gargoyleeye1"));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O("spr_gargoyle_energyball").Input());
  EXPECT_FALSE(Exists("obj_gargoyle_touch_energyball"));
  EXPECT_EQ(O("spr_securityguardstation_gargoyle_claws_2").Alpha(), 1);
  // Loaded again: the claws stand open at their last frame.
  Saved({}, kRoom);
  Enter();
  rt.Settle(5);
  // After a reload the opening is not played again; the animation is put straight at frame 78,
  // with the claws already open and the ball free.
  EXPECT_EQ(O("anm_gargoyle_use_gargoyleeye").Frame(), 78);
  EXPECT_FALSE(Exists("spr_securityguardstation_gargoyle_claws_1"));
  EXPECT_TRUE(O("spr_gargoyle_energyball").Input());
}

TEST_F(GuardTest, TheEyesWaitForTheFilledBottle) {
  Here({"use_knifehandle", "get_gargoyleeye1"});
  Give("inv_gargoyleeye1");
  rt.Settle(2);
  // The handle is in place and the puzzle is not won, so the fireflies react here; the pointer is
  // parked at kAway's point to push none of them.
  rt.input().SetPointer({600, 650});
  Zoom("zz_gargoyle");
  Use("inv_gargoyleeye1", "obj_gargoyle_use_gargoyleeye1");
  EXPECT_TRUE(Wrong());
  EXPECT_FALSE(Done("use_gargoyleeye1"));
  EXPECT_TRUE(InBar("inv_gargoyleeye1"));
}

// The knife alone leaves the close-up open because the ball is still inside; the ball, as the last
// take, closes it and removes the gate.
TEST_F(GuardTest, TheKnifeAndTheBallCloseTheGargoyleForGood) {
  Here({"use_knifehandle", "win_gargoyle", "use_gargoyleeye1", "use_gargoyleeye2"});
  Zoom("zz_gargoyle");
  ASSERT_TRUE(Click(gargoyle::kKnife));
  EXPECT_TRUE(InBar("inv_lvl2knife"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_gargoyle");
  ASSERT_TRUE(Click("spr_gargoyle_energyball"));
  EXPECT_TRUE(InBar("inv_energyball"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists(kGargoyleGate));
}

// ------------------------------------------------------------------------------ the fireflies

// The push tests of one tick, the bounds and the bottle's body.
struct PushCase {
  // The label is printed when a row fails. The points are in the fireflies' own frame, not in
  // screen coordinates.
  const char* what;
  P fly, pointer, to;
};
// Smaller y is higher up. A pointer 20 above, at -220, sends the firefly down from -200 to -190,
// and one 20 below sends it up to -210. Pointers 10 away on both axes give smaller moves: from the
// upper left only y changes, from the lower left nothing does. At the left bound x stays at -57
// while y still moves by 10; at the lower bound y stays at 69 while x goes from 300 to 290. A step
// that would end in the bottle's body lands at (80, -157) instead.
const PushCase kPushes[] = {
    {"on it", {200, -200}, {200, -200}, {190, -190}},
    {"20 left at its height", {200, -200}, {180, -200}, {210, -190}},
    {"20 right at its height", {200, -200}, {220, -200}, {190, -190}},
    {"20 straight above", {200, -200}, {200, -220}, {190, -190}},
    {"20 straight below", {200, -200}, {200, -180}, {190, -210}},
    {"10 left and 10 above", {200, -200}, {190, -210}, {200, -190}},
    {"10 left and 10 below", {200, -200}, {190, -190}, {200, -200}},
    {"far away", {200, -200}, {400, 60}, {200, -200}},
    {"into the bottle's body", {60, -160}, {60, -170}, {80, -157}},
    {"against the left bound", {-57, -300}, {-50, -300}, {-57, -290}},
    {"against the lower bound", {300, 69}, {300, 60}, {290, 69}},
};

class PushTest : public ::testing::TestWithParam<PushCase> {};

TEST_P(PushTest, MovesAsTheTableSays) {
  const PushCase& c = GetParam();
  EXPECT_EQ(gargoyle::Push(c.fly, c.pointer), c.to) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Ticks, PushTest, ::testing::ValuesIn(kPushes));

// The zone's right edge is inclusive: x 64 is caught and 65 is not. A firefly starting at (70,
// -150) with the pointer far away is still moved out to the rim, and that must not count as a
// catch. The resting places lie outside the zone too, so a caught firefly does not meet the catch
// test again.
TEST(GargoyleRules, TheCatchZoneAndTheRim) {
  EXPECT_TRUE(gargoyle::InCatchZone({-16, -185}));
  EXPECT_TRUE(gargoyle::InCatchZone({64, -157}));
  EXPECT_FALSE(gargoyle::InCatchZone({65, -160}));
  EXPECT_FALSE(gargoyle::InCatchZone(gargoyle::Push({70, -150}, {500, 60}))) << "the rim lies outside the zone";
  for (const P& rest : gargoyle::kWinPos) EXPECT_FALSE(gargoyle::InCatchZone(rest));
}

// Adds the means to start the puzzle from a chosen board, to open and close its close-up, and to
// steer the pointer in the fireflies' own coordinates.
class FireflyTest : public GuardTest {
 protected:
  // In the close-up with the knife handle in place and, when given, this saved board.
  void Play(const rt::Value& board = rt::Value(), std::vector<std::string> done = {}) {
    done.push_back("use_knifehandle");
    for (const std::string& e : Begun()) done.push_back(e);
    done.push_back("opn_securityguardstation");
    Saved(done, kRoom);
    // A null board means a fresh puzzle. A given one is written key by key after Saved() and
    // before Enter(), so that it is already in the profile when the room loads.
    if (!board.is_null()) {
      for (const auto& [k, v] : board.items()) Board()[k] = v;
      rt.profiles().SaveAll();
    }
    Enter();
    rt.Settle(5);
    CloseWindows();
    Open();
  }
  void Open() {
    // The pointer must be away before the close-up opens, since the tick starts soon after and
    // would push whatever lies near the pointer. The one second that follows is long enough for
    // the first ticks to run.
    rt.input().SetPointer(kAway);
    rt.Call([&] { Cmn().GotoSubRoom(gargoyle::kZoom); });
    rt.Advance(1);
    ASSERT_EQ(C().GetCurrentSubRoom(), gargoyle::kZoom);
  }
  void Close() {
    rt.Call([&] { C().CloseSubRoom(); });
    rt.Advance(1);
  }
  // The pointer at a point of the fireflies' frame, held there for a while.
  void Point(P p, double seconds = 0.5) {
    // The close-up's world position is read on each call because it moves while zooming. Adding it
    // and the frame's offset turns a point of the board into a screen point.
    const rt::Vec2 zz = O(gargoyle::kZoom).WorldPos();
    rt.input().SetPointer({p.x + zz.x + gargoyle::kFrameX, p.y + zz.y + gargoyle::kFrameY});
    rt.Advance(seconds);
  }
  // The timer is gone once the puzzle is won, so its existence is asked first and a missing timer
  // counts as stopped.
  bool TimerRuns() { return Exists(gargoyle::kTimer) && O(gargoyle::kTimer).Running(); }
  // Builds a record in the saved form: the skip mark, then a state of the caught count, the
  // positions as x and y pairs, and the caught flags. The count has to agree with the flags, or
  // the board is refused as damaged.
  static rt::Value State(int count, std::vector<P> pos, std::vector<int> flags) {
    rt::Value p = rt::Value::array();
    for (const P& q : pos) p.push_back(rt::Value::array({q.x, q.y}));
    return {{"skip", 0}, {"state", rt::Value::array({count, p, rt::Value(flags)})}};
  }
  // The first firefly herded into the bottle (the pointer's path worked out from the rules).
  void CatchFirst() {
    for (P p : {P{-18, -325}, P{12, -285}, P{22, -235}}) Point(p);
  }
};

// Without the handle the close-up has its sound but no running timer, so the pointer cannot move
// anything and there is nothing to skip.
TEST_F(FireflyTest, WaitingForTheKnifeHandleNothingTicks) {
  Here();
  rt.input().SetPointer(kAway);
  Zoom(gargoyle::kZoom);
  EXPECT_TRUE(rt.sound().IsPlaying(gargoyle::kGlowworm));
  EXPECT_FALSE(TimerRuns());
  EXPECT_FALSE(O("obj_int_button_skip_button").Visible() && O("int_button_skip").Visible());
}

TEST_F(FireflyTest, TheKnifeHandleStartsThePuzzle) {
  Here({"get_knifehandle"});
  Give("inv_knifehandle");
  rt.Settle(2);
  rt.input().SetPointer(kAway);
  Zoom(gargoyle::kZoom);
  Drop("inv_knifehandle", "obj_gargoyle_use_knifehandle");
  // The drop brought the pointer to the handle's spot, so it is moved away again before the ticks
  // begin; a push would spoil the check of the start place.
  rt.input().SetPointer(kAway);
  rt.Advance(3);
  EXPECT_TRUE(Done("use_knifehandle"));
  EXPECT_TRUE(G2().Ticking());
  EXPECT_TRUE(TimerRuns());
  EXPECT_EQ(Std()[gargoyle::kElement]["start"], 1);
  EXPECT_NEAR(O(gargoyle::Fly(2)).Pos().x, 336, 1e-6) << "brought to its start place";
  EXPECT_EQ(O(gargoyle::kWinAnim).Alpha(), 1);
}

TEST_F(FireflyTest, HerdedIntoTheBottleEachTakesTheNextRestingPlace) {
  Play();
  EXPECT_TRUE(G2().Ticking());
  CatchFirst();
  EXPECT_EQ(G2().Caught(), 1);
  EXPECT_TRUE(G2().IsCaught(1));
  EXPECT_EQ(G2().Pos(1), gargoyle::kWinPos[0]);
  EXPECT_EQ(G2().Pos(2), gargoyle::kStartPos[1]) << "the others stay where they are";
  EXPECT_EQ(G2().Pos(3), gargoyle::kStartPos[2]);
  // The board is the saved record itself.
  EXPECT_EQ(Board()["state"][0], 1);
  EXPECT_FALSE(Locked());
}

TEST_F(FireflyTest, TwoInTheZoneInOneTickAreCaughtInIndexOrder) {
  // Both (30, -180) and (10, -170) lie in the zone and the pointer is far off, so the tick catches
  // them without a push. The lower index gets the first resting place.
  Play(State(0, {{30, -180}, {10, -170}, {267, -147}, {185, -238}}, {0, 0, 0, 0}));
  EXPECT_EQ(G2().Caught(), 2);
  EXPECT_EQ(G2().Pos(1), gargoyle::kWinPos[0]);
  EXPECT_EQ(G2().Pos(2), gargoyle::kWinPos[1]);
  EXPECT_FALSE(G2().IsCaught(3));
}

TEST_F(FireflyTest, TheThirdCatchClosesTheBottleAndWinsWithoutSkip) {
  // Two are already caught, so herding the third firefly alone ends the puzzle. The fourth
  // position is part of the record but is not needed for the win.
  Play(State(2, {{-38, 80}, {16, 87}, {40, -240}, {185, -238}}, {1, 1, 0, 0}));
  Point({5, -275}, 0.3);
  Point({35, -235}, 0.3);
  ASSERT_EQ(G2().Caught(), 3);
  EXPECT_FALSE(TimerRuns()) << "the tick stops with the third";
  EXPECT_TRUE(Locked());
  rt.Settle(5);
  EXPECT_TRUE(Done(gargoyle::kElement));
  EXPECT_FALSE(Locked());
  // A win by play is entered here; the skip tests expect the same record to stay empty.
  EXPECT_EQ(rt.State()["noskipgames"][gargoyle::kElement], 1);
  EXPECT_EQ(O(gargoyle::kWinAnim).Frame(), gargoyle::kWonFrame);
  EXPECT_TRUE(O(gargoyle::kKnife).Input());
  EXPECT_TRUE(O("obj_gargoyle_use_gargoyleeye1").Input());
  EXPECT_FALSE(Exists(gargoyle::kTimer));
  EXPECT_FALSE(Exists("fx_securityguardstation_gargoyle_flies"));
  EXPECT_EQ(O(gargoyle::Fly(3)).Pos().x, gargoyle::kWinPos[2].x);
  EXPECT_EQ(C().GetCurrentSubRoom(), gargoyle::kZoom) << "the close-up stays open for the knife";
}

// Covers a save made after the third catch but before the win was recorded: the opening has to
// play the ending itself, since no further catch will come to start it.
TEST_F(FireflyTest, ASavedBoardWithThreeCaughtFinishesOnOpening) {
  Play(State(3, {{-38, 80}, {16, 87}, {13, 34}, {185, -238}}, {1, 1, 1, 0}));
  rt.Settle(5);
  EXPECT_TRUE(Done(gargoyle::kElement));
  EXPECT_FALSE(Locked());
}

// The fault mended: closing the close-up stops the tick, so nothing moves behind it; the next
// opening takes the fireflies up where they were and ticks again after 0.1 s.
TEST_F(FireflyTest, ClosedHalfwayNothingMovesAndTheNextOpeningResumes) {
  Play();
  CatchFirst();
  Point({336, -349});
  const rt::Value before = Board()["state"];
  ASSERT_EQ(G2().Pos(2), (P{301, -309}));
  Close();
  EXPECT_FALSE(TimerRuns());
  EXPECT_FALSE(O("obj_int_button_skip_button").Visible() && O("int_button_skip").Visible());
  // The pointer sweeps over where the fireflies were.
  for (P p : {P{301, -309}, P{267, -147}, P{290, -300}}) Point(p, 0.5);
  EXPECT_EQ(Board()["state"], before);
  rt.input().SetPointer(kAway);
  rt.Call([&] { Cmn().GotoSubRoom(gargoyle::kZoom); });
  // Half of the 0.1 s wait: the timer already runs but has not ticked, so the place checked next
  // comes from the opening itself and not from a tick.
  rt.Advance(0.05);
  EXPECT_TRUE(TimerRuns());
  EXPECT_EQ(O(gargoyle::Fly(2)).Pos().x, 301) << "placed at once, without a flight";
  rt.Advance(1);
  EXPECT_TRUE(G2().Ticking());
  EXPECT_EQ(Board()["state"], before);
  EXPECT_FALSE(Locked());
  // The first point is the second firefly's own place. A pointer on a firefly drives it 10 left
  // and 10 down per tick, so the next points follow 40 left and 40 down each time, until the last
  // ones turn it into the bottle.
  for (P p : {P{301, -309}, P{261, -269}, P{221, -229}, P{181, -189}, P{141, -144}, P{101, -154}}) Point(p);
  EXPECT_EQ(G2().Caught(), 2);
  // Left with the room: the tick stops with it as well.
  Close();
  rt.Call([&] { Cmn().GotoRoom("mg_key"); });
  rt.Settle(3);
  EXPECT_FALSE(TimerRuns());
}

TEST_F(FireflyTest, ResetWithNothingMovedDoesNothing) {
  Play();
  // With no catch and no move there is nothing to fly back, so the reset must neither take the
  // lock nor interrupt the tick.
  rt.Call([&] { G2().Reset(); });
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(G2().Ticking());
}

TEST_F(FireflyTest, ResetFliesTheCaughtOutAndStartsAgain) {
  Play();
  CatchFirst();
  ASSERT_EQ(G2().Caught(), 1);
  // Goes through the interface's reset button, which checks that the button reaches this puzzle.
  // The record is back at the start board at once, while the pictures are still flying; the lock
  // holds until they arrive.
  rt.Call([&] { Impl().ButtonReset_Click(); });
  EXPECT_TRUE(Locked());
  EXPECT_EQ(G2().Caught(), 0);
  EXPECT_FALSE(G2().IsCaught(1));
  EXPECT_EQ(G2().Pos(1), gargoyle::kStartPos[0]);
  EXPECT_FALSE(G2().Ticking()) << "the flights replace the tick";
  rt.Advance(0.2);
  EXPECT_NEAR(O(gargoyle::Fly(1)).Pos().x, gargoyle::kDepth.x, 1) << "out through the bottle's depth";
  rt.Advance(1.5);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(G2().Ticking());
  EXPECT_EQ(O(gargoyle::Fly(1)).Pos().x, gargoyle::kStartPos[0].x);
}

// The record is already reset when the flights begin, so a close may drop the flights without
// losing anything. It must release the lock, though, because the step that would normally do so no
// longer runs.
TEST_F(FireflyTest, ClosedDuringAResetTheInputIsNotLeftLocked) {
  Play();
  CatchFirst();
  rt.Call([&] { G2().Reset(); });
  ASSERT_TRUE(Locked());
  rt.Call([&] { C().CloseSubRoom(); });
  rt.Advance(1);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(TimerRuns());
  EXPECT_EQ(G2().Caught(), 0);
  Open();
  EXPECT_TRUE(G2().Ticking());
  EXPECT_FALSE(Locked());
}

TEST_F(FireflyTest, SkipFliesTheFreeOnesInAndClosesTheBottle) {
  Play();
  rt.Call([&] { G2().Skip(); });
  EXPECT_TRUE(Locked());
  // The skip mark and all three catches are recorded before the flights begin, which is what lets
  // a later opening finish a skip that was cut short.
  EXPECT_EQ(Board()["skip"], 1);
  EXPECT_EQ(G2().Caught(), 3);
  EXPECT_FALSE(G2().Ticking());
  // The bottle may close only after the slowest flight. At 1.6 s the second firefly is still on
  // its way, and by 1.8 s the bottle's picture has gone.
  rt.Advance(1.6);
  EXPECT_FALSE(Done(gargoyle::kElement)) << "the second firefly still flies";
  EXPECT_EQ(O(gargoyle::kBottle).Alpha(), 1);
  rt.Advance(0.2);
  EXPECT_EQ(O(gargoyle::kBottle).Alpha(), 0);
  rt.Settle(5);
  EXPECT_TRUE(Done(gargoyle::kElement));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(rt.State()["noskipgames"].empty());
  EXPECT_TRUE(O(gargoyle::kKnife).Input());
}

TEST_F(FireflyTest, SkipAfterOneCatchSendsTheOthersToTheNextPlaces) {
  Play();
  CatchFirst();
  rt.Call([&] { G2().Skip(); });
  rt.Advance(0.01);
  rt.Settle(5);
  EXPECT_TRUE(Done(gargoyle::kElement));
  // The first firefly keeps place 0 from its catch, and the skip gives places 1 and 2 to the free
  // ones in index order.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(G2().Pos(i), gargoyle::kWinPos[static_cast<size_t>(i - 1)]);
}

TEST_F(FireflyTest, ClosedDuringASkipTheNextOpeningFinishesIt) {
  Play();
  rt.Call([&] { G2().Skip(); });
  // Closes with no time passing after the skip, so no flight has arrived and the win is not yet
  // recorded. The saved skip mark has to keep the later ending from counting as a win by play.
  rt.Call([&] { C().CloseSubRoom(); });
  rt.Advance(1);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Done(gargoyle::kElement));
  Open();
  rt.Settle(5);
  EXPECT_TRUE(Done(gargoyle::kElement));
  EXPECT_TRUE(rt.State()["noskipgames"].empty()) << "still a win by skip";
  EXPECT_FALSE(Locked());
}

// A damaged board from a save is traced and the puzzle starts from its start board.
class DamagedBoard : public FireflyTest, public ::testing::WithParamInterface<const char*> {};

// A refused board must not be used in part: the count, the places and the tick all have to be
// those of a fresh puzzle.
TEST_P(DamagedBoard, StartsFromTheStart) {
  Play(rt::Value::parse(GetParam()));
  EXPECT_TRUE(Traced("the saved firefly board is out of range"));
  EXPECT_EQ(G2().Caught(), 0);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(G2().Pos(i), gargoyle::kStartPos[static_cast<size_t>(i - 1)]);
  EXPECT_TRUE(G2().Ticking());
}

// The rows spoil one thing after another: a state that is no array, a count of 9, a count of 3
// with a single flag set, a fractional coordinate, three positions instead of four, a coordinate
// of 1e12, a flag of 2, and a skip mark of 7.
INSTANTIATE_TEST_SUITE_P(Saves, DamagedBoard,
                         ::testing::Values(R"({"skip":0,"state":"x"})",
                                           R"({"skip":0,"state":[9,[[0,0],[0,0],[0,0],[0,0]],[0,0,0,0]]})",
                                           R"({"skip":0,"state":[3,[[0,0],[0,0],[0,0],[0,0]],[1,0,0,0]]})",
                                           R"({"skip":0,"state":[0,[[0.5,0],[0,0],[0,0],[0,0]],[0,0,0,0]]})",
                                           R"({"skip":0,"state":[0,[[0,0],[0,0],[0,0]],[0,0,0,0]]})",
                                           R"({"skip":0,"state":[0,[[1e12,0],[0,0],[0,0],[0,0]],[0,0,0,0]]})",
                                           R"({"skip":0,"state":[0,[[0,0],[0,0],[0,0],[0,0]],[0,2,0,0]]})",
                                           R"({"skip":7,"state":[0,[[0,0],[0,0],[0,0],[0,0]],[0,0,0,0]]})"));

// ------------------------------------------------------------------------------ close-ups that close

using closeup_ends::CloseUpEnd;

// Each row names the close-up and its gate, the last step with its object and item, and the events
// done before it; an empty item means a plain click. The eye and the clay key share one list, as
// the key is refused until the eye is taken, while the gargoyle's eyes, free in order, have a list
// each. A new take in one of these close-ups needs its event here too.
const std::vector<CloseUpEnd>& Table() {
  static const std::vector<CloseUpEnd> kTable = {
      // the desk's two last takes, whichever comes second; the clay key and the crooked nails lie
      // before them on the road
      {kRoom,
       "zz_securityguarddesk",
       kDeskGate,
       "get_librarianfigurine1",
       "spr_securityguarddesk_librarianfigurine14",
       "",
       {"opn_securityguardstation", "use_lvl2matches", "use_keymold", "use_clay", "get_claykey", "use_crookednails",
        "use_hammerdesk", "get_straightnails"}},
      // the grindstone's iron piece needs the eye and the clay key
      {kRoom,
       "zz_grindstone",
       kGrindGate,
       "use_ironpiece",
       "obj_grindstone_use_ironpiece",
       "inv_ironpiece",
       {"opn_securityguardstation", "get_claykey", "get_ironpiece"},
       {{"get_gargoyleeye1", "use_claykey"}}},
      // the energy ball follows both eyes; the knife is the gargoyle's other last take
      {kRoom,
       "zz_gargoyle",
       kGargoyleGate,
       "get_energyball",
       "spr_gargoyle_energyball",
       "",
       {"opn_securityguardstation", "use_knifehandle", "win_gargoyle", "get_lvl2knife", "get_gargoyleeye1",
        "get_gargoyleeye2"},
       {{"use_gargoyleeye1"}, {"use_gargoyleeye2"}}},
      {kRoom,
       "zz_gargoyle",
       kGargoyleGate,
       "get_lvl2knife",
       gargoyle::kKnife,
       "",
       {"opn_securityguardstation", "use_knifehandle", "win_gargoyle", "use_gargoyleeye1", "use_gargoyleeye2",
        "get_energyball"}},
  };
  return kTable;
}

// Built on RoomPlayTest directly, so the helpers of GuardTest are not available here; the table's
// rows carry all that a case needs.
class GuardEndTest : public closeup_ends::CloseUpEndTest<RoomPlayTest> {};

TEST_P(GuardEndTest, ClosesOnlyWithNothingLeftInside) { Run(Begun()); }

INSTANTIATE_TEST_SUITE_P(Guard, GuardEndTest, ::testing::ValuesIn(closeup_ends::Cases(Table())),
                         [](const ::testing::TestParamInfo<closeup_ends::Case>& p) {
                           // Names each test after its case instead of a bare index, so a failure
                           // shows which ending broke.
                           return closeup_ends::CaseName(p.param);
                         });

}  // namespace
}  // namespace level2_test
