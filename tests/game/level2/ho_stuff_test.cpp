// The chest scene: picture and find stages, the lights, the reward, a reloaded level's resume,
// a damaged saved stage, and the replay from the extras room.
#include <string>
#include <vector>

#include "game/levels/level2/ho_stuff/ho_stuff.h"
#include "tests/game/level2/ho2_fixture.h"

namespace level2_test {
namespace {

using game::ho_stuff;

// Plays the chest scene's twelve stages in order and checks the record, lights, pictures and
// reward, in the story and in replays. PlayStage reads the current stage from the record, looks up
// its row here, and either drags the task's picture onto its place or clicks the place; PlayStages
// repeats that. Stages count from 1 and rows from 0, so stage 1 is row 0, the cube. The record
// keeps [stage, 12] and a find list that must hold one find for each stage already passed.
std::string TaskOf(int stage) { return ho_stuff::StageRows()[static_cast<size_t>(stage - 1)].task; }
// True for a stage solved by dragging a picture, false for one solved by a click. The stage must
// be 1 to 12: a finished record can hold 13, which would index past the rows.
bool PictureStage(int stage) { return ho_stuff::StageRows()[static_cast<size_t>(stage - 1)].picture; }

class StuffTest : public Ho2Fixture {
 protected:
  void SetUp() override {
    Ho2Fixture::SetUp();
    StartChapter();
    // The choice rests on the test's name: those starting with FirstOpening keep their tutorials
    // unseen, so renaming such a test changes its setup.
    if (!std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()).starts_with("FirstOpening"))
      TutorialsSeen();
  }
  rt::Value& Stuff(const std::string& type = "std") { return Rec("win_stuff", type); }
  int Stage(const std::string& type = "std") { return static_cast<int>(rt::Num(Stuff(type)["stage"][0])); }
  // Plays the shown stage as the player does, its flight and stage change left to end.
  void PlayStage() {
    // Read before acting, because the drop or click moves the record on to the next stage.
    const int stage = Stage(prg());
    const std::string task = TaskOf(stage), place = ho_stuff::Place(task);
    if (PictureStage(stage)) {
      rt::Outcome out = DragDrop(ho_stuff::Picture(task), place);
      ASSERT_EQ(out.result, rt::Delivery::Delivered) << task;
    } else {
      ASSERT_TRUE(Click(place)) << task;
    }
    // The next stage's object takes input after the flight and stage change, so a following
    // PlayStage depends on this wait.
    rt.Settle(3);
  }
  void PlayStages(int n) {
    for (int k = 0; k < n; ++k) PlayStage();
  }
  std::string prg() { return rt::Str(State()["currentprogress"], "std"); }
  std::vector<int> Lights() {
    std::vector<int> out;
    // A light counts as lit at full alpha; one still fading in reads as 0.
    for (int n = 1; n <= 12; ++n) out.push_back(O(ho_stuff::Light(n)).Alpha() == 1 ? 1 : 0);
    return out;
  }
};

TEST_F(StuffTest, FirstOpeningShowsTheCubesPictureAndItsPlace) {
  Go("ho_stuff");
  EXPECT_EQ(Stuff()["stage"], rt::Value::array({1, 12}));
  EXPECT_EQ(Stuff()["start"], 1);
  EXPECT_EQ(Lights(), std::vector<int>(12, 0));
  EXPECT_TRUE(O("spr_stuff_cube").Input());
  EXPECT_FALSE(O("spr_stuff_watch").Input());
  EXPECT_EQ(O("gfx_stuff_use").Pos().x, 742);
  EXPECT_EQ(O("gfx_stuff_use").Pos().y, 205);
  EXPECT_EQ(O("spr_stuff_cube_task_img").Parent(), "obj_int_taskpanel_task_1") << "the panel holds the picture";
  // On a picture stage the hint data pairs the place with the picture to be dragged there.
  EXPECT_EQ(C().Game_().extra["stuff"]["double_hint"],
            rt::Value::parse(R"([["spr_stuff_cube","spr_stuff_cube_task_img"]])"));
  EXPECT_EQ(C().GetPrevRoom(), "rm_securityguardstation");
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_ho_mus"));
  EXPECT_TRUE(rt.sound().IsPlaying(ho_stuff::kEnv));
  EXPECT_EQ(Impl().tutorial.current, "tutor_20");
  EXPECT_EQ(rt::Str(C().Game_().relations->at("ho_stuff")["exitroom"]), "rm_securityguardstation");
}

TEST_F(StuffTest, APictureCountsOnlyOnItsPlaceAndEveryDropSounds) {
  Go("ho_stuff");
  const rt::Vec2 home = O("spr_stuff_cube_task_img").Pos();
  // The watch is the second stage's object, so this drop is a miss: the sound plays, but there is
  // no lock and no progress, and the picture goes home.
  DragDrop("spr_stuff_cube_task_img", "spr_stuff_watch");
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/level2/ho_stuff/audio/aud_dropstuff"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Stage(), 1);
  EXPECT_EQ(O("spr_stuff_cube_task_img").Pos().x, home.x) << "back in its row";
  EXPECT_EQ(O("spr_stuff_cube_task_img").Parent(), "obj_int_taskpanel_task_1");
  rt.Settle(1);

  DragDrop("spr_stuff_cube_task_img", "spr_stuff_cube");
  EXPECT_TRUE(Locked()) << "the whole screen waits for the completed form";
  EXPECT_EQ(O("spr_stuff_cube_task_img").Alpha(), 0);
  EXPECT_FALSE(O("spr_stuff_cube_task_img").Input());
  // The completed form is up and the stage already counted at 0.35 s; the light and the next
  // object are checked after the longer wait below.
  rt.Advance(0.35);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("spr_stuff_cube2").Alpha(), 1);
  EXPECT_FALSE(Exists("spr_stuff_cube2_shadow"));
  EXPECT_EQ(Stage(), 2);
  EXPECT_EQ(Stuff()["found"], rt::Value::parse(R"([{"task":"cube","object":"spr_stuff_cube"}])"));
  rt.Settle(3);
  EXPECT_EQ(Lights()[0], 1);
  EXPECT_TRUE(O("spr_stuff_watch").Input()) << "the second stage is up";
  EXPECT_FALSE(C().Game_().extra["stuff"].contains("double_hint"));
  EXPECT_FALSE(Exists("spr_stuff_cube_task_img"));
}

