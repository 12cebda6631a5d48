/*
 * Takes the window round one cycle: Hidden, Growing, Shown, Shrinking and back to Hidden. Show
 * starts it, the end of "show" arms the exit area, a press starts the shrink and sends the event,
 * and the end of "hide" switches the window off. Each step checks the phase, so a call out of turn
 * does nothing.
 */
#include "game/shared/interface/int_dialog_ho.h"

#include "game/interface/int_dialog_ho_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"

namespace game {

void int_dialog_ho::Init(double z) {
  if (interface* ui = Ui()) ui->LoadImplementation("dialog_ho");
  O(kRoot).Attach(rt::Scene::kInterface);
  O(kRoot).SetZ(z);
  event_anim_end.clear();
  item_.reset();
  phase_ = Phase::Hidden;
}

void int_dialog_ho::Show(const std::string& won_picture) {
  if (phase_ != Phase::Hidden) return;
  // Stays set after the close; only Init clears it, so WonItem keeps naming the last item.
  item_ = won_picture;
  // Without input of its own, the item takes no presses inside the window.
  O(won_picture).Attach(kHolder).SetActive(true).SetVisible(true).SetInput(false).SetPos(0, 0);
  O(kRoot).SetActive(true).SetVisible(true).SetInput(true);
  O(kLook).SetActive(true).SetVisible(true).SetInput(false);
  phase_ = Phase::Growing;
  event_anim_end["show"] = rt::Value::object();
  if (auto* look = Mod<int_dialog_ho_impl>(kLook)) look->ShowAnim("show");
}

void int_dialog_ho::MouseDown() {
  if (phase_ != Phase::Shown) return;
  O(kExit).ClearHandler(rt::InputEvent::Press);
  O(kLook).SetInput(false);
  // Set before the event goes out, so a second press, or a Show called by a receiver, is ignored.
  phase_ = Phase::Shrinking;
  event_anim_end["hide"] = rt::Value::object();
  if (auto* look = Mod<int_dialog_ho_impl>(kLook)) look->HideAnim("hide");
  // Delivered at once: the win step and the room switch run while the window shrinks.
  R().bus().Send(ev::Event_DialogHo_Hide, rt::Value::object());
}

void int_dialog_ho::EventAnimEnd(const std::string& event_id) {
  if (!event_anim_end.erase(event_id)) return;
  if (event_id == "show" && phase_ == Phase::Growing) {
    O(kExit).SetHandler(rt::InputEvent::Press, SafeHandler([this](const rt::Pointer&) { MouseDown(); }));
    O(kLook).SetInput(true);
    phase_ = Phase::Shown;
  } else if (event_id == "hide" && phase_ == Phase::Shrinking) {
    // The won item stays attached: the scene's win step flies it from here.
    O(kLook).SetActive(false).SetVisible(false);
    O(kRoot).SetActive(false).SetVisible(false).SetInput(false);
    phase_ = Phase::Hidden;
  }
}

}  // namespace game
