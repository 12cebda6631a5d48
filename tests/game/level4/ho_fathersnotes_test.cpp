// The father's notes scene on the bonus chapter's progress: the pictured and the find stages,
// placing a picture under the blocker, the ring and the box, the win with its reward and global
// task, the pair hint, leaving mid-stage, resumes after a level load, damaged saved records, and
// the replay from the extras room.
#include <string>
#include <vector>

#include "game/interface/int_global_task.h"
#include "game/levels/level4/ho_fathersnotes/ho_fathersnotes.h"
#include "tests/game/level4/ho4a_fixture.h"

namespace level4_test {
namespace {

using game::ho_fathersnotes;

// Plays the scene's twelve stages in order, some by dropping a picture on its object and some by
// clicking the object, and checks the saved record, the task panel and the input blocker along the
// way. The record drives it: PlayStage reads the current stage and picks the matching action from
// that stage's row, so repeated calls walk through the scene. SaveAt takes the other way in,
// writing a record and loading the chapter on it. FathersNotesReplayTest shares these helpers but
// starts from the menu, where they read the replay's record.
class FathersNotesTest : public Ho4Fixture {
 protected:
  void SetUp() override {
    Ho4Fixture::SetUp();
    StartChapter();
  }
  // The progress whose record the helpers use: "ext" in the chapter and as the fallback, "secret"
  // in a replay.
  std::string type() { return rt::Str(State()["currentprogress"], "ext"); }
  rt::Value& Notes() { return Rec("win_fathersnotes", type()); }
  // The saved stage is a pair of the current stage and the count of stages. The current one runs
  // from 1 to 12 while playing and becomes 13 once the ring is found.
  int Stage() { return static_cast<int>(rt::Num(Notes()["stage"][0])); }
  ho_fathersnotes& Scene() { return *rt.modules().Get<ho_fathersnotes>("ho_fathersnotes"); }
  int Countdown() { return Gi().taskpanel_countdown; }
  // Stages count from 1 and rows from 0, so stage 1 reads row 0. Pass 1 to 12 only: stage 13 means
  // the scene is past its last stage and has no row.
  static const ho_fathersnotes::StageRow& Row(int stage) {
    return ho_fathersnotes::StageRows()[static_cast<size_t>(stage - 1)];
  }
  // Drops the shown stage's picture onto its place.
  rt::Outcome Place(const std::string& task) {
    return DragDrop(ho_fathersnotes::Picture(task), ho_fathersnotes::Object(task));
  }
  // Plays the shown stage and lets its flight and the panel's change end.
  void PlayStage() {
    const ho_fathersnotes::StageRow& row = Row(Stage());
    if (row.picture) {
      ASSERT_EQ(Place(row.task).result, rt::Delivery::Delivered) << row.task;
    } else {
      ASSERT_TRUE(Click(ho_fathersnotes::Object(row.task))) << row.task;
    }
    rt.Settle(4);
  }
  void PlayStages(int n) {
    for (int k = 0; k < n; ++k) PlayStage();
  }
  // A saved record at the given stage with the finds of the stages before it.
  void SaveAt(int stage) {
    rt::Value found = rt::Value::array();
    for (int k = 1; k < stage && k <= 12; ++k)
      found.push_back({{"task", Row(k).task}, {"object", ho_fathersnotes::Object(Row(k).task)}});
    rt::Value& r = Rec("win_fathersnotes");
    r["start"] = 1;
    r["stage"] = rt::Value::array({stage, 12});
    r["found"] = found;
    ReloadChapter();
  }
  // Looks for the picture among the children of the panel's task row; the result is empty when no
  // picture hangs there.
  std::string RowPicture() {
    for (const std::string& c : O("obj_int_taskpanel_task_1").Children())
      if (c.ends_with("_task_img")) return c;
    return "";
  }
};

TEST_F(FathersNotesTest, FirstOpeningShowsTheChessPictureWithItsGlowAndPairHint) {
  Go("ho_fathersnotes");
  EXPECT_EQ(Notes()["start"], 1);
  EXPECT_EQ(Notes()["stage"], rt::Value::parse("[1,12]"));
  EXPECT_EQ(Countdown(), 1);
  EXPECT_EQ(RowPicture(), ho_fathersnotes::Picture("chess"));
  EXPECT_TRUE(O("spr_fathersnotes_chess").Input());
  for (int s = 2; s <= 12; ++s) EXPECT_FALSE(O(ho_fathersnotes::Object(Row(s).task)).Input()) << s;
  rt.Advance(0.2);
  EXPECT_EQ(O(ho_fathersnotes::kMarker).Alpha(), 1);
  EXPECT_EQ(O(ho_fathersnotes::kMarker).Pos().x, 577);
  // The pair hint points at the object and at the picture to drop on it; it is there on a pictured
  // stage and removed on a find stage.
  EXPECT_EQ(C().Game_().extra["fathersnotes"]["double_hint"],
            rt::Value::parse(R"([["spr_fathersnotes_chess","spr_fathersnotes_chess_task_img"]])"));
  EXPECT_EQ(C().GetPrevRoom(), "rm_study");
  EXPECT_TRUE(rt.sound().IsPlaying(ho_fathersnotes::kEnv));
  EXPECT_EQ(C().Game_().hint["win_fathersnotes"].zz_gate, "gho_study_fathersnotes");
  EXPECT_EQ(rt::Str(C().Game_().relations->at("ho_fathersnotes")["exitroom"]), "rm_study");
}

TEST_F(FathersNotesTest, APlacedPictureShowsItsPartUnderTheBlockerThenTheNextStageIsAFind) {
  Go("ho_fathersnotes");
  // Off its place the drop changes nothing, without a sound.
  ASSERT_EQ(DragDrop(ho_fathersnotes::Picture("chess"), "spr_fathersnotes_hourglass").result, rt::Delivery::Delivered);
  EXPECT_EQ(O(ho_fathersnotes::Picture("chess")).Alpha(), 1);
  EXPECT_TRUE(O(ho_fathersnotes::Picture("chess")).Input());
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Notes()["found"], rt::Value::array());
  ASSERT_EQ(Place("chess").result, rt::Delivery::Delivered);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(O(ho_fathersnotes::Picture("chess")).Alpha(), 0);
  rt.Advance(0.15);
  EXPECT_EQ(O(ho_fathersnotes::kMarker).Alpha(), 0);
  // Now 0.35 after the drop: the part has faded in, the blocker is released and the find is
  // recorded. The stage moves on later, after the flight into the panel.
  rt.Advance(0.2);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("spr_fathersnotes_chess2").Alpha(), 1);
  EXPECT_FALSE(Exists("spr_fathersnotes_chess2_shadow")) << "the part's shadow goes after its fade";
  EXPECT_EQ(Notes()["found"], rt::Value::parse(R"([{"task":"chess","object":"spr_fathersnotes_chess"}])"));
  rt.Settle(4);
  EXPECT_EQ(Stage(), 2);
  // Flown into the panel with its parts, and gone there as a load of the save leaves it.
  EXPECT_FALSE(Exists("spr_fathersnotes_chess"));
  EXPECT_FALSE(Exists("spr_fathersnotes_chess2"));
  EXPECT_FALSE(C().Game_().extra["fathersnotes"].contains("double_hint"));
  EXPECT_TRUE(O("spr_fathersnotes_cup").Input());
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(O("int_dialog_ho").Visible()) << "no completion dialog between the stages";
  // A find deletes its shadow.
  ASSERT_TRUE(Click("spr_fathersnotes_cup"));
  EXPECT_FALSE(Exists("spr_fathersnotes_cup_shadow"));
  rt.Settle(4);
  EXPECT_EQ(Stage(), 3);
  EXPECT_EQ(RowPicture(), ho_fathersnotes::Picture("compasses"));
}

