// The king's path: its first visit and dragons, the precipice and the statue that close only once
// nothing behind them is left to do, and the tools of several places.
#include <algorithm>
#include <string>
#include <vector>

#include "game/levels/level4/rm_kingspath/rm_kingspath.h"
#include "tests/game/level4/room4_fixture.h"

namespace level4_test {
namespace {

constexpr const char* kRoom = "rm_kingspath";
constexpr const char* kPrecipiceGate = "gzz_kingspath_precipice";
constexpr const char* kStatueGate = "gzz_kingspath_kingstatue";

class Lvl4KingsPathTest : public Room4Test {
 protected:
  void Here(std::vector<std::string> done = {}) {
    done.push_back("opn_kingspath");
    At(kRoom, done);
    ASSERT_EQ(C().GetCurrentRoom(), kRoom);
  }
  game::rm_kingspath& Path() { return *rt.modules().Get<game::rm_kingspath>(kRoom); }
  bool Playing(const std::string& video) {
    const rt::Object* o = rt.scene().Find(video);
    return o && o->extra().playing;
  }
  // How many handlers wait for `room` under `key`.
  int Waiting(const std::string& key, const std::string& room) {
    auto it = Cmn().subscribers.find(key);
    if (it == Cmn().subscribers.end()) return 0;
    return static_cast<int>(
        std::count_if(it->second.begin(), it->second.end(), [&](const auto& s) { return s->room == room; }));
  }
};

TEST_F(Lvl4KingsPathTest, TheFirstVisitOpensThePathOnTheMapAndStartsOneDragonChain) {
  SavedExt(Begun(), kRoom);
  Enter();
  rt.Settle(3);
  CloseWindows();
  EXPECT_TRUE(Done("opn_kingspath"));
  EXPECT_EQ(MapRow(kRoom, 0), 1);
  EXPECT_TRUE(Path().dragon_process);
  EXPECT_TRUE(Playing("vid_kingspath_dragon_1") || Playing("vid_kingspath_dragon_2") ||
              O("tmr_kingspath_dragon_timer").Running());
  // Out and back: the chain runs on, no second one starts.
  Cmn().GotoRoom("rm_lvl4throneroom");
  rt.Settle(3);
  Cmn().GotoRoom(kRoom);
  rt.Advance(2);
  EXPECT_FALSE(Playing("vid_kingspath_dragon_1") && Playing("vid_kingspath_dragon_2"));
}

// The precipice in its order: the handle gives the screwdriver, the chisel and the hammer free
// the amulet and give the chisel back, the bird takes the medallion, the shard cuts the net. Its
// four takes done first leave the gate for the bird and the shard.
TEST_F(Lvl4KingsPathTest, ThePrecipiceClosesOnlyWhenTheBirdAndTheShardAreSpentToo) {
  Here({"get_goldenmonogram"});
  for (const char* item : {"inv_screwdriverhandle", "inv_chisel", "inv_lvl4hammer", "inv_bird", "inv_glassshard"})
    Give(item);
  rt.Settle(3);
  Zoom("zz_precipice");
  Use("inv_lvl4hammer", "obj_precipice_use_lvl4hammer");
  EXPECT_FALSE(Done("use_lvl4hammerprecipice")) << "no chisel in the stone yet";
  Use("inv_screwdriverhandle", "obj_precipice_use_screwdriverhandle");
  EXPECT_TRUE(Done("use_screwdriverhandle"));
  EXPECT_TRUE(Done("get_lvl4screwdriver"));
  Use("inv_chisel", "obj_precipice_use_chisel");
  EXPECT_TRUE(Done("use_chiselprecipice"));
  EXPECT_FALSE(InBar("inv_chisel"));
  Use("inv_lvl4hammer", "obj_precipice_use_lvl4hammer");
  EXPECT_TRUE(Done("use_lvl4hammerprecipice"));
  EXPECT_TRUE(InBar("inv_chisel2"));
  EXPECT_TRUE(InBar("inv_lvl4hammer")) << "three more places wait for the hammer";
  EXPECT_TRUE(Click("spr_precipice_kingsmedallion1"));
  EXPECT_TRUE(Click("spr_precipice_portalamulet"));
  rt.Settle(3);
  EXPECT_TRUE(Done("get_portalamulet"));
  EXPECT_TRUE(Exists(kPrecipiceGate)) << "the bird and the shard still work here";
  ASSERT_EQ(C().GetCurrentSubRoom(), "zz_precipice");
  Use("inv_glassshard", "obj_precipice_use_glassshard");
  EXPECT_FALSE(Done("use_glassshardprecipice")) << "the net waits for the bird";
  Use("inv_bird", "obj_precipice_use_bird");
  EXPECT_TRUE(Done("use_bird"));
  EXPECT_TRUE(Exists(kPrecipiceGate));
  Use("inv_glassshard", "obj_precipice_use_glassshard");
  EXPECT_TRUE(Done("use_glassshardprecipice"));
  EXPECT_TRUE(InBar("inv_glassshard")) << "the coat still waits for the shard";
  EXPECT_FALSE(Exists(kPrecipiceGate));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Locked());
  EXPECT_EQ(MapRow(kRoom, 2), 2) << "the amulet is one of the path's three tasks";
}

// The bird first takes the medallion on its way, and then the close-up closes with the last step.
TEST_F(Lvl4KingsPathTest, TheBirdTakesTheMedallionOnceAndALoadRebuildsThePrecipice) {
  Here({"get_goldenmonogram", "use_screwdriverhandle", "get_lvl4screwdriver", "get_chisel", "use_chiselprecipice",
        "get_lvl4hammer", "use_lvl4hammerprecipice", "get_chisel2", "get_portalamulet", "get_glassshard",
        "use_glassshardprecipice"});
  EXPECT_TRUE(Exists(kPrecipiceGate));
  EXPECT_TRUE(InBar("inv_chisel2")) << "the chisel given back comes again with a load";
  EXPECT_FALSE(Exists("obj_precipice_use_glassshard"));
  Give("inv_bird");
  rt.Settle(3);
  Zoom("zz_precipice");
  Use("inv_bird", "obj_precipice_use_bird");
  EXPECT_TRUE(Done("get_kingsmedallion1"));
  EXPECT_TRUE(InBar("inv_kingsmedallion1"));
  EXPECT_FALSE(Exists(kPrecipiceGate));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Locked());
}

