#pragma once
// `int_complex_inv`: the window in which a complex item opens over the current scene. It fades in
// and out under the input lock; as it starts to close, the chapter's inventory module hands over
// what the item still holds.
#include <optional>
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_complex_inv : public CustomWidget, public ComplexInvApi {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_complex_inv";
  static constexpr const char* kRoot = "int_complex_inv";
  static constexpr const char* kLook = "int_complex_inv_impl";

  using WidgetCore::Init;
  void Init(double pos_z) override;
  // Subscribes nothing.
  void Destroy() override {}
  // Opens the complex item's object (its object name); only while hidden.
  void Show(const std::string& inv_obj) override;
  // Closes it; only while fully shown.
  void Hide() override;
  void EventAnimEnd(const std::string& event_id) override;
  // The last shown object, also while hiding and after.
  std::string GetCurrentName() const override { return current_object; }
  bool IsOnScreen() const override { return state == "shown"; }

  // "hidden", "showing", "shown" or "hiding".
  const std::string& GetState() const { return state; }

 private:
  std::string state = "hidden";
  std::string current_object;
};

}  // namespace game
