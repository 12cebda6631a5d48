#pragma once
// The logic that the hint and skip buttons share: a click area that reports whether the button is
// charged, a recharge timer whose remaining time is the charge, show and hide fades, the hints-off
// face on the game-mode message and a developer key that makes the button ready.
#include <optional>
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class RechargeButtonLook;

class RechargeButton : public WidgetCore {
 public:
  using WidgetCore::Init;
  void Init(double pos_z) override;
  void Destroy() override;
  void EventAnimEnd(const std::string& event_id) override;

  // The press of the click area.
  virtual void MouseDown() = 0;

  double GetTimeFull() const { return RELOAD_TIME_FULL.value_or(0); }
  double GetTimeMin() const { return RELOAD_TIME_MIN; }
  // Seconds left of the recharge timer, 0 once it has run out.
  double GetTimeRemain() const;
  bool Charging() const { return charging; }

 protected:
  // kind: "hint" or "skip"; hot_key: the developer key that makes the button ready.
  RechargeButton(std::string kind, int hot_key) : kind_(std::move(kind)), hot_key_(hot_key) {}
  void ShowButton();
  void HideButton();
  // Starts a recharge of which `share` is still to run; 0 makes the button ready.
  void ReloadShare(double share);
  // The full time of a charging reload, for a button that publishes it.
  virtual void OnReloadFull(double seconds) { (void)seconds; }
  std::string Root() const { return "int_button_" + kind_; }
  std::string Timer() const { return "tmr_int_button_" + kind_ + "_reload"; }
  RechargeButtonLook* Look() const;

  bool charging = false;
  double RELOAD_TIME_MIN = 0.03;
  std::optional<double> RELOAD_TIME_FULL;

 private:
  // Full time and whether every recharge runs it whole (custom mode with the button on).
  double FullTime() const;
  bool FromFull() const;
  void HotKey(const rt::Value& p);
  void UpdateGameMode(const rt::Value& p);

  std::string kind_;
  int hot_key_;
};

}  // namespace game
