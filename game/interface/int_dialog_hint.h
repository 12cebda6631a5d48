#pragma once
// `int_dialog_hint`: the go-to-location dialog, a custom widget without a look, driven by
// Command_DialogHint_Show and Command_DialogHint_Hide. A press on the room's miniature or on the
// teleport button takes the player there.
#include <optional>
#include <string>
#include <vector>

#include "game/shared/interface/widget.h"

namespace game {

class int_dialog_hint : public CustomWidget {
 public:
  static constexpr const char* kPath = "assets/interface/int_dialog_hint";
  static constexpr const char* kRoot = "int_dialog_hint";
  static constexpr const char* kMiniature = "spr_int_dialog_hint";
  static constexpr const char* kTeleport = "obj_int_dialog_hint_teleport";
  static constexpr const char* kSound = "assets/levels/common/audio/aud_gotolocation";
  static constexpr double kHideTime = 1.0;

  using WidgetCore::Init;

  void Init(double pos_z) override;
  void Destroy() override;
  void Bind(rt::Bindings& b) override;
  // The teleport: closes an open close-up, goes to the room, closes the dialog, plays the sound.
  void MouseDown(const std::string& dialog_room);
  void ButtonCloseMouseEnterAnim(const rt::Pointer& sender);
  void ButtonCloseMouseLeaveAnim(const rt::Pointer& sender);
  void ButtonCloseMouseDown();

  double SHOW_ANIM_TIME = 0.3;
  double BUTTON_CLOSE_MOUSE_OVER_TIME = 0.3;

 private:
  void ShowHintDialog(const std::string& msg, const rt::Value& message_params);
  void HideHintDialog();
  void ShowAnim(const std::string& event_id);
  void HideAnim(const std::string& event_id);
  void EventAnimEnd(const std::string& event_id) override;
};

}  // namespace game
