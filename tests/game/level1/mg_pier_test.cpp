// The pier: its first visit and first click, the store gate's pelican, the five close-ups on the
// main road, the drops that open a close-up, the pruners' two uses, the seals, the partial
// multi-part items, the anchor's scroll check, the slingshot, the gear step into the mechanism and
// back, and the rebuild of the scene at level load.
#include <string>
#include <vector>

#include "game/levels/level1/mg_pier/mg_pier.h"
#include "runtime/bus.h"
#include "tests/game/level1/level1_fixture.h"
#include "tests/game/common/in_view.h"

namespace level1_test {
namespace {

// Plays the pier from prepared saves and reads back what a player would meet. Start writes a save
// holding a list of done steps, loads the level from it and waits until the room stands. From
// there a test opens close-ups, clicks objects and drops items, then checks the step records, the
// item bar, the bar text, the input lock and the objects on screen. Tests of a state in
// mid-animation use raw input or Drop and advance the clock by a short, chosen time.
constexpr const char* kEnv = "assets/levels/common/audio/aud_pier_env";
constexpr const char* kAnts = "assets/levels/common/audio/aud_ants_env";

class PierTest : public Level1RoomTest {
 protected:
  // Enters the pier from a save with these steps done; the first visit and click are done too
  // unless `fresh`.
  void Start(const std::vector<std::string>& done = {}, bool fresh = false) {
    // With opn_store among the default steps the pelican's jump counts as played, so the store
    // gate opens its close-up at the first click; only a fresh start meets the jump.
    std::vector<std::string> all = {"beg_level1", "tutor_enable"};
    if (!fresh) all.insert(all.end(), {"opn_pier", "clk_pierfirst", "opn_store"});
    all.insert(all.end(), done.begin(), done.end());
    // Each start stands on these steps alone, also the second of a loop.
    Std() = rt::Value::object();
    // The order matters: the step store is emptied before Saved fills it, and Enter loads what
    // Saved wrote.
    Saved(all, "mg_pier");
    Enter();
    rt.Settle(3);
    // A fatal assertion ends only the function it stands in, so after a failure here the calling
    // test still runs on and may report follow-up failures; look at this one first.
    ASSERT_EQ(C().GetCurrentRoom(), "mg_pier");
  }
  // Empties the bar text, so that a later BarText check can only see a text set after this call.
  void ClearBar() { O("txt_int_blackbartext").SetStringId(""); }
  // The empty string means that no close-up is open and the room itself is in view.
  std::string Zz() { return C().GetCurrentSubRoom(); }
};

TEST_F(PierTest, FirstVisitOpensTheMapSetsTaskFourOnceAndKeepsTheHintButton) {
  Start({}, true);
  EXPECT_TRUE(Done("opn_pier"));
  EXPECT_EQ(rt::Num(rt::At(rt.State(), "global_task_first")), 4);
  EXPECT_EQ(BarText(), "bbt_pier_open");
  EXPECT_EQ(G().map_rooms["mg_pier"][0], 1);
  // Plays counts the sounds running now, while Played also finds one that has ended; a count of
  // exactly 1 therefore rules out a second copy of the ambience as well as silence.
  EXPECT_EQ(Plays(kEnv), 1);
  EXPECT_TRUE(O("int_button_hint").Visible());
  EXPECT_FALSE(O("int_button_skip").Visible());
  EXPECT_EQ(rt::Num(rt::At(Std()["win_pier"], "start")), 0) << "no mini-game start";

  // A later load opens the map again without the text.
  rt.profiles().SaveAll();
  // The first visit's text has to go first, or the check after the load could meet the old text
  // instead of a new one.
  ClearBar();
  // There is no Saved call before this Enter: it loads the profile that SaveAll has just written,
  // with opn_pier already done.
  Enter();
  rt.Settle(3);
  EXPECT_EQ(G().map_rooms["mg_pier"][0], 1);
  EXPECT_NE(BarText(), "bbt_pier_open");
}

TEST_F(PierTest, FirstClickPlaysTheVideoOnceThenTheStoreGateFirstPlaysThePelicanJump) {
  Start({}, true);
  EXPECT_FALSE(Click("gzz_pier_oldboat")) << "the first click lies over the gates";
  // Two clicks with no Advance between them: the second must not start another video, whose music
  // would still count in the Plays check below.
  rt.input().Click("obj_pier_firstclick");
  rt.input().Click("obj_pier_firstclick");
  rt.Advance(3);
  EXPECT_TRUE(Done("clk_pierfirst"));
  EXPECT_FALSE(Exists("obj_pier_firstclick"));
  EXPECT_EQ(BarText(), "bbt_pier_after_water_vid");
  EXPECT_EQ(Plays("assets/levels/level1/mg_pier/audio/aud_2_water_vision_mus"), 0) << "one video, ended";

  EXPECT_TRUE(Click("gzz_pier_oldboat"));
  EXPECT_EQ(Zz(), "zz_oldboat");
  Unzoom();
  EXPECT_TRUE(Click("gzz_pier_store"));
  EXPECT_EQ(Zz(), "") << "the first release plays the pelican's jump";
  EXPECT_TRUE(Done("opn_store"));
  // The jumping pelican and the sitting one are two objects: the first is gone after the jump and
  // the second is shown in its place.
  EXPECT_FALSE(Exists("anm_pier_pelican"));
  EXPECT_EQ(O("anm_pier_pelican_sit").Alpha(), 1);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Click("gzz_pier_store"));
  EXPECT_EQ(Zz(), "zz_store");
}

TEST_F(PierTest, AnItemOnTheGateOfItsCloseUpOpensItAndUsesNothing) {
  // Each row names the dropped item, the gate it is dropped on, the close-up that must open and
  // the step that must stay undone. In the first row the pruners dropped on gzz_pier_oldboat open
  // zz_oldboat, while use_prunersboat is not recorded and the pruners stay in the bar.
  const struct {
    const char* item;
    const char* gate;
    const char* zz;
    const char* element;
  } cases[] = {
      {"inv_pruners", "gzz_pier_oldboat", "zz_oldboat", "use_prunersboat"},
      {"inv_pruners", "gzz_pier_bushes", "zz_bushes", "use_prunersbush"},
      {"inv_anchor", "gzz_pier_store", "zz_store", "use_anchor"},
      {"inv_seagull", "gzz_pier_doorhouse", "zz_doorhouse", "use_seagull"},
      {"inv_gear", "gzz_pier_strangemechanism", "zz_strangemechanism", "use_gear"},
  };
  // One start serves all rows, so each row also shows that the drop before it left nothing behind
  // that blocks the next gate.
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gate);
    Give(c.item);
    rt.Settle(2);
    Use(c.item, c.gate);
    EXPECT_EQ(Zz(), c.zz);
    EXPECT_FALSE(Done(c.element));
    EXPECT_TRUE(InBar(c.item));
    // The gates belong to the room view, so the close-up has to be shut before the next row can
    // drop on one.
    Unzoom();
  }
  // The slingshot's place lies in the room view: a drop beside it is a wrong use.
  Give("inv_slingshot2");
  rt.Settle(2);
  Use("inv_slingshot2", "gzz_pier_store");
  EXPECT_TRUE(Wrong());
  EXPECT_EQ(Zz(), "");
}

