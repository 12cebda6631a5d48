// The place before the village: the first visit, the carriage door and the herbalist's dialog, the
// wheel, the stamp and the village gate, the gates that go only once nothing lies behind them, and
// what a load rebuilds.
#include <string>
#include <vector>

#include "game/levels/level4/rm_nearvillage/rm_nearvillage.h"
#include "tests/game/level4/room4_fixture.h"

namespace level4_test {
namespace {

constexpr const char* kRoom = "rm_nearvillage";
constexpr const char* kDialog = "obj_nearvillage_dialog_herbalist1";
constexpr const char* kHand = "obj_nearvillage_dialog_herbalist1_hand";

class NearVillageTest : public Room4Test {
 protected:
  void Here(std::vector<std::string> done = {}) {
    done.push_back("opn_nearvillage");
    At(kRoom, done);
    ASSERT_EQ(C().GetCurrentRoom(), kRoom);
  }
  void UseIn(const std::string& zz, const std::string& item, const std::string& place) {
    if (!InBar(item)) Give(item);
    rt.Settle(7);
    if (C().GetCurrentSubRoom() != zz) Zoom(zz);
    Use(item, place);
    rt.Settle(60);
  }
  std::string CurrentDialog() { return rt::Str(rt::At(rt.State(), "current_dialog")); }
  game::rm_nearvillage& Room() { return *rt.modules().Get<game::rm_nearvillage>(kRoom); }
};

TEST_F(NearVillageTest, TheFirstVisitBlocksTheCastleOnTheMapAndSetsTaskSeventeen) {
  Saved(Begun(), kRoom);
  Enter();
  rt.Settle(5);
  CloseWindows();
  EXPECT_TRUE(Done("opn_nearvillage"));
  EXPECT_EQ(rt.State()["global_task_first"], 17);
  EXPECT_EQ(MapRow(kRoom, 0), 1);
}

TEST_F(NearVillageTest, ItemsOnTheGatesOpenTheirCloseUpsAndElsewhereAreWrongUses) {
  Here();
  ExpectGateDrops({{"inv_kingsmedallion1", "gzz_nearvillage_bycarriage", "zz_bycarriage"},
                   {"inv_apple", "gzz_nearvillage_carriagewheel", "zz_carriagewheel"},
                   {"inv_woodenmosaic", "gzz_nearvillage_emptystamp", "zz_emptystamp"},
                   {"inv_lvl4scoop", "gzz_nearvillage_emptystamp", "zz_emptystamp"},
                   {"inv_arrowshaft", "gzz_nearvillage_villagegate", "zz_villagegate"},
                   {"inv_apple", "gzz_nearvillage_villagegate", ""},
                   {"inv_mappiece", "obj_nearvillage_use_mappiece33", ""}});
}

// The guard's axe comes out of the carriage's scene into the bar; the room holds the item too, so a
// level started before the scene (or loaded after it) still takes the axe's drop at the gate.
TEST_F(NearVillageTest, TheCarriagesAxeOpensTheVillageGate) {
  Here({"get_arrowshaft", "use_arrowshaft", "win_carriage"});
  UseIn("zz_villagegate", "inv_guardaxe", "obj_villagegate_use_guardaxe");
  EXPECT_TRUE(Done("use_guardaxe"));
  EXPECT_TRUE(Done("get_lvl4arrow"));
  EXPECT_FALSE(InBar("inv_guardaxe"));
  EXPECT_FALSE(Locked());
}

// Uses whose live condition does not hold yet answer with the wrong use and change nothing.
TEST_F(NearVillageTest, UsesBeforeTheirTimeAreWrongUses) {
  struct Row {
    const char* zz;
    const char* item;
    const char* place;
    const char* element;
  };
  const std::vector<Row> rows = {
      {"zz_carriagewheel", "inv_wheelcover", "obj_carriagewheel_use_wheelcover", "use_wheelcover"},
      {"zz_carriagewheel", "inv_lvl4nails", "obj_carriagewheel_use_lvl4nails", "use_lvl4nails"},
      {"zz_villagegate", "inv_guardaxe", "obj_villagegate_use_guardaxe", "use_guardaxe"},
      {"zz_emptystamp", "inv_woodenmosaic", "obj_emptystamp_use_woodenmosaic22", "use_woodenmosaic"}};
  for (const Row& r : rows) {
    Here();
    UseIn(r.zz, r.item, r.place);
    EXPECT_FALSE(Done(r.element)) << r.element;
    EXPECT_TRUE(InBar(r.item)) << r.item;
    EXPECT_FALSE(Locked()) << r.element;
  }
}

TEST_F(NearVillageTest, AMedallionTakesTheCoatFirstAndBothGiveTheDoorItsClick) {
  Here();
  UseIn("zz_bycarriage", "inv_kingsmedallion2", "obj_bycarriage_use_kingsmedallion2");
  EXPECT_TRUE(Done("get_fatherscoat"));
  EXPECT_TRUE(Done("use_kingsmedallion2"));
  EXPECT_FALSE(O("obj_bycarriage_clk_opencarriage").Input());
  UseIn("zz_bycarriage", "inv_kingsmedallion1", "obj_bycarriage_use_kingsmedallion1");
  EXPECT_TRUE(O("obj_bycarriage_clk_opencarriage").Input());
  EXPECT_FALSE(InBar("inv_kingsmedallion1"));
  EXPECT_FALSE(Locked());
}

class HerbalistDialogTest : public NearVillageTest {
 protected:
};

TEST_F(HerbalistDialogTest, ALoadAfterTheDoorShowsTheHandAtOnceAndTheDialogRefusesUses) {
  Here({"get_fatherscoat", "use_kingsmedallion1", "use_kingsmedallion2", "clk_opencarriage"});
  EXPECT_TRUE(O(kHand).Input());
  EXPECT_EQ(O(kDialog).Parent(), kRoom);
  EXPECT_EQ(CurrentDialog(), kDialog);
  EXPECT_FALSE(Exists("gzz_nearvillage_bycarriage"));
  EXPECT_FALSE(Locked());
}

// The wheel's gate goes with the hammer; its place shows only once Heffa's rope and thread are out.
TEST_F(NearVillageTest, TheHammersPlaceWaitsForEverythingElseAtTheWheel) {
  Here({"get_wheelpart", "use_carriagewheel", "use_wheelcover"});
  UseIn("zz_carriagewheel", "inv_lvl4nails", "obj_carriagewheel_use_lvl4nails");
  EXPECT_TRUE(Done("use_lvl4nails"));
  EXPECT_FALSE(O("obj_carriagewheel_use_lvl4hammer").Visible());
  UseIn("zz_carriagewheel", "inv_apple", "obj_carriagewheel_use_apple");
  EXPECT_TRUE(Done("use_apple"));
  EXPECT_FALSE(Locked());
  ASSERT_TRUE(Click("spr_carriagewheel_lvl4rope"));
  EXPECT_FALSE(O("obj_carriagewheel_use_lvl4hammer").Visible());
  ASSERT_TRUE(Click("spr_carriagewheel_thread"));
  EXPECT_TRUE(O("obj_carriagewheel_use_lvl4hammer").Visible());
  EXPECT_TRUE(O("obj_carriagewheel_use_lvl4hammer").Input());
}

TEST_F(NearVillageTest, TheWheelsCloseAfterTheHammerSendsTheCarriageOffOnce) {
  Here({"get_wheelpart", "use_carriagewheel", "use_wheelcover", "use_lvl4nails", "use_apple", "get_lvl4rope",
        "get_thread"});
  Zoom("zz_carriagewheel");
  // What the hammer's use leaves: the element done, the input held, the close-up closing.
  rt.Call([&] {
    Cmn().SetEventDone("use_lvl4hammerwheel");
    Cmn().Lock(1);
  });
  Unzoom();
  rt.Advance(4);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("obj_nearvillage_carriage").Alpha(), 0);
}

TEST_F(NearVillageTest, TheMosaicOverTheLeavesOpensTheCardGameAndReleasesTheInput) {
  Here({"get_woodenmosaic1", "get_woodenmosaic2"});
  rt.Call([&] { Cmn().GetMultyObject("woodenmosaic", 2); });
  UseIn("zz_emptystamp", "inv_woodenmosaic", "obj_emptystamp_use_woodenmosaic22");
  EXPECT_TRUE(Done("clk_removestampleaves"));
  EXPECT_TRUE(Done("use_woodenmosaic"));
  EXPECT_TRUE(Room().zz_emptystamp.Playing());
  EXPECT_FALSE(Locked());
}

TEST_F(NearVillageTest, TheScoopLeavesWithItsSecondUse) {
  Here();
  UseIn("zz_emptystamp", "inv_lvl4scoop", "obj_emptystamp_use_lvl4scoop");
  EXPECT_TRUE(Done("use_lvl4scoopstamp"));
  EXPECT_TRUE(InBar("inv_lvl4scoop"));
  EXPECT_TRUE(O("spr_emptystamp_mandrakeroot12").Input());
  rt.Call([&] { Cmn().SetEventDone("use_lvl4scoopspring"); });
  At(kRoom, {"opn_nearvillage", "use_lvl4scoopstamp", "use_lvl4scoopspring"});
  EXPECT_FALSE(InBar("inv_lvl4scoop"));
}

TEST_F(NearVillageTest, TouchesReleaseTheInputAndOnesWithoutTheirAnimationDoNothing) {
  Here();
  Zoom("zz_villagegate");
  ASSERT_TRUE(Click("obj_villagegate_use_arrowshaft"));
  rt.Settle(60);
  EXPECT_FALSE(Locked());
  Unzoom();
  Zoom("zz_carriagewheel");
  ASSERT_TRUE(Click("obj_carriagewheel_use_apple"));
  rt.Advance(3);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("vid_carriagewheel_heffa_idle").Alpha(), 1);
  rt.Call([&] { rt.scene().Delete("anm_carriagewheel_carriage_touch"); });
  const std::string drag = rt.device().drag_mode;
  Click("obj_carriagewheel_use_carriagewheel");
  EXPECT_FALSE(Locked());
  EXPECT_EQ(rt.device().drag_mode, drag);
}

}  // namespace
}  // namespace level4_test
