// The forest glade: the smoke, the bear and the guard's bag, the close-ups that end once spent, and
// what a load rebuilds.
#include <string>
#include <vector>

#include "tests/game/level4/room4_fixture.h"

namespace level4_test {
namespace {

// Plays through one room by way of the fixture's calls and checks what the player would see, hear
// and hold. A test sets up the room from a list of finished steps, then zooms into close-ups,
// clicks or drops items, and lets game time pass before reading the result. Finished steps, scene
// objects, the item bar and running sounds are checked together, because one action changes
// several of them. The state has to stand before the load reads it, and an animated step needs its
// time before it counts as done. Parameterized suites repeat one course with its actions in
// another order.
constexpr const char* kRoom = "rm_forestglade";
constexpr const char* kGuardGate = "gzz_forestglade_guard";
constexpr const char* kLairGate = "gzz_forestglade_lair";
constexpr const char* kRootsGate = "gzz_forestglade_roots";
constexpr const char* kHoGate = "gho_forestglade_inlair";
constexpr const char* kBeesEnv = "assets/levels/common/audio/audio4/aud_bees_env";
constexpr const char* kGladeEnv = "assets/levels/common/audio/audio4/aud_forestglade_env";

class ForestGladeTest : public Room4Test {
 protected:
  // Adds the opening step to the list, so the load finds the glade already visited and the first
  // visit's windows do not get in a test's way. The list is a copy, so the caller's own stays as
  // it was. The ASSERT ends only this helper when it fails, as GoogleTest does in a called
  // function.
  void Here(std::vector<std::string> done = {}) {
    done.push_back("opn_forestglade");
    At(kRoom, done);
    ASSERT_EQ(C().GetCurrentRoom(), kRoom);
  }
  // Relies on the count falling back to 0 when a sound stops: the smoke test expects the bees'
  // sound first to be there and later to be gone.
  bool Sounding(const std::string& path) { return Plays(path) > 0; }
  bool Playing(const std::string& anim) {
    // Find gives null for an object that is not in the scene, and such an object counts as not
    // playing.
    const rt::Object* o = rt.scene().Find(anim);
    return o && o->extra().playing;
  }
  void UseIn(const std::string& zz, const std::string& item, const std::string& place) {
    Give(item);
    rt.Settle(3);
    // Zooms only when the close-up is not open yet, so a test may already stand inside it, as the
    // smoke test does with zz_roots.
    if (C().GetCurrentSubRoom() != zz) Zoom(zz);
    Use(item, place);
  }
};

TEST_F(ForestGladeTest, TheFirstVisitOpensTheGladeOnTheMapAndSetsTheTaskOnce) {
  // Starts from a save without the opening step, unlike Here, which would mark the visit as made
  // and leave nothing to observe.
  Saved(Begun(), kRoom);
  Enter();
  EXPECT_EQ(Plays("assets/levels/common/audio/aud_tarn8_7_mus"), 1);
  rt.Settle(5);
  CloseWindows();
  EXPECT_TRUE(Done("opn_forestglade"));
  EXPECT_EQ(MapRow(kRoom, 0), 1);
  EXPECT_EQ(rt.State()["global_task_first"], 19);
  EXPECT_TRUE(Sounding(kGladeEnv));
  // A later load elsewhere keeps the map and the task; the glade's entry shows nothing again.
  rt.State()["global_task_first"] = 0;
  // The task was set to 0 just before, so the 19 read below can only have been written by this
  // load, not left over from the first visit.
  At("rm_lvl4throneroom", {"opn_forestglade"});
  EXPECT_EQ(MapRow(kRoom, 0), 1);
  EXPECT_EQ(rt.State()["global_task_first"], 19);
}

TEST_F(ForestGladeTest, AnItemOnItsCloseUpsGateOpensItAndElsewhereIsAWrongUse) {
  Here();
  // A row holds the item, the gate it is dropped on and the close-up expected to open. An empty
  // third field means that none opens: the honey opens the lair from its gate but does nothing at
  // the roots.
  ExpectGateDrops({{"inv_smokingsmokegenerator", kRootsGate, "zz_roots"},
                   {"inv_honey", kLairGate, "zz_lair"},
                   {"inv_tastyfish", kLairGate, "zz_lair"},
                   {"inv_guardsignhalf1", kGuardGate, "zz_guard"},
                   {"inv_guardsignhalf2", kGuardGate, "zz_guard"},
                   {"inv_honey", kRootsGate, ""},
                   {"inv_guardsignhalf1", kLairGate, ""}});
  // A drop on a gate only opens the close-up. The step is done by a second drop, on the place
  // inside, so none of the uses may be marked yet.
  for (const char* e : {"use_smokingsmokegenerator", "use_honey", "use_tastyfish", "use_guardsignhalf1"})
    EXPECT_FALSE(Done(e)) << e;
}

TEST_F(ForestGladeTest, TheSmokeSilencesTheBeesAndFreesTheHoneyAndTheSignHalf) {
  Here();
  Zoom("zz_roots");
  EXPECT_TRUE(Sounding(kBeesEnv));
  // The honey is already in the scene while the bees fly, but takes no input; the click must fail
  // for that reason and not because the object is missing.
  EXPECT_FALSE(O("spr_roots_honey").Input());
  EXPECT_FALSE(Click("spr_roots_honey"));
  UseIn("zz_roots", "inv_smokingsmokegenerator", "obj_roots_use_smokingsmokegenerator");
  EXPECT_TRUE(Done("use_smokingsmokegenerator"));
  EXPECT_FALSE(InBar("inv_smokingsmokegenerator"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists("vid_roots_bees"));
  EXPECT_FALSE(Exists("fx_forestglade_bee"));
  EXPECT_TRUE(O("spr_roots_honey").Input());
  EXPECT_TRUE(O("spr_roots_guardsignhalf1").Input());
  Unzoom();
  rt.Settle(3);
  // Checked only after leaving the close-up, to show that going back to the room restores the
  // glade's sound without bringing the bees' back.
  EXPECT_FALSE(Sounding(kBeesEnv));
  EXPECT_TRUE(Sounding(kGladeEnv));
}

// The roots close for good with the third of their takes, in any order.
class GladeRootsOrderTest : public ForestGladeTest, public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(GladeRootsOrderTest, TheThirdTakeClosesTheRoots) {
  // The smoke is already used, so all three takes can be reached from the start and only their
  // order differs between the runs.
  Here({"get_smokingsmokegenerator", "use_smokingsmokegenerator"});
  Zoom("zz_roots");
  const std::vector<std::string> order = GetParam();
  for (size_t k = 0; k < order.size(); ++k) {
    ASSERT_EQ(C().GetCurrentSubRoom(), "zz_roots") << order[k];
    EXPECT_TRUE(Click("spr_roots_" + order[k])) << order[k];
    rt.Settle(3);
    EXPECT_TRUE(Done("get_" + order[k]));
    // The gate must outlast all takes but the last. With three takes, k + 1 is 1, 2 and 3: the
    // comparison with 3 is true twice and false after the third.
    EXPECT_EQ(Exists(kRootsGate), k + 1 < order.size()) << "after " << order[k];
  }
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_TRUE(InBar("inv_honey"));
  EXPECT_TRUE(InBar("inv_guardsignhalf1"));
  EXPECT_TRUE(InBar("inv_lvl4stick"));
}

// The three orders are rotations of one another, so the sign half, the stick and the honey each
// come last once and each has to be able to close the roots.
INSTANTIATE_TEST_SUITE_P(Orders, GladeRootsOrderTest,
                         ::testing::Values(std::vector<std::string>{"lvl4stick", "honey", "guardsignhalf1"},
                                           std::vector<std::string>{"honey", "guardsignhalf1", "lvl4stick"},
                                           std::vector<std::string>{"guardsignhalf1", "lvl4stick", "honey"}));

// Either half first: the first shows on the bag, the second opens it and frees the flatbread.
class GladeBagTest : public ForestGladeTest, public ::testing::WithParamInterface<int> {};

TEST_P(GladeBagTest, TheSecondHalfOpensTheBag) {
  // The halves are numbered 1 and 2, so 3 - first gives the other one: 1 leads to 2 and 2 leads to
  // 1.
  const int first = GetParam(), second = 3 - first;
  Here();
  const std::string f = std::to_string(first), s = std::to_string(second);
  UseIn("zz_guard", "inv_guardsignhalf" + f, "obj_guard_use_guardsignhalf" + f);
  EXPECT_TRUE(Done("use_guardsignhalf" + f));
  EXPECT_EQ(O("anm_guard_bag_touch_" + f).Alpha(), 1);
  EXPECT_EQ(O("spr_forestglade_guard_sign_" + f).Alpha(), 1);
  EXPECT_FALSE(O("spr_guard_pieceofflatbread").Input());
  EXPECT_TRUE(Exists("spr_forestglade_guard_bag_closed"));
  Give("inv_guardsignhalf" + s);
  rt.Settle(3);
  // Dropped and timed by hand, so that 0.65 s later the opening can be caught midway, with its
  // sound started and the input still locked. The long settle then lets it finish.
  Drop("inv_guardsignhalf" + s, "obj_guard_use_guardsignhalf" + s);
  rt.Advance(0.65);
  EXPECT_EQ(Plays("assets/levels/level4/rm_forestglade/audio/aud_bagopens"), 1);
  EXPECT_TRUE(Locked());
  rt.Settle(10);
  EXPECT_TRUE(Done("use_guardsignhalf" + s));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O("spr_guard_pieceofflatbread").Input());
  EXPECT_EQ(O("spr_forestglade_guard_bag_open").Alpha(), 1);
  EXPECT_FALSE(Exists("spr_forestglade_guard_bag_closed"));
  EXPECT_FALSE(Exists("anm_guard_bag_touch"));
  EXPECT_EQ(O("spr_forestglade_guard_sign_" + f).Alpha(), 0) << "the open bag, as a load draws it";
  // The hook and the flatbread: the second of them ends the guard's close-up.
  EXPECT_TRUE(Click("spr_guard_pieceofflatbread"));
  // The flatbread is out but the hook still lies inside, so both the gate and the open close-up
  // must remain.
  EXPECT_TRUE(Exists(kGuardGate));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_guard");
  EXPECT_TRUE(Click("spr_guard_lvl4hook"));
  rt.Settle(3);
  EXPECT_FALSE(Exists(kGuardGate));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
}

INSTANTIATE_TEST_SUITE_P(EitherHalf, GladeBagTest, ::testing::Values(1, 2));

TEST_F(ForestGladeTest, TheStickGlowsForTheHookAndForTheFlatbreadOnlyOnceTheHookIsOn) {
  Here({"use_guardsignhalf1", "use_guardsignhalf2", "get_lvl4stick"});
  Zoom("zz_guard");
  // Cleared by hand so that a value of 1 later proves that a click lit the star. The flatbread
  // taken first must leave it at 0; the hook then sets it to 1.
  O("inv_lvl4stick_star_light").SetAlpha(0);
  EXPECT_TRUE(Click("spr_guard_pieceofflatbread"));
  EXPECT_EQ(O("inv_lvl4stick_star_light").Alpha(), 0);
  EXPECT_TRUE(Click("spr_guard_lvl4hook"));
  EXPECT_EQ(O("inv_lvl4stick_star_light").Alpha(), 1);
}

TEST_F(ForestGladeTest, TheHoneyFeedsTheBearForTheSignHalfAndTheFishPutsItToSleep) {
  // The medallion counts as taken, so the fish is the last thing the lair waits for and its use
  // can end the close-up. The next test leaves the medallion inside and expects the gate to stay.
  Here({"get_honey", "get_beemedallion"});
  Give("inv_tastyfish");  // from the village
  Zoom("zz_lair");
  // The fish before the second sign half is a wrong use.
  Use("inv_tastyfish", "obj_lair_use_tastyfish");
  EXPECT_FALSE(Done("use_tastyfish"));
  EXPECT_TRUE(InBar("inv_tastyfish"));
  EXPECT_FALSE(O("spr_lair_guardsignhalf2").Input());
  Use("inv_honey", "obj_lair_use_honey");
  EXPECT_TRUE(Done("use_honey"));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Playing("anm_lair_bear_eat"));
  // The honey is what makes the second sign half clickable. Taking it removes the eating bear,
  // starts the idle one and opens the fish's place, in that order of play.
  EXPECT_TRUE(O("spr_lair_guardsignhalf2").Input());
  EXPECT_TRUE(Click("spr_lair_guardsignhalf2"));
  rt.Settle(5);
  EXPECT_TRUE(Done("get_guardsignhalf2"));
  EXPECT_TRUE(InBar("inv_guardsignhalf2"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists("anm_lair_bear_eat"));
  EXPECT_TRUE(Playing("anm_lair_bear_1"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_lair");
  EXPECT_TRUE(O("obj_lair_use_tastyfish").Input());
  Use("inv_tastyfish", "obj_lair_use_tastyfish");
  rt.Settle(5);
  EXPECT_TRUE(Done("use_tastyfish"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists(kLairGate));
  EXPECT_TRUE(Live(kHoGate));
  EXPECT_EQ(O("anm_forestglade_bear_2").Alpha(), 1);
  EXPECT_FALSE(Exists("anm_forestglade_bear_1"));
}

// The fish would end the lair with the medallion still inside: the gate stays until it is out.
TEST_F(ForestGladeTest, TheLairStaysOpenForTheMedallionAfterTheFish) {
  Here({"get_honey", "use_honey", "get_guardsignhalf2"});
  UseIn("zz_lair", "inv_tastyfish", "obj_lair_use_tastyfish");
  rt.Settle(5);
  EXPECT_TRUE(Done("use_tastyfish"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  // An ASSERT, because the zoom that follows needs this gate.
  ASSERT_TRUE(Live(kLairGate));
  EXPECT_TRUE(Live(kHoGate));
  Zoom("zz_lair");
  // Inside the lair the bear must show its state after the fish, although the close-up was closed
  // and opened again in between.
  EXPECT_EQ(O("obj_lair_bear_2").Alpha(), 1);
  EXPECT_TRUE(Click("spr_lair_beemedallion"));
  rt.Settle(3);
  EXPECT_TRUE(InBar("inv_beemedallion"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists(kLairGate));
  // A load after both rebuilds the same: no lair, the scene's gate.
  At(kRoom, {"opn_forestglade", "get_honey", "use_honey", "get_guardsignhalf2", "get_tastyfish", "use_tastyfish",
             "get_beemedallion"});
  EXPECT_FALSE(Exists(kLairGate));
  EXPECT_TRUE(Live(kHoGate));
  EXPECT_EQ(O("anm_forestglade_bear_2").Alpha(), 1);
}

TEST_F(ForestGladeTest, ALoadRebuildsTheBagFromThePlacedHalves) {
  Here({"get_guardsignhalf1", "use_guardsignhalf1"});
  // With one half placed, only that half's pictures show and the flatbread stays out of reach, the
  // same picture the bag test finds in play after the first drop.
  EXPECT_EQ(O("anm_guard_bag_touch_1").Alpha(), 1);
  EXPECT_EQ(O("spr_forestglade_guard_sign_1").Alpha(), 1);
  EXPECT_EQ(O("anm_guard_bag_touch_2").Alpha(), 0);
  EXPECT_FALSE(O("spr_guard_pieceofflatbread").Input());
  Here({"get_guardsignhalf1", "use_guardsignhalf1", "get_guardsignhalf2", "use_guardsignhalf2"});
  EXPECT_EQ(O("anm_guard_bag_open").Alpha(), 1);
  // The opening animation must stand at frame 200 right after the load; no time is advanced here
  // for it to play.
  EXPECT_EQ(rt.scene().Find("anm_guard_bag_open")->frame, 200);
  EXPECT_EQ(O("spr_forestglade_guard_bag_open").Alpha(), 1);
  // Hidden although the half was used: the open bag replaces the signs, and a load has to agree
  // with what play leaves behind.
  EXPECT_EQ(O("spr_forestglade_guard_sign_1").Alpha(), 0);
  EXPECT_TRUE(O("spr_guard_pieceofflatbread").Input());
}

TEST_F(ForestGladeTest, TheSceneLeftAtItsSecondStageShowsTheEmptiedBag) {
  // Written before Here, because the load decides from this stage which of the scene's bags and
  // lantern to build.
  rt.State()["progress"]["ext"]["win_inlair"]["stage"] = rt::Value::array({2, 2});
  Here({"get_honey", "use_honey", "get_guardsignhalf2", "get_tastyfish", "use_tastyfish"});
  EXPECT_FALSE(Exists("spr_forestglade_ho_bag_1"));
  EXPECT_FALSE(Exists("spr_forestglade_ho_lantern"));
  EXPECT_EQ(O("spr_forestglade_ho_bag_2").Alpha(), 1);
  EXPECT_TRUE(Playing("anm_forestglade_bear_2"));
}

TEST_F(ForestGladeTest, TouchesNameWhatThePlaceWaitsForAndEndOnTheIdleBear) {
  Here({"get_honey", "use_honey", "get_guardsignhalf2"});
  Zoom("zz_lair");
  EXPECT_TRUE(Click("obj_lair_use_tastyfish"));
  EXPECT_EQ(BarText(), "bbt_obj_lair_use_tastyfish");
  // The touch animation needs time to run out. Only then is the input free again and the idle
  // bear, hidden meanwhile, back and playing.
  rt.Settle(5);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("anm_lair_bear_touch").Alpha(), 0);
  EXPECT_EQ(O("anm_lair_bear_1").Alpha(), 1);
  EXPECT_TRUE(Playing("anm_lair_bear_1"));
}

TEST_F(ForestGladeTest, TheBearAndTheBagNameTheirItemsBeforeTheUses) {
  Here();
  Zoom("zz_lair");
  EXPECT_TRUE(Click("obj_lair_use_honey"));
  EXPECT_EQ(BarText(), "bbt_obj_lair_use_honey");
  rt.Settle(5);
  EXPECT_FALSE(Locked());
  Unzoom();
  Zoom("zz_guard");
  EXPECT_TRUE(Click("obj_guard_use_guardsignhalf1"));
  // The text's name carries no number, unlike the place clicked, so it does not tell which half is
  // meant.
  EXPECT_EQ(BarText(), "bbt_obj_guard_use_guardsignhalf");
  rt.Settle(5);
  EXPECT_FALSE(Locked());
}

}  // namespace
}  // namespace level4_test
