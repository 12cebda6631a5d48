#pragma once
// `int_tutorial`: the tutorial bubble, a text frame with optional bobbing arrows and up to three
// buttons. A press leaves it only as Event_Tutorial_Click with the button's id; the receiver
// decides whether the bubble closes.
#include <optional>
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_tutorial : public WidgetCore, public TutorialApi {
 public:
  static constexpr const char* kRoot = "int_tutorial";
  static constexpr const char* kLook = "int_tutorial_impl";
  static constexpr const char* kText = "txt_int_tutorial";
  static constexpr const char* kBlocker = "obj_int_tutorial_input";
  static constexpr const char* kCatcher = "obj_int_tutorial_transpanent";
  static constexpr const char* kRetryTimer = "tmr_int_tutorial";

  using WidgetCore::Init;

  void Init(double pos_z) override;
  void Destroy() override {}
  bool IsActive() const override { return !closed; }
  // Ignored unless closed. pos is the bubble's centre on the interface; arrows a list of
  // {pos_x, pos_y, ang} relative to it (may be absent).
  void Show(const std::string& tutorial_text, bool tutorial_input, rt::Vec2 tutorial_pos,
            const rt::Value& tutorial_arrows) override;
  // Ignored unless shown.
  void Hide() override;
  void ForceShowEnd() override;
  void ForceHideEnd() override;
  void MouseDown(const std::string& button_id) override;
  bool GetTutorialActive() override;
  void EventAnimEnd(const std::string& event_id) override;

  bool showing = false;
  bool shown = false;
  bool closing = false;
  bool closed = true;
  bool input = false;
  std::optional<int> arrows_amount;
};

}  // namespace game
