// The village: the first visit and the guards' attack, the uses in its six close-ups and in the
// room, the gates that go only once nothing the road needs lies behind them, the matches' three
// places, the herbalist's second and third dialogs, the touches, and what a load rebuilds.
#include <string>
#include <vector>

#include "game/levels/level4/rm_invillage/rm_invillage.h"
#include "tests/game/level4/room4_fixture.h"

namespace level4_test {
namespace {

constexpr const char* kRoom = "rm_invillage";
constexpr const char* kDialog2 = "obj_invillage_dialog_herbalist2";
constexpr const char* kDialog3 = "obj_invillage_dialog_herbalist3";
constexpr const char* kHand = "obj_invillage_dialog_herbalist2_hand";
constexpr const char* kSkip = "spr_character_dialog_skip";
constexpr const char* kContinue = "spr_character_dialog_continue";

// Where the guards stand frozen and the herbalist has spoken twice: the desk is open.
const std::vector<std::string> kWallBroken = {"get_lvl4fishdevice", "opn_invillagefishdevice", "use_lvl4fishdevice",
                                              "get_pot", "use_explosivepot"};

class InVillageTest : public Room4Test {
 protected:
  void Here(std::vector<std::string> done = {}) {
    done.push_back("opn_invillage");
    At(kRoom, done);
    ASSERT_EQ(C().GetCurrentRoom(), kRoom);
  }
  void UseIn(const std::string& zz, const std::string& item, const std::string& place) {
    if (!InBar(item)) Give(item);
    rt.Settle(7);
    if (!zz.empty() && C().GetCurrentSubRoom() != zz) Zoom(zz);
    Use(item, place);
    rt.Settle(60);
  }
  std::string CurrentDialog() { return rt::Str(rt::At(rt.State(), "current_dialog")); }
  bool InterfaceInput() { return O(rt::Scene::kInterface).Input(); }
  game::rm_invillage& Room() { return *rt.modules().Get<game::rm_invillage>(kRoom); }
  // Lets the full-screen video of the attack run to its end.
  void VideoEnds() { rt.Advance(40); }
  // Advances frame by frame until `until` holds (or `limit` seconds have passed).
  template <class F>
  void AdvanceUntil(F until, double limit = 40) {
    for (double t = 0; t < limit && !until(); t += 0.05) rt.Advance(0.05);
  }
  // A new save: no step of the chapter done but its start, nothing of a dialog left.
  void Fresh() {
    rt.State()["progress"]["ext"] = rt::Value::object();
    rt.State()["current_dialog"] = "";
  }
};

TEST_F(InVillageTest, TheFirstVisitOpensTheVillageOnTheMapAndSetsTaskTwentyOneOnce) {
  Saved(Begun(), kRoom);
  Enter();
  EXPECT_EQ(Plays("assets/levels/common/audio/aud_tarn8_25_mus"), 1);
  EXPECT_EQ(BarText(), "bbt_invillage_open");
  rt.Settle(5);
  CloseWindows();
  EXPECT_TRUE(Done("opn_invillage"));
  EXPECT_EQ(MapRow(kRoom, 0), 1);
  EXPECT_EQ(rt.State()["global_task_first"], 21);
  EXPECT_FALSE(Done("opn_invillagefishdevice"));
  EXPECT_FALSE(Locked());
  // A load in the place before the village: the map and the task come back at once, and the
  // herbalist's figure there is gone; the village's own entry shows nothing of the first visit.
  rt.State()["global_task_first"] = 0;
  At("rm_nearvillage", {"opn_nearvillage", "opn_invillage"});
  EXPECT_EQ(MapRow(kRoom, 0), 1);
  EXPECT_EQ(rt.State()["global_task_first"], 21);
  EXPECT_FALSE(Exists("spr_nearvillage_herbalist"));
  Here();
  EXPECT_EQ(Plays("assets/levels/common/audio/aud_tarn8_25_mus"), 0);
}

TEST_F(InVillageTest, TheGuardsAttackOnceInTheDarkAndTheWidgetsComeBackAfter) {
  Saved(Begun(), kRoom);
  rt.State()["progress"]["ext"]["get_lvl4fishdevice"] = {{"done", 1}, {"start", 1}};
  rt.profiles().SaveAll();
  Enter();
  // Both the first visit and the attack run in one entry; the attack is marked before its video.
  EXPECT_TRUE(Done("opn_invillage"));
  EXPECT_TRUE(Done("opn_invillagefishdevice"));
  EXPECT_EQ(O(kRoom).GetColor(), (rt::Color{0, 0, 0}));
  EXPECT_FALSE(O(Ui().WidgetName(game::InterfaceWidget_Inventory)).Visible());
  VideoEnds();
  CloseWindows();
  EXPECT_EQ(O(kRoom).GetColor(), (rt::Color{1, 1, 1}));
  EXPECT_TRUE(O(Ui().WidgetName(game::InterfaceWidget_Inventory)).Visible());
  EXPECT_EQ(O("obj_invillage_guards_attack").Parent(), kRoom);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(InterfaceInput());
  // Entered again: no attack, the guards' loop runs, the attack object stands.
  Here({"get_lvl4fishdevice", "opn_invillagefishdevice"});
  EXPECT_EQ(O(kRoom).GetColor(), (rt::Color{1, 1, 1}));
  EXPECT_EQ(O("obj_invillage_guards_attack").Parent(), kRoom);
  EXPECT_TRUE(rt.scene().Find("vid_invillage_guards_attack")->extra().playing);
}

TEST_F(InVillageTest, ItemsOnTheGatesOpenTheirCloseUpsAndElsewhereAreWrongUses) {
  Here();
  ExpectGateDrops({{"inv_pickaxeshaft", "gzz_invillage_well", "zz_well"},
                   {"inv_lvl4pliers", "gzz_invillage_well", "zz_well"},
                   {"inv_bagbutton", "gzz_invillage_debris", "zz_debris"},
                   {"inv_bell1", "gzz_invillage_totem", "zz_totem"},
                   {"inv_peacebird", "gzz_invillage_totem", "zz_totem"},
                   {"inv_pickaxe", "gzz_invillage_prison", "zz_prison"},
                   {"inv_puzzlepart", "gzz_invillage_prison", "zz_prison"},
                   {"inv_bell1", "gzz_invillage_well", ""},
                   // the desk's and the frozen bag's gates stand hidden until the guards are frozen
                   {"inv_magicoil", "gzz_invillage_herbalistdesk", ""},
                   {"inv_lvl4matches", "gzz_invillage_frozen", ""}});
}

// Uses whose live condition does not hold yet answer with the wrong use and change nothing.
TEST_F(InVillageTest, UsesBeforeTheirTimeAreWrongUses) {
  struct Row {
    const char* zz;
    const char* item;
    const char* place;
    const char* element;
    std::vector<std::string> done;
  };
  const std::vector<Row> rows = {
      {"zz_well", "inv_lvl4pliers", "obj_well_use_lvl4pliers", "use_lvl4pliers", {}},
      {"zz_debris", "inv_bagbutton", "obj_debris_use_bagbutton", "use_bagbutton", {"use_chiseldebris"}},
      {"zz_prison", "inv_puzzlepart", "obj_prison_use_puzzlepart", "use_puzzlepart", {}},
      {"zz_frozen",
       "inv_trianglebutton",
       "obj_frozen_use_trianglebutton",
       "use_trianglebutton",
       {"get_lvl4fishdevice", "opn_invillagefishdevice", "use_lvl4fishdevice", "get_pot"}},
      {"zz_herbalistdesk",
       "inv_mandrakeroot",
       "obj_herbalistdesk_use_mandrakeroot22",
       "use_mandrakeroot",
       {"get_mandrakeroot1", "get_lvl4fishdevice", "opn_invillagefishdevice", "use_lvl4fishdevice", "get_pot",
        "use_explosivepot"}},
      {"", "inv_lvl4fishdevice", "obj_invillage_use_lvl4fishdevice", "use_lvl4fishdevice", {}}};
  for (const Row& r : rows) {
    Fresh();
    Here(r.done);
    UseIn(r.zz, r.item, r.place);
    EXPECT_FALSE(Done(r.element)) << r.element;
    EXPECT_TRUE(InBar(r.item)) << r.item;
    EXPECT_TRUE(Wrong()) << r.element;
    EXPECT_FALSE(Locked()) << r.element;
  }
}

// A close-up's gate goes with the last of what it holds, in any order, live and at a load; the
// take that empties it closes it.
struct SpentRow {
  const char* zz;
  const char* gate;
  std::vector<std::string> before;  // what makes its takes reachable
  std::vector<std::string> takes;   // handlers, the last one empties it
  std::vector<std::string> elements;
};

class InVillageGateTest : public InVillageTest, public ::testing::WithParamInterface<SpentRow> {};

TEST_P(InVillageGateTest, TheGateGoesOnlyWithTheLastOfItsTakes) {
  const SpentRow& r = GetParam();
  Here(r.before);
  Zoom(r.zz);
  for (size_t i = 0; i < r.takes.size(); ++i) {
    const std::string& sprite = r.takes[i];
    ASSERT_TRUE(Click(sprite)) << sprite;
    rt.Settle(3);
    EXPECT_TRUE(Done(r.elements[i])) << r.elements[i];
    if (i + 1 < r.takes.size()) {
      EXPECT_TRUE(Exists(r.gate)) << "after " << sprite;
      EXPECT_EQ(C().GetCurrentSubRoom(), r.zz) << "after " << sprite;
    }
  }
  EXPECT_FALSE(Exists(r.gate));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Locked());
  // A load with all but the first take done keeps the gate; with all done it has none.
  std::vector<std::string> partial = r.before;
  partial.insert(partial.end(), r.elements.begin() + 1, r.elements.end());
  Fresh();
  Here(partial);
  EXPECT_TRUE(Exists(r.gate));
  std::vector<std::string> all = r.before;
  all.insert(all.end(), r.elements.begin(), r.elements.end());
  Fresh();
  Here(all);
  EXPECT_FALSE(Exists(r.gate));
}

INSTANTIATE_TEST_SUITE_P(Places, InVillageGateTest,
                         ::testing::Values(
                             // the bell and the spoke first: the wooden mosaic part still lies in the debris
                             SpentRow{"zz_debris",
                                      "gzz_invillage_debris",
                                      {"use_chiseldebris", "use_lvl4hammerdebris", "use_bagbutton"},
                                      {"spr_debris_bell2", "spr_debris_wheelspoke", "spr_debris_woodenmosaic22"},
                                      {"get_bell2", "get_wheelspoke", "get_woodenmosaic2"}},
                             // the apple, the recipe and the weed killer first: the notebook's key still lies there
                             SpentRow{"zz_prison",
                                      "gzz_invillage_prison",
                                      {"use_pickaxe", "use_puzzlepart"},
                                      {"spr_prison_apple", "spr_prison_explosivesrecipe", "spr_prison_weedkiller",
                                       "spr_prison_fathersbookkey"},
                                      {"get_apple", "get_explosivesrecipe", "get_weedkiller", "get_fathersbookkey"}},
                             // the bucket first: the wheel cover and the wooden mosaic part still lie in the well
                             SpentRow{"zz_well",
                                      "gzz_invillage_well",
                                      {"use_pickaxeshaft", "get_pickaxe", "use_welllever", "use_lvl4pliers"},
                                      {"spr_well_lvl4bucket", "spr_well_wheelcover", "spr_well_woodenmosaic12"},
                                      {"get_lvl4bucket", "get_wheelcover", "get_woodenmosaic1"}},
                             SpentRow{"zz_frozen",
                                      "gzz_invillage_frozen",
                                      {"get_lvl4fishdevice", "opn_invillagefishdevice", "use_lvl4fishdevice", "get_pot",
                                       "use_lvl4matchesfrozen", "use_trianglebutton", "clk_trianglebutton"},
                                      {"spr_frozen_mosaicpart22", "spr_frozen_redberries", "spr_frozen_tornsieve"},
                                      {"get_mosaicpart2", "get_redberries", "get_tornsieve"}}),
                         [](const ::testing::TestParamInfo<SpentRow>& p) { return std::string(p.param.zz).substr(3); });

// The desk: the seventh ingredient, in any order, switches the hidden-object scene on; the desk's
// gate waits for the poison flask too, whichever comes last, and the close-up closes once.
TEST_F(InVillageTest, TheSeventhIngredientOpensTheSceneAndTheDeskGoesWithTheFlask) {
  std::vector<std::string> done = kWallBroken;
  for (const char* e : {"get_mandrakeroot1", "get_mandrakeroot2"}) done.push_back(e);
  Here(done);
  EXPECT_TRUE(Live("gzz_invillage_herbalistdesk"));
  rt.Call([&] { Cmn().GetMultyObject("mandrakeroot", 2); });
  struct Ingredient {
    const char* item;
    const char* place;
    const char* element;
  };
  const std::vector<Ingredient> rows = {
      {"inv_sieve", "obj_herbalistdesk_use_sieve", "use_sieve"},
      {"inv_mandrakeroot", "obj_herbalistdesk_use_mandrakeroot22", "use_mandrakeroot"},
      {"inv_redberries", "obj_herbalistdesk_use_redberries", "use_redberries"},
      {"inv_magicoil", "obj_herbalistdesk_use_magicoil", "use_magicoil"},
      {"inv_blueherbs", "obj_herbalistdesk_use_blueherbs", "use_blueherbs"},
      {"inv_healingtouchleaves", "obj_herbalistdesk_use_healingtouchleaves", "use_healingtouchleaves"},
      {"inv_snakepoison", "obj_herbalistdesk_use_snakepoison", "use_snakepoison"}};
  for (const Ingredient& g : rows) {
    UseIn("zz_herbalistdesk", g.item, g.place);
    EXPECT_TRUE(Done(g.element)) << g.element;
    EXPECT_FALSE(InBar(g.item)) << g.item;
    if (std::string(g.element) != "use_snakepoison") {
      EXPECT_FALSE(Live("gho_invillage_herbalist")) << g.element;
    }
  }
  EXPECT_TRUE(Live("gho_invillage_herbalist"));
  EXPECT_TRUE(Exists("gzz_invillage_herbalistdesk")) << "the poison flask still lies on the desk";
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_herbalistdesk");
  ASSERT_TRUE(Click("spr_herbalistdesk_poisonflask"));
  rt.Settle(3);
  EXPECT_TRUE(Done("get_poisonflask"));
  EXPECT_FALSE(Exists("gzz_invillage_herbalistdesk"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Locked());
}

// The pickaxe made at the well leaves no picture of itself there once taken, in play as after a
// load.
TEST_F(InVillageTest, TheTakenPickaxeLeavesNoPictureOfItAtTheWell) {
  auto drawn = [&] { return Exists("spr_well_pickaxe") && O("spr_well_pickaxe").Alpha() > 0; };
  Here(kWallBroken);
  UseIn("zz_well", "inv_pickaxeshaft", "obj_well_use_pickaxeshaft");
  ASSERT_TRUE(Done("use_pickaxeshaft"));
  EXPECT_TRUE(drawn());
  ASSERT_TRUE(Click("spr_well_pick_blade"));
  rt.Settle(3);
  ASSERT_TRUE(Done("get_pickaxe"));
  EXPECT_FALSE(drawn()) << "in play";
  std::vector<std::string> done = kWallBroken;
  for (const char* e : {"use_pickaxeshaft", "get_pickaxe"}) done.push_back(e);
  Here(done);
  EXPECT_FALSE(drawn()) << "after a load";
}

TEST_F(InVillageTest, TheSecondOfEachPairOpensItsHandAndGivesWhatItHolds) {
  Here();
  UseIn("zz_totem", "inv_warbird", "obj_totem_use_warbird");
  EXPECT_TRUE(Done("use_warbird"));
  EXPECT_FALSE(Done("get_pickaxeshaft"));
  EXPECT_EQ(O("spr_totem_openhand1").Alpha(), 0);
  UseIn("zz_totem", "inv_peacebird", "obj_totem_use_peacebird");
  EXPECT_TRUE(Done("use_peacebird"));
  EXPECT_TRUE(Done("get_pickaxeshaft"));
  EXPECT_TRUE(Done("get_lvl4bow"));
  EXPECT_TRUE(InBar("inv_pickaxeshaft"));
  EXPECT_TRUE(InBar("inv_lvl4bow"));
  EXPECT_EQ(O("spr_totem_openhand1").Alpha(), 1);
  EXPECT_FALSE(Exists("anm_totem_hand1_touch"));
  EXPECT_TRUE(Exists("gzz_invillage_totem")) << "the iron rim is still in the other hand";
  UseIn("zz_totem", "inv_bell1", "obj_totem_use_bell1");
  EXPECT_FALSE(Done("get_ironrim"));
  UseIn("zz_totem", "inv_bell2", "obj_totem_use_bell2");
  EXPECT_TRUE(Done("get_ironrim"));
  EXPECT_TRUE(InBar("inv_ironrim"));
  EXPECT_EQ(O("spr_totem_openhand2").Alpha(), 1);
  EXPECT_FALSE(Exists("gzz_invillage_totem"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Locked());
}

// The matches stay for the candle and leave with the later of the frozen bag and the smoke.
class InVillageMatchesTest : public InVillageTest, public ::testing::WithParamInterface<bool> {
 protected:
  void Frozen() { UseIn("zz_frozen", "inv_lvl4matches", "obj_frozen_use_lvl4matches"); }
  void Smoke() {
    if (!Shown().empty()) CloseWindow();
    if (!Done("get_smokegenerator")) GiveComplex("inv_smokegenerator");
    Open("smokegenerator");
    Use("inv_lvl4matches", "obj_complex_smokegenerator_use_lvl4matches");
    rt.Settle(30);
    CloseWindow();
  }
};

TEST_P(InVillageMatchesTest, TheMatchesLeaveWithTheSecondOfTheBagAndTheSmoke) {
  const bool frozen_first = GetParam();
  Here({"get_lvl4matches", "get_lvl4fishdevice", "opn_invillagefishdevice", "use_lvl4fishdevice", "get_pot"});
  ASSERT_TRUE(InBar("inv_lvl4matches"));
  if (frozen_first) Frozen();
  else Smoke();
  EXPECT_TRUE(Done(frozen_first ? "use_lvl4matchesfrozen" : "use_lvl4matchessmoke"));
  EXPECT_TRUE(InBar("inv_lvl4matches"));
  if (frozen_first) Smoke();
  else Frozen();
  EXPECT_TRUE(Done("use_lvl4matchesfrozen"));
  EXPECT_TRUE(Done("use_lvl4matchessmoke"));
  EXPECT_TRUE(Done("clk_smokegenerator")) << "the closed cap opened first";
  EXPECT_FALSE(InBar("inv_lvl4matches"));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O("obj_frozen_use_trianglebutton").Input());
}

INSTANTIATE_TEST_SUITE_P(Orders, InVillageMatchesTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& p) {
  return std::string(p.param ? "FrozenFirst" : "SmokeFirst");
});

TEST_F(InVillageTest, TheCandleIsLitAndKeepsTheMatches) {
  Here({"get_lvl4matches", "get_firelesscandle"});
  Open("firelesscandle");
  Use("inv_lvl4matches", "obj_complex_firelesscandle_use_lvl4matches");
  rt.Settle(30);
  EXPECT_TRUE(Done("use_lvl4matchescandle"));
  EXPECT_TRUE(InBar("inv_lvl4matches"));
  EXPECT_EQ(O("spr_complex_firelesscandle_litcandle").Alpha(), 1);
  EXPECT_FALSE(Locked());
}

class HerbalistDialogsTest : public InVillageTest {
 protected:
  // The fish device used: its video played to its end, the dialog fading in.
  void Freeze() {
    Here({"get_lvl4fishdevice", "opn_invillagefishdevice"});
    Give("inv_lvl4fishdevice");
    rt.Settle(3);
    Drop("inv_lvl4fishdevice", "obj_invillage_use_lvl4fishdevice");
    AdvanceUntil([&] { return Done("use_lvl4fishdevice"); });
    rt.Advance(0.6);
  }
  void Explode() {
    Here({"get_lvl4fishdevice", "opn_invillagefishdevice", "use_lvl4fishdevice", "get_pot"});
    Give("inv_explosivepot");
    rt.Settle(3);
    Drop("inv_explosivepot", "obj_invillage_use_explosivepot");
    EXPECT_TRUE(Done("use_explosivepot")) << "marked before its video";
    // The uses are refused from the dialog's fade on; its first line follows the fade.
    AdvanceUntil([&] { return CurrentDialog() == kDialog3; });
    AdvanceUntil([&] { return !Room().dlg_lipsync.empty(); });
  }
};

TEST_F(HerbalistDialogsTest, TheSecondDialogRunsToThePotAndRefusesUsesUntilItIsTaken) {
  Freeze();
  EXPECT_TRUE(Done("use_lvl4fishdevice"));
  EXPECT_EQ(CurrentDialog(), kDialog2);
  EXPECT_FALSE(InterfaceInput());
  EXPECT_EQ(O("spr_invillage_frozen_guards").Alpha(), 1);
  EXPECT_FALSE(Live("gzz_invillage_frozen"));
  // Continue (once the panel has slid in) starts the next line at once; then the lines run out.
  rt.Advance(0.5);
  Tap(kContinue);
  rt.Advance(0.1);
  EXPECT_EQ(Room().dlg_lipsync, "vid_invillage_dialog_herbalist2_lipsync2");
  rt.Advance(7.5 + 3.5 + 0.6);
  EXPECT_TRUE(InterfaceInput());
  EXPECT_EQ(BarText(), "bbt_invillage_after_dlg_herbalist2");
  EXPECT_TRUE(Live("gzz_invillage_frozen"));
  EXPECT_TRUE(O(kHand).Input());
  EXPECT_FALSE(Exists("obj_invillage_guards_attack"));
  EXPECT_EQ(CurrentDialog(), kDialog2);
  // Until the pot is taken every use is refused.
  Give("inv_lvl4matches");
  rt.Settle(7);
  Drop("inv_lvl4matches", "gzz_invillage_frozen");
  rt.Settle(3);
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  ASSERT_TRUE(Click(kHand));
  rt.Settle(3);
  EXPECT_TRUE(Done("get_pot"));
  EXPECT_TRUE(InBar("inv_pot"));
  EXPECT_EQ(CurrentDialog(), "");
  EXPECT_FALSE(Exists(kDialog2));
  EXPECT_FALSE(Locked());
}

TEST_F(HerbalistDialogsTest, SkippingTheSecondDialogHoldsOutThePotAndNoLaterLineFollows) {
  Freeze();
  rt.Advance(1);
  ASSERT_EQ(Room().dlg_lipsync, "vid_invillage_dialog_herbalist2_lipsync1");
  Tap(kSkip);
  rt.Advance(0.6);
  EXPECT_TRUE(InterfaceInput());
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Room().dlg_lipsync, "");
  EXPECT_TRUE(O(kHand).Input());
  EXPECT_EQ(BarText(), "bbt_invillage_after_dlg_herbalist2");
  rt.Advance(20);
  EXPECT_FALSE(Played("aud_herbalist_5_voc"));
}

