// The street: its first visit and water vision, the rucksack with the diary, the note and Scott's
// note, the kitten and the cat amulet, the jack, the valve and the umbrella, the touch remarks,
// tutorial 17 and the replay of done steps at a level load.
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/interface/int_map_impl.h"
#include "game/levels/level1/rm_street/rm_street.h"
#include "tests/game/level1/level1_fixture.h"

namespace level1_test {
namespace {

// Plays the street from made-up saves and checks its steps in the room, its close-ups and the item
// bar. Start writes a save with chosen steps done and enters it; a test then opens a close-up with
// Zoom and works it with Click, Use or Drop, and reads back the progress marks, the bar, the lock
// and the scene. Items a step needs are handed over with Give after the entry. The progress marks
// are shared by all of this: which ones the save holds decides whether the first visit, the water
// vision or a tutorial plays on entry.
class StreetTest : public Level1RoomTest {
 protected:
  StreetTest() {
    click_frames = 5;
    use_frames = 5;
  }
  // The street entered from a save, its first visit over unless `first` is set.
  void Start(const std::vector<std::string>& done = {}, bool first = false) {
    // The list begins with what the street takes for granted, then adds the test's own steps:
    // Start({"get_jack"}) saves beg_level1, tutor_enable, opn_street and get_jack.
    std::vector<std::string> all = {"beg_level1", "tutor_enable"};
    if (!first) all.push_back("opn_street");
    all.insert(all.end(), done.begin(), done.end());
    Saved(all, "rm_street");
    Enter();
    rt.Settle(3);
    ASSERT_EQ(C().GetCurrentRoom(), "rm_street");
  }
  // Returns the count held by the item's entry in the bar, or 0 when there is no entry. A step
  // that gave its item twice would show as 2, which InBar alone can't tell.
  int Count(const std::string& item) {
    for (const auto& e : Bar().Objects())
      if (e.name == item) return e.count;
    return 0;
  }
  // The record's field at index 2 is the number of tasks left in the street, 0 once they are done;
  // the tests read index 0 as 1 after the street has been visited.
  int TasksLeft() { return G().map_rooms["rm_street"][2]; }
  // The house's razor use cuts the rucksack open; its handlers belong to the house module.
  void RazorCut() {
    O("spr_runawaysstuff_opener").SetInput(true);
    O("obj_runawaysstuff_clk_unravelnote").SetInput(true);
  }
};

TEST_F(StreetTest, FirstVisitHidesTheInterfaceDuringItsVideo) {
  // Start would mark opn_street and land in the street at once, so this save stands in the square
  // and the street is reached by GotoRoom, which shows the passage itself.
  Saved({"beg_level1", "tutor_enable"}, "rm_square");
  Enter();
  rt.Settle(3);
  rt.Call([&] { Cmn().GotoRoom("rm_street"); });
  // Two steps of 0.6 seconds look at two moments: the passage, still locked, and then the video,
  // where the lock is gone but the room is still dark.
  rt.Advance(0.6);
  EXPECT_TRUE(Locked()) << "dark and locked from PreOpen";
  rt.Advance(0.6);
  EXPECT_TRUE(Done("opn_street"));
  EXPECT_EQ(O("rm_street").GetColor().r, 0);
  EXPECT_TRUE(Played("assets/levels/level1/rm_street/audio/aud_disappearence_mus"));
  EXPECT_FALSE(Locked());
  rt.Settle(20);
  EXPECT_EQ(O("rm_street").GetColor().r, 1);
  EXPECT_EQ(BarText(), "bbt_street_after_disappearence_vid");
  EXPECT_EQ(G().map_rooms["rm_street"][0], 1);
  EXPECT_FALSE(Done("opn_streetvision")) << "no vision before the valve";
}

// The parameter is the order of the two takes, given as the name endings that follow
// "spr_runawaysstuff_".
class StreetTakeOrder : public StreetTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(StreetTakeOrder, GunAndMatchesBringOutTheRazorPlaceWithTheSecondTake) {
  const auto [first, second] = GetParam();
  // Having tutor_17 done keeps the diary's tutorial from coming up between the clicks below.
  Start({"tutor_17"});
  Zoom("zz_runawaysstuff");
  EXPECT_FALSE(Click("spr_runawaysstuff_gun")) << "the gun waits for the diary";
  EXPECT_TRUE(Click("spr_runawaysstuff_hodiary"));
  EXPECT_TRUE(InBar("inv_hodiary"));
  EXPECT_TRUE(Click(std::string("spr_runawaysstuff_") + first));
  EXPECT_FALSE(O("obj_runawaysstuff_use_razor").Input());
  EXPECT_TRUE(Click(std::string("spr_runawaysstuff_") + second));
  EXPECT_TRUE(O("obj_runawaysstuff_use_razor").Input());
  EXPECT_EQ(O("obj_runawaysstuff_use_razor").Alpha(), 1);
  EXPECT_TRUE(InBar("inv_gun") && InBar("inv_matches"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_runawaysstuff");
  EXPECT_FALSE(Exists("spr_street_rucksack_gun"));
}

// Both orders are run because the razor place must wait for the second take, whichever it is:
// after the gun alone it is still off, and so it is after the matches alone.
INSTANTIATE_TEST_SUITE_P(Orders, StreetTakeOrder,
                         ::testing::Values(std::make_pair("gun", "matches"), std::make_pair("matches", "gun")));

TEST_F(StreetTest, DiaryTutorialComesASecondLaterWhereverThePlayerIs) {
  Start();
  Zoom("zz_runawaysstuff");
  EXPECT_TRUE(Click("spr_runawaysstuff_hodiary"));
  // The close-up is closed before the tutorial's delay has run out, so the timer has to outlive
  // the close-up it was started from.
  rt.Call([&] { C().CloseSubRoom(); });
  rt.Settle(2);
  EXPECT_EQ(Impl().tutorial.current, "tutor_17");
  EXPECT_EQ(O("tmr_street_timer").Parent(), "rm_street") << "the timer is back under the room";
  EXPECT_FALSE(Bar().GetAutohide());
  EXPECT_EQ(O("obj_tutorial_tutor_17_1").Y(), 726);
}

TEST_F(StreetTest, NoteUnrollsInTwoClicksAndScottsNoteGivesTheBadgeWhenPutAway) {
  // Neither get_opener nor get_badge is marked, so both things still lie in the rucksack, and the
  // close-up may close only when the second of them is taken.
  Start({"get_hodiary", "get_gun", "get_matches", "use_razorstreet"});
  Zoom("zz_runawaysstuff");
  RazorCut();
  // The same place is clicked twice. The first click removes the rolled note's first look and
  // leaves the place on; the second deletes the place and turns on the open note.
  EXPECT_TRUE(Click("obj_runawaysstuff_clk_unravelnote"));
  EXPECT_TRUE(Done("clk_unravelnote1"));
  EXPECT_FALSE(Exists("spr_runawaysstuff_note_1"));
  EXPECT_TRUE(Click("obj_runawaysstuff_clk_unravelnote"));
  EXPECT_TRUE(Done("clk_unravelnote2"));
  EXPECT_FALSE(Exists("obj_runawaysstuff_clk_unravelnote"));
  EXPECT_TRUE(O("obj_runawaysstuff_note_3").Input());

  EXPECT_TRUE(Click("spr_runawaysstuff_opener"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_runawaysstuff") << "the badge is still there";

  // Press and Release are sent directly so that the music can be checked before any time passes;
  // the reading itself is checked after the wait.
  rt.input().Press("obj_runawaysstuff_note_3");
  rt.input().Release("obj_runawaysstuff_note_3");
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_tarn8_9_mus"));
  rt.Settle(3);
  EXPECT_TRUE(Done("clk_unravelnote3"));
  EXPECT_EQ(Impl().GetCurrentNote(), "obj_runawaysstuff_note");
  EXPECT_EQ(rt.State()["map_diary_notes"]["std"].dump(), rt::Value({2, 3, 4}).dump());
  EXPECT_TRUE(O("spr_runawaysstuff_badge").Input());
  // Each page passes the input on to the next one, and the click on the third puts the note away,
  // which also takes the badge.
  EXPECT_TRUE(Click("spr_runawaysstuff_note_page_1"));
  EXPECT_FALSE(O("spr_runawaysstuff_note_page_1").Input());
  EXPECT_TRUE(O("spr_runawaysstuff_note_page_2").Input());
  EXPECT_TRUE(Click("spr_runawaysstuff_note_page_2"));
  EXPECT_TRUE(Click("spr_runawaysstuff_note_page_3"));
  EXPECT_TRUE(Done("get_badge"));
  EXPECT_TRUE(InBar("inv_badge"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "") << "opener and badge taken: the rucksack is empty";
  EXPECT_FALSE(O("gzz_street_runawaysstuff").Visible());
  EXPECT_EQ(Impl().GetCurrentNote(), "");
  EXPECT_FALSE(Locked());
}

TEST_F(StreetTest, ReadingTheNoteAgainPutsPageOneOnTopWithoutMusicOrPages) {
  Start({"get_hodiary", "get_gun", "get_matches", "use_razorstreet", "clk_unravelnote1", "clk_unravelnote2",
         "clk_unravelnote3", "get_badge"});
  Zoom("zz_runawaysstuff");
  // The diary's pages are noted before the reading and compared after it, so a second entry of the
  // same pages would show.
  const auto pages = rt.State()["map_diary_notes"]["std"].dump();
  EXPECT_TRUE(Click("obj_runawaysstuff_note_3"));
  EXPECT_FALSE(rt.sound().IsPlaying("assets/levels/common/audio/aud_tarn8_9_mus"));
  for (const char* page :
       {"spr_runawaysstuff_note_page_1", "spr_runawaysstuff_note_page_2", "spr_runawaysstuff_note_page_3"})
    EXPECT_TRUE(Click(page)) << page;
  EXPECT_EQ(Impl().GetCurrentNote(), "") << "the badge is taken: putting the note away only hides it";
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_runawaysstuff");
  // The second reading starts after all three pages were turned, so page one has to get back both
  // its look and its input, and page two has to lose its input.
  EXPECT_TRUE(Click("obj_runawaysstuff_note_3"));
  EXPECT_EQ(O("spr_runawaysstuff_note_page_1").Alpha(), 1);
  EXPECT_TRUE(O("spr_runawaysstuff_note_page_1").Input());
  EXPECT_FALSE(O("spr_runawaysstuff_note_page_2").Input());
  EXPECT_EQ(rt.State()["map_diary_notes"]["std"].dump(), pages);
  // Closing the close-up with the note shown hides it at once.
  rt.Call([&] { C().CloseSubRoom(); });
  rt.Settle(2);
  EXPECT_EQ(Impl().GetCurrentNote(), "");
}

TEST_F(StreetTest, KittenInTheBasketComesWithTheCatAmuletOnce) {
  Start({"get_catsbasket"});
  Give("inv_catsbasket");
  rt.Settle(2);
  Use("inv_catsbasket", "gzz_street_garbagecan");
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_garbagecan");
  EXPECT_FALSE(Done("use_catsbasket"));
  // Inside the close-up a drop beside the place counts as wrong, and the basket has to stay in the
  // bar, since the next drop needs it.
  Use("inv_catsbasket", "spr_garbagecan_amuletcat");
  EXPECT_TRUE(Wrong());
  Drop("inv_catsbasket", "obj_garbagecan_use_catsbasket");
  EXPECT_FALSE(InBar("inv_catsbasket")) << "the basket leaves first";
  EXPECT_TRUE(Exists("obj_garbagecan_use_catsbasket")) << "the place goes after the fade";
  rt.Settle(5);
  EXPECT_TRUE(Done("use_catsbasket"));
  EXPECT_FALSE(Exists("obj_garbagecan_use_catsbasket"));
  EXPECT_TRUE(O("obj_garbagecan_basket").Input());

  // One click makes two takes, the kitten and the amulet, and with them the street's last task is
  // done, its gate is deleted and the close-up closes.
  EXPECT_TRUE(Click("obj_garbagecan_basket"));
  EXPECT_TRUE(Done("get_kitten"));
  EXPECT_TRUE(Done("get_amuletcat"));
  EXPECT_EQ(Count("inv_kitten"), 1);
  EXPECT_EQ(Count("inv_amuletcat"), 1);
  EXPECT_EQ(TasksLeft(), 0);
  EXPECT_FALSE(Exists("gzz_street_garbagecan"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  // A stale binding of the amulet takes nothing twice.
  rt.Call([&] { rt.modules().Get<game::rm_street>("rm_street")->get_amuletcat(); });
  rt.Settle(2);
  // A second take would show here as a count of 2, or below as a task number that has moved away
  // from 0.
  EXPECT_EQ(Count("inv_amuletcat"), 1);
  EXPECT_EQ(TasksLeft(), 0);
}

TEST_F(StreetTest, JackOpensTheShopDoorAndLightsTheShopGate) {
  Start({"get_jack"});
  Give("inv_jack");
  rt.Settle(2);
  EXPECT_FALSE(O("grm_street_shop").Visible());
  Use("inv_jack", "gzz_street_shopdoor");
  ASSERT_EQ(C().GetCurrentSubRoom(), "zz_shopdoor");
  Drop("inv_jack", "obj_shopdoor_use_jack");
  // A short step catches the use while its video runs: the lock is on and the video hangs under
  // the close-up.
  rt.Advance(0.2);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(O("vid_shopdoor_use_jack").Parent(), "zz_shopdoor");
  rt.Settle(5);
  EXPECT_TRUE(Done("use_jack"));
  EXPECT_FALSE(InBar("inv_jack"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_TRUE(O("grm_street_shop").Visible() && O("grm_street_shop").Input());
  EXPECT_EQ(O("spr_street_shop_open").Alpha(), 1);
  EXPECT_FALSE(Exists("gzz_street_shopdoor"));
}

TEST_F(StreetTest, ValveFitsOnlyAfterTheWaterVision) {
  // The valve is marked as taken but neither vision mark is set, which is what makes the vision
  // play on entry. Its start is marked at once and its end only after it has played out.
  Start({"get_valve"});
  Give("inv_valve");
  // The first entry after the valve plays the vision.
  EXPECT_TRUE(Done("opn_streetvision"));
  rt.Settle(30);
  EXPECT_TRUE(Done("opn_streetvisionend"));
  EXPECT_EQ(BarText(), "bbt_street_after_watervision_vid");
  EXPECT_FALSE(Locked());
  Zoom("zz_firehydrant");
  EXPECT_TRUE(Done("opn_firehydrant"));
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_zz_hydrant_env"));
  Use("inv_valve", "obj_firehydrant_use_valve");
  EXPECT_TRUE(Done("use_valve"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_TRUE(O("grm_street_pier").Visible());
  EXPECT_FALSE(Exists("vid_street_water"));
  EXPECT_FALSE(Exists("gzz_street_firehydrant"));
  // The valve silences the hydrant, and the room's own sound must play exactly once: 0 would mean
  // it was lost, 2 that it was started over itself.
  EXPECT_EQ(Plays(game::rm_street::kHydrantEnv), 0);
  EXPECT_EQ(Plays(game::rm_street::kEnv), 1);
}

TEST_F(StreetTest, AVisionLeftUnfinishedCountsAsSeenAtTheNextEntry) {
  // This is the state of a save made while the vision was playing: begun but not ended. The entry
  // sets the end mark without playing it again, and the valve then works.
  Start({"get_valve", "opn_streetvision"});
  EXPECT_TRUE(Done("opn_streetvisionend"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Played("aud_1_vision_water_voc"));
  Give("inv_valve");
  Zoom("zz_firehydrant");
  Use("inv_valve", "obj_firehydrant_use_valve");
  EXPECT_TRUE(Done("use_valve"));
}

TEST_F(StreetTest, ValveOnItsPlaceBeforeTheVisionEndsIsWrong) {
  Start({"get_valve", "opn_streetvision", "opn_streetvisionend"});
  // The entry sets a missing end mark by itself, as the test above shows, so the mark is cleared
  // only after Start, in the running state.
  rt.State()["progress"]["std"]["opn_streetvisionend"]["done"] = 0;
  Give("inv_valve");
  Zoom("zz_firehydrant");
  Use("inv_valve", "obj_firehydrant_use_valve");
  EXPECT_TRUE(Wrong());
  EXPECT_FALSE(Done("use_valve"));
  EXPECT_TRUE(InBar("inv_valve"));
}

TEST_F(StreetTest, UmbrellaOnTheTreeBringsTheAmuletDown) {
  Start({"get_umbrella"});
  Give("inv_umbrella");
  rt.Settle(2);
  // A single use does both steps: the amulet goes into the bar without a click of its own.
  Use("inv_umbrella", "obj_street_use_umbrella");
  EXPECT_TRUE(Done("use_umbrella"));
  EXPECT_TRUE(Done("get_amulettree"));
  EXPECT_TRUE(InBar("inv_amulettree"));
  EXPECT_FALSE(InBar("inv_umbrella"));
  EXPECT_FALSE(Exists("anm_street_use_umbrella"));
  EXPECT_FALSE(Locked());
}

TEST_F(StreetTest, TouchRemarksLockOnlyWhileTheirAnimationPlays) {
  Start();
  // Each row holds the close-up, the place and the expected text. The umbrella's row has no
  // close-up because its place lies in the room itself, so nothing is opened or closed for it.
  for (const auto& [zz, place, text] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"zz_garbagecan", "obj_garbagecan_use_catsbasket", "bbt_obj_garbagecan_use_catsbasket"},
           {"zz_shopdoor", "obj_shopdoor_use_jack", "bbt_obj_shopdoor_use_jack"},
           {"", "obj_street_use_umbrella", "bbt_obj_street_use_umbrella"}}) {
    SCOPED_TRACE(place);
    if (!zz.empty()) Zoom(zz);
    rt.Settle(3);
    // The remark starts at the press, so the lock is checked right after it, with no release and
    // no time passed.
    rt.input().Press(place);
    EXPECT_TRUE(Locked());
    rt.Settle(3);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(BarText(), text);
    if (!zz.empty()) {
      rt.Call([&] { C().CloseSubRoom(); });
      rt.Settle(2);
    }
  }
  EXPECT_EQ(O("anm_street_amulettree").Alpha(), 1) << "the idle look is back";
  EXPECT_EQ(O("anm_street_amulettree_touch").Alpha(), 0);
  // With its animation gone the touch does nothing, and nothing stays locked.
  Zoom("zz_shopdoor");
  rt.scene().Delete("anm_shopdoor_touch_door");
  rt.input().Press("obj_shopdoor_use_jack");
  EXPECT_FALSE(Locked());
}

TEST_F(StreetTest, LoadWithEveryStepDoneRebuildsTheStreet) {
  // The steps stand in the order of play, each use or take after what it depends on.
  Start({"get_hodiary", "get_gun", "get_matches", "use_razorstreet", "get_opener", "clk_unravelnote1",
         "clk_unravelnote2", "clk_unravelnote3", "get_badge", "use_catsbasket", "get_kitten", "get_amuletcat",
         "use_umbrella", "get_amulettree", "use_jack", "get_valve", "opn_streetvision", "opn_streetvisionend",
         "use_valve"});
  EXPECT_EQ(O("rm_street").GetColor().r, 1);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(O("gzz_street_runawaysstuff").Visible());
  EXPECT_FALSE(Exists("gzz_street_garbagecan"));
  EXPECT_FALSE(Exists("gzz_street_shopdoor"));
  EXPECT_FALSE(Exists("gzz_street_firehydrant"));
  EXPECT_TRUE(O("grm_street_shop").Visible());
  EXPECT_TRUE(O("grm_street_pier").Visible());
  EXPECT_EQ(O("spr_street_garbage_basket").Alpha(), 0) << "the kitten's take follows the basket's use";
  EXPECT_EQ(O("spr_street_rucksack_paper_2").Alpha(), 1);
  // Nothing is handed over with Give here, so these items can be in the bar only because the load
  // put them there for the steps marked done.
  for (const char* item : {"inv_gun", "inv_matches", "inv_opener", "inv_badge", "inv_kitten", "inv_amuletcat",
                           "inv_amulettree", "inv_hodiary"})
    EXPECT_TRUE(InBar(item)) << item;
  EXPECT_EQ(TasksLeft(), 0);
  EXPECT_EQ(G().map_rooms["rm_street"][0], 1);
  // With use_valve done the entry must not start the hydrant's sound, which no later step would
  // stop.
  EXPECT_EQ(Plays(game::rm_street::kHydrantEnv), 0);
}

}  // namespace
}  // namespace level1_test
