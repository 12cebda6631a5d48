/*
 * Shows videos through the interface facade, steps simulated time to just before and just after
 * each fade or delay ends, and checks what takes input at that moment. A show fades in over 0.6 s,
 * the skip button may follow later, and a hide fades out over another 0.6 s, during which the
 * video still counts as active. The fixture's skip function hides the dialog itself, so one click
 * there runs the skip path and the hide path together.
 */
#include <gtest/gtest.h>

#include "game/shared/interface/int_dialog_video.h"
#include "interface_fixture.h"

namespace interface_test {
namespace {

using game::int_dialog_video;

class VideoDialogTest : public UiTest {
 protected:
  // The inventory object has to exist because showing a video turns its input off and hiding turns
  // it back on. The widget is added before its module is fetched, and a null module ends the test
  // here.
  void SetUp() override {
    UiTest::SetUp();
    rt.scene().Create("int_inventory", rt::Scene::kInterface);
    ui->WidgetAdd(game::InterfaceWidget_DialogVideo, 300);
    video = rt.modules().Get<int_dialog_video>("int_dialog_video");
    ASSERT_NE(video, nullptr);
    for (const char* v : {"vid_a", "vid_b"}) rt.scene().Create(v, rt::Scene::kLevel, rt::Kind::Video);
  }
  // Shows vid_a with a skip function that counts and, like the game's callers, hides the dialog.
  void ShowA(double delay, int block = 0) {
    ui->DialogVideoShow(
        "vid_a", block,
        [this] {
          ++skips;
          ui->DialogVideoHide();
        },
        delay);
  }
  rt::Obj Skip() { return O(int_dialog_video::kSkip); }
  rt::Obj Root() { return O(int_dialog_video::kRoot); }
  bool SkipLive() { return rt.scene().TakesInput(int_dialog_video::kSkip); }
  // Goes through simulated input, so a click counts only while the button takes input. A direct
  // SkipClick() call bypasses that and tries the handler's own guard.
  void PressSkip() { rt.input().Click(int_dialog_video::kSkip); }