// The third dialog ends by itself or by its skip; either way the uses work again after it.
class HerbalistThirdDialogTest : public HerbalistDialogsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HerbalistThirdDialogTest, TheThirdDialogLeavesTheUsesFreeAndTheDeskOpen) {
  const bool skip = GetParam();
  Explode();
  EXPECT_EQ(CurrentDialog(), kDialog3);
  EXPECT_FALSE(InterfaceInput());
  EXPECT_EQ(O("spr_invillage_wall_broken").Alpha(), 1);
  if (skip) {
    rt.Advance(1);
    Tap(kSkip);
    rt.Advance(0.7);
  } else {
    rt.Advance(6.8 + 4.4 + 2.7 + 0.7);
  }
  EXPECT_EQ(CurrentDialog(), "");
  EXPECT_TRUE(InterfaceInput());
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists(kDialog3));
  EXPECT_TRUE(Live("gzz_invillage_herbalistdesk"));
  EXPECT_EQ(BarText(), "bbt_invillage_after_dlg_herbalist3");
  EXPECT_EQ(O("anm_invillage_herbalist_2").Alpha(), 1);
  if (skip) {
    rt.Advance(20);
    EXPECT_FALSE(Played("aud_herbalist_8_voc"));
  }
}

INSTANTIATE_TEST_SUITE_P(EndOrSkip, HerbalistThirdDialogTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return std::string(p.param ? "Skipped" : "RunOut");
                         });

