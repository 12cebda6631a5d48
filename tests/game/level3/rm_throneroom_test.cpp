// The throne room: its first visit, the throne's eagles, flower and star, the office door's keys
// and pliers, the showcase's cup, stardust, fragment, horse and key, the touches, Thorvald's
// appearance with his dialog and the code, and the room rebuilt from a save.
#include <string>
#include <vector>

#include "game/levels/level3/rm_throneroom/rm_throneroom.h"
#include "tests/game/level3/level3_fixture.h"

namespace level3_test {
namespace {

using Step = game::rm_throneroom::Dialog;

// The gates are room objects that lead into the close-ups. The tests ask Live for a gate that can
// still be used and Exists for one that is still in the scene at all, and the two can differ.
constexpr const char* kThroneGate = "gzz_throneroom_throne";
constexpr const char* kOfficeGate = "gzz_throneroom_officeroom";
constexpr const char* kShowcaseGate = "gzz_throneroom_lvl3showcase";
constexpr const char* kToOffice = "grm_throneroom_advisorsoffice";
constexpr const char* kDialog = "obj_throneroom_dialog_thorvald";
constexpr const char* kHand2 = "obj_throneroom_dialog_thorvald_hand_2";
constexpr const char* kContinue = "spr_character_dialog_continue";
constexpr const char* kSkip = "spr_character_dialog_skip";
// With the horse taken and this step not yet done, entering the room starts Thorvald's appearance.
// A save that already holds the step skips the appearance, so most tests past the horse list it.
constexpr const char* kAfterHorse = "opn_throneroomaftermechanichorse";
constexpr const char* kFirstVoice = "assets/levels/level3/rm_throneroom/audio/aud_kingandscott_voc";

// At and DialogStarted append these steps to every save they build. The first-visit test saves
// them alone, so that opn_throneroom is still open.
const std::vector<std::string> kRoad = {"beg_level3", "tutor_24",      "tutor_25",
                                        "tutor_26",   "opn_kingsroad", "clk_crownamulets"};
// The showcase opened and the picture used in the town house: the horse is held.
const std::vector<std::string> kHorseTaken = {"use_kingcup", "get_picturefragment3", "use_picturefragment",
                                              "get_mechanichorse"};

// Tests pick one of two entries: At for a room that has come to rest, or DialogStarted for the
// first frame of Thorvald's first phrase. CodeHeldOut then checks the state that each way out of
// the dialog has to reach.
class ThroneRoomTest : public Level3Test {
 protected:
  // Loads a save made of the given steps plus the road, enters the room, lets it come to rest and
  // closes any windows. The assertion at the end returns only from this helper, so a test goes on
  // running after it fails.
  void At(std::vector<std::string> done, bool visited = true) {
    done.insert(done.end(), kRoad.begin(), kRoad.end());
    if (visited) done.push_back("opn_throneroom");
    Saved(done, "rm_throneroom");
    Enter();
    rt.Settle(8);
    HideWindows();
    rt.Settle(2);
    ASSERT_EQ(C().GetCurrentRoom(), "rm_throneroom");
  }
  game::rm_throneroom& Room() { return *rt.modules().Get<game::rm_throneroom>("rm_throneroom"); }
  // Drops an item the caller has already put in the bar, then runs the clock so the step can play.
  // The result says only whether the drop was delivered; whether the room accepted the item shows
  // in Done, Wrong or InBar.
  bool Use(const std::string& item, const std::string& target, double seconds = 3) {
    const bool ok = Drop(item, target) == rt::Delivery::Delivered;
    rt.Advance(seconds);
    return ok;
  }
  bool InterfaceInput() { return O("interface_root").Input(); }
  // Counts over the device's whole request list, so a later check that still finds 1 proves that
  // nothing was asked in between.
  int Ratings() {
    int n = 0;
    for (const auto& r : rt.device().requests) n += r == "rating";
    return n;
  }
  // Thorvald's appearance played through: the dialog's first phrase has begun.
  void DialogStarted() {
    // The horse is taken but its follow-up step is left out, so entry starts the appearance. At is
    // not used because its ten seconds of settling would run on into the dialog.
    std::vector<std::string> done = kHorseTaken;
    done.insert(done.end(), kRoad.begin(), kRoad.end());
    done.push_back("opn_throneroom");
    Saved(done, "rm_throneroom");
    Enter();
    // Advances frame by frame, for at most 600 frames or ten seconds, and stops on the first frame
    // that shows Phrase1. The timings in the dialog tests count from here, so a coarser step would
    // shift their narrow windows.
    for (int i = 0; i < 600 && Room().DialogStep() != Step::Phrase1; ++i) rt.Advance(1.0 / 60);
    ASSERT_EQ(Room().DialogStep(), Step::Phrase1);
    HideWindows();
  }
  // The room once Thorvald's dialog is over: he holds out the code.
  void CodeHeldOut() {
    // Thorvald has to stay in the room with only the second hand showing and pressable, the first
    // hand and the first lipsync video gone, and both the interface and the lock released. The
    // saved current_dialog still names him, which lets a later load bring him back.
    EXPECT_TRUE(Exists(kDialog));
    EXPECT_EQ(O(kDialog).Parent(), "rm_throneroom");
    EXPECT_DOUBLE_EQ(O(kHand2).Alpha(), 1);
    EXPECT_TRUE(rt.scene().TakesInput(kHand2));
    EXPECT_FALSE(Exists("spr_throneroom_dialog_thorvald_hand_1"));
    EXPECT_FALSE(Exists("vid_throneroom_dialog_thorvald_lipsync1"));
    EXPECT_EQ(rt::Str(rt.State()["current_dialog"]), kDialog);
    EXPECT_TRUE(InterfaceInput());
    EXPECT_FALSE(Locked());
  }
};

// ------------------------------------------------------------------------------ the room

TEST_F(ThroneRoomTest, TheFirstVisitPlaysOnceOpensTheMapAndSetsTheTask) {
  Saved(kRoad, "rm_throneroom");
  Enter();
  rt.Advance(1);
  // The step counts as done while the video is still running, so its completion alone does not
  // show that the visit has finished playing.
  EXPECT_TRUE(Done("opn_throneroom"));
  EXPECT_TRUE(Impl().video_inprogress);
  EXPECT_EQ(Plays(kFirstVoice), 1);
  rt.Settle(14);
  EXPECT_EQ(BarText(), "bbt_throneroom_open");
  EXPECT_EQ(O("rm_throneroom").GetColor().r, 1);
  EXPECT_EQ(G().map_rooms.at("rm_throneroom")[0], 1);
  EXPECT_EQ(rt::Num(rt.State()["global_task_first"]), 13);
  EXPECT_FALSE(Locked());
  HideWindows();
  // The second entry has the step done, so no video starts. The voice count is 0 here, not 1,
  // because it covers only what has played since this entry.
  Enter();
  rt.Settle(5);
  EXPECT_FALSE(Impl().video_inprogress);
  EXPECT_EQ(Plays(kFirstVoice), 0);
  EXPECT_EQ(O("rm_throneroom").GetColor().r, 1);
}

TEST_F(ThroneRoomTest, AnItemOnItsCloseUpsGateOpensItAndElsewhereIsAWrongUse) {
  At({});
  // Each row is an item, the object it is dropped on and the close-up expected to open; an empty
  // name means a wrong use. For example, the first eagle opens the throne, while the second eagle
  // on the showcase opens nothing. The last row uses a road gate, which has no close-up behind it.
  ExpectGateDrops({{"inv_goldeneagle1", kThroneGate, "zz_throne"},
                   {"inv_goldeneagle2", kShowcaseGate, ""},
                   {"inv_pliers", kOfficeGate, "zz_officeroom"},
                   {"inv_pliers", kThroneGate, ""},
                   {"inv_kingcup", kShowcaseGate, "zz_lvl3showcase"},
                   {"inv_mechanichorse", kShowcaseGate, "zz_lvl3showcase"},
                   {"inv_mechanichorse", "grm_throneroom_kingsroad", ""}});
}

// The eagles in either order: the first only shows, the second moves the cover off the star.
class ThroneEaglesTest : public ThroneRoomTest, public ::testing::WithParamInterface<int> {};

TEST_P(ThroneEaglesTest, OnlyTheSecondEagleFreesTheStar) {
  // Subtracting from 3 gives the other eagle: 1 leads to 2, and 2 leads to 1.
  const int first = GetParam(), second = 3 - first;
  At({});
  Zoom("zz_throne");
  for (int n : {first, second}) Give("inv_goldeneagle" + std::to_string(n));
  rt.Settle(3);
  const std::string one = std::to_string(first), two = std::to_string(second);
  Drop("inv_goldeneagle" + one, "obj_throne_use_goldeneagle" + one);
  // The first eagle's lock is short: it still holds at 0.2 s and is gone by 0.4 s. The cover must
  // not have moved and the star must stay out of reach.
  rt.Advance(0.2);
  EXPECT_TRUE(Locked());
  rt.Advance(0.2);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("use_goldeneagle" + one));
  EXPECT_FALSE(rt.scene().TakesInput("spr_throne_lvl3star"));
  EXPECT_DOUBLE_EQ(O("anm_throne_cover_touch").Pos().y, 0);
  Drop("inv_goldeneagle" + two, "obj_throne_use_goldeneagle" + two);
  // The second eagle holds the lock for longer because the cover has to slide away first. It is
  // still locked at 1.0 s and free by 1.7 s, and only then does the star take input, with the
  // cover at its final offset of 8, -79.
  rt.Advance(1.0);
  EXPECT_TRUE(Locked()) << "the cover still moves";
  EXPECT_FALSE(rt.scene().TakesInput("spr_throne_lvl3star"));
  rt.Advance(0.7);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(rt.scene().TakesInput("spr_throne_lvl3star"));
  EXPECT_DOUBLE_EQ(O("anm_throne_cover_touch").Pos().x, 8);
  EXPECT_DOUBLE_EQ(O("anm_throne_cover_touch").Pos().y, -79);
  EXPECT_FALSE(InBar("inv_goldeneagle1"));
  EXPECT_FALSE(InBar("inv_goldeneagle2"));
  EXPECT_DOUBLE_EQ(O("spr_throneroom_throne_eagle_" + one).Alpha(), 1);
  EXPECT_DOUBLE_EQ(O("spr_throneroom_throne_eagle_" + two).Alpha(), 1);
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, ThroneEaglesTest, ::testing::Values(1, 2));

// ------------------------------------------------------------------------------ early orders

// A close-up's gate goes only with the last thing on the road behind it, whichever comes first.
struct TakeOrder {
  const char* name;
  // The steps done before the test, chosen so that exactly the two takes under test are left
  // behind the gate.
  std::vector<std::string> done;
  const char* zz;
  const char* gate;
  const char* first;
  const char* second;
  const char* item;  // what the second take puts in the bar
};

class ThroneTakeOrderTest : public ThroneRoomTest, public ::testing::WithParamInterface<TakeOrder> {};

// The first take must leave a way back to the second, and the second must close the close-up and
// retire the gate. A gate hidden too early would leave an item that can no longer be collected.
TEST_P(ThroneTakeOrderTest, NothingIsStrandedBehindAClosedCloseUp) {
  const TakeOrder& c = GetParam();
  At(c.done);
  Zoom(c.zz);
  EXPECT_TRUE(ClickFor(c.first, 30));
  rt.Settle(5);
  EXPECT_FALSE(Locked());
  // The first take may or may not close the close-up by itself, so the test leaves it only if it
  // is still open.
  if (!C().GetCurrentSubRoom().empty()) Unzoom();
  ASSERT_TRUE(Live(c.gate)) << c.second << " stays reachable";
  // The way back is a press on the gate itself, which proves that it still leads in and not merely
  // that it is visible.
  Tap(c.gate);
  rt.Settle(5);
  ASSERT_EQ(C().GetCurrentSubRoom(), c.zz);
  EXPECT_TRUE(ClickFor(c.second, 30));
  rt.Settle(5);
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Live(c.gate));
  EXPECT_TRUE(InBar(c.item));
}

