// The fight scene: the pictograms' stages, the exchanges of blows under the blocker, the guards'
// fall and the glasses, the win's reward at the source of life, resumes after a level load,
// damaged saved records, leaving during an exchange, and the replay from the extras room.
#include <functional>
#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/level3/ho_fight/ho_fight.h"
#include "tests/game/level3/ho3_fixture.h"

namespace level3_test {
namespace {

using game::ho_fight;

// Drives ho_fight inside the story chapter. The helpers read the save record afresh on each call,
// because reloads and new runs replace it; a test therefore asks Fight() again instead of keeping
// a reference.
class FightTest : public Ho3Fixture {
 protected:
  void SetUp() override {
    Ho3Fixture::SetUp();
    StartChapter();
  }
  // Names the kind of progress that is running, "std" when the state holds none. During a replay
  // it is "secret", so Fight() and Stage() reach the replay's own record without any change in the
  // tests.
  std::string type() { return rt::Str(State()["currentprogress"], "std"); }
  rt::Value& Fight() { return Rec("win_fight", type()); }
  // The record keeps a pair, the current stage and the count of five. The first number reaches 6
  // once the glasses are found, so a finished scene reads as one past its last stage.
  int Stage() { return static_cast<int>(rt::Num(Fight()["stage"][0])); }
  ho_fight& Scene() { return *rt.modules().Get<ho_fight>("ho_fight"); }
  int Countdown() { return Gi().taskpanel_countdown; }
  // Presses pictogram n, then lets its flight to the panel row run out. The assertion leaves this
  // helper alone when it fails; the calling test goes on with its next line.
  void Find(int n) {
    ASSERT_TRUE(Click(ho_fight::Symbol(n))) << n;
    rt.Settle(2);
  }
  // Finds the pictograms of the shown stage and lets its exchange and slide end.
  void PlayStage() {
    // Three pictograms belong to each of the stages 1 to 4: stage 2 gives 3 * (2 - 1) + i, so 4, 5
    // and 6. Stage 5 has the glasses instead and must not be played through here, as pictograms
    // end at 12.
    const int stage = Stage();
    for (int i = 1; i <= 3; ++i) Find(3 * (stage - 1) + i);
    rt.Settle(6);
  }
  void PlayStages(int n) {
    for (int k = 0; k < n; ++k) PlayStage();
  }
  // A saved record up to the given stage, the first `extra` pictograms of that stage found too.
  void SaveAt(int stage, int extra = 0, bool glasses = false) {
    // Builds the finds to agree with the stage, since a record that disagrees is thrown away on
    // load. SaveAt(3, 1) writes 3 * 2 + 1 = 7 finds; from stage 5 on all twelve are written and
    // `extra` plays no part.
    rt::Value found = rt::Value::array();
    const int symbols = stage >= 5 ? 12 : 3 * (stage - 1) + extra;
    for (int n = 1; n <= symbols; ++n)
      found.push_back(rt::Value::object({{"task", ho_fight::SymbolTask(n)}, {"object", ho_fight::Symbol(n)}}));
    // A record at stage 6 needs this find too, as the glasses are what ends stage 5.
    if (glasses) found.push_back(rt::Value::object({{"task", "glasses"}, {"object", ho_fight::kGlasses}}));
    // The record is changed in place and the chapter loaded afterwards, so that the load meets the
    // new values and puts them through its checks.
    rt::Value& r = Rec("win_fight");
    r["start"] = 1;
    r["stage"] = rt::Value::array({stage, 5});
    r["found"] = found;
    ReloadChapter();
  }
  // Reads what the panel really shows, row by row, so a comparison covers the order of the
  // pictures as well as their choice. An empty row adds nothing, which makes the result shorter
  // than three after finds.
  std::vector<std::string> Pictures() {
    std::vector<std::string> out;
    for (int row = 1; row <= 3; ++row)
      for (const std::string& c : O("obj_int_taskpanel_task_" + std::to_string(row)).Children())
        if (c.ends_with("_task_img")) out.push_back(c);
    return out;
  }
};

// With no saved record the scene has to write its own start values. All twelve pictograms exist
// from the beginning, but input is open for the first three alone; that is what keeps later stages
// out of reach.
TEST_F(FightTest, FirstOpeningListsThreePictogramsAsPictures) {
  Go("ho_fight");
  EXPECT_EQ(Fight()["start"], 1);
  EXPECT_EQ(Fight()["stage"], rt::Value::parse("[1,5]"));
  EXPECT_EQ(Countdown(), 3);
  EXPECT_EQ(Pictures(), (std::vector<std::string>{ho_fight::Picture(1), ho_fight::Picture(2), ho_fight::Picture(3)}));
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(O(ho_fight::Symbol(n)).Input(), n <= 3) << n;
  EXPECT_FALSE(O(ho_fight::kGlasses).Input());
  EXPECT_EQ(C().GetPrevRoom(), "rm_sourceoflife");
  EXPECT_TRUE(rt.sound().IsPlaying(ho_fight::kEnv));
  EXPECT_TRUE(rt.sound().IsPlaying(ho_fight::kMusic));
  EXPECT_TRUE(O("anm_fight_lead").Raw()->extra().playing) << "the fighters stand idle";
  EXPECT_EQ(C().Game_().hint["win_fight"].zz_gate, "gho_sourceoflife_fight");
  EXPECT_EQ((*C().Game_().relations)["ho_fight"]["exitroom"], "rm_sourceoflife");
}

TEST_F(FightTest, TheThirdFindPlaysAnExchangeUnderTheBlockerThenListsTheNextPictograms) {
  Go("ho_fight");
  Find(1);
  Find(2);
  // A pictogram of a later stage is not found yet, by press or by call.
  EXPECT_FALSE(O(ho_fight::Symbol(4)).Input());
  // The direct call goes round the closed input, so the scene's own stage check has to turn it
  // down. The count stays at 3 - 2 = 1.
  rt.Call([&] { Scene().ItemFound(4); });
  EXPECT_EQ(Countdown(), 1);
  // The third press is made without Find, whose wait would run on into the exchange that has to be
  // looked at here.
  ASSERT_TRUE(Click(ho_fight::Symbol(3)));
  rt.Advance(1.2);  // the flight to the row has ended: guard 2 attacks, the lead defends
  // The stage is raised in the record before the blows have ended. A player who leaves now
  // therefore comes back to the new stage and has no find to repeat.
  EXPECT_EQ(Stage(), 2);
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/level3/ho_fight/audio/aud_attakus"));
  // Each fighter has an idle figure and separate figures for its blows. They trade places through
  // alpha, so exactly one of each pair must be visible; a leftover would show the fighter twice.
  EXPECT_EQ(O("anm_fight_guard_2_attack").Alpha(), 1);
  EXPECT_EQ(O("anm_fight_lead_defend_1").Alpha(), 1);
  EXPECT_EQ(O("anm_fight_guard_2").Alpha(), 0);
  EXPECT_EQ(O("anm_fight_lead").Alpha(), 0);
  EXPECT_FALSE(O(ho_fight::Symbol(4)).Input()) << "nothing to find during the exchange";
  rt.Settle(6);
  // Once the exchange and the panel's slide are over, the blocker has to be gone, the idle figures
  // must run again and the next three pictograms must take presses.
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("anm_fight_guard_2_attack").Alpha(), 0);
  EXPECT_EQ(O("anm_fight_guard_2").Alpha(), 1);
  EXPECT_TRUE(O("anm_fight_guard_2").Raw()->extra().playing);
  for (int n = 4; n <= 6; ++n) EXPECT_TRUE(O(ho_fight::Symbol(n)).Input()) << n;
  EXPECT_EQ(Countdown(), 3);
  EXPECT_EQ(Pictures(), (std::vector<std::string>{ho_fight::Picture(4), ho_fight::Picture(5), ho_fight::Picture(6)}));
  EXPECT_FALSE(O("int_dialog_ho").Visible()) << "no completion dialog between the stages";
}

// The exchange into stage 2 is covered by the test before, so the table starts at stage 3. The
// rows build on each other: each pass needs the stage that the pass before has reached.
TEST_F(FightTest, EachStageBeginsWithItsOwnExchange) {
  struct Row {
    int stage;
    const char* sound;
    const char* first;
    const char* second;
  };
  const std::vector<Row> rows = {
      {3, "aud_weattak", "anm_fight_lead_attack_1", "anm_fight_guard_2_defence"},
      {4, "aud_attakus", "anm_fight_guard_1_attack", "anm_fight_lead_defend_2"},
      {5, "aud_weattak", "anm_fight_lead_attack_2", "anm_fight_guard_1_defence"},
  };
  Go("ho_fight");
  PlayStage();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.stage);
    // r.stage is the stage being entered, so the finds belong to the one before it. For stage 3
    // the numbers are 3 * (3 - 2) + 1 to 3, which gives 4, 5 and 6.
    Find(3 * (r.stage - 2) + 1);
    Find(3 * (r.stage - 2) + 2);
    ASSERT_TRUE(Click(ho_fight::Symbol(3 * (r.stage - 2) + 3)));
    rt.Advance(1.2);
    EXPECT_EQ(Stage(), r.stage);
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(rt.sound().IsPlaying(std::string("assets/levels/level3/ho_fight/audio/") + r.sound));
    EXPECT_EQ(O(r.first).Alpha(), 1);
    EXPECT_EQ(O(r.second).Alpha(), 1);
    // Lets the exchange end completely, as the next pass could not press its pictograms while the
    // blocker is up.
    rt.Settle(6);
    EXPECT_FALSE(Locked());
  }
}

