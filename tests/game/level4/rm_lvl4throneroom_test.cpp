// The throne room: the chapter's intro and first task, the office door that leads to the door lock,
// the glass case that closes only once it is empty, the mitten's three places and the touches.
#include <algorithm>
#include <string>
#include <vector>

#include "game/levels/level4/rm_lvl4throneroom/rm_lvl4throneroom.h"
#include "tests/game/level4/room4_fixture.h"

namespace level4_test {
namespace {

constexpr const char* kRoom = "rm_lvl4throneroom";
constexpr const char* kCaseGate = "gzz_lvl4throneroom_glasscase";
constexpr const char* kDoorGate = "gzz_lvl4throneroom_officedoor";
constexpr const char* kDoorlockGate = "gmg_lvl4throneroom_doorlock";
constexpr const char* kIntroMusic = "assets/levels/level4/rm_lvl4throneroom/audio/aud_lvl4intro_mus";

class Lvl4ThroneRoomTest : public Room4Test {
 protected:
  void Here(const std::vector<std::string>& done = {}) {
    At(kRoom, done);
    ASSERT_EQ(C().GetCurrentRoom(), kRoom);
  }
  bool Hidden(const char* widget) { return !O(widget).Visible(); }
};

// The intro's end and its skip both begin the chapter, once; a later load shows no intro.
class Lvl4ThroneIntroTest : public Lvl4ThroneRoomTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Lvl4ThroneIntroTest, TheIntroBeginsTheChapterOnce) {
  const bool skip = GetParam();
  SavedExt({"tutor_27", "tutor_28", "tutor_29"});
  if (skip) O("vid_fullscreen_video").SetDuration(30);
  Enter();
  EXPECT_TRUE(Done("beg_level4"));
  EXPECT_EQ(O(kRoom).GetColor(), (rt::Color{0, 0, 0})) << "the room stays dark during the intro";
  EXPECT_EQ(Plays(kIntroMusic), 1);
  EXPECT_NE(rt.State()["global_task_first"], 15);
  if (skip) {
    rt.Advance(4);
    for (const char* b : {"obj_int_dialog_video_skip", "spr_int_dialog_video_skip"})
      if (Exists(b)) Tap(b);
  }
  rt.Settle(20);
  CloseWindows();
  EXPECT_EQ(O(kRoom).GetColor(), (rt::Color{1, 1, 1}));
  EXPECT_EQ(Plays(kIntroMusic), 0);
  EXPECT_EQ(rt.State()["global_task_first"], 15);
  EXPECT_EQ(MapRow(kRoom, 0), 1);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O("spr_int_inventory").Visible());
  // Loaded again: lit at once, no intro, the task and the map from the replay.
  rt.State()["global_task_first"] = 0;
  Here();
  EXPECT_EQ(O(kRoom).GetColor(), (rt::Color{1, 1, 1}));
  EXPECT_EQ(Plays(kIntroMusic), 0);
  EXPECT_EQ(rt.State()["global_task_first"], 15);
  EXPECT_EQ(MapRow(kRoom, 0), 1);
}

INSTANTIATE_TEST_SUITE_P(EndOrSkip, Lvl4ThroneIntroTest, ::testing::Bool());

TEST_F(Lvl4ThroneRoomTest, TheTutorialsTurnedOffAreMarkedDoneAtLoadAndOtherwiseLeftAlone) {
  for (bool off : {false, true}) {
    rt.State()["lvl1_tutor_skip"] = off;
    SavedExt({"beg_level4"}, kRoom);
    Enter();
    for (const char* t : {"tutor_27", "tutor_28", "tutor_29"}) EXPECT_EQ(Done(t), off) << t;
    EXPECT_FALSE(Ext().contains("tutor_30"));
  }
}

