#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_pause_impl.h"
#include "game/interface/interface_impl.h"
#include "game/registry.h"
#include "game/shared/interface/int_pause.h"
#include "interface_fixture.h"

namespace interface_test {
namespace {

using game::int_pause;

class PauseTest : public UiTest {
 protected:
  // platform: the kind the overlay is started on; editor: an editor build.
  void Add(const std::string& platform = "pc", bool editor = false) {
    rt.device().platform = platform;
    rt.config().editor = editor;
    ui->WidgetAdd(game::InterfaceWidget_Pause, 666);
    pause = rt.modules().Get<int_pause>("int_pause");
    ASSERT_NE(pause, nullptr);
  }
  rt::Obj Overlay() { return O(int_pause::kOverlay); }
  double Top() { return O(game::InterfaceWidget_Top_Name).Alpha(); }
  double Flights() { return O(rt::Scene::kTransporter).Alpha(); }
  bool OverlayUp() { return Overlay().Active() && Overlay().Visible() && Overlay().Alpha() == 1; }

  int_pause* pause = nullptr;
};

TEST_F(PauseTest, AlwaysLiesAt1800UnderTheInterface) {
  Add();
  EXPECT_EQ(O("int_pause").Z(), 1800);
  EXPECT_EQ(O("int_pause").Parent(), rt::Scene::kInterface);
  EXPECT_EQ(O("int_pause_impl").Parent(), "int_pause");
  EXPECT_FALSE(Overlay().Visible());
}

TEST_F(PauseTest, PlatformPauseShowsAtOnceAndFadesOut) {
  Add();
  rt.SendPlatform(rt::msg::kShowPause);
  EXPECT_TRUE(OverlayUp());
  EXPECT_EQ(Top(), 0);
  EXPECT_EQ(Flights(), 0);
  // A second show sets the same state again.
  rt.SendPlatform(rt::msg::kShowPause);
  EXPECT_TRUE(OverlayUp());
  rt.SendPlatform(rt::msg::kHidePause);
  rt.Advance(0.15);
  EXPECT_GT(Overlay().Alpha(), 0);
  EXPECT_LT(Overlay().Alpha(), 1);
  EXPECT_GT(Top(), 0);
  EXPECT_LT(Flights(), 1);
  rt.Advance(0.16);
  EXPECT_FALSE(Overlay().Active() || Overlay().Visible() || Overlay().Input());
  EXPECT_EQ(Top(), 1);
  EXPECT_EQ(Flights(), 1);
  // Off Android nothing resumes the level from here.
  EXPECT_FALSE(rt.LevelPaused());
}

TEST_F(PauseTest, AShowDuringTheFadeOutKeepsTheOverlayUp) {
  Add();
  rt.SendPlatform(rt::msg::kShowPause);
  rt.SendPlatform(rt::msg::kHidePause);
  rt.Advance(0.1);
  rt.SendPlatform(rt::msg::kShowPause);
  rt.Advance(1);
  EXPECT_TRUE(OverlayUp());
  EXPECT_EQ(Top(), 0);
  EXPECT_EQ(Flights(), 0);
}

TEST_F(PauseTest, AHideWithoutAShowStillFadesTheLayersBackIn) {
  Add();
  rt.SendPlatform(rt::msg::kHidePause);
  EXPECT_EQ(Top(), 0);
  rt.Advance(0.3);
  EXPECT_EQ(Top(), 1);
  EXPECT_EQ(Flights(), 1);
  EXPECT_FALSE(Overlay().Visible());
}

TEST_F(PauseTest, AnEditorBuildNeverShowsTheOverlay) {
  Add("android", true);
  rt.SendPlatform(rt::msg::kApplicationPaused);
  EXPECT_TRUE(pause->PauseActive());
  EXPECT_FALSE(Overlay().Visible());
  EXPECT_EQ(Top(), 1);
  rt.SendPlatform(rt::msg::kHidePause);
  rt.Advance(0.1);
  EXPECT_EQ(Top(), 1);
}

TEST_F(PauseTest, OnAndroidTheGameStaysPausedUntilATap) {
  Add("android");
  // A video in the video dialog pauses and resumes with the game.
  rt.scene().Create("vid_fullscreen_video", rt::Scene::kLevel, rt::Kind::Video);
  ui->WidgetAdd(game::InterfaceWidget_DialogVideo, 300);
  ui->DialogVideoShow("vid_fullscreen_video");
  rt.clock().VideoPlay("vid_fullscreen_video");
  rt.trace().TakeNew();

  // The app put away: the level waits under the overlay from then on.
  rt.SendPlatform(rt::msg::kApplicationPaused);
  EXPECT_TRUE(OverlayUp());
  EXPECT_TRUE(pause->PauseActive());
  EXPECT_TRUE(rt.LevelPaused());
  EXPECT_TRUE(rt.sound().AllPaused());
  // The platform pauses for the background and then resumes: the resume keeps the game paused.
  rt.SendPlatform(rt::msg::kPause, {{"pause", true}});
  EXPECT_TRUE(rt.LevelPaused());
  rt.SendPlatform(rt::msg::kPause, {{"pause", false}});
  EXPECT_TRUE(rt.LevelPaused());
  EXPECT_TRUE(rt.sound().AllPaused());
  EXPECT_FALSE(pause->PauseActive());
  EXPECT_TRUE(rt.scene().TakesInput(int_pause::kOverlay));
  const int frame = rt.clock().VideoFrame("vid_fullscreen_video");
  rt.Advance(0.5);
  EXPECT_EQ(rt.clock().VideoFrame("vid_fullscreen_video"), frame);
  // A second resume changes nothing.
  rt.SendPlatform(rt::msg::kPause, {{"pause", false}});
  EXPECT_FALSE(pause->PauseActive());
  const auto lines = rt.trace().TakeNew();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "int_pause -> private.Pause msg:Platform_Pause params.pause:true private.pause_active:true");
  EXPECT_EQ(lines[1], "int_pause -> private.Pause msg:Platform_Pause params.pause:false private.pause_active:true");
  EXPECT_EQ(lines[2], "int_pause -> private.Pause msg:Platform_Pause params.pause:false private.pause_active:false");