TEST_F(StuffTest, TheSecondStagesTutorialFollowsTheFirst) {
  // SetUp has marked the tutorials as seen, so this one is set back to let it show when stage 2
  // begins.
  Rec("tutor_19")["done"] = 0;
  Go("ho_stuff");
  PlayStage();
  EXPECT_EQ(Impl().tutorial.current, "tutor_19");
}

TEST_F(StuffTest, AClickOffTheShownStageCountsNothing) {
  Go("ho_stuff");
  PlayStage();
  auto* stuff = rt.modules().Get<ho_stuff>("ho_stuff");
  // The handlers are called directly, past the input switch. Hat and earring belong to later
  // stages than the shown second one, so neither call may move it.
  rt.Call([&] { stuff->ItemFound("spr_stuff_hat", "hat"); });
  rt.Call([&] { stuff->ItemUse("spr_stuff_earring", "earring"); });
  EXPECT_EQ(Stage(), 2);
  ASSERT_TRUE(Click("spr_stuff_watch"));
  EXPECT_FALSE(O("spr_stuff_watch").Input()) << "found once";
  rt.Call([&] { stuff->ItemFound("spr_stuff_watch", "watch"); });
  // The cube and the watch; the repeated call for the watch adds no third find.
  EXPECT_EQ(Stuff()["found"].size(), 2u);
}

