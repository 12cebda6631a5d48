// The herbalist's scene: the twelve call-outs and their voice lines, the finds with their
// animations, the potion of the last stage, the win back to the village, resumes within a visit
// and after a level load, damaged saved records, and the replay from the extras room.
#include <string>
#include <vector>

#include "game/levels/level4/ho_herbalist/ho_herbalist.h"
#include "tests/game/level4/ho4b_fixture.h"

namespace level4_test {
namespace {

using game::ho_herbalist;

// Plays the scene with clicks and a clock that moves only when a test advances it, then checks the
// saved record win_herbalist beside the objects and sounds. Find() takes one stage through to the
// next. SaveAt() writes a record by hand and loads it, which reaches a late stage without playing
// the earlier ones. A win by play and an entry past the last stage must end alike, so both are
// checked by ExpectInVillageWon().
class HerbalistTest : public Ho4bFixture {
 protected:
  void SetUp() override {
    Ho4bFixture::SetUp();
    // The lines sound longer than the waits of a test.
    for (int s = 1; s <= ho_herbalist::kStages; ++s) rt.sound().SetDuration(ho_herbalist::Voice(s), 60);
    StartChapter();
  }
  // Names the progress set that Herb() reads from, so the checks follow currentprogress instead of
  // a fixed set.
  std::string type() { return rt::Str(State()["currentprogress"], "ext"); }
  rt::Value& Herb() { return Rec("win_herbalist", type()); }
  ho_herbalist& Scene() { return *rt.modules().Get<ho_herbalist>("ho_herbalist"); }
  // Stages count from 1 and the table from 0, so stage 1 reads entry 0. Stage 0 must not be
  // passed: the cast would turn -1 into a huge index.
  static std::string Task(int stage) { return ho_herbalist::Tasks()[static_cast<size_t>(stage - 1)].task; }
  bool Playing(const std::string& path) { return rt.sound().IsPlaying(path); }
  // Playing and not fading out.
  bool Sounding(const std::string& path) {
    // A stopping entry does not end the search, because another entry of the same path may still
    // sound.
    for (const auto& p : rt.sound().Active())
      if (p.path == path && !p.stopping) return true;
    return false;
  }
  bool FadingOut(const std::string& path) {
    for (const auto& p : rt.sound().Active())
      if (p.path == path && p.stopping) return true;
    return false;
  }
  // The ingredient of a stage clicked, then its flight and the stage change run out.
  void Find(int stage) {
    // A failed ASSERT_TRUE leaves only this helper: the wait below is skipped and the calling test
    // goes on.
    ASSERT_TRUE(Click(ho_herbalist::Picture(Task(stage)))) << Task(stage);
    rt.Settle(3);
  }
  // A saved record played up to a stage, entered after a level load.
  void SaveAt(int stage, bool done = false) {
    // The record has to agree with itself, as a contradictory one is thrown away on load.
    // SaveAt(4) lists the finds of stages 1 to 3, marks voices 1 to 3 as played and the other nine
    // as not, and sets the stage to [4,12]. SaveAt(13) lists all twelve finds.
    rt::Value found = rt::Value::array();
    for (int s = 1; s < stage; ++s)
      found.push_back(rt::Value::object({{"task", Task(s)}, {"object", ho_herbalist::Found(Task(s))}}));
    rt::Value voices = rt::Value::array();
    for (int s = 1; s <= ho_herbalist::kStages; ++s) voices.push_back(s < stage ? 1 : 0);
    rt::Value& r = Rec("win_herbalist");
    r["start"] = 1;
    r["stage"] = rt::Value::array({stage, 12});
    r["found"] = found;
    r["voice_played"] = voices;
    // Written only when asked for and never cleared here, so a done left by an earlier win in the
    // same test stays in the record.
    if (done) r["done"] = 1;
    // A real first entry leaves this record done as well, so the hand-written save matches one
    // made by play.
    Rec("opn_herbalist")["done"] = 1;
    ReloadChapter();
  }
  // Reads the state after the completion dialog has closed; before that the cup and the village's
  // objects need not have changed yet.
  void ExpectInVillageWon() {
    EXPECT_EQ(game::GetCurrentRoom(rt), "rm_invillage");
    EXPECT_EQ(Rec("win_herbalist")["done"], 1);
    EXPECT_TRUE(InInventory("inv_steamingcup"));
    EXPECT_FALSE(Exists("gho_invillage_herbalist"));
    EXPECT_FALSE(Exists("anm_invillage_herbalist_2"));
    EXPECT_EQ(O("anm_invillage_herbalist_1").Alpha(), 1);
    EXPECT_FALSE(Locked());
  }
};

TEST_F(HerbalistTest, TheFirstEntryCallsTheStarsOutHalfASecondLater) {
  Go("ho_herbalist");
  EXPECT_EQ(Herb()["stage"], rt::Value::parse("[1,12]"));
  EXPECT_EQ(Herb()["start"], 1);
  EXPECT_EQ(Rec("opn_herbalist")["done"], 1);
  // The panel counts the one ingredient of the current stage, not the twelve of the whole scene.
  EXPECT_EQ(Gi().taskpanel_countdown, 1);
  EXPECT_EQ(C().GetPrevRoom(), "rm_invillage");
  EXPECT_TRUE(Playing(ho_herbalist::kEnv));
  EXPECT_TRUE(Playing(ho_herbalist::kMusic));
  EXPECT_EQ((*C().Game_().relations)["ho_herbalist"]["exitroom"], "rm_invillage");
  EXPECT_EQ(C().Game_().hint["win_herbalist"].zz_gate, "gho_invillage_herbalist");
  EXPECT_TRUE(O("spr_herbalist_stars").Input());
  // Ingredients of later stages are on screen from the start but must not take a click before
  // their stage.
  for (int s = 2; s <= 12; ++s) EXPECT_FALSE(O(ho_herbalist::Picture(Task(s))).Input()) << Task(s);
  EXPECT_EQ(Herb()["voice_played"][0], 1) << "the line of stage 1 started on the timer's end";
}

TEST_F(HerbalistTest, TheCallOutWaitsForTheTimerAndIsNotRepeated) {
  // Starts the room change directly instead of through Go(), which returns only after the first
  // line has been called out.
  rt.Call([&] { Cmn().GotoRoom("ho_herbalist"); });
  // Small steps stop the clock close to the moment the room becomes current, so the timer has
  // hardly begun. The limit of 100 steps, 2 seconds in all, keeps a room change that never ends
  // from hanging the test.
  for (int i = 0; i < 100 && game::GetCurrentRoom(rt) != "ho_herbalist"; ++i) rt.Advance(0.02);
  ASSERT_EQ(game::GetCurrentRoom(rt), "ho_herbalist");
  EXPECT_FALSE(Playing(ho_herbalist::Voice(1))) << "not before the timer ends";
  // Just over the half second of the timer.
  rt.Advance(0.55);
  EXPECT_TRUE(Playing(ho_herbalist::Voice(1)));
  EXPECT_EQ(Herb()["voice_played"], rt::Value::parse("[1,0,0,0,0,0,0,0,0,0,0,0]"));
  Go("rm_invillage");
  // Asks Sounding() and not Playing(), since a line that is still fading out counts as stopped
  // here.
  EXPECT_FALSE(Sounding(ho_herbalist::Voice(1))) << "leaving stops the line";
  Go("ho_herbalist");
  EXPECT_FALSE(Playing(ho_herbalist::Voice(1))) << "a line played once is not played again";
}

TEST_F(HerbalistTest, LeavingBeforeTheFirstCallOutPlaysItOnTheNextEntry) {
  Go("ho_herbalist");
  // Taken back: the timer had not ended when the scene was left.
  Herb()["voice_played"][0] = 0;
  // A plain room change followed by a wait longer than the timer: if the timer outlived the scene,
  // it would have ended by now.
  rt.Call([&] { Cmn().GotoRoom("rm_invillage"); });
  rt.Settle(3);
  EXPECT_FALSE(rt.clock().TimerRunning(ho_herbalist::kTimer));
  Go("ho_herbalist");
  EXPECT_EQ(Herb()["voice_played"][0], 1);
  EXPECT_TRUE(Playing(ho_herbalist::Voice(1)));
}

TEST_F(HerbalistTest, AFindFadesThePicturePlaysItsAnimationAndCallsTheNextOneOut) {
  Go("ho_herbalist");
  ASSERT_TRUE(Click("spr_herbalist_stars"));
  EXPECT_FALSE(O("spr_herbalist_stars").Input());
  EXPECT_EQ(O("anm_herbalist_stars").Alpha(), 1);
  // The record moves on at the click, before the picture has faded, so a player who leaves during
  // the flight keeps the find.
  EXPECT_EQ(Herb()["stage"], rt::Value::parse("[2,12]"));
  EXPECT_EQ(Herb()["found"], rt::Value::parse(R"([{"task":"stars","object":"obj_herbalist_stars"}])"));
  // Long enough for the picture's fade but not for the whole stage change, which the later wait of
  // 3 seconds lets finish.
  rt.Advance(0.35);
  EXPECT_FALSE(Exists("spr_herbalist_stars"));
  EXPECT_FALSE(Exists("spr_herbalist_stars_shadow"));
  // A second click on a found ingredient counts nothing.
  rt.Call([&] { Scene().ItemFound("stars"); });
  EXPECT_EQ(Herb()["found"].size(), 1u);
  rt.Settle(3);
  EXPECT_TRUE(O("spr_herbalist_spoon").Input());
  EXPECT_EQ(Herb()["voice_played"][1], 1);
  EXPECT_TRUE(Sounding(ho_herbalist::Voice(2)));
  EXPECT_FALSE(Locked());
  // An ingredient of a later stage is not asked for yet.
  rt.Call([&] { Scene().ItemFound("leaves"); });
  EXPECT_EQ(Herb()["found"].size(), 1u);
}

TEST_F(HerbalistTest, AStageChangeFadesThePreviousLineOut) {
  Go("ho_herbalist");
  Find(1);
  ASSERT_TRUE(Click("spr_herbalist_spoon"));
  EXPECT_TRUE(Sounding(ho_herbalist::Voice(2))) << "the line sounds on until the stage change";
  for (int i = 0; i < 100 && !Playing(ho_herbalist::Voice(3)); ++i) rt.Advance(0.02);
  ASSERT_TRUE(Playing(ho_herbalist::Voice(3)));
  EXPECT_FALSE(Sounding(ho_herbalist::Voice(2)));
}

TEST_F(HerbalistTest, LeavingBeforeAStageChangeResumesItsCallOutOnce) {
  Go("ho_herbalist");
  Find(1);
  ASSERT_TRUE(Click("spr_herbalist_spoon"));
  // The player leaves during the find's flight: the stage change does not run.
  rt.Call([&] { Cmn().GotoRoom("rm_invillage"); });
  rt.Settle(3);
  // The stage was counted at the click, while the call-out belongs to the stage change that was
  // cut off. Stage 3 with a 0 for its voice is what tells the next entry that a line is still
  // owed.
  EXPECT_EQ(Herb()["stage"], rt::Value::parse("[3,12]"));
  EXPECT_EQ(Herb()["voice_played"][2], 0);
  EXPECT_FALSE(Locked());
  Go("ho_herbalist");
  EXPECT_TRUE(O("spr_herbalist_sieve").Input());
  EXPECT_EQ(Herb()["voice_played"][2], 1);
  EXPECT_TRUE(Playing(ho_herbalist::Voice(3)));
  EXPECT_EQ(Gi().taskpanel_countdown, 1);
  Go("rm_invillage");
  rt.Settle(3);
  Go("ho_herbalist");
  // Gives the timer its half second, so a wrongly repeated line would have started before the
  // check.
  rt.Advance(0.5);
  EXPECT_FALSE(Playing(ho_herbalist::Voice(3)));
}

TEST_F(HerbalistTest, TheTwelfthStageShowsThePotionAndTheJarWinsTheSteamingCup) {
  Go("ho_herbalist");
  for (int s = 1; s <= 11; ++s) Find(s);
  EXPECT_EQ(Herb()["stage"], rt::Value::parse("[12,12]"));
  EXPECT_EQ(O(ho_herbalist::kItemsAnim).Alpha(), 0);
  EXPECT_EQ(O(ho_herbalist::kPotion).Alpha(), 1);
  EXPECT_TRUE(O("spr_herbalist_jar").Input());
  ASSERT_TRUE(Click("spr_herbalist_jar"));
  EXPECT_FALSE(Exists(ho_herbalist::kPotion)) << "the potion goes at once";
  // One more than the number of stages marks the scene as played to its end. A load accepts this
  // value too, as SaveAt(13) relies on.
  EXPECT_EQ(Herb()["stage"], rt::Value::parse("[13,12]"));
  rt.Settle(3);
  EXPECT_TRUE(O("int_dialog_ho").Visible());
  // The saved room is already the village while the result dialog is still open, so a game closed
  // at this point resumes there.
  EXPECT_EQ(Rec("common")["currentroom"], "rm_invillage");
  EXPECT_EQ(State()["playedhops"]["win_herbalist"], 1);
  EXPECT_EQ(State()["nohintho"]["win_herbalist"], 1);
  CloseCompletionDialog();
  ExpectInVillageWon();
  EXPECT_FALSE(Sounding(ho_herbalist::Voice(12)));
  EXPECT_FALSE(Sounding(ho_herbalist::kMusic));
  // The main story's records stay untouched.
  EXPECT_FALSE(State()["progress"]["std"].contains("win_herbalist"));
}

TEST_F(HerbalistTest, ALoadInTheMiddleShowsTheFoundIngredientsOnTheirFrames) {
  SaveAt(4);
  Go("ho_herbalist");
  for (int s = 1; s <= 3; ++s) {
    EXPECT_FALSE(Exists(ho_herbalist::Found(Task(s)))) << Task(s);
    EXPECT_FALSE(Exists(ho_herbalist::Picture(Task(s)))) << Task(s);
    EXPECT_EQ(O(ho_herbalist::Anim(Task(s))).Alpha(), 1);
  }
  // The animations are not played again after a load but stand on a frame of their own, 85 for the
  // stars and 79 for the sieve.
  EXPECT_EQ(O("anm_herbalist_stars").Frame(), 85);
  EXPECT_EQ(O("anm_herbalist_sieve").Frame(), 79);
  // The feather belongs to stage 4 and is not found yet: its animation is hidden and its picture
  // takes the click.
  EXPECT_EQ(O("anm_herbalist_feather").Alpha(), 0);
  EXPECT_TRUE(O("spr_herbalist_feather").Input());
  EXPECT_TRUE(Playing(ho_herbalist::Voice(4))) << "a line that never played is called out on entry";
  EXPECT_EQ(Herb()["voice_played"][3], 1);
}

TEST_F(HerbalistTest, EnteringAtTheLastStageOrPastItOrWon) {
  SaveAt(12);
  Go("ho_herbalist");
  EXPECT_EQ(O(ho_herbalist::kItemsAnim).Alpha(), 0);
  EXPECT_EQ(O(ho_herbalist::kPotion).Alpha(), 1);
  EXPECT_TRUE(O("spr_herbalist_jar").Input());
  // The order matters: the first round ends in a win that leaves done set, and SaveAt() would not
  // clear it for a round that needs it unset.
  for (bool done : {false, true}) {
    SCOPED_TRACE(done ? "won" : "past the last stage");
    Go("rm_invillage");
    SaveAt(13, done);
    SkipLines();
    Go("ho_herbalist");
    rt.Settle(2);
    // The dialog opens from the entry alone, with no click, so a save made between the last find
    // and the win cannot get stuck.
    EXPECT_TRUE(O("int_dialog_ho").Visible());
    CloseCompletionDialog();
    ExpectInVillageWon();
  }
}

TEST_F(HerbalistTest, ADamagedSavedRecordStartsTheSceneOver) {
  // Each pair spoils one field of a sound record at stage 2. Stage 14 lies one past the highest
  // accepted value, 13, and [3,11] has the wrong total. The voices fail by length or by a value
  // other than 0 and 1. The finds fail by an ingredient that stage 1 did not ask for, by a
  // duplicate, or by not being a list.
  const std::vector<std::pair<const char*, const char*>> kDamaged = {
      {"stage", "[14,12]"},
      {"stage", "[0,12]"},
      {"stage", "[3,11]"},
      {"stage", "\"x\""},
      {"voice_played", "[1,0]"},
      {"voice_played", "[2,0,0,0,0,0,0,0,0,0,0,0]"},
      {"found", R"([{"task":"leaves","object":"obj_herbalist_leaves"}])"},
      {"found", R"([{"task":"stars","object":"obj_herbalist_stars"},{"task":"stars","object":"obj_herbalist_stars"}])"},
      {"found", "7"},
  };
  for (const auto& [field, value] : kDamaged) {
    SCOPED_TRACE(std::string(field) + " = " + value);
    rt::Value& r = Rec("win_herbalist");
    // Emptied first, so neither the damage nor the progress of the round before reaches this one.
    r = rt::Value::object();
    r["start"] = 1;
    r["stage"] = rt::Value::array({2, 12});
    r["voice_played"] = rt::Value::parse("[1,0,0,0,0,0,0,0,0,0,0,0]");
    r["found"] = rt::Value::parse(R"([{"task":"stars","object":"obj_herbalist_stars"}])");
    r[field] = rt::Value::parse(value);
    Rec("opn_herbalist")["done"] = 1;
    SkipLines();
    ReloadChapter();
    EXPECT_TRUE(Traced("[ ho_herbalist ] saved record of win_herbalist is out of range"));
    // The stage is back at 1 right after the load, before the scene is entered.
    EXPECT_EQ(Rec("win_herbalist")["stage"], rt::Value::parse("[1,12]"));
    Go("ho_herbalist");
    EXPECT_EQ(Rec("win_herbalist")["found"], rt::Value::array());
    EXPECT_TRUE(O("spr_herbalist_stars").Input());
    EXPECT_EQ(Rec("win_herbalist")["voice_played"][0], 1) << "the first call-out comes again";
    EXPECT_FALSE(Locked());
    Go("rm_invillage");
  }
}

TEST_F(HerbalistTest, ASoundSavedRecordIsKept) {
  SaveAt(5);
  // Looks for the start of the message only, so a complaint about any record of this scene would
  // fail the test.
  EXPECT_FALSE(Traced("[ ho_herbalist ] saved record"));
  EXPECT_EQ(Rec("win_herbalist")["stage"], rt::Value::parse("[5,12]"));
}

// ------------------------------------------------------------------------------ replay

class HerbalistReplayTest : public Ho4bFixture {
 protected:
  void SetUp() override {
    Ho4bFixture::SetUp();
    InMenu("win_herbalist");
  }
  // A replay keeps its record in the "secret" set, apart from the chapter's own "ext" set.
  rt::Value& Herb() { return Rec("win_herbalist", "secret"); }
  static std::string Task(int stage) { return ho_herbalist::Tasks()[static_cast<size_t>(stage - 1)].task; }
  // Relies on each wait to finish the stage change, as the next picture takes no click before it.
  void PlayThrough() {
    for (int s = 1; s <= 12; ++s) {
      ASSERT_TRUE(Click(ho_herbalist::Picture(Task(s)))) << Task(s);
      rt.Settle(3);
    }
  }
};

TEST_F(HerbalistReplayTest, AReplayGivesNothingAndEveryReplayCallsOutFromTheStart) {
  StartReplay("herbalist");
  EXPECT_EQ(Herb()["stage"], rt::Value::parse("[1,12]"));
  // Longer than the half second before the first call-out.
  rt.Settle(1);
  EXPECT_EQ(Herb()["voice_played"][0], 1);
  EXPECT_TRUE(O("grm_herbalist_invillage").Input());
  PlayThrough();
  EXPECT_EQ(Herb()["done"], 1);
  EXPECT_FALSE(InInventory("inv_steamingcup"));
  EXPECT_FALSE(O("grm_herbalist_invillage").Input());
  // The win above was written to the replay's set only; the chapter must not count the scene as
  // played.
  EXPECT_FALSE(State()["progress"]["ext"].contains("win_herbalist"));
  // The result window's button ends the replay.
  ASSERT_TRUE(Click("obj_int_dialog_secretroom_button"));
  rt.Settle(3);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_extra");
  // The second replay of the visit has every ingredient, its shadow and the potion back.
  StartReplay("herbalist");
  EXPECT_EQ(Herb()["stage"], rt::Value::parse("[1,12]"));
  for (int s = 1; s <= 12; ++s) {
    EXPECT_TRUE(Exists(ho_herbalist::Picture(Task(s)))) << Task(s);
    EXPECT_EQ(O(ho_herbalist::Picture(Task(s))).Alpha(), 1) << Task(s);
    // Only the stars take input, as on a first entry: for s = 1 the comparison gives true, for 2
    // to 12 false.
    EXPECT_EQ(O(ho_herbalist::Picture(Task(s))).Input(), s == 1) << Task(s);
    // Stage 12 is left out, as its find removes the potion, which is checked below.
    if (s <= 11) {
      EXPECT_EQ(O(ho_herbalist::Anim(Task(s))).Alpha(), 0) << Task(s);
    }
  }
  EXPECT_TRUE(Exists("spr_herbalist_stars_shadow"));
  EXPECT_EQ(O(ho_herbalist::kPotion).Alpha(), 0);
  EXPECT_EQ(O(ho_herbalist::kItemsAnim).Alpha(), 1);
  rt.Settle(1);
  EXPECT_EQ(Herb()["voice_played"][0], 1) << "the first call-out comes again";
  // Playing to the end again shows that the restored objects also work, not only that they are
  // visible.
  PlayThrough();
  EXPECT_EQ(Herb()["done"], 1);
}

}  // namespace
}  // namespace level4_test
