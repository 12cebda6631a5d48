#pragma once
// `int_button_skip`: the heads-up button that skips a puzzle once recharged. Built like the hint
// button, but every puzzle keeps its own charge in `skiptimer` of its element, which the game
// services load when the puzzle opens and store when it is left.
#include "game/shared/interface/int_button_recharge.h"

namespace game {

class int_button_skip : public RechargeButton, public ButtonSkipApi {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_button_skip";
  static constexpr const char* kRoot = "int_button_skip";
  static constexpr int kHotKey = 83;  // S

  int_button_skip() : RechargeButton("skip", kHotKey) {}
  void Show() override { ShowButton(); }
  void Hide() override { HideButton(); }
  // The multiplier scales the share before use.
  void Reload(double share, double multiplier) override { ReloadShare(share * multiplier); }
  // Marks the next mini-game win as won by skip when the skip can happen, then reports the click.
  void MouseDown() override;

 protected:
  void OnReloadFull(double seconds) override { SetReloadTimeFull(seconds); }
};

}  // namespace game