TEST_F(StuffTest, WinWithoutHintGivesTheFardelAndClearsTheChest) {
  Go("ho_stuff");
  PlayStages(11);
  // Clicked by hand instead of through PlayStage, so the two achievement records can be checked
  // before the flight ends.
  ASSERT_TRUE(Click("spr_stuff_fardel"));
  EXPECT_EQ(State()["nohintho"]["win_stuff"], 1) << "HoComplete at the last find";
  EXPECT_EQ(State()["playedhops"]["win_stuff"], 1);
  rt.Settle(3);
  EXPECT_EQ(Stuff()["done"], 1);
  EXPECT_EQ(Lights(), std::vector<int>(12, 1));
  EXPECT_EQ(O("spr_stuff_win").Parent(), "obj_int_dialog_ho");
  // The stored room is already the guard station while the completion dialog is still open.
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_securityguardstation");
  EXPECT_TRUE(Exists("gho_securityguardstation_stuff")) << "the reward waits for the dialog";
  CloseCompletionDialog();
  EXPECT_TRUE(InInventory("inv_fardel"));
  EXPECT_FALSE(Exists("gho_securityguardstation_stuff"));
  EXPECT_FALSE(Exists("spr_securityguardstation_chest_ho_objects"));
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_securityguardstation");
}

TEST_F(StuffTest, AHintLeavesTheNoHintRecordAlone) {
  Go("ho_stuff");
  // Marks the record as if a hint had been used. The scene must still count as played, but not as
  // played without hints.
  Stuff()["is_hint"] = 1;
  PlayStages(12);
  EXPECT_FALSE(State()["nohintho"].contains("win_stuff"));
  EXPECT_EQ(State()["playedhops"]["win_stuff"], 1);
}

