// The camera complex item: the cover and the old battery, the new battery's message with its
// two subtitle lines, the third global task and the wire.
#include "tests/game/level1/level1_fixture.h"

namespace level1_test {
namespace {

// Plays the camera item in a loaded chapter and reads back the scene, the recorded steps, the
// sounds and the text bar. SetUp leaves each test with the camera open; the test then drops items
// or clicks, moves the clock by hand and checks what exists and whether the lock is held. The wire
// test goes on from there to saved records of its own and enters the chapter again for each.
constexpr const char* kCover = "spr_complex_camera_cover";
constexpr const char* kOld = "spr_complex_camera_battery_old";
constexpr const char* kClick = "obj_complex_camera_clk_battery";
constexpr const char* kTarget = "obj_complex_camera_use_battery";
constexpr const char* kCracks = "obj_complex_camera_carcks";
constexpr const char* kVideo = "vid_complex_camera_video";
// Carries an advance just past the end of a timed step, so that the step has surely run; it also
// serves as the tolerance for the timer's remaining time.
constexpr double kEps = 1e-3;

class CameraTest : public Level1Test {
 protected:
  void SetUp() override {
    Level1Test::SetUp();
    Enter();
    Give("inv_camera");
    Click("camera");
    // A fatal failure in SetUp keeps the test body from running, so a camera that did not open is
    // reported here alone.
    ASSERT_EQ(Shown(), "inv_complex_camera");
  }
  double VideoLength() { return rt.clock().VideoDuration(kVideo); }
};

TEST_F(CameraTest, ABatteryOnTheClosedCameraRunsEveryStepUnderOneLock) {
  Give("inv_battery");
  EXPECT_EQ(Drop("inv_battery", kTarget), rt::Delivery::Delivered);
  EXPECT_TRUE(Locked());
  rt.Advance(0.5 + kEps);
  EXPECT_FALSE(Exists(kCover));
  EXPECT_TRUE(Done("clk_battery"));
  EXPECT_TRUE(Locked());
  rt.Advance(0.5);
  EXPECT_FALSE(Exists(kOld));
  EXPECT_TRUE(Done("clk_batteryout"));
  EXPECT_FALSE(InBar("inv_battery"));
  EXPECT_EQ(rt.State()["global_task_first"], 3) << "recorded as the battery goes in";
  EXPECT_FALSE(Exists(kTarget));
  // The battery shows over 0.3 s and holds to 0.6 s; then the message begins.
  rt.Advance(0.6);
  EXPECT_EQ(BarText(), "bbt_father_appeal_voc_2_1");
  EXPECT_EQ(O(kVideo).Parent(), "inv_complex_camera");
  EXPECT_EQ(O("obj_complex_camera_whole").Alpha(), 0);
  EXPECT_TRUE(Played("assets/levels/level1/inv_complex/inv_camera/audio/aud_father_2_appeal_voc"));
  EXPECT_TRUE(Locked());
  EXPECT_NEAR(O("tmr_complex_camera_timer").Remaining(), 9.4, kEps) << "the second line comes 9.4 s later";
  rt.Advance(9.4 - 2 * kEps);
  EXPECT_EQ(BarText(), "bbt_father_appeal_voc_2_1");
  rt.Advance(1);
  EXPECT_EQ(BarText(), "bbt_father_appeal_voc_2_2") << "once the first line has faded";
  // The video ends, the camera cracks over 0.5 s, then the lock goes and the banner comes.
  rt.Advance(VideoLength() - 9.4 - 1);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Done("use_battery"));
  rt.Advance(0.5 + kEps);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("use_battery"));
  EXPECT_FALSE(Exists(kVideo));
  EXPECT_TRUE(O(kCracks).Input());
  rt.Advance(1);
  EXPECT_EQ(BarText(), "bbt_after_father2_vid");
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_tarn8_6_mus"));
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_newtask")) << "the global-task banner slides in";
}

TEST_F(CameraTest, TwoClicksOpenTheCameraWithoutABattery) {
  EXPECT_EQ(rt.input().Click(kClick).result, rt::Delivery::Delivered);
  rt.Settle();
  EXPECT_FALSE(Exists(kCover));
  EXPECT_TRUE(Exists(kOld));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(O(kTarget).Input());
  rt.input().Click(kClick);
  rt.Settle();
  EXPECT_FALSE(Exists(kOld));
  EXPECT_FALSE(Exists(kClick));
  EXPECT_TRUE(O(kTarget).Input()) << "the new battery's place takes input";
  EXPECT_FALSE(Done("use_battery"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Shown(), "inv_complex_camera");
}

TEST_F(CameraTest, TheWireIsTakenByThePressOrWhenTheCameraCloses) {
  for (bool by_press : {true, false}) {
    SCOPED_TRACE(by_press ? "press" : "close");
    Saved({"clk_battery", "clk_batteryout", "use_battery"});
    // The first pass leaves get_wire done, so its record goes back to zero before each reload;
    // otherwise the second pass could find the wire already taken. The change must come before
    // SaveAll, and SaveAll before Enter.
    Std()["get_wire"] = {{"done", 0}, {"start", 0}};
    rt.profiles().SaveAll();
    Enter();
    Give("inv_camera");
    Click("camera");
    // After the reload: the cracked camera, without the video.
    EXPECT_FALSE(Exists(kVideo));
    EXPECT_TRUE(O(kCracks).Input());
    EXPECT_EQ(O(kCracks).Alpha(), 1);
    if (by_press) {
      rt.input().Press(kCracks);
    } else {
      Click("camera");
    }
    EXPECT_TRUE(Done("get_wire"));
    rt.Settle();
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(InBar("inv_camera"));
    EXPECT_TRUE(InBar("inv_wire"));
    EXPECT_FALSE(Exists("gfx_complex_camera_wire"));
  }
}

TEST_F(CameraTest, TheBatteryElsewhereIsAWrongUse) {
  Give("inv_battery");
  Drop("inv_battery", "obj_complex_camera_whole");
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_wrong"));
  EXPECT_TRUE(Exists(kCover));
  Click("camera");
  rt.Settle();
  Give("inv_slingshot");
  Click("slingshot");
  // The sound has already played once in this test, so Played would prove nothing here; only a
  // count that grows by one shows that this drop was refused.
  const int wrong = Plays("assets/levels/common/audio/aud_wrong");
  Drop("inv_battery", kTarget);
  EXPECT_EQ(Plays("assets/levels/common/audio/aud_wrong"), wrong + 1) << "another item is open";
  EXPECT_FALSE(Done("clk_battery"));
  EXPECT_FALSE(Locked());
}

}  // namespace
}  // namespace level1_test