// Stage 5 is recorded as soon as pictogram 12 is found, while the glasses become ready much later.
// The test looks into the time between the two, where the stage number alone would already allow
// the find.
TEST_F(FightTest, TheGuardsFallAndTheGlassesCanBeFoundOnlyOnceTheyLieReady) {
  Go("ho_fight");
  PlayStages(3);
  for (int n = 10; n <= 12; ++n) Find(n);
  EXPECT_EQ(Stage(), 5);
  rt.Advance(1.2);  // the lead's blow has ended: the guards fall
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/level3/ho_fight/audio/aud_badguysfall"));
  EXPECT_GT(O(ho_fight::kGuardsEnd).Alpha(), 0);
  // Caught in the middle of the cross-fade: the picture of the beaten guards is coming in while
  // the standing guard is going out.
  EXPECT_LT(O("obj_fight_guard_1").Alpha(), 1);
  EXPECT_FALSE(O(ho_fight::kGlasses).Input());
  // Calls the find directly because the closed input would stop a press. The record must stay at
  // the twelve pictograms, or the scene could be won before the fall has ended.
  rt.Call([&] { Scene().GlassesFound(); });
  EXPECT_EQ(Fight()["found"].size(), 12u) << "the glasses count only on the ground";
  rt.Settle(6);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(ho_fight::kGuardsEnd).Alpha(), 1);
  for (const char* f : {"obj_fight_guard_1", "obj_fight_guard_2", "obj_fight_lead"}) EXPECT_EQ(O(f).Alpha(), 0) << f;
  EXPECT_EQ(O(ho_fight::kGlasses).Alpha(), 1);
  // The glasses take presses only in their final state, with the shadow shown and the kGlassesOut
  // picture hidden. They are then the single task left on the panel.
  EXPECT_TRUE(O(ho_fight::kGlasses).Input());
  EXPECT_EQ(O(ho_fight::kGlassesShadow).Alpha(), 1);
  EXPECT_EQ(O(ho_fight::kGlassesOut).Alpha(), 0);
  EXPECT_EQ(Countdown(), 1);
}