TEST_F(StuffTest, LeavingOnAPictureStageKeepsItsPictureAndMarker) {
  Go("ho_stuff");
  PlayStages(2);
  Go("rm_securityguardstation");
  Go("ho_stuff");
  // Two stages played leave the third, the earring, which is a picture stage; its picture and the
  // marker have to be set up again on entry.
  EXPECT_EQ(Stage(), 3);
  EXPECT_EQ(O("spr_stuff_earring_task_img").Parent(), "obj_int_taskpanel_task_1");
  EXPECT_TRUE(O("spr_stuff_earring").Input());
  EXPECT_EQ(O("gfx_stuff_use").Pos().x, 699);
  EXPECT_EQ(Lights(), (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  PlayStage();
  EXPECT_EQ(Stage(), 4);
}

TEST_F(StuffTest, AReloadedLevelResumesWithTheDoneStagesInPlace) {
  Go("ho_stuff");
  PlayStages(5);  // cube, watch, earring, hairdryer, bow
  Go("rm_securityguardstation");
  ReloadChapter();
  EXPECT_EQ(O("spr_stuff_cube2").Alpha(), 0) << "the scene comes back whole until it is entered";
  Go("ho_stuff");
  EXPECT_EQ(Stage(), 6);
  EXPECT_EQ(Lights(), (std::vector<int>{1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
  // Click stages lose their object, while picture stages lose the place and the picture but keep
  // the completed form, whose name ends in 2.
  for (const char* gone : {"spr_stuff_cube", "spr_stuff_watch", "spr_stuff_earring", "spr_stuff_earring_shadow",
                           "spr_stuff_earring_task_img", "spr_stuff_hairdryer_shadow", "spr_stuff_bow2_shadow"})
    EXPECT_FALSE(Exists(gone)) << gone;
  for (const char* shown : {"spr_stuff_cube2", "spr_stuff_earring2", "spr_stuff_bow2"})
    EXPECT_EQ(O(shown).Alpha(), 1) << "the completed form stays: " << shown;
  // The bat's stage has not been reached, so its completed form stays hidden.
  EXPECT_EQ(O("spr_stuff_bat2").Alpha(), 0);
  EXPECT_TRUE(O("spr_stuff_hat").Input());
  PlayStages(7);
  EXPECT_EQ(Stuff()["done"], 1);
}

// The completion waits until the way in has ended: asked for during it, the dialog's way out
// would be refused.
TEST_F(StuffTest, ALoadPastTheLastStageCompletesOnEntry) {
  Go("ho_stuff");
  PlayStages(11);
  Go("rm_securityguardstation");
  // Stage 13 of 12 means all stages are done. The fardel is added to the find list as well,
  // because 13 needs twelve finds and eleven were played; without it the record would be rejected
  // as damaged.
  Stuff()["stage"] = rt::Value::array({13, 12});
  Stuff()["found"].push_back({{"task", "fardel"}, {"object", "spr_stuff_fardel"}});
  ReloadChapter();
  rt.Call([&] { Cmn().GotoRoom("ho_stuff"); });
  rt.Advance(0.9);  // still coming in
  EXPECT_NE(Stuff()["done"], 1);
  rt.Settle(2);
  EXPECT_EQ(Stuff()["done"], 1);
  EXPECT_EQ(O("spr_stuff_win").Parent(), "obj_int_dialog_ho");
  CloseCompletionDialog();
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_securityguardstation");
  EXPECT_TRUE(InInventory("inv_fardel"));
}

TEST_F(StuffTest, AStageAskedForDuringARoomChangeIsRefused) {
  Go("ho_stuff");
  PlayStages(2);
  // Both calls share one rt.Call, so Stage(4) arrives while the room change has begun and not yet
  // ended. The refusal must leave the record at stage 3.
  rt.Call([&] {
    Cmn().GotoRoom("rm_securityguardstation");
    rt.modules().Get<ho_stuff>("ho_stuff")->Stage(4);
  });
  EXPECT_TRUE(Traced("[ ho_stuff ] stage_4: a room change is under way; refused"));
  rt.Settle(3);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_securityguardstation");
  EXPECT_FALSE(Locked());
  Go("ho_stuff");
  EXPECT_EQ(Stage(), 3);
  EXPECT_TRUE(O(ho_stuff::Place(TaskOf(3))).Input()) << "the next entry shows the list";
}

// A saved stage or find list that cannot have come from play is traced and the scene starts over.
TEST_F(StuffTest, ADamagedSavedStageStartsTheSceneOver) {
  struct Case {
    const char* what;
    const char* stage;
    const char* found;
  };
  // The finds must number one less than the stage and follow stage order. Stage 4 with one find
  // falls short by two; stage 3 has its two finds but lists the watch before the cube.
  const std::vector<Case> cases = {
      {"stage past the end", "[40,12]", "[]"},
      {"stage below one", "[-3,12]", "[]"},
      {"wrong count of stages", "[2,99]", R"([{"task":"cube","object":"spr_stuff_cube"}])"},
      {"stage as text", R"(["2",12])", R"([{"task":"cube","object":"spr_stuff_cube"}])"},
      {"finds behind the stage", "[4,12]", R"([{"task":"cube","object":"spr_stuff_cube"}])"},
      {"a find of another object", "[2,12]", R"([{"task":"cube","object":"ho_stuff"}])"},
      {"finds out of order", "[3,12]",
       R"([{"task":"watch","object":"spr_stuff_watch"},{"task":"cube","object":"spr_stuff_cube"}])"},
  };
  Go("ho_stuff");
  PlayStage();
  Go("rm_securityguardstation");
  Save();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so a message left by an earlier one cannot pass the check.
    rt.trace().Clear();
    Stuff()["start"] = 1;
    Stuff()["stage"] = rt::Value::parse(c.stage);
    Stuff()["found"] = rt::Value::parse(c.found);
    ReloadChapter();
    EXPECT_TRUE(Traced("win_stuff do not agree"));
    // The record is already back to its start after the reload, before the scene is entered.
    EXPECT_EQ(Stuff()["stage"], rt::Value::array({1, 12}));
    Go("ho_stuff");
    // One case stores the scene itself as a found object. Found objects are removed on entry, so
    // accepting that record would take the whole scene away.
    EXPECT_TRUE(Exists("ho_stuff"));
    EXPECT_TRUE(Exists("spr_stuff_cube"));
    EXPECT_TRUE(O("spr_stuff_cube").Input());
    EXPECT_EQ(Stuff()["found"], rt::Value::array());
    EXPECT_EQ(Lights(), std::vector<int>(12, 0));
    Go("rm_securityguardstation");
  }
}

// Replays from the extras room run in the menu level on the progress type "secret".
class StuffReplayTest : public StuffTest {
 protected:
  void SetUp() override {
    // StuffTest's SetUp is passed over: it would start the chapter, and a replay begins in the
    // menu.
    Ho2Fixture::SetUp();
    InMenu("win_stuff");
  }
};

TEST_F(StuffReplayTest, AReplayRunsFromTheStartAndEndsInTheResultWindow) {
  StartReplay("stuff");
  EXPECT_EQ(State()["currentprogress"], "secret");
  EXPECT_EQ(Stage("secret"), 1);
  EXPECT_TRUE(O("grm_stuff_securityguardstation").Input());
  EXPECT_EQ(Impl().tutorial.current, "") << "no tutorial in a replay";
  // PlayStage follows the current progress type, now "secret", so the same helper advances the
  // replay's record.
  PlayStages(12);
  EXPECT_EQ(Stuff("secret")["done"], 1);
  EXPECT_FALSE(O("grm_stuff_securityguardstation").Input());
  EXPECT_FALSE(State()["nohintho"].contains("win_stuff")) << "no achievement in a replay";
  EXPECT_TRUE(O("int_dialog_secretroom").Visible()) << "the result window opens";
  rt.Settle(2);
  ASSERT_TRUE(Click("obj_int_dialog_secretroom_button"));
  rt.Settle(2);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_extra");
  EXPECT_EQ(State()["currentprogress"], "std");

  StartReplay("stuff");
  EXPECT_EQ(Lights(), std::vector<int>(12, 0));
  // The first replay removed these objects, so a second one has to bring them back. The cube's
  // picture goes straight to the panel row, and the shoe's waits in its store until its stage.
  for (const char* back : {"spr_stuff_cube", "spr_stuff_watch", "spr_stuff_fardel", "spr_stuff_hat_shadow",
                           "spr_stuff_cube_task_img", "spr_stuff_shoe_task_img"})
    EXPECT_TRUE(Exists(back)) << back;
  EXPECT_EQ(O("spr_stuff_cube2").Alpha(), 0);
  EXPECT_EQ(O("spr_stuff_cube_task_img").Parent(), "obj_int_taskpanel_task_1");
  EXPECT_EQ(O("spr_stuff_shoe_task_img").Parent(), "obj_stuff_tasks_img");
  PlayStages(12);
  EXPECT_EQ(Stuff("secret")["done"], 1);
}

TEST_F(StuffReplayTest, TheExitGateAsksBeforeLeaving) {
  StartReplay("stuff");
  PlayStages(3);
  // The gate acts on release, so a press alone finds no handler.
  EXPECT_EQ(rt.input().Press("grm_stuff_securityguardstation").result, rt::Delivery::NoHandler) << "no press action";
  EXPECT_EQ(rt.input().Release("grm_stuff_securityguardstation").result, rt::Delivery::Delivered);
  rt.Settle(2);
  EXPECT_EQ(game::GetCurrentRoom(rt), "ho_stuff") << "the gate only asks";
  EndReplay();
  EXPECT_FALSE(O("grm_stuff_securityguardstation").Input());
  StartReplay("stuff");
  EXPECT_EQ(Stage("secret"), 1);
  EXPECT_TRUE(Exists("spr_stuff_cube"));
  EXPECT_EQ(O("spr_stuff_earring2").Alpha(), 0);
  // Three stages used up the earring's picture and showed its completed form; the new replay must
  // undo both.
  EXPECT_EQ(O("spr_stuff_earring_task_img").Parent(), "obj_stuff_tasks_img");
}

// Left on a picture stage, the replay's shown picture leaves the panel's row that every scene
// shares, though the progress is the story's again when the scene closes.
TEST_F(StuffReplayTest, AReplayLeftOnAPictureStageTakesItsPictureOutOfTheRow) {
  StartReplay("stuff");
  // Stops at stage 3, so the earring's picture is in the shared row when the replay ends.
  PlayStages(2);
  ASSERT_EQ(O("spr_stuff_earring_task_img").Parent(), "obj_int_taskpanel_task_1");
  EndReplay();
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_extra");
  EXPECT_EQ(O("spr_stuff_earring_task_img").Parent(), "");
}

}  // namespace
}  // namespace level2_test