TEST_F(PierTest, BeforeTheFirstClickAGateDropOpensNothing) {
  // In a fresh save the first-click object still lies over the gates, so the same drop that opens
  // the boat in the test above counts as a wrong use here.
  Start({}, true);
  Give("inv_pruners");
  rt.Settle(2);
  Use("inv_pruners", "gzz_pier_oldboat");
  EXPECT_EQ(Zz(), "");
  EXPECT_TRUE(Wrong());
}

// Runs both orders from a newly written save each time. The pruners may leave the bar only when
// use_prunersboat and use_prunersbush are both done; tying their removal to either step alone
// would fail one of the two orders.
TEST_F(PierTest, PrunersStayAfterTheFirstUseAndLeaveAtTheSecondInEitherOrder) {
  for (bool boat_first : {true, false}) {
    SCOPED_TRACE(boat_first ? "boat first" : "bushes first");
    Start({"get_pruners"});
    Give("inv_pruners");
    rt.Settle(2);
    // The same checks run whether this is the first or the second use, so nothing the boat shows
    // may depend on the bushes being cut.
    auto boat = [&] {
      Zoom("zz_oldboat");
      Use("inv_pruners", "obj_oldboat_use_pruners");
      EXPECT_TRUE(Done("use_prunersboat"));
      // One drop records two steps, the use and the take of the bars; there is no separate click
      // on the cut twigs.
      EXPECT_TRUE(Done("get_bars")) << "the cut twigs are taken at once";
      EXPECT_TRUE(InBar("inv_bars"));
      EXPECT_EQ(O("inv_holeybasket_star_light").Alpha(), 1);
      EXPECT_FALSE(Exists("anm_oldboat_bars"));
      EXPECT_EQ(O("spr_oldboat_note_small").Alpha(), 0) << "no note before the elephant";
      Unzoom();
    };
    auto bushes = [&] {
      Zoom("zz_bushes");
      Use("inv_pruners", "obj_bushes_use_pruners");
      EXPECT_TRUE(Done("use_prunersbush"));
      // Cutting the thorns is what makes the seals' place ready for a drop, which the seal tests
      // rely on through use_prunersbush in their saves.
      EXPECT_TRUE(O("obj_bushes_use_seal1").Input());
      EXPECT_FALSE(Exists("spr_pier_bushes_thorns"));
      Unzoom();
    };
    if (boat_first) boat();
    else bushes();
    EXPECT_TRUE(InBar("inv_pruners"));
    if (boat_first) bushes();
    else boat();
    EXPECT_FALSE(InBar("inv_pruners"));
    EXPECT_FALSE(Locked());
  }
}

