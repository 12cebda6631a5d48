// The action-cursor filter, the dialog controls' hover fades and credits, and the sound channels.
#include <gtest/gtest.h>

#include "game/shared/dialogs/dialog_options.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/room.h"
#include "tests/game/services/services_fixture.h"

namespace services_test {
namespace {

namespace cur = game::cursor;

class CursorTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    InChapter();
  }
};

// Modes 0 to 2 ignore the custom icon setting: 0 and 1 show the action cursor, 2 replaces it with
// the default one. Mode 3 is the custom mode and follows icon.
TEST_F(CursorTest, ActionCursorsFollowTheGameMode) {
  struct Case {
    int mode;
    int icon;
    int shown;
  };
  // The last row has icon 0 in mode 0 and still expects the action cursor, which proves that the
  // setting is not read outside mode 3.
  const Case kCases[] = {{0, 1, cur::CURSOR_GET}, {1, 1, cur::CURSOR_GET},     {2, 1, cur::CURSOR_DEFAULT},
                         {3, 1, cur::CURSOR_GET}, {3, 0, cur::CURSOR_DEFAULT}, {0, 0, cur::CURSOR_GET}};
  for (const Case& c : kCases) {
    State()["gamemode"] = c.mode;
    State()["custom_gamemode"]["icon"] = c.icon;
    Cmn().ShowCursor(cur::CURSOR_GET);
    EXPECT_EQ(rt.input().Cursor(), c.shown) << "mode " << c.mode << " icon " << c.icon;
  }
}

TEST_F(CursorTest, FocusFadesTakeTheirShareOfTheFadeTime) {
  const std::string focus = "spr_dialog_options_button_left_focus";
  // A fade takes the share of 0.3 s that matches the alpha still to go. From 1 to 1 that is 0 s,
  // so a tiny step of the clock is enough to finish it.
  rt.O(focus).SetAlpha(1);
  Impl().DialogButtonMouseEnter("options", "left");
  EXPECT_EQ(rt.input().Cursor(), cur::CURSOR_HAND);
  rt.Advance(0.001);
  EXPECT_DOUBLE_EQ(rt.O(focus).Alpha(), 1) << "already lit: no time";
  rt.O(focus).SetAlpha(0.5);
  Impl().DialogButtonMouseLeave("options", "left");
  EXPECT_EQ(rt.input().Cursor(), cur::CURSOR_DEFAULT);
  // The two steps stand on either side of the 0.15 s end: at 0.149 s the focus is still visible,
  // at 0.151 s it is gone.
  rt.Advance(0.149);
  EXPECT_GT(rt.O(focus).Alpha(), 0);
  rt.Advance(0.002);
  EXPECT_DOUBLE_EQ(rt.O(focus).Alpha(), 0) << "0.5 to 0 takes 0.15 s";
}

TEST_F(CursorTest, GameModeCheckBoxFadesItsCircleToo) {
  // Both sprites are made by hand and start at alpha 0, so the fade below runs its full 0.3 s.
  rt.scene().Create("spr_dialog_gamemode_hardcore_check_focus");
  rt.scene().Create("spr_dialog_gamemode_hardcore_circle_focus");
  rt.O("spr_dialog_gamemode_hardcore_check_focus").SetAlpha(0);
  rt.O("spr_dialog_gamemode_hardcore_circle_focus").SetAlpha(0);
  // Bound to the core's check box by the game half.
  const rt::BoundHandler* h = rt.scene().GetHandler("dialog_gamemode_hardcore_check", rt::InputEvent::Enter);
  // Both the binding and its function must exist before fn is called below, hence the ASSERT.
  ASSERT_TRUE(h && *h);
  EXPECT_EQ(h->handler, "DialogCheckMouseEnter");
  // Calls the bound function directly, without going through the pointer and whatever lies under
  // it.
  h->fn(rt::Pointer{"dialog_gamemode_hardcore_check", {}, ""});
  rt.Advance(0.3);
  EXPECT_DOUBLE_EQ(rt.O("spr_dialog_gamemode_hardcore_check_focus").Alpha(), 1);
  EXPECT_DOUBLE_EQ(rt.O("spr_dialog_gamemode_hardcore_circle_focus").Alpha(), 1);
}