// The full-screen videos cover the room's exit; left during one all the same (a jump), the room
// ends it, so the next room is not left with the interface off and the step stays playable on the
// way back.
TEST_F(HerbalistDialogsTest, LeavingDuringTheFreezeOrTheExplosionEndsItsStepAndKeepsTheInput) {
  // The village gate open behind, for the way back.
  Here({"opn_nearvillage", "get_warbird", "use_guardaxe", "get_lvl4fishdevice", "opn_invillagefishdevice"});
  Give("inv_lvl4fishdevice");
  rt.Settle(3);
  Drop("inv_lvl4fishdevice", "obj_invillage_use_lvl4fishdevice");
  rt.Advance(0.5);
  ASSERT_FALSE(Done("use_lvl4fishdevice"));
  EXPECT_FALSE(Click("grm_invillage_nearvillage"));
  rt.Call([&] { Cmn().GotoRoom("rm_nearvillage"); });
  rt.Settle(10);
  EXPECT_EQ(C().GetCurrentRoom(), "rm_nearvillage");
  EXPECT_TRUE(InterfaceInput());
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("use_lvl4fishdevice"));
  ASSERT_TRUE(Click("grm_nearvillage_invillage"));
  rt.Settle(10);
  ASSERT_EQ(C().GetCurrentRoom(), kRoom);
  EXPECT_EQ(CurrentDialog(), kDialog2);
  ASSERT_TRUE(Click(kHand));
  rt.Settle(3);
  EXPECT_TRUE(Done("get_pot"));
  EXPECT_TRUE(InterfaceInput());

  Give("inv_explosivepot");
  rt.Settle(3);
  Drop("inv_explosivepot", "obj_invillage_use_explosivepot");
  rt.Advance(0.5);
  EXPECT_FALSE(Click("grm_invillage_nearvillage"));
  rt.Call([&] { Cmn().GotoRoom("rm_nearvillage"); });
  rt.Settle(10);
  EXPECT_EQ(C().GetCurrentRoom(), "rm_nearvillage");
  EXPECT_TRUE(InterfaceInput());
  EXPECT_FALSE(Locked());
  ASSERT_TRUE(Click("grm_nearvillage_invillage"));
  rt.Settle(10);
  ASSERT_EQ(C().GetCurrentRoom(), kRoom);
  EXPECT_EQ(CurrentDialog(), "");
  EXPECT_TRUE(Live("gzz_invillage_herbalistdesk"));
  EXPECT_TRUE(InterfaceInput());
}

