// The house: its four close-ups on the main road, the razor's two uses, the cats in either order,
// the touch hints, tutorial 1, and the replay of its done steps at load.
#include <string>
#include <vector>

#include "game/levels/level1/rm_inhouse/rm_inhouse.h"
#include "tests/game/level1/level1_fixture.h"

namespace level1_test {
namespace {

// Plays the house's four close-ups from saves in which chosen steps are already done, and checks
// locks, items, gates and sounds after each action. Start builds the save and enters the house,
// GiveAll fills the bar, and the tests then open a close-up and click or drop items in it. Many
// steps depend on earlier ones, so the tests often try a step too early, expect a refusal, and
// repeat it once its condition holds. Where the middle of an action matters, a test uses Drop and
// a short Advance. Two tests build their own save, because Start marks the first visit and
// tutorial 1 as done.
class HouseTest : public Level1RoomTest {
 protected:
  // The base steps come first and the test's own steps after them. The assertion at the end is
  // fatal only for this helper: if the room is wrong, Start returns early and the test body still
  // goes on.
  void Start(const std::vector<std::string>& done = {}) {
    std::vector<std::string> all = {"beg_level1", "tutor_enable", "tutor_1", "opn_inhouse"};
    all.insert(all.end(), done.begin(), done.end());
    Saved(all, "rm_inhouse");
    Enter();
    rt.Settle(3);
    ASSERT_EQ(C().GetCurrentRoom(), "rm_inhouse");
  }
  void GiveAll(const std::vector<std::string>& items) {
    for (const auto& i : items) Give(i);
    rt.Settle(3);
  }
  // The view switches between two positions. In the cats' corner the first call brings the bowls
  // into view and the next one goes back to the kitten's place.
  void Scroll() {
    rt.Call([&] { Impl().ScrollSubroom(); });
    rt.Settle(5);
  }
};

TEST_F(HouseTest, FirstEntryOpensTheMapRoomOnceWithItsTextAndAmbience) {
  // Start would mark opn_inhouse as done, so this save begins in the courtyard without it and the
  // house is entered by a real room change.
  Saved({"beg_level1", "tutor_enable"}, "rm_courtyard");
  Enter();
  rt.Settle(3);
  rt.Call([&] { Cmn().GotoRoom("rm_inhouse"); });
  rt.Settle(3);
  EXPECT_TRUE(Done("opn_inhouse"));
  EXPECT_EQ(BarText(), "bbt_inhouse_open");
  EXPECT_EQ(Plays(game::rm_inhouse::kEnv), 1);
  EXPECT_EQ(G().map_rooms.at("rm_inhouse")[0], 1) << "open on the map";
}

TEST_F(HouseTest, FireplaceBucketThenItsTwoTakesCloseItAndDeleteTheGate) {
  Start({"get_bucketwithwater"});
  GiveAll({"inv_bucketwithwater"});
  // The drop on the gate opens the close-up and leaves the bucket in the bar for the drop on its
  // real place below.
  Use("inv_bucketwithwater", "gzz_inhouse_fireplace");
  ASSERT_EQ(C().GetCurrentSubRoom(), "zz_fireplace");
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_zz_fireplace_env"));
  EXPECT_FALSE(Click("spr_fireplace_seal2")) << "the seal half lies in the fire";

  // After 0.1 the video is still running, which is the only time when the lock is held and the
  // step is not yet done.
  Drop("inv_bucketwithwater", "obj_fireplace_use_bucketwithwater");
  rt.Advance(0.1);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Done("use_bucketwithwater")) << "done only after the video";
  rt.Settle(10);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("use_bucketwithwater"));
  EXPECT_FALSE(InBar("inv_bucketwithwater"));
  EXPECT_FALSE(Exists("vid_inhouse_fire"));
  EXPECT_EQ(Plays("assets/levels/common/audio/aud_zz_fireplace_env"), 0) << "the fire's ambience ends";

