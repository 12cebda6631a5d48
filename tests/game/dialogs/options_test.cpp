// The options dialog and the screen-toggle notice.
#include "game/shared/interface/int_pause.h"
#include "tests/game/dialogs/dialogs_fixture.h"

namespace dialogs_test {
namespace {

// Checks the options dialog from its scene objects down to the sound, display, pause and save
// state they control. Opening the dialog reads the platform's values and places knobs and lights;
// drags, track presses and check boxes then write back to the platform at once. Closing stores the
// profile and the settings, and in the game layout it also ends the pause, but only after the
// window has faded out. Later cases add a video, whose picture and sound must stop and go on with
// the level, and the overlay shown when an Android app returns.
class OptionsDialog : public DialogsFixture {
 protected:
  void SetUp() override {
    DialogsFixture::SetUp();
    rt.profiles().Add("hero");
    rt.Call([&] { C().ProfileInit(); });
    // As the game half sets it in every level.
    Options().slider_width = 210;
  }
  // The knob is the sprite the player sees, while the handle is the object that takes the drag.
  // They part during a drag, because only the knob is held to the track, and meet again at the
  // drop.
  rt::Obj Knob(const std::string& s) { return rt.O("spr_dialog_options_" + s + "_scroll_slider"); }
  std::string Handle(const std::string& s) { return "dialog_options_" + s + "_scroll_slider"; }
  double Light(const std::string& box) { return rt.O("spr_dialog_options_" + box + "_check_light").Alpha(); }
  // A knob drag to a local x on its track.
  void DragTo(const std::string& s, double local_x) {
    // Pointer positions are in scene coordinates, so the local x is added to the track's world
    // position. A local x of 0 is the left end and 210 the right end.
    const rt::Vec2 track = rt.scene().WorldPos("obj_dialog_options_" + s + "_slider");
    rt.input().DragMove(Handle(s), {track.x + local_x, track.y});
  }
  int Opened() {
    int n = 0;
    // Counts the recorded events of code 3, the one that each opening of the options adds.
    for (const auto& e : rt.device().analytics) n += e.code == 3;
    return n;
  }
};

TEST_F(OptionsDialog, KnobsArePlacedFromThePlatformValues) {
  // The values are set before Show, because the knobs are placed when the dialog opens.
  rt.sound().SetVolume("sfx", 1);
  rt.sound().SetVolume("voice", 0.5);
  rt.display().gamma = 1.0;
  Show("options", "menu");
  EXPECT_EQ(Knob("sfx").X(), 210);
  EXPECT_EQ(rt.O(Handle("sfx")).X(), 210);
  EXPECT_EQ(Knob("voc").X(), 105);
  // Gamma runs from 0.5 to 1.5 over the track, so 1.0 lies in the middle: (1.0 - 0.5) * 210 = 105.
  EXPECT_EQ(Knob("gamma").X(), 105);
}

TEST_F(OptionsDialog, KnobPositionsGiveVolumesAndGamma) {
  struct Case {
    std::string slider;
    double x;
    double value;
  };
  // A volume is x / 210, so 42 gives 0.2; gamma is 0.5 + x / 210, so 105 gives 1.0.
  const std::vector<Case> cases = {
      {"sfx", 105, 0.5}, {"env", 0, 0},       {"mus", 210, 1},     {"voc", 42, 0.2},
      {"gamma", 0, 0.5}, {"gamma", 105, 1.0}, {"gamma", 210, 1.5},
  };
  for (const auto& c : cases) {
    Options().ScrollSet(c.slider, c.x);
    // Slider names differ from sound channels, as "mus" is "soundtrack" and "voc" is "voice"; an
    // unknown name gives an empty string. Gamma is no sound channel and is read from the display.
    const std::string channel = game::common::GetSlideType(c.slider);
    const double got = channel == "gamma" ? rt.display().gamma : rt.sound().Volume(channel);
    EXPECT_DOUBLE_EQ(got, c.value) << c.slider << " at " << c.x;
  }
  EXPECT_EQ(game::common::GetSlideType("mus"), "soundtrack");
  EXPECT_EQ(game::common::GetSlideType("voc"), "voice");
  EXPECT_EQ(game::common::GetSlideType("bass"), "");
}

TEST_F(OptionsDialog, DragsAreClampedAndPlayTheSampleUntilTheDrop) {
  Show("options", "menu");
  rt.input().DragStart(Handle("mus"));
  // Far past the right end: the knob stops at 210 and the volume at 1. The move to -40 stops at 0
  // in the same way.
  DragTo("mus", 500);
  EXPECT_EQ(Knob("mus").X(), 210);
  EXPECT_DOUBLE_EQ(rt.sound().Volume("soundtrack"), 1);
  DragTo("mus", -40);
  EXPECT_EQ(Knob("mus").X(), 0);
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/ad_temp_mus"));
  rt.input().Drop(Handle("mus"), "dialog_options_mus_scroll");
  EXPECT_FALSE(rt.sound().IsPlaying("assets/levels/common/ad_temp_mus"));
  EXPECT_EQ(rt.O(Handle("mus")).X(), Knob("mus").X());  // the handle is back on the knob
  EXPECT_DOUBLE_EQ(rt.sound().Volume("soundtrack"), 0);

  // A second drag must sound again, so the drop has to reset whatever marks the sample as started.
  rt.input().DragStart(Handle("mus"));
  DragTo("mus", 50);
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/ad_temp_mus"));
}

TEST_F(OptionsDialog, SampleEndingDuringADragStartsAgainAtTheNextMove) {
  Show("options", "menu");
  rt.input().DragStart(Handle("sfx"));
  DragTo("sfx", 10);
  // Just past the sample's length, with the drag still held. The flag must fall when the sample
  // ends, or the next move would take it for still playing and stay silent.
  rt.Advance(rt::Sound::kDefaultDuration + 0.1);
  EXPECT_FALSE(rt.sound().IsPlaying("assets/levels/common/ad_temp_sfx"));
  EXPECT_FALSE(Options().is_slider_startplay["sfx"]);
  DragTo("sfx", 20);
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/ad_temp_sfx"));
}

TEST_F(OptionsDialog, GammaDragAndTrackPressesAreSilent) {
  rt.sound().SetVolume("env", 0);
  Show("options", "menu");
  rt.input().DragStart(Handle("gamma"));
  // Clamped to 210, which gives 0.5 + 1 = 1.5.
  DragTo("gamma", 300);
  EXPECT_DOUBLE_EQ(rt.display().gamma, 1.5);
  rt.input().Drop(Handle("gamma"), "dialog_options_gamma_scroll");
  // A press on the middle of the env track moves its knob there.
  EXPECT_EQ(Press("dialog_options_env_scroll"), rt::Delivery::Delivered);
  EXPECT_EQ(Knob("env").X(), 105);
  EXPECT_DOUBLE_EQ(rt.sound().Volume("env"), 0.5);
  // Looks for the samples' path prefix only, since other sounds may be playing at this moment.
  for (const auto& p : rt.sound().Active()) EXPECT_EQ(p.path.find("ad_temp_"), std::string::npos) << p.path;
}

TEST_F(OptionsDialog, MenuLayoutPausesNothingAndGameLayoutPausesUntilResume) {
  Show("options", "menu");
  EXPECT_FALSE(rt.LevelPaused());
  EXPECT_TRUE(Shows("dialog_options_button_center"));
  EXPECT_FALSE(rt.O("dialog_options_button_left").Visible());
  Press("dialog_options_button_center");
  EXPECT_TRUE(Stack().empty());
  EXPECT_FALSE(Options().is_open);

  Show("options", "game");
  EXPECT_TRUE(Options().is_open);
  EXPECT_TRUE(rt.LevelPaused());
  EXPECT_TRUE(Shows("dialog_options_button_left"));
  // The level goes on only once the window and its dark back have faded out: nothing of it runs
  // unseen behind them.
  rt.scene().Create("tmr_level_probe", "", rt::Kind::Timer);
  rt.O("tmr_level_probe").TimerStart(10);
  // Pressed and released by hand, because the Press helper lets 0.5 seconds pass and would skip
  // the whole fade of 0.3.
  rt.input().Press("dialog_options_button_right");
  rt.input().Release("dialog_options_button_right");
  EXPECT_TRUE(Stack().empty());
  // Just short of the end of the fade; the 0.01 that follows completes it and frees the level.
  rt.Advance(0.29);
  EXPECT_TRUE(rt.LevelPaused());
  EXPECT_DOUBLE_EQ(rt.clock().TimerRemaining("tmr_level_probe"), 10);
  rt.Advance(0.01);
  EXPECT_FALSE(rt.LevelPaused());
  rt.Advance(1);
  EXPECT_NEAR(rt.clock().TimerRemaining("tmr_level_probe"), 9, 1e-9);

  // Opened again while the dark back fades out: the level stays paused until that close's fade.
  Show("options", "game");
  rt.input().Press("dialog_options_button_right");
  rt.input().Release("dialog_options_button_right");
  rt.Advance(0.1);
  // Opened 0.1 seconds into the fade of the first close. The end of that fade must not lift the
  // pause the new opening holds, which the full second below would reveal.
  rt.Call([&] { C().DialogWindowShow("options", "game", false); });
  rt.Advance(1);
  EXPECT_TRUE(Options().is_open);
  EXPECT_TRUE(rt.LevelPaused());
  rt.input().Press("dialog_options_button_right");
  rt.input().Release("dialog_options_button_right");
  rt.Advance(0.3);
  EXPECT_FALSE(rt.LevelPaused());
}

TEST_F(OptionsDialog, LeftOverAChapterGoesBackToTheMainMenu) {
  // The fixture starts as if in the menu, so this has to be cleared for the left button to act as
  // it does in a chapter.
  C().Cmn_().is_inmenunow = false;
  Show("options", "game");
  bool pending = false;
  rt.Call([&] {
    T().ButtonMouseDown("options", "left");
    // Read inside the same call as the press, before the runtime goes on and can carry out the
    // switch.
    pending = rt.LevelSwitchPending();
  });
  EXPECT_TRUE(pending);
}

TEST_F(OptionsDialog, AnalyticsEventOnEveryOpening) {
  Show("options", "menu");
  EXPECT_EQ(Opened(), 1);
  Press("dialog_options_button_gamemode");
  Press("dialog_gamemode_button_left");  // back: only the mode label is refreshed
  // Coming back from the game mode dialog counts as an opening too, hence 2.
  EXPECT_EQ(Opened(), 2);
  Show("options", "menu");  // shown again while shown: refilled
  EXPECT_EQ(Opened(), 3);
}

TEST_F(OptionsDialog, CheckBoxesFlipAndShowTheRealState) {
  rt.display().system_cursor = false;
  rt.display().performance_mode = false;
  Show("options", "menu");
  // The cursor and performance lights are lit while their setting is off; the fullscreen light
  // follows its setting directly.
  EXPECT_EQ(Light("cursor"), 1);
  EXPECT_EQ(Light("perfmode"), 1);
  EXPECT_EQ(Light("fullscreen"), 0);

  Press("dialog_options_cursor_check");
  EXPECT_TRUE(rt.display().system_cursor);
  EXPECT_EQ(Light("cursor"), 0);
  Press("dialog_options_perfmode_check");
  EXPECT_TRUE(rt.display().performance_mode);
  EXPECT_EQ(Light("perfmode"), 0);
  EXPECT_TRUE(C().fps.is_checkdone);
  Press("dialog_options_perfmode_check");
  EXPECT_EQ(Light("perfmode"), 1);
  // The second toggle finds the check's timer gone and leaves it so.
  EXPECT_FALSE(rt.trace().Contains("missing object 'tmr_common_fps'"));

  Press("dialog_options_fullscreen_check");
  EXPECT_TRUE(rt.display().fullscreen);
  EXPECT_EQ(Light("fullscreen"), 1);
  // A mode change that succeeds brings up no notice, so the options remain the only window.
  EXPECT_EQ(Stack(), std::vector<std::string>{"wnd_dialog_options"});
}

TEST_F(OptionsDialog, RefusedModeChangesKeepTheLightAndShowTheNotice) {
  struct Case {
    std::string box;
    std::string text;
  };
  C().is_sounddevicechecked = true;  // the menu's start-up chain has run
  for (const Case& c : {Case{"fullscreen", "str_dialog_fullscreen"}, Case{"widescreen", "str_dialog_widescreen"}}) {
    Show("options", "menu");
    // Refusal is switched on before the press, so the platform's state stays as it was. The light
    // must show that state and not the player's wish.
    rt.display().refuse_mode_change = true;
    Press("dialog_options_" + c.box + "_check");
    EXPECT_FALSE(rt.display().fullscreen) << c.box;
    EXPECT_FALSE(rt.display().widescreen) << c.box;
    EXPECT_EQ(Light(c.box), 0) << c.box;
    EXPECT_FALSE(C().common_dialog_togglescreen_is_changed_widescreen);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"wnd_dialog_options", "wnd_dialog_togglescreen"})) << c.box;
    EXPECT_EQ(StringId("txt_dialog_togglescreen"), c.text);
    // The notice lies on top and is closed first, then the options, so that the next round starts
    // from an empty stack.
    Press("dialog_togglescreen_button_center");
    Press("dialog_options_button_center");
    EXPECT_TRUE(Stack().empty());
  }
}