// The cup, the fragment and the horse are already dealt with, so only the key and the stardust
// remain inside.
const std::vector<std::string> kShowcaseOpen = {"use_kingcup",         "get_picturefragment3",
                                                "use_picturefragment", "get_mechanichorse",
                                                kAfterHorse,           "use_mechanichorse"};

// Both pairs are listed in both orders. The throne cases start with both eagles placed, since the
// star takes no input until then.
INSTANTIATE_TEST_SUITE_P(
    Orders, ThroneTakeOrderTest,
    ::testing::Values(TakeOrder{"StarThenFlower",
                                {"use_goldeneagle1", "use_goldeneagle2"},
                                "zz_throne",
                                kThroneGate,
                                "spr_throne_lvl3star",
                                "spr_throne_mourningflower",
                                "inv_mourningflower"},
                      TakeOrder{"FlowerThenStar",
                                {"use_goldeneagle1", "use_goldeneagle2"},
                                "zz_throne",
                                kThroneGate,
                                "spr_throne_mourningflower",
                                "spr_throne_lvl3star",
                                "inv_lvl3star"},
                      TakeOrder{"KeyThenStardust", kShowcaseOpen, "zz_lvl3showcase", kShowcaseGate,
                                "spr_lvl3showcase_thorvaldskey", "spr_lvl3showcase_stardust", "inv_stardust"},
                      TakeOrder{"StardustThenKey", kShowcaseOpen, "zz_lvl3showcase", kShowcaseGate,
                                "spr_lvl3showcase_stardust", "spr_lvl3showcase_thorvaldskey", "inv_thorvaldskey"}),
    [](const ::testing::TestParamInfo<TakeOrder>& i) { return std::string(i.param.name); });

