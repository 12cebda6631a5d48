// The town square's close-ups: the car and its trunk, the mail machine, the showcase, the
// wicket gate, the street gates and the statue, with their refusals and tutorials.
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "tests/game/common/hud_clear.h"
#include "tests/game/level1/square_fixture.h"

namespace level1_test {
namespace {

// An object's alpha times its holders' up to the screen.
double AlphaUpTheChain(const rt::Scene& scene, const std::string& name) {
  // The result is a product, so one holder at 0 hides all it holds: 1 * 0 * 1 = 0, even if the
  // object's own alpha is 1.
  double alpha = 1;
  // The walk goes from parent to parent and ends once the screen's own alpha is multiplied in, or
  // earlier if Find() returns null. A name that is not found at all therefore gives 1, not 0.
  for (const rt::Object* o = scene.Find(name); o; o = o->name == rt::Scene::kScreen ? nullptr : scene.Find(o->parent))
    alpha *= o->alpha;
  return alpha;
}

// Each test starts in a freshly begun chapter with the first click already made. The usual course
// is to give items or mark steps, open a close-up, act, and compare the recorded steps with what
// the scene shows.
class SquareCloseUpTest : public SquareFixture {
 protected:
  void SetUp() override {
    SquareFixture::SetUp();
    StartChapter(mode_);
    FirstClick();
  }
  // Read by SetUp(), so a subclass has to set it in its constructor. With 1 the tutorials are not
  // shown and their steps are recorded without a bubble; with 0 they appear and wait for an
  // answer.
  int mode_ = 1;
};

// The constructor runs after mode_ gets its default 1 and before GoogleTest calls SetUp(), so the
// chapter starts with 0.
class SquareTutorialTest : public SquareCloseUpTest {
 protected:
  SquareTutorialTest() { mode_ = 0; }
};

// ------------------------------------------------------------------------------ car and trunk

TEST_F(SquareCloseUpTest, CarTakesFlyIntoTheBar) {
  Open("zz_car");
  // One stem builds all the names: "carkey" gives spr_car_carkey to click, get_carkey as the step,
  // inv_carkey in the bar and gfx_car_carkey, which must be gone afterwards.
  for (const char* take : {"carkey", "cosmeticsbag", "strawberry"}) {
    ASSERT_TRUE(Click(std::string("spr_car_") + take));
    rt.Settle(2);
    EXPECT_TRUE(Done(std::string("get_") + take)) << take;
    EXPECT_TRUE(InInventory(std::string("inv_") + take)) << take;
    EXPECT_FALSE(Exists(std::string("gfx_car_") + take)) << take;
  }
  // These three takes leave the car open; the caduceus amulet, in the next test, is the one that
  // closes it.
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_car");
}

TEST_F(SquareCloseUpTest, CaduceusAmuletEndsTheCarAndCountsTheSquaresTask) {
  MarkDone({"get_carkey", "get_cosmeticsbag", "get_strawberry", "use_medallionheart", "clk_medallionheart",
            "use_glovecompartmentkey", "clk_compartmentbutton"});
  // Marking steps records them; the reload then rebuilds the scene from them, so the amulet can be
  // clicked without playing the seven steps before it.
  ReloadChapter();
  Open("zz_car");
  ASSERT_TRUE(Click("spr_car_amuletcaduceus"));
  rt.Settle(2);
  EXPECT_TRUE(Done("get_amuletcaduceus"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  // The car's gate is hidden and switched off but stays in the scene, unlike the trunk's gate,
  // which is removed. A check with Exists() would not show that the car is finished.
  EXPECT_FALSE(O("gzz_square_car").Visible());
  EXPECT_FALSE(O("gzz_square_car").Active());
  EXPECT_EQ(C().Game_().map_rooms.at("rm_square")[2], 0) << "the square's one task is done";
}

TEST_F(SquareCloseUpTest, CarKeyTurnedOpensTheTrunkScene) {
  Open("zz_car");
  ASSERT_TRUE(Click("spr_car_carkey"));
  rt.Settle(2);
  CloseUp();
  Open("zz_cartrunk");
  EXPECT_TRUE(Done("opn_cartrunk")) << "outside tutorial mode at once";
  // Drop() returns true when the use is refused, so EXPECT_FALSE here means that the key was
  // accepted.
  EXPECT_FALSE(Drop("inv_carkey", "obj_cartrunk_use_carkey"));
  EXPECT_TRUE(Done("use_carkey"));
  EXPECT_EQ(O("spr_square_cartrunk_key").Alpha(), 1);
  // Putting the key in and turning it are two steps; the close-up stays open between them.
  ASSERT_TRUE(Click("obj_cartrunk_clk_carkey"));
  rt.Settle(2);
  EXPECT_TRUE(Done("clk_carkey"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  // The trunk's close-up gate is gone for good, and the trunk scene's own gate takes over in the
  // square.
  EXPECT_FALSE(Exists("gzz_square_cartrunk"));
  EXPECT_TRUE(O("gho_square_trunk").Visible());
  EXPECT_TRUE(O("gho_square_trunk").Input());
  EXPECT_FALSE(Locked());
}

TEST_F(SquareTutorialTest, CarKeyWithinTheTrunksFirstMomentIsAWrongUse) {
  Give("inv_carkey");
  MarkDone({"get_carkey"});
  // The gate is clicked directly, with a short advance after it, because the test has to act
  // before opn_cartrunk is recorded.
  ASSERT_TRUE(Click("gzz_square_cartrunk"));
  rt.Advance(0.55);  // the zoom-in has ended, the first moment runs
  ASSERT_EQ(C().GetCurrentSubRoom(), "zz_cartrunk");
  EXPECT_FALSE(Done("opn_cartrunk"));
  EXPECT_EQ(Impl().tutorial.current, "tutor_4");
  EXPECT_TRUE(Drop("inv_carkey", "obj_cartrunk_use_carkey", 0));
  EXPECT_FALSE(Done("use_carkey"));
  EXPECT_TRUE(Done("tutor_4")) << "the key's try dismisses the trunk's tutorial";
  // The refused key does not cancel the opening: its step is still recorded once the first moment
  // has passed.
  rt.Settle(1);
  EXPECT_TRUE(Done("opn_cartrunk"));
}

TEST_F(SquareTutorialTest, TutorialsOfTheCarAndTheBag) {
  Open("zz_car");
  EXPECT_EQ(Impl().tutorial.current, "tutor_3");
  // The car's own tutorial has to be answered first, so that the bag can be taken and its tutorial
  // can follow.
  AnswerTutorial();
  ASSERT_TRUE(Click("spr_car_cosmeticsbag"));
  // The bag's tutorial comes 1 s after the take, so 1.2 s is just past it.
  rt.Advance(1.2);
  EXPECT_EQ(Impl().tutorial.current, "tutor_8") << "1 s after the take, in the close-up";
  EXPECT_EQ(O(game::rm_square::kTimer).Parent(), "rm_square") << "the timer is back under the room";
  auto* bar = rt.modules().Get<game::int_inventory>("int_inventory");
  EXPECT_FALSE(bar->GetAutohide());
}

TEST_F(SquareTutorialTest, BagTakenAfterTheTutorialsWereSkippedLeavesTheBarsAutoHide) {
  auto* bar = rt.modules().Get<game::int_inventory>("int_inventory");
  // Auto-hide is turned on first; otherwise the final check could not tell a kept choice from a
  // lost one.
  rt.Call([&] { bar->SetAutohide(true, false); });
  MarkDone({"tutor_3", "tutor_8"});
  Open("zz_car");
  ASSERT_TRUE(Click("spr_car_cosmeticsbag"));
  rt.Settle(2);
  EXPECT_TRUE(bar->GetAutohide()) << "no bubble will come to give the choice back";
}

// The bag's tutorial turns the bar's auto-hide off while it shows; the player's choice comes back
// when it is not shown (advanced mode) and when the player skips the tutorials there.
TEST_F(SquareCloseUpTest, BagTutorialNotShownGivesTheAutoHideBack) {
  auto* bar = rt.modules().Get<game::int_inventory>("int_inventory");
  rt.Call([&] { bar->SetAutohide(true, false); });
  Open("zz_car");
  ASSERT_TRUE(Click("spr_car_cosmeticsbag"));
  rt.Settle(2);
  // In this mode the tutorial's step is recorded although no bubble was shown.
  EXPECT_TRUE(Done("tutor_8"));
  EXPECT_TRUE(bar->GetAutohide());
}

TEST_F(SquareTutorialTest, SkippingAtTheBagsTutorialGivesTheAutoHideBack) {
  auto* bar = rt.modules().Get<game::int_inventory>("int_inventory");
  rt.Call([&] { bar->SetAutohide(true, false); });
  // With the car's tutorial marked as done, the bag's is the first to appear.
  MarkDone({"tutor_3"});
  Open("zz_car");
  ASSERT_TRUE(Click("spr_car_cosmeticsbag"));
  rt.Advance(1.2);
  ASSERT_EQ(Impl().tutorial.current, "tutor_8");
  // Shows that the bar really was held open, without which the last check would prove nothing
  // about giving the choice back.
  EXPECT_FALSE(bar->GetAutohide());
  rt.Call([&] { Impl().Tutorial_Click("skip"); });
  // Skipping is recorded as a step of its own, tutor_17.
  EXPECT_TRUE(Done("tutor_17"));
  EXPECT_TRUE(bar->GetAutohide());
}

TEST_F(SquareCloseUpTest, BagTutorialNeedsTheBagInTheBar) {
  Open("zz_car");
  ASSERT_TRUE(Click("spr_car_cosmeticsbag"));
  // The bag is removed right after the click, before the tutorial is due, so the bar must be
  // looked at when the wait ends and not at the take. In this mode tutor_8 would otherwise be
  // recorded, as the auto-hide test expects.
  rt.Call([&] { rt.modules().Get<game::interface>("interface")->InventoryItemRemove("inv_cosmeticsbag"); });
  rt.Settle(2);
  EXPECT_FALSE(Done("tutor_8"));
}

// ------------------------------------------------------------------------------ mail machine

TEST_F(SquareCloseUpTest, CoinsOpenTheBoxAndTheNewspaperTakesTheClip) {
  Give("inv_coins");
  Open("zz_mailmachine");
  EXPECT_FALSE(Drop("inv_coins", "obj_mailmachine_use_coins"));
  EXPECT_TRUE(Done("use_coins"));
  EXPECT_TRUE(O("obj_mailmachine_newspaper").Input());
  // One click on the newspaper does two things: it gives the clip and opens the note.
  ASSERT_TRUE(Click("obj_mailmachine_newspaper"));
  rt.Settle(2);
  EXPECT_TRUE(Done("get_clip"));
  EXPECT_TRUE(InInventory("inv_clip"));
  EXPECT_EQ(Impl().GetCurrentNote(), "spr_mailmachine_note");
  CloseUp();
  EXPECT_EQ(Impl().GetCurrentNote(), "") << "closing the close-up hides the note";
}

TEST_F(SquareCloseUpTest, AmuletsOpenTheBoxWhicheverComesSecond) {
  struct Order {
    const char* first;
    const char* second;
  };
  for (const Order& o : {Order{"house", "tree"}, Order{"tree", "house"}}) {
    SCOPED_TRACE(o.first);
    // Both orders run inside one test, so the second pass needs a new chapter. The calls stay
    // paired: GoogleTest's SetUp() is ended by this TearDown(), and this SetUp() by GoogleTest's
    // TearDown().
    if (std::string(o.first) == "tree") {
      TearDown();
      SetUp();
    }
    const std::string first = std::string("inv_amulet") + o.first, second = std::string("inv_amulet") + o.second;
    Give(first);
    Give(second);
    Open("zz_mailmachine");
    // The cloth still hides the slots: it goes first, under the same lock.
    EXPECT_FALSE(Drop(first, std::string("obj_mailmachine_use_amulet") + o.first));
    // The first amulet's drop also records clk_suit; the second finds the cloth already gone.
    EXPECT_TRUE(Done("clk_suit"));
    EXPECT_TRUE(Done(std::string("use_amulet") + o.first));
    EXPECT_TRUE(Exists("obj_mailmachine_box")) << "one amulet shows its own cover only";
    EXPECT_EQ(O(std::string("spr_square_mailmachine_") + o.first).Alpha(), 1);
    EXPECT_FALSE(Drop(second, std::string("obj_mailmachine_use_amulet") + o.second));
    // The box cover goes with the second amulet, so neither amulet may be treated as the fixed
    // last one.
    EXPECT_FALSE(Exists("obj_mailmachine_box"));
    EXPECT_FALSE(O("obj_mailmachine_box_open").Input()) << "the jack waits for the clip";
    EXPECT_FALSE(Locked());
  }
}

TEST_F(SquareCloseUpTest, JackEndsTheMailMachine) {
  // Both halves of the machine are done here, the coins with the clip and the cloth with the two
  // amulets; the jack needs them all.
  MarkDone({"use_coins", "get_clip", "clk_suit", "use_amulethouse", "use_amulettree"});
  ReloadChapter();
  Open("zz_mailmachine");
  ASSERT_TRUE(Click("obj_mailmachine_box_open"));
  rt.Settle(2);
  EXPECT_TRUE(InInventory("inv_jack"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(O("gzz_square_mailmachine").Visible());
}

// ------------------------------------------------------------------------------ showcase

TEST_F(SquareCloseUpTest, ShowcasesFirstOpeningLocksUntilTheLampBursts) {
  Open("zz_showcase");
  // The step is recorded as soon as the close-up is open, while the lamp's scene still runs under
  // the lock.
  EXPECT_TRUE(Done("opn_showcase"));
  EXPECT_TRUE(Locked());
  rt.Settle(3);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists("spr_square_showcase_light_1"));
  EXPECT_EQ(O("anm_showcase_lamp_1").Alpha(), 1);
  CloseUp();
  Open("zz_showcase");
  EXPECT_FALSE(Locked()) << "later openings play nothing";
}

TEST_F(SquareCloseUpTest, LampWaitsForTheRingThenTakesTheBulbAndOpensTheTheatre) {
  Give("inv_lamp");
  Give("inv_diamondring");
  Open("zz_showcase");
  rt.Settle(3);
  // True means refused: the lamp has no effect until the ring has been used.
  EXPECT_TRUE(Drop("inv_lamp", "obj_showcase_use_lamp")) << "before the ring";
  EXPECT_FALSE(Done("use_lamp"));
  EXPECT_FALSE(Drop("inv_diamondring", "obj_showcase_use_diamondring", 10));
  EXPECT_TRUE(Done("use_diamondring"));
  // The old bulb can now be clicked by itself, but the lamp does not depend on that: its drop
  // below records clk_oldlamp as well as use_lamp.
  EXPECT_TRUE(O("spr_showcase_bulb_1").Input());
  EXPECT_FALSE(Drop("inv_lamp", "obj_showcase_use_lamp", 0));
  rt.Settle(4);
  EXPECT_TRUE(Done("clk_oldlamp"));
  EXPECT_TRUE(Done("use_lamp"));
  // The showcase is finished: its gate is removed, the theatre's gate shows, and the player is
  // taken straight into the theatre's room.
  EXPECT_FALSE(Exists("gzz_square_showcase"));
  EXPECT_TRUE(O("gmg_square_dollshop").Visible());
  EXPECT_EQ(game::GetCurrentRoom(rt), "mg_dollshop");
  rt.Settle(3);  // the theatre's first entry plays its rope intro under the lock
  EXPECT_FALSE(Locked());
}

// ------------------------------------------------------------------------------ gates

TEST_F(SquareCloseUpTest, SawTakesTheKnifeFirstThenOpensTheCourtyard) {
  Give("inv_metalworkingsaw");
  Open("zz_gate");
  // A single drop does two steps: the knife is taken into the bar first, then the saw does its
  // work. Without the first step the knife would be lost, as the close-up's gate goes at the end.
  EXPECT_FALSE(Drop("inv_metalworkingsaw", "obj_gate_use_metalworkingsaw", 5))
      << "the place takes drops from the start";
  EXPECT_TRUE(Done("get_knife"));
  EXPECT_TRUE(InInventory("inv_knife"));
  EXPECT_TRUE(Done("use_metalworkingsaw"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_TRUE(O("grm_square_courtyard").Visible());
  EXPECT_TRUE(O("grm_square_courtyard").Input());
  EXPECT_FALSE(Exists("gzz_square_gate"));
}

TEST_F(SquareCloseUpTest, GateKeyTurnedOpensTheStreet) {
  Give("inv_gatekey");
  Open("zz_squaregates");
  EXPECT_FALSE(Drop("inv_gatekey", "obj_squaregates_use_gatekey"));
  EXPECT_TRUE(Done("use_gatekey"));
  // As with the trunk, the key is put in by one step and turned by another; the turn is what opens
  // the way and removes the gate.
  ASSERT_TRUE(Click("obj_squaregates_clk_gatekey"));
  rt.Settle(3);
  EXPECT_TRUE(Done("clk_gatekey"));
  EXPECT_TRUE(O("grm_square_street").Visible());
  EXPECT_FALSE(Exists("gzz_square_squaregates"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
}

// ------------------------------------------------------------------------------ statue

TEST_F(SquareCloseUpTest, WireOutOfViewCirclesTheScrollButtonAndCountsAfterTheScroll) {
  Give("inv_wire");
  Open("zz_statuepieces");
  EXPECT_TRUE(rt.sound().IsPlaying(game::rm_square::kStatueEnv));
  // Refused because the place is scrolled out of view. The door must stay closed too, so a refused
  // drop leaves no half of the work behind.
  EXPECT_TRUE(Drop("inv_wire", "obj_statuepieces_use_wire"));
  EXPECT_FALSE(Done("use_wire"));
  EXPECT_FALSE(Done("clk_openstatuedoor"));
  rt.Call([&] { Impl().ScrollSubroom(); });
  rt.Settle(3);
  // The door is still closed: it opens first, then the wire goes in.
  EXPECT_FALSE(Drop("inv_wire", "obj_statuepieces_use_wire", 5));
  EXPECT_TRUE(Done("clk_openstatuedoor"));
  EXPECT_TRUE(Done("use_wire"));
  EXPECT_FALSE(rt.sound().IsPlaying(game::rm_square::kStatueEnv)) << "only the square's ambience is left";
  EXPECT_TRUE(rt.sound().IsPlaying(game::rm_square::kEnv));
  EXPECT_FALSE(O("spr_statuepieces_paper_2").Input()) << "the note waits for the mosaic";
  EXPECT_FALSE(Locked());
}

TEST_F(SquareCloseUpTest, CloseButtonOfTheScrollingStatueIsAboveItsScrollGates) {
  Open("zz_statuepieces");
  // Makes sure that a scroll gate takes input at this moment. Without one, the click below would
  // prove nothing about which of the two lies on top.
  ASSERT_TRUE(O("obj_int_frame_subroom_frame_gate_top").Input() || O("obj_int_frame_subroom_frame_gate_bot").Input());
  // A press that fell through to the scroll gate would scroll under the lock and keep it open.
  ASSERT_TRUE(Click("obj_int_frame_subroom_button"));
  rt.Settle(3);
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Locked());
}

TEST_F(SquareCloseUpTest, PaperScrolledIntoViewTakesItsClicksAboveTheScrollGate) {
  MarkDone({"use_tongs", "get_mosaic", "clk_openstatuedoor", "use_wire"});
  ReloadChapter();
  Open("zz_statuepieces");
  // The paper lies in the upper part of the statue; the frame's lower gate then leads back down.
  rt.Call([&] { Impl().ScrollSubroom(); });
  rt.Settle(3);
  // The same kind of check: the lower gate must be live, or the paper would have nothing to win
  // against.
  ASSERT_TRUE(O("obj_int_frame_subroom_frame_gate_bot").Input());
  ASSERT_TRUE(Click("spr_statuepieces_paper_2"));
  rt.Settle(2);
  EXPECT_TRUE(Done("clk_unravelstatuenote"));
  EXPECT_EQ(O("obj_statuepieces_background_2").Alpha(), 1) << "the note opens";
  // Closing the note hands over whatever is still on it, here both the button and the gate key.
  rt.Call([&] { Square().close_statue_note(); });
  rt.Settle(2);
  EXPECT_TRUE(Done("get_button1"));
  EXPECT_TRUE(Done("get_gatekey"));
  // A press that reached the gate would have scrolled the statue back down to 0.
  EXPECT_NE(O("obj_statuepieces_background").Y(), 0) << "no press fell through to the scroll gate";
}

// The small note, with the key and the button drawn on it, is the unrolled paper: neither the
// close-up nor the square shows it over the paper before the paper is unrolled.
TEST_F(SquareCloseUpTest, SmallNoteShowsOnlyOnceThePaperIsUnrolled) {
  MarkDone({"use_tongs", "get_mosaic", "clk_openstatuedoor", "use_wire"});
  ReloadChapter();
  Open("zz_statuepieces");
  rt.Call([&] { Impl().ScrollSubroom(); });
  rt.Settle(3);
  const std::vector<std::string> note = {"spr_statuepieces_note_small", "spr_statuepieces_note_key",
                                         "spr_statuepieces_note_button"};
  // The paper being drawn proves that the view is scrolled to the right part. The note's pieces
  // are then absent because of their state and not because they are out of view.
  ASSERT_TRUE(hud_clear::Drawn(rt.scene(), "spr_statuepieces_paper_2"));
  for (const std::string& piece : note) EXPECT_FALSE(hud_clear::Drawn(rt.scene(), piece)) << piece;
  // The square's two pieces are measured through their holders, since an object's own alpha can be
  // 1 while a holder at 0 hides it.
  for (const char* room : {"spr_square_statuepieces_key", "spr_square_statuepieces_button"})
    EXPECT_EQ(AlphaUpTheChain(rt.scene(), room), 0) << room;
  ASSERT_TRUE(Click("spr_statuepieces_paper_2"));
  rt.Settle(2);
  for (const std::string& piece : note) EXPECT_TRUE(hud_clear::Drawn(rt.scene(), piece)) << piece;
  for (const char* room : {"spr_square_statuepieces_key", "spr_square_statuepieces_button"})
    EXPECT_EQ(AlphaUpTheChain(rt.scene(), room), 1) << room;
}

TEST_F(SquareCloseUpTest, UnrolledNoteReopensAboveTheScrollGate) {
  // With clk_unravelstatuenote saved, the unrolled paper is a different object,
  // obj_statuepieces_paper_3, and that one reopens the note.
  MarkDone({"clk_openstatuedoor", "use_wire", "clk_unravelstatuenote"});
  ReloadChapter();
  Open("zz_statuepieces");
  rt.Call([&] { Impl().ScrollSubroom(); });
  rt.Settle(3);
  ASSERT_TRUE(Click("obj_statuepieces_paper_3"));
  rt.Settle(1);
  EXPECT_EQ(O("obj_statuepieces_background_2").Alpha(), 1);
  ASSERT_TRUE(Click("spr_statuepieces_gatekey"));
  rt.Settle(2);
  EXPECT_TRUE(Done("get_gatekey"));
}

// The note holds the gate key and the first button: the key alone leaves the gate, and the note
// left with its close-up gives the button too, as its own close does, and the gate goes.
TEST_F(SquareCloseUpTest, KeyAloneKeepsTheStatueGateUntilTheNoteIsLeft) {
  MarkDone({"clk_openstatuedoor", "use_wire", "clk_unravelstatuenote"});
  ReloadChapter();
  Open("zz_statuepieces");
  // The note is opened by a direct call, so this test needs no scrolling and does not depend on
  // the gates' order.
  rt.Call([&] { Square().open_statue_note(); });
  rt.Settle(1);
  ASSERT_TRUE(Click("spr_statuepieces_gatekey"));
  rt.Settle(2);
  EXPECT_TRUE(Done("get_gatekey"));
  // The two items are separate takes: the key's click must not bring the button along, or the gate
  // would go too early.
  EXPECT_FALSE(Done("get_button1"));
  EXPECT_TRUE(O("gzz_square_statuepieces").Visible());
  CloseUp();
  EXPECT_TRUE(Done("get_button1"));
  EXPECT_TRUE(InInventory("inv_button1"));
  EXPECT_FALSE(O("gzz_square_statuepieces").Visible());
}

TEST_F(SquareTutorialTest, StatuesFirstOpeningShowsTutorOne) {
  Open("zz_statuepieces");
  EXPECT_EQ(Impl().tutorial.current, "tutor_1");
  // The tutorial is answered before the close-up is left; the second opening must then find it
  // recorded.
  AnswerTutorial();
  CloseUp();
  Open("zz_statuepieces");
  EXPECT_TRUE(Done("tutor_1"));
}

TEST_F(SquareCloseUpTest, MosaicTakenForTheCourtyardsKnife) {
  // Called on the square's room object with no close-up open. The step has to work without one: it
  // is recorded, the mosaic goes to the bar and its piece leaves the statue in the square.
  rt.Call([&] { Square().get_mosaic(); });
  rt.Settle(2);
  EXPECT_TRUE(Done("get_mosaic"));
  EXPECT_TRUE(InInventory("inv_mosaic"));
  EXPECT_FALSE(Exists("spr_square_statuepieces_mosaic"));
}

}  // namespace
}  // namespace level1_test