TEST_F(FathersNotesTest, OnlyTheShownStagesObjectCounts) {
  Go("ho_fathersnotes");
  // These calls go round the input check. Cup, compasses and ring belong to stages 2, 3 and 12, so
  // at stage 1 each must be refused without a find and without leaving the blocker up.
  rt.Call([&] {
    Scene().ItemFound("spr_fathersnotes_cup", "cup");
    Scene().ItemUse("spr_fathersnotes_compasses", "compasses");
    Scene().RingFound();
  });
  EXPECT_EQ(Notes()["found"], rt::Value::array());
  EXPECT_EQ(Stage(), 1);
  EXPECT_FALSE(Locked());
  PlayStage();
  rt.Call([&] { Scene().ItemUse("spr_fathersnotes_chess", "chess"); });
  EXPECT_EQ(Notes()["found"].size(), 1u) << "a placed picture is not placed twice";
}

TEST_F(FathersNotesTest, TheRingOpensTheBoxWinsAndClosingTheDialogGivesTheCoatOfArms) {
  Go("ho_fathersnotes");
  PlayStages(11);
  ASSERT_EQ(Stage(), 12);
  EXPECT_TRUE(O(ho_fathersnotes::kRing).Input());
  ASSERT_TRUE(Click(ho_fathersnotes::kRing));
  EXPECT_FALSE(Exists("spr_fathersnotes_ring_shadow"));
  // The stage passes the end at the click, before the box has opened, while done follows after the
  // animation. A save taken between the two resumes at stage 13, which completes the scene on
  // entry.
  EXPECT_EQ(Notes()["stage"], rt::Value::parse("[13,12]"));
  EXPECT_EQ(State()["nohintho"]["win_fathersnotes"], 1);
  EXPECT_EQ(State()["playedhops"]["win_fathersnotes"], 1);
  rt.Advance(0.4);
  EXPECT_EQ(O(ho_fathersnotes::kBoxClosed).Alpha(), 0);
  EXPECT_EQ(O(ho_fathersnotes::kBoxOpen).Alpha(), 1);
  rt.Settle(3);
  EXPECT_EQ(Notes()["done"], 1);
  EXPECT_EQ(Rec("common")["currentroom"], "rm_study");
  EXPECT_EQ(O(ho_fathersnotes::kWinPicture).Parent(), "obj_int_dialog_ho");
  EXPECT_TRUE(Exists(ho_fathersnotes::kRoomGate)) << "the reward waits for the dialog";
  CloseCompletionDialog();
  EXPECT_TRUE(InInventory("inv_royalcoatofarms2"));
  EXPECT_EQ(State()["global_task_first"], 16);
  EXPECT_FALSE(Exists(ho_fathersnotes::kRoomGate));
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_study");
  // The banner belongs to the room, so it can be checked only after the dialog has closed and the
  // study is current.
  EXPECT_TRUE(rt.modules().Get<game::int_global_task>("int_global_task")->shown)
      << "the banner shows the new task once the study is back";
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(State()["progress"]["std"].contains("win_fathersnotes")) << "the main story's records stay";
  ReloadChapter();
  EXPECT_TRUE(InInventory("inv_royalcoatofarms2"));
  EXPECT_FALSE(Exists(ho_fathersnotes::kRoomGate));
}