// The pliers before the keys' click would take the door and the keys in it with them.
TEST_F(ThroneRoomTest, ThePliersWaitForTheKeysClickAndThenOpenTheOffice) {
  At({});
  Zoom("zz_officeroom");
  Give("inv_pliers");
  rt.Settle(3);
  // The refused drop must leave the pliers in the bar, because the same pliers are needed again
  // after the keys are taken.
  Use("inv_pliers", "obj_officeroom_use_pliers");
  EXPECT_TRUE(Wrong());
  EXPECT_FALSE(Done("use_pliers"));
  EXPECT_TRUE(InBar("inv_pliers"));
  // A single press completes two steps, the click and the take, and the place for the pliers takes
  // input only afterwards.
  Tap("obj_officeroom_clk_bunchofkeys");
  EXPECT_TRUE(Locked());
  rt.Settle(5);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("clk_bunchofkeys"));
  EXPECT_TRUE(Done("get_bunchofkeys"));
  EXPECT_TRUE(InBar("inv_bunchofkeys"));
  EXPECT_DOUBLE_EQ(O("inv_bagofchemicals_star_light").Alpha(), 1);
  EXPECT_TRUE(rt.scene().TakesInput("obj_officeroom_use_pliers"));
  // Opening the door closes the close-up and deletes its gate, and the passage to the office takes
  // over.
  Use("inv_pliers", "obj_officeroom_use_pliers", 5);
  EXPECT_TRUE(Done("use_pliers"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists(kOfficeGate));
  EXPECT_TRUE(Live(kToOffice));
  EXPECT_EQ(rt::Str(O(kToOffice).Data("room")), "rm_advisorsoffice");
}

