#pragma once
// `int_button_skip_impl`: the look of the skip button: the shared recharge look without a ready
// clip or sound, with its hover look on every platform.
#include "game/interface/int_button_recharge_impl.h"

namespace game {

class int_button_skip_impl : public RechargeButtonLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_button_skip_impl";
  static constexpr const char* kLook = "int_button_skip_impl";

  int_button_skip_impl() : RechargeButtonLook("skip", false) {}
};

}  // namespace game