// Follows the win in its order: the find writes the record at once, the completion dialog comes
// after the flight, and the reward and the room change follow when the dialog is closed.
TEST_F(FightTest, TheGlassesWinTheSceneAndTheRewardChangesTheSourceOfLife) {
  Go("ho_fight");
  PlayStages(4);
  ASSERT_TRUE(Click(ho_fight::kGlasses));
  // Stage 6 of 5 marks the scene as finished. The `done` flag is set later, with the completion,
  // so a save made in between holds this number without the flag.
  EXPECT_EQ(Fight()["stage"], rt::Value::parse("[6,5]"));
  EXPECT_EQ(State()["nohintho"]["win_fight"], 1) << "the win is counted at the find";
  EXPECT_EQ(State()["playedhops"]["win_fight"], 1);
  EXPECT_FALSE(Exists(ho_fight::kGlassesShadow)) << "the shadow goes with its glasses";
  rt.Settle(3);
  EXPECT_EQ(Fight()["done"], 1);
  EXPECT_EQ(O(ho_fight::kWinPicture).Parent(), "obj_int_dialog_ho");
  // The saved room already names the source of life while the dialog is still open, so the record
  // does not depend on the dialog being closed.
  EXPECT_EQ(Rec("common")["currentroom"], "rm_sourceoflife");
  EXPECT_TRUE(Exists("gho_sourceoflife_fight")) << "the reward waits for the dialog";
  CloseCompletionDialog();
  EXPECT_TRUE(InInventory("inv_brokenglasses"));
  EXPECT_FALSE(O("inv_brokenglasses").Data("drag").get<bool>()) << "a complex item opens, it is not dragged";
  EXPECT_FALSE(Exists("gho_sourceoflife_fight"));
  EXPECT_EQ(O("obj_sourceoflife_guards_end").Alpha(), 1);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_sourceoflife");
  EXPECT_FALSE(Locked());
  // A level load after the win gives the reward again at once, without a dialog.
  ReloadChapter();
  // The inventory item and the removed gate are rebuilt from the finished record on load, so the
  // reward survives although it was first given through the dialog.
  EXPECT_TRUE(InInventory("inv_brokenglasses"));
  EXPECT_FALSE(Exists("gho_sourceoflife_fight"));
}