// After the cup the stardust, the fragment and the horse's place take input together; the horse
// opens the box on the key.
TEST_F(ThroneRoomTest, TheCupOpensTheShowcaseAndTheHorseTheBox) {
  // The horse is held and Thorvald's scene is finished. With get_code done he is not waiting with
  // the code, a state in which he refuses every item use.
  At({"get_mechanichorse", kAfterHorse, "get_code"});
  Zoom("zz_lvl3showcase");
  Give("inv_mechanichorse");
  Give("inv_kingcup");
  rt.Settle(3);
  // The horse is tried before the cup. The refusal has to keep it in the bar, since the same item
  // is dropped again further down.
  Use("inv_mechanichorse", "obj_lvl3showcase_use_mechanichorse");
  EXPECT_FALSE(Done("use_mechanichorse")) << "the showcase is still closed";
  rt.Settle(4);
  // Half a second is short enough to catch the lock while the showcase is still opening.
  Use("inv_kingcup", "obj_lvl3showcase_use_kingcup", 0.5);
  EXPECT_TRUE(Locked());
  rt.Settle(5);
  EXPECT_FALSE(Locked());
  for (const char* o :
       {"spr_lvl3showcase_stardust", "spr_lvl3showcase_picturefragment34", "obj_lvl3showcase_use_mechanichorse"})
    EXPECT_TRUE(rt.scene().TakesInput(o)) << o;
  EXPECT_FALSE(rt.scene().TakesInput("spr_lvl3showcase_thorvaldskey"));
  EXPECT_TRUE(ClickFor("spr_lvl3showcase_picturefragment34", 30));
  EXPECT_TRUE(Done("get_picturefragment3"));
  EXPECT_TRUE(InBar("inv_picturefragment"));
  rt.Settle(3);
  EXPECT_DOUBLE_EQ(O("inv_picturefragment3").Alpha(), 1);
  Use("inv_mechanichorse", "obj_lvl3showcase_use_mechanichorse", 1.2);
  EXPECT_TRUE(Done("use_mechanichorse"));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(rt.scene().TakesInput("spr_lvl3showcase_thorvaldskey"));
  EXPECT_FALSE(Exists("anm_lvl3showcase_box_touch"));
  EXPECT_TRUE(ClickFor("spr_lvl3showcase_thorvaldskey", 30));
  // Taking the key closes the close-up although the stardust is still inside, so the gate has to
  // survive and lead back in.
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_EQ(G().map_rooms.at("rm_throneroom")[1], 1);
  EXPECT_TRUE(Live(kShowcaseGate)) << "the stardust is still inside";
}