TEST_F(PierTest, ASealBeforeTheThornsAreCutIsAWrongUse) {
  // The save leaves out use_prunersbush, so the thorns still stand although the seal itself is
  // already owned.
  Start({"get_seal1"});
  Give("inv_seal1");
  Zoom("zz_bushes");
  Use("inv_seal1", "obj_bushes_use_seal1");
  EXPECT_TRUE(Wrong());
  EXPECT_FALSE(Done("use_seal1"));
  EXPECT_TRUE(InBar("inv_seal1"));
}

TEST_F(PierTest, TheSecondSealHoldsThenOpensTheChestWhicheverComesSecond) {
  for (int first : {1, 2}) {
    SCOPED_TRACE(first);
    // Gives the other seal's number: 3 - 1 = 2 and 3 - 2 = 1.
    const int second = 3 - first;
    Start({"get_pruners", "use_prunersbush", "get_seal1", "get_seal2"});
    Give("inv_seal1");
    Give("inv_seal2");
    Zoom("zz_bushes");
    // With first = 2, a is inv_seal2 and b is inv_seal1, so the second pass drops them in reverse
    // order.
    const std::string a = "inv_seal" + std::to_string(first), b = "inv_seal" + std::to_string(second);
    // Both seals go to this one place in spite of the 1 in its name; which step is recorded
    // depends on the item dropped.
    Drop(a, "obj_bushes_use_seal1");
    // Enough for the seal to reach full alpha, as checked below, with no longer wait that could
    // hide a lock set by mistake.
    rt.Advance(0.31);
    EXPECT_TRUE(Done("use_seal" + std::to_string(first))) << "the first seal only fades in";
    EXPECT_FALSE(Locked());
    EXPECT_EQ(O("spr_pier_bushes_chest_seal_" + std::to_string(first)).Alpha(), 1);
    EXPECT_TRUE(Exists("obj_bushes_use_seal1")) << "the place waits for the other seal";

    Drop(b, "obj_bushes_use_seal1");
    // The second seal is followed in two steps: 0.5 after the drop the input is locked, and by
    // 0.65 the sound of both seals has started. A change to the timing of the sequence has to keep
    // these two moments or move them here.
    rt.Advance(0.5);
    EXPECT_TRUE(Locked());
    EXPECT_FALSE(Played("aud_allseals"));
    rt.Advance(0.15);
    EXPECT_TRUE(Played("assets/levels/level1/mg_pier/audio/aud_allseals"));
    rt.Settle(5);
    EXPECT_TRUE(Done("use_seal" + std::to_string(second)));
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(Exists("obj_bushes_use_seal1"));
    EXPECT_FALSE(Exists("anm_bushes_chest_touch"));
    // The room's view of the open chest shows no seal, as a load of the save shows it.
    for (const char* seal : {"spr_pier_bushes_chest_seal_1", "spr_pier_bushes_chest_seal_2"})
      EXPECT_FALSE(Exists(seal) && O(seal).Alpha() > 0) << seal;
    EXPECT_FALSE(InBar("inv_seal1") || InBar("inv_seal2"));
    EXPECT_TRUE(Click("spr_bushes_gear24")) << "the gear lies in the open chest";
    // The object's name carries another number than the step: spr_bushes_gear24 records get_gear2.
    EXPECT_TRUE(Done("get_gear2"));
  }
}

