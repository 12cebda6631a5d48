#include <gtest/gtest.h>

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

  rt.SendPlatform(rt::msg::kApplicationPaused);
  EXPECT_TRUE(OverlayUp());
  EXPECT_TRUE(pause->PauseActive());
  // The platform pauses for the background and then resumes: the resume becomes the game's pause.
  rt.SendPlatform(rt::msg::kPause, {{"pause", true}});
  EXPECT_FALSE(rt.LevelPaused());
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

  // The tap fades the overlay out over the level still paused; its end resumes everything.
  rt.input().Click(int_pause::kOverlay);
  EXPECT_TRUE(rt.LevelPaused());
  EXPECT_EQ(Overlay().Alpha(), 1);
  rt.Advance(0.29);
  EXPECT_TRUE(rt.LevelPaused());
  EXPECT_TRUE(rt.sound().AllPaused());
  EXPECT_EQ(rt.clock().VideoFrame("vid_fullscreen_video"), frame);
  rt.Advance(0.01);
  EXPECT_FALSE(Overlay().Visible());
  EXPECT_FALSE(rt.LevelPaused());
  EXPECT_FALSE(rt.sound().AllPaused());
  rt.Advance(0.3);
  EXPECT_GT(rt.clock().VideoFrame("vid_fullscreen_video"), frame);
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

}  // namespace
}  // namespace interface_test