TEST_F(OptionsDialog, LinksPlayTheClickAndOpenThePage) {
  rt.Call([&] {
    Options().TermsDown();
    Options().SupportDown();
    Options().PolicyDown();
  });
  EXPECT_EQ(rt.device().opened_links, (std::vector<std::string>{"terms", "support", "privacy"}));
  EXPECT_TRUE(rt.sound().IsPlaying(game::dialog_options::kLinkSound));
}

using OptionsSaves = FilesFixture;

TEST_F(OptionsSaves, ClosingStoresTheProfileAndTheSettings) {
  rt.profiles().Add("hero");
  rt.Call([&] { C().ProfileInit(); });
  Show("options", "menu");
  // Changed after the dialog has opened, so a store made at the opening could not contain it.
  rt.State()["gamemode"] = 2;
  Press("dialog_options_button_center");
  EXPECT_TRUE(std::filesystem::exists(Dir() / "settings.json"));
  // Drops the live tree, so the 2 read back below must come from the file.
  rt.State() = rt::Value::object();
  ASSERT_TRUE(rt.profiles().LoadCurrent());
  EXPECT_EQ(rt::Num(rt.State()["gamemode"]), 2);
}

// What the player sets in the options holds at the next start on the same saves, even when the
// game is ended without its closing message once the options have closed.
TEST_F(OptionsSaves, SettingsChosenInTheOptionsHoldAtTheNextStart) {
  rt.profiles().Add("hero");
  rt.Call([&] { C().ProfileInit(); });
  // This fixture does not derive from OptionsDialog, so the profile, the track width and the drag
  // are set up again here.
  Options().slider_width = 210;
  Show("options", "menu");
  auto drag = [&](const std::string& slider, double local_x) {
    const std::string handle = "dialog_options_" + slider + "_scroll_slider";
    const rt::Vec2 track = rt.scene().WorldPos("obj_dialog_options_" + slider + "_slider");
    rt.input().DragStart(handle);
    rt.input().DragMove(handle, {track.x + local_x, track.y});
    rt.input().Drop(handle, "dialog_options_" + slider + "_scroll");
  };
  drag("sfx", 105);
  drag("gamma", 0);
  Press("dialog_options_fullscreen_check");
  ASSERT_DOUBLE_EQ(rt.sound().Volume("sfx"), 0.5);
  ASSERT_DOUBLE_EQ(rt.display().gamma, 0.5);
  ASSERT_TRUE(rt.display().fullscreen);
  Press("dialog_options_button_center");

  // Started on the same directory while the first runtime is still alive: nothing the first might
  // write at its end can help, so the settings must already be on disk from the close.
  rt::Runtime next(Opts("pc", "en", Dir()));
  EXPECT_DOUBLE_EQ(next.sound().Volume("sfx"), 0.5);
  EXPECT_DOUBLE_EQ(next.display().gamma, 0.5);
  EXPECT_TRUE(next.display().fullscreen);
  EXPECT_DOUBLE_EQ(next.sound().Volume("env"), 1) << "what was not touched keeps its default";
  EXPECT_FALSE(next.display().widescreen);
}

}  // namespace
}  // namespace dialogs_test

