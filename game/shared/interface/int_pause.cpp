#include "game/shared/interface/int_pause.h"

#include "game/interface/int_pause_impl.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialog_options.h"
#include "game/shared/drag_cut.h"
#include "game/shared/interface/int_dialog_video.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/interface.h"

namespace game {

namespace {
std::string Shown(const rt::Value& v) {
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_null()) return "nil";
  return v.is_string() ? v.get<std::string>() : v.dump();
}
}  // namespace

bool int_pause::Android() const { return R().device().platform == "android"; }

bool int_pause::HoldsLevel() const { return Android() && holding_; }

void int_pause::Init(double pos_z) {
  (void)pos_z;
  O(kRoot).SetZ(kZ);
  if (interface* ui = Ui()) ui->LoadImplementation("pause");
  O(kRoot).Attach(rt::Scene::kInterface);
  // The overlay is what the player taps to resume a paused level.
  R().scene().SetRunsOverPause(kRoot);
  Subscribe(rt::msg::kShowPause, [this](const std::string&, const rt::Value&) { Show(); });
  Subscribe(rt::msg::kHidePause, [this](const std::string&, const rt::Value&) { Hide(); });
  if (Android()) {
    pause_active_ = false;
    Subscribe(rt::msg::kApplicationPaused, [this](const std::string&, const rt::Value&) { Show(); });
    Subscribe(rt::msg::kPause, [this](const std::string& msg, const rt::Value& p) { Pause(msg, p); });
    O(kOverlay).SetHandler(rt::InputEvent::Press, SafeHandler([this](const rt::Pointer&) { Tapped(); }));
  }
}

void int_pause::Destroy() { UnsubscribeAll(); }

void int_pause::Show() {
  pause_active_ = true;
  if (R().config().editor) return;
  // The overlay comes over the finger or the button that held a drag: the dragged object goes
  // home, rather than stay on a pointer the player no longer holds.
  CutDrag(R());
  if (auto* look = Mod<int_pause_impl>(kLook)) look->ShowAnim("pause_show");
  // The app put away runs no more of its level: it waits under the overlay from the moment it
  // shows, the screen lock of a sequence under way with it, so the overlay takes the tap.
  if (Android()) HoldLevel();
}

void int_pause::HoldLevel() {
  O(kOverlay).SetInput(true);
  if (holding_) return;
  holding_ = true;
  resume_pending_ = false;
  R().PauseLevel(true);
  R().sound().PauseAll(true);
  DialogVideoPause(true);
}

void int_pause::Tapped() {
  if (R().config().editor) return;
  // The tap's own release is the overlay's too: it must not reach the level coming back under it.
  R().input().HoldRelease(kOverlay);
  Hide();
}

bool int_pause::BackKey() {
  if (R().config().editor || !R().scene().Exists(kOverlay) || !O(kOverlay).Input()) return false;
  Hide();
  return true;
}

void int_pause::Hide() {
  if (R().config().editor) return;
  // Once hidden the overlay only fades: the level under it goes on at once and takes the next tap.
  if (R().scene().Exists(kOverlay)) O(kOverlay).SetInput(false);
  if (auto* look = Mod<int_pause_impl>(kLook)) look->HideAnim("pause_hide");
  if (!Android()) return;
  // The pause is answered: a resume the platform sends only now finds nothing to hold.
  pause_active_ = false;
  LetLevelGo();
}

namespace {
const dialog_options* Options(common* c) { return c ? c->dialog().As<dialog_options>("options") : nullptr; }
}  // namespace

void int_pause::LetLevelGo() {
  if (!holding_) return;
  holding_ = false;
  resume_pending_ = true;
  // Whatever else holds the level (the options over the game, the dark back's fade) keeps it, and
  // the sounds and the video then go on with it, so that the picture and its music stay together.
  ResumeLevelAfterWindows(R());
  // The options over the game without a video of theirs hold the level, not the sounds: those
  // played under them before the app was put away.
  const dialog_options* options = Options(Common());
  if (options && options->HoldsLevel()) LevelGoesOn();
}

void int_pause::LevelGoesOn() {
  if (!resume_pending_) return;
  // The options paused them too, with their video: they go on at the options' close.
  const dialog_options* options = Options(Common());
  if (options && !options->HeldVideo().empty()) return;
  resume_pending_ = false;
  R().sound().PauseAll(false);
  DialogVideoPause(false);
}

void int_pause::Pause(const std::string& msg, const rt::Value& params) {
  const rt::Value& pause = rt::At(params, "pause");
  R().trace().Line("int_pause -> private.Pause msg:" + msg + " params.pause:" + Shown(pause) +
                   " private.pause_active:" + (pause_active_ ? "true" : "false"));
  const bool resumed = pause.is_boolean() ? !pause.get<bool>() : (pause.is_number() && pause.get<double>() == 0);
  // An editor build shows no overlay to tap: nothing may hold the level there.
  if (!resumed || !pause_active_ || R().config().editor) return;
  HoldLevel();
  pause_active_ = false;
}

void int_pause::DialogVideoPause(bool paused) {
  auto* video = Mod<int_dialog_video>(int_dialog_video::kRoot);
  if (!video) return;
  const std::string shown = video->GetDialogVideoActive().value_or("");
  const std::string target = paused || paused_video_.empty() ? shown : paused_video_;
  paused_video_ = paused ? shown : "";
  if (!target.empty()) R().clock().VideoPause(target, paused);
}

}  // namespace game