// The mark for a used hint is set by hand here. It blocks the entry in nohintho alone; the scene
// still counts as played in playedhops.
TEST_F(FightTest, AHintLeavesTheNoHintRecordAlone) {
  Go("ho_fight");
  Fight()["is_hint"] = 1;
  PlayStages(4);
  ASSERT_TRUE(Click(ho_fight::kGlasses));
  EXPECT_FALSE(State()["nohintho"].contains("win_fight"));
  EXPECT_EQ(State()["playedhops"]["win_fight"], 1);
}

// Seven finds are saved: six from stages 1 and 2, and pictogram 7 from stage 3. The panel must
// therefore open with pictures 8 and 9 and a count of 2.
TEST_F(FightTest, ALevelLoadResumesTheStageWithoutPlayingItsExchange) {
  SaveAt(3, 1);
  SkipLines();
  Go("ho_fight");
  for (int n = 1; n <= 7; ++n) {
    EXPECT_FALSE(Exists(ho_fight::Symbol(n))) << n;
    EXPECT_FALSE(Exists(ho_fight::Picture(n))) << n;
  }
  EXPECT_EQ(Pictures(), (std::vector<std::string>{ho_fight::Picture(8), ho_fight::Picture(9)}));
  EXPECT_EQ(Countdown(), 2);
  EXPECT_TRUE(O(ho_fight::Symbol(8)).Input());
  EXPECT_FALSE(O(ho_fight::Symbol(10)).Input());
  EXPECT_FALSE(Locked());
  // The exchange belongs to the change of stage and not to being in a stage, so an entry from a
  // save shows the fighters idle straight away.
  EXPECT_EQ(O("anm_fight_lead_attack_1").Alpha(), 0) << "no exchange on entry";
  EXPECT_TRUE(O("anm_fight_lead").Raw()->extra().playing);
  // Shows that the record was accepted. Without this line a scene that had been reset could go
  // unnoticed until a later check failed for an unclear reason.
  EXPECT_FALSE(Traced("starts over"));
  Find(8);
  Find(9);
  rt.Settle(6);
  // The two remaining finds complete the stage together with the saved one, so finds from before
  // and after the load are counted as one set.
  EXPECT_EQ(Stage(), 4);
  EXPECT_TRUE(O(ho_fight::Symbol(10)).Input());
}

// All twelve pictograms are saved and the glasses are not. The scene has to set up the end of the
// fall directly, with input open, since no exchange runs on entry that could do it.
TEST_F(FightTest, ALevelLoadInStage5ShowsTheBeatenGuardsAndTheGlassesReady) {
  SaveAt(5);
  Go("ho_fight");
  EXPECT_EQ(O(ho_fight::kGuardsEnd).Alpha(), 1);
  for (const char* f : {"obj_fight_guard_1", "obj_fight_guard_2", "obj_fight_lead"}) EXPECT_EQ(O(f).Alpha(), 0) << f;
  EXPECT_TRUE(O(ho_fight::kGlasses).Input());
  EXPECT_EQ(O(ho_fight::kGlassesShadow).Alpha(), 1);
  EXPECT_EQ(Countdown(), 1);
  EXPECT_FALSE(Locked());
  ASSERT_TRUE(Click(ho_fight::kGlasses));
  rt.Settle(3);
  EXPECT_EQ(Fight()["done"], 1);
}