namespace dialogs_test {
namespace {

TEST_F(OptionsDialog, AVideoShownInTheVideoDialogPausesWhileTheDialogIsOpen) {
  auto* ui = rt.modules().Get<game::interface>("interface");
  ASSERT_NE(ui, nullptr);
  rt.Call([&] {
    ui->WidgetAdd(game::InterfaceWidget_DialogVideo);
    rt.scene().Create("vid_fullscreen_video", rt::Scene::kLevel, rt::Kind::Video);
    rt.clock().VideoPlay("vid_fullscreen_video");
    ui->DialogVideoShow("vid_fullscreen_video");
  });
  Show("options", "game");
  EXPECT_FALSE(rt.O(game::dialog_options::kCredits).Visible());
  EXPECT_TRUE(rt.sound().AllPaused());
  // Taken once the dialog is open; the same number half a second later shows that the picture
  // stands.
  const int frame = rt.clock().VideoFrame("vid_fullscreen_video");
  rt.Advance(0.5);
  EXPECT_EQ(rt.clock().VideoFrame("vid_fullscreen_video"), frame);
  // The window's fade: the level, the picture and its music stand through it and go on together,
  // so that the music does not run ahead of the picture.
  rt.Call([&] { T().ButtonMouseDown("options", "right", ""); });
  // Samples the fade every tenth of a second. The sound is compared with the level's own pause
  // rather than with a fixed time, so the two must change in the same step, wherever the end of
  // the fade falls.
  for (int step = 0; step < 5; ++step) {
    SCOPED_TRACE("after " + std::to_string(step) + " tenths of a second");
    EXPECT_EQ(rt.sound().AllPaused(), rt.LevelPaused());
    if (rt.LevelPaused()) {
      EXPECT_EQ(rt.clock().VideoFrame("vid_fullscreen_video"), frame);
    }
    rt.Advance(0.1);
  }
  EXPECT_FALSE(rt.LevelPaused());
  EXPECT_FALSE(rt.sound().AllPaused());
  EXPECT_GT(rt.clock().VideoFrame("vid_fullscreen_video"), frame);
}

// On Android the app put away over the options and back: the overlay's tap gives back only what
// the options do not hold themselves (the sounds, when they paused no video), and their close lets
// the level, the picture and the sounds go on together at the end of its fade.
class OptionsUnderTheOverlay : public OptionsDialog {
 protected:
  void SetUp() override {
    OptionsDialog::SetUp();
    auto* ui = rt.modules().Get<game::interface>("interface");
    ASSERT_NE(ui, nullptr);
    rt.device().platform = "android";
    rt.Call([&] {
      ui->WidgetAdd(game::InterfaceWidget_Pause, 1800);
      ui->WidgetAdd(game::InterfaceWidget_DialogVideo);
      rt.scene().Create("vid_fullscreen_video", rt::Scene::kLevel, rt::Kind::Video);
    });
  }
};

TEST_F(OptionsUnderTheOverlay, TheTapLeavesTheOptionsTheirHoldAndTheirCloseLetsAllGoTogether) {
  auto* ui = rt.modules().Get<game::interface>("interface");
  // Both rounds run in one level, so the first close must leave everything running for the second.
  // Without a video the options hold only the level; with one they hold the sounds as well.
  for (const bool video : {false, true}) {
    SCOPED_TRACE(video ? "with a video shown" : "without a video");
    if (video) {
      rt.Call([&] {
        rt.clock().VideoPlay("vid_fullscreen_video", true);
        ui->DialogVideoShow("vid_fullscreen_video");
      });
    }
    Show("options", "game");
    rt.SendPlatform(rt::msg::kApplicationPaused);
    // The app is back, yet the sounds stay paused until the overlay is tapped.
    rt.SendPlatform(rt::msg::kPause, {{"pause", false}});
    ASSERT_TRUE(rt.sound().AllPaused());
    ASSERT_EQ(rt.input().Click(game::int_pause::kOverlay).result, rt::Delivery::Delivered);
    rt.Advance(1);
    EXPECT_TRUE(rt.LevelPaused());
    // The tap releases the sounds unless the options hold them for the video; the level stays
    // paused in both rounds.
    EXPECT_EQ(rt.sound().AllPaused(), video);
    rt.Call([&] { T().ButtonMouseDown("options", "right", ""); });
    // Halfway through the fade of 0.3 seconds nothing may have changed yet; the second half ends
    // it and releases level, sounds and picture.
    rt.Advance(0.15);
    EXPECT_TRUE(rt.LevelPaused());
    EXPECT_EQ(rt.sound().AllPaused(), video);
    rt.Advance(0.15);
    EXPECT_FALSE(rt.LevelPaused());
    EXPECT_FALSE(rt.sound().AllPaused());
    if (video) {
      EXPECT_FALSE(rt.scene().Find("vid_fullscreen_video")->extra().paused);
    }
  }
}

}  // namespace
}  // namespace dialogs_test
