/*
 * Keeps a button's charge as the time left on its recharge timer. ReloadShare turns a stored share
 * into whole seconds, starts the timer and switches the look; the timer's end comes back through
 * EventAnimEnd as "reload", beside the ends of the show and hide fades. An id is acted on only
 * while event_anim_end holds it.
 */
#include "game/shared/interface/int_button_recharge.h"

#include <cmath>

#include "game/interface/int_button_recharge_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/interface/interface.h"

namespace game {

RechargeButtonLook* RechargeButton::Look() const { return Mod<RechargeButtonLook>(Root() + "_impl"); }

void RechargeButton::Init(double pos_z) {
  const std::string short_name = "button_" + kind_;
  if (interface* ui = Ui()) ui->LoadImplementation(short_name);
  O(Root()).Attach(rt::Scene::kInterface).SetZ(pos_z);
  SubscribeScreenChange(short_name);
  Subscribe(rt::msg::kCheatKey, [this](const std::string&, const rt::Value& p) { HotKey(p); });
  Subscribe(rt::msg::kGameModeChange, [this](const std::string&, const rt::Value& p) { UpdateGameMode(p); });
  RELOAD_TIME_MIN = 0.03;
  RELOAD_TIME_FULL.reset();
  charging = false;
  event_anim_end.clear();
  // Routes the timer's end through the same gate as the fades, so "reload" counts only after
  // ReloadShare has noted it.
  if (R().scene().Exists(Timer())) O(Timer()).OnEnd(Safe([this] { EventAnimEnd("reload"); }));
  if (auto* look = Look()) look->ChangeToStatic();
}

void RechargeButton::Destroy() { UnsubscribeAll(); }

double RechargeButton::GetTimeRemain() const { return R().clock().TimerRemaining(Timer()); }

void RechargeButton::ShowButton() {
  O(Root()).SetActive(true).SetVisible(true);
  event_anim_end["show"] = rt::Value::object();
  if (auto* look = Look()) look->ShowAnim("show");
}

void RechargeButton::HideButton() {
  O(Root()).SetInput(false);
  event_anim_end["hide"] = rt::Value::object();
  if (auto* look = Look()) look->HideAnim("hide");
}

double RechargeButton::FullTime() const {
  if (auto* impl = Mod<common_impl>("common_impl")) return impl->FullRechargeTime(kind_);
  // Without common_impl a full recharge lasts 60 seconds.
  return 60;
}

bool RechargeButton::FromFull() const {
  auto* impl = Mod<common_impl>("common_impl");
  return impl && impl->RechargesFromFull(kind_);
}

void RechargeButton::ReloadShare(double share) {
  charging = false;
  // A recharge still running from an earlier reload ends here: its end would bring the ready
  // look a second time, and its remaining time is no longer the charge.
  if (R().scene().Exists(Timer())) O(Timer()).TimerStop();
  const double full = FullTime();
  // The share was stored from the clock's seconds, a hair off its exact value (0.4 of 30 s reads
  // 11.99999...): rounded to the microsecond first, whole seconds left stay whole.
  const double left = full > 0 && std::isfinite(share) ? std::max(0.0, share) * full : 0;
  // Whole seconds only: a share of 0.5 of 45 s is 22.5 and runs 22 s, and anything under one
  // second counts as ready unless FromFull overrides it. A negative, infinite or NaN share has
  // already become 0.
  double remain = std::floor(std::round(left * 1e6) / 1e6);
  if (FromFull()) remain = full;
  RechargeButtonLook* look = Look();
  if (remain > 0) {
    charging = true;
    event_anim_end["reload"] = rt::Value::object();
    O(Timer()).TimerStart(remain);
    // Set only by a charging reload, so it stays unset after Init until the first one and keeps
    // its value once the button is ready.
    RELOAD_TIME_FULL = full;
    OnReloadFull(full);
    if (look) look->ChangeToReload(remain == full);
  } else if (look) {
    look->ChangeToStatic();
  }
}

void RechargeButton::EventAnimEnd(const std::string& event_id) {
  if (!event_anim_end.erase(event_id)) return;
  if (event_id == "show") {
    // Input waits for the end of the fade-in; HideButton takes it away at the start of the
    // fade-out.
    O(Root()).SetInput(true);
  } else if (event_id == "hide") {
    O(Root()).SetActive(false).SetVisible(false);
  } else if (event_id == "reload") {
    charging = false;
    if (auto* look = Look()) look->ChangeToStatic();
  }
}

void RechargeButton::HotKey(const rt::Value& p) {
  if (rt::ReadInt(rt::At(p, "key")) == hot_key_) ReloadShare(0);
}

void RechargeButton::UpdateGameMode(const rt::Value& p) {
  if (auto* look = Look()) look->SetHardcore(rt::Num(rt::At(p, "mode")) > 2);
}

}  // namespace game