// The save stands past the last stage but without `done`, as after a load between the last find
// and the completion. Entering must finish the scene, since nothing is left in it to press.
TEST_F(FightTest, EnteringPastTheLastStageShowsTheCompletionOnceTheWayInHasEnded) {
  SaveAt(6, 0, true);
  rt.Call([&] { Cmn().GotoRoom("ho_fight"); });
  rt.Advance(0.9);  // still coming in
  EXPECT_NE(Fight()["done"], 1);
  rt.Settle(3);
  EXPECT_EQ(Fight()["done"], 1);
  EXPECT_EQ(O(ho_fight::kWinPicture).Parent(), "obj_int_dialog_ho");
  // The completion must be started after the room change has ended. This trace line would tell
  // that it was asked for too early and had to wait.
  EXPECT_FALSE(Traced("waits for the running change"));
  CloseCompletionDialog();
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_sourceoflife");
  EXPECT_TRUE(InInventory("inv_brokenglasses"));
}

// Leaves at two moments of the same stage change: after 1.2 the blows are showing, after 2.1 they
// have gone but the panel still holds the blocker. Both need their own clearing up, so both are
// tried.
TEST_F(FightTest, LeavingDuringAnExchangeOrItsSlideLeavesNothingLockedAndTheNextEntryShowsTheList) {
  struct Moment {
    const char* what;
    double after;  // from the stage's last find
    bool blows;
  };
  for (const Moment& m : {Moment{"during the blows", 1.2, true}, Moment{"during the panel's slide", 2.1, false}}) {
    SCOPED_TRACE(m.what);
    // An emptied record and a reload bring the scene back to stage 1, so the second pass does not
    // start from the first one's stage 3.
    Rec("win_fight") = rt::Value::object();
    ReloadChapter();
    Go("ho_fight");
    PlayStage();
    Find(4);
    Find(5);
    ASSERT_TRUE(Click(ho_fight::Symbol(6)));
    rt.Advance(m.after);
    ASSERT_TRUE(Locked());
    ASSERT_EQ(O("anm_fight_lead_attack_1").Alpha(), m.blows ? 1 : 0);
    // The way out is asked for meanwhile (the map or the menu, say).
    rt.Call([&] { Cmn().GotoRoom("rm_sourceoflife"); });
    rt.Settle(6);
    EXPECT_EQ(game::GetCurrentRoom(rt), "rm_sourceoflife");
    EXPECT_FALSE(Locked()) << "nothing stays locked past the scene";
    Go("ho_fight");
    // The raise to stage 3 was written when pictogram 6 was found, so breaking off the exchange
    // costs the player nothing. The entry shows the list for 7 to 9 without playing the blows
    // again.
    EXPECT_EQ(Stage(), 3);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(O("anm_fight_lead_attack_1").Alpha(), 0);
    EXPECT_EQ(Countdown(), 3);
    for (int n = 7; n <= 9; ++n) EXPECT_TRUE(O(ho_fight::Symbol(n)).Input()) << n;
    EXPECT_TRUE(O("anm_fight_lead").Raw()->extra().playing);
    // One more find proves that the panel really works after the broken exchange: the count falls
    // from 3 to 2.
    Find(7);
    EXPECT_EQ(Countdown(), 2);
    Go("rm_sourceoflife");
  }
}

