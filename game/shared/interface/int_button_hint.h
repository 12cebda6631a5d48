#pragma once
// `int_button_hint`: the heads-up button that asks for a hint and shows, as a recharge, how long
// the player waits for the next one. Its charge is the remaining time of its recharge timer; the
// core keeps the share still to run in `hinttimer` across level loads.
#include "game/shared/interface/int_button_recharge.h"

namespace game {

class int_button_hint : public RechargeButton, public ButtonHintApi {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_button_hint";
  static constexpr const char* kRoot = "int_button_hint";
  static constexpr int kHotKey = 72;  // H

  int_button_hint() : RechargeButton("hint", kHotKey) {}
  void Show() override { ShowButton(); }
  void Hide() override { HideButton(); }
  void Reload(double share) override { ReloadShare(share); }
  // Share of the full time still to run; 0 before the first recharge.
  double GetTime() const override;
  // Resets a hidden-object scene's zoom, then reports the click with whether the button is ready.
  void MouseDown() override;
};

}  // namespace game