TEST_F(CursorTest, DialogButtonPressClicksAndTraces) {
  // Goes in through the dialog hub; the sound and the trace line show that the press reached
  // common_impl.
  C().dialog().ButtonMouseDown("options", "center");
  EXPECT_TRUE(rt.sound().IsPlaying(game::common_impl::kClickSound));
  EXPECT_TRUE(rt.trace().Contains("[ common_impl ] dialog options button center"));
}

TEST_F(CursorTest, CreditsDuringPlayClosesTheOptionsAsResumeWouldAndKeepsTheRoom) {
  AddWindowStack();
  Do([&] { C().DialogWindowShow("options", "game", true); });
  rt.Advance(0.5);
  ASSERT_TRUE(C().dialog().As<game::dialog_options>("options")->is_open);
  // Copied as a string before the press, to compare with the saved room afterwards.
  const std::string room = rt::Str(Std()["common"]["currentroom"]);
  rt::Outcome got;
  // A real press rather than a direct call, so it also proves that the credits control gets the
  // input while the options are open.
  Do([&] { got = rt.input().Press(game::dialog_options::kCredits); });
  EXPECT_EQ(got.result, rt::Delivery::Delivered) << got.receiver;
  EXPECT_FALSE(C().dialog().As<game::dialog_options>("options")->is_open);
  rt.Settle(3);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_credits");
  // The shown room and the saved room differ on purpose here: rm_credits is on screen, while the
  // save still names the room the player left.
  EXPECT_EQ(rt::Str(Std()["common"]["currentroom"]), room) << "no record";
  EXPECT_EQ(C().GetPrevRoom(), "rm_a");
}

TEST_F(CursorTest, CreditsOverTheMainMenuOnlyHidesTheOptions) {
  AddWindowStack();
  Do([&] { C().GotoRoom("rm_menu", 0, true); });
  rt.scene().Create("rm_menu", rt::Scene::kLevel);
  rt.Settle(3);
  ASSERT_EQ(game::GetCurrentRoom(rt), "rm_menu");
  Do([&] { C().DialogWindowShow("options", "menu", true); });
  rt.Advance(0.5);
  // Saving first and then setting marker in memory makes a later save detectable: reloading drops
  // the marker unless the credits handler wrote the profile.
  rt.profiles().SaveAll();
  State()["marker"] = 1;
  Do([&] { Impl().DialogButtonCreditsMouseDown(); });
  // During play the same handler closes the options; over the menu is_open stays true.
  EXPECT_TRUE(C().dialog().As<game::dialog_options>("options")->is_open) << "not closed as by a button";
  Do([&] { rt.profiles().LoadCurrent(); });
  EXPECT_FALSE(State().contains("marker")) << "nothing saved";
  rt.Settle(3);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_credits");
}

TEST_F(CursorTest, ThanksForPlayingGoesBackToTheMenu) {
  // The menu is checked by its flag and its loaded module, as no time is advanced for the room
  // change to finish.
  Do([&] { Impl().DialogCommonThxPlaying(); });
  EXPECT_EQ(Cmn().is_inmenunow, true);
  EXPECT_TRUE(rt.modules().Loaded("rm_menu"));
}

// ------------------------------------------------------------------------------ audio

class AudioTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    InChapter();
  }
  // Sounds that are fading out are still active, so they are left out of the count; a stopped
  // track reads 0 at once.
  int Playing(const std::string& path) {
    int n = 0;
    for (const auto& p : rt.sound().Active())
      if (p.path == path && !p.stopping) ++n;
    return n;
  }
  // Returns a pointer to a static copy, which the next successful call overwrites. Use one result
  // before asking for another, and do not compare two of them.
  const rt::Playing* Find(const std::string& path) {
    static rt::Playing found;
    for (const auto& p : rt.sound().Active())
      if (p.path == path && !p.stopping) return &(found = p);
    return nullptr;
  }
  game::common_impl& A() { return Impl(); }
  const std::string env_a = "assets/a_env", env_b = "assets/b_env", mus = "assets/room_mus";
};

