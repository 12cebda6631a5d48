#pragma once
// `int_pause`: the pause overlay, above every widget. It follows the platform's pause messages;
// on Android it also keeps the game paused from the application's pause on, past its coming back,
// until a tap.
#include <optional>
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_pause : public WidgetCore {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_pause";
  static constexpr const char* kRoot = "int_pause";
  static constexpr const char* kLook = "int_pause_impl";
  static constexpr const char* kOverlay = "obj_int_pause_pause";
  static constexpr double kZ = 1800;

  using WidgetCore::Init;

  // The depth passed is ignored: the overlay always lies at 1800.
  void Init(double pos_z) override;
  void Destroy() override;
  // Driven by the platform's show-pause and hide-pause messages only.
  void Show();
  void Hide();

  bool PauseActive() const { return pause_active_; }
  // On Android, the overlay shown and not yet tapped (the app away or back): the level stays
  // paused under it whatever closes over it.
  bool HoldsLevel() const;
  // The level goes on: the sounds and the dialog's video the overlay held, if the tap left them to
  // go on with it, go on now.
  void LevelGoesOn();
  // The back key: while the overlay takes taps it lies over everything, and the key is its tap
  // (the level goes on, nothing under it acts). True when it took the key.
  bool BackKey();

 private:
  bool Android() const;
  // The overlay's press: the hide, the overlay keeping the press's release.
  void Tapped();
  // The platform's pause command: a resume after an application pause becomes the game's pause.
  void Pause(const std::string& msg, const rt::Value& params);
  // The overlay takes the tap, and the level, its sounds and the dialog's video wait under it.
  void HoldLevel();
  // Pauses or resumes the video that the video dialog shows, when it shows one.
  void DialogVideoPause(bool paused);
  // The tap's resume: the level, the sounds and the dialog's video, each as soon as nothing else
  // holds it.
  void LetLevelGo();

  bool holding_ = false;         // the overlay shown and not yet tapped
  bool resume_pending_ = false;  // tapped: the sounds and the video wait for the level
  bool pause_active_ = false;
  // The video the pause stopped, resumed even if the dialog has let go of it meanwhile.
  std::string paused_video_;
};

}  // namespace game