TEST_F(FathersNotesTest, APairHintWithNothingLeftToShowIsNotSpent) {
  Go("ho_fathersnotes");
  rt.Advance(2);
  // The picture placed and the chess flying into the panel, the next stage not yet set up:
  // neither object of the pair takes input.
  ASSERT_EQ(Place("chess").result, rt::Delivery::Delivered);
  rt.Advance(0.4);
  ASSERT_FALSE(O("spr_fathersnotes_chess").Input());
  ASSERT_FALSE(O(ho_fathersnotes::Picture("chess")).Input());
  ASSERT_TRUE(C().Game_().extra["fathersnotes"].contains("double_hint"));
  // The pair is still registered while the chess flies, so its presence alone does not mean there
  // is something to show; the hint has to look at whether the objects take input.
  rt.Call([&] { Impl().ButtonHint_Click(true); });
  // A spent hint leaves both keys in the record, as the later press on stage 3 does, so neither
  // may appear here.
  EXPECT_FALSE(Notes().contains("is_hint"));
  EXPECT_FALSE(Notes().contains("clk_hint"));
  EXPECT_TRUE(Traced("the hint is kept"));
  rt.Settle(4);
  // On the next pictured stage the pair shows, and the hint counts.
  PlayStage();
  ASSERT_EQ(Stage(), 3);
  rt.Call([&] { Impl().ButtonHint_Click(true); });
  EXPECT_EQ(Notes()["is_hint"], 1);
  EXPECT_EQ(Notes()["clk_hint"], 1);
}