TEST_F(Lvl4ThroneRoomTest, TheLockpickReachesTheLockOnlyOnceTheNecklaceIsOffAndLeadsIntoTheDoorLock) {
  Here();
  GiveComplex("inv_lvl4hairpin");
  Give("inv_lockpick");
  rt.Settle(3);
  Use("inv_lockpick", kDoorGate);
  ASSERT_EQ(C().GetCurrentSubRoom(), "zz_officedoor");
  EXPECT_FALSE(O("obj_officedoor_use_lockpick").Input());
  Use("inv_lockpick", "obj_officedoor_use_lockpick");
  EXPECT_FALSE(Done("use_lockpick")) << "the necklace still hangs over the lock";
  EXPECT_TRUE(Click("spr_officedoor_royalnecklace"));
  rt.Settle(3);
  EXPECT_TRUE(Done("get_royalnecklace"));
  EXPECT_TRUE(InBar("inv_royalnecklace"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_officedoor") << "the lock is still to be opened";
  EXPECT_TRUE(O("obj_officedoor_use_lockpick").Input());
  Use("inv_lockpick", "obj_officedoor_use_lockpick");
  rt.Settle(10);
  EXPECT_TRUE(Done("use_lockpick"));
  EXPECT_FALSE(InBar("inv_lockpick"));
  EXPECT_EQ(C().GetCurrentRoom(), "mg_doorlock");
  EXPECT_FALSE(Locked());
  // Loaded before the door lock is won: its gate stands where the door's was.
  Here({"get_royalnecklace", "get_lvl4hairpin", "get_lockpick", "get_pattern", "use_lockpick"});
  EXPECT_FALSE(Exists(kDoorGate));
  EXPECT_TRUE(Live(kDoorlockGate));
  EXPECT_TRUE(InBar("inv_royalnecklace"));
}

// The case's gate goes with the last thing it holds, in any order: the four the map counts
// taken first leave it standing for the staff, the matches and the handle.
class Lvl4GlassCaseOrderTest : public Lvl4ThroneRoomTest,
                               public ::testing::WithParamInterface<std::vector<std::string>> {
 protected:
  void Act(const std::string& what) {
    if (what == "coat") {
      ASSERT_TRUE(Click("obj_glasscase_little_box"));
      EXPECT_TRUE(Click("spr_glasscase_royalcoatofarms1"));
    } else if (what == "lamp") {
      Use("inv_mitten", "obj_glasscase_use_mitten");
    } else {
      EXPECT_TRUE(Click("spr_glasscase_" + what)) << what;
    }
    rt.Settle(5);
  }
};

TEST_P(Lvl4GlassCaseOrderTest, TheGateGoesWithTheLastTake) {
  Here({"get_lvl4screwdriver", "get_mitten"});
  Give("inv_lvl4screwdriver");
  Give("inv_fleurdelis");
  Give("inv_mitten");
  rt.Settle(3);
  Zoom("zz_glasscase");
  Use("inv_lvl4screwdriver", "obj_glasscase_use_lvl4screwdriver");
  Use("inv_fleurdelis", "obj_glasscase_use_fleurdelis");
  EXPECT_TRUE(Click("obj_glasscase_clk_fleurdelis"));
  rt.Settle(10);
  ASSERT_TRUE(Done("clk_fleurdelis"));
  const std::vector<std::string> order = GetParam();
  for (size_t k = 0; k < order.size(); ++k) {
    ASSERT_EQ(C().GetCurrentSubRoom(), "zz_glasscase") << "before " << order[k];
    Act(order[k]);
    EXPECT_EQ(Exists(kCaseGate), k + 1 < order.size()) << "after " << order[k];
  }
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  for (const char* item : {"inv_preciousstaff", "inv_lvl4matches", "inv_royalcoatofarms1", "inv_lvl4gear",
                           "inv_deskhandle", "inv_lvl4lamp"})
    EXPECT_TRUE(InBar(item)) << item;
  EXPECT_TRUE(InBar("inv_mitten")) << "two more places wait for the mitten";
  EXPECT_EQ(MapRow(kRoom, 2), 0) << "the room's three tasks are done";
  EXPECT_FALSE(Locked());
  // A load with everything taken shows the room without the case's gate.
  Here({"get_lvl4screwdriver", "use_lvl4screwdriver", "get_fleurdelis", "use_fleurdelis", "clk_fleurdelis",
        "get_mitten", "use_mittencase", "get_lvl4lamp2", "get_preciousstaff", "get_lvl4matches", "get_royalcoatofarms1",
        "get_lvl4gear3", "get_deskhandle"});
  EXPECT_FALSE(Exists(kCaseGate));
}

INSTANTIATE_TEST_SUITE_P(Orders, Lvl4GlassCaseOrderTest,
                         ::testing::Values(std::vector<std::string>{"coat", "lvl4gear33", "lamp", "preciousstaff",
                                                                    "lvl4matches", "deskhandle"},
                                           std::vector<std::string>{"lvl4matches", "preciousstaff", "deskhandle",
                                                                    "coat", "lvl4gear33", "lamp"},
                                           std::vector<std::string>{"lamp", "coat", "lvl4matches", "lvl4gear33",
                                                                    "deskhandle", "preciousstaff"}));

TEST_F(Lvl4ThroneRoomTest, TheBoxOpensOnlyOnceTheScrewdriverHasOpenedThePlate) {
  Here({"get_lvl4screwdriver"});
  Give("inv_lvl4screwdriver");
  Zoom("zz_glasscase");
  EXPECT_FALSE(Click("obj_glasscase_little_box"));
  EXPECT_FALSE(O("spr_glasscase_royalcoatofarms1").Input());
  Use("inv_lvl4screwdriver", "obj_glasscase_use_lvl4screwdriver");
  EXPECT_TRUE(Done("use_lvl4screwdriver"));
  EXPECT_TRUE(Click("obj_glasscase_little_box"));
  rt.Settle(3);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O("spr_glasscase_royalcoatofarms1").Input());
  // After a load the box is shut again and opens again.
  Here({"get_lvl4screwdriver", "use_lvl4screwdriver"});
  Zoom("zz_glasscase");
  EXPECT_TRUE(Click("obj_glasscase_little_box"));
  rt.Settle(3);
  EXPECT_TRUE(Click("spr_glasscase_royalcoatofarms1"));
  rt.Settle(3);
  EXPECT_TRUE(Done("get_royalcoatofarms1"));
  EXPECT_FALSE(Exists("obj_glasscase_little_box"));
}

// The mitten leaves the bar with the last of its three places, whichever that is.
struct MittenOrder {
  std::vector<std::string> saved;  // places used before the load (the study's among them)
  std::vector<std::string> live;   // "case" or "king", in this order
};

class Lvl4MittenOrderTest : public Lvl4ThroneRoomTest, public ::testing::WithParamInterface<MittenOrder> {
 protected:
  void UseAt(const std::string& where) {
    if (where == "case") {
      Cmn().GotoRoom(kRoom);
      rt.Settle(5);
      Zoom("zz_glasscase");
      Use("inv_mitten", "obj_glasscase_use_mitten");
      rt.Settle(5);
      Unzoom();
    } else {
      Cmn().GotoRoom("rm_kingspath");
      rt.Settle(5);
      CloseWindows();
      Zoom("zz_kingstatue");
      Use("inv_mitten", "obj_kingstatue_use_mitten");
      rt.Settle(5);
      Unzoom();
    }
    rt.Settle(5);
  }
};

TEST_P(Lvl4MittenOrderTest, TheMittenLeavesWithItsLastUse) {
  const MittenOrder& p = GetParam();
  std::vector<std::string> done = {"get_mitten", "opn_kingspath"};
  for (const std::string& s : p.saved) done.push_back(s);
  Here(done);
  Give("inv_mitten");
  rt.Settle(3);
  const size_t before = static_cast<size_t>(
      std::count_if(p.saved.begin(), p.saved.end(), [](const std::string& e) { return e.rfind("use_", 0) == 0; }));
  const size_t total = before + p.live.size();
  for (size_t k = 0; k < p.live.size(); ++k) {
    UseAt(p.live[k]);
    EXPECT_TRUE(Done(p.live[k] == "case" ? "get_lvl4lamp2" : "get_lvl4lamp3")) << p.live[k];
    EXPECT_EQ(InBar("inv_mitten"), before + k + 1 < 3) << "after " << p.live[k];
    EXPECT_FALSE(Locked());
  }
  EXPECT_EQ(InBar("inv_mitten"), total < 3);
  EXPECT_TRUE(InBar("inv_lvl4lamp"));
}

INSTANTIATE_TEST_SUITE_P(Orders, Lvl4MittenOrderTest,
                         ::testing::Values(MittenOrder{{}, {"king", "case"}}, MittenOrder{{}, {"case", "king"}},
                                           MittenOrder{{"use_mittenchair", "get_lvl4lamp1"}, {"case", "king"}},
                                           MittenOrder{{"use_mittenchair", "get_lvl4lamp1"}, {"king", "case"}}));

TEST_F(Lvl4ThroneRoomTest, TheMittenOnAnythingElseIsAWrongUse) {
  Here({"get_mitten"});
  ExpectGateDrops({{"inv_mitten", kCaseGate, "zz_glasscase"}, {"inv_mitten", kDoorGate, ""}});
  EXPECT_FALSE(Done("use_mittencase"));
}

// A touch remarks on what its place waits for and lets go at its end; once its step has taken
// the animation away it does nothing, and it never changes the drag mode.
TEST_F(Lvl4ThroneRoomTest, TouchesLetGoAndStopWithTheirSteps) {
  Here({"get_lvl4screwdriver"});
  Zoom("zz_glasscase");
  rt.device().drag_mode = "drag";
  struct Row {
    const char* object;
    const char* text;
  };
  for (const Row& r : {Row{"anm_glasscase_case_touch_2", "bbt_obj_glasscase_use_fleurdelis"},
                       Row{"anm_glasscase_touch_plate", "bbt_obj_glasscase_use_lvl4screwdriver"},
                       Row{"anm_glasscase_lamp", "bbt_obj_glasscase_use_mitten"}}) {
    rt.Settle(8);
    ASSERT_TRUE(ClickFor(r.object, 1)) << r.object;
    rt.Settle(5);
    EXPECT_EQ(BarText(), r.text);
    EXPECT_FALSE(Locked()) << r.object;
    EXPECT_EQ(rt.device().drag_mode, "drag");
  }
  Give("inv_lvl4screwdriver");
  Use("inv_lvl4screwdriver", "obj_glasscase_use_lvl4screwdriver");
  EXPECT_FALSE(Exists("anm_glasscase_touch_plate"));
  rt.Call([&] { rt.modules().Get<game::rm_lvl4throneroom>(kRoom)->touch_plate(); });
  EXPECT_FALSE(Locked());
}

}  // namespace
}  // namespace level4_test
