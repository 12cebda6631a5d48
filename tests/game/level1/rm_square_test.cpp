// The town square: its first visit and first click, its gates, the step patterns of its
// close-ups, the statuette and the replay of done steps at a level load.
#include <algorithm>
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"
#include "game/shared/subroom.h"
#include "tests/game/level1/square_fixture.h"

namespace level1_test {
namespace {

// Drives the real chapter 1 through clicks, drops and reloads, and checks what the town square
// then shows, locks and marks as done. A test usually calls StartChapter, which lets the intro
// play out, then FirstClick, since the gates of the close-ups stay hidden until that click's video
// has ended; Open and Drop come after these. The progress record is the shared state: steps leave
// their done flags in it, and ReloadChapter saves it and enters the chapter again, so the square
// has to be rebuilt from the save.
class SquareTest : public SquareFixture {};

// The chapter is entered by hand because StartChapter lets 20 seconds pass, and the intro would be
// over before the first check.
TEST_F(SquareTest, FirstVisitIsDarkUntilTheIntroEnds) {
  Boot();
  NewProfileWithSave();
  State()["gamemode"] = 1;
  Save();
  EnterChapter("level1");
  rt.Settle(1.2);  // the black screen is gone, the intro plays
  ASSERT_EQ(game::GetCurrentRoom(rt), "rm_square");
  // The step is marked while the intro still plays, not at its end, and the room is already the
  // current one though its tint is black.
  EXPECT_TRUE(Done("beg_level1"));
  EXPECT_EQ(O("rm_square").GetColor().r, 0);
  EXPECT_FALSE(O("int_inventory").Visible() && O("int_inventory").Alpha() > 0) << "the bar is hidden during the intro";
  EXPECT_FALSE(Locked()) << "input is locked only until Open";
  EXPECT_EQ(rt::Num(State()["global_task_first"]), 1);
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/level1/rm_square/audio/aud_intro_voc"));

  rt.Settle(20);
  EXPECT_EQ(O("rm_square").GetColor().r, 1);
  EXPECT_TRUE(O("int_inventory").Visible());
  EXPECT_EQ(O("txt_int_blackbartext").StringId(), "bbt_square_open");
  EXPECT_TRUE(rt.sound().IsPlaying(game::rm_square::kEnv));
  EXPECT_TRUE(Exists("obj_square_firstclick"));
}

TEST_F(SquareTest, ReloadWithTheChapterBegunPlaysNoIntro) {
  StartChapter();
  ReloadChapter();
  rt.Settle(0.2);
  EXPECT_EQ(O("rm_square").GetColor().r, 1);
  EXPECT_FALSE(rt.sound().IsPlaying("assets/levels/level1/rm_square/audio/aud_intro_voc"));
  EXPECT_EQ(rt::Num(State()["global_task_first"]), 1) << "the instant handler sets the task again";
}

TEST_F(SquareTest, FirstClickPlaysTheVideoThenOpensTheCloseUps) {
  // Mode 0 is needed for the tutorial offer checked at the end. Click stands in for FirstClick,
  // which would play the video out and answer the offer before it could be seen.
  StartChapter(0);
  EXPECT_FALSE(O("gzz_square_mailmachine").Visible());
  ASSERT_TRUE(Click("obj_square_firstclick"));
  EXPECT_FALSE(Done("clk_squarefirst")) << "marked at the video's end";
  // Time moves only 0.05 seconds past the video's length, which ties the start of the music to the
  // video's end; the longer wait below covers the rest of the opening.
  rt.Advance(rt.clock().VideoDuration("vid_fullscreen_video") + 0.05);
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_tarn8_4_mus"));
  rt.Settle(4);
  EXPECT_TRUE(Done("clk_squarefirst"));
  EXPECT_FALSE(Exists("obj_square_firstclick"));
  EXPECT_FALSE(Exists("spr_square_back_2"));
  EXPECT_TRUE(O("gzz_square_mailmachine").Visible());
  EXPECT_TRUE(O("obj_col_1").Input());
  EXPECT_EQ(O("obj_col_1").Z(), 95);
  EXPECT_EQ(Impl().tutorial.current, "tutor_enable") << "casual mode offers the tutorials";
}

TEST_F(SquareTest, FirstClickOutsideTutorialModeOnlyMarksTheOffer) {
  StartChapter(1);
  FirstClick();
  EXPECT_TRUE(Done("tutor_enable"));
}

TEST_F(SquareTest, CloseUpGatesOpenAtTheChaptersEndPoints) {
  StartChapter();
  FirstClick();
  Open("zz_statuepieces");
  auto* sr = rt.modules().Get<game::subroom>("subroom");
  EXPECT_EQ(sr->EndPoint().x, 310);
  EXPECT_EQ(sr->EndPoint().y, 320) << "the chapter's end point wins over the gate's 330";
  // The first close-up is closed before the next gate is clicked. The same subroom module then
  // holds the new end point, so sr is fetched once.
  CloseUp();
  Open("zz_car");
  EXPECT_EQ(sr->EndPoint().x, 550);
}

TEST_F(SquareTest, MorphLoopRunsOnlyWhileTheStatuetteIsToBeFound) {
  StartChapter();
  // 10.3 s a cycle: the looks stand as they stood one cycle earlier, and each of them shows.
  const double a1 = O("spr_col_1_1").Alpha(), a2 = O("spr_col_1_2").Alpha();
  // The peak is kept because equal looks at both ends would also hold for a loop standing still.
  // The 103 steps of 0.1 seconds make up the 10.3 of one cycle.
  double max2 = 0;
  for (int k = 0; k < 103; ++k) {
    rt.Advance(0.1);
    max2 = std::max(max2, O("spr_col_1_2").Alpha());
  }
  EXPECT_NEAR(O("spr_col_1_1").Alpha(), a1, 1e-6);
  EXPECT_NEAR(O("spr_col_1_2").Alpha(), a2, 1e-6);
  EXPECT_NEAR(max2, 1, 1e-6);

  rt.Call([&] { Cmn().GetCollectable(1); });
  rt.Settle(3);
  ReloadChapter();
  EXPECT_FALSE(rt.clock().IsAnimating("spr_col_1_2", rt::Prop::Alpha)) << "collected: no loop";
}

// ------------------------------------------------------------------------------ patterns

TEST_F(SquareTest, ItemOnAGateOpensItsCloseUpAndUsesNothing) {
  StartChapter();
  FirstClick();
  Give("inv_medallionheart");
  // Drop returns true when the wrong sound plays, so false means the gate took the item without
  // complaint, though nothing was used.
  EXPECT_FALSE(Drop("inv_medallionheart", "gzz_square_car"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_car");
  EXPECT_TRUE(InInventory("inv_medallionheart"));
  EXPECT_FALSE(Done("use_medallionheart"));
  // Inside the close-up the gate test never matches: a drop beside the place is wrong.
  EXPECT_TRUE(Drop("inv_medallionheart", "spr_car_carkey"));
  EXPECT_FALSE(Done("use_medallionheart"));
}

TEST_F(SquareTest, UseRunsItsPhasesUnderTheLock) {
  StartChapter();
  FirstClick();
  Give("inv_medallionheart");
  Open("zz_car");
  // A settle time of 0 keeps the use between its phases; the default of 3 seconds would run it to
  // its end and hide the lock.
  EXPECT_FALSE(Drop("inv_medallionheart", "obj_car_use_medallionheart", 0));
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(InInventory("inv_medallionheart")) << "_inv takes the item at once";
  EXPECT_FALSE(Exists("obj_car_use_medallionheart")) << "_beg deletes the place";
  EXPECT_FALSE(Done("use_medallionheart"));
  rt.Settle(1);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("use_medallionheart"));
  EXPECT_TRUE(O("obj_car_clk_medallionheart").Input());
  ASSERT_TRUE(Click("obj_car_clk_medallionheart"));
  rt.Settle(2);
  EXPECT_TRUE(Done("clk_medallionheart"));
  EXPECT_FALSE(Exists("anm_car_bag_touch"));
  EXPECT_TRUE(O("obj_car_bag").Input());
  EXPECT_FALSE(Locked());
}

TEST_F(SquareTest, TouchPlaceNamesTheMissingItemAndUnlocksAtItsEnd) {
  StartChapter();
  FirstClick();
  Open("zz_car");
  rt.Settle(3);
  ASSERT_TRUE(Click("obj_car_use_medallionheart"));
  EXPECT_TRUE(Locked());
  rt.Settle(2);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("txt_int_blackbartext").StringId(), "bbt_obj_car_use_medallionheart");
}

TEST_F(SquareTest, MissingAnimationObjectLeavesNoLockBehind) {
  StartChapter();
  FirstClick();
  Open("zz_car");
  // With the animation object gone, no end of its animation can lift the lock, so the touch must
  // not leave one behind.
  rt.Call([&] { rt.scene().Delete("anm_car_bag_touch"); });
  ASSERT_TRUE(Click("obj_car_use_medallionheart"));
  rt.Settle(1);
  EXPECT_FALSE(Locked());
}

// ------------------------------------------------------------------------------ replay

TEST_F(SquareTest, ReplayRebuildsTheSquareFromDoneSteps) {
  StartChapter();
  FirstClick();
  // Only the done flags are written; none of these steps is played. What the checks find after the
  // reload is therefore the work of the replay.
  MarkDone({"get_carkey", "use_carkey", "opn_cartrunk", "clk_carkey", "use_coins", "get_clip", "clk_suit",
            "use_amulethouse", "use_amulettree", "get_knife", "use_metalworkingsaw", "get_gatekey", "get_button1"});
  // The amulet is put in the bar although its use is marked done, so that the check below can see
  // the replay take it out.
  Give("inv_amulethouse");
  ReloadChapter();
  EXPECT_FALSE(Exists("obj_square_firstclick"));
  EXPECT_TRUE(O("gho_square_trunk").Visible());
  EXPECT_FALSE(Exists("gzz_square_cartrunk"));
  EXPECT_EQ(O("spr_square_ho_trunk_stuff").Alpha(), 1);
  EXPECT_FALSE(Exists("obj_mailmachine_box")) << "both amulets in: the box is open";
  EXPECT_TRUE(O("obj_mailmachine_box_open").Input());
  EXPECT_FALSE(InInventory("inv_amulethouse")) << "the use's item handler runs at replay too";
  EXPECT_TRUE(O("grm_square_courtyard").Visible());
  EXPECT_FALSE(Exists("gzz_square_gate"));
  // This gate is hidden but not deleted, unlike the trunk's and the courtyard's, so the check asks
  // for Visible and not for Exists.
  EXPECT_FALSE(O("gzz_square_statuepieces").Visible());
  EXPECT_TRUE(InInventory("inv_carkey") == false) << "the key went into the lock";
}

}  // namespace
}  // namespace level1_test
