// The place before the village: the first visit, the carriage door and the herbalist's dialog, the
// wheel, the stamp and the village gate, the gates that go only once nothing lies behind them, and
// what a load rebuilds.
#include <string>
#include <vector>

#include <algorithm>

#include "game/levels/common/common_impl.h"
#include "game/levels/level4/rm_nearvillage/rm_nearvillage.h"
#include "game/shared/cheater/cheater.h"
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

// The axe won in the carriage's scene is a sprite of the scene, hidden there until won: in the bar
// it must show and take the drag, or the village gate never opens.
TEST_F(NearVillageTest, TheAxeFromTheCarriagesSceneOpensTheVillageGate) {
  Here({"get_fatherscoat", "use_kingsmedallion1", "use_kingsmedallion2", "clk_opencarriage", "get_mappiece1",
        "win_carriage", "get_arrowshaft", "use_arrowshaft"});
  ASSERT_TRUE(InBar("inv_guardaxe"));
  EXPECT_TRUE(rt.scene().TakesInput("inv_guardaxe"));
  UseIn("zz_villagegate", "inv_guardaxe", "obj_villagegate_use_guardaxe");
  EXPECT_TRUE(Done("use_guardaxe"));
  EXPECT_TRUE(Done("get_lvl4arrow")) << "the arrow comes along";
  EXPECT_FALSE(InBar("inv_guardaxe"));
  EXPECT_FALSE(Exists("gzz_nearvillage_villagegate"));
  EXPECT_FALSE(Locked());
}

class HerbalistDialogTest : public NearVillageTest {
 protected:
  // Both medallions in: the door's click starts the dialog once the close-up has closed.
  void Opened() {
    Here({"get_fatherscoat", "use_kingsmedallion1", "use_kingsmedallion2"});
    Zoom("zz_bycarriage");
    Tap("obj_bycarriage_clk_opencarriage");
    rt.Advance(1.6);
  }
  bool Bar() { return O(rt::Scene::kInterface).Input(); }
};

// Played to its end or skipped in a phrase, the dialog leaves the same: the door's step done, the
// herbalist holding out the piece, the carriage's scene open, the bar taking input again and no
// lock; the piece's take ends the scene and frees the uses.
TEST_F(HerbalistDialogTest, PlayedOrSkippedTheFirstDialogEndsWithThePieceHeldOut) {
  struct Case {
    const char* name;
    double skip_after;  // seconds into the dialog, 0 for none
  };
  for (const Case& c : {Case{"played", 0}, Case{"skipped in phrase 1", 2}, Case{"skipped in phrase 2", 12},
                        Case{"skipped in phrase 3", 20}}) {
    SCOPED_TRACE(c.name);
    Opened();
    EXPECT_EQ(C().GetCurrentSubRoom(), "");
    EXPECT_TRUE(Done("clk_opencarriage"));
    EXPECT_EQ(CurrentDialog(), kDialog);
    EXPECT_FALSE(Bar());
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(O(kHand).Input());
    EXPECT_FALSE(O("gho_nearvillage_carriage").Input());
    if (c.skip_after > 0) {
      rt.Advance(c.skip_after);
      rt.input().Release(game::common_impl::kDialogSkip);
      rt.Advance(1.5);
    } else {
      rt.Advance(9.5 + 7.8 + 8.5 + 1);
    }
    EXPECT_TRUE(O(kHand).Input());
    EXPECT_EQ(O(kHand).Alpha(), 1);
    EXPECT_EQ(O("spr_nearvillage_dialog_herbalist1_head").Alpha(), 1);
    EXPECT_TRUE(rt.scene().TakesInput("gho_nearvillage_carriage"));
    EXPECT_EQ(Room().dlg_lipsync, "");
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(Exists("vid_nearvillage_dialog_herbalist1_lipsync" + std::to_string(n)));
    EXPECT_TRUE(Bar());
    EXPECT_FALSE(Locked());
    EXPECT_EQ(CurrentDialog(), kDialog) << "uses wait for the piece's take";
    EXPECT_FALSE(Done("get_mappiece1"));
    // The timer left behind fires no second end.
    rt.Advance(10);
    EXPECT_TRUE(Bar());
    EXPECT_FALSE(Locked());
    Tap(kHand);
    rt.Advance(1);
    EXPECT_TRUE(Done("get_mappiece1"));
    EXPECT_TRUE(InBar("inv_mappiece"));
    EXPECT_EQ(CurrentDialog(), "");
    EXPECT_FALSE(Exists(kDialog));
    EXPECT_FALSE(Locked());
    Ext() = rt::Value::object();
    rt.State()["current_dialog"] = "";
  }
}

