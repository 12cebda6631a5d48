// The balcony diary: the cover, the fourteen stages over five pages with their voice lines, the
// way back to the room the diary was opened in, reloads mid-way, the win and the replay.
#include <string>
#include <vector>

#include "game/interface/int_taskpanel.h"
#include "game/levels/level1/ho_balcony/ho_balcony.h"
#include "game/levels/menu/menu.h"
#include "tests/game/level1/ho_fixture.h"

namespace level1_test {
namespace {

using game::ho_balcony;

// The story and replay suites share these helpers. They read the scene's state through its
// win_balcony record and pick the object to click from the scene's own stage table.
class BalconyFixture : public HoFixture {
 protected:
  // Voice lines long enough to be heard across a stage.
  void LongVoices() {
    // Voice lines are numbered from 1. At 60 a line outlasts the settle of 4 after a find, so
    // IsPlaying can still see it; a line that is silent by then was stopped or never started.
    for (int k = 1; k <= ho_balcony::kVoices; ++k) rt.sound().SetDuration(ho_balcony::Voice(k), 60);
  }
  // Opens the diary where the player stands, as its inventory icon does.
  void OpenDiary() {
    // The room has to be recorded before Go, which changes the current room. A plain
    // Go("ho_balcony") leaves the recorded way back as it was, and several tests rely on that.
    Rec("win_balcony")["exitroom"] = game::GetCurrentRoom(rt);
    Go("ho_balcony");
  }
  // The stage is stored as a pair of current stage and total, such as {1, 14}. A first entry that
  // does not read as an integer gives 0. The type picks the story record ("std") or the replay
  // record ("secret").
  int Stage(const std::string& type = "std") { return rt::ReadInt(Rec("win_balcony", type)["stage"][0]).value_or(0); }
  // Stages count from 1 and rows from 0, so stage 6 reads row 5. The stage must be at least 1, and
  // at 15, when all is found, there is no task to ask for.
  std::string Task() { return ho_balcony::StageRows()[static_cast<size_t>(Stage() - 1)].task; }
  // Finds the task of the current stage and lets the stage change end.
  void FindCurrent() {
    // The object's name is taken before the click, because the find itself moves the stage on and
    // Task() would then name the next one.
    const std::string object = ho_balcony::TaskObject(Task());
    ASSERT_TRUE(Click(object)) << object;
    rt.Settle(4);
  }
  // Starting from stage 1, FindUntil(6) makes five finds and stops with the sixth task open. It
  // does nothing when the stage is already reached.
  void FindUntil(int stage) {
    while (Stage() < stage) FindCurrent();
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (const auto& r : rt.modules().Get<game::int_taskpanel>("int_taskpanel")->task_params) out.push_back(r.name);
    return out;
  }
  double PageAlpha(int p) { return O("obj_balcony_page_" + std::to_string(p)).Alpha(); }
};

class BalconyTest : public BalconyFixture {
 protected:
  // The diary is put in the inventory so that the win test can see it taken away. The player
  // stands in the shop because the scene's default way out is the street: a return to the shop
  // proves that the recorded room was used.
  void SetUp() override {
    HoFixture::SetUp();
    StartChapter();
    TutorialsSeen();
    LongVoices();
    rt.Call([&] { rt.modules().Get<game::interface>("interface")->InventoryItemAdd("inv_hodiary"); });
    Go("rm_shop");
  }
};

TEST_F(BalconyTest, TheCoverOpensUnderTheBlockerThenOnlyTheNameIsFindable) {
  OpenDiary();
  // A short advance instead of a settle catches the cover while it is still opening, with the
  // blocker up and the name not yet findable.
  rt.Advance(0.1);
  EXPECT_EQ(Rec("opn_balcony")["done"], 1) << "done as the cover starts to open";
  EXPECT_TRUE(O(game::interface_impl::kTopLock).Input());
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/level1/ho_balcony/audio/aud_journal"));
  EXPECT_FALSE(O("spr_balcony_name").Input());
  rt.Settle(3);
  EXPECT_FALSE(O(game::interface_impl::kTopLock).Input());
  EXPECT_FALSE(Exists("obj_balcony_cover"));
  EXPECT_FALSE(Exists("vid_balcony_cover_open"));
  EXPECT_TRUE(O("spr_balcony_name").Input());
  EXPECT_FALSE(O("spr_balcony_rich").Input());
  EXPECT_EQ(Rows(), std::vector<std::string>{"tsk_balcony_name"});
  EXPECT_EQ(Rec("win_balcony")["stage"], rt::Value::array({1, 14}));
  EXPECT_EQ(C().GetPrevRoom(), "rm_shop");
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_tarn8_17_mus"));
}

TEST_F(BalconyTest, FindingTheNameTurnsToPageOneWithTheFirstVoiceLine) {
  OpenDiary();
  rt.Settle(3);
  ASSERT_TRUE(Click("spr_balcony_name"));
  rt.Advance(1.0);  // the flight, then the stage starts
  EXPECT_EQ(Stage(), 2);
  EXPECT_TRUE(rt.sound().IsPlaying(ho_balcony::Voice(1)));
  // Index 0 belongs to Voice(1), the line of stage 2. In general stage s + 1 speaks Voice(s), and
  // stage 1 has no line.
  EXPECT_EQ(Rec("win_balcony")["voice_played"][0], 1);
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/level1/ho_balcony/audio/aud_turnpageho"));
  rt.Settle(3);
  EXPECT_NEAR(PageAlpha(1), 1, 1e-9);
  EXPECT_TRUE(O("spr_balcony_rich").Input()) << "after the page turn";
  EXPECT_EQ(Rows(), std::vector<std::string>{"tsk_balcony_rich"});
  EXPECT_EQ(O("txt_int_taskpanel_task_1").Raw()->extra().font_size, 17);
}

TEST_F(BalconyTest, FourteenStagesGiveTheAmuletAndLeadBackWhereTheDiaryWasOpened) {
  OpenDiary();
  rt.Settle(3);
  // The page open at each stage, indexed by stage - 1: stage 1 shows page 0, stages 2 to 4 page 1,
  // stages 5 to 7 page 2, and so on up to stage 14 on page 5. The finds of stages 1, 4, 7, 10 and
  // 13 therefore turn a page.
  const int pages_at[] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5};
  for (int s = 1; s <= 13; ++s) {
    EXPECT_NEAR(PageAlpha(pages_at[s - 1]), 1, 1e-9) << "stage " << s;
    FindCurrent();
    EXPECT_EQ(Stage(), s + 1);
    // The find at s = 13 leads to stage 14, which has no line of its own, so the twelve lines
    // cover stages 2 to 13.
    if (s + 1 <= 13) {
      EXPECT_TRUE(rt.sound().IsPlaying(ho_balcony::Voice(s))) << "voice of stage " << s + 1;
    }
  }
  EXPECT_FALSE(rt.sound().IsPlaying(ho_balcony::Voice(12))) << "stage 14 stops the last line";
  EXPECT_NEAR(PageAlpha(5), 1, 1e-9);
  EXPECT_EQ(Rec("win_balcony")["voice_played"], rt::Value::array({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  ASSERT_TRUE(Exists("spr_balcony_pendant_sh"));
  // The last find is clicked directly, without FindCurrent's settle, to check what is recorded at
  // once: stage 15, one past the total, and both achievement records. The scene's done mark is
  // checked only after the settle.
  ASSERT_TRUE(Click("spr_balcony_pendant"));
  EXPECT_FALSE(Exists("spr_balcony_pendant_sh"));
  EXPECT_EQ(Stage(), 15);
  EXPECT_EQ(State()["nohintho"]["win_balcony"], 1);
  EXPECT_EQ(State()["playedhops"]["win_balcony"], 1);
  rt.Settle(3);
  EXPECT_EQ(Rec("win_balcony")["done"], 1);
  // The saved room is already the shop while the completion dialog is still open.
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_shop");

  CloseCompletionDialog();
  EXPECT_TRUE(InInventory("inv_amulethouse"));
  EXPECT_FALSE(InInventory("inv_hodiary"));
  EXPECT_FALSE(Exists("gho_street_balcony"));
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_shop");
  EXPECT_EQ(O("txt_int_blackbartext").StringId(), "bbt_balcony_win");
  EXPECT_EQ(O("txt_int_taskpanel_task_1").Raw()->extra().font_size, 18);
}

TEST_F(BalconyTest, LeavingAtStageSixResumesThereAfterARestart) {
  OpenDiary();
  rt.Settle(3);
  FindUntil(6);
  ASSERT_TRUE(Click("grm_balcony_street"));
  rt.Settle(2);
  ASSERT_EQ(game::GetCurrentRoom(rt), "rm_shop") << "the exit gate leads back to the room it came from";
  ReloadChapter();
  // Go does not record a room, so the scene has only the reloaded record to resume from. Stage 6
  // lies on page 2.
  Go("ho_balcony");
  EXPECT_NEAR(PageAlpha(2), 1, 1e-9);
  for (int p : {3, 4, 5}) EXPECT_EQ(PageAlpha(p), 0) << p;
  EXPECT_TRUE(O("spr_balcony_castle").Input());
  for (const char* gone : {"obj_balcony_cover", "spr_balcony_name", "spr_balcony_birds"})
    EXPECT_FALSE(Exists(gone)) << gone;
  EXPECT_FALSE(rt.sound().IsPlaying(ho_balcony::Voice(5))) << "its line was heard";
  EXPECT_FALSE(rt.sound().IsPlaying("assets/levels/level1/ho_balcony/audio/aud_turnpageho"));
  EXPECT_EQ(Rows(), std::vector<std::string>{"tsk_balcony_castle"});
}

TEST_F(BalconyTest, LeftAndEnteredAgainTheDiaryStandsAsALoadShowsIt) {
  OpenDiary();
  rt.Settle(3);
  FindUntil(6);
  ASSERT_TRUE(Click("grm_balcony_street"));
  rt.Settle(2);
  Go("ho_balcony");
  // Only the open page shows, and what was found is gone; the stage's task takes the press.
  EXPECT_NEAR(PageAlpha(2), 1, 1e-9);
  // Page 1 was open earlier in this same session, so entry has to hide it again as well as the
  // pages not reached yet.
  for (int p : {1, 3, 4, 5}) EXPECT_EQ(PageAlpha(p), 0) << p;
  for (const char* gone : {"spr_balcony_name", "spr_balcony_rich", "spr_balcony_birds"})
    EXPECT_FALSE(Exists(gone)) << gone;
  EXPECT_TRUE(O("spr_balcony_castle").Input());
  FindCurrent();
  EXPECT_EQ(Stage(), 7);
}

TEST_F(BalconyTest, AStageWhoseStartNeverRanGetsItsLineOnEntry) {
  OpenDiary();
  rt.Settle(3);
  // Stage 3 has started here, so Voice(2) is marked as played and Voice(3) is not. Raising the
  // stage to 4 by hand then leaves a stage whose line is still owed.
  FindUntil(3);
  Go("rm_shop");
  // The star's stage was raised by its find, the scene left before it began.
  Rec("win_balcony")["stage"] = rt::Value::array({4, 14});
  Go("ho_balcony");
  EXPECT_TRUE(rt.sound().IsPlaying(ho_balcony::Voice(3)));
  EXPECT_EQ(Rec("win_balcony")["voice_played"][2], 1);
  EXPECT_TRUE(O("spr_balcony_star").Input());
  EXPECT_NEAR(PageAlpha(1), 1, 1e-9);
}

TEST_F(BalconyTest, AllFoundButNotClosedCompletesOnEntry) {
  OpenDiary();
  rt.Settle(3);
  Go("rm_shop");
  // Stage 15 of 14 means that everything is found. Only the name stage was ever open here, so the
  // win on entry comes from the stage number alone.
  Rec("win_balcony")["stage"] = rt::Value::array({15, 14});
  OpenDiary();
  EXPECT_NEAR(PageAlpha(5), 1, 1e-9);
  EXPECT_EQ(Rec("win_balcony")["done"], 1);
  CloseCompletionDialog();
  EXPECT_TRUE(InInventory("inv_amulethouse"));
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_shop");
}

TEST_F(BalconyTest, OpenedOnThePierItLeadsBackToThePier) {
  Go("mg_pier");
  OpenDiary();
  rt.Settle(3);
  // The pointer rests on the gate before the click, and the previous room must already read as the
  // pier then.
  rt.input().Enter("grm_balcony_street");
  EXPECT_EQ(C().GetPrevRoom(), "mg_pier");
  ASSERT_TRUE(Click("grm_balcony_street"));
  rt.Settle(2);
  EXPECT_EQ(game::GetCurrentRoom(rt), "mg_pier");
}

// A click on the diary inside the scene records the scene itself; a damaged save may hold
// anything. Neither may become the way out.
TEST_F(BalconyTest, TheSceneItselfOrNoRoomIsNeverTheWayOut) {
  OpenDiary();
  rt.Settle(3);
  Go("rm_shop");
  struct Case {
    rt::Value saved;
    const char* expected;
  };
  // The cases are the scene itself, a name that is no room, and a value that is no string. Each
  // keeps rm_shop, the last valid way out, set when the diary was first opened. Go is used because
  // OpenDiary would overwrite the value under test.
  for (const Case& c : {Case{"ho_balcony", "rm_shop"}, Case{"rm_nowhere", "rm_shop"}, Case{42, "rm_shop"}}) {
    Rec("win_balcony")["exitroom"] = c.saved;
    Go("ho_balcony");
    EXPECT_EQ(rt::Str(C().Game_().relations->at("ho_balcony")["exitroom"]), c.expected) << c.saved.dump();
    Go("rm_shop");
  }
  Rec("win_balcony")["exitroom"] = "ho_balcony";
  ReloadChapter();
  Go("ho_balcony");
  EXPECT_EQ(rt::Str(C().Game_().relations->at("ho_balcony")["exitroom"]), "rm_street") << "a fresh level: the street";
}

TEST_F(BalconyTest, AHintInTheSceneCountsForNoNoHintAchievement) {
  OpenDiary();
  rt.Settle(3);
  // The mark is set before the first find, and the fourteen finds that follow use no hint
  // themselves. The scene still counts as played, but the no-hint entry must be absent altogether.
  Rec("win_balcony")["is_hint"] = 1;
  FindUntil(15);
  EXPECT_FALSE(State()["nohintho"].contains("win_balcony"));
  EXPECT_EQ(State()["playedhops"]["win_balcony"], 1);
}

TEST_F(BalconyTest, AnUnknownTaskIsIgnored) {
  OpenDiary();
  auto* scene = rt.modules().Get<ho_balcony>("ho_balcony");
  rt.Call([&] { scene->ItemFound("unicorn"); });
  EXPECT_EQ(Rec("win_balcony")["found"], rt::Value::array());
}

TEST_F(BalconyTest, InJapaneseTheFirstRowKeepsItsLargerFont) {
  // Platform and language are set before the diary opens, since the first row's size is checked
  // straight after. The size is 20 here against 17 in the default setup, and both return to 18
  // outside the scene.
  rt.device().platform = "ios";
  rt.device().language = "ja";
  OpenDiary();
  rt.Settle(3);
  EXPECT_EQ(O("txt_int_taskpanel_task_1").Raw()->extra().font_size, 20);
  FindUntil(4);
  EXPECT_EQ(O("txt_int_taskpanel_task_1").Raw()->extra().font_size, 20) << "the timers of stages 2 and 3 keep it";
  Go("rm_shop");
  EXPECT_EQ(O("txt_int_taskpanel_task_1").Raw()->extra().font_size, 18);
}

// Only tutor_6 is marked as done, which leaves tutor_18 open for the second stage to show.
class BalconyTutorialTest : public BalconyFixture {
 protected:
  void SetUp() override {
    HoFixture::SetUp();
    StartChapter();
    Rec("tutor_6")["done"] = 1;
  }
};

TEST_F(BalconyTutorialTest, StageTwoShowsItsTutorialOnce) {
  OpenDiary();
  rt.Settle(3);
  ASSERT_TRUE(Click("spr_balcony_name"));
  rt.Settle(3);
  EXPECT_EQ(Impl().tutorial.current, "tutor_18");
}

// The trip to the achievements room while the name flies leaves the scene before the flight ends,
// so the second stage's start never runs there; back in the scene its line and tip come once.
class BalconyLeftInFlightTest : public BalconyTutorialTest {
 protected:
  void LeaveWhileTheNameFliesAndComeBack() {
    OpenDiary();
    rt.Settle(3);
    ASSERT_TRUE(Click("spr_balcony_name"));
    // This falls inside the flight, which is over after the 1.0 used in the page-one test. The
    // stage is already 2 by then, but its start has not run.
    rt.Advance(0.2);
    ASSERT_TRUE(Exists("obj_balcony_name_name")) << "the found name still flies";
    rt.Call([&] { Cmn().GotoRoom("rm_shop", 1, true); });
    rt.Settle(4);
    ASSERT_EQ(game::GetCurrentRoom(rt), "rm_shop");
    // If the tip were already done, the stage's start would have run before the scene was left,
    // and the checks on return would prove nothing.
    ASSERT_NE(Rec("tutor_18")["done"], 1);
    Go("ho_balcony");
    EXPECT_EQ(Stage(), 2);
    EXPECT_TRUE(rt.sound().IsPlaying(ho_balcony::Voice(1)));
    EXPECT_TRUE(O("spr_balcony_rich").Input());
  }
};

TEST_F(BalconyLeftInFlightTest, TheTutorialShowsOnReturnAndOnlyUntilAnswered) {
  LeaveWhileTheNameFliesAndComeBack();
  EXPECT_EQ(Impl().tutorial.current, "tutor_18");
  rt.Call([&] { Impl().Tutorial_Click("ok"); });
  EXPECT_EQ(Rec("tutor_18")["done"], 1);
  Go("rm_shop");
  // The current tutorial is emptied by hand so that a name left over from the first showing cannot
  // pass for a second one.
  Impl().tutorial.current.clear();
  Go("ho_balcony");
  EXPECT_TRUE(Impl().tutorial.current.empty()) << "shown again";
}

TEST_F(BalconyLeftInFlightTest, InHardcoreTheStepIsDoneOnReturn) {
  // The mode is set before the scene opens. In it the tip's step is marked as done on return
  // without the tip being shown.
  State()["gamemode"] = 2;
  LeaveWhileTheNameFliesAndComeBack();
  EXPECT_EQ(Rec("tutor_18")["done"], 1);
  EXPECT_TRUE(Impl().tutorial.current.empty());
}

class BalconyReplayTest : public BalconyFixture {
 protected:
  void SetUp() override {
    HoFixture::SetUp();
    InMenu("win_balcony");
  }
  // The replay's counterpart of FindCurrent, which cannot serve here because Task() reads the
  // story's stage.
  void FindCurrentReplay() {
    const std::string task = ho_balcony::StageRows()[static_cast<size_t>(Stage("secret") - 1)].task;
    ASSERT_TRUE(Click(ho_balcony::TaskObject(task))) << task;
    rt.Settle(4);
  }
};

TEST_F(BalconyReplayTest, TwoReplaysInOneVisitBothStartClosed) {
  StartReplay("balcony");
  rt.Settle(3);
  EXPECT_TRUE(O("int_button_hint").Input());
  for (int k = 0; k < 5; ++k) FindCurrentReplay();
  EXPECT_EQ(Stage("secret"), 6);
  EndReplay();

  StartReplay("balcony");
  EXPECT_TRUE(Exists("obj_balcony_cover")) << "the cover is back";
  EXPECT_EQ(Rec("win_balcony", "secret")["stage"], rt::Value::array({1, 14}));
  EXPECT_EQ(Rec("win_balcony", "secret")["voice_played"][0], 0);
  // The first replay removed five of these objects, so the second must bring them back along with
  // the cover, the stage and the voice marks.
  for (const auto& row : ho_balcony::StageRows()) EXPECT_TRUE(Exists(ho_balcony::TaskObject(row.task))) << row.task;
  EXPECT_NEAR(PageAlpha(0), 1, 1e-9);
  EXPECT_EQ(PageAlpha(2), 0);
  rt.Settle(3);
  EXPECT_EQ(Rec("opn_balcony", "secret")["done"], 1);
  EXPECT_TRUE(O("spr_balcony_name").Input());
  EXPECT_FALSE(O("spr_balcony_castle").Input());

  // A copy of the story's progress, taken before the replay is played to its end, to compare with
  // afterwards.
  const rt::Value story = Std();
  while (Stage("secret") <= 14) FindCurrentReplay();
  rt.Settle(3);
  EXPECT_EQ(Rec("win_balcony", "secret")["done"], 1);
  EXPECT_TRUE(O("int_dialog_secretroom").Visible());
  EXPECT_EQ(Std(), story) << "no reward, no story record";
  EXPECT_EQ(Impl().tutorial.current, "") << "no tutorial in a replay";
}

// The main menu's replay records hold the scenes' wins only, and a profile made in the main menu
// has none until the menu opens again: the replays make what they need, the cover's opening too.
TEST_F(BalconyReplayTest, ReplaysMakeTheRecordsTheyNeed) {
  C().Game_().progress_names = game::menu::ReplayElements();
  State()["progress"].erase("secret");
  StartReplay("balcony");
  rt.Settle(3);
  // Two finds leave the first replay at stage 3. The second must start from 1 again, so that a
  // single find brings it to 2.
  for (int k = 0; k < 2; ++k) FindCurrentReplay();
  EndReplay();

  StartReplay("balcony");
  EXPECT_TRUE(Exists("obj_balcony_cover")) << "the cover is back";
  EXPECT_TRUE(Exists("vid_balcony_cover_open"));
  rt.Settle(3);
  EXPECT_TRUE(O("spr_balcony_name").Input()) << "the cover opened and the first find takes input";
  FindCurrentReplay();
  EXPECT_EQ(Stage("secret"), 2);
}

}  // namespace
}  // namespace level1_test