// A touch locks until its animation ends; once the step that spends it has deleted the animation,
// a touch that still comes locks nothing.
struct TouchCase {
  const char* name;
  void (game::rm_throneroom::*touch)();
  // The steps whose completion deletes the touch's animation; the box needs the showcase opened
  // first, so it lists two.
  std::vector<std::string> spent;
};

class ThroneTouchTest : public ThroneRoomTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(ThroneTouchTest, ATouchNeverWaitsForAGoneAnimation) {
  const TouchCase& c = GetParam();
  At({});
  // The touch is called directly on the room, because after the step is spent there may be nothing
  // left to press.
  rt.Call([&] { (Room().*c.touch)(); });
  EXPECT_TRUE(Locked());
  rt.Settle(3);
  EXPECT_FALSE(Locked());
  // The room is loaded again with the animation gone. A lock that waited for its end would never
  // be released, so the same call must not lock at all.
  At(c.spent);
  rt.Call([&] { (Room().*c.touch)(); });
  EXPECT_FALSE(Locked());
}

INSTANTIATE_TEST_SUITE_P(
    Touches, ThroneTouchTest,
    ::testing::Values(TouchCase{"StuckKey", &game::rm_throneroom::touch_stuck_key, {"clk_bunchofkeys", "use_pliers"}},
                      TouchCase{"Showcase", &game::rm_throneroom::touch_showcase, {"use_kingcup"}},
                      TouchCase{"Box", &game::rm_throneroom::touch_showcase_box, {"use_kingcup", "use_mechanichorse"}}),
    [](const ::testing::TestParamInfo<TouchCase>& i) { return std::string(i.param.name); });

// ------------------------------------------------------------------------------ Thorvald

TEST_F(ThroneRoomTest, WithoutPressesTheDialogLastsItsFullTimeAndLeavesTheCodeHeldOut) {
  DialogStarted();
  EXPECT_FALSE(InterfaceInput());
  EXPECT_EQ(rt::Str(rt.State()["current_dialog"]), kDialog);
  EXPECT_TRUE(Done(kAfterHorse));
  // The first phrase ends between 10.6 s and 10.8 s, the second is running by 11.3 s, the closing
  // has begun by 17.3 s and the dialog is over by 17.8 s. The skip moments and the waits in later
  // tests rely on these figures.
  rt.Advance(10.6);
  EXPECT_EQ(Room().DialogStep(), Step::Phrase1);
  rt.Advance(0.2);
  EXPECT_EQ(Room().DialogStep(), Step::Handover);
  rt.Advance(0.5);
  EXPECT_EQ(Room().DialogStep(), Step::Phrase2);
  EXPECT_EQ(Room().dlg_lipsync, "vid_throneroom_dialog_thorvald_lipsync2");
  rt.Advance(6);
  EXPECT_EQ(Room().DialogStep(), Step::Closing);
  rt.Advance(0.5);
  EXPECT_EQ(Room().DialogStep(), Step::Ended);
  rt.Settle(3);
  CodeHeldOut();
}

