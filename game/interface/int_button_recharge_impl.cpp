/*
 * Drives the ready, recharging and hints-off faces of a button and passes its presses and fade
 * ends to the logic module found under Root(). ChangeToStatic and ChangeToReload swap the two
 * groups; ReloadAnim then keeps itself going through a timer and asks the logic for the time left
 * at each step, so the look holds no clock of its own. Both changes call StopRecharge, since a
 * timer left running would show the reload video again.
 */
#include "game/interface/int_button_recharge_impl.h"

#include <cmath>

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/drag_cut.h"
#include "game/shared/interface/int_button_recharge.h"
#include "game/shared/interface/interface.h"

namespace game {

// Looked up on each use and possibly null, so callers test it first.
RechargeButton* RechargeButtonLook::Logic() const { return Mod<RechargeButton>(Root()); }

void RechargeButtonLook::Init() {
  SetConstants({.DIRECTION = 0});
  const std::string button = Obj("button");
  O(button).SetHandler(rt::InputEvent::Press, SafeHandler([this](const rt::Pointer&) {
                         // As any heads-up button: a piece carried by another finger goes home first.
                         CutDrag(R());
                         // The logic hears of the press before the sound plays; the sound does not
                         // depend on the logic being there.
                         if (RechargeButton* logic = Logic()) logic->MouseDown();
                         if (common* c = Common()) c->Cmn_().PlayAudio("snd", common_impl::kClickSound);
                       }));
  O(button).SetHandler(rt::InputEvent::Enter, SafeHandler([this](const rt::Pointer&) { MouseEnterAnim(); }));
  O(button).SetHandler(rt::InputEvent::Leave, SafeHandler([this](const rt::Pointer&) { MouseLeaveAnim(); }));
}

void RechargeButtonLook::Switch(const std::string& object, bool on) {
  // An object the scene lacks is passed over, so a button may come without some of these parts.
  if (R().scene().Exists(object)) O(object).SetVisible(on).SetActive(on);
}

void RechargeButtonLook::Fade(const std::string& event_id, double from, double to) {
  // The fade starts at the given alpha, whatever the root shows now, and its end hands event_id to
  // the logic.
  O(Root()).Animate(rt::Prop::Alpha, {{0, 3, {from}}, {SHOW_ANIM_TIME, 3, {to}}}, Safe([this, event_id] {
                      if (RechargeButton* logic = Logic()) logic->EventAnimEnd(event_id);
                    }));
}

void RechargeButtonLook::ShowAnim(const std::string& event_id) { Fade(event_id, 0, 1); }

void RechargeButtonLook::HideAnim(const std::string& event_id) { Fade(event_id, 1, 0); }

void RechargeButtonLook::StopRecharge() {
  const std::string step = "tmr_int_button_" + kind_ + "_reload_anim";
  if (R().scene().Exists(step)) O(step).TimerStop();
  if (R().scene().Exists(Vid("reload_begin"))) R().clock().VideoStop(Vid("reload_begin"));
}

void RechargeButtonLook::ChangeToStatic() {
  StopRecharge();
  Switch(Obj("reload"), false);
  Switch(Obj("static"), true);
}

void RechargeButtonLook::ChangeToReload(bool is_begin) {
  Switch(Obj("static"), false);
  Switch(Obj("reload"), true);
  // Ends an earlier recharge first; its timer would otherwise bring up the video while the start
  // clip plays.
  StopRecharge();
  if (!is_begin) {
    ReloadAnim(true);
    return;
  }
  Switch(Vid("reload"), false);
  Switch(Vid("reload_begin"), true);
  // The end of the clip starts the video, and ReloadAnim(true) then hides the clip.
  R().clock().VideoPlay(Vid("reload_begin"), false, Safe([this] { ReloadAnim(true); }));
}

void RechargeButtonLook::ReloadAnim(bool is_first) {
  RechargeButton* logic = Logic();
  if (!logic) return;
  if (is_first) Switch(Vid("reload_begin"), false);
  // With 60 s in full and 45 s left, 15 * 2700 / 60 gives frame 675. A full time of zero or less
  // goes straight to frame 2700, which also avoids the division.
  const double full = logic->GetTimeFull();
  const double remain = logic->GetTimeRemain();
  // The elapsed share times the frame count; the bias keeps exact quotients on their frame.
  const int frame = full > 0 ? static_cast<int>(std::floor((full - remain) * RELOAD_ANIM_FRAME_COUNT / full + 1e-9))
                             : RELOAD_ANIM_FRAME_COUNT;
  Switch(Vid("reload"), true);
  R().clock().VideoSetFrame(Vid("reload"), frame);
  // The chain of timers ends here; the change to the ready look is not made by this method.
  if (frame >= RELOAD_ANIM_FRAME_COUNT) return;
  const std::string step = "tmr_int_button_" + kind_ + "_reload_anim";
  // Each step sets the timer for one more. The frame comes from the remaining time and not from a
  // count, so a late step skips frames instead of falling behind.
  O(step).OnEnd(Safe([this] { ReloadAnim(false); }));
  O(step).TimerStart(logic->GetTimeMin());
}

void RechargeButtonLook::SetHardcore(bool is_hardcore) {
  (void)is_hardcore;
  const rt::Value& state = R().State();
  const int mode = rt::ReadInt(rt::At(state, "gamemode")).value_or(0);
  const char* sw = kind_ == "hint" ? "use_hint" : "use_skip";
  // Mode 2 turns the button off outright; mode 3 asks the custom switch, where a missing value
  // counts as 1, on. With use_skip at 0 and no use_hint, the skip button shows the hardcore face
  // and the hint button the active one.
  const bool off = mode == 2 || (mode == 3 && rt::Num(rt::At(rt::At(state, "custom_gamemode"), sw), 1) == 0);
  Switch(Obj("active"), !off);
  Switch(Obj("hardcore"), off);
}

void RechargeButtonLook::MouseEnterAnim() {
  if (hover_pc_only_ && R().device().IsMobile()) return;
  if (interface* ui = Mod<interface>("interface"))
    ui->ButtonMouseEnterAnim(Obj("button"), "", "spr_int_button_guide_" + kind_ + "_button_focus");
}

void RechargeButtonLook::MouseLeaveAnim() {
  if (hover_pc_only_ && R().device().IsMobile()) return;
  if (interface* ui = Mod<interface>("interface"))
    ui->ButtonMouseLeaveAnim(Obj("button"), "", "spr_int_button_guide_" + kind_ + "_button_focus");
}

}  // namespace game