TEST_F(FathersNotesTest, LeavingOnAPicturedStageTakesItsPictureOutOfTheRowAndComingBackShowsItAgain) {
  Go("ho_fathersnotes");
  PlayStages(2);
  ASSERT_EQ(RowPicture(), ho_fathersnotes::Picture("compasses"));
  Go("rm_study");
  // Leaving takes the picture off the row but does not delete it, since coming back has to hang
  // the same picture there again.
  EXPECT_EQ(O(ho_fathersnotes::Picture("compasses")).Parent(), "");
  Go("ho_fathersnotes");
  EXPECT_EQ(RowPicture(), ho_fathersnotes::Picture("compasses"));
  EXPECT_EQ(Countdown(), 1);
  EXPECT_TRUE(O("spr_fathersnotes_compasses").Input());
  PlayStage();
  EXPECT_EQ(Stage(), 4);
}

TEST_F(FathersNotesTest, LeavingDuringAPlacementOrTheStageChangeLeavesNothingLockedOrRunning) {
  struct Moment {
    const char* what;
    double after;  // from the drop
    int stage_after;
  };
  // At 0.1 the fade is still running and nothing is recorded, so the scene returns to stage 1 with
  // no finds. At 1.3 the find is recorded and the panel is changing, so it returns to stage 2 with
  // one.
  for (const Moment& m : {Moment{"while the part fades in", 0.1, 1}, Moment{"during the panel's change", 1.3, 2}}) {
    SCOPED_TRACE(m.what);
    Rec("win_fathersnotes") = rt::Value::object();
    // The emptied record needs a fresh load, because the round before deleted the chess objects.
    ReloadChapter();
    Go("ho_fathersnotes");
    ASSERT_EQ(Place("chess").result, rt::Delivery::Delivered);
    rt.Advance(m.after);
    // Proves that the chosen moment really falls within a locked stretch; otherwise the checks
    // after leaving would pass without testing anything.
    ASSERT_TRUE(Locked());
    rt.Call([&] { Cmn().GotoRoom("rm_study"); });
    // Waits well past the fade, flight and panel change, so that a step still pending after the
    // exit would show up as a lock or an extra find.
    rt.Settle(6);
    EXPECT_EQ(game::GetCurrentRoom(rt), "rm_study");
    EXPECT_FALSE(Locked()) << "nothing stays locked past the scene";
    EXPECT_EQ(Notes()["found"].size(), static_cast<size_t>(m.stage_after - 1)) << "no find after leaving";
    Go("ho_fathersnotes");
    EXPECT_EQ(Stage(), m.stage_after);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Countdown(), 1);
    PlayStage();
    EXPECT_EQ(Stage(), m.stage_after + 1);
    Go("rm_study");
  }
}