// Here the chapter is not loaded again between leaving and entering, so objects from the first
// visit could linger. The three ways out take different paths through the code and must all lead
// to the same picture.
TEST_F(FightTest, EnteredAgainInTheMiddleOfAStageTheFoundPictogramsAreGoneAndEachFindCountsOnce) {
  struct Way {
    const char* what;
    std::function<void()> leave;
  };
  const std::vector<Way> ways = {
      {"by the exit", [&] { ASSERT_TRUE(Click("grm_fight_sourceoflife")); }},
      {"by the back key",
       [&] { rt.Call([&] { rt.modules().Get<game::common_impl>("common_impl")->AndroidBackPressed(); }); }},
      {"by a journey", [&] { rt.Call([&] { Cmn().GotoRoom("rm_sourceoflife"); }); }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.what);
    Rec("win_fight") = rt::Value::object();
    ReloadChapter();
    Go("ho_fight");
    PlayStage();
    Find(4);
    Find(5);
    w.leave();
    rt.Settle(3);
    ASSERT_EQ(game::GetCurrentRoom(rt), "rm_sourceoflife");
    Go("ho_fight");
    // As a load of the save shows the scene: the finds are gone, the stage's last one waits.
    EXPECT_FALSE(Exists(ho_fight::Symbol(4)));
    EXPECT_FALSE(Exists(ho_fight::Symbol(5)));
    EXPECT_TRUE(O(ho_fight::Symbol(6)).Input());
    EXPECT_EQ(Countdown(), 1);
    // A second report of a find already on record must add nothing. The list keeps its five
    // entries, pictograms 1 to 5; a double entry would upset the count for the stage.
    rt.Call([&] { Scene().ItemFound(4); });
    EXPECT_EQ(Fight()["found"].size(), 5u) << Fight()["found"].dump();
    // The stage's last find still plays its exchange, after which the next stage takes presses.
    ASSERT_TRUE(Click(ho_fight::Symbol(6)));
    rt.Advance(1.2);
    EXPECT_EQ(Stage(), 3);
    EXPECT_EQ(O("anm_fight_lead_attack_1").Alpha(), 1);
    rt.Settle(6);
    for (int n = 7; n <= 9; ++n) EXPECT_TRUE(O(ho_fight::Symbol(n)).Input()) << n;
    Go("rm_sourceoflife");
  }
}

TEST_F(FightTest, AStageAskedForDuringARoomChangeIsRefused) {
  Go("ho_fight");
  PlayStage();
  // Both calls share one step, so the stage is asked for while the room change has begun and not
  // yet ended. In two separate steps with time between them the refusal might not be reached.
  rt.Call([&] {
    Cmn().GotoRoom("rm_sourceoflife");
    Scene().Stage(3);
  });
  EXPECT_TRUE(Traced("[ ho_fight ] stage_3: a room change is under way; refused"));
  // A refused stage must not put up the blocker, because no exchange would follow to take it down
  // again.
  EXPECT_FALSE(Locked());
  rt.Settle(3);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_sourceoflife");
  EXPECT_FALSE(Locked());
}

