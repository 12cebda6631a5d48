// The camera: its cover and old battery come out by two clicks, the new battery plays the
// recorded message, and the cracked camera gives the wire.
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level1/inventory1.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"

namespace game {

namespace {
// This has the same name as the constant in the other source file; the unnamed namespace keeps
// each one local to its own file.
constexpr const char* kAudio = "assets/levels/level1/inv_complex/inv_camera/audio/";
std::string CameraSound(const std::string& file) { return kAudio + file; }
constexpr const char* kClickArea = "obj_complex_camera_clk_battery";
constexpr const char* kCover = "spr_complex_camera_cover";
constexpr const char* kOldBattery = "spr_complex_camera_battery_old";
constexpr const char* kTarget = "obj_complex_camera_use_battery";
constexpr const char* kBattery = "spr_complex_camera_battery";
constexpr const char* kWhole = "obj_complex_camera_whole";
constexpr const char* kCracks = "obj_complex_camera_carcks";
constexpr const char* kWire = "spr_complex_camera_wire";
}  // namespace

// Registers only the two clicks. The battery's phases and the wire are subscribed in Init, which
// needs them at fixed places in its order.
void inventory1::RegisterCamera() {
  Hint("clk_battery", "click", "camera", "", "", kClickArea);
  cmn().AddSubscriber("clk_battery", Safe([this] { battery_clicked(); }));
  Hint("clk_batteryout", "click", "camera", "", "", kClickArea);
  cmn().AddSubscriber("clk_batteryout", Safe([this] { batteryout_clicked(); }));
}

// ------------------------------------------------------------------------------ step handlers

void inventory1::battery_clicked() {
  // The next click on the same area takes the old battery out.
  if (R().scene().Exists(kClickArea))
    O(kClickArea).SetHandler(rt::InputEvent::Release, SafeHandler([this](const rt::Pointer&) { clk_batteryout(1); }));
  // The cover has already faded to 0 in clk_battery; after a load this deletion alone removes it.
  Del(kCover);
}

// Opens the drop target for the new battery and deletes the click area, which also ends the
// handler battery_clicked put on it.
void inventory1::batteryout_clicked() {
  InputOn(kTarget);
  Del(kClickArea);
  Del(kOldBattery);
}

void inventory1::battery_inv() {
  RemoveItem("inv_battery");
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SetCurrentGlobalTask(3);
}

void inventory1::battery_beg() { Del(kTarget); }

// Rebuilds the broken camera without the message: battery in, cracks visible and open to input.
// The video is deleted because the message is not played again.
void inventory1::battery_end() {
  Alpha(kBattery, 1);
  InputOn(kCracks);
  Alpha(kCracks, 1);
  Del(kCameraVideo);
}

void inventory1::took_wire() {
  RemoveItem("inv_camera");
  AddItem("inv_wire", kWire);
  Del("gfx_complex_camera_wire");
}

// ------------------------------------------------------------------------------ actions

void inventory1::clk_battery(int num) {
  // A second click while the cover fades would run the step twice.
  if (Done("clk_battery")) return;
  cmn().Lock(1);
  cmn().PlayAudio("snd", CameraSound("aud_clk_videocam"));
  Fade(kCover, 1, 0, 0.5, [this, num] {
    cmn().SetEventDone("clk_battery");
    cmn().CallEventHandler("clk_battery", std::nullopt);
    // 1 means a single click by the player, so input is released. 2 means the step was started by
    // dropping the new battery: the lock stays on and the next step follows.
    if (num == 1) cmn().Lock(0);
    else clk_batteryout(2);
  });
}

// Follows the same scheme as clk_battery, but in mode 2 it goes on to BatteryInsertion.
void inventory1::clk_batteryout(int num) {
  if (Done("clk_batteryout")) return;
  cmn().Lock(1);
  cmn().PlayAudio("snd", CameraSound("aud_removebattery"));
  Fade(kOldBattery, 1, 0, 0.5, [this, num] {
    cmn().SetEventDone("clk_batteryout");
    cmn().CallEventHandler("clk_batteryout", std::nullopt);
    if (num == 1) cmn().Lock(0);
    else BatteryInsertion();
  });
}

void inventory1::use_battery() {
  if (Done("use_battery") || !cmn().ObjIntersectCheck("inv_battery", kTarget)) {
    cmn().WrongApply();
    return;
  }
  // A drop makes up the steps still missing. On an untouched camera the path is clk_battery(2),
  // clk_batteryout(2), BatteryInsertion; with the cover off it starts at the second, with the old
  // battery out at the third.
  if (Done("clk_batteryout")) BatteryInsertion();
  else if (!Done("clk_battery")) clk_battery(2);
  else clk_batteryout(2);
}

void inventory1::BatteryInsertion() {
  // The first two phases run before the fade, but use_battery is marked done only in
  // CameraMessageEnd. Until then get_wire and the close handler refuse to give the wire.
  cmn().CallEventHandler("use_battery_inv", std::string(kCameraPanel));
  cmn().CallEventHandler("use_battery_beg", std::string(kCameraPanel));
  cmn().Lock(1);
  cmn().PlayAudio("snd", CameraSound("aud_battery"));
  Fade(
      kBattery, 0, 1, 0.3, [this] { CameraMessage(); }, 0.6);
}

void inventory1::CameraMessage() {
  cmn().ShowDlgBbt("father_appeal_voc_2_1");
  if (R().scene().Exists(kCameraTimer)) {
    // The end handler is set before the timer starts, so the second subtitle is in place when the
    // delay of 9.4 runs out.
    O(kCameraTimer).OnEnd(Safe([this] { cmn().ShowDlgBbt("father_appeal_voc_2_2"); }));
    O(kCameraTimer).TimerStart(kSecondSubtitleDelay);
  }
  Alpha(kWhole, 0);
  cmn().PlayAudio("mus", CameraSound("aud_father_2_appeal_mus"), false);
  cmn().PlayAudio("voc", CameraSound("aud_father_2_appeal_voc"));
  // Without the video the message ends at once. Returning without that call would leave the input
  // locked and the battery step unfinished.
  if (!R().scene().Exists(kCameraVideo)) {
    R().trace().Warn("inventory1: no camera video");
    return CameraMessageEnd();
  }
  O(kCameraVideo).Attach(kCameraPanel).SetAlpha(1).SetVisible(true);
  R().clock().VideoPlay(kCameraVideo, false, Safe([this] { CameraMessageEnd(); }));
}

void inventory1::CameraMessageEnd() {
  cmn().PlayAudio("snd", CameraSound("aud_brokecam"));
  Alpha(kCameraVideo, 0);
  Alpha(kWhole, 1);
  Fade(kCracks, 0, 1, 0.5, [this] {
    // Releases the lock held since BatteryInsertion, or since an earlier step when the drop
    // started the chain.
    cmn().Lock(0);
    if (auto* bar = Mod<BlackBarTextApi>("int_blackbartext")) bar->Hide();
    cmn().ShowBbt("after_father2_vid");
    cmn().PlayAudio("mus", "assets/levels/common/audio/aud_tarn8_6_mus", false);
    // The flag comes before the end phase, and both wait for the cracks to finish fading in.
    cmn().SetEventDone("use_battery");
    cmn().CallEventHandler("use_battery_end", std::string(kCameraPanel));
    if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowGlobalTask();
  });
}

// ------------------------------------------------------------------------------ the wire

void inventory1::TakeWire() {
  // Set first, so that closing the window after get_wire finds the wire already taken.
  cmn().SetEventDone("get_wire");
  cmn().CallEventHandler("get_wire", std::string(kCameraPanel));
  cmn().PlayAudio("snd", kTakeSound);
}

void inventory1::get_wire() {
  // The wire is available only after the message has ended, and only once.
  if (!Done("use_battery") || Done("get_wire")) return;
  TakeWire();
  if (auto* impl = Mod<common_impl>("common_impl")) impl->HideComplexItem();
}

// Closing a cracked camera collects the wire if the player has not pressed it, without a call to
// hide the window.
void inventory1::inv_complex_camera_close() {
  if (Done("use_battery") && !Done("get_wire")) TakeWire();
}

}  // namespace game
