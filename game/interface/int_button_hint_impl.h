#pragma once
// `int_button_hint_impl`: the look of the hint button. Its ready look plays a short clip, with the
// ready sound once the chapter allows it, before the ready face shows.
#include <string>

#include "game/interface/int_button_recharge_impl.h"

namespace game {

class int_button_hint_impl : public RechargeButtonLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_button_hint_impl";
  static constexpr const char* kLook = "int_button_hint_impl";
  static constexpr const char* kReadySound = "assets/levels/common/audio/aud_hint_reload";

  int_button_hint_impl() : RechargeButtonLook("hint", true) {}
  // Keeps the ready face of the platform: a picture on "mac", else a video that is never started.
  void Init() override;
  void ChangeToStatic() override;
  const std::string& ButtonSpriteName() const { return BUTTON_SPRITE_NAME; }

 private:
  std::string BUTTON_SPRITE_NAME;
};

}  // namespace game
