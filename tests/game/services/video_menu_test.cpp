// Full-screen videos and cut scenes in the video dialog, the menu's transition into a chapter,
// and the plane geometry of the chapter puzzles.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/interface/int_blackbartext_impl.h"
#include "game/interface/interface_impl.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/int_dialog_video.h"
#include "tests/game/services/services_fixture.h"

namespace services_test {
namespace {

using game::common_impl;
using game::PlaneMath;

struct Crossing {
  rt::Vec2 a1, b1, a2, b2;
  double x, y;
};

TEST(PlaneMathTest, LineIntersectionIsTheTrueCrossingAlsoForAVerticalLine) {
  const Crossing cases[] = {
      {{0, 0}, {1, 1}, {0, 2}, {2, 0}, 1, 1},
      {{100, 200}, {100, 400}, {0, 300}, {300, 300}, 100, 300},
      // The second line vertical: the crossing comes from the first line.
      {{0, 300}, {300, 300}, {100, 200}, {100, 400}, 100, 300},
      {{0, 0}, {10, 5}, {4, -10}, {4, 10}, 4, 2},
  };
  for (const Crossing& c : cases) {
    const rt::Vec2 p = PlaneMath::FindLineIntersection(c.a1, c.b1, c.a2, c.b2);
    EXPECT_NEAR(p.x, c.x, 1e-9);
    EXPECT_NEAR(p.y, c.y, 1e-9);
  }
}

TEST(PlaneMathTest, ParallelLinesHaveNoFiniteCrossing) {
  for (auto [a1, b1, a2, b2] : {std::array<rt::Vec2, 4>{{{0, 0}, {1, 1}, {0, 1}, {1, 2}}},
                                std::array<rt::Vec2, 4>{{{5, 0}, {5, 9}, {7, 0}, {7, 9}}}}) {
    const rt::Vec2 p = PlaneMath::FindLineIntersection(a1, b1, a2, b2);
    EXPECT_FALSE(std::isfinite(p.x) && std::isfinite(p.y));
  }
}

TEST(PlaneMathTest, SegmentPointAndLength) {
  const rt::Vec2 p1 = PlaneMath::FindSegmentPoint({0, 0}, {10, 0}, 1);
  const rt::Vec2 p3 = PlaneMath::FindSegmentPoint({0, 0}, {10, 0}, 3);
  const rt::Vec2 p0 = PlaneMath::FindSegmentPoint({2, 4}, {10, 0}, 0);
  EXPECT_DOUBLE_EQ(p1.x, 5);
  EXPECT_DOUBLE_EQ(p3.x, 7.5);
  EXPECT_DOUBLE_EQ(p3.y, 0);
  EXPECT_DOUBLE_EQ(p0.x, 2);
  EXPECT_DOUBLE_EQ(p0.y, 4);
  EXPECT_DOUBLE_EQ(PlaneMath::FindSegmentLength({0, 0}, {3, 4}), 5);
}

class VideoTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    InChapter();
    Do([&] { rt.modules().Get<game::interface>("interface")->WidgetAdd(game::InterfaceWidget_DialogVideo, 300); });
    Video().Raw()->mutable_extra().video_duration = 10;
    for (const char* track : {"room_track", "voice_line", "video_music", "cs_music", "cs_voice"})
      rt.sound().SetDuration(track, 60);
  }
  rt::Obj Video() { return rt.O(common_impl::kVideoObject); }
  bool SkipLive() { return rt.scene().TakesInput(game::int_dialog_video::kSkip); }
  void PressSkip() { rt.input().Click(game::int_dialog_video::kSkip); }
  bool Stopping(const std::string& path) {
    for (const rt::Playing& p : rt.sound().Active())
      if (p.path == path) return p.stopping;
    return false;
  }
  bool Locked() { return rt.O(game::interface_impl::kTopLock).Input(); }
  void Play(std::string music = "", std::string voice = "", int skip_music = 1, bool no_bars = false) {
    Do([&] {
      Impl().PlayFullscreenVideo(
          "assets/levels/level1/rm_a/vid_intro", [this] { ++triggers; }, music, voice, skip_music, 3.5, no_bars);
    });
  }
  int triggers = 0;
};

