#pragma once
// `int_dialog_ho`: the window that presents a hidden-object scene's won item. Closing it sends
// Event_DialogHo_Hide, on which the game services run the scene's win step and leave the scene.
#include <optional>
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_dialog_ho : public WidgetCore, public DialogHoApi {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_dialog_ho";
  static constexpr const char* kRoot = "int_dialog_ho";
  static constexpr const char* kLook = "int_dialog_ho_impl";
  static constexpr const char* kBody = "obj_int_dialog_ho_root";
  static constexpr const char* kHolder = "obj_int_dialog_ho";
  static constexpr const char* kExit = "obj_int_dialog_ho_exit";
  // Under the window and over the whole screen, live with the root from the show to the end of the
  // shrink: the scene's reward comes with the close, so nothing under the window (the heads-up
  // buttons, the bar, the scene's gates) may lead out of the scene before it.
  static constexpr const char* kCover = "obj_int_dialog_ho_cover";

  enum class Phase { Hidden, Growing, Shown, Shrinking };

  using WidgetCore::Init;

  void Init(double z) override;
  // Ignored unless the window is hidden.
  void Show(const std::string& won_picture) override;
  // Closes a fully shown window and sends Event_DialogHo_Hide, once per close.
  void MouseDown() override;
  void EventAnimEnd(const std::string& event_id) override;

  Phase GetPhase() const { return phase_; }
  const std::optional<std::string>& WonItem() const { return item_; }

 private:
  std::optional<std::string> item_;
  Phase phase_ = Phase::Hidden;
};

}  // namespace game