// The chest's touch lies over the seals' places: a press by position at its centre shakes the
// chest, and a seal let go at the same point still goes into its place.
TEST_F(PierTest, TheChestTakesAPressAndASealByPositionAtOnePoint) {
  Start({"get_pruners", "use_prunersbush", "get_seal1", "get_seal2"});
  Give("inv_seal1");
  Zoom("zz_bushes");
  const rt::Rect r = rt.scene().WorldRect("anm_bushes_chest_touch");
  // The centre of the touch's rectangle in world coordinates, taken from the scene so that the
  // test follows the chest if its layout moves.
  const rt::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
  rt.input().MoveTo(at);
  // Pressing by position lets the scene choose the receiver among the overlapping objects, which a
  // click by name would not test.
  rt.input().PressHere();
  EXPECT_EQ(rt.input().ReleaseHere().receiver, "anm_bushes_chest_touch");
  EXPECT_TRUE(Locked()) << "the chest shakes";
  EXPECT_EQ(BarText(), "bbt_obj_bushes_use_seal");
  // The shake locks the input, so it has to end before the drag can begin.
  rt.Settle(3);
  rt.input().DragStart("inv_seal1");
  rt.input().MoveTo(at);
  rt.input().ReleaseHere();
  rt.Advance(0.31);
  EXPECT_TRUE(Done("use_seal1"));
}

TEST_F(PierTest, MultiPartItemsWithMissingPartsAreWrongUses) {
  // Each item is in the bar but incomplete: the seagull has one of two parts and the gear three of
  // four. The tests that use them with success start with get_seagull2 and get_gear4 as well.
  Start({"get_seagull1", "get_gear1", "get_gear2", "get_gear3"});
  Give("inv_seagull");
  Give("inv_gear");
  Zoom("zz_doorhouse");
  Use("inv_seagull", "obj_doorhouse_use_seagull22");
  EXPECT_TRUE(Wrong());
  EXPECT_FALSE(Done("use_seagull"));
  Unzoom();
  Zoom("zz_strangemechanism");
  Use("inv_gear", "obj_strangemechanism_use_gear44");
  EXPECT_TRUE(Wrong());
  EXPECT_FALSE(Done("use_gear"));
  EXPECT_TRUE(InBar("inv_gear") && InBar("inv_seagull"));
}

TEST_F(PierTest, SeagullOpensTheFishermansDoorWithItsGlow) {
  Start({"get_seagull1", "get_seagull2"});
  Give("inv_seagull");
  Zoom("zz_doorhouse");
  // The same object is clicked before and after the drop: only the placed seagull makes it answer.
  EXPECT_FALSE(Click("obj_doorhouse_clk_seagull")) << "no seagull to press yet";
  Use("inv_seagull", "obj_doorhouse_use_seagull22");
  EXPECT_TRUE(Done("use_seagull"));
  EXPECT_FALSE(InBar("inv_seagull"));
  EXPECT_TRUE(Click("obj_doorhouse_clk_seagull"));
  EXPECT_TRUE(Done("clk_seagull"));
  EXPECT_EQ(Zz(), "") << "the close-up closes";
  // The gate of the close-up is replaced by a gate to another room: the old one is gone and the
  // new one is visible, takes input and leads to rm_fishermanshouse.
  EXPECT_FALSE(Exists("gzz_pier_doorhouse"));
  EXPECT_TRUE(O("grm_pier_fishermanshouse").Visible());
  EXPECT_TRUE(O("grm_pier_fishermanshouse").Input());
  // Checked directly after the click, while the glow is still running.
  EXPECT_TRUE(O("grm_pier_fishermanshouse_focus").Animating(rt::Prop::Alpha));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Click("grm_pier_fishermanshouse"));
  EXPECT_EQ(C().GetCurrentRoom(), "rm_fishermanshouse");
}