  EXPECT_TRUE(Click("spr_fireplace_seal2"));
  EXPECT_TRUE(InBar("inv_seal2"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_fireplace") << "the dish handle is still there";
  EXPECT_TRUE(Exists("gzz_inhouse_fireplace"));
  // This is the last of the two takes, so a single click gives the item, sets the map value,
  // closes the close-up and deletes its gate.
  EXPECT_TRUE(Click("spr_fireplace_dishhandle"));
  EXPECT_TRUE(InBar("inv_dishhandle"));
  EXPECT_EQ(G().map_rooms.at("rm_inhouse")[1], 1) << "both of the house's map tasks are done";
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists("gzz_inhouse_fireplace"));
}

TEST_F(HouseTest, CameraVideoFirstThenTheCameraIsATakeAndTheMosaicFitsTheBox) {
  Start({"get_mosaic"});
  GiveAll({"inv_mosaic"});
  Zoom("zz_coffeetable");
  Use("inv_mosaic", "obj_coffeetable_use_mosaic");
  EXPECT_TRUE(Wrong()) << "the mosaic's place waits for the camera";
  EXPECT_FALSE(Done("use_mosaic"));

  // Press and release are sent one by one so that the state 0.5 into the video can be seen before
  // it is let run to its end.
  rt.input().Press("spr_coffeetable_camera");
  ASSERT_EQ(rt.input().Release("spr_coffeetable_camera").result, rt::Delivery::Delivered);
  rt.Advance(0.5);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(InBar("inv_camera")) << "the first click plays the video, it takes nothing";
  rt.Settle(10);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("clk_cameravideo"));
  EXPECT_EQ(rt::Num(rt::At(rt.State(), "global_task_first")), 2);
  EXPECT_EQ(BarText(), "bbt_after_father1_vid");
  EXPECT_FALSE(Exists("vid_coffeetable_camera"));

