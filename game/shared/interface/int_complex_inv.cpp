/*
 * Shows one complex item in a window whose state runs hidden, showing, shown, hiding and back to
 * hidden. Show, Hide and EventAnimEnd each act only in the state they expect, so a call or
 * animation end out of turn changes nothing.
 */
#include "game/shared/interface/int_complex_inv.h"

#include "game/shared/interface/interface.h"

namespace game {

namespace {
constexpr const char* kShort = "complex_inv";
}

void int_complex_inv::Init(double pos_z) {
  if (interface* ui = Ui()) ui->LoadImplementation(kShort);
  O(kRoot).Attach(rt::Scene::kInterface);
  O(kRoot).SetZ(pos_z);
  state = "hidden";
  current_object.clear();
}

void int_complex_inv::Show(const std::string& inv_obj) {
  // A second item is refused until the first window has fully closed, because current_object must
  // keep naming the attached item for the detach.
  if (state != "hidden") return;
  if (!R().scene().Exists(inv_obj)) {
    R().trace().Warn("int_complex_inv: no complex item '" + inv_obj + "'");
    return;
  }
  current_object = inv_obj;
  O(kRoot).SetInput(false).SetActive(true).SetVisible(true).SetAlpha(0);
  O(inv_obj).SetPos(0, 0).Attach(kLook);
  if (auto* look = Mod<WidgetImpl>(kLook)) look->ShowAnim("show");
  state = "showing";
}

void int_complex_inv::Hide() {
  // A Hide during the show animation is dropped, not queued.
  if (state != "shown") return;
  O(kRoot).SetInput(false);
  // The look runs the close handler while the window still counts as shown.
  if (auto* look = Mod<WidgetImpl>(kLook)) look->HideAnim("hide");
  state = "hiding";
}

void int_complex_inv::EventAnimEnd(const std::string& event_id) {
  if (event_id == "show" && state == "showing") {
    O(kRoot).SetInput(true);
    state = "shown";
  } else if (event_id == "hide" && state == "hiding") {
    O(kRoot).SetActive(false).SetVisible(false);
    // The item stays in existence and can be shown again.
    if (R().scene().Exists(current_object) && O(current_object).Parent() == kLook) O(current_object).Detach();
    state = "hidden";
  }
}

}  // namespace game