TEST_F(ThroneRoomTest, ContinueSkipsEachPhraseAndTheHandFadesComeWithTheSecond) {
  DialogStarted();
  rt.Settle(1);  // the bar has slid in
  Tap(kContinue);
  // Continue goes straight from the first phrase to the second without stopping at Handover, so
  // the change of hands has to happen during the second phrase; by 0.6 s the second hand is fully
  // shown.
  EXPECT_EQ(Room().DialogStep(), Step::Phrase2);
  rt.Advance(0.6);
  EXPECT_DOUBLE_EQ(O(kHand2).Alpha(), 1);
  Tap(kContinue);
  EXPECT_EQ(Room().DialogStep(), Step::Closing);
  rt.Advance(0.6);
  EXPECT_EQ(Room().DialogStep(), Step::Ended);
  rt.Settle(3);
  CodeHeldOut();
}

// A skip at any moment ends the dialog 0.5 s later, once.
class ThroneSkipTest : public ThroneRoomTest, public ::testing::WithParamInterface<double> {};

TEST_P(ThroneSkipTest, ASkipEndsTheDialogHalfASecondLater) {
  DialogStarted();
  rt.Advance(GetParam());
  Tap(kSkip);
  EXPECT_EQ(Room().DialogStep(), Step::Skipping);
  EXPECT_TRUE(Locked());
  // The step is still Skipping at 0.4 s and has ended by 0.6 s, which brackets the half second.
  rt.Advance(0.4);
  EXPECT_EQ(Room().DialogStep(), Step::Skipping);
  rt.Advance(0.2);
  EXPECT_EQ(Room().DialogStep(), Step::Ended);
  // Presses that come after the end must not restart the dialog or move its step.
  Tap(kContinue);
  Tap(kSkip);
  rt.Settle(3);
  EXPECT_EQ(Room().DialogStep(), Step::Ended);
  CodeHeldOut();
}

// In the first phrase, during the hand-over and in the second phrase.
INSTANTIATE_TEST_SUITE_P(Moments, ThroneSkipTest, ::testing::Values(1.0, 10.9, 13.0));

TEST_F(ThroneRoomTest, TheCodeIsTakenOnceClearsTheDialogAndAsksForARating) {
  DialogStarted();
  // Twenty seconds outlast the dialog, which runs for less than 17.8 s without presses.
  rt.Settle(20);
  CodeHeldOut();
  // Thorvald waits with the code: every item use is refused.
  Give("inv_goldeneagle1");
  rt.Settle(3);
  // The same drop opens the throne's close-up when Thorvald is not waiting, so the refusal here
  // comes from him and not from the gate.
  Use("inv_goldeneagle1", kThroneGate);
  EXPECT_TRUE(Wrong());
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  Tap(kHand2);
  // The second press lands during the lock and must add nothing: the rating count below stays at
  // 1.
  Tap(kHand2);
  EXPECT_TRUE(Done("get_code"));
  EXPECT_TRUE(InBar("inv_code"));
  // The saved dialog name is cleared at once, while Thorvald himself is removed only after the
  // lock has run out. A load in between therefore does not bring him back.
  EXPECT_EQ(rt::Str(rt.State()["current_dialog"]), "");
  EXPECT_TRUE(Locked());
  rt.Settle(3);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists(kDialog));
  EXPECT_EQ(Ratings(), 1);
  // Rebuilt from the save, the code is not offered again and no rating is asked.
  HideWindows();
  Enter();
  rt.Settle(5);
  EXPECT_FALSE(Exists(kDialog));
  EXPECT_EQ(Ratings(), 1);
}