TEST_F(FathersNotesTest, ALevelLoadResumesTheStageWithTheFoundTasksGone) {
  SaveAt(6);
  Go("ho_fathersnotes");
  EXPECT_FALSE(Traced("starts over"));
  for (const char* gone :
       {"spr_fathersnotes_chess", "spr_fathersnotes_chess2", "spr_fathersnotes_cup", "spr_fathersnotes_cup_shadow",
        "spr_fathersnotes_compasses_task_img", "spr_fathersnotes_paperknife"})
    EXPECT_FALSE(Exists(gone)) << gone;
  EXPECT_TRUE(O("spr_fathersnotes_handkerchief").Input());
  EXPECT_EQ(Countdown(), 1);
  // Stages 6 to 12 are seven, so playing them from the restored record must reach the win.
  PlayStages(7);
  EXPECT_EQ(Notes()["done"], 1);
}

TEST_F(FathersNotesTest, EnteringPastTheLastStageCompletesOnceTheWayInHasEndedWithTheBoxOpen) {
  SaveAt(13);
  rt.Call([&] { Cmn().GotoRoom("ho_fathersnotes"); });
  rt.Advance(0.9);
  EXPECT_NE(Notes()["done"], 1) << "still coming in";
  // The box already stands open during the way in, as the ring was found before the save; its
  // opening is not played again.
  EXPECT_FALSE(Exists(ho_fathersnotes::kBoxClosed));
  EXPECT_EQ(O(ho_fathersnotes::kBoxOpen).Alpha(), 1);
  rt.Settle(3);
  EXPECT_EQ(Notes()["done"], 1);
  EXPECT_EQ(O(ho_fathersnotes::kWinPicture).Parent(), "obj_int_dialog_ho");
  CloseCompletionDialog();
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_study");
  EXPECT_TRUE(InInventory("inv_royalcoatofarms2"));
}

