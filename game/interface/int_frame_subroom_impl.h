#pragma once
// `int_frame_subroom_impl`: the look of the close-up frame: its grid constants, the close button
// and edge-strip handlers, and the hover fades of the close button and the scroll controls.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_frame_subroom_impl : public WidgetImpl {
 public:
  static constexpr const char* kPath = "assets/interface/int_frame_subroom_impl";
  static constexpr const char* kButton = "obj_int_frame_subroom_button";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";
  static constexpr double kHoverTime = 0.3;

  void Init() override;
  void Bind(rt::Bindings& b) override;

  // Hover fades of "spr_int_frame_subroom_<butt>_focus" (and of butt2's highlight when given).
  void ButtonCloseMouseEnterAnim(const std::string& butt, const std::string& butt2 = "");
  void ButtonCloseMouseLeaveAnim(const std::string& butt, const std::string& butt2 = "");
  void GateMouseEnterAnim(const std::string& butt, int cursor);
  void GateMouseLeaveAnim(const std::string& butt);
  // Hover handlers that the scene data binds to the scroll buttons and gates.
  void ScrollControlMouseEnter(const rt::Pointer& sender);
  void ScrollControlMouseLeave(const rt::Pointer& sender);

 private:
  static std::string ControlName(const std::string& object);
  void Fade(const std::string& butt, bool in);
};

}  // namespace game