TEST_F(FightTest, ADamagedSavedRecordStartsTheSceneOver) {
  // Writes a find just as the scene saves it, so that a case is damaged in the one point it names
  // and not by a misspelt task or object.
  const auto symbol = [](int n) {
    return "{\"task\":\"symbol" + std::to_string(n) + "\",\"object\":\"obj_fight_symbol" + std::to_string(n) + "\"}";
  };
  struct Case {
    const char* what;
    std::string stage, found;
  };
  // Stage and finds are checked together. Stage 3 needs six finds, so one is too few; in stage 1 a
  // third find would have raised the stage, so three are too many. The case with 7 stages has
  // fitting finds, which leaves the count as its single error.
  const std::vector<Case> cases = {
      {"stage past the end", "[9,5]", "[]"},
      {"stage below one", "[0,5]", "[]"},
      {"wrong count of stages", "[2,7]", "[" + symbol(1) + "," + symbol(2) + "," + symbol(3) + "]"},
      {"stage as text", "[\"2\",5]", "[]"},
      {"finds behind the stage", "[3,5]", "[" + symbol(1) + "]"},
      {"a find ahead of the stage", "[1,5]", "[" + symbol(5) + "]"},
      {"a whole stage found without its raise", "[1,5]", "[" + symbol(1) + "," + symbol(2) + "," + symbol(3) + "]"},
      {"a find of another object", "[1,5]", R"([{"task":"symbol1","object":"spr_fight_glasses"}])"},
      {"the same find twice", "[1,5]", "[" + symbol(1) + "," + symbol(1) + "]"},
      {"finds as a table", "[1,5]", R"({"task":"symbol1"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without clearing the trace, the message of an earlier case would satisfy the check for this
    // one.
    rt.trace().Clear();
    Rec("win_fight")["start"] = 1;
    Rec("win_fight")["stage"] = rt::Value::parse(c.stage);
    Rec("win_fight")["found"] = rt::Value::parse(c.found);
    ReloadChapter();
    EXPECT_TRUE(Traced("[ ho_fight ] saved record of win_fight is out of range"));
    // Both fields go back to their start values. Keeping the finds beside a reset stage would
    // leave the record just as contradictory as before.
    EXPECT_EQ(Fight()["stage"], rt::Value::parse("[1,5]"));
    EXPECT_EQ(Fight()["found"], rt::Value::array());
    Go("ho_fight");
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(O(ho_fight::Symbol(n)).Input()) << n;
    EXPECT_EQ(Countdown(), 3);
    EXPECT_FALSE(Locked());
    Go("rm_sourceoflife");
  }
}

// Replays start from the menu level, not from the chapter.
class FightReplayTest : public FightTest {
 protected:
  // Calls the base fixture directly and passes over FightTest::SetUp, which would start the
  // chapter. The helpers of FightTest are still inherited and serve both kinds of run.
  void SetUp() override {
    Ho3Fixture::SetUp();
    InMenu("win_fight");
  }
};

// From here the helpers work on the "secret" record. A replay plays the same stages but ends in
// its own window: no item, no achievement and no way to the source of life.
TEST_F(FightReplayTest, AReplayPlaysTheFourExchangesAndEndsInTheResultWindow) {
  StartReplay("fight");
  EXPECT_EQ(State()["currentprogress"], "secret");
  EXPECT_EQ(Stage(), 1);
  EXPECT_TRUE(O("grm_fight_sourceoflife").Input());
  EXPECT_TRUE(O("grm_fight_sourceoflife").Active());
  PlayStages(4);
  ASSERT_TRUE(Click(ho_fight::kGlasses));
  rt.Settle(3);
  EXPECT_EQ(Fight()["done"], 1);
  EXPECT_TRUE(O("int_dialog_secretroom").Visible());
  // With the result window open the exit gate is closed, so the replay can be left through that
  // window alone.
  EXPECT_FALSE(O("grm_fight_sourceoflife").Input());
  EXPECT_FALSE(State()["nohintho"].contains("win_fight")) << "no achievement in a replay";
  EXPECT_FALSE(InInventory("inv_brokenglasses"));
  EXPECT_EQ(game::GetCurrentRoom(rt), "ho_fight");
}

// Stops with seven pictograms found and the pictures 8 and 9 on the panel. A new replay has to
// bring back found objects as well as pictures that were still in use.
TEST_F(FightReplayTest, AReplayLeftInStage3StartsAgainWithEverythingBack) {
  StartReplay("fight");
  PlayStages(2);
  Find(7);
  // The gate acts on release, so a press finds no handler. The release then opens a question, and
  // the room stays the same until it is answered.
  EXPECT_EQ(rt.input().Press("grm_fight_sourceoflife").result, rt::Delivery::NoHandler) << "no press action";
  EXPECT_EQ(rt.input().Release("grm_fight_sourceoflife").result, rt::Delivery::Delivered);
  rt.Settle(2);
  EXPECT_EQ(game::GetCurrentRoom(rt), "ho_fight") << "the gate only asks";
  EndReplay();
  EXPECT_EQ(O(ho_fight::Picture(8)).Parent(), "") << "the panel lets the shown pictures go";
  StartReplay("fight");
  EXPECT_EQ(Stage(), 1);
  for (int n = 1; n <= 12; ++n) {
    EXPECT_TRUE(Exists(ho_fight::Symbol(n))) << n;
    EXPECT_EQ(O(ho_fight::Symbol(n)).Input(), n <= 3) << n;
  }
  // Picture 7 was used up by its find and picture 9 was still on the panel; both must be back
  // under the hub, or stage 3 could not list them again.
  EXPECT_EQ(O(ho_fight::Picture(7)).Parent(), ho_fight::kPictureHub);
  EXPECT_EQ(O(ho_fight::Picture(9)).Parent(), ho_fight::kPictureHub);
  EXPECT_EQ(Pictures(), (std::vector<std::string>{ho_fight::Picture(1), ho_fight::Picture(2), ho_fight::Picture(3)}));
  EXPECT_EQ(O("obj_fight_guard_1").Alpha(), 1);
  EXPECT_EQ(Countdown(), 3);
}

}  // namespace
}  // namespace level3_test
