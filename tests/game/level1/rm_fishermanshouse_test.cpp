// The fisherman's house: the first visit and first click, the table, picture and first-aid kit
// close-ups on the main road, the remarks on touch, the note and the replay of its steps at load.
#include <string>
#include <vector>

#include "tests/game/level1/rm_fishermanshouse_fixture.h"

namespace level1_test {
namespace {

// Plays the fisherman's house from prepared saves and checks what each step leaves behind in the
// scene, the inventory bar, the progress record and the map. Start writes a save with the listed
// steps done and enters the room, so a test begins in the middle of the chapter without playing up
// to it. Zoom then opens a close-up, and Click, Use or Drop send the player's input. Click and Use
// let the game settle before they return, so a state in the middle of an action is looked at with
// Drop or a bare Press and a short Advance instead.
TEST_F(FishermanshouseTest, FirstVisitOnceThenTheFirstClickGivesTheGatesTheirHandlers) {
  Start({}, true);
  EXPECT_TRUE(Done("opn_fishermanshouse"));
  EXPECT_EQ(rt.State()["global_task_first"], 5);
  EXPECT_EQ(G().map_rooms["rm_fishermanshouse"][0], 1);
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_fishermanshouse_env"));
  // Before the first click it takes every click, those on the gates too.
  EXPECT_EQ(rt.input().Press("gzz_fishermanshouse_table").receiver, "obj_fishermanshouse_firstclick");
  // The second release must change nothing: 0.1 later no close-up is open and the step is still
  // pending, so neither release ended the video or fell through to the table's gate.
  rt.input().Release("obj_fishermanshouse_firstclick");
  rt.input().Release("obj_fishermanshouse_firstclick");
  rt.Advance(0.1);
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Done("clk_fishermanshousefirst")) << "the video plays once, to its end";
  rt.Settle(30);
  EXPECT_TRUE(Done("clk_fishermanshousefirst"));
  EXPECT_FALSE(Exists("obj_fishermanshouse_firstclick"));
  EXPECT_EQ(BarText(), "bbt_fishermanshouse_after_watervision_vid");
  Click("gzz_fishermanshouse_table");
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_table");

