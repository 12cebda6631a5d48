/*
 * Slides a button between a place beyond the right edge and its resting place, and passes presses
 * and slide ends to the SlideButton logic. ShowAnim and HideAnim run the same path in opposite
 * directions through Slide, both shifted by Offset for the screen width. The object that moves is
 * the look, while events go to the module named int_button_ plus kind_.
 */
#include "game/interface/int_button_slide_impl.h"

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/drag_cut.h"
#include "game/shared/interface/int_button_slide.h"
#include "game/shared/interface/interface.h"

namespace game {

void SlideButtonLook::Init() {
  SetConstants({.DIRECTION = 1, .POSITION = POSITION});
  // As any heads-up button: a piece carried by another finger goes home first.
  O(Area()).SetHandler(rt::InputEvent::Press, SafeHandler([this](const rt::Pointer&) {
                         CutDrag(R());
                         LdMouseDown();
                       }));
  O(Area()).SetHandler(rt::InputEvent::Enter, SafeHandler([this](const rt::Pointer&) { MouseEnterAnim(); }));
  O(Area()).SetHandler(rt::InputEvent::Leave, SafeHandler([this](const rt::Pointer&) { MouseLeaveAnim(); }));
}

// At a width of 1366 this is 0.5 * (1366 - 1024) = 171, so the button slides in from 1272 to 1127;
// at 1024 it is 0.
double SlideButtonLook::Offset() const { return 0.5 * (R().display().app_w - interface::kFieldW); }

void SlideButtonLook::Slide(const std::string& event_id, double from, double to, int kind) {
  const std::string root = "int_button_" + kind_;
  O(Look()).Animate(rt::Prop::X, {{0, kind, {from}}, {MOVE_ANIM_TIME, kind, {to}}}, Safe([this, root, event_id] {
                      // The logic is looked up when the slide ends, not when it starts.
                      if (auto* logic = Mod<SlideButton>(root)) logic->EventAnimEnd(event_id);
                    }));
}

void SlideButtonLook::ShowAnim(const std::string& event_id) {
  const double w = Offset();
  Slide(event_id, w + MOVE_ANIM_POS_X_BEG, w + MOVE_ANIM_POS_X_END, 2);
}

void SlideButtonLook::HideAnim(const std::string& event_id) {
  const double w = Offset();
  Slide(event_id, w + MOVE_ANIM_POS_X_END, w + MOVE_ANIM_POS_X_BEG, 1);
}

void SlideButtonLook::LdMouseDown() {
  // The sound comes before the logic's MouseDown and plays even when the logic is missing.
  if (common* c = Common()) c->Cmn_().PlayAudio("snd", common_impl::kClickSound);
  if (auto* logic = Mod<SlideButton>("int_button_" + kind_)) logic->MouseDown();
}

void SlideButtonLook::MouseEnterAnim() {
  if (interface* ui = Mod<interface>("interface")) ui->ButtonMouseEnterAnim(Area());
}

void SlideButtonLook::MouseLeaveAnim() {
  if (interface* ui = Mod<interface>("interface")) ui->ButtonMouseLeaveAnim(Area());
}

}  // namespace game
