#pragma once
// `int_effects`: the layer the game services draw their hint markers on, and the receiver of
// Command_Effect_ShowHoHint, by which the hidden-object panels ask for a hint on their objects.
#include <optional>
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_effects : public WidgetCore {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_effects";
  static constexpr const char* kRoot = "int_effects";
  static constexpr const char* kLook = "int_effects_impl";

  using WidgetCore::Init;

  void Init(double pos_z) override;
  void Destroy() override;
  // Nothing follows from an animation end; no animation of this widget reports one.
  void EventAnimEnd(const std::string& event_id) override { (void)event_id; }

 private:
  void ShowHoHint(const rt::Value& params);
};

}  // namespace game