  // The same object now has another meaning: its first click played the video, and only after that
  // does a click take the camera. That take in turn opens the mosaic's place.
  EXPECT_TRUE(Click("spr_coffeetable_camera"));
  EXPECT_TRUE(InBar("inv_camera"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_coffeetable");
  EXPECT_EQ(O("obj_coffeetable_use_mosaic").Alpha(), 1);

  Use("inv_mosaic", "obj_coffeetable_use_mosaic");
  EXPECT_TRUE(Done("use_mosaic"));
  EXPECT_FALSE(InBar("inv_mosaic"));
  EXPECT_TRUE(O("gzz_coffeetable_mmg").Visible());
  EXPECT_EQ(O("spr_coffeetable_box_game").Alpha(), 1);
  EXPECT_FALSE(Exists("anm_coffeetable_box_cover_touch"));
  EXPECT_FALSE(Locked());
}

TEST_F(HouseTest, ScrewdriverOpensTheRabbitAndTheBatteryEndsTheCoffeeTable) {
  // Every other step of the coffee table listed here is done, which leaves the screwdriver's use
  // and the battery. The battery is then the last take and closes the close-up.
  Start({"clk_cameravideo", "get_camera", "get_mosaic", "use_mosaic", "win_coffeetable", "get_screwdriver",
         "get_gnomeshead"});
  GiveAll({"inv_screwdriver"});
  Zoom("zz_coffeetable");
  // The click must fail to reach the battery until the screwdriver has been used.
  EXPECT_FALSE(Click("spr_coffeetable_battery"));
  Use("inv_screwdriver", "obj_coffeetable_use_screwdriver");
  EXPECT_TRUE(Done("use_screwdriver"));
  EXPECT_FALSE(InBar("inv_screwdriver"));
  EXPECT_TRUE(Click("spr_coffeetable_battery"));
  EXPECT_TRUE(InBar("inv_battery"));
  EXPECT_EQ(O("inv_camera_star_light").Alpha(), 1);
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(O("gzz_inhouse_coffeetable").Visible());
  EXPECT_FALSE(Locked());
}

TEST_F(HouseTest, RazorOnTheCoveredSeatPullsTheClothAndCutsInOneGoAndStaysInTheBar) {
  Start({"get_razor"});
  GiveAll({"inv_razor"});
  Use("inv_razor", "gzz_inhouse_armchair");
  ASSERT_EQ(C().GetCurrentSubRoom(), "zz_armchair");
  Drop("inv_razor", "obj_armchair_use_razor");
  // At 0.6 the cloth is already pulled but the cut is not finished. Both steps come from one drop,
  // and the lock must not open between them.
  rt.Advance(0.6);
  EXPECT_TRUE(Done("clk_armchaircover"));
  EXPECT_FALSE(Done("use_razorhouse"));
  EXPECT_TRUE(Locked()) << "the cut goes on under the same lock";
  rt.Settle(10);
  EXPECT_TRUE(Done("use_razorhouse"));
  EXPECT_FALSE(Locked());
  // The razor has two use steps, use_razorhouse and use_razorstreet, and leaves the bar only when
  // both are done, whichever comes last.
  EXPECT_TRUE(InBar("inv_razor")) << "the street's use is still to come";
  EXPECT_TRUE(O("obj_armchair_after_razor").Input());
  EXPECT_FALSE(Exists("spr_armchair_cloth"));
}

// The cut is the spring animation's own frame function, from its first frame; the spring's touch
// keeps to its touch frames.
TEST_F(HouseTest, TheCutPlaysTheSpringsFrameFunction) {
  Start({"get_razor", "clk_armchaircover"});
  GiveAll({"inv_razor"});
  Zoom("zz_armchair");
  // No time passes between this drop and the checks on the spring. That is why its frame can be
  // compared with the first frame of the sequence.
  Drop("inv_razor", "obj_armchair_use_razor");
  const rt::Object* spring = O("anm_armchair_spring_touch").Raw();
  ASSERT_NE(spring, nullptr);
  EXPECT_EQ(spring->extra().sequence, "func_use_razor");
  EXPECT_EQ(spring->frame, spring->extra().sequences.at("func_use_razor").first);
  EXPECT_TRUE(spring->extra().playing);
  EXPECT_TRUE(Locked());
  rt.Settle(10);
  EXPECT_TRUE(Done("use_razorhouse"));
  EXPECT_FALSE(Locked());
}

TEST_F(HouseTest, ClothClickAloneLeavesTheRazorUnusedThenTheRazorCuts) {
  Start({"get_razor"});
  GiveAll({"inv_razor"});
  Zoom("zz_armchair");
  // Clicking the cloth does only the first half of what the razor's drop does: the cover is gone,
  // no cut follows and no lock remains.
  EXPECT_TRUE(Click("spr_armchair_cloth"));
  EXPECT_TRUE(Done("clk_armchaircover"));
  EXPECT_FALSE(Done("use_razorhouse"));
  EXPECT_FALSE(Locked());
  Use("inv_razor", "obj_armchair_use_razor");
  EXPECT_TRUE(Done("use_razorhouse"));
}

TEST_F(HouseTest, RazorLeavesWithItsSecondUseAlsoAfterAReload) {
  // No item is given by hand here. The razor in the bar comes from the replay, which must see that
  // only the street's use is done.
  Start({"get_razor", "clk_armchaircover", "use_razorstreet", "get_matches", "get_gun"});
  EXPECT_TRUE(InBar("inv_razor")) << "one use done: the courtyard's take brought it back";
  Zoom("zz_armchair");
  Use("inv_razor", "obj_armchair_use_razor");
  EXPECT_TRUE(Done("use_razorhouse"));
  EXPECT_FALSE(InBar("inv_razor"));
}

TEST_F(HouseTest, RazorOnThePiersOldBoatGivesItsOwnTextAndUnlocksEvenIfThePlaceGoes) {
  // With opn_pier in the save the pier counts as already visited when the test goes there.
  Start({"get_razor", "opn_pier"});
  GiveAll({"inv_razor"});
  rt.Call([&] { Cmn().GotoRoom("mg_pier"); });
  rt.Settle(3);
  ASSERT_EQ(C().GetCurrentRoom(), "mg_pier");
  Zoom("zz_oldboat");
  ASSERT_TRUE(Exists("obj_oldboat_use_pruners"));
  Drop("inv_razor", "obj_oldboat_use_pruners");
  EXPECT_EQ(BarText(), "bbt_oldboat_razor_wrongapply");
  EXPECT_TRUE(Locked());
  // The place is deleted while the lock is still held, so the unlock must not depend on the object
  // that the razor was dropped on.
  rt.scene().Delete("obj_oldboat_use_pruners");
  rt.Settle(3);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(InBar("inv_razor"));
}

TEST_F(HouseTest, ArmchairNoteBasketBoxAndTheLastOfFourTakesClosesIt) {
  Start({"get_razor", "get_flowerhandle", "clk_armchaircover", "use_razorhouse"});
  GiveAll({"inv_flowerhandle"});
  Zoom("zz_armchair");
  EXPECT_TRUE(Click("spr_armchair_brokengnome"));
  EXPECT_TRUE(InBar("inv_brokengnome"));

  // The basket is tried while the note covers it, then again once the note has been read and put
  // away. The first click must not reach it.
  EXPECT_FALSE(Click("spr_armchair_holeybasket")) << "the basket lies under the note";
  EXPECT_TRUE(Click("obj_armchair_paper_1"));
  EXPECT_TRUE(Done("clk_armchairnote"));
  EXPECT_EQ(Impl().GetCurrentNote(), "spr_armchair_note");
  // The note is still the current one after the click on the paper, so it is hidden before the
  // basket is tried again.
  rt.Call([&] { Cmn().HideNote(0); });
  EXPECT_TRUE(Click("spr_armchair_holeybasket"));
  EXPECT_TRUE(InBar("inv_holeybasket"));

  Use("inv_flowerhandle", "obj_armchair_use_flowerhandle");
  EXPECT_TRUE(Done("use_flowerhandle"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("spr_armchair_box_cover_open").Alpha(), 1);
  EXPECT_TRUE(Click("spr_armchair_seagull12"));
  EXPECT_TRUE(InBar("inv_seagull"));
  EXPECT_EQ(O("inv_seagull1").Alpha(), 1) << "the taken half shows";

  EXPECT_FALSE(Click("spr_armchair_seal1")) << "the seal half lies under the spring";
  // The spring has to go before the seal half under it can be reached, which makes the seal half
  // the last take here and the one that closes the close-up.
  EXPECT_TRUE(Click("spr_armchair_spring"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_armchair");
  EXPECT_TRUE(Click("spr_armchair_seal1"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "") << "nothing more to give";
  EXPECT_FALSE(O("gzz_inhouse_armchair").Visible());
  EXPECT_TRUE(InBar("inv_spring"));
  EXPECT_TRUE(InBar("inv_seal1"));
}

TEST_F(HouseTest, KittenFirstThenTheFoodScrollsToTheBowlsAndTheCatsGiveTheSeagullHalf) {
  // The umbrella is already taken in this save, so the close-up can close as soon as the cats give
  // the seagull half.
  Start({"get_kitten", "get_catscannedfood", "get_umbrella"});
  GiveAll({"inv_kitten", "inv_catscannedfood"});
  Zoom("zz_catscorner");
  Use("inv_kitten", "obj_catscorner_use_kitten");
  EXPECT_TRUE(Done("use_kitten"));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Played("assets/levels/level1/rm_inhouse/audio/aud_kitten_env"));
  EXPECT_EQ(O("spr_inhouse_corner_seagull").Alpha(), 0);
  EXPECT_TRUE(O("obj_catscorner_use_catscannedfood").Input());

  // The food is dropped on the background, not on the bowls. Since the bowls are out of view, that
  // drop is accepted as if it had hit them.
  Use("inv_catscannedfood", "spr_catscorner_back");
  EXPECT_TRUE(Done("use_catscannedfood")) << "a drop anywhere while the bowls are out of view";
  // No click takes the seagull half. It comes by itself once both the kitten and the food have
  // been used, here with the food second.
  EXPECT_TRUE(Done("get_seagull2"));
  EXPECT_TRUE(InBar("inv_seagull"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(O("gzz_inhouse_catscorner").Visible());
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Plays("assets/levels/level1/rm_inhouse/audio/aud_kitten_env"), 0);
  EXPECT_EQ(Plays(game::rm_inhouse::kEnv), 1);
}

TEST_F(HouseTest, FoodFirstFillsTheBowlThenTheKittenOutOfViewIsRefusedWithTheComet) {
  Start({"get_kitten", "get_catscannedfood", "get_umbrella"});
  GiveAll({"inv_kitten", "inv_catscannedfood"});
  Zoom("zz_catscorner");
  Scroll();
  Use("inv_catscannedfood", "obj_catscorner_use_catscannedfood");
  EXPECT_TRUE(Done("use_catscannedfood"));
  // The food alone gives nothing but a full bowl; the seagull half waits for the kitten too.
  EXPECT_FALSE(Done("get_seagull2"));
  EXPECT_EQ(O("obj_inhouse_corner_bowl_food").Alpha(), 1);

  // The two items differ: the food may be dropped while its bowls are out of view, but the kitten
  // is refused and stays in the bar until the view is scrolled back.
  Use("inv_kitten", "obj_catscorner_use_kitten");
  EXPECT_TRUE(Wrong()) << "the kitten's place is scrolled out of view";
  EXPECT_FALSE(Done("use_kitten"));
  EXPECT_TRUE(InBar("inv_kitten"));

  Scroll();
  Use("inv_kitten", "obj_catscorner_use_kitten");
  EXPECT_TRUE(Done("use_kitten"));
  EXPECT_TRUE(Done("get_seagull2"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Locked());
}

TEST_F(HouseTest, TouchHintsLockUntilTheirEndAndDoNothingOnceTheirUseIsDone) {
  Start({"get_kitten"});
  GiveAll({"inv_kitten"});
  Zoom("zz_catscorner");
  // Only a press is sent, because the remark and its lock start on the press, before any release.
  rt.input().Press("obj_catscorner_use_kitten");
  EXPECT_EQ(BarText(), "bbt_obj_catscorner_use_kitten");
  EXPECT_TRUE(Locked());
  rt.Settle(5);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("anm_catscorner_cat_blink_1").Alpha(), 1) << "the still look comes back";

  Use("inv_kitten", "obj_catscorner_use_kitten");
  ASSERT_TRUE(Done("use_kitten"));
  // The handler is called directly after its use is done. If it locked now, the end of an
  // animation that no longer exists would never unlock it.
  rt.Call([&] { rt.modules().Get<game::rm_inhouse>("rm_inhouse")->touch_cat(); });
  EXPECT_FALSE(Locked()) << "its animation is gone: nothing may wait for it";

  Scroll();
  // The direct call with 1 must show the text without a lock, while the press on the kitten's
  // hotspot below gives a touch that locks until its end.
  rt.Call([&] { rt.modules().Get<game::rm_inhouse>("rm_inhouse")->touch_kitten(1); });
  rt.Advance(1);
  EXPECT_EQ(BarText(), "bbt_obj_catscorner_use_catscannedfood");
  EXPECT_FALSE(Locked()) << "the bowl's hotspot only shows its text";
  rt.input().Press("obj_catscorner_use_catscannedfood");
  EXPECT_TRUE(Locked()) << "the kitten's hotspot plays its touch";
  rt.Settle(5);
  EXPECT_FALSE(Locked());
}

TEST_F(HouseTest, TutorialOneShowsInTheCornerOnlyWhileNotDoneAndOnlyInTutorialMode) {
  struct Case {
    int gamemode;
    bool done;
    bool shown;
  };
  // Only the first case, mode 0 with the step not done, shows the tutorial. In the second it was
  // done before, and in modes 1 and 2 it ends up done without being shown, so Done is the opposite
  // of shown in all four.
  for (const Case c : {Case{0, false, true}, Case{0, true, false}, Case{1, false, false}, Case{2, false, false}}) {
    SCOPED_TRACE(c.gamemode);
    rt.State()["gamemode"] = c.gamemode;
    Saved({"beg_level1", "tutor_enable", "opn_inhouse"}, "rm_inhouse");
    // The tutorial's record is set after Saved and then stored by SaveAll, so that Enter loads it
    // with the value of this case.
    rt.State()["progress"]["std"]["tutor_1"] = {{"done", c.done ? 1 : 0}, {"start", 0}};
    rt.profiles().SaveAll();
    Enter();
    rt.Settle(3);
    Zoom("zz_catscorner");
    EXPECT_EQ(Impl().tutorial.current == "tutor_1", c.shown);
    EXPECT_EQ(Done("tutor_1"), !c.shown) << "outside tutorial mode it is marked done at once";
    if (c.shown) {
      EXPECT_EQ(O("obj_tutorial_tutor_1").X(), -580);
    }
  }
}

TEST_F(HouseTest, ReplayAtLoadRestoresTheRoomTheBarAndTheRebindsTheCameraTake) {
  // The save stops halfway in several close-ups: the seal half is taken but not the dish handle,
  // the kitten is used but not the food, and the video is seen but the camera not taken. The
  // replay must therefore restore what is finished and also make the next step possible.
  Start({"clk_cameravideo", "use_bucketwithwater", "get_seal2", "get_razor", "clk_armchaircover", "use_razorhouse",
         "get_kitten", "use_kitten", "get_umbrella"});
  EXPECT_TRUE(InBar("inv_seal2"));
  EXPECT_TRUE(InBar("inv_razor"));
  // The razor has one use left and stays, while the kitten's only use here is done, so it must not
  // return to the bar.
  EXPECT_FALSE(InBar("inv_kitten"));
  EXPECT_FALSE(Exists("vid_inhouse_fire"));
  EXPECT_FALSE(Exists("spr_inhouse_fireplace_seal"));
  EXPECT_EQ(O("spr_inhouse_corner_seagull").Alpha(), 0);
  EXPECT_EQ(rt::Num(rt::At(rt.State(), "global_task_first")), 2);

  Zoom("zz_fireplace");
  EXPECT_TRUE(O("spr_fireplace_dishhandle").Input());
  rt.Call([&] { C().CloseSubRoom(); });
  rt.Settle(3);
  Zoom("zz_coffeetable");
  // With the video already seen, this first click after the load must take the camera at once and
  // not play the video again.
  EXPECT_TRUE(Click("spr_coffeetable_camera"));
  EXPECT_TRUE(InBar("inv_camera")) << "the camera's take is bound again";
  EXPECT_FALSE(Exists("vid_coffeetable_camera"));
  rt.Call([&] { C().CloseSubRoom(); });
  rt.Settle(3);
  Zoom("zz_catscorner");
  EXPECT_TRUE(Played("assets/levels/level1/rm_inhouse/audio/aud_kitten_env"));
  EXPECT_TRUE(O("obj_catscorner_use_catscannedfood").Input());
}

}  // namespace
}  // namespace level1_test