  int_dialog_video* video = nullptr;
  int skips = 0;
};

TEST_F(VideoDialogTest, WithoutDelayTheSkipAnswersOnceFadedIn) {
  ShowA(0);
  EXPECT_EQ(video->GetDialogVideoActive(), "vid_a");
  EXPECT_EQ(O("vid_a").Parent(), "int_dialog_video");
  EXPECT_EQ(O("vid_a").Z(), -1000);
  EXPECT_FALSE(O("int_inventory").Input());
  EXPECT_TRUE(Skip().Visible());
  EXPECT_EQ(ui->ShownList(), std::vector<std::string>{"int_dialog_video"});
  // 0.59 s is still inside the 0.6 s fade-in and the click is lost; 0.02 s later, at 0.61 s, the
  // same click works.
  rt.Advance(0.59);
  EXPECT_FALSE(SkipLive());
  PressSkip();
  EXPECT_EQ(skips, 0);
  rt.Advance(0.02);
  EXPECT_TRUE(SkipLive());
  PressSkip();
  EXPECT_EQ(skips, 1);
  // The skip function hid the dialog: the skip is dead from the start of the fade-out.
  EXPECT_FALSE(SkipLive());
  EXPECT_TRUE(O("int_inventory").Input());
  EXPECT_TRUE(ui->ShownList().empty());
  // Called directly, the handler must still refuse: the skip function has been used up, although
  // vid_a stays active until its fade-out ends.
  video->SkipClick();
  EXPECT_EQ(skips, 1);
  EXPECT_EQ(video->GetDialogVideoActive(), "vid_a");
  rt.Advance(0.6);
  EXPECT_FALSE(video->GetDialogVideoActive());
  EXPECT_EQ(O("vid_a").Parent(), "");
  EXPECT_FALSE(Root().Visible() || Root().Active() || Root().Input());
}

TEST_F(VideoDialogTest, ANegativeDelayOffersTheSkipAtOnce) {
  ShowA(-2);
  EXPECT_TRUE(Skip().Visible());
  rt.Advance(0.6);
  EXPECT_TRUE(SkipLive());
}

TEST_F(VideoDialogTest, DelayedSkipAppearsAfterTheDelayAndItsFade) {
  ShowA(3.5, 1);
  EXPECT_FALSE(Skip().Visible());
  // The delay starts when the fade-in is over: 0.6 + 3.5 = 4.1 s, so the button is missing at 4.09
  // s and there at 4.11 s. Its own 0.3 s fade then ends at 4.4 s, between the checks at 4.39 s and
  // 4.41 s.
  rt.Advance(4.09);
  EXPECT_FALSE(Skip().Visible());
  rt.Advance(0.02);
  EXPECT_TRUE(Skip().Visible());
  EXPECT_LT(Skip().Alpha(), 0.1);
  EXPECT_FALSE(SkipLive());
  rt.Advance(0.28);
  EXPECT_FALSE(SkipLive());
  rt.Advance(0.02);
  EXPECT_TRUE(SkipLive());
  EXPECT_NEAR(Skip().Alpha(), 1, 1e-9);
  PressSkip();
  EXPECT_EQ(skips, 1);
}

TEST_F(VideoDialogTest, HiddenBeforeItsDelayTheSkipNeverComes) {
  ShowA(3.5);
  // At 2 s the skip, due at 4.1 s, is still pending. The 10 s after the hide run well past that
  // moment, so a delay left running would show up.
  rt.Advance(2);
  ui->DialogVideoHide();
  rt.Advance(10);
  EXPECT_FALSE(Skip().Visible());
  EXPECT_FALSE(video->GetDialogVideoActive());
  // A hide during the skip's own fade-in leaves it dead too.
  ShowA(1);
  rt.Advance(1.7);
  ASSERT_TRUE(Skip().Visible());
  ui->DialogVideoHide();
  rt.Advance(1);
  EXPECT_FALSE(Skip().Input());
  EXPECT_EQ(skips, 0);
}

TEST_F(VideoDialogTest, AShowWhileAVideoIsShownIsDropped) {
  ShowA(0, 1);
  int other = 0;
  ui->DialogVideoShow("vid_b", 0, [&] { ++other; });
  EXPECT_EQ(video->GetDialogVideoActive(), "vid_a");
  EXPECT_NE(O("vid_b").Parent(), "int_dialog_video");
  EXPECT_TRUE(O(int_dialog_video::kInput).Input());
  rt.Advance(0.6);
  ui->DialogVideoHide();
  rt.Advance(0.6);
  EXPECT_FALSE(video->GetDialogVideoActive());
  // No video is active now, so a skip function kept from the dropped request would give itself
  // away here.
  video->SkipClick();
  EXPECT_EQ(other, 0);
  ui->DialogVideoShow("vid_b", 0, [&] { ++other; });
  EXPECT_FALSE(O(int_dialog_video::kInput).Input());
  rt.Advance(0.6);
  PressSkip();
  EXPECT_EQ(other, 1);
  // A skip function that does not hide still runs only once for its video.
  video->SkipClick();
  EXPECT_EQ(other, 1);
}

// A show asked while the video before fades out waits for that fade to end, then shows with its
// own block flag, skip and delay; a hide meanwhile (the waiting video has ended) drops it.
TEST_F(VideoDialogTest, AShowDuringAFadeOutComesUpWhenTheFadeEnds) {
  int other = 0;
  ShowA(0, 1);
  rt.Advance(0.6);
  ui->DialogVideoHide();
  rt.Advance(0.3);
  ui->DialogVideoShow(
      "vid_b", 0, [&] { ++other; }, 1);
  EXPECT_EQ(video->GetDialogVideoActive(), "vid_a");
  video->SkipClick();
  EXPECT_EQ(other, 0);
  rt.Advance(0.31);
  EXPECT_EQ(video->GetDialogVideoActive(), "vid_b");
  EXPECT_EQ(O("vid_a").Parent(), "");
  EXPECT_EQ(O("vid_b").Parent(), "int_dialog_video");
  EXPECT_TRUE(Root().Visible() && Root().Active() && Root().Input());
  EXPECT_FALSE(O(int_dialog_video::kInput).Input());
  EXPECT_FALSE(Skip().Visible());
  // Fade-in, delay and skip fade add up to 1.9 s; vid_b came up about 0.01 s before this, which
  // puts the check just past the end.
  rt.Advance(0.6 + 1 + 0.3);
  ASSERT_TRUE(SkipLive());
  PressSkip();
  EXPECT_EQ(other, 1);
  EXPECT_EQ(skips, 0);

  // vid_b fades out; vid_a is asked and ends before that fade is over.
  ui->DialogVideoHide();
  ShowA(0);
  ui->DialogVideoHide();
  rt.Advance(2);
  EXPECT_FALSE(video->GetDialogVideoActive());
  EXPECT_EQ(O("vid_a").Parent(), "");
  EXPECT_FALSE(Root().Visible());
}

TEST_F(VideoDialogTest, TheInputBlockerFollowsTheFlag) {
  for (int block : {0, 1}) {
    SCOPED_TRACE(block);
    ShowA(0, block);
    EXPECT_EQ(rt.scene().TakesInput(int_dialog_video::kInput), block == 1);
    rt.Advance(5);
    EXPECT_EQ(rt.scene().TakesInput(int_dialog_video::kInput), block == 1);
    ui->DialogVideoHide();
    // Lets the fade-out end; otherwise the next pass's show would wait, and the check straight
    // after it would see the old flag.
    rt.Advance(0.6);
  }
}

TEST_F(VideoDialogTest, SkipButtonFollowsTheWideScreen) {
  EXPECT_EQ(Skip().X(), 465);
  rt.display().widescreen = true;
  // Both messages carry the same size, so the button's place must come from the display's
  // widescreen flag, which has to be set before sending.
  rt.SendPlatform(rt::msg::kScreenChange, {{"width", 1366}, {"height", 768}});
  EXPECT_EQ(Skip().X(), 636);
  rt.display().widescreen = false;
  rt.SendPlatform(rt::msg::kScreenChange, {{"width", 1366}, {"height", 768}});
  EXPECT_EQ(Skip().X(), 465);
}

TEST_F(VideoDialogTest, OnPhonesTheVideoIsUnloadedOnceFadedOut) {
  rt.device().platform = "android";
  ShowA(0);
  rt.Advance(0.6);
  ui->DialogVideoHide();
  EXPECT_TRUE(O("vid_a").Raw()->graphics_loaded);
  rt.Advance(0.6);
  EXPECT_FALSE(O("vid_a").Raw()->graphics_loaded);
}

TEST_F(VideoDialogTest, SubtitlesFadeFromWhereTheyStand) {
  rt::Obj line = O(int_dialog_video::kSubtitle);
  ShowA(0);
  rt.SendPlatform(rt::msg::kSubtitle, {{"show", 1}, {"text_id", "s_cs_intro_1"}});
  EXPECT_EQ(O(int_dialog_video::kSubtitleText).StringId(), "s_cs_intro_1");
  rt.Advance(0.3);
  EXPECT_NEAR(line.Alpha(), 1, 1e-9);
  // The cut-scene driver's switch: hide, then show the next line, whose text changes at once.
  ui->DialogVideoSubtitleHide();
  rt.Advance(0.15);
  EXPECT_NEAR(line.Alpha(), 0.5, 1e-9);
  ui->DialogVideoSubtitleShow("s_cs_intro_2");
  EXPECT_EQ(O(int_dialog_video::kSubtitleText).StringId(), "s_cs_intro_2");
  // A full fade takes 0.3 s, and a shorter way takes less: from 0.5 to 1 it is 0.15 s, so 0.149 s
  // falls short and 0.151 s is enough.
  rt.Advance(0.149);
  EXPECT_LT(line.Alpha(), 1);
  rt.Advance(0.002);
  EXPECT_NEAR(line.Alpha(), 1, 1e-9);
  // Any other show value hides the line.
  rt.SendPlatform(rt::msg::kSubtitle, {{"show", 0}});
  rt.Advance(0.3);
  EXPECT_NEAR(line.Alpha(), 0, 1e-9);
}

TEST_F(VideoDialogTest, DestroyEndsTheSubtitleSubscription) {
  video->Destroy();
  rt.SendPlatform(rt::msg::kSubtitle, {{"show", 1}, {"text_id", "s_cs_x_1"}});
  EXPECT_EQ(O(int_dialog_video::kSubtitleText).StringId(), "");
}

}  // namespace
}  // namespace interface_test