TEST_F(PierTest, BoatRoadFishingRodElephantNoteBucketAndTheEmptiedGate) {
  // The boat gives three things: the elephant, the bucket with water and the bars. They are taken
  // in that order here, so the pruners come last and their take is the one that empties the boat.
  // With use_prunersbush saved, this is also their second use.
  Start({"get_fishingrod", "get_bucket", "get_pruners", "use_prunersbush"});
  Give("inv_fishingrod");
  Give("inv_bucket");
  Give("inv_pruners");
  Zoom("zz_oldboat");
  EXPECT_FALSE(Click("obj_oldboat_elephant"));
  Use("inv_fishingrod", "obj_oldboat_use_fishingrod");
  EXPECT_TRUE(Done("use_fishingrod"));
  EXPECT_FALSE(Exists("vid_oldboat_use_fishingrod"));
  EXPECT_TRUE(Click("obj_oldboat_elephant"));
  EXPECT_TRUE(Done("get_elephant"));
  EXPECT_TRUE(InBar("inv_elephant"));
  // Taking the elephant opens the note by itself, with no click on its small page.
  EXPECT_EQ(Impl().GetCurrentNote(), "spr_oldboat_note");
  EXPECT_EQ(O("spr_pier_boat_paper_3").Alpha(), 1);
  // A drop while the note shows is a wrong use.
  Use("inv_bucket", "obj_oldboat_use_bucket");
  EXPECT_TRUE(Wrong());
  EXPECT_FALSE(Done("use_bucket"));
  EXPECT_TRUE(Click("spr_oldboat_note"));
  EXPECT_EQ(Impl().GetCurrentNote(), "");
  EXPECT_TRUE(Click("spr_oldboat_note_small")) << "the small note opens it again";
  EXPECT_EQ(Impl().GetCurrentNote(), "spr_oldboat_note");
  Unzoom();
  EXPECT_EQ(Impl().GetCurrentNote(), "") << "closing the close-up hides the note";

  // Closing the close-up has hidden the note, so the same bucket drop that was refused above is
  // now accepted.
  Zoom("zz_oldboat");
  Use("inv_bucket", "obj_oldboat_use_bucket");
  // One drop uses the empty bucket and takes the filled one, so both steps are recorded together.
  EXPECT_TRUE(Done("use_bucket") && Done("get_bucketwithwater"));
  EXPECT_TRUE(InBar("inv_bucketwithwater"));
  EXPECT_EQ(Zz(), "zz_oldboat") << "the twigs are still there";
  Use("inv_pruners", "obj_oldboat_use_pruners");
  EXPECT_TRUE(Done("get_bars"));
  EXPECT_EQ(O("spr_oldboat_note_small").Alpha(), 1) << "the note shows again after the cut";
  EXPECT_EQ(Zz(), "") << "the last take closes the boat";
  // The emptied boat's gate is hidden and inactive but still looked up as an object, whereas the
  // emptied store's gate no longer exists in the slingshot test.
  EXPECT_FALSE(O("gzz_pier_oldboat").Visible());
  EXPECT_FALSE(O("gzz_pier_oldboat").Active());
}