TEST_F(AudioTest, AmbienceNeverStartsTwiceAndStopKeepsItsOwnTrack) {
  A().PlayAudio("env", env_a);
  rt.Advance(1);
  A().PlayAudio("env", env_a);
  EXPECT_EQ(Playing(env_a), 1);
  A().PlayAudio("env", env_b);
  // The argument is the track to keep, not the one to stop: env_b fades out and env_a plays on.
  // Without an argument nothing is kept.
  A().StopAllEnv(env_a);
  EXPECT_EQ(Playing(env_b), 0) << "fading out";
  EXPECT_EQ(Playing(env_a), 1);
  EXPECT_EQ(A().EnvTracks().size(), 1u);
  A().StopAllEnv();
  EXPECT_TRUE(A().EnvTracks().empty());
  EXPECT_EQ(Playing(env_a), 0);
}

TEST_F(AudioTest, PausedAmbienceWaitsForUnpauseUnlessStopped) {
  A().PlayAudio("env", env_a);
  A().PauseAllEnv();
  EXPECT_EQ(Playing(env_a), 0);
  // A request for a paused track must neither start it nor add a second one, or unpausing would
  // give more than one playing copy.
  A().PlayAudio("env", env_a);
  EXPECT_EQ(Playing(env_a), 0) << "a paused track is not started by a request";
  A().UnPauseAllEnv();
  EXPECT_EQ(Playing(env_a), 1);
  A().PauseAllEnv();
  // Stopping while paused also drops the paused track, so the unpause that follows has nothing to
  // bring back.
  A().StopAllEnv();
  A().UnPauseAllEnv();
  EXPECT_EQ(Playing(env_a), 0) << "forgotten";
}

TEST_F(AudioTest, MusicReplacesItselfAndVideoMusicPlaysOnTheEffectsChannel) {
  // The third argument asks for looping; the second request leaves it out.
  A().PlayAudio("mus", mus, 1);
  ASSERT_NE(Find(mus), nullptr);
  EXPECT_TRUE(Find(mus)->loop);
  EXPECT_EQ(Find(mus)->channel, "soundtrack");
  rt.Advance(1);
  // Unlike ambience, music already playing is started again when requested, which shows in the
  // loop setting changing from on to off.
  A().PlayAudio("mus", mus);
  ASSERT_NE(Find(mus), nullptr);
  EXPECT_FALSE(Find(mus)->loop) << "started anew, without loop";
  const std::string video = "assets/video_mus";
  // Video music takes the place of the room music and is recorded as the music track. That record
  // is how StopAllMus finds it although it plays on sfx.
  A().PlayAudio("vid_mus", video);
  EXPECT_EQ(Playing(mus), 0);
  ASSERT_NE(Find(video), nullptr);
  EXPECT_EQ(Find(video)->channel, "sfx");
  EXPECT_EQ(A().MusicTrack(), video);
  A().StopAllMus();
  EXPECT_EQ(Playing(video), 0);
  EXPECT_EQ(A().MusicTrack(), "");
  A().StopAllMus();  // nothing recorded: nothing happens
}

TEST_F(AudioTest, VoicesOverlapAndTheLastIsRemembered) {
  A().PlayAudio("voc", "assets/one_voc");
  // A second voice does not cut off the first; audio.voc holds just the later path.
  A().PlayAudio("voc", "assets/two_voc");
  EXPECT_EQ(Playing("assets/one_voc"), 1);
  EXPECT_EQ(Playing("assets/two_voc"), 1);
  EXPECT_EQ(A().audio.voc, "assets/two_voc");
  // An unknown channel name is passed over without playing the file.
  A().PlayAudio("radio", "assets/x");
  EXPECT_EQ(Playing("assets/x"), 0) << "unknown channel ignored";
}

TEST_F(AudioTest, EffectsGoThroughTheHub) {
  Cmn().PlayAudio("snd", "assets/click");
  ASSERT_NE(Find("assets/click"), nullptr);
  EXPECT_EQ(Find("assets/click")->channel, "sfx");
  // The caller gives no fade, so 0.1 s is what the hub path supplies for an effect.
  EXPECT_DOUBLE_EQ(Find("assets/click")->fade_in, 0.1);
}

}  // namespace
}  // namespace services_test