// A record agrees when its stage is a pair of numbers, 1 to 13 and then 12, and its finds are a
// list of exactly the stages before it, in order. Stage 3 with one find is short by one, and stage
// 2 must hold the chess, not the cup. The case of five stages has the right find, so the count
// alone makes it fail.
TEST_F(FathersNotesTest, ADamagedSavedRecordStartsTheSceneOver) {
  struct Case {
    const char* what;
    const char* stage;
    const char* found;
  };
  const std::vector<Case> cases = {
      {"stage past the end", "[20,12]", "[]"},
      {"stage below one", "[0,12]", "[]"},
      {"wrong count of stages", "[2,5]", R"([{"task":"chess","object":"spr_fathersnotes_chess"}])"},
      {"stage as text", "[\"2\",12]", "[]"},
      {"not a pair", "{\"current\":2}", "[]"},
      {"finds behind the stage", "[3,12]", R"([{"task":"chess","object":"spr_fathersnotes_chess"}])"},
      {"a find of another stage", "[2,12]", R"([{"task":"cup","object":"spr_fathersnotes_cup"}])"},
      {"finds as a table", "[2,12]", R"({"task":"chess"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt.trace().Clear();
    Rec("win_fathersnotes")["start"] = 1;
    Rec("win_fathersnotes")["stage"] = rt::Value::parse(c.stage);
    Rec("win_fathersnotes")["found"] = rt::Value::parse(c.found);
    ReloadChapter();
    EXPECT_TRUE(Traced("[ ho_fathersnotes ] saved stage or finds of win_fathersnotes do not agree"));
    // The record is already put back to stage 1 by the load, before the scene is entered.
    EXPECT_EQ(Notes()["stage"], rt::Value::parse("[1,12]"));
    EXPECT_EQ(Notes()["found"], rt::Value::array());
    Go("ho_fathersnotes");
    EXPECT_EQ(RowPicture(), ho_fathersnotes::Picture("chess"));
    EXPECT_TRUE(O("spr_fathersnotes_chess").Input());
    EXPECT_FALSE(Locked());
    Go("rm_study");
  }
}

TEST_F(FathersNotesTest, APlacementWhosePartIsMissingEndsAtOnceWithoutHoldingTheInput) {
  Go("ho_fathersnotes");
  PlayStages(2);
  ASSERT_EQ(Stage(), 3);
  // The blocker is normally lifted when the part's fade ends. With the part gone there is no fade,
  // so the placement must record its find and free the input by itself.
  rt.scene().Delete("spr_fathersnotes_compasses2");
  ASSERT_EQ(Place("compasses").result, rt::Delivery::Delivered);
  EXPECT_FALSE(Locked()) << "no fade to wait for";
  EXPECT_EQ(Notes()["found"].size(), 3u);
  rt.Settle(4);
  EXPECT_EQ(Stage(), 4);
  EXPECT_TRUE(O("spr_fathersnotes_featherpen").Input());
}

// Replays start from the menu level, not from the chapter.
class FathersNotesReplayTest : public FathersNotesTest {
 protected:
  // Skips FathersNotesTest::SetUp, which would start the chapter, and goes from the base set-up to
  // the menu.
  void SetUp() override {
    Ho4Fixture::SetUp();
    InMenu("win_fathersnotes");
  }
};

TEST_F(FathersNotesReplayTest, AReplayPlaysTheTwelveStagesWithoutRewardAndEndsInTheResultWindow) {
  StartReplay("fathersnotes");
  EXPECT_EQ(State()["currentprogress"], "secret");
  EXPECT_EQ(Stage(), 1);
  EXPECT_TRUE(O("int_button_hint").Visible());
  EXPECT_TRUE(O("grm_fathersnotes_study").Input());
  EXPECT_EQ(rt.input().Press("grm_fathersnotes_study").result, rt::Delivery::NoHandler) << "no press action";
  PlayStages(12);
  EXPECT_EQ(Notes()["done"], 1);
  EXPECT_TRUE(O("int_dialog_secretroom").Visible());
  EXPECT_FALSE(O("grm_fathersnotes_study").Input());
  EXPECT_FALSE(InInventory("inv_royalcoatofarms2"));
  EXPECT_FALSE(State()["nohintho"].contains("win_fathersnotes")) << "no achievement in a replay";
  // The global task comes with the chapter's reward, so a replay must leave it as it was.
  EXPECT_NE(State()["global_task_first"], 16);
}

TEST_F(FathersNotesReplayTest, ASecondReplayStartsAtStageOneWithEverythingBack) {
  StartReplay("fathersnotes");
  PlayStages(12);
  ASSERT_TRUE(Click("obj_int_dialog_secretroom_button"));
  rt.Settle(2);
  ASSERT_EQ(game::GetCurrentRoom(rt), "rm_extra");
  StartReplay("fathersnotes");
  EXPECT_EQ(Stage(), 1);
  for (int s = 1; s <= 12; ++s) EXPECT_TRUE(Exists(ho_fathersnotes::Object(Row(s).task))) << s;
  for (const char* o : {"spr_fathersnotes_chess2", "spr_fathersnotes_chess2_shadow", "spr_fathersnotes_cup_shadow",
                        "spr_fathersnotes_ring_shadow", "spr_fathersnotes_ornament_task_img"})
    EXPECT_TRUE(Exists(o)) << o;
  // Existing again is not enough: the part has to be hidden until its picture is placed, and the
  // box pictures swapped back to shut.
  EXPECT_EQ(O("spr_fathersnotes_chess2").Alpha(), 0);
  EXPECT_EQ(O(ho_fathersnotes::kBoxClosed).Alpha(), 1) << "the box is shut again";
  EXPECT_EQ(O(ho_fathersnotes::kBoxOpen).Alpha(), 0);
  // Pictures of stages not yet shown wait on the hub; only the shown stage's picture hangs in the
  // panel row.
  EXPECT_EQ(O(ho_fathersnotes::Picture("compasses")).Parent(), ho_fathersnotes::kPictureHub);
  EXPECT_EQ(RowPicture(), ho_fathersnotes::Picture("chess"));
  // Playing through once more proves that the restored objects also take input and that no find of
  // the first replay still counts.
  PlayStages(12);
  EXPECT_EQ(Notes()["done"], 1);
}

}  // namespace
}  // namespace level4_test
