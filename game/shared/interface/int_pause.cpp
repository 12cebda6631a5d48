#include "game/shared/interface/int_pause.h"

#include "game/interface/int_pause_impl.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialog_options.h"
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
    O(kOverlay).SetHandler(rt::InputEvent::Press, SafeHandler([this](const rt::Pointer&) { Hide(); }));
  }
}

void int_pause::Destroy() { UnsubscribeAll(); }

void int_pause::Show() {
  pause_active_ = true;
  hiding_ = false;  // a fade-out overtaken: the overlay stands again
  if (R().config().editor) return;
  if (auto* look = Mod<int_pause_impl>(kLook)) look->ShowAnim("pause_show");
}

void int_pause::Hide() {
  if (R().config().editor) return;
  auto* look = Mod<int_pause_impl>(kLook);
  if (look) look->HideAnim("pause_hide");
  if (!Android()) return;
  hiding_ = true;
  if (!look) LetLevelGo();
}

void int_pause::EventAnimEnd(const std::string& event_id) {
  if (event_id == "pause_hide" && hiding_) LetLevelGo();
}

void int_pause::LetLevelGo() {
  hiding_ = false;
  holding_ = false;
  // The options over the game hold the level (and a video they paused with the sounds) until they
  // close.
  ResumeLevelAfterWindows(R());
  common* c = Common();
  const dialog_options* options = c ? c->dialog().As<dialog_options>("options") : nullptr;
  if (!options || !options->HoldsLevel() || options->HeldVideo().empty()) {
    R().sound().PauseAll(false);
    DialogVideoPause(false);
  }
}

void int_pause::Pause(const std::string& msg, const rt::Value& params) {
  const rt::Value& pause = rt::At(params, "pause");
  R().trace().Line("int_pause -> private.Pause msg:" + msg + " params.pause:" + Shown(pause) +
                   " private.pause_active:" + (pause_active_ ? "true" : "false"));
  const bool resumed = pause.is_boolean() ? !pause.get<bool>() : (pause.is_number() && pause.get<double>() == 0);
  if (!resumed || !pause_active_) return;
  O(kOverlay).SetInput(true);
  holding_ = true;
  R().PauseLevel(true);
  R().sound().PauseAll(true);
  DialogVideoPause(true);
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