TEST_F(InVillageTest, ALoadRebuildsTheDialogsScenesAndWhatTheyRefuse) {
  // Saved between the second dialog and the pot: the pot is held out and the uses wait for it.
  rt.State()["current_dialog"] = "";
  Here({"get_lvl4fishdevice", "opn_invillagefishdevice", "use_lvl4fishdevice"});
  EXPECT_EQ(CurrentDialog(), kDialog2);
  EXPECT_TRUE(O(kHand).Input());
  EXPECT_EQ(O(kDialog2).Parent(), kRoom);
  EXPECT_FALSE(Exists("obj_invillage_guards_attack"));
  EXPECT_TRUE(Live("gzz_invillage_frozen"));
  // Saved during the third dialog: the scene as its end leaves it, nothing refused.
  Fresh();
  rt.State()["current_dialog"] = kDialog3;
  Here(kWallBroken);
  EXPECT_EQ(CurrentDialog(), "");
  EXPECT_FALSE(Exists(kDialog3));
  EXPECT_FALSE(Exists(kDialog2));
  EXPECT_TRUE(Live("gzz_invillage_herbalistdesk"));
}

TEST_F(InVillageTest, TheLoadedBowBringsTheBagOfToolsDown) {
  Here();
  GiveComplex("inv_loadedbow");
  rt.Call([&] { rt.O("inv_loadedbow").SetData("drag", true); });
  UseIn("", "inv_loadedbow", "obj_invillage_use_loadedbow");
  EXPECT_TRUE(Done("use_loadedbow"));
  EXPECT_TRUE(Done("get_bagoftools"));
  EXPECT_TRUE(InBar("inv_bagoftools"));
  EXPECT_FALSE(Exists("spr_invillage_bagoftools"));
  EXPECT_FALSE(Locked());
}

