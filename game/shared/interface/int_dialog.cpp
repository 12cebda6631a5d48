/*
 * Sizes a frame to its text, then runs its fade in and out. Show and Hide each leave one pending
 * entry in event_anim_end before starting the look's animation of that name, and EventAnimEnd acts
 * only on an entry still there. Each call also erases the other's entry, so the latest call
 * decides how the dialog ends up.
 */
#include "game/shared/interface/int_dialog.h"

#include <algorithm>

#include "game/interface/int_dialog_impl.h"
#include "game/shared/interface/interface.h"

namespace game {

void int_dialog::Init(double z) {
  if (interface* ui = Ui()) ui->LoadImplementation("dialog");
  O(kRoot).Attach(rt::Scene::kInterface);
  O(kRoot).SetZ(z);
  event_anim_end.clear();
}

void int_dialog::Show(const std::string& text_id, double x, double y, const rt::Value& extended) {
  (void)extended;
  auto* look = Mod<int_dialog_impl>(kLook);
  if (!look) return;
  const LookConstants& grid = look->Constants();
  // The text has to be set before it is measured, as the frame's size is worked out from it.
  O(kText).SetStringId(text_id);
  const rt::Vec2 text = O(kText).DrawnSize();
  double w = text.x + grid.GRID_BORDER_W.value_or(0);
  // The lower limit is applied first. A text 300 wide with a border of 40 and limits of 200 and
  // 320 gives 340, then 320; the press area then runs from -160 to 160 about the root.
  w = std::min(std::max(w, look->MIN_W), look->MAX_W);
  double h = text.y + grid.GRID_BORDER_H.value_or(0);
  h = std::min(std::max(h, look->MIN_H), look->MAX_H);
  if (interface* ui = Ui()) {
    ui->FrameGridSet(kRoot, GridParams{w, h, grid.GRID_CORNER_W.value_or(0), grid.GRID_CORNER_H.value_or(0),
                                       grid.GRID_MID_W.value_or(0), grid.GRID_MID_H.value_or(0)});
  }
  // Input is on from the start: a press during the fade-in already closes the dialog.
  O(kRoot).SetActive(true).SetVisible(true).SetInput(true).SetInputRect({-w / 2, -h / 2, w, h}).SetPos(x, y);
  O(kLook).SetPos(0, 0);
  event_anim_end.erase("hide");
  event_anim_end["show"] = rt::Value::object();
  look->ShowAnim("show");
}

void int_dialog::Hide(const rt::Value& extended) {
  (void)extended;
  O(kRoot).SetInput(false);
  event_anim_end.erase("show");
  event_anim_end["hide"] = rt::Value::object();
  if (auto* look = Mod<int_dialog_impl>(kLook)) look->HideAnim("hide");
}

void int_dialog::EventAnimEnd(const std::string& event_id) {
  // An end whose entry the opposite call has erased stops here, so an overtaken fade-out cannot
  // switch off a dialog shown again.
  if (!event_anim_end.erase(event_id)) return;
  if (event_id == "show") {
    O(kRoot).SetInput(true).SetActive(true).SetVisible(true);
  } else if (event_id == "hide") {
    O(kRoot).SetActive(false).SetVisible(false).SetInput(false);
  }
}

}  // namespace game