// Leaving by the road gate while Thorvald speaks ends his dialog there: nothing of it runs in the
// other room, the interface takes input, and back in the room he holds out the code.
TEST_F(ThroneRoomTest, LeavingMidDialogEndsItAtOnce) {
  DialogStarted();
  rt.Advance(3);
  rt.Call([&] { Cmn().GotoRoom("rm_wingswishstreet"); });
  rt.Settle(3);
  EXPECT_EQ(Room().DialogStep(), Step::Ended);
  EXPECT_TRUE(InterfaceInput());
  EXPECT_FALSE(Locked());
  // At 3 s into the dialog less than 15 s of it remained, so a timer left running would have shown
  // the second phrase within this wait.
  rt.Advance(20);
  EXPECT_NE(BarText(), "bbt_dlg_thorvald_phrase_2");
  rt.Call([&] { Cmn().GotoRoom("rm_throneroom"); });
  rt.Settle(5);
  CodeHeldOut();
}

// A level load during the appearance or the dialog plays neither again: Thorvald holds out the code.
TEST_F(ThroneRoomTest, ALoadDuringTheDialogShowsThorvaldWithTheCode) {
  // The saved name, together with the finished appearance step and no get_code, is what makes the
  // load show Thorvald. DialogStep stays None because the phrases are never started.
  rt.State()["current_dialog"] = kDialog;
  std::vector<std::string> done = kHorseTaken;
  done.push_back(kAfterHorse);
  At(done);
  EXPECT_FALSE(Impl().video_inprogress);
  EXPECT_EQ(Room().DialogStep(), Step::None);
  CodeHeldOut();
}

// ------------------------------------------------------------------------------ the save

TEST_F(ThroneRoomTest, EveryStepDoneRebuildsTheRoomAsPlayed) {
  // The list holds every step of the room, so the load has to end in the same scene as play does,
  // whatever order the steps were played in.
  At({"use_goldeneagle1", "use_goldeneagle2", "get_mourningflower", "get_lvl3star", "clk_bunchofkeys",
      "get_bunchofkeys", "use_pliers", "use_kingcup", "get_stardust", "get_picturefragment3", "use_picturefragment",
      "get_mechanichorse", "use_mechanichorse", "get_thorvaldskey", kAfterHorse, "get_code"});
  EXPECT_FALSE(Exists(kThroneGate));
  EXPECT_FALSE(Exists(kOfficeGate));
  // The showcase gate is only checked as not live, whereas the throne and office gates must be
  // gone from the scene.
  EXPECT_FALSE(Live(kShowcaseGate));
  EXPECT_TRUE(Live(kToOffice));
  EXPECT_FALSE(Exists(kDialog));
  EXPECT_DOUBLE_EQ(O("spr_throneroom_throne_cover").Pos().x, 669);
  EXPECT_DOUBLE_EQ(O("spr_throneroom_case_open").Alpha(), 1);
  EXPECT_FALSE(Exists("spr_throneroom_case_key"));
  for (const char* item :
       {"inv_mourningflower", "inv_lvl3star", "inv_stardust", "inv_thorvaldskey", "inv_code", "inv_bunchofkeys"})
    EXPECT_TRUE(InBar(item)) << item;
  // Items spent on a step must not come back when that step is replayed from the save.
  for (const char* item : {"inv_goldeneagle1", "inv_goldeneagle2", "inv_pliers", "inv_kingcup"})
    EXPECT_FALSE(InBar(item)) << item;
}

TEST_F(ThroneRoomTest, ASavedDialogThatHadEndedIsCleared) {
  // Compared with the load during the dialog, the only difference is that get_code is done, and
  // that alone must clear the stale name and keep Thorvald away.
  rt.State()["current_dialog"] = kDialog;
  std::vector<std::string> done = kHorseTaken;
  done.insert(done.end(), {kAfterHorse, "get_code"});
  At(done);
  EXPECT_EQ(rt::Str(rt.State()["current_dialog"]), "");
  EXPECT_FALSE(Exists(kDialog));
}

}  // namespace
}  // namespace level3_test