TEST_F(InVillageTest, TheSpoiledFishBecomesTheTastyFishAndCountsTheVillagesTask) {
  Here({"get_spoiledfish"});
  EXPECT_TRUE(O("obj_invillage_use_spoiledfish").Input());
  UseIn("", "inv_spoiledfish", "obj_invillage_use_spoiledfish");
  EXPECT_TRUE(Done("use_spoiledfish"));
  EXPECT_FALSE(Locked());
  ASSERT_TRUE(Click("spr_invillage_tastyfish"));
  rt.Settle(3);
  EXPECT_TRUE(Done("get_tastyfish"));
  EXPECT_EQ(MapRow(kRoom, 1), 1);
}

TEST_F(InVillageTest, TouchesReleaseTheInputAndLeaveTheDragModeAsItWas) {
  Here();
  const std::string drag = rt.device().drag_mode;
  struct Row {
    const char* zz;
    const char* place;
    const char* text;
  };
  const std::vector<Row> rows = {{"zz_debris", "obj_debris_use_chisel", "bbt_obj_debris_use_chisel"},
                                 {"zz_prison", "obj_prison_use_pickaxe", "bbt_obj_prison_use_pickaxe"},
                                 {"zz_well", "obj_well_use_welllever", "bbt_obj_well_use_welllever"},
                                 {"zz_well", "obj_well_use_pickaxeshaft", "bbt_obj_well_use_pickaxeshaft"},
                                 {"zz_totem", "obj_totem_use_bell2", "bbt_obj_totem_use_bell1"},
                                 {"zz_totem", "obj_totem_use_warbird", "bbt_obj_totem_use_peacebird"}};
  for (const Row& r : rows) {
    if (C().GetCurrentSubRoom() != r.zz) {
      if (!C().GetCurrentSubRoom().empty()) Unzoom();
      Zoom(r.zz);
    }
    rt.Settle(7);
    ASSERT_TRUE(Click(r.place)) << r.place;
    EXPECT_EQ(BarText(), r.text) << r.place;
    rt.Settle(60);
    EXPECT_FALSE(Locked()) << r.place;
    EXPECT_EQ(rt.device().drag_mode, drag) << r.place;
  }
  // A touch whose animation has gone waits for nothing.
  Unzoom();
  Zoom("zz_prison");
  rt.Call([&] { rt.scene().Delete("anm_prison_stone_touch"); });
  Click("obj_prison_use_pickaxe");
  EXPECT_FALSE(Locked());
}

