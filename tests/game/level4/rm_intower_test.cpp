// The tower: the portal panel's coats of arms and five parts, after which the portal renovation
// starts and the panel's gate goes only once nothing is left behind it; the chest that the key and
// the hammer open; the touches; and what a load rebuilds.
#include <string>
#include <vector>

#include "game/levels/level4/rm_intower/rm_intower.h"
#include "tests/game/level4/room4_fixture.h"

namespace level4_test {
namespace {

// Takes the tower's two close-ups, the panel and the chest, from chosen states to their ends and
// checks steps, gates, pictures and input locks on the way. A test loads a list of finished steps,
// performs the remaining ones by drops and clicks, and advances game time to look in the middle of
// an animation or after it. Some touches are called on the room's module directly, to reach them
// when no object is left to click. Gates are followed closely, since each may go only when its
// close-up has nothing more to offer.
constexpr const char* kRoom = "rm_intower";
constexpr const char* kPanelGate = "gzz_intower_portalmanagement";
constexpr const char* kChestGate = "gzz_intower_lvl4chest";
constexpr const char* kMgGate = "gmg_intower_portalrenovation";
constexpr const char* kPanel = "zz_portalmanagement";
constexpr const char* kChest = "zz_lvl4chest";
// One place serves both coats. The place ending in 1 refuses even the first coat, as the wrong
// drops below show, so tests that place a coat use this one.
constexpr const char* kCoatPlace = "obj_portalmanagement_use_royalcoatofarms2";
constexpr const char* kCoatMusic = "assets/levels/common/audio/audio2/aud_tarn8_16_mus";

// The three finds that the lamp's use depends on. They are kept apart because a test that wants
// the lamp accepted must add them to its list, while the wrong-drop test leaves them out.
const std::vector<std::string> kLampParts = {"get_lvl4lamp1", "get_lvl4lamp2", "get_lvl4lamp3"};

class InTowerTest : public Room4Test {
 protected:
  void Here(std::vector<std::string> done = {}) {
    done.push_back("opn_intower");
    At(kRoom, done);
    ASSERT_EQ(C().GetCurrentRoom(), kRoom);
  }
  // Gives the live module of the room, so a test can call a touch handler even after the object
  // that would trigger it has gone.
  game::rm_intower& Tower() { return *rt.modules().Get<game::rm_intower>(kRoom); }
  void UseIn(const std::string& zz, const std::string& item, const std::string& place) {
    // Gives the item only when it is missing, because the steps a test starts from may already
    // have put it in the bar.
    if (!InBar(item)) Give(item);
    rt.Settle(3);
    if (C().GetCurrentSubRoom() != zz) Zoom(zz);
    Use(item, place);
  }
  // The first list is taken by value and returned longer, so neither the caller's list nor the
  // shared lamp parts change.
  static std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

// Each part: its item, its place and its element.
struct Part {
  const char* item;
  const char* place;
  const char* element;
};
// The fifth-part test picks its row by index, so the order here must match the indices 0 to 4 in
// its instantiation. The lamp is listed with the middle one of its three places.
const std::vector<Part> kFive = {
    {"inv_forceball", "obj_portalmanagement_use_forceball", "use_forceball"},
    {"inv_fuse", "obj_portalmanagement_use_fuse", "use_fuse"},
    {"inv_lvl4lamp", "obj_portalmanagement_use_lvl4lamp33_2", "use_lvl4lamp"},
    {"inv_portalactivator", "obj_portalmanagement_use_portalactivator", "use_portalactivator"},
    {"inv_wires", "obj_portalmanagement_use_wires", "use_wires"}};

TEST_F(InTowerTest, TheFirstVisitOpensTheTowerOnTheMapOnce) {
  Saved(Begun(), kRoom);
  Enter();
  EXPECT_EQ(BarText(), "bbt_intower_open");
  rt.Settle(5);
  CloseWindows();
  EXPECT_TRUE(Done("opn_intower"));
  EXPECT_EQ(MapRow(kRoom, 0), 1);
  EXPECT_GT(Plays("assets/levels/common/audio/audio3/aud_vitalitytower_env"), 0);
  // A live exit here would let the player leave for the village before the portal is renewed; the
  // last test finds it live once the renewal is won.
  EXPECT_FALSE(Live("grm_intower_nearvillage")) << "the way on leads through the portal first";
  At(kRoom, {"opn_intower"});
  // With the opening step saved, a second entry must not announce the tower again, while its row
  // on the map stays open.
  EXPECT_NE(BarText(), "bbt_intower_open");
  EXPECT_EQ(MapRow(kRoom, 0), 1);
}

TEST_F(InTowerTest, ItemsOnTheGatesOpenTheirCloseUpsAndWrongDropsChangeNothing) {
  Here();
  // An empty last field expects no close-up to open. The key and the wires are each tried on the
  // gate where they do not belong, so a gate that took any item would fail.
  ExpectGateDrops({{"inv_forceball", kPanelGate, kPanel},
                   {"inv_royalcoatofarms1", kPanelGate, kPanel},
                   {"inv_lvl4lamp", kPanelGate, kPanel},
                   {"inv_chestkey", kChestGate, kChest},
                   {"inv_chestkey", kPanelGate, ""},
                   {"inv_wires", kChestGate, ""}});
  Zoom(kPanel);
  struct Miss {
    const char* item;
    const char* place;
  };
  // The first coat only takes the sphere's place; the lamp needs its three parts; the activator the ball.
  for (const Miss& w : {Miss{"inv_royalcoatofarms1", "obj_portalmanagement_use_royalcoatofarms1"},
                        Miss{"inv_lvl4lamp", "obj_portalmanagement_use_lvl4lamp33_1"},
                        Miss{"inv_portalactivator", "obj_portalmanagement_use_portalactivator"},
                        Miss{"inv_fuse", "obj_portalmanagement_use_wires"}}) {
    // The four items are dropped one after another in the same panel. Each must stay in the bar
    // and leave the input free, or the next drop would already start from a changed state.
    Give(w.item);
    rt.Settle(7);
    Use(w.item, w.place);
    EXPECT_TRUE(Wrong()) << w.item;
    EXPECT_TRUE(InBar(w.item)) << w.item;
    EXPECT_FALSE(Locked());
  }
  for (const char* e : {"use_royalcoatofarms1", "use_lvl4lamp", "use_portalactivator", "use_fuse"})
    EXPECT_FALSE(Done(e)) << e;
}

// The coats in either order share one place; the second opens the sphere and starts the music.
class InTowerCoatTest : public InTowerTest, public ::testing::WithParamInterface<int> {};

TEST_P(InTowerCoatTest, TheSecondCoatOpensTheSphere) {
  // The coats are numbered 1 and 2, so 3 - first names the other one, whichever the parameter
  // chose.
  const int first = GetParam(), second = 3 - first;
  Here({"get_royalcoatofarms1", "win_fathersnotes"});
  UseIn(kPanel, "inv_royalcoatofarms" + std::to_string(first), kCoatPlace);
  EXPECT_TRUE(Done("use_royalcoatofarms" + std::to_string(first)));
  // The place must survive the first coat; if it went with it, the second would have nowhere to go
  // and the sphere could not open.
  EXPECT_TRUE(Exists(kCoatPlace)) << "the other coat still goes there";
  EXPECT_TRUE(Exists("spr_portalmanagement_portal_sphera"));
  EXPECT_EQ(Plays(kCoatMusic), 0);
  EXPECT_EQ(O("spr_intower_portal_sphere_amulet_" + std::to_string(first)).Alpha(), 1);
  const std::string item = "inv_royalcoatofarms" + std::to_string(second);
  if (!InBar(item)) Give(item);
  rt.Settle(3);
  Drop(item, kCoatPlace);
  // The step takes 0.6 + 0.5 = 1.1 s. At 0.5 s it must still be open; the next 0.7 s bring the
  // total to 1.2 s, just past its end.
  rt.Advance(0.5);
  EXPECT_FALSE(Done("use_royalcoatofarms" + std::to_string(second))) << "0.6 s, then the sphere's 0.5 s";
  rt.Advance(0.7);
  EXPECT_TRUE(Done("use_royalcoatofarms" + std::to_string(second)));
  EXPECT_EQ(Plays(kCoatMusic), 1);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists(kCoatPlace));
  EXPECT_FALSE(Exists("spr_portalmanagement_portal_sphera"));
  EXPECT_FALSE(Exists("spr_intower_portal_sphere"));
  EXPECT_EQ(O("spr_intower_portal_sphere_2").Alpha(), 1);
  EXPECT_TRUE(O("obj_portalmanagement_portal").Input());
  EXPECT_EQ(C().GetCurrentSubRoom(), kPanel);
  // The sphere's touch has gone with the closed sphere.
  rt.Call([&] { Tower().touch_sphera(); });
  EXPECT_FALSE(Locked());
}

INSTANTIATE_TEST_SUITE_P(EitherCoat, InTowerCoatTest, ::testing::Values(1, 2));

// Whichever part comes fifth switches to the portal's renewal; the panel's gate stays while the
// coats of arms still lie behind it, and goes with the last of them.
class InTowerFifthPartTest : public InTowerTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(InTowerFifthPartTest, TheFifthPartStartsTheRenewalAndTheGateWaitsForTheCoats) {
  // The index of the part left for the test. With 2, for instance, the other four are marked as
  // used and only the lamp is still to be placed.
  const size_t fifth = GetParam();
  // The panel's file, shard and split part count as taken too, so that after the fifth part only
  // the coats hold its gate.
  std::vector<std::string> done =
      With({"get_forceball", "get_fuse", "get_portalactivator", "get_wires", "get_royalcoatofarms1", "win_fathersnotes",
            "get_lvl4file", "get_glassshard", "get_splitpart"},
           kLampParts);
  for (size_t k = 0; k < kFive.size(); ++k)
    if (k != fifth) done.push_back(kFive[k].element);
  Here(done);
  // Four parts are not enough. Without this check a renewal already open at the load would pass
  // for the work of the fifth.
  EXPECT_FALSE(Live(kMgGate));
  const Part& p = kFive[fifth];
  UseIn(kPanel, p.item, p.place);
  rt.Settle(5);
  EXPECT_TRUE(Done(p.element));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(C().GetCurrentRoom(), "mg_portalrenovation");
  // Back in the tower: the renewal's gate and the panel's, for the coats.
  rt.Call([&] { Cmn().GotoRoom(kRoom); });
  rt.Settle(5);
  CloseWindows();
  ASSERT_EQ(C().GetCurrentRoom(), kRoom);
  EXPECT_TRUE(Live(kMgGate));
  ASSERT_TRUE(Live(kPanelGate));
  UseIn(kPanel, "inv_royalcoatofarms1", kCoatPlace);
  EXPECT_TRUE(Exists(kPanelGate));
  EXPECT_EQ(C().GetCurrentSubRoom(), kPanel);
  UseIn(kPanel, "inv_royalcoatofarms2", kCoatPlace);
  rt.Settle(3);
  EXPECT_TRUE(Done("use_royalcoatofarms2"));
  EXPECT_FALSE(Exists(kPanelGate));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  // The second coat completes the panel but must not start the renewal again: the close-up shuts
  // and the player stays in the tower.
  EXPECT_EQ(C().GetCurrentRoom(), kRoom);
  EXPECT_TRUE(Live(kMgGate));
}

// One run for each row of kFive; a row added there needs its index here to be tried as the last
// part.
INSTANTIATE_TEST_SUITE_P(EachPart, InTowerFifthPartTest, ::testing::Values(0, 1, 2, 3, 4));

TEST_F(InTowerTest, FourPartsLeaveThePanelOpenAndTheLampSlidesIntoPlace) {
  Here(With({"get_forceball", "get_wires", "get_fuse"}, kLampParts));
  UseIn(kPanel, "inv_forceball", "obj_portalmanagement_use_forceball");
  // The force ball is what lets the activator's place take input; without the ball the activator
  // is a wrong use.
  EXPECT_TRUE(O("obj_portalmanagement_use_portalactivator").Input());
  UseIn(kPanel, "inv_wires", "obj_portalmanagement_use_wires");
  UseIn(kPanel, "inv_fuse", "obj_portalmanagement_use_fuse");
  // The holder rests at 170, as the touch test reads it, and stands at 143 once the fuse is in.
  EXPECT_EQ(O("spr_portalmanagement_fuse_holder").X(), 143);
  Give("inv_lvl4lamp");
  rt.Settle(3);
  Drop("inv_lvl4lamp", "obj_portalmanagement_use_lvl4lamp33_3");
  // Stops 0.1 s before the 1.9 s are over, so a step marked too early would show. The positions
  // further down are read only after the slide has ended.
  rt.Advance(1.8);
  EXPECT_FALSE(Done("use_lvl4lamp")) << "1.9 s in all";
  rt.Settle(3);
  EXPECT_TRUE(Done("use_lvl4lamp"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("obj_portalmanagement_lamp_holder_3").Pos().x, 79);
  EXPECT_EQ(O("spr_portalmanagement_lamp_case_2").Pos().x, 52);
  // The lamp was dropped on the third of its places, yet all three must go, since any of them
  // stands for the same use.
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(Exists("obj_portalmanagement_use_lvl4lamp33_" + std::to_string(n)));
  EXPECT_EQ(C().GetCurrentSubRoom(), kPanel);
  EXPECT_EQ(C().GetCurrentRoom(), kRoom);
  EXPECT_TRUE(Exists(kPanelGate));
  EXPECT_FALSE(Live(kMgGate));
}

// The chest: the key and its click free the fleur-de-lis and the wires, the hammer (on the king's
// path's handler) the chisel and the oil; the fourth take ends the chest, in any order.
class InTowerChestTest : public InTowerTest, public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(InTowerChestTest, TheFourthTakeHidesTheChestsGate) {
  Here({"get_chestkey", "get_lvl4hammer", "use_lvl4hammerchest"});
  Zoom(kChest);
  // Stand-in for the hammer's step, which another room declares.
  for (const char* s : {"spr_lvl4chest_chisel", "spr_lvl4chest_magicoil"}) O(s).SetInput(true);
  rt.Call([&] { rt.scene().Delete("obj_lvl4chest_use_lvl4hammer"); });
  // The key's click is a step of its own. Its place takes no input until the key has been put in,
  // so the chest cannot be opened by clicking first.
  EXPECT_FALSE(O("obj_lvl4chest_clk_chestkey").Input());
  UseIn(kChest, "inv_chestkey", "obj_lvl4chest_use_chestkey");
  EXPECT_TRUE(Done("use_chestkey"));
  EXPECT_EQ(O("spr_intower_chest_key").Alpha(), 1);
  // Tapped and not settled, to look 0.6 s into the opening: the input is locked and the step not
  // yet marked, so both must change only when the animation ends.
  Tap("obj_lvl4chest_clk_chestkey");
  rt.Advance(0.6);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Done("clk_chestkey"));
  rt.Settle(3);
  EXPECT_TRUE(Done("clk_chestkey"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists("anm_lvl4chest_chest_touch"));
  EXPECT_EQ(O("spr_intower_chest_open").Alpha(), 1);
  const std::vector<std::string> order = GetParam();
  for (size_t k = 0; k < order.size(); ++k) {
    EXPECT_TRUE(Click("spr_lvl4chest_" + order[k])) << order[k];
    rt.Settle(3);
    // With four takes, k + 1 reaches 4 only at k = 3; until then the close-up has to stay open.
    const bool last = k + 1 == order.size();
    EXPECT_EQ(C().GetCurrentSubRoom(), last ? "" : kChest) << "after " << order[k];
  }
  // Unlike the panel's gate, this one is not deleted: it stays in the scene, inactive and with
  // alpha 0, so a check for its absence would fail.
  EXPECT_TRUE(Exists(kChestGate));
  EXPECT_FALSE(O(kChestGate).Active());
  EXPECT_EQ(O(kChestGate).Alpha(), 0);
  for (const char* i : {"inv_fleurdelis", "inv_chisel", "inv_wires", "inv_magicoil"}) EXPECT_TRUE(InBar(i)) << i;
  EXPECT_FALSE(Exists("spr_intower_chest_chisel"));
  EXPECT_FALSE(Exists("spr_intower_chest_bottle"));
}

INSTANTIATE_TEST_SUITE_P(Orders, InTowerChestTest,
                         ::testing::Values(std::vector<std::string>{"fleurdelis", "wires", "chisel", "magicoil"},
                                           std::vector<std::string>{"magicoil", "chisel", "wires", "fleurdelis"},
                                           std::vector<std::string>{"chisel", "fleurdelis", "magicoil", "wires"}));

TEST_F(InTowerTest, ThePanelsTakesComeAtAnyTimeAndTheShardLightsTheCoat) {
  Here();
  Zoom(kPanel);
  // Set to 0 first, so that the 1 found after the takes shows that they lit the star.
  O("inv_fatherscoat_star_light").SetAlpha(0);
  for (const char* t : {"lvl4file", "glassshard", "splitpart"}) {
    EXPECT_TRUE(Click(std::string("spr_portalmanagement_") + t)) << t;
    rt.Settle(3);
    EXPECT_EQ(C().GetCurrentSubRoom(), kPanel) << t;
  }
  EXPECT_TRUE(InBar("inv_lvl4file"));
  EXPECT_TRUE(InBar("inv_glassshard"));
  EXPECT_TRUE(InBar("inv_splitpart"));
  EXPECT_EQ(O("inv_fatherscoat_star_light").Alpha(), 1);
  EXPECT_FALSE(Exists("spr_intower_portal_file"));
  // The three takes are out, but parts and coats are still to be placed, so the panel's gate has
  // to stay.
  EXPECT_TRUE(Exists(kPanelGate));
}

TEST_F(InTowerTest, TouchesWobbleWhatWaitsAndEndWithItsStep) {
  Here({"get_fuse"});
  Zoom(kPanel);
  struct Row {
    const char* place;
    const char* text;
  };
  for (const Row& r : {Row{"obj_portalmanagement_use_fuse", "bbt_obj_portalmanagement_use_fuse"},
                       Row{"obj_portalmanagement_use_lvl4lamp33_3", "bbt_obj_portalmanagement_use_lvl4lamp33"},
                       Row{kCoatPlace, "bbt_obj_portalmanagement_use_royalcoatofarms"}}) {
    rt.Settle(7);
    Tap(r.place);
    // A moment after the tap the wobble must hold the input; once it has run out, the text is
    // shown and the input is free again.
    rt.Advance(0.1);
    EXPECT_TRUE(Locked()) << r.place;
    rt.Settle(3);
    EXPECT_EQ(BarText(), r.text);
    EXPECT_FALSE(Locked()) << r.place;
  }
  // The wobble moves the holders, so they must be back at their starting places, 0 and 170, or the
  // later slide would begin from a shifted position.
  EXPECT_EQ(O("spr_portalmanagement_lamp_holder_3").Pos().x, 0);
  EXPECT_EQ(O("spr_portalmanagement_fuse_holder").X(), 170);
  UseIn(kPanel, "inv_fuse", "obj_portalmanagement_use_fuse");
  // Calls the handler past the click that is no longer offered. It must neither lock the input nor
  // move the holder away from 143.
  rt.Call([&] { Tower().touch_fuse(); });
  EXPECT_FALSE(Locked()) << "the fuse is in: nothing to wait for";
  EXPECT_EQ(O("spr_portalmanagement_fuse_holder").X(), 143);
  Unzoom();
  Zoom(kChest);
  for (const Row& r : {Row{"obj_lvl4chest_use_lvl4hammer", "bbt_obj_lvl4chest_use_lvl4hammer"},
                       Row{"obj_lvl4chest_use_chestkey", "bbt_obj_lvl4chest_use_chestkey"}}) {
    rt.Settle(7);
    EXPECT_TRUE(Click(r.place)) << r.place;
    EXPECT_EQ(BarText(), r.text);
    EXPECT_FALSE(Locked()) << r.place;
  }
}

TEST_F(InTowerTest, ALoadRebuildsThePanelAndTheChest) {
  // Only the second coat: it shows, both places stay, the sphere stays closed.
  Here({"win_fathersnotes", "use_royalcoatofarms2"});
  EXPECT_EQ(O("spr_intower_portal_sphere_amulet_2").Alpha(), 1);
  EXPECT_TRUE(Exists("spr_intower_portal_sphere"));
  EXPECT_TRUE(Exists(kCoatPlace));
  EXPECT_TRUE(Exists("obj_portalmanagement_use_royalcoatofarms1"));
  // Everything done, the renewal won: neither gate of the panel.
  std::vector<std::string> all =
      With({"get_forceball", "get_fuse", "get_portalactivator", "get_wires", "get_royalcoatofarms1", "win_fathersnotes",
            "get_lvl4file", "get_glassshard", "get_splitpart", "use_royalcoatofarms1", "use_royalcoatofarms2",
            "get_chestkey", "use_chestkey", "clk_chestkey", "get_fleurdelis", "win_portalrenovation"},
           kLampParts);
  // Adds the uses of the five parts. The hammer's step and its two takes stay out of the list,
  // which is why the chest's gate is still expected below.
  for (const Part& p : kFive) all.push_back(p.element);
  Here(all);
  EXPECT_FALSE(Exists(kPanelGate));
  EXPECT_FALSE(Exists(kMgGate));
  EXPECT_FALSE(Exists("spr_intower_portal_sphere"));
  EXPECT_EQ(O("spr_intower_chest_open").Alpha(), 1);
  EXPECT_TRUE(Live(kChestGate)) << "the hammer's two are still inside";
  EXPECT_TRUE(Live("grm_intower_nearvillage"));
  Zoom(kChest);
  EXPECT_FALSE(Exists("spr_lvl4chest_wires"));
  EXPECT_FALSE(Exists("spr_lvl4chest_fleurdelis"));
  // The key's two finds are gone, but the chisel must not be takeable yet, since the open lid
  // alone does not free what the hammer guards.
  EXPECT_FALSE(O("spr_lvl4chest_chisel").Input());
}

}  // namespace
}  // namespace level4_test
