// The study: its four close-ups, the gates that go only once nothing behind them is left, the file
// on the covered cage, the emblems that open the shelves, the bag and the candle that shows the way
// into the father's notes, and what a load rebuilds.
#include <ostream>
#include <string>
#include <vector>

#include "game/levels/level4/rm_study/rm_study.h"
#include "tests/game/level4/room4_fixture.h"

namespace level4_test {
namespace {

constexpr const char* kRoom = "rm_study";
constexpr const char* kCoffeeGate = "gzz_study_lvl4coffeetable";
constexpr const char* kShelvesGate = "gzz_study_lvl4shelves";
constexpr const char* kChairGate = "gzz_study_lvl4armchair";
constexpr const char* kDeskGate = "gzz_study_lvl4desk";
constexpr const char* kHoGate = "gho_study_fathersnotes";
constexpr const char* kTakeSound = "assets/levels/common/audio/aud_takeobject";

class StudyTest : public Room4Test {
 protected:
  void Here(std::vector<std::string> done = {}) {
    done.push_back("opn_study");
    At(kRoom, done);
    ASSERT_EQ(C().GetCurrentRoom(), kRoom);
  }
  game::rm_study& Study() { return *rt.modules().Get<game::rm_study>(kRoom); }
  void UseIn(const std::string& zz, const std::string& item, const std::string& place) {
    if (!InBar(item)) Give(item);
    rt.Settle(3);
    if (C().GetCurrentSubRoom() != zz) Zoom(zz);
    Use(item, place);
  }
  bool CoffeeGateShown() { return Exists(kCoffeeGate) && O(kCoffeeGate).Active() && O(kCoffeeGate).Alpha() > 0; }
};

TEST_F(StudyTest, TheFirstVisitOpensTheStudyOnTheMapOnce) {
  Saved(Begun(), kRoom);
  Enter();
  EXPECT_EQ(Plays("assets/levels/common/audio/audio3/aud_intolocation"), 1);
  EXPECT_EQ(BarText(), "bbt_study_open");
  rt.Settle(5);
  CloseWindows();
  EXPECT_TRUE(Done("opn_study"));
  EXPECT_EQ(MapRow(kRoom, 0), 1);
  EXPECT_GT(Plays("assets/levels/common/audio/audio3/aud_advisorsoffice_env"), 0);
  At(kRoom, {"opn_study"});
  EXPECT_EQ(Plays("assets/levels/common/audio/audio3/aud_intolocation"), 0);
  EXPECT_EQ(MapRow(kRoom, 0), 1);
}

TEST_F(StudyTest, AnItemOnItsCloseUpsGateOpensItAndElsewhereIsAWrongUse) {
  Here();
  ExpectGateDrops({{"inv_deskhandle", kCoffeeGate, "zz_lvl4coffeetable"},
                   {"inv_lvl4file", kCoffeeGate, "zz_lvl4coffeetable"},
                   {"inv_goldenfeather", kShelvesGate, "zz_lvl4shelves"},
                   {"inv_goldenmonogram", kShelvesGate, "zz_lvl4shelves"},
                   {"inv_suitcasebutton", kChairGate, "zz_lvl4armchair"},
                   {"inv_deskhandle", kShelvesGate, ""},
                   {"inv_goldenmonogram", kChairGate, ""}});
  for (const char* e : {"use_deskhandle", "use_lvl4file", "use_goldenfeather", "use_suitcasebutton"})
    EXPECT_FALSE(Done(e)) << e;
}

TEST_F(StudyTest, TheFileOnTheCoveredCageLetsTheClothFallFirstWithTheInputHeld) {
  Here();
  Give("inv_lvl4file");
  rt.Settle(3);
  Zoom("zz_lvl4coffeetable");
  EXPECT_FALSE(O("spr_lvl4coffeetable_bird").Input());
  Drop("inv_lvl4file", "obj_lvl4coffeetable_use_lvl4file");
  rt.Advance(0.2);
  EXPECT_FALSE(InBar("inv_lvl4file"));
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(Done("get_firelesscandle"));
  EXPECT_EQ(Plays(kTakeSound), 1);
  EXPECT_EQ(Plays("assets/levels/level4/rm_study/audio/aud_clk_cloth"), 1);
  rt.Advance(1.5);  // the cloth's video has ended; the file's animation plays
  EXPECT_TRUE(Done("clk_clothcage"));
  EXPECT_FALSE(Done("use_lvl4file"));
  EXPECT_TRUE(Locked());
  rt.Settle(10);
  EXPECT_TRUE(Done("use_lvl4file"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists("spr_lvl4coffeetable_cloth"));
  EXPECT_FALSE(Exists("spr_study_table_cage"));
  for (const char* s :
       {"spr_lvl4coffeetable_bird", "spr_lvl4coffeetable_goldenfeather", "spr_lvl4coffeetable_lvl4gear13"})
    EXPECT_TRUE(O(s).Input()) << s;
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_lvl4coffeetable");
}

TEST_F(StudyTest, TheClothClickedUnderTheCandleTakesTheCandleAsAComplexItem) {
  Here();
  Zoom("zz_lvl4coffeetable");
  Tap("spr_lvl4coffeetable_cloth");
  rt.Advance(0.1);
  EXPECT_TRUE(Locked());
  rt.Settle(5);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("clk_clothcage"));
  EXPECT_TRUE(Done("get_firelesscandle"));
  EXPECT_TRUE(InBar("inv_firelesscandle"));
  EXPECT_TRUE(O("obj_lvl4coffeetable_use_lvl4file").Input());
  EXPECT_FALSE(Done("use_lvl4file"));
}

// The coffee table's gate goes with the last of its steps, whichever it is; the drawer counts, or
// the desk handle would be left with no way to its place.
class StudyCoffeeOrderTest : public StudyTest, public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(StudyCoffeeOrderTest, TheLastStepHidesTheGateAndClosesTheCloseUp) {
  Here({"clk_clothcage", "get_firelesscandle", "get_lvl4file", "use_lvl4file", "get_deskhandle"});
  Give("inv_deskhandle");  // from the throne room
  Zoom("zz_lvl4coffeetable");
  const std::vector<std::string> order = GetParam();
  for (size_t k = 0; k < order.size(); ++k) {
    if (C().GetCurrentSubRoom() != "zz_lvl4coffeetable") Zoom("zz_lvl4coffeetable");
    const std::string& step = order[k];
    if (step == "deskhandle") {
      Use("inv_deskhandle", "obj_lvl4coffeetable_use_deskhandle");
      rt.Settle(5);
      EXPECT_TRUE(Done("use_deskhandle"));
    } else {
      EXPECT_TRUE(Click("spr_lvl4coffeetable_" + step)) << step;
      rt.Settle(3);
    }
    const bool last = k + 1 == order.size();
    EXPECT_EQ(CoffeeGateShown(), !last) << "after " << step;
    if (last) EXPECT_EQ(C().GetCurrentSubRoom(), "");
    else EXPECT_EQ(C().GetCurrentSubRoom(), "zz_lvl4coffeetable") << "after " << step;
  }
  EXPECT_TRUE(Exists(kCoffeeGate)) << "hidden, not deleted";
  for (const char* i : {"inv_mitten", "inv_bird", "inv_goldenfeather", "inv_lvl4gear", "inv_suitcasebutton"})
    EXPECT_TRUE(InBar(i)) << i;
  EXPECT_FALSE(Locked());
}

INSTANTIATE_TEST_SUITE_P(Orders, StudyCoffeeOrderTest,
                         ::testing::Values(std::vector<std::string>{"mitten", "bird", "goldenfeather", "lvl4gear13",
                                                                    "suitcasebutton", "deskhandle"},
                                           std::vector<std::string>{"deskhandle", "suitcasebutton", "lvl4gear13",
                                                                    "goldenfeather", "bird", "mitten"},
                                           std::vector<std::string>{"bird", "deskhandle", "mitten", "suitcasebutton",
                                                                    "goldenfeather", "lvl4gear13"}));

// The emblems in either order: the second opens the doors; the shelves' gate waits for the force
// ball, the crown and the screwdriver handle, in any order.
struct ShelvesCase {
  int first_emblem;
  std::vector<std::string> takes;
};
void PrintTo(const ShelvesCase& c, std::ostream* os) {
  *os << "emblem " << c.first_emblem << " first, then";
  for (const std::string& t : c.takes) *os << " " << t;
}
class StudyShelvesTest : public StudyTest, public ::testing::WithParamInterface<ShelvesCase> {};

TEST_P(StudyShelvesTest, TheEmblemsOpenTheDoorsAndTheLastTakeEndsTheShelves) {
  const ShelvesCase c = GetParam();
  Here({"get_goldenfeather", "get_goldenmonogram"});
  Give("inv_goldenmonogram");  // from the king's path
  const std::string emblems[2] = {"goldenfeather", "goldenmonogram"};
  const std::string first = emblems[c.first_emblem - 1], second = emblems[2 - c.first_emblem];
  UseIn("zz_lvl4shelves", "inv_" + first, "obj_lvl4shelves_use_" + first);
  EXPECT_TRUE(Done("use_" + first));
  EXPECT_FALSE(O("spr_lvl4shelves_forceball").Input());
  EXPECT_TRUE(Exists("anm_lvl4shelves_doors_touch"));
  Drop("inv_" + second, "obj_lvl4shelves_use_" + second);
  rt.Advance(0.5);
  EXPECT_FALSE(Done("use_" + second)) << "held 0.6 s before the doors open";
  rt.Settle(5);
  EXPECT_TRUE(Done("use_" + second));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O("spr_lvl4shelves_forceball").Input());
  EXPECT_TRUE(O("spr_lvl4shelves_crown").Input());
  EXPECT_FALSE(Exists("obj_study_selves_closed"));
  EXPECT_EQ(O("spr_study_selves_open").Alpha(), 1);
  for (size_t k = 0; k < c.takes.size(); ++k) {
    EXPECT_TRUE(Click("spr_lvl4shelves_" + c.takes[k])) << c.takes[k];
    rt.Settle(3);
    const bool last = k + 1 == c.takes.size();
    EXPECT_EQ(Exists(kShelvesGate), !last) << "after " << c.takes[k];
    EXPECT_EQ(C().GetCurrentSubRoom(), last ? "" : "zz_lvl4shelves") << "after " << c.takes[k];
  }
  EXPECT_TRUE(InBar("inv_screwdriverhandle"));
  EXPECT_TRUE(InBar("inv_forceball"));
  EXPECT_TRUE(InBar("inv_crown"));
}

INSTANTIATE_TEST_SUITE_P(Orders, StudyShelvesTest,
                         ::testing::Values(ShelvesCase{1, {"forceball", "crown", "screwdriverhandle"}},
                                           ShelvesCase{2, {"crown", "forceball", "screwdriverhandle"}},
                                           ShelvesCase{1, {"screwdriverhandle", "crown", "forceball"}}));

TEST_F(StudyTest, TheButtonOpensTheBagForTheFuseAndTheHammerBringsTheBell) {
  Here({"get_suitcasebutton"});
  Zoom("zz_lvl4armchair");
  EXPECT_FALSE(Click("spr_lvl4armchair_fuse"));
  EXPECT_FALSE(O("obj_lvl4armchair_clk_suitcasebutton").Input());
  Use("inv_suitcasebutton", "obj_lvl4armchair_use_suitcasebutton");
  EXPECT_TRUE(Done("use_suitcasebutton"));
  EXPECT_EQ(O("spr_lvl4armchair_bag_button").Alpha(), 1);
  Tap("obj_lvl4armchair_clk_suitcasebutton");
  rt.Advance(0.1);
  EXPECT_TRUE(Locked());
  rt.Settle(5);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("clk_suitcasebutton"));
  EXPECT_FALSE(Exists("anm_lvl4armchair_bag_touch"));
  EXPECT_TRUE(Click("spr_lvl4armchair_fuse"));
  rt.Settle(3);
  EXPECT_TRUE(InBar("inv_fuse"));
  // The lamp part as the mitten's use takes it, then the hammer with the bell ends the armchair.
  rt.Call([&] { Study().get_lvl4lamp13(); });
  rt.Settle(3);
  EXPECT_TRUE(InBar("inv_lvl4lamp"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_lvl4armchair");
  rt.Settle(10);
  Tap("spr_lvl4armchair_lvl4hammer");
  rt.Advance(0.05);
  EXPECT_EQ(Plays(kTakeSound), 1) << "one take sound for the hammer and the bell";
  rt.Settle(3);
  EXPECT_TRUE(Done("get_bell1"));
  EXPECT_TRUE(InBar("inv_bell1"));
  EXPECT_TRUE(InBar("inv_lvl4hammer"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists(kChairGate));
  // The four counting takes leave the study's map row with nothing to do.
  EXPECT_EQ(MapRow(kRoom, 2), 2);
}

TEST_F(StudyTest, TheLitCandleClosesTheDeskAndShowsTheWayIntoTheNotes) {
  Here();
  GiveComplex("inv_litcandle");
  rt.Settle(3);
  EXPECT_FALSE(Live(kHoGate));
  UseIn("zz_lvl4desk", "inv_litcandle", "obj_lvl4desk_use_litcandle");
  rt.Settle(5);
  EXPECT_TRUE(Done("use_litcandle"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists(kDeskGate));
  EXPECT_TRUE(Live(kHoGate));
  EXPECT_EQ(O("spr_study_desk_candle").Alpha(), 1);
  EXPECT_EQ(O(kHoGate).Data("room"), "ho_fathersnotes");
}

TEST_F(StudyTest, ALoadRebuildsEveryCloseUpFromTheDoneSteps) {
  Here({"get_mitten", "get_firelesscandle", "clk_clothcage", "get_lvl4file", "use_lvl4file", "get_bird",
        "get_goldenfeather", "get_lvl4gear1", "get_suitcasebutton", "get_deskhandle", "use_deskhandle",
        "get_goldenmonogram", "use_goldenfeather", "use_goldenmonogram", "get_forceball", "use_suitcasebutton",
        "clk_suitcasebutton", "get_litcandle", "use_litcandle"});
  EXPECT_FALSE(CoffeeGateShown());
  EXPECT_TRUE(Exists(kCoffeeGate));
  EXPECT_FALSE(Exists("vid_study_phoenix"));
  EXPECT_EQ(O("spr_study_table_drawer").Alpha(), 1);
  EXPECT_TRUE(Live(kShelvesGate)) << "the crown and the handle are still inside";
  EXPECT_EQ(O("spr_study_selves_open").Alpha(), 1);
  EXPECT_FALSE(Exists("obj_study_selves_closed"));
  Zoom("zz_lvl4shelves");
  EXPECT_TRUE(O("spr_lvl4shelves_crown").Input());
  EXPECT_FALSE(Exists("spr_lvl4shelves_forceball"));
  Unzoom();
  EXPECT_EQ(O("spr_study_chair_bag_open").Alpha(), 1);
  EXPECT_FALSE(Exists(kDeskGate));
  EXPECT_TRUE(Live(kHoGate));
  EXPECT_EQ(MapRow(kRoom, 2), 2);
  EXPECT_TRUE(InBar("inv_lvl4gear"));
  EXPECT_FALSE(InBar("inv_lvl4file"));
  EXPECT_FALSE(InBar("inv_deskhandle"));
}

TEST_F(StudyTest, TouchesNameWhatThePlaceWaitsForAndGoWithIt) {
  Here({"get_deskhandle"});
  struct Row {
    const char* zz;
    const char* place;
    const char* text;
  };
  for (const Row& r :
       {Row{"zz_lvl4coffeetable", "obj_lvl4coffeetable_use_deskhandle", "bbt_obj_lvl4coffeetable_use_deskhandle"},
        Row{"zz_lvl4armchair", "obj_lvl4armchair_use_suitcasebutton", "bbt_obj_lvl4armchair_use_suitcasebutton"},
        Row{"zz_lvl4armchair", "obj_lvl4armchair_use_mitten", "bbt_obj_lvl4armchair_use_mitten"},
        Row{"zz_lvl4shelves", "obj_lvl4shelves_use_goldenfeather", "bbt_obj_lvl4shelves_use_goldenfeather"},
        Row{"zz_lvl4shelves", "obj_lvl4shelves_use_goldenmonogram", "bbt_obj_lvl4shelves_use_goldenmonogram"}}) {
    if (C().GetCurrentSubRoom() != r.zz) {
      if (!C().GetCurrentSubRoom().empty()) Unzoom();
      Zoom(r.zz);
    }
    rt.Settle(7);
    EXPECT_TRUE(Click(r.place)) << r.place;
    EXPECT_EQ(BarText(), r.text);
    rt.Settle(5);
    EXPECT_FALSE(Locked()) << r.place;
  }
  EXPECT_EQ(O("anm_lvl4armchair_lamp").Alpha(), 1) << "the idle lamp is back";
  EXPECT_EQ(O("anm_lvl4armchair_lamp_touch").Alpha(), 0);
  Unzoom();
  // The drawer's touch goes with the handle's use.
  UseIn("zz_lvl4coffeetable", "inv_deskhandle", "obj_lvl4coffeetable_use_deskhandle");
  rt.Settle(5);
  EXPECT_TRUE(Done("use_deskhandle"));
  EXPECT_FALSE(Exists("obj_lvl4coffeetable_use_deskhandle"));
  rt.Call([&] { Study().touch_table_drawer(); });
  EXPECT_FALSE(Locked()) << "no animation left to wait for";
}

TEST_F(StudyTest, TheBirdPlaysOnlyWhileTheCoffeeTableIsOpen) {
  Here();
  rt.Call([&] { Cmn().GotoSubRoom("zz_lvl4coffeetable"); });
  rt.Advance(0.6);
  EXPECT_EQ(O("vid_lvl4coffeetable_bird_1").Parent(), "zz_lvl4coffeetable");
  rt.Advance(5);
  EXPECT_GE(Study().current_bitd_vid, 2);
  Unzoom();
  const int n = Study().current_bitd_vid;
  rt.Advance(20);
  EXPECT_EQ(Study().current_bitd_vid, n) << "nothing of the cycle runs behind the closed close-up";
  for (int k = 1; k <= 5; ++k)
    EXPECT_NE(O("vid_lvl4coffeetable_bird_" + std::to_string(k)).Parent(), "zz_lvl4coffeetable") << k;
  rt.Call([&] { Cmn().GotoSubRoom("zz_lvl4coffeetable"); });
  rt.Advance(0.1);
  EXPECT_EQ(O("vid_lvl4coffeetable_bird_" + std::to_string(n)).Parent(), "zz_lvl4coffeetable")
      << "reopened on the same video";
}

}  // namespace
}  // namespace level4_test