TEST_F(VideoTest, ASkipRunsTheTriggerOnceAndStopsTheRoomMusic) {
  Do([&] { Impl().PlayAudio("mus", "room_track"); });
  Play("", "voice_line");
  EXPECT_TRUE(Impl().video_inprogress);
  EXPECT_EQ(Video().Picture(), "assets/levels/level1/rm_a/vid_intro");
  EXPECT_EQ(Video().Parent(), game::int_dialog_video::kRoot);
  rt.Advance(3);
  EXPECT_FALSE(SkipLive());
  rt.Advance(1.5);
  ASSERT_TRUE(SkipLive());
  PressSkip();
  EXPECT_EQ(triggers, 1);
  EXPECT_TRUE(Stopping("room_track"));
  EXPECT_TRUE(Stopping("voice_line"));
  // Item use stays refused while the video fades.
  rt.Advance(0.4);
  EXPECT_TRUE(Impl().video_inprogress);
  rt.Advance(0.2);
  EXPECT_FALSE(Impl().video_inprogress);
  // The video's own end after the skip runs nothing again.
  rt.Advance(10);
  EXPECT_EQ(triggers, 1);
  EXPECT_FALSE(Impl().video_inprogress);
}

TEST_F(VideoTest, ANaturalEndRunsTheTriggerAtOnceAndLeavesTheMusic) {
  Play("video_music");
  EXPECT_EQ(Impl().MusicTrack(), "video_music");
  rt.Advance(10);
  EXPECT_EQ(triggers, 1);
  EXPECT_TRUE(Impl().video_inprogress);
  EXPECT_FALSE(Stopping("video_music"));
  EXPECT_EQ(Impl().MusicTrack(), "video_music");
  rt.Advance(0.5);
  EXPECT_FALSE(Impl().video_inprogress);
  EXPECT_DOUBLE_EQ(Video().Alpha(), 0);
}

// The video covers the whole screen while it plays, so nothing under it takes a press; once
// stopped it covers nothing.
TEST_F(VideoTest, ThePlayingVideoTakesThePressesOfTheWholeScreen) {
  Play();
  for (rt::Vec2 p : {rt::Vec2{512, 384}, rt::Vec2{2, 2}, rt::Vec2{1020, 765}})
    EXPECT_EQ(rt.scene().HitAbove(p, ""), common_impl::kVideoObject) << p.x << " " << p.y;
  rt.Advance(10.5);
  EXPECT_FALSE(Impl().video_inprogress);
  EXPECT_NE(rt.scene().HitAbove({512, 384}, ""), common_impl::kVideoObject);
}

// The bar's line is drawn above the video dialog, yet a full-screen video or a cut scene covers it:
// a press where the line stands, while it plays and until its object gives up its input, reaches
// the cover, and the line put up before it or by its end is still there to read and to dismiss.
TEST_F(VideoTest, AVideoOrACutSceneCoversTheBlackBarsLine) {
  struct Cover {
    const char* what;
    std::function<void()> start;
    double ends, gone;  // its trigger runs, its object gives up its input
  };
  const Cover kCovers[] = {
      {"video", [&] { Play(); }, 10, 10.5},
      {"cut scene",
       [&] {
         Do([&] { Impl().PlayCutScene("bar", "assets/levels/level1/rm_a/cs/anm_cs1", {0}, [this] { ++triggers; }); });
       },
       rt::Clock::kDefaultVideoDuration, rt::Clock::kDefaultVideoDuration + 0.7},
  };
  const rt::Vec2 line{512, 712};
  const std::string area = game::int_blackbartext_impl::kClickArea;
  Do([&] { rt.modules().Get<game::interface>("interface")->WidgetAdd(game::InterfaceWidget_BlackBarText, 1500); });
  auto* bar = rt.modules().Get<game::int_blackbartext>(game::int_blackbartext::kRoot);
  ASSERT_NE(bar, nullptr);
  auto press = [&] {
    rt.input().SetPointer(line);
    rt.input().PressHere();
    rt.input().ReleaseHere();
  };
  for (const Cover& c : kCovers) {
    Do([&] { bar->Show("bbt_before", rt::Value::object()); });
    rt.Advance(0.5);
    ASSERT_EQ(rt.scene().HitAbove(line, ""), area) << c.what;
    triggers = 0;
    c.start();
    double now = 0;
    for (double at : {0.1, c.ends / 2, c.ends - 0.1}) {
      rt.Advance(at - now);
      now = at;
      EXPECT_NE(rt.scene().HitAbove(line, ""), area) << c.what << " at " << at;
      press();
      EXPECT_TRUE(bar->IsShown()) << c.what << " at " << at;
    }
    rt.Advance(c.ends + 0.05 - now);
    EXPECT_EQ(triggers, 1) << c.what;
    // Its end puts up the next line, which the cover still holds until it is gone.
    Do([&] { bar->Show("bbt_after", rt::Value::object()); });
    rt.Advance(c.gone - c.ends - 0.1);
    EXPECT_NE(rt.scene().HitAbove(line, ""), area) << c.what;
    rt.Advance(0.8);
    EXPECT_EQ(rt.O(game::int_blackbartext::kText).StringId(), "bbt_after") << c.what;
    EXPECT_EQ(rt.scene().HitAbove(line, ""), area) << c.what;
    press();
    EXPECT_FALSE(bar->IsShown()) << c.what;
    rt.Advance(1);
  }
}

