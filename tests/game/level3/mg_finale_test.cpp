// The final battle in chapter 3: entered from a save standing in it, its stages won by bursts (one
// past the target too), a lost stage and the reset button restarting the same stage, the shot and
// its flight, a shot cut short by leaving, the skip (an empty chain too), the win with what the map
// and the tower get, a battle resumed at its saved stage, damaged saves, and the replay.
#include <string>
#include <vector>

#include "game/levels/level3/mg_finale/mg_finale.h"
#include "game/shared/hubs.h"
#include "tests/game/level3/level3_fixture.h"
#include "tests/game/level3/mg3_fixture.h"

namespace level3_test {
namespace {

using game::finale_chain;
using game::mg_finale;

// Tells a restart from a win: the tests expect it after a lost stage or a reset, and expect
// silence after a won stage or a skip.
constexpr const char* kResetSound = "assets/levels/level3/mg_finale/audio/aud_resetmg";
constexpr const char* kStageSound = "assets/levels/level3/mg_finale/audio/aud_hpless";
constexpr double kVideoOut = 11;  // the frozen-Scott video (10 s) and its fade

// The tests steer the battle through its saved record as well as through the module. Both see the
// same numbers: after 10 is written to stage_del_ball_num and three balls burst, BurstCount()
// answers 13.
class FinaleTest : public Level3Test {
 protected:
  mg_finale& M() { return *rt.modules().Get<mg_finale>("mg_finale"); }
  rt::Value& Fin() { return Std()["win_finale"]; }
  rt::Value& St() { return Fin()["state"]; }
  // Runs from 1 to 3 while the battle is fought and reads 4 once the third stage is won or the
  // battle is skipped.
  int Stage() { return static_cast<int>(rt::Num(St()["stage"])); }
  // The chapter entered at the battle, as the tower's dialog leaves it.
  void EnterBattle(const rt::Value& saved = rt::Value()) {
    // The record is written before Saved and Enter, so that the chapter loads it as its save. A
    // null argument leaves the record as it is; anything else replaces it whole, with no "done"
    // unless the caller gives one.
    if (!saved.is_null()) Std()["win_finale"] = saved;
    Saved({}, "mg_finale");
    Enter();
    rt.Advance(1.5);
    HideWindows();
    // A fatal assertion leaves just this helper, not the calling test, which runs on; after a
    // failed entry, read this failure first and the later ones as its results.
    ASSERT_EQ(game::GetCurrentRoom(rt), "mg_finale");
  }
  // Steps of a sixtieth of a second make Let(1.0 / 60) exactly one frame, which the tests rely on
  // when they look for something noticed at the next tick.
  void Let(double s) { rt.Advance(s, 1.0 / 60); }
  // Playing now (a sound is stopped first where a test wants to see it start again).
  bool Sounded(const std::string& path) { return Plays(path) > 0; }
  // A run of three of colour 1 at the head of a chain on the stage's track, burst at once.
  void BurstThree() {
    // The clamp is for the stage value 4 of a won battle, which has no track of its own; the tests
    // use tracks 1 to 3.
    const finale_chain::Track* t = &finale_chain::StagePoints(std::min(M().StageNow(), 3));
    // The balls stand 23 positions apart, head first. The last one, of colour 2, ends the run, so
    // exactly three burst: a count of 10 becomes 13, not 14.
    std::vector<finale_chain::Ball> balls = {
        {101, 1, 200, true}, {102, 1, 177, true}, {103, 1, 154, true}, {104, 2, 131, true}};
    M().Chain().SetUp(t, balls);
    rt.Call([&] { M().Chain().CheckSameBalls(1, 1); });
  }
  // The stage won by bursts with `before` bursts counted already.
  void WinStageFrom(int before) {
    // Written before the burst, because the three balls are added to it: 18 gives 21 against the
    // first stage's target of 20.
    St()["stage_del_ball_num"] = before;
    BurstThree();
    // One frame passes before the callers look at the stage, the lock or the sound.
    Let(1.0 / 60);
  }
  // The object must be in the scene, as the result of Find is used without a test for null.
  std::string Sequence(const std::string& anim) { return rt.scene().Find(anim)->extra().sequence; }
  rt::Value& State() { return rt.State(); }
  bool Traced(const std::string& text) {
    for (const auto& line : rt.trace().Lines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(FinaleTest, EnteredAtStageOneTheChainRollsAndTheGunShowsItsColour) {
  EnterBattle();
  EXPECT_EQ(Stage(), 1);
  EXPECT_EQ(Fin()["start"], 1);
  EXPECT_TRUE(O("int_button_skip").Visible());
  EXPECT_TRUE(rt.sound().IsPlaying(mg_finale::kMusic));
  // In the chapter the way out is neither drawn nor usable. The replay test expects the same gate
  // to take input.
  EXPECT_EQ(O(mg_finale::kExitGate).Alpha(), 0);
  EXPECT_FALSE(O(mg_finale::kExitGate).Input());
  EXPECT_EQ(C().GetPrevRoom(), "rm_vitalitytower");
  EXPECT_EQ(Sequence(mg_finale::kGun), "func_load_fishgun_blue");
  EXPECT_EQ(Sequence(mg_finale::kBack), "func_lvl_1");
  // The red stone marks the stage being fought and the green one a stage already won, so stage 3
  // shows green stone 2 beside red stone 3.
  EXPECT_EQ(O("spr_finale_red_stone_1").Alpha(), 1);
  EXPECT_EQ(O("spr_finale_green_stone_1").Alpha(), 0);
  EXPECT_TRUE(M().Ticking());
  EXPECT_GE(M().Chain().Size(), 1);
  EXPECT_TRUE(Exists(mg_finale::Ball(1)));
  EXPECT_FALSE(Locked());
  Let(1);
  EXPECT_GE(M().Chain().Size(), 2);
  // Nothing has been shot or burst yet, so the highest id given out equals the number of balls.
  // After a burst this no longer has to hold.
  EXPECT_EQ(M().LastBallId(), M().Chain().Size());
}

TEST_F(FinaleTest, BurstsWinAStageAndTheNextStartsOnItsOwnTrack) {
  EnterBattle();
  // 18 + 3 goes past the target of 20 and wins all the same.
  WinStageFrom(18);
  EXPECT_EQ(Stage(), 2);
  EXPECT_TRUE(Sounded(kStageSound));
  // Between two stages the input is locked, the ticking stops and the chain is empty, so no press
  // or tick can act on the old stage while the new one is set up.
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(M().Ticking());
  EXPECT_TRUE(M().Chain().Empty());
  // The surplus is dropped: 18 + 3 is one more than the 20 needed, yet the second stage starts
  // counting from 0.
  EXPECT_EQ(M().BurstCount(), 0);
  Let(0.3);
  EXPECT_EQ(O("spr_finale_green_stone_1").Alpha(), 1);
  EXPECT_EQ(O("spr_finale_red_stone_1").Alpha(), 0);
  EXPECT_EQ(Sequence(mg_finale::kBack), "func_lvl_2");
  Let(0.06);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(M().Ticking());
  // The last index shows which track the new chain was put on: 1283 belongs to the second stage,
  // 1748 to the third.
  EXPECT_EQ(M().Chain().LastIndex(), 1283);
  EXPECT_EQ(M().Chain().Size(), 1);
  // An offset of 0 is the full bar; bursts increase it.
  EXPECT_EQ(O(mg_finale::kLife).Raw()->extra().offset_y, 0);
  Let(0.3);
  EXPECT_EQ(O(mg_finale::kBack).Alpha(), 1);
  EXPECT_FALSE(Sounded(kResetSound));
}

TEST_F(FinaleTest, ABurstLowersTheLifeBarByItsShare) {
  EnterBattle();
  St()["stage_del_ball_num"] = 10;
  BurstThree();
  EXPECT_EQ(M().BurstCount(), 13);
  Let(0.31);
  // The bar is 274 high and a full stage takes 20 balls, so each ball is worth 13.7: 13 balls give
  // 178.1, rounded down to 178. The wait before this lets the bar finish its move.
  EXPECT_DOUBLE_EQ(O(mg_finale::kLife).Raw()->extra().offset_y, std::floor(274.0 / 20 * 13));
  EXPECT_EQ(Stage(), 1);
  EXPECT_EQ(Sequence(mg_finale::kScott), "func_atacking_scott");
}

TEST_F(FinaleTest, ALostStageAndTheResetButtonStartTheSameStageAgain) {
  // Both rounds end in the same checks, since a lost stage and the button must lead to the same
  // restart; only the first also shows Scott's losing sequence.
  for (bool lost : {true, false}) {
    EnterBattle({{"skip", 0},
                 {"state", {{"stage", 3}, {"stage_del_ball_num", 0}, {"last_ball_id", 0}, {"loaded_ball_color", 2}}}});
    Let(0.5);
    // The sound may still be playing from before. Stopping it makes the check below prove that
    // this restart started it.
    rt.sound().Stop(kResetSound, 0);
    if (lost) {
      const auto& t = finale_chain::StagePoints(3);
      // The head is put at the position equal to the track's size, which is its end, so a single
      // frame is enough for the stage to be lost.
      M().Chain().SetUp(&t, {{1, 1, static_cast<int>(t.size()), true}, {2, 2, 100, true}});
      Let(1.0 / 60);
      EXPECT_EQ(Sequence(mg_finale::kScott), "func_lose");
    } else {
      Tap("obj_int_button_reset");
    }
    EXPECT_TRUE(Sounded(kResetSound)) << lost;
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(M().Chain().Empty());
    Let(0.36);
    EXPECT_FALSE(Locked()) << lost;
    EXPECT_EQ(Stage(), 3);
    // The colour in the gun outlives the restart: saved as 2, it is still 2 and is not drawn anew.
    EXPECT_EQ(M().LoadedColor(), 2);
    EXPECT_EQ(M().Chain().LastIndex(), 1748);
    EXPECT_TRUE(M().Ticking());
    EXPECT_EQ(O("spr_finale_green_stone_2").Alpha(), 1);
    EXPECT_EQ(O("spr_finale_red_stone_3").Alpha(), 1);
    Let(0.3);
    EXPECT_EQ(O(mg_finale::kLife).Alpha(), 1);
    EXPECT_EQ(O(mg_finale::kLife).Raw()->extra().offset_y, 0);
  }
}

TEST_F(FinaleTest, AChainNeverShotLosesWhenItsHeadReachesTheEnd) {
  EnterBattle();
  const finale_chain& chain = M().Chain();
  // The bound of 1200 frames, 20 seconds, keeps the test from hanging if the head never arrives;
  // the assertion after the loop then shows where it stopped.
  for (int i = 0; i < 1200 && chain.Balls().front().pos < chain.LastIndex(); ++i) Let(1.0 / 60);
  ASSERT_EQ(chain.Balls().front().pos, 982);
  EXPECT_TRUE(M().Ticking());
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Sounded(kResetSound));
  // Noticed at the start of the next tick.
  Let(1.0 / 60);
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(Sounded(kResetSound));
  Let(0.4);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Stage(), 1);
}

TEST_F(FinaleTest, AShotFliesFromTheLaunchPointAndHitsTheChain) {
  EnterBattle();
  const rt::Vec2 gun = O(mg_finale::kGun).WorldPos();
  const rt::Vec2 start{gun.x - 20, gun.y - 66};
  // On the launch point itself: no direction, no shot.
  rt.Call([&] { M().FireNewBall(start); });
  EXPECT_FALSE(M().Firing());
  Let(2);
  // At the chain's head.
  const rt::Vec2 head = M().Chain().Point(M().Chain().Balls().front().pos + 10);
  rt.sound().Stop("assets/levels/level3/mg_finale/audio/aud_target", 0);
  // Kept from before the shot: the firing sequence shows the colour being shot, while the loading
  // sequence further down shows the next one, which is read afresh.
  const int color = M().LoadedColor();
  rt.Call([&] { M().FireNewBall(head); });
  EXPECT_TRUE(M().Firing());
  EXPECT_EQ(Sequence(mg_finale::kGun), "func_fire_fishgun_" + mg_finale::ColorName(color));
  // A press meanwhile does nothing.
  rt.Call([&] { M().FireNewBall({100, 100}); });
  Let(0.21);
  // A shot has two phases that follow each other: Firing, over by 0.21 s, and then Flying, when
  // the ball exists as an object of its own.
  EXPECT_FALSE(M().Firing());
  EXPECT_TRUE(M().Flying());
  EXPECT_TRUE(Exists(mg_finale::kFlyingBall));
  EXPECT_EQ(Sequence(mg_finale::kGun), "func_load_fishgun_" + mg_finale::ColorName(M().LoadedColor()));
  for (int i = 0; i < 60 && M().Flying(); ++i) Let(1.0 / 60);
  EXPECT_FALSE(M().Flying());
  EXPECT_FALSE(Exists(mg_finale::kFlyingBall));
  EXPECT_TRUE(Sounded("assets/levels/level3/mg_finale/audio/aud_target")) << "the ball hit the chain";
  // The gun fires again as soon as the ball has hit.
  rt.Call([&] { M().FireNewBall({900, 50}); });
  EXPECT_TRUE(M().Firing());
}

TEST_F(FinaleTest, AShotThatMissesFliesToTheBorderAndTheGunFiresAgain) {
  EnterBattle();
  // Aimed at the top edge, which the ball reaches within 0.61 s of the press without meeting the
  // chain.
  rt.Call([&] { M().FireNewBall({512, 0}); });
  Let(0.21);
  ASSERT_TRUE(M().Flying());
  Let(0.4);
  EXPECT_FALSE(M().Flying());
  EXPECT_FALSE(Exists(mg_finale::kFlyingBall));
  rt.Call([&] { M().FireNewBall({512, 0}); });
  EXPECT_TRUE(M().Firing());
}

TEST_F(FinaleTest, AShotCutShortByLeavingLeavesTheGunReadyOnReturn) {
  // The firing phase is over by 0.21 s, so 0.05 leaves the room while the gun is still firing and
  // 0.25 while the ball is in the air.
  for (double when : {0.05, 0.25}) {
    EnterBattle();
    rt.Call([&] { M().FireNewBall({512, 0}); });
    Let(when);
    rt.Call([&] { Cmn().GotoRoom("mg_throughguards"); });
    Let(1.5);
    EXPECT_FALSE(M().Firing()) << when;
    EXPECT_FALSE(M().Flying()) << when;
    EXPECT_FALSE(M().Ticking());
    EXPECT_FALSE(Exists(mg_finale::kFlyingBall));
    EXPECT_FALSE(Locked());
    rt.Call([&] { Cmn().GotoRoom("mg_finale"); });
    Let(1.5);
    EXPECT_EQ(Sequence(mg_finale::kGun), "func_load_fishgun_" + mg_finale::ColorName(M().LoadedColor()));
    // The gun stands 24 frames into its loading sequence instead of at its start, and the press
    // below fires at once.
    EXPECT_EQ(O(mg_finale::kGun).Frame(),
              rt.scene().Find(mg_finale::kGun)->extra().sequences.at(Sequence(mg_finale::kGun)).first + 24);
    rt.Call([&] { M().FireNewBall({512, 0}); });
    EXPECT_TRUE(M().Firing()) << when;
  }
}

TEST_F(FinaleTest, LeavingDuringARestartGivesTheInputBack) {
  EnterBattle();
  Tap("obj_int_button_reset");
  // Makes sure the restart does hold the lock at this moment; otherwise the release checked after
  // leaving would prove nothing.
  ASSERT_TRUE(Locked());
  rt.Call([&] { Cmn().GotoRoom("mg_throughguards"); });
  Let(1.5);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(M().Resetting());
  // A restart is over in about 0.36 s, so by now one left running would have set the chain ticking
  // again.
  Let(1);
  EXPECT_FALSE(M().Ticking()) << "the restart does not run in a closed room";
}

TEST_F(FinaleTest, SkipReachesTheWinWhateverTheChainHolds) {
  for (bool empty : {false, true}) {
    EnterBattle({{"skip", 0},
                 {"state", {{"stage", 2}, {"stage_del_ball_num", 0}, {"last_ball_id", 0}, {"loaded_ball_color", 1}}}});
    Let(1);
    // With no ball on the track there is nothing to burst, so this round shows that the skip does
    // not depend on the chain to reach the win.
    if (empty) M().Chain().Clear(&finale_chain::StagePoints(2));
    rt.Call([&] { M().Skip(); });
    EXPECT_EQ(Fin()["skip"], 1);
    EXPECT_EQ(Stage(), 4);
    EXPECT_TRUE(Locked());
    EXPECT_FALSE(Sounded(kResetSound));
    Let(0.36);
    EXPECT_TRUE(M().Winning()) << empty;
    // The video, then the win.
    Let(kVideoOut);
    EXPECT_FALSE(O("int_button_skip").Visible());
    EXPECT_EQ(Fin()["done"], 1) << empty;
    EXPECT_EQ(Std()["common"]["currentroom"], "rm_vitalitytower") << empty;
    // A skipped battle counts as played but not as won without skipping. The contains test comes
    // first, so that a save without the list passes too.
    EXPECT_FALSE(State().contains("noskipgames") && State()["noskipgames"].contains("win_finale"));
    EXPECT_EQ(State()["playedgames"]["win_finale"], 1);
    EXPECT_FALSE(Locked());
    for (const char* room : mg_finale::MapRooms()) EXPECT_EQ(G().map_rooms[room][0], 1) << room;
  }
}

TEST_F(FinaleTest, TheThirdStageWonPlaysTheVideoAndTheWinOpensTheMap) {
  EnterBattle({{"skip", 0},
               {"state", {{"stage", 3}, {"stage_del_ball_num", 0}, {"last_ball_id", 0}, {"loaded_ball_color", 3}}}});
  Let(1);
  // 28 + 3 makes 31, enough for the third stage.
  WinStageFrom(28);
  EXPECT_EQ(Stage(), 4);
  EXPECT_TRUE(Locked());
  Let(0.36);
  EXPECT_TRUE(M().Winning());
  // The stage is already 4 here while "done" is not yet set. A save made in this gap is what
  // AWinSavedButNeverRecordedPlaysTheVideoOnEntry starts from.
  EXPECT_FALSE(Done("win_finale")) << "recorded when the video ends";
  Let(kVideoOut);
  EXPECT_EQ(Fin()["done"], 1);
  EXPECT_EQ(Fin()["skip"], 0);
  EXPECT_EQ(State()["noskipgames"]["win_finale"], 1);
  EXPECT_EQ(State()["playedgames"]["win_finale"], 1);
  EXPECT_EQ(O("mg_finale").GetColor(), (rt::Color{0, 0, 0}));
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_vitalitytower");
  for (const char* room : mg_finale::MapRooms()) EXPECT_EQ(G().map_rooms[room][0], 1) << room;
  // A won battle takes no reset and no skip.
  rt.Call([&] { M().Reset(); });
  rt.Call([&] { M().Skip(); });
  EXPECT_EQ(Fin()["skip"], 0);
  EXPECT_FALSE(Locked());
}

// A shot's mark that it wins the stage, written as it is fired, agrees with what it does: shots
// of a ball's colour at balls of a rolling chain, one burst short of the stage's win.
TEST_F(FinaleTest, AShotIsMarkedWinningExactlyWhenItWinsTheStage) {
  // The two counters make sure that the 16 rounds include shots of both kinds; without them the
  // test would pass even if no shot ever won.
  int winning = 0, not_winning = 0;
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EnterBattle({{"skip", 0},
                 {"state", {{"stage", 1}, {"stage_del_ball_num", 0}, {"last_ball_id", 0}, {"loaded_ball_color", 1}}}});
    // The wait grows from 3 s to 9 s over the rounds, so the shots meet chains of different length
    // and colour order.
    Let(3 + 0.4 * i);
    const std::vector<finale_chain::Ball>& balls = M().Chain().Balls();
    ASSERT_GE(balls.size(), 3u);
    // The target moves along the chain with the round: with 5 balls, round 7 aims at index 2.
    const finale_chain::Ball& at = balls[static_cast<size_t>(i) % balls.size()];
    St()["stage_del_ball_num"] = 19;
    St()["loaded_ball_color"] = at.color;
    rt.Call([&] { M().FireNewBall(M().Chain().Point(at.pos + 14)); });
    ASSERT_TRUE(M().Firing());
    const bool marked = rt::Num(rt::At(St(), "shot_wins")) == 1;
    // The shot is over when the gun, the ball and the chain's insertion have all come to rest. The
    // bound of 120 frames, 2 seconds, keeps a stuck shot from hanging the test.
    for (int k = 0; k < 120 && (M().Firing() || M().Flying() || M().Chain().InsertFlag() != 0); ++k) Let(1.0 / 60);
    Let(2.0 / 60);
    EXPECT_EQ(Stage() == 2, marked);
    EXPECT_FALSE(St().contains("shot_wins")) << "the mark goes with the shot's end";
    (marked ? winning : not_winning)++;
  }
  EXPECT_GT(winning, 0);
  EXPECT_GT(not_winning, 0);
}

// The game closed while the last stage's winning shot is on its way: the battle is won after the
// restart. A shot that misses wins nothing.
TEST_F(FinaleTest, ClosingWhileTheWinningShotFliesWinsAtTheRestart) {
  // 0.0 and 0.1 close the game while the gun still fires, 0.25 and 0.4 after that phase; the
  // negative value stands for a shot that misses.
  for (double delay : {0.0, 0.1, 0.25, 0.4, -1.0}) {
    const bool miss = delay < 0;
    SCOPED_TRACE(miss ? std::string("a miss") : std::to_string(delay));
    EnterBattle({{"skip", 0},
                 {"state", {{"stage", 3}, {"stage_del_ball_num", 0}, {"last_ball_id", 0}, {"loaded_ball_color", 1}}}});
    Let(1);
    // Two balls of colour 1 wait in the chain and the shot brings the third, so 27 becomes 30 and
    // the stage is won with nothing to spare.
    St()["stage_del_ball_num"] = 27;
    const finale_chain::Track* t = &finale_chain::StagePoints(3);
    M().Chain().SetUp(t, {{101, 1, 200, true}, {102, 1, 177, true}, {103, 2, 154, true}});
    const rt::Vec2 aim = miss ? rt::Vec2{512, 0} : M().Chain().Point(214);
    rt.Call([&] { M().FireNewBall(aim); });
    Let(miss ? 0.3 : delay);
    // The closing message comes while the shot is unfinished. Enter then starts the chapter again,
    // so what follows comes from the saved record.
    rt.SendPlatform(rt::msg::kApplicationClosing);
    Enter();
    rt.Advance(1.5);
    HideWindows();
    if (miss) {
      EXPECT_EQ(Stage(), 3);
      EXPECT_FALSE(M().Winning());
      continue;
    }
    Let(kVideoOut);
    EXPECT_EQ(Fin()["done"], 1);
    EXPECT_EQ(Std()["common"]["currentroom"], "rm_vitalitytower");
    EXPECT_FALSE(Locked());
  }
}

TEST_F(FinaleTest, AWinSavedButNeverRecordedPlaysTheVideoOnEntry) {
  EnterBattle({{"skip", 0},
               {"state", {{"stage", 4}, {"stage_del_ball_num", 0}, {"last_ball_id", 0}, {"loaded_ball_color", 1}}}});
  EXPECT_TRUE(M().Winning());
  // At stage 4 there is no chain to build and nothing to tick; the entry goes straight to the
  // video.
  EXPECT_TRUE(M().Chain().Empty());
  EXPECT_FALSE(M().Ticking());
  Let(kVideoOut);
  EXPECT_EQ(Fin()["done"], 1);
}

TEST_F(FinaleTest, AResumedBattleStartsTheSavedStageWithTheLoadedColour) {
  EnterBattle();
  WinStageFrom(19);
  Let(1);
  ASSERT_EQ(Stage(), 2);
  // Colour 3 is the yellow one, as the gun's sequence shows after the reload. Written by hand, it
  // cannot be mistaken for a colour drawn at random on entry.
  St()["loaded_ball_color"] = 3;
  rt.profiles().SaveAll();
  Enter();
  rt.Advance(1.5);
  ASSERT_EQ(game::GetCurrentRoom(rt), "mg_finale");
  EXPECT_EQ(Stage(), 2);
  EXPECT_EQ(Sequence(mg_finale::kGun), "func_load_fishgun_yellow");
  EXPECT_EQ(Sequence(mg_finale::kBack), "func_lvl_2");
  EXPECT_EQ(O("spr_finale_green_stone_1").Alpha(), 1);
  EXPECT_EQ(O("spr_finale_red_stone_2").Alpha(), 1);
  EXPECT_EQ(M().Chain().LastIndex(), 1283);
  EXPECT_EQ(M().BurstCount(), 0);
  EXPECT_FALSE(Done("win_finale"));
}

TEST_F(FinaleTest, DamagedSavesAreTracedAndStartFromTheStartOrTheStagesStart) {
  struct Case {
    rt::Value state;
    int stage;  // the stage it resumes at
    const char* trace;
  };
  const rt::Value good = {{"stage", 2}, {"stage_del_ball_num", 0}, {"last_ball_id", 0}, {"loaded_ball_color", 2}};
  // Copies the good state and spoils one field, so that the trace and the stage of a case can be
  // put down to that field alone.
  auto with = [&](const char* k, rt::Value v) {
    rt::Value s = good;
    s[k] = std::move(v);
    return s;
  };
  // A damaged stage sends the battle back to stage 1, because nothing else says where it was. A
  // damaged counter or colour costs only the progress inside the stage, which stays 2.
  const std::vector<Case> cases = {
      {with("stage", 0), 1, "the saved stage is damaged"},
      {with("stage", 5), 1, "the saved stage is damaged"},
      {with("stage", "2"), 1, "the saved stage is damaged"},
      {with("stage", 2.5), 1, "the saved stage is damaged"},
      {rt::Value::array({2}), 1, "the saved stage is damaged"},
      {with("loaded_ball_color", 7), 2, "the saved counters are damaged; stage 2"},
      {with("last_ball_id", -4), 2, "the saved counters are damaged; stage 2"},
      {with("stage_del_ball_num", "x"), 2, "the saved counters are damaged; stage 2"},
  };
  for (const Case& c : cases) {
    EnterBattle({{"skip", 0}, {"state", c.state}});
    EXPECT_TRUE(Traced("[ mg_finale ] Load: " + std::string(c.trace))) << c.state.dump();
    EXPECT_EQ(Stage(), c.stage) << c.state.dump();
    EXPECT_GE(M().LoadedColor(), 1);
    EXPECT_LE(M().LoadedColor(), 3);
    EXPECT_TRUE(M().Ticking()) << c.state.dump();
    EXPECT_FALSE(Locked());
    // Cleared so that a line from this case cannot satisfy the next one, which often expects the
    // same text.
    rt.trace().Clear();
  }
}

TEST_F(FinaleTest, TheTowerShowsScottFrozenOnlyOnceTheBattleIsWon) {
  EnterBattle();
  rt.Call([&] { Cmn().GotoRoom(mg_finale::kHome); });
  Let(1.5);
  ASSERT_EQ(game::GetCurrentRoom(rt), mg_finale::kHome);
  EXPECT_EQ(O(mg_finale::kScottIce).Alpha(), 0) << "entered, not won";
  rt.Call([&] { Cmn().GotoRoom("mg_finale"); });
  Let(1.5);
  rt.Call([&] { M().Skip(); });
  // The extra half second covers the 0.36 s the skip needs before the video starts.
  Let(kVideoOut + 0.5);
  ASSERT_EQ(game::GetCurrentRoom(rt), mg_finale::kHome);
  EXPECT_EQ(O(mg_finale::kScottIce).Alpha(), 1);
}

// ------------------------------------------------------------------------------ the replay

class FinaleReplayTest : public Mg3Fixture {
 protected:
  mg_finale& M() { return *rt.modules().Get<mg_finale>("mg_finale"); }
};

TEST_F(FinaleReplayTest, AReplayStartsAtStageOneWithoutSkipAndEndsWithTheResultWindow) {
  InMenuPlayed("finale");
  StartMgReplay("finale");
  rt::Value& rec = Rec("win_finale", "secret");
  EXPECT_EQ(rec["state"]["stage"], 1);
  EXPECT_FALSE(O("int_button_skip").Visible());
  EXPECT_TRUE(O("int_button_reset").Visible());
  EXPECT_TRUE(O(mg_finale::kExitGate).Input());
  EXPECT_TRUE(M().Ticking());
  rt.Call([&] { M().Skip(); });
  EXPECT_EQ(rec["state"]["stage"], 1) << "no skip in a replay";
  // Skip is refused in a replay, so the test jumps to the last stage by writing the record; 29 + 3
  // then passes the target.
  rec["state"]["stage"] = 3;
  rec["state"]["stage_del_ball_num"] = 29;
  const auto& t = finale_chain::StagePoints(3);
  M().Chain().SetUp(&t, {{1, 1, 200, true}, {2, 1, 177, true}, {3, 1, 154, true}});
  rt.Call([&] { M().Chain().CheckSameBalls(1, 1); });
  rt.Advance(1.0 / 60);
  rt.Advance(0.4);
  // Set within about 0.42 s of the burst: the replay ends without the 11 seconds of video that the
  // chapter's win takes.
  EXPECT_EQ(rec["done"], 1);
  EXPECT_TRUE(O("int_dialog_secretroom").Visible());
  // The replay keeps its own "secret" record. The chapter's record must not become won through it;
  // having no such record at all is fine too.
  EXPECT_FALSE(State()["progress"]["std"].contains("win_finale") &&
               rt::Num(State()["progress"]["std"]["win_finale"]["done"]) == 1);
  EXPECT_FALSE(State()["noskipgames"].contains("win_finale"));
}

}  // namespace
}  // namespace level3_test