  // The tap's press resumes the level, the sounds and the video at once; the overlay takes that
  // tap's release, and then no more input while it fades, so the level under it takes the next tap.
  rt.scene().Create("obj_level_probe", rt::Scene::kLevel)->mutable_extra().input_rect = rt::Rect{-20, -20, 40, 40};
  O("obj_level_probe").SetPos(512, 384);
  rt.scene().SetHandler("obj_level_probe", rt::InputEvent::Release, {[](const rt::Pointer&) {}, "", ""});
  rt.input().SetPointer({512, 384});
  EXPECT_EQ(rt.input().PressHere().receiver, int_pause::kOverlay);
  EXPECT_FALSE(rt.LevelPaused());
  EXPECT_FALSE(rt.sound().AllPaused());
  EXPECT_EQ(rt.input().ReleaseHere().receiver, int_pause::kOverlay);
  EXPECT_FALSE(rt.scene().TakesInput(int_pause::kOverlay));
  EXPECT_EQ(rt.scene().HitAbove({512, 384}, ""), "obj_level_probe");
  rt.Advance(0.15);
  EXPECT_GT(Overlay().Alpha(), 0);
  EXPECT_GT(rt.clock().VideoFrame("vid_fullscreen_video"), frame);
  rt.Advance(0.16);
  EXPECT_FALSE(Overlay().Visible());
  EXPECT_FALSE(rt.LevelPaused());
}

TEST_F(PauseTest, WithTheInterfaceInputOffTheOverlayStillTakesTheTap) {
  Add("android");
  O(rt::Scene::kInterface).SetScale(1.25, 1.25);
  ui->InterfaceSetInput(false);
  rt.SendPlatform(rt::msg::kApplicationPaused);
  rt.SendPlatform(rt::msg::kPause, {{"pause", false}});
  EXPECT_EQ(O("int_pause").Parent(), rt::Scene::kInterfaceOuter);
  EXPECT_EQ(O("int_pause").Scale(), (rt::Vec2{1.25, 1.25}));
  EXPECT_EQ(rt.input().Click(int_pause::kOverlay).result, rt::Delivery::Delivered);
  rt.Advance(0.3);
  EXPECT_FALSE(rt.LevelPaused());
}

TEST_F(PauseTest, DestroyEndsTheSubscriptions) {
  Add("android");
  pause->Destroy();
  rt.SendPlatform(rt::msg::kShowPause);
  rt.SendPlatform(rt::msg::kApplicationPaused);
  EXPECT_FALSE(Overlay().Visible());
  EXPECT_FALSE(pause->PauseActive());
}

// A drag under way when the app is put away: the finger is gone, so the dragged object goes home
// (its drop runs where it was picked up, onto nothing) instead of staying on the pointer after the
// tap; the overlay's own tap reaches no level object.
TEST_F(PauseTest, ADragUnderWayWhenTheOverlayShowsGoesHome) {
  Add("android");
  rt.scene().Create("obj_item", rt::Scene::kLevel)->mutable_extra().input_rect = rt::Rect{-10, -10, 20, 20};
  O("obj_item").SetPos(100, 600);
  rt.scene().Create("obj_target", rt::Scene::kLevel)->mutable_extra().input_rect = rt::Rect{-50, -50, 100, 100};
  O("obj_target").SetPos(512, 384);
  std::vector<std::string> drops;
  rt.scene().SetHandler("obj_item", rt::InputEvent::Drop,
                        {[&](const rt::Pointer& p) {
                           const bool applied = rt.input().ApplyObject("obj_item", "obj_target");
                           drops.push_back(applied ? "applied" : "missed at " + Num(p.pos.x) + " " + Num(p.pos.y));
                         },
                         "", ""});
  rt.scene().SetHandler("obj_item", rt::InputEvent::DragStart, {[](const rt::Pointer&) {}, "", ""});
  ASSERT_EQ(rt.input().DragStart("obj_item").result, rt::Delivery::Delivered);
  rt.input().MoveTo({512, 384});
  rt.SendPlatform(rt::msg::kApplicationPaused);
  rt.SendPlatform(rt::msg::kPause, {{"pause", false}});
  ASSERT_EQ(rt.input().Click(int_pause::kOverlay).result, rt::Delivery::Delivered);
  rt.input().MoveTo({700, 200});
  EXPECT_TRUE(rt.input().Dragged().empty());
  EXPECT_EQ(drops, (std::vector<std::string>{"missed at 100 600"}));
  EXPECT_EQ(O("obj_item").Pos(), (rt::Vec2{100, 600}));
}

// A sequence holds the input (the screen lock above every widget is on) when the app is put away:
// the level and its sequence wait under the overlay, which takes the tap where it is drawn, with
// or without the platform's resume; the sequence then goes on from where it stood.
TEST_F(PauseTest, OverASequencesLockTheOverlayTakesTheTapAndTheLevelWaits) {
  Add("android");
  constexpr const char* kSequence = "tmr_level_sequence";
  rt.scene().Create(kSequence, rt::Scene::kLevel, rt::Kind::Timer);
  rt.clock().TimerStart(kSequence, 5);
  O(game::interface_impl::kTopLock).SetInput(true);
  rt.Advance(1);
  for (const bool resumed : {false, true}) {
    SCOPED_TRACE(resumed ? "the platform resumes" : "no resume yet");
    rt.SendPlatform(rt::msg::kApplicationPaused);
    if (resumed) rt.SendPlatform(rt::msg::kPause, {{"pause", false}});
    rt.Advance(10);
    EXPECT_TRUE(rt.LevelPaused());
    EXPECT_TRUE(rt.sound().AllPaused());
    EXPECT_NEAR(rt.clock().TimerRemaining(kSequence), resumed ? 3 : 4, 1e-6);
    ASSERT_EQ(rt.scene().HitAbove({512, 384}, ""), int_pause::kOverlay);
    rt.input().SetPointer({512, 384});
    EXPECT_EQ(rt.input().PressHere().receiver, int_pause::kOverlay);
    EXPECT_EQ(rt.input().ReleaseHere().receiver, int_pause::kOverlay);
    EXPECT_FALSE(rt.LevelPaused());
    EXPECT_FALSE(rt.sound().AllPaused());
    // The lock is the sequence's: it still holds the level's input.
    EXPECT_EQ(rt.scene().HitAbove({512, 384}, ""), game::interface_impl::kTopLock);
    rt.Advance(1);
  }
  EXPECT_NEAR(rt.clock().TimerRemaining(kSequence), 2, 1e-6);
}

// Every order of the app's pause (put away), the platform's resume, its show and hide messages,
// the player's tap and the fade's time, up to a few steps: the level ends running, or waiting under
// an overlay that takes the tap, which lets it go at once. An editor build shows no overlay: there
// the level must end running. Each order runs also under a sequence's screen lock.
namespace orders {

constexpr const char* kVideo = "vid_fullscreen_video";
constexpr const char* kProbe = "obj_level_probe";
constexpr rt::Vec2 kProbeAt{512, 384};

// The build (an editor build or not) and whether a sequence holds the input.
struct Case {
  bool editor;
  bool locked;
};

struct Run {
  explicit Run(Case c) : rt(game_data::Opts()), locked(c.locked) {
    const bool editor = c.editor;
    game::RegisterModules(rt.modules());
    rt.device().platform = "android";
    rt.config().editor = editor;
    ui = dynamic_cast<game::interface*>(rt.modules().Load(game::interface::kPath));
    ui->Init();
    ui->WidgetAdd(game::InterfaceWidget_Pause, 666);
    rt.scene().Create(kVideo, rt::Scene::kLevel, rt::Kind::Video);
    ui->WidgetAdd(game::InterfaceWidget_DialogVideo, 300);
    ui->DialogVideoShow(kVideo);
    rt.clock().VideoPlay(kVideo, true);
    rt.scene().Create(kProbe, rt::Scene::kLevel)->mutable_extra().input_rect = rt::Rect{-20, -20, 40, 40};
    rt.O(kProbe).SetPos(kProbeAt.x, kProbeAt.y);
    for (rt::InputEvent e : {rt::InputEvent::Press, rt::InputEvent::Release})
      rt.scene().SetHandler(kProbe, e, {[this](const rt::Pointer&) { ++level_taps; }, "", ""});
    rt.O(game::interface_impl::kTopLock).SetInput(locked);
  }
  // A press and release where the overlay is drawn, as a finger gives them, when it is there to
  // take them.
  bool TapOverlay() {
    if (rt.scene().HitAbove(kProbeAt, "") != int_pause::kOverlay) return false;
    rt.input().SetPointer(kProbeAt);
    rt.input().PressHere();
    rt.input().ReleaseHere();
    return true;
  }
  void Do(char step) {
    switch (step) {
      case 'p':
        rt.SendPlatform(rt::msg::kApplicationPaused);
        break;
      case 'r':
        rt.SendPlatform(rt::msg::kPause, {{"pause", false}});
        break;
      case 's':
        rt.SendPlatform(rt::msg::kShowPause);
        break;
      case 'h':
        rt.SendPlatform(rt::msg::kHidePause);
        break;
      case 't':
        TapOverlay();
        break;
      default:
        rt.Advance(game::int_pause_impl::kHideTime);
    }
  }
  bool OverlayUp() {
    rt::Obj o = rt.O(int_pause::kOverlay);
    return o.Active() && o.Visible() && o.Alpha() > 0;
  }
  // What keeps the level from the player, or "" when it runs and takes his taps.
  std::string Held() {
    if (rt.LevelPaused()) return "the level stays paused";
    if (rt.sound().AllPaused()) return "the sounds stay paused";
    if (rt.scene().Find(kVideo)->extra().paused) return "the video stays paused";
    const std::string top = rt.scene().HitAbove(kProbeAt, "");
    const std::string level_top = locked ? game::interface_impl::kTopLock : kProbe;
    if (top != level_top) return "a tap on the level reaches " + (top.empty() ? std::string("nothing") : top);
    return "";
  }
  // What of the level goes on under the overlay, or "" when it all waits.
  std::string RunsOn() {
    if (!rt.LevelPaused()) return "the level runs on under the overlay";
    if (!rt.sound().AllPaused()) return "the sounds play on under the overlay";
    if (!rt.scene().Find(kVideo)->extra().paused) return "the video plays on under the overlay";
    return "";
  }
  // How the run ends: "" when it ends well.
  std::string End() {
    rt.Advance(1);  // every fade is over
    if (level_taps > 0) return "an overlay's tap reached the level";
    if (!OverlayUp()) return Held();
    if (const std::string on = RunsOn(); !on.empty()) return on;
    if (!TapOverlay()) return "the overlay stands but takes no tap";
    if (level_taps > 0) return "the overlay's tap reached the level";
    const std::string held = Held();
    return held.empty() ? "" : "after the overlay's tap " + held;
  }
  rt::Runtime rt;
  game::interface* ui = nullptr;
  bool locked;
  int level_taps = 0;  // presses and releases that reached the level
};

// p: the app put away, r: the platform's resume, s and h: its show and hide messages, t: the
// player's tap, w: the fade's time.
constexpr std::string_view kSteps = "prshtw";
constexpr size_t kLongest = 5;

}  // namespace orders

class PauseOrders : public ::testing::TestWithParam<orders::Case> {};

TEST_P(PauseOrders, EveryOrderEndsRunningOrUnderAnOverlayThatTakesTheTap) {
  std::vector<std::string> bad;
  std::vector<std::string> orders{""};
  for (size_t at = 0; at < orders.size(); ++at) {
    const std::string order = orders[at];
    if (order.size() < orders::kLongest)
      for (char step : orders::kSteps) orders.push_back(order + step);
    if (order.empty()) continue;
    orders::Run run(GetParam());
    for (char step : order) run.Do(step);
    if (const std::string end = run.End(); !end.empty()) bad.push_back(order + ": " + end);
  }
  std::string shown;
  for (size_t i = 0; i < bad.size() && i < 12; ++i) shown += "\n  " + bad[i];
  EXPECT_TRUE(bad.empty()) << bad.size() << " orders end badly, among them:" << shown;
}

INSTANTIATE_TEST_SUITE_P(Android, PauseOrders,
                         ::testing::Values(orders::Case{false, false}, orders::Case{true, false},
                                           orders::Case{false, true}, orders::Case{true, true}),
                         [](const ::testing::TestParamInfo<orders::Case>& param) {
                           return std::string(param.param.editor ? "EditorBuild" : "Build") +
                                  (param.param.locked ? "UnderALock" : "");
                         });

}  // namespace
}  // namespace interface_test