TEST_F(VideoTest, SkipMusicFlagZeroKeepsTheMusic) {
  Do([&] { Impl().PlayAudio("mus", "room_track"); });
  Play("", "", 0);
  rt.Advance(4.5);
  PressSkip();
  EXPECT_EQ(triggers, 1);
  EXPECT_FALSE(Stopping("room_track"));
}

TEST_F(VideoTest, LetterboxBarsSlideInUnlessAskedForNone) {
  rt::Obj top = rt.O(common_impl::kVideoBarTop), bot = rt.O(common_impl::kVideoBarBot);
  Play("", "", 1, true);
  rt.Advance(1);
  EXPECT_DOUBLE_EQ(top.Alpha(), 0);
  EXPECT_DOUBLE_EQ(bot.Alpha(), 0);
  EXPECT_DOUBLE_EQ(top.Y(), -416);
  rt.Advance(11);
  Play();
  EXPECT_DOUBLE_EQ(top.Alpha(), 0.6);
  rt.Advance(1);
  EXPECT_DOUBLE_EQ(top.Y(), -352);
  EXPECT_DOUBLE_EQ(bot.Y(), 353);
}

TEST_F(VideoTest, AVideoStartedByTheTriggerOutlivesTheFadeOfTheFirst) {
  Do([&] {
    Impl().PlayFullscreenVideo("first", [this] {
      ++triggers;
      Impl().PlayFullscreenVideo("second", [this] { ++triggers; });
    });
  });
  rt.Advance(10);
  EXPECT_EQ(triggers, 1);
  rt.Advance(1);
  EXPECT_TRUE(Impl().video_inprogress);
  EXPECT_EQ(Video().Picture(), "second");
  EXPECT_TRUE(Video().Raw()->extra().playing);
  rt.Advance(10);
  EXPECT_EQ(triggers, 2);
}

// The next video asked while the window of the one before fades out (the player's click on what
// the first one left, or the first one's trigger) comes up as any video does: its window shows it
// again, it covers the screen throughout, its skip is offered after the usual delay, and each
// video's end runs once.
TEST_F(VideoTest, AVideoAskedWhileTheWindowBeforeFadesOutShowsAndCovers) {
  struct Case {
    const char* name;
    bool skip_first;  // the first video is skipped rather than waited out
    double after;     // seconds after its stop the next is asked; below 0: by its trigger
  };
  const Case cases[] = {
      {"by the trigger of an ended video", false, -1},
      {"at the end", false, 0},
      {"mid-fade", false, 0.3},
      {"as the window goes", false, 0.59},
      {"after a skip", true, 0.2},
  };
  auto* dialog = rt.modules().Get<game::int_dialog_video>("int_dialog_video");
  ASSERT_NE(dialog, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int first = 0, second = 0;
    auto play_second = [&] { Impl().PlayFullscreenVideo("second", [&] { ++second; }); };
    Do([&] {
      Impl().PlayFullscreenVideo("first", [&] {
        ++first;
        if (c.after < 0) play_second();
      });
    });
    if (c.skip_first) {
      rt.Advance(4.5);
      ASSERT_TRUE(SkipLive());
      PressSkip();
    } else {
      rt.Advance(10);
    }
    ASSERT_EQ(first, 1);
    if (c.after >= 0) {
      rt.Advance(c.after);
      Do(play_second);
    }
    // Covered from the ask to well past the first window's fade, the skip dead until offered.
    for (double t = 0; t < 1.2; t += 0.1) {
      EXPECT_EQ(rt.scene().HitAbove({512, 712}, ""), common_impl::kVideoObject) << "at +" << t;
      rt.Advance(0.1);
    }
    EXPECT_EQ(dialog->GetDialogVideoActive(), common_impl::kVideoObject);
    EXPECT_EQ(Video().Parent(), game::int_dialog_video::kRoot);
    EXPECT_EQ(Video().Picture(), "second");
    EXPECT_TRUE(rt.O(game::int_dialog_video::kRoot).Visible());
    EXPECT_FALSE(SkipLive());
    // The window comes back within 0.6 s of the ask, then 0.6 s fade-in, 3.5 s delay, 0.3 s fade.
    rt.Advance(0.6 + 0.6 + 3.5 + 0.3 - 1.2);
    EXPECT_TRUE(SkipLive());
    EXPECT_TRUE(Impl().video_inprogress);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // The second video ends by itself, 10 s after it was asked; its window goes as usual.
    rt.Advance(10 - 5.0 + 0.01);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    rt.Advance(1);
    EXPECT_FALSE(Impl().video_inprogress);
    EXPECT_FALSE(dialog->GetDialogVideoActive());
    EXPECT_NE(rt.scene().HitAbove({512, 712}, ""), common_impl::kVideoObject);
    rt.Advance(20);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
  }
}