// Necklace or staff first: the second opens the cover and frees the bird; the crown opens the
// hand with the chest key; the statue closes with its last take, the hairpin counted.
class Lvl4StatueOrderTest : public Lvl4KingsPathTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Lvl4StatueOrderTest, TheCoverTheHandAndTheLastTake) {
  const bool necklace_first = GetParam();
  Here({"get_royalnecklace", "get_preciousstaff", "get_crown", "get_mitten"});
  Give("inv_crown");
  Give("inv_mitten");
  rt.Settle(3);
  Zoom("zz_kingstatue");
  const std::vector<std::string> uses = necklace_first ? std::vector<std::string>{"royalnecklace", "preciousstaff"}
                                                       : std::vector<std::string>{"preciousstaff", "royalnecklace"};
  EXPECT_FALSE(Click("spr_kingstatue_peacebird"));
  Use("inv_" + uses[0], "obj_kingstatue_use_" + uses[0]);
  EXPECT_TRUE(Done("use_" + uses[0]));
  EXPECT_TRUE(Exists("anm_kingstatue_touch_cover")) << "one of the two leaves the cover shut";
  Use("inv_" + uses[1], "obj_kingstatue_use_" + uses[1]);
  rt.Settle(10);
  EXPECT_TRUE(Done("use_" + uses[1]));
  EXPECT_FALSE(Exists("anm_kingstatue_touch_cover"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Click("obj_kingstatue_hand_2"));
  EXPECT_TRUE(Click("spr_kingstatue_peacebird"));
  EXPECT_TRUE(Click("spr_kingstatue_lvl4hairpin"));
  Use("inv_crown", "obj_kingstatue_use_crown");
  EXPECT_TRUE(Done("use_crown"));
  EXPECT_TRUE(Click("obj_kingstatue_hand_2"));
  rt.Settle(3);
  EXPECT_TRUE(Done("get_chestkey"));
  EXPECT_TRUE(Click("spr_kingstatue_lvl4gear23"));
  rt.Settle(3);
  EXPECT_TRUE(Exists(kStatueGate));
  Use("inv_mitten", "obj_kingstatue_use_mitten");
  EXPECT_TRUE(Done("get_lvl4lamp3"));
  EXPECT_FALSE(Exists(kStatueGate));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_EQ(MapRow(kRoom, 2), 1) << "the gear and the lamp are two of the path's three tasks";
  // Loaded again: the cover stands open and the statue's gate stays gone.
  Here();
  EXPECT_FALSE(Exists("anm_kingstatue_touch_cover"));
  EXPECT_FALSE(Exists(kStatueGate));
}

INSTANTIATE_TEST_SUITE_P(EitherFirst, Lvl4StatueOrderTest, ::testing::Bool());

TEST_F(Lvl4KingsPathTest, TheHairpinLeftBehindKeepsTheStatueOpen) {
  Here({"get_royalnecklace", "get_preciousstaff", "use_royalnecklace", "use_preciousstaff", "get_peacebird",
        "get_crown", "use_crown", "get_chestkey", "get_lvl4gear2", "get_mitten", "use_mittenking", "get_lvl4lamp3"});
  EXPECT_TRUE(Exists(kStatueGate));
  Zoom("zz_kingstatue");
  EXPECT_TRUE(Click("spr_kingstatue_lvl4hairpin"));
  rt.Settle(3);
  EXPECT_FALSE(Exists(kStatueGate));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
}

// With its three other uses done, the precipice's stroke takes the hammer out of the bar.
TEST_F(Lvl4KingsPathTest, TheHammerLeavesWithItsFourthUse) {
  Here({"get_lvl4hammer", "use_lvl4hammerchest", "use_lvl4hammerdebris", "use_lvl4hammerwheel", "get_chisel",
        "use_screwdriverhandle", "use_chiselprecipice"});
  Give("inv_lvl4hammer");
  rt.Settle(3);
  Zoom("zz_precipice");
  Use("inv_lvl4hammer", "obj_precipice_use_lvl4hammer");
  EXPECT_TRUE(Done("use_lvl4hammerprecipice"));
  EXPECT_FALSE(InBar("inv_lvl4hammer"));
  EXPECT_FALSE(Locked());
}

TEST_F(Lvl4KingsPathTest, TheToolsHandlersWaitForTheirPlacesRooms) {
  Here();
  struct Row {
    const char* key;
    const char* room;
  };
  for (const Row& r : {Row{"use_lvl4hammer_beg2", "rm_intower"}, Row{"use_lvl4hammer1_preloc", "rm_intower"},
                       Row{"use_lvl4hammer_end3", "rm_invillage"}, Row{"use_chisel_beg2", "rm_invillage"},
                       Row{"use_lvl4hammer_beg4", "rm_nearvillage"}, Row{"use_lvl4hammer_end4", "rm_nearvillage"},
                       Row{"use_glassshard_end2", "inv_complex_fatherscoat"}, Row{"use_mitten_beg2", "rm_study"},
                       Row{"use_mitten_end3", kRoom}})
    EXPECT_EQ(Waiting(r.key, r.room), 1) << r.key;
  EXPECT_EQ(G().hint.at("use_lvl4hammerwheel").room, "rm_nearvillage");
  EXPECT_EQ(G().hint.at("use_glassshardcoat").room, "int_complex_inv");
  EXPECT_EQ(G().hint.at("use_mittenchair").room, "rm_study");
}

// The wheel's gate before the village stays while its close-up still holds a take or a use.
TEST_F(Lvl4KingsPathTest, TheWheelsGateWaitsForEverythingBehindIt) {
  Here();
  EXPECT_FALSE(Path().WheelSpent());
  Here({"get_wheelpart", "get_lvl4rope", "use_lvl4nails", "use_carriagewheel"});
  EXPECT_FALSE(Path().WheelSpent()) << "the thread is still to be taken";
  Here({"get_wheelpart", "get_lvl4rope", "get_thread", "use_lvl4nails", "use_carriagewheel"});
  EXPECT_TRUE(Path().WheelSpent());
}

TEST_F(Lvl4KingsPathTest, TheShardInTheOpenCoatCutsItsLiningAndLeavesWithItsSecondUse) {
  Here({"get_glassshard", "get_fatherscoat"});
  Give("inv_glassshard");
  GiveComplex("inv_fatherscoat");
  rt.Settle(3);
  Open("fatherscoat");
  ASSERT_EQ(Shown(), "inv_complex_fatherscoat");
  Use("inv_glassshard", "obj_complex_fatherscoat_use_glassshard");
  rt.Settle(5);
  EXPECT_TRUE(Done("use_glassshardcoat"));
  EXPECT_TRUE(InBar("inv_glassshard")) << "the net still waits for the shard";
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O("spr_complex_fatherscoat_kingsmedallion2").Input());
}

TEST_F(Lvl4KingsPathTest, TouchesLetGoAndDoNothingOnceTheirStepIsDone) {
  Here();
  for (const char* zz : {"zz_precipice", "zz_kingstatue"}) {
    Zoom(zz);
    for (const char* t : {"anm_precipice_screw_touch", "obj_precipice_touch_amulet", "obj_kingstatue_touch_cover",
                          "anm_kingstatue_lamp", "obj_kingstatue_hand_touch"}) {
      if (!O(t).Input() || rt.scene().Find(t)->parent != zz) continue;
      rt.Settle(8);
      ASSERT_TRUE(ClickFor(t, 1)) << t;
      rt.Settle(5);
      EXPECT_FALSE(Locked()) << t;
    }
    Unzoom();
  }
  EXPECT_TRUE(Click("vid_kingspath_salamander"));
  rt.Settle(5);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Playing("vid_kingspath_salamander"));
  // The lamp's reaction ends with the mitten's use, which takes its animations away.
  rt.Call([&] { rt.scene().Delete("anm_kingstatue_lamp_touch"); });
  rt.Call([&] { Path().touch_lamp(); });
  EXPECT_FALSE(Locked());
}

}  // namespace
}  // namespace level4_test
