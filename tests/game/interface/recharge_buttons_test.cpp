/*
 * Checks the recharge of the hint and skip buttons: how a stored charge becomes running time,
 * which video and face show it, and what a click reports while charging or ready. A charge is kept
 * as the share still to run, from 1 for a whole recharge down to 0 for ready, and is turned into
 * seconds by the full time of the game mode. Start writes the mode and charge into a save before
 * it enters the chapter, because the load restores the button from them. After that the tests call
 * the interface inside rt.Call, advance the clock and read the buttons.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/interface/int_button_hint_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/interface/int_button_hint.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/int_button_skip.h"
#include "game/shared/interface/interface.h"
#include "tests/game/core/core_fixture.h"

namespace interface_test {
namespace {

constexpr const char* kReadySound = "assets/levels/common/audio/aud_hint_reload";

// A test chapter that adds the hint and skip buttons as a chapter does, on a save whose game mode,
// custom switches and hint charge the test gives.
class RechargeTest : public core_test::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // Has to be set before Start boots the game, since the hook runs ahead of the chapter's load.
    // With play_hint_aud off, a hint that loads ready stays silent; tests that listen for the
    // ready sound turn it on after Start.
    setup.before_load = [this](game::common& c) {
      c.Game_().play_hint_aud = false;
      Ui().WidgetAdd(game::InterfaceWidget_BtnHint, 4);
      Ui().WidgetAdd(game::InterfaceWidget_BtnSkip, 5);
    };
  }
  // The order matters: the profile must exist before its values are set, and they must be saved
  // before the chapter is entered. The custom entries are merged key by key, so settings the test
  // does not name keep their values.
  void Start(int mode, double hinttimer, rt::Value custom = {}) {
    Boot();
    NewProfileWithSave();
    State()["gamemode"] = mode;
    if (!custom.is_null())
      for (const auto& [k, v] : custom.items()) State()["custom_gamemode"][k] = v;
    Std()["common"]["hinttimer"] = hinttimer;
    Save();
    EnterChapter("level1");
    ASSERT_NE(Hint(), nullptr);
    ASSERT_NE(Skip(), nullptr);
  }
  game::interface& Ui() { return *rt.modules().Get<game::interface>("interface"); }
  game::int_button_hint* Hint() { return rt.modules().Get<game::int_button_hint>("int_button_hint"); }
  game::int_button_skip* Skip() { return rt.modules().Get<game::int_button_skip>("int_button_skip"); }
  game::common_impl& Impl() { return *rt.modules().Get<game::common_impl>("common_impl"); }
  bool Shown(const std::string& name) { return rt.O(name).Visible() && rt.O(name).Active(); }
  int Frame(const std::string& video) { return rt.clock().VideoFrame(video); }
  // Game events of a kind sent since recording began.
  std::vector<rt::Value> Sent(const std::string& msg) {
    // Keeps the order of sending, so tests can match the first entry to the first press. Recording
    // is switched on after Start, which keeps the messages of the load out of the counts.
    std::vector<rt::Value> out;
    for (const auto& [m, p] : rt.bus().Sent())
      if (m == msg) out.push_back(p);
    return out;
  }
};

// One saved state and the recharge it must load into. Mode 0 runs half of the configured time,
// modes 1 and 2 run all of it, and mode 3 takes its own hint_rechange when use_hint is 1 and the
// configured time otherwise.
struct LoadCase {
  int mode;
  double configured;  // 0: none configured
  double hinttimer;
  rt::Value custom;
  double remain;  // seconds the recharge runs from the load
  // Seconds of a whole recharge in this mode, the divisor for each stored share.
  double full;
  // True when the recharge starts from its whole time; a partly run one goes straight to the
  // matching frame of the long video.
  bool begin_clip;
  int first_frame;  // recharge video frame when the recharge starts without the start clip
};

class RechargeLoadTest : public RechargeTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(RechargeLoadTest, LevelLoadRestoresTheSavedChargeByGameMode) {
  const LoadCase& c = GetParam();
  // With nothing configured the fixture's own time stays in force, which the mode 1 case expects
  // to be 60 s.
  if (c.configured > 0) rt.config().hint_time["casual"] = rt.config().hint_time["adv"] = c.configured;
  Start(c.mode, c.hinttimer, c.custom);
  // Entering the chapter took 0.5 s of the recharge.
  EXPECT_TRUE(Hint()->Charging());
  EXPECT_NEAR(Hint()->GetTimeFull(), c.full, 1e-9);
  EXPECT_NEAR(Hint()->GetTimeRemain(), c.remain - 0.5, 1e-6);
  EXPECT_TRUE(Shown("obj_int_button_hint_reload"));
  EXPECT_FALSE(Shown("obj_int_button_hint_static"));
  if (c.begin_clip) {
    EXPECT_TRUE(rt.O("vid_int_button_hint_reload_begin").Raw()->extra().playing);
  } else {
    // The 2700 frames are spread over the full time, so 30 s gives 90 frames a second. Entering
    // the chapter used half a second, which allows up to 45 frames past the first one, plus one
    // for rounding.
    const double per_second = 2700 / c.full;
    EXPECT_GE(Frame("vid_int_button_hint_reload"), c.first_frame);
    EXPECT_LE(Frame("vid_int_button_hint_reload"), c.first_frame + per_second * 0.5 + 1);
  }
  // The charge written at closing is the share still to run, and the next load restores it.
  rt.Advance(1);
  rt.bus().Send(rt::msg::kApplicationClosing);
  // The 0.5 s of entering and the second just played are both gone: in the first case (15 - 1.5) /
  // 30 = 0.45.
  EXPECT_NEAR(rt::Num(Std()["common"]["hinttimer"]), (c.remain - 1.5) / c.full, 1e-6);
}

// The remaining time is cut to whole seconds. In the fourth case 45 s halves to 22.5, a share of 1
// runs 22 s, and the video starts at 2700 * 0.5 / 22.5 = frame 60, without the start clip because
// the time is no longer whole. The fifth case stores 0 yet runs all 40 s, since custom mode with
// hints on begins each load with a full recharge. The last one has hints off, so its 40 is ignored
// and half of 60 s remains.
INSTANTIATE_TEST_SUITE_P(
    Modes, RechargeLoadTest,
    ::testing::Values(LoadCase{0, 60, 0.5, {}, 15, 30, false, 1350}, LoadCase{1, 0, 1, {}, 60, 60, true, 0},
                      LoadCase{2, 60, 0.5, {}, 30, 60, false, 1350}, LoadCase{0, 45, 1, {}, 22, 22.5, false, 60},
                      LoadCase{3, 60, 0, {{"use_hint", 1}, {"hint_rechange", 40}}, 40, 40, true, 0},
                      LoadCase{3, 60, 0.5, {{"use_hint", 0}, {"hint_rechange", 40}}, 30, 60, false, 1350}));

TEST_F(RechargeTest, AShareBelowOneSecondLoadsReady) {
  // A share of 0.01 of 60 s is 0.6 s, which cuts to 0 whole seconds, so no recharge starts.
  Start(1, 0.01);
  EXPECT_FALSE(Hint()->Charging());
  EXPECT_EQ(Hint()->GetTime(), 0);
  EXPECT_TRUE(Shown("obj_int_button_hint_static"));
  EXPECT_FALSE(Shown("obj_int_button_hint_reload"));
}

TEST_F(RechargeTest, RechargeRunsItsVideoToTheEndThenTheReadyClipAndSound) {
  Start(1, 0);
  C().Game_().play_hint_aud = true;
  rt.Call([&] { Ui().ButtonHintReload(1); });
  EXPECT_NEAR(Hint()->GetTime(), 1, 1e-9);
  rt.Advance(1);  // the start clip
  EXPECT_TRUE(Shown("vid_int_button_hint_reload"));
  EXPECT_FALSE(Shown("vid_int_button_hint_reload_begin"));
  rt.Advance(29);
  // Thirty of 60 s have passed, so half of the 2700 frames. The second spent on the start clip
  // counts towards the recharge and does not delay the video.
  EXPECT_NEAR(Frame("vid_int_button_hint_reload"), 1350, 2);
  EXPECT_NEAR(Hint()->GetTime(), 0.5, 1e-6);
  rt.Advance(30);
  EXPECT_FALSE(Hint()->Charging());
  EXPECT_EQ(Hint()->GetTime(), 0);
  EXPECT_TRUE(rt.sound().IsPlaying(kReadySound));
  EXPECT_TRUE(Shown("obj_int_button_hint_static"));
  EXPECT_TRUE(Shown("vid_int_button_hint_reload_end"));
  EXPECT_FALSE(Shown("vid_int_button_hint_static"));
  // The end clip plays once for up to half a second, then the static video takes its place. The
  // static object itself is shown from the moment of readiness.
  rt.Advance(0.5);
  EXPECT_FALSE(Shown("vid_int_button_hint_reload_end"));
  EXPECT_TRUE(Shown("vid_int_button_hint_static"));
  EXPECT_FALSE(rt.O("tmr_int_button_hint_reload_anim").Running()) << "the frame step has stopped";
}

// An earlier recharge does not outlive a new reload: no second ready look, and the charge read is
// the new one.
TEST_F(RechargeTest, ANewReloadStopsTheRunningRecharge) {
  Start(1, 0);
  C().Game_().play_hint_aud = true;
  rt.Call([&] { Ui().ButtonHintReload(1); });
  rt.Advance(10);
  rt.Call([&] { Ui().ButtonHintReload(0); });
  EXPECT_FALSE(Hint()->Charging());
  EXPECT_EQ(Hint()->GetTime(), 0) << "the old recharge no longer counts";
  EXPECT_TRUE(rt.sound().IsPlaying(kReadySound));
  rt.Advance(5);
  EXPECT_FALSE(rt.sound().IsPlaying(kReadySound));
  // The stopped recharge had 50 s left at the reload. These 65 s in all go past that point, so a
  // leftover timer would sound again here.
  rt.Advance(60);
  EXPECT_FALSE(rt.sound().IsPlaying(kReadySound)) << "the ready look came once";

  rt.Call([&] { Ui().ButtonHintReload(1); });
  rt.Advance(20);
  rt.Call([&] { Ui().ButtonHintReload(0.5); });
  EXPECT_NEAR(Hint()->GetTime(), 0.5, 1e-9);
  // Half of 60 s is done after 31 s. The recharge it replaced still had 40 s to go and would show
  // as charging if it were the one counted.
  rt.Advance(31);
  EXPECT_FALSE(Hint()->Charging());
}

TEST_F(RechargeTest, TheLoadMakesNoReadySoundAndTheHotKeyMakesReady) {
  Start(1, 0);
  EXPECT_FALSE(rt.sound().IsPlaying(kReadySound)) << "play_hint_aud is off during the load";
  rt.Call([&] { Ui().ButtonHintReload(1); });
  // Key 72 ends the hint recharge and key 83 the skip recharge.
  rt.bus().Send(rt::msg::kCheatKey, {{"key", 72}});
  EXPECT_FALSE(Hint()->Charging());
  rt.Call([&] { Ui().ButtonSkipReload(1); });
  rt.bus().Send(rt::msg::kCheatKey, {{"key", 83}});
  EXPECT_FALSE(Skip()->Charging());
  EXPECT_EQ(Ui().ButtonSkipGetTime(), 0);
}

TEST_F(RechargeTest, ClicksReportReadinessAndTheHintResetsTheZoom) {
  Start(1, 0);
  rt.Advance(1);
  rt.bus().Record(true);
  const rt::Outcome out = rt.input().Press("obj_int_button_hint_button");
  ASSERT_EQ(out.result, rt::Delivery::Delivered) << rt::DeliveryName(out.result) << " " << out.receiver;
  rt.Call([&] { Ui().ButtonHintReload(1); });
  rt.input().Press("obj_int_button_hint_button");
  // Both presses send the event and reset the zoom, whether or not the hint is ready; only
  // hint_state tells the two apart.
  const auto hints = Sent(game::ev::Event_ButtonHint_Click);
  ASSERT_EQ(hints.size(), 2u);
  EXPECT_EQ(hints[0]["hint_state"], true);
  EXPECT_EQ(hints[1]["hint_state"], false);
  EXPECT_EQ(Sent(rt::msg::kZoomReset).size(), 2u);
  EXPECT_TRUE(rt.sound().IsPlaying(game::common_impl::kClickSound));
}

TEST_F(RechargeTest, ShowAndHideFadeAndInputFollowsTheirEnds) {
  Start(1, 0);
  rt.Call([&] { Hint()->Hide(); });
  EXPECT_FALSE(rt.O("int_button_hint").Input());
  rt.Advance(0.3);
  EXPECT_FALSE(rt.O("int_button_hint").Visible());
  rt.Call([&] { Hint()->Show(); });
  EXPECT_TRUE(rt.O("int_button_hint").Visible());
  EXPECT_FALSE(rt.O("int_button_hint").Input());
  // The first show is 0.2 s into its fade. The second one starts again from alpha 0, so input has
  // to wait for another 0.3 s.
  rt.Advance(0.2);
  rt.Call([&] { Hint()->Show(); });
  EXPECT_NEAR(rt.O("int_button_hint").Alpha(), 0, 1e-9) << "a second show fades in again";
  rt.Advance(0.3);
  EXPECT_TRUE(rt.O("int_button_hint").Input());
  EXPECT_NEAR(rt.O("int_button_hint").Alpha(), 1, 1e-9);
}

TEST_F(RechargeTest, TheFaceFollowsTheProfileNotTheMessage) {
  Start(3, 0, {{"use_hint", 0}, {"use_skip", 1}});
  EXPECT_TRUE(Shown("obj_int_button_hint_hardcore"));
  EXPECT_FALSE(Shown("obj_int_button_hint_active"));
  EXPECT_TRUE(Shown("obj_int_button_skip_active"));
  // The message claims mode 0 while the profile still holds 3, so the face must not move. It
  // changes only when the message comes after the profile was rewritten.
  rt.bus().Send(rt::msg::kGameModeChange, {{"mode", 0}});
  EXPECT_TRUE(Shown("obj_int_button_hint_hardcore"));
  State()["gamemode"] = 1;
  rt.bus().Send(rt::msg::kGameModeChange, {{"mode", 1}});
  EXPECT_TRUE(Shown("obj_int_button_hint_active"));
  EXPECT_FALSE(Shown("obj_int_button_hint_hardcore"));
}

// Each puzzle keeps its own charge: leaving stores the share, returning resumes it. Entering and
// leaving do what the mini-game driver does with the button.
TEST_F(RechargeTest, SkipChargePerPuzzle) {
  Start(1, 0);
  // A first entry marks the puzzle as started and gives it a whole charge; later entries resume
  // the stored share.
  auto enter = [&](const std::string& puzzle) {
    rt::Value& rec = Std()["win_" + puzzle];
    if (rt::Num(rec["start"]) == 0) {
      rec["start"] = 1;
      rec["skiptimer"] = 1;
    }
    rt.Call([&] { Ui().ButtonSkipReload(rt::Num(rec["skiptimer"]), 1); });
  };
  auto leave = [&](const std::string& puzzle) { Std()["win_" + puzzle]["skiptimer"] = Ui().ButtonSkipGetTime(); };

  enter("one");
  EXPECT_TRUE(rt.O("vid_int_button_skip_reload_begin").Raw()->extra().playing)
      << "a first entry starts from the beginning";
  rt.Advance(20);
  leave("one");
  // Twenty of 60 s have run, which leaves a share of 40 / 60.
  EXPECT_NEAR(rt::Num(Std()["win_one"]["skiptimer"]), 40.0 / 60, 1e-6);

  enter("two");
  EXPECT_NEAR(Skip()->GetTimeRemain(), 60, 1e-9) << "a new puzzle is not ready because another was";
  rt.Advance(0.5);
  leave("two");

  enter("one");
  EXPECT_NEAR(Skip()->GetTimeRemain(), 40, 1e-9);
  EXPECT_FALSE(rt.O("vid_int_button_skip_reload_begin").Raw()->extra().playing);
  // A third of the recharge is over, so the video resumes at 2700 / 3 = 900.
  EXPECT_NEAR(Frame("vid_int_button_skip_reload"), 900, 1);

  // 39.5 s left resumes with whole seconds.
  rt.Advance(0.5);
  leave("one");
  enter("one");
  EXPECT_NEAR(Skip()->GetTimeRemain(), 39, 1e-9);

  // Custom mode with skips on: every entry runs the whole skip time.
  State()["gamemode"] = 3;
  State()["custom_gamemode"]["use_skip"] = 1;
  State()["custom_gamemode"]["skip_time"] = 25;
  // The record still holds 39.5 / 60 from the last leave, and this entry must ignore it.
  enter("one");
  EXPECT_NEAR(Skip()->GetTimeRemain(), 25, 1e-9);
}

// A charge stored after frames of play is a share that misses its exact value by a hair; the
// whole seconds it comes back with are those that were left, not one fewer.
TEST_F(RechargeTest, AStoredChargeComesBackWithItsWholeSeconds) {
  rt.config().skip_time["casual"] = 60;
  Start(0, 0);  // casual: 30 s
  // The seconds left are 12, 23, 1, 12 and 18. A share a hair under 12 / 30 would give 11.99 s and
  // lose a second in a plain cut, so the cut needs a small tolerance. Rounding to the nearest
  // second would not do, because 39.5 s must resume as 39.
  for (const double played : {18.0, 7.0, 29.0, 18.0, 12.0}) {
    rt.Advance(0.35, 1.0 / 60);  // the puzzle opens at any moment of the clock
    rt.Call([&] { Ui().ButtonSkipReload(1); });
    rt.Advance(played, 1.0 / 60);
    const double share = Ui().ButtonSkipGetTime();
    rt.Call([&] { Ui().ButtonSkipReload(share); });
    EXPECT_NEAR(Skip()->GetTimeRemain(), 30 - played, 1e-9) << played << " s played, share " << share;
  }
}

// A ready puzzle after a skip reads as ready, not as the skip's recharge.
TEST_F(RechargeTest, AReadyPuzzleDoesNotKeepAnEarlierRecharge) {
  // Reloading with 0 must clear the running recharge, otherwise the time read would still be that
  // of the share of 1.
  Start(1, 0);
  rt.Call([&] { Ui().ButtonSkipReload(1); });
  rt.Call([&] { Ui().ButtonSkipReload(0); });
  EXPECT_EQ(Ui().ButtonSkipGetTime(), 0);
  EXPECT_TRUE(Shown("obj_int_button_skip_static"));
}

TEST_F(RechargeTest, ARefusedSkipDoesNotMarkTheNextWin) {
  Start(1, 0);
  auto& port = Impl().Port();
  rt.Call([&] { Skip()->Show(); });
  rt.Advance(0.3);
  rt.Call([&] { Ui().ButtonSkipReload(1); });
  rt.bus().Record(true);
  rt.input().Press("obj_int_button_skip_button");
  // The press still sends its event, with skip_ready false, but must not set skip_mg, since a flag
  // left behind would count the next win as a skip. Unlike the hint, a refused skip leaves the
  // zoom alone.
  EXPECT_FALSE(port.skip_mg) << "still charging";
  const auto clicks = Sent(game::ev::Event_ButtonSkip_Click);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0]["skip_ready"], false);
  EXPECT_EQ(Sent(rt::msg::kZoomReset).size(), 0u);

  // Here the charge is ready and the mode alone refuses, so the flag is tested against the second
  // reason too.
  State()["gamemode"] = 2;  // skipping not allowed
  rt.Call([&] { Ui().ButtonSkipReload(0); });
  rt.input().Press("obj_int_button_skip_button");
  EXPECT_FALSE(port.skip_mg);
}

TEST_F(RechargeTest, HintHoverOnlyOnComputers) {
  Start(1, 0);
  rt.input().Enter("obj_int_button_hint_button");
  rt.Advance(0.3);
  EXPECT_NEAR(rt.O("spr_int_button_guide_hint_button_focus").Alpha(), 1, 1e-9);
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_HAND);
  rt.input().Leave("obj_int_button_hint_button");
  rt.Advance(0.3);
  EXPECT_NEAR(rt.O("spr_int_button_guide_hint_button_focus").Alpha(), 0, 1e-9);
}

}  // namespace
}  // namespace interface_test