TEST_F(PierTest, AnchorIsRefusedWhileTheChestIsScrolledAwayAndOpensTheChestOnceInView) {
  Start({"win_inpicture", "get_fish"});
  Give("inv_anchor");
  Give("inv_fish");
  Zoom("zz_store");
  // Drop with a short Advance, because the mark on the scroll button has to be seen while the
  // refusal is still showing.
  Drop("inv_anchor", "obj_store_use_anchor");
  rt.Advance(0.1);
  EXPECT_TRUE(Wrong());
  EXPECT_TRUE(Exists("obj_hint_place_obj_int_frame_subroom_frame_button_right")) << "the scroll button is marked";
  // Lets the refusal run out before the step is checked, so a use recorded late would be noticed
  // too.
  rt.Settle(5);
  EXPECT_FALSE(Done("use_anchor"));

  // Moves the close-up's background 512 to the left, which brings the chest into view without
  // pressing the scroll button.
  O("obj_store_background").SetX(-512);
  ClearBar();
  Use("inv_anchor", "obj_store_use_anchor");
  EXPECT_TRUE(Done("use_anchor"));
  EXPECT_FALSE(InBar("inv_anchor"));
  EXPECT_TRUE(Click("obj_store_clk_anchor"));
  EXPECT_TRUE(Done("clk_anchor"));
  EXPECT_EQ(Zz(), "zz_store") << "the chest's opening keeps the close-up";
  EXPECT_TRUE(Click("spr_store_bucket"));
  EXPECT_TRUE(InBar("inv_bucket"));

  // The fish needs no scroll check; the pelican then frees the key.
  O("obj_store_background").SetX(0);
  Drop("inv_fish", "obj_store_use_fish");
  // Stops while the fish sequence is still going: the step is already recorded and its music can
  // be heard.
  rt.Advance(1.2);
  EXPECT_TRUE(Done("use_fish"));
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_tarn8_4_mus"));
  rt.Settle(5);
  EXPECT_FALSE(Exists("anm_pier_pelican_sit"));
  EXPECT_TRUE(Click("spr_store_glovecompartmentkey"));
  EXPECT_TRUE(Done("get_glovecompartmentkey"));
  EXPECT_EQ(Zz(), "zz_store") << "the figurine is still there";
  EXPECT_TRUE(Exists("gzz_pier_store"));
}

TEST_F(PierTest, SlingshotKnocksTheFigurineIntoTheStoreAndWinsThePier) {
  // The save is one take short of an empty store: key, handle and bucket are gone and only the
  // figurine is left. The boat's three takes are all done, so its gate must be hidden from the
  // load on and stay so after the shot.
  Start({"get_slingshot2", "get_glovecompartmentkey", "get_cashregisterhandle", "get_bucket", "get_bars",
         "get_bucketwithwater", "get_elephant"});
  Give("inv_slingshot2");
  rt.Settle(2);
  EXPECT_FALSE(O("gzz_pier_oldboat").Visible()) << "the emptied boat";
  Use("inv_slingshot2", "obj_pier_use_slingshot");
  EXPECT_TRUE(Done("use_slingshot2"));
  EXPECT_TRUE(Done("win_pier"));
  // The win is recorded while start stays 0: the pier is won by the shot without being started as
  // a mini-game.
  EXPECT_EQ(rt::Num(rt::At(Std()["win_pier"], "start")), 0);
  EXPECT_FALSE(InBar("inv_slingshot2"));
  EXPECT_FALSE(Exists("obj_pier_game"));
  EXPECT_FALSE(Exists("anm_pier_rope_figurine"));
  EXPECT_EQ(O("spr_pier_store_figurine").Alpha(), 1);
  EXPECT_FALSE(O("gzz_pier_oldboat").Visible()) << "the shot brings no emptied gate back";
  EXPECT_FALSE(Locked());
  EXPECT_EQ(C().GetCurrentRoom(), "mg_pier");

  EXPECT_TRUE(Click("gzz_pier_store"));
  EXPECT_TRUE(Click("spr_store_woodenfigurine"));
  EXPECT_TRUE(InBar("inv_woodenfigurine"));
  EXPECT_EQ(Zz(), "") << "the last of key, handle, bucket and figurine closes the store";
  EXPECT_FALSE(Exists("gzz_pier_store"));
}

// The game closed while the shot flies: the use and the win were recorded as it started, so the
// restart finds the figurine fallen into the store, the slingshot gone and the input free.
TEST_F(PierTest, AGameClosedDuringTheShotKeepsTheWin) {
  // Three moments of the flight: just after the drop, in the middle and late.
  for (double delay : {0.1, 1.0, 2.2}) {
    SCOPED_TRACE(delay);
    Start({"get_slingshot2", "get_glovecompartmentkey", "get_cashregisterhandle", "get_bucket"});
    Give("inv_slingshot2");
    rt.Settle(2);
    Drop("inv_slingshot2", "obj_pier_use_slingshot");
    rt.Advance(delay);
    // Guards the delays: if the shot became shorter than 2.2, the test would stop here instead of
    // passing on a shot that had already landed.
    ASSERT_TRUE(Exists("anm_pier_rope_figurine")) << "the shot still flies";
    // The closing message is the last thing the running game gets; Enter then loads what was
    // saved, with no Saved call to rebuild the steps.
    rt.SendPlatform(rt::msg::kApplicationClosing);

    Enter();
    rt.Settle(3);
    ASSERT_EQ(C().GetCurrentRoom(), "mg_pier");
    EXPECT_TRUE(Done("use_slingshot2"));
    EXPECT_TRUE(Done("win_pier"));
    EXPECT_FALSE(InBar("inv_slingshot2"));
    EXPECT_FALSE(Exists("obj_pier_game"));
    EXPECT_EQ(O("spr_pier_store_figurine").Alpha(), 1);
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(Click("gzz_pier_store"));
    EXPECT_TRUE(Click("spr_store_woodenfigurine"));
    EXPECT_TRUE(InBar("inv_woodenfigurine"));
  }
}