  // At the next load the map and the task come back from the replay; the banner does not.
  rt.State()["global_task_first"] = 4;
  // The task number was just put back to 4 and goes into the save that way, so the 5 read after
  // Enter can come only from the replay of the done steps.
  rt.profiles().SaveAll();
  Enter();
  rt.Settle(5);
  EXPECT_EQ(rt.State()["global_task_first"], 5);
  EXPECT_EQ(G().map_rooms["rm_fishermanshouse"][0], 1);
  EXPECT_NE(BarText(), "bbt_fishermanshouse_open");
  EXPECT_FALSE(Exists("obj_fishermanshouse_firstclick"));
  Click("gzz_fishermanshouse_picture");
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_picture") << "the replay gave the gates their handlers";
}

TEST_F(FishermanshouseTest, TheTableClosesWithItsFishAndLemonInEitherOrder) {
  // Both orders run in one test body on the same fixture, so the progress is emptied at the end of
  // the pass. Otherwise the fish and the lemon of the first pass would count as taken in the
  // second.
  for (bool fish_first : {true, false}) {
    SCOPED_TRACE(fish_first ? "fish first" : "lemon first");
    // With use_dishhandle done the box is already open, so the lemon can be clicked at once and
    // either order is possible.
    Start({"get_dishhandle", "use_dishhandle"});
    Zoom("zz_table");
    EXPECT_TRUE(Click("spr_table_slingshot"));
    EXPECT_EQ(C().GetCurrentSubRoom(), "zz_table") << "the slingshot never closes the table";
    EXPECT_TRUE(InBar("inv_slingshot"));
    // In the first pass the fish goes first and the lemon second; in the second pass they swap.
    // The first take must leave the close-up open and the second must close it.
    const std::string first = fish_first ? "spr_table_fish" : "spr_table_lemon";
    const std::string second = fish_first ? "spr_table_lemon" : "spr_table_fish";
    EXPECT_TRUE(Click(first));
    EXPECT_EQ(C().GetCurrentSubRoom(), "zz_table");
    EXPECT_TRUE(Click(second));
    EXPECT_EQ(C().GetCurrentSubRoom(), "");
    // The table's gate stays in the scene, hidden and inactive, while the picture's gate is
    // deleted after its use. Its state is therefore read from the object and not asked through
    // Exists.
    EXPECT_FALSE(O("gzz_fishermanshouse_table").Visible());
    EXPECT_FALSE(O("gzz_fishermanshouse_table").Active());
    EXPECT_TRUE(InBar("inv_fish"));
    EXPECT_TRUE(InBar("inv_lemon"));
    EXPECT_EQ(O("inv_mysteriouspaper_star_light").Alpha(), 1) << "the lemon's piece is ready";
    EXPECT_FALSE(Exists("spr_fishermanshouse_table_fish"));
    EXPECT_FALSE(Exists("gfx_table_lemon"));
    // Back in a fresh game for the other order.
    rt.State()["progress"]["std"] = rt::Value::object();
  }
}

TEST_F(FishermanshouseTest, DishHandleOpensTheBoxWithTheLemon) {
  Start({"get_dishhandle"});
  Give("inv_dishhandle");
  rt.Settle(3);
  // This asks the scene whether the lemon would accept input, without sending a click that could
  // change anything.
  EXPECT_FALSE(rt.scene().TakesInput("spr_table_lemon")) << "the lemon waits in the closed box";
  // A drop on the gate in the room only opens the close-up. The item is not spent and has to be
  // dropped again on its place inside.
  Use("inv_dishhandle", "gzz_fishermanshouse_table");
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_table") << "the gate opens the close-up";
  EXPECT_TRUE(InBar("inv_dishhandle"));
  EXPECT_TRUE(Click("obj_table_use_dishhandle"));
  EXPECT_EQ(BarText(), "bbt_obj_table_use_dishhandle");
  Use("inv_dishhandle", "spr_table_fish");
  EXPECT_TRUE(Wrong());
  // Use would settle past the whole opening and miss the lock, so the item is dropped and the
  // clock moved by only 0.3.
  Drop("inv_dishhandle", "obj_table_use_dishhandle");
  rt.Advance(0.3);
  EXPECT_TRUE(Locked());
  rt.Settle(10);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("use_dishhandle"));
  EXPECT_FALSE(InBar("inv_dishhandle"));
  EXPECT_FALSE(Exists("spr_table_box_closed"));
  EXPECT_FALSE(Exists("anm_table_dish_touch"));
  EXPECT_EQ(O("spr_fishermanshouse_table_box_open").Alpha(), 1);
  EXPECT_TRUE(Click("spr_table_lemon"));
  EXPECT_TRUE(InBar("inv_lemon"));
}