TEST_F(InVillageTest, TheBucketTellsItsPlaceButMovesOnlyOnceTheWheelCoverIsOff) {
  Here({"use_welllever"});
  Zoom("zz_well");
  ASSERT_TRUE(Click("obj_well_use_lvl4pliers"));
  EXPECT_EQ(BarText(), "bbt_obj_well_use_lvl4pliers");
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Played("aud_xx_bucket"));
  ASSERT_TRUE(Click("spr_well_wheelcover"));
  rt.Settle(7);
  rt.input().Press("obj_well_use_lvl4pliers");
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(Played("assets/levels/level4/rm_invillage/audio/aud_xx_bucket"));
  rt.Settle(60);
  EXPECT_FALSE(Locked());
}

}  // namespace
}  // namespace level4_test

namespace level4_test {
namespace {

// Leaving the village while a dialog runs (a menu over the room) ends it as its skip would: the
// interface takes input again and the step that started it is complete.
class HerbalistDialogLeftTest : public HerbalistDialogsTest, public ::testing::WithParamInterface<int> {};

TEST_P(HerbalistDialogLeftTest, ADialogLeftMidwayEndsWithTheInterfaceBack) {
  const int dialog = GetParam();
  if (dialog == 2) Freeze();
  else Explode();
  rt.Advance(1);
  ASSERT_FALSE(InterfaceInput());
  rt.Call([&] { Cmn().GotoRoom("rm_nearvillage"); });
  rt.Settle(5);
  EXPECT_EQ(C().GetCurrentRoom(), "rm_nearvillage");
  EXPECT_TRUE(InterfaceInput());
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Room().dlg_lipsync, "");
  rt.Advance(20);
  EXPECT_FALSE(Played(dialog == 2 ? "aud_herbalist_5_voc" : "aud_herbalist_8_voc"));
  rt.Call([&] { Cmn().GotoRoom(kRoom); });
  rt.Settle(5);
  if (dialog == 2) {
    // The pot is still held out, and still what the uses wait for.
    EXPECT_EQ(CurrentDialog(), kDialog2);
    EXPECT_TRUE(O(kHand).Input());
    EXPECT_TRUE(Live("gzz_invillage_frozen"));
  } else {
    EXPECT_EQ(CurrentDialog(), "");
    EXPECT_FALSE(Exists(kDialog3));
    EXPECT_TRUE(Live("gzz_invillage_herbalistdesk"));
  }
}

INSTANTIATE_TEST_SUITE_P(SecondAndThird, HerbalistDialogLeftTest, ::testing::Values(2, 3),
                         [](const ::testing::TestParamInfo<int>& p) { return "Dialog" + std::to_string(p.param); });

// A load with the smoke generator lit: the matches have left the bar at once, and the generator
// shows its lit look when it is first opened.
TEST_F(InVillageTest, ALoadRestoresTheLitSmokeGeneratorWhenItIsOpened) {
  Here({"get_lvl4matches", "get_smokegenerator", "clk_smokegenerator", "use_lvl4matchessmoke", "get_lvl4fishdevice",
        "opn_invillagefishdevice", "use_lvl4fishdevice", "get_pot", "use_lvl4matchesfrozen"});
  EXPECT_FALSE(InBar("inv_lvl4matches"));
  Open("smokegenerator");
  constexpr const char* kSmoking = "spr_complex_smokegenerator_smokingsmokegenerator";
  EXPECT_EQ(O(kSmoking).Alpha(), 1);
  EXPECT_TRUE(O(kSmoking).Input());
  EXPECT_EQ(O("vid_complex_smokegenerator_smoke").Parent(), kSmoking);
  EXPECT_EQ(O("spr_complex_smokegenerator_cover_closed").Alpha(), 1);
  EXPECT_FALSE(Exists("spr_complex_smokegenerator_cover_open"));
}

}  // namespace
}  // namespace level4_test