TEST_F(PierTest, BushesAntsAmbienceUntilTheSprayAndTheGearsEmptyTheBushes) {
  Start({"get_repellentspray"});
  Give("inv_repellentspray");
  Zoom("zz_bushes");
  EXPECT_EQ(Plays(kAnts), 1);
  // Shutting the close-up has to end the ants without touching the pier's own ambience, which is
  // counted on its own below.
  Unzoom();
  EXPECT_EQ(Plays(kAnts), 0) << "closing before the spray leaves the pier ambience alone";
  EXPECT_EQ(Plays(kEnv), 1);

  Zoom("zz_bushes");
  // Until the spray is used the spade cannot be taken; the same click succeeds after it.
  EXPECT_FALSE(Click("spr_bushes_pioneerspade"));
  Use("inv_repellentspray", "obj_bushes_use_repellentspray");
  EXPECT_TRUE(Done("use_repellentspray"));
  EXPECT_EQ(Plays(kAnts), 0) << "the spray ends the ants at once";
  EXPECT_TRUE(Click("spr_bushes_mysteriouspaper"));
  EXPECT_TRUE(InBar("inv_mysteriouspaper"));
  EXPECT_TRUE(Click("spr_bushes_pioneerspade"));
  EXPECT_TRUE(Click("spr_bushes_gear44"));
  EXPECT_TRUE(Done("get_gear4"));
  EXPECT_EQ(Zz(), "zz_bushes") << "gear 2 is still in the chest";
  // Opens the bushes once more, because the ants started on opening before: with the spray done
  // they must stay silent.
  Unzoom();
  Zoom("zz_bushes");
  EXPECT_EQ(Plays(kAnts), 0);
}

TEST_F(PierTest, GearStepLeadsIntoTheMechanismAndItsGateLeadsThereAgain) {
  // All four gear parts are needed; with three the same drop is a wrong use.
  Start({"get_gear1", "get_gear2", "get_gear3", "get_gear4"});
  Give("inv_gear");
  EXPECT_FALSE(O("gmg_pier_mechanism").Visible());
  Zoom("zz_strangemechanism");
  Use("inv_gear", "obj_strangemechanism_use_gear44");
  rt.Settle(5);
  EXPECT_TRUE(Done("use_gear"));
  EXPECT_EQ(C().GetCurrentRoom(), "mg_mechanism");
  EXPECT_EQ(C().GetPrevRoom(), "mg_pier");
  EXPECT_FALSE(Locked());

  // The mechanism's way back is its gate's room (the gate lies under the bar, out of a click's reach).
  rt.Call([&] { Cmn().GotoRoom(rt::Str(O("grm_mechanism_pier").Data("room"))); });
  rt.Settle(3);
  EXPECT_EQ(C().GetCurrentRoom(), "mg_pier");
  // The close-up's gate has given way to the mechanism's own gate, which was hidden before the
  // gear was placed.
  EXPECT_FALSE(Exists("gzz_pier_strangemechanism"));
  EXPECT_TRUE(O("gmg_pier_mechanism").Visible());
  EXPECT_TRUE(Click("gmg_pier_mechanism"));
  rt.Settle(3);
  EXPECT_EQ(C().GetCurrentRoom(), "mg_mechanism");
  EXPECT_EQ(Plays(kEnv), 1) << "the mechanism keeps the pier's ambience";
}