TEST_F(FishermanshouseTest, PictureBerriesAskForTheRatingAndTheFigurineOpensTheScene) {
  Start({"get_woodenfigurine"});
  Give("inv_woodenfigurine");
  Zoom("zz_picture");
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_zz_picture_env"));
  EXPECT_TRUE(Click("spr_picture_berries"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_picture") << "the berries never close the picture";
  EXPECT_TRUE(InBar("inv_berries"));
  EXPECT_EQ(O("inv_slingshot_star_light").Alpha(), 1);
  // Exactly one request: a take made by the player asks for the rating, while the same take
  // replayed at load must not, as the test with everything done checks.
  EXPECT_EQ(std::count(rt.device().requests.begin(), rt.device().requests.end(), "rating"), 1);
  Use("inv_woodenfigurine", "obj_picture_use_woodenfigurine");
  EXPECT_TRUE(Done("use_woodenfigurine"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists("gzz_fishermanshouse_picture"));
  EXPECT_FALSE(Exists("vid_fishermanshouse_water_picture"));
  EXPECT_TRUE(O("gho_fishermanshouse_inpicture").Visible());
  EXPECT_TRUE(O("gho_fishermanshouse_inpicture").Input());
  // Played was already true for this sound when the close-up opened, so the check that it has
  // ended needs Plays, which counts what sounds now.
  EXPECT_EQ(Plays("assets/levels/common/audio/aud_zz_picture_env"), 0) << "only the room's ambience plays";
  EXPECT_EQ(Plays("assets/levels/common/audio/aud_fishermanshouse_env"), 1);
}

TEST_F(FishermanshouseTest, AmuletOpensTheDoorAndThePaperSwitchesTheKeypadOn) {
  Start({"get_amuletcaduceus", "get_paperwithhint"});
  Give("inv_amuletcaduceus");
  Give("inv_paperwithhint");
  Zoom("zz_firstaidkit");
  EXPECT_TRUE(Click("obj_firstaidkit_use_amuletcaduceus"));
  EXPECT_EQ(BarText(), "bbt_obj_firstaidkit_use_amuletcaduceus");
  // The paper is tried too early on purpose. The refusal must leave both the step undone and the
  // paper in hand, since the same item is used again after the amulet.
  Use("inv_paperwithhint", "obj_firstaidkit_use_paperwithhint");
  EXPECT_TRUE(Wrong()) << "no paper before the amulet";
  EXPECT_FALSE(Done("use_paperwithhint"));
  Use("inv_amuletcaduceus", "obj_firstaidkit_use_amuletcaduceus");
  EXPECT_TRUE(Done("use_amuletcaduceus"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("spr_firstaidkit_open_lock").Alpha(), 1);
  EXPECT_EQ(O("spr_fishermanshouse_first_panel").Alpha(), 1);
  EXPECT_FALSE(Exists("anm_firstaidkit_door_idle"));
  // Button 5 stands in for the keypad here: it refuses input after the amulet and accepts it after
  // the paper.
  EXPECT_FALSE(rt.scene().TakesInput("obj_firstaidkit_button_5"));
  Use("inv_paperwithhint", "obj_firstaidkit_use_paperwithhint");
  EXPECT_TRUE(Done("use_paperwithhint"));
  EXPECT_FALSE(InBar("inv_paperwithhint"));
  EXPECT_EQ(O("spr_firstaidkit_paper_hint").Alpha(), 1);
  EXPECT_TRUE(rt.scene().TakesInput("obj_firstaidkit_button_5"));
  EXPECT_FALSE(rt.scene().TakesInput("spr_firstaidkit_gear14")) << "the kit's items wait for the code";
}

TEST_F(FishermanshouseTest, KitItemsInAnyOrderTheThirdClosesAndCountsTheMapTasks) {
  // The code counts as solved in the save, so the test starts with an open kit and never touches
  // the keypad.
  Start({"use_amuletcaduceus", "use_paperwithhint", "win_firstaidkit"});
  EXPECT_EQ(O("obj_firstaidkit_open_door").Alpha(), 1);
  EXPECT_FALSE(Exists("obj_fishermanshouse_first_closed"));
  Zoom("zz_firstaidkit");
  EXPECT_TRUE(Click("spr_firstaidkit_gear34"));
  EXPECT_TRUE(Click("spr_firstaidkit_repellentspray"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_firstaidkit");
  // The map value is still 1 after two of the three takes and falls to 0 only with the third.
  EXPECT_EQ(G().map_rooms["rm_fishermanshouse"][2], 1);
  EXPECT_TRUE(Click("spr_firstaidkit_gear14"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists("gzz_fishermanshouse_firstaidkit"));
  EXPECT_EQ(G().map_rooms["rm_fishermanshouse"][2], 0);
  EXPECT_TRUE(InBar("inv_repellentspray"));
  EXPECT_TRUE(InBar("inv_gear"));
  EXPECT_EQ(O("inv_gear_num2").Alpha(), 1) << "two of the gear's four parts";
  // Two parts are taken, yet the second picture stays dark. The pictures show which parts are
  // there; they do not fill up from the first by count.
  EXPECT_EQ(O("inv_gear1").Alpha(), 1);
  EXPECT_EQ(O("inv_gear2").Alpha(), 0);
}

TEST_F(FishermanshouseTest, LoadWithEverythingDoneRebuildsTheHouseWithoutTheRatingPrompt) {
  // No input follows this load, so everything checked below is the work of the replay alone.
  Start({"get_slingshot", "get_fish", "get_dishhandle", "use_dishhandle", "get_lemon", "get_berries",
         "get_amuletcaduceus", "use_amuletcaduceus", "get_paperwithhint", "use_paperwithhint", "win_firstaidkit",
         "get_repellentspray", "get_gear1", "get_gear3", "get_woodenfigurine", "use_woodenfigurine"});
  EXPECT_FALSE(O("gzz_fishermanshouse_table").Visible());
  EXPECT_FALSE(Exists("gzz_fishermanshouse_picture"));
  EXPECT_FALSE(Exists("gzz_fishermanshouse_firstaidkit"));
  EXPECT_TRUE(O("gho_fishermanshouse_inpicture").Visible());
  EXPECT_EQ(O("spr_fishermanshouse_first_open").Alpha(), 1);
  EXPECT_EQ(O("spr_fishermanshouse_picture_figurine").Alpha(), 1);
  for (const char* item : {"inv_slingshot", "inv_fish", "inv_repellentspray", "inv_gear"})
    EXPECT_TRUE(InBar(item)) << item;
  // These four were both taken and used in the save, so the replay must not leave them in the bar.
  for (const char* item : {"inv_dishhandle", "inv_amuletcaduceus", "inv_paperwithhint", "inv_woodenfigurine"})
    EXPECT_FALSE(InBar(item)) << item;
  EXPECT_EQ(G().map_rooms["rm_fishermanshouse"][2], 0);
  EXPECT_EQ(std::count(rt.device().requests.begin(), rt.device().requests.end(), "rating"), 0);
}

TEST_F(FishermanshouseTest, HoleShowsAtTheSceneSecondStage) {
  // The scene's record has to stand before Start, because the hole's look is settled while the
  // room loads.
  Std()["win_inpicture"] = {{"done", 0}, {"start", 1}, {"stage", {2, 2}}};
  Start({"use_woodenfigurine"});
  EXPECT_EQ(O("spr_fishermanshouse_ho_hole").Alpha(), 1);
}

TEST_F(FishermanshouseTest, TableNoteHidesAtOnceWhenTheTableCloses) {
  Start();
  Zoom("zz_table");
  Click("obj_table_note");
  rt.Advance(0.5);
  EXPECT_EQ(O("spr_table_note").Alpha(), 1);
  EXPECT_EQ(BarText(), "bbt_spr_table_note");
  // The close is called directly and followed by only 0.6, so a note that faded out slowly or
  // waited for its own end would still be seen.
  rt.Call([&] { C().CloseSubRoom(); });
  rt.Advance(0.6);
  EXPECT_EQ(O("spr_table_note").Alpha(), 0);
  EXPECT_EQ(Impl().GetCurrentNote(), "");
}

TEST_F(FishermanshouseTest, TouchRemarkLocksOnlyWhileItsAnimationPlays) {
  Start();
  Zoom("zz_firstaidkit");
  rt.input().Press("obj_firstaidkit_use_amuletcaduceus");
  EXPECT_TRUE(Locked());
  rt.Settle(5);
  EXPECT_FALSE(Locked());
  // The lock is lifted when the animation ends. With the animation gone nothing would lift it, so
  // the remark must not take the lock at all.
  rt.scene().Delete("anm_firstaidkit_door_idle");
  rt.input().Press("obj_firstaidkit_use_amuletcaduceus");
  EXPECT_FALSE(Locked()) << "no animation, no remark and no lock";
}

TEST_F(FishermanshouseTest, StatuetteCycleRestartsOnEveryEntry) {
  Start();
  EXPECT_EQ(O("spr_col_3_1").Alpha(), 1);
  // The look is polled in steps of 0.5, at most 25 times, which gives the cycle up to 12.5 to
  // reach it and stops as soon as it is fully shown.
  for (int i = 0; i < 25 && O("spr_col_3_2").Alpha() < 1; ++i) rt.Advance(0.5);
  ASSERT_EQ(O("spr_col_3_2").Alpha(), 1) << "the second look comes within a cycle";
  // The room is left while the second look is up. A cycle that merely went on from there would
  // still show it at the check after the return.
  rt.Call([&] { Cmn().GotoRoom("rm_square"); });
  rt.Settle(3);
  rt.Call([&] { Cmn().GotoRoom("rm_fishermanshouse"); });
  rt.Advance(0.6);
  EXPECT_EQ(O("spr_col_3_1").Alpha(), 1);
  EXPECT_EQ(O("spr_col_3_2").Alpha(), 0);
}

}  // namespace
}  // namespace level1_test
