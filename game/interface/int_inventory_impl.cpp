/*
 * Wires the arrows and the background to the inventory bar and moves the whole look along y
 * between its open, closed and task header heights. Pointer events go out to whatever bar Bar()
 * finds, while the animation methods take an event id and report its end once the move is over.
 * Slide serves both showing and hiding, and shares sliding_ with FairyPlay so that the fairy keeps
 * looping as long as the bar moves.
 */
#include "game/interface/int_inventory_impl.h"

#include "game/interface/int_taskheader_inventory_impl.h"
#include "game/shared/interface/interface.h"
#include "runtime/missing.h"

namespace game {

void int_inventory_impl::Init() {
  ITEM_POSITION_OFFSET = 100;
  // The row is straight, and the items keep their scale in the closed bar.
  ITEM_POSITION_Y_OFFSET.assign(7, 0);
  ITEM_SCALE = 0.7;
  ITEM_SCALE_HIDE = ITEM_SCALE;
  ITEM_MOVE_ANIM_TIME = 0.3;
  DONT_DELETE_ITEMS = true;
  sliding_ = false;
  // Puts the look at its closed height without an animation, so no end is reported for it.
  O(kLook).SetY(HIDE_POS_Y);
  for (const std::string side : {"left", "right"}) {
    const std::string arrow = "obj_int_inventory_btn_" + side;
    O(arrow).SetHandler(rt::InputEvent::Press, SafeHandler([this, side](const rt::Pointer&) {
                          // The bar is looked up at the press, not kept from Init; a press without
                          // a bar does nothing.
                          if (int_inventory* bar = Bar()) bar->ArrowClick(side);
                        }));
    O(arrow).SetHandler(rt::InputEvent::Enter, SafeHandler([this, arrow](const rt::Pointer&) {
                          if (auto* ui = Mod<interface>("interface")) ui->ButtonMouseEnterAnim(arrow);
                          // An arrow opens and closes the bar as the background does, so hovering
                          // an arrow counts as being on the bar.
                          if (int_inventory* bar = Bar()) bar->Show(true);
                        }));
    O(arrow).SetHandler(rt::InputEvent::Leave, SafeHandler([this, arrow](const rt::Pointer&) {
                          if (auto* ui = Mod<interface>("interface")) ui->ButtonMouseLeaveAnim(arrow);
                          if (int_inventory* bar = Bar()) bar->Hide(false);
                        }));
  }
  O(int_inventory::kBack).SetHandler(rt::InputEvent::Enter, SafeHandler([this](const rt::Pointer&) {
                                       if (int_inventory* bar = Bar()) bar->Show(true);
                                     }));
  O(int_inventory::kBack).SetHandler(rt::InputEvent::Leave, SafeHandler([this](const rt::Pointer&) {
                                       if (int_inventory* bar = Bar()) bar->Hide(false);
                                     }));
}

void int_inventory_impl::FairyPlay() {
  if (!R().scene().Exists(kFairy)) {
    rt::TraceMissing(R(), kFairy, "[ int_inventory_impl ] no fairy to play");
    return;
  }
  O(kFairy).SetActive(true);
  // Each end of the left fairy starts both again while the bar slides; the first end after the
  // slide puts the fairy away.
  R().clock().PlaySequence(kFairyLeft, "DoAnim", false, Safe([this] {
                             if (sliding_) FairyPlay();
                             else if (R().scene().Exists(kFairy)) O(kFairy).SetActive(false);
                           }));
  R().clock().PlaySequence(kFairyRight, "DoAnim", false);
}

void int_inventory_impl::Slide(double to, int kind, const std::string& event_id) {
  // Set before FairyPlay, because the end of the left sequence reads it to choose between another
  // round and putting the fairy away.
  sliding_ = true;
  FairyPlay();
  rt::Callback end = EndOf(event_id);
  // Starts from the present y, so a slide that turns round at 740 goes on from there without a
  // jump, though it still takes the full SHOW_ANIM_TIME.
  O(kLook).Animate(rt::Prop::Y, {{0, kind, {O(kLook).Y()}}, {SHOW_ANIM_TIME, kind, {to}}}, Safe([this, end] {
                     sliding_ = false;
                     end();
                   }));
}

void int_inventory_impl::ForceShow() { O(kLook).StopAnim(rt::Prop::Y).SetY(SHOW_POS_Y); }

void int_inventory_impl::ShowAnim(const std::string& event_id) { Slide(SHOW_POS_Y, 2, event_id); }

void int_inventory_impl::HideAnim(const std::string& event_id) { Slide(HIDE_POS_Y, 1, event_id); }

void int_inventory_impl::TaskHeaderShowAnim(const std::string& event_id) {
  rt::Callback end = EndOf(event_id);
  O(kLook).Animate(rt::Prop::Y, {{0, 0, {O(kLook).Y()}}, {SHOW_ANIM_TIME, 1, {TASKHEADER_POS_Y}}}, Safe([this, end] {
                     // Switched off only once it is down at 830, and before the end is reported.
                     O(kLook).SetVisible(false).SetInput(false);
                     end();
                   }));
}

void int_inventory_impl::TaskHeaderHideAnim(const std::string& event_id) {
  // Undoes the switching off before the move starts, so the rise from 830 to 778 can be seen. The
  // bar ends closed, not open.
  if (!AchievementsJumpUnderway(*this)) O(kLook).SetVisible(true).SetInput(true);
  O(kLook).Animate(rt::Prop::Y, {{0, 0, {O(kLook).Y()}}, {SHOW_ANIM_TIME, 2, {HIDE_POS_Y}}},
                   TaskHeaderHideEnd(event_id));
}

void int_inventory_impl::ItemMoveAnim(const std::string& hub, int move_type, double x, double y,
                                      const std::string& event_id) {
  MoveHub(hub, move_type, x, y, false, event_id);  // the row is straight
}

}  // namespace game