// A developer's step over the piece's take while she still speaks replays the take as a load
// would: her dialog ends as its skip would, and nothing is left refusing the input or the uses.
TEST_F(HerbalistDialogTest, AStepOverThePiecesTakeEndsTheDialogUnderWay) {
  rt.config().cheater = true;
  // Seconds after the door's click: the close-up on its way out, her fade-in, a phrase, the hand.
  for (double after : {0.6, 1.8, 3.6, 13.6}) {
    SCOPED_TRACE(after);
    Here({"get_fatherscoat", "use_kingsmedallion1", "use_kingsmedallion2"});
    Zoom("zz_bycarriage");
    Tap("obj_bycarriage_clk_opencarriage");
    rt.Advance(after);
    ASSERT_TRUE(Done("clk_opencarriage"));
    const auto& names = G().progress_names;
    const int pos = static_cast<int>(std::find(names.begin(), names.end(), "get_mappiece1") - names.begin()) + 1;
    rt.Call([&] { rt.modules().Get<game::cheater>("cheater")->ProgressExecute(pos, pos); });
    rt.Settle(20);
    EXPECT_TRUE(Done("get_mappiece1"));
    EXPECT_TRUE(InBar("inv_mappiece"));
    EXPECT_EQ(CurrentDialog(), "");
    EXPECT_FALSE(Exists(kDialog));
    EXPECT_TRUE(Bar());
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Room().dlg_lipsync, "");
    EXPECT_FALSE(rt.scene().TakesInput(game::common_impl::kDialogSkip));
    Ext() = rt::Value::object();
    rt.State()["current_dialog"] = "";
  }
}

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

// The axe, the carriage scene's reward, shows in the bar and is dropped like every item here; once
// the arrow is out it opens the way to the village and closes the close-up.
TEST_F(NearVillageTest, TheAxeOpensTheWayToTheVillage) {
  Here({"get_arrowshaft", "use_arrowshaft", "win_carriage"});
  EXPECT_TRUE(InBar("inv_guardaxe"));
  EXPECT_TRUE(rt.scene().EffectivelyVisible("inv_guardaxe"));
  Zoom("zz_villagegate");
  ASSERT_TRUE(Click("spr_villagegate_lvl4arrow"));
  UseIn("zz_villagegate", "inv_guardaxe", "obj_villagegate_use_guardaxe");
  EXPECT_TRUE(Done("use_guardaxe"));
  EXPECT_TRUE(Done("get_lvl4arrow"));
  EXPECT_TRUE(InBar("inv_lvl4arrow"));
  EXPECT_FALSE(InBar("inv_guardaxe"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists("gzz_nearvillage_villagegate"));
  EXPECT_TRUE(rt.scene().TakesInput("grm_nearvillage_invillage"));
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

// The won woods open the way to the source for a press, not only its glow, and the source has a
// gate back to the place before the village.
TEST_F(NearVillageTest, TheWonWoodsOpenTheWayToTheSourceAndItsGateLeadsBack) {
  // The father's puzzle part taken: his view no longer stands over the source.
  Here({"win_throughwoods", "opn_lvl4source", "clk_lvl4sourcefirst", "get_puzzlepart"});
  ASSERT_TRUE(rt.scene().TakesInput("grm_nearvillage_lvl4source"));
  Tap("grm_nearvillage_lvl4source");
  rt.Settle(5);
  ASSERT_EQ(C().GetCurrentRoom(), "rm_lvl4source");
  CloseWindows();
  ASSERT_TRUE(rt.scene().TakesInput("grm_lvl4source_nearvillage"));
  const rt::Outcome o = rt.input().Press("grm_lvl4source_nearvillage");
  EXPECT_EQ(o.receiver, "grm_lvl4source_nearvillage");
  rt.input().Release("grm_lvl4source_nearvillage");
  rt.Settle(5);
  EXPECT_EQ(C().GetCurrentRoom(), kRoom);
}

}  // namespace
}  // namespace level4_test