TEST_F(VideoTest, ACutSceneSkippedBeforeItsSecondSubtitle) {
  rt::Obj subtitle = rt.O(game::int_dialog_video::kSubtitleText);
  Do([&] {
    Impl().PlayCutScene(
        "flash", "assets/levels/level1/rm_a/cs/anm_cs1", {0, 8}, [this] { ++triggers; }, "cs_music", "cs_voice", 0);
  });
  EXPECT_FALSE(Impl().video_inprogress);
  ASSERT_TRUE(rt.scene().Exists("cs_flash"));
  EXPECT_EQ(rt.O("cs_flash").Parent(), game::int_dialog_video::kRoot);
  EXPECT_EQ(rt.O(common_impl::kCutSceneTimer).Parent(), game::common::kTimers);
  rt.Advance(0.1);
  EXPECT_EQ(subtitle.StringId(), "s_cs_flash_1");
  rt.Advance(4.9);
  ASSERT_TRUE(SkipLive());
  PressSkip();
  EXPECT_EQ(triggers, 1);
  EXPECT_FALSE(Stopping("cs_music"));
  EXPECT_TRUE(Stopping("cs_voice"));
  EXPECT_TRUE(Impl().CutSceneTimes().empty());
  rt.Advance(0.6);
  EXPECT_TRUE(rt.scene().Exists("cs_flash"));
  rt.Advance(0.15);
  EXPECT_FALSE(rt.scene().Exists("cs_flash"));
  rt.Advance(10);
  EXPECT_NE(subtitle.StringId(), "s_cs_flash_2");
  EXPECT_EQ(triggers, 1);
}

TEST_F(VideoTest, ACutSceneWithOneTimeKeepsItsSubtitleToTheEnd) {
  rt::Obj subtitle = rt.O(game::int_dialog_video::kSubtitleText);
  Do([&] { Impl().PlayCutScene("vision", "res", {1.5}, [this] { ++triggers; }); });
  rt.Advance(1.4);
  EXPECT_NE(subtitle.StringId(), "s_cs_vision_1");
  rt.Advance(0.2);
  EXPECT_EQ(subtitle.StringId(), "s_cs_vision_1");
  rt.Settle(30);
  EXPECT_EQ(triggers, 1);
  EXPECT_FALSE(rt.scene().Exists("cs_vision"));
}

TEST_F(VideoTest, MenuMorphRunsItsActionOnlyAfterThePortalVideo) {
  for (const char* n : {"menu_but_play", "menu_logo", "tmr_menu_timer", "rm_menu"})
    rt.scene().Create(n, "rm_a", std::string(n).rfind("tmr_", 0) == 0 ? rt::Kind::Timer : rt::Kind::Sprite);
  int actions = 0;
  bool locked_at_action = true;
  Do([&] {
    Impl().MenuMorph([&] {
      ++actions;
      locked_at_action = Locked();
    });
  });
  EXPECT_TRUE(Locked());
  rt.Advance(0.5);
  EXPECT_DOUBLE_EQ(rt.O("menu_but_play").Y(), 669 + (840 - 669) * 0.5);
  rt.Advance(0.6);
  EXPECT_EQ(actions, 0);
  EXPECT_EQ(Video().Picture(), common_impl::kPortalVideo);
  EXPECT_TRUE(rt.sound().IsPlaying(common_impl::kPortalSound));
  EXPECT_DOUBLE_EQ(rt.O("menu_logo").X(), 1390);
  EXPECT_DOUBLE_EQ(rt.O(common_impl::kVideoBarTop).Alpha(), 0);
  EXPECT_TRUE(Locked());
  rt.Advance(9.5);
  EXPECT_EQ(actions, 0);
  EXPECT_TRUE(Locked());
  rt.Advance(0.5);
  EXPECT_EQ(actions, 1);
  EXPECT_FALSE(locked_at_action);
  EXPECT_DOUBLE_EQ(rt.O("rm_menu").GetColor().r, 0);
  rt.Settle(20);
  EXPECT_EQ(actions, 1);
}

}  // namespace
}  // namespace services_test