TEST_F(PierTest, AComplexItemClickedAtThePierStaysAtThePier) {
  Start({"get_mysteriouspaper"});
  rt.Settle(2);
  // The qualified name picks the base fixture's Click, which is given the item's bare name without
  // inv_. The first click shows the large item and the second puts it away, both without leaving
  // the room.
  Level1Test::Click("mysteriouspaper");
  EXPECT_EQ(Shown(), "inv_complex_mysteriouspaper");
  EXPECT_EQ(C().GetCurrentRoom(), "mg_pier");
  Level1Test::Click("mysteriouspaper");
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(C().GetCurrentRoom(), "mg_pier");
}

TEST_F(PierTest, TouchPlacesLockUntilTheirEndAndAGoneAnimationDoesNothing) {
  Start();
  Zoom("zz_store");
  EXPECT_TRUE(Click("anm_store_pelican"));
  EXPECT_EQ(BarText(), "bbt_obj_store_use_fish");
  EXPECT_FALSE(Locked());
  // After the touch has run out the two pelican objects have changed back: the resting one is
  // shown and the touch animation is hidden.
  EXPECT_EQ(O("anm_store_pelican").Alpha(), 1);
  EXPECT_EQ(O("anm_store_pelican_touch").Alpha(), 0);
  // The chest is not in view when the store opens, so it is scrolled in before a raw click can
  // reach it.
  in_view::ScrollTo(rt, "anm_store_chest_touch");
  rt.input().Click("anm_store_chest_touch");
  EXPECT_TRUE(Locked()) << "locked while the chest shakes";
  rt.Settle(3);
  EXPECT_FALSE(Locked());

  // The touch animation already gone: no text, no lock.
  rt.scene().Delete("anm_store_pelican_touch");
  // The first touch left its text in the bar; without clearing it the check for an empty bar would
  // fail.
  ClearBar();
  rt.input().Click("anm_store_pelican");
  EXPECT_FALSE(Locked());
  EXPECT_EQ(BarText(), "");
}

TEST_F(PierTest, ReloadRebuildsTheScenesOfTheDoneStepsWithoutTheirEffects) {
  // The list mixes finished and half-finished chains. An item whose take is done but whose use is
  // not must return to the bar, as the bars and the elephant do; one with all its uses done must
  // not. The gear is shown with only one of its four parts.
  Start({"get_pruners", "use_prunersboat", "get_bars", "use_prunersbush", "get_seal1", "get_seal2", "use_seal1",
         "use_seal2", "get_gear2", "get_fishingrod", "use_fishingrod", "get_elephant", "get_seagull1", "get_seagull2",
         "use_seagull", "clk_seagull", "get_slingshot2", "use_slingshot2", "win_pier"});
  EXPECT_NE(BarText(), "bbt_pier_open");
  EXPECT_FALSE(Played("vid_2_water_vision"));
  EXPECT_FALSE(Exists("obj_pier_firstclick"));
  EXPECT_FALSE(Exists("anm_pier_pelican"));
  EXPECT_FALSE(InBar("inv_pruners")) << "both uses done";
  EXPECT_TRUE(InBar("inv_bars"));
  EXPECT_TRUE(InBar("inv_elephant"));
  EXPECT_TRUE(InBar("inv_gear"));
  EXPECT_FALSE(InBar("inv_seagull") || InBar("inv_slingshot2") || InBar("inv_fishingrod"));
  EXPECT_FALSE(Exists("obj_bushes_use_seal1"));
  EXPECT_EQ(O("obj_bushes_chest_open").Alpha(), 1);
  EXPECT_FALSE(Exists("obj_oldboat_elephant"));
  EXPECT_EQ(O("spr_oldboat_note_small").Alpha(), 1);
  EXPECT_TRUE(O("grm_pier_fishermanshouse").Visible());
  EXPECT_FALSE(Exists("gzz_pier_doorhouse"));
  EXPECT_FALSE(Exists("obj_pier_game"));
  EXPECT_TRUE(O("obj_store_woodenfigurine").Input());
  // In play, get_elephant opens the note; replaying the step at load must rebuild the small page
  // without opening it.
  EXPECT_EQ(Impl().GetCurrentNote(), "");
  EXPECT_FALSE(Locked());
  // The gates that the first click and the pelican bind work again.
  EXPECT_TRUE(Click("gzz_pier_store"));
  EXPECT_EQ(Zz(), "zz_store");
}

}  // namespace
}  // namespace level1_test
