/*
 * Moves the inventory bar, both when it opens and closes by itself and when it changes places with
 * the task header. ShowAnim and HideAnim slide the bar and scale its items in step.
 * TaskHeaderShowAnim and TaskHeaderHideAnim each chain two slides that meet at the low point,
 * where the bar is made invisible or visible again. Init copies the header's times and low point,
 * so the two looks keep the same beat.
 */
#include "game/interface/int_taskheader_inventory_impl.h"

#include "game/interface/int_taskheader_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"

namespace game {

namespace {
const double kItemOffsets[] = {2, -5, -9, -11, -9, -5, 2};
}

bool AchievementsJumpUnderway(const GameModule& m) {
  auto* impl = m.Mod<common_impl>("common_impl");
  // Without common_impl no jump counts as under way.
  return impl && impl->go_acievements;
}

void int_taskheader_inventory_impl::Init() {
  SetConstants({.DIRECTION = 0});
  ITEM_POSITION_OFFSET = 82;
  ITEM_POSITION_Y_OFFSET.assign(std::begin(kItemOffsets), std::end(kItemOffsets));
  ITEM_SCALE = 0.7;
  ITEM_SCALE_HIDE = 0;
  ITEM_MOVE_ANIM_TIME = 0.3;
  DONT_DELETE_ITEMS = false;
  // The header's look has to be loaded before this runs; otherwise these three fields keep the
  // values they already had.
  if (Mod<int_taskheader_impl>(int_taskheader_impl::kLook)) {
    TASKHEADER_MOVE_ANIM_TIME_BEG = int_taskheader_impl::MOVE_ANIM_TIME_BEG;
    TASKHEADER_MOVE_ANIM_TIME_END = int_taskheader_impl::MOVE_ANIM_TIME_END;
    TASKHEADER_MOVE_ANIM_POS_Y_BOT = int_taskheader_impl::MOVE_ANIM_POS_Y_BOT;
  }
  TASKHEADER_MOVE_ANIM_POS_Y_TOP = SHOW_TASKHEADER_POS_Y;

  for (const std::string side : {"left", "right"}) {
    const std::string arrow = "obj_int_inventory_btn_" + side;
    O(arrow).SetHandler(rt::InputEvent::Release, SafeHandler([this, side](const rt::Pointer&) {
                          if (int_inventory* bar = Bar()) bar->ArrowClick(side);
                          cmn().PlayAudio("snd", kClickSound);
                        }));
    O(arrow).SetHandler(rt::InputEvent::Enter, SafeHandler([this, arrow](const rt::Pointer&) {
                          if (auto* ui = Mod<interface>("interface")) ui->ButtonMouseEnterAnim(arrow);
                          // An arrow counts as part of the bar: entering it asks the bar to show,
                          // leaving it asks the bar to hide.
                          if (int_inventory* bar = Bar()) bar->Show(true);
                        }));
    O(arrow).SetHandler(rt::InputEvent::Leave, SafeHandler([this, arrow](const rt::Pointer&) {
                          if (auto* ui = Mod<interface>("interface")) ui->ButtonMouseLeaveAnim(arrow);
                          if (int_inventory* bar = Bar()) bar->Hide(false);
                        }));
  }
  // Leaving the background does not ask the bar to close.
  for (const char* part : {int_inventory::kBack, kHeader}) {
    O(part).SetHandler(rt::InputEvent::Enter, SafeHandler([this](const rt::Pointer&) {
                         if (int_inventory* bar = Bar()) bar->Show(true);
                       }));
  }
}

void int_taskheader_inventory_impl::ScaleItems(double to) {
  int_inventory* bar = Bar();
  if (!bar) return;
  for (const auto& slot : bar->GetInvObjects()) {
    const std::string holder = int_inventory::Holder(slot.name);
    if (!R().scene().Exists(holder)) continue;
    // Scaling starts from the present size, so items caught halfway turn round without a jump. It
    // lasts as long as the bar's own slide, and both finish together.
    const rt::Vec2 s = O(holder).Scale();
    O(holder).Animate(rt::Prop::Scale, {{0, 3, {s.x, s.y}}, {SHOW_ANIM_TIME, 3, {to, to}}});
  }
}

void int_taskheader_inventory_impl::SetShown(bool on) {
  // Only showing is refused during the jump; hiding goes through regardless.
  if (on && AchievementsJumpUnderway(*this)) return;
  O(kLook).SetVisible(on).SetInput(on);
}

// Puts the bar at its open height at once. A running slide is stopped first, as it would move the
// bar away again; visibility and item scale stay as they are.
void int_taskheader_inventory_impl::ForceShow() { O(kLook).StopAnim(rt::Prop::Y).SetY(SHOW_POS_Y); }

void int_taskheader_inventory_impl::ShowAnim(const std::string& event_id) {
  // SetShown may refuse, but the slide below starts all the same, with its end callback.
  if (!O(kLook).Visible()) SetShown(true);
  ScaleItems(ITEM_SCALE);
  O(kLook).Animate(rt::Prop::Y, {{0, 2, {O(kLook).Y()}}, {SHOW_ANIM_TIME, 2, {SHOW_POS_Y}}}, EndOf(event_id));
}

void int_taskheader_inventory_impl::HideAnim(const std::string& event_id) {
  ScaleItems(ITEM_SCALE_HIDE);
  // The bar takes the same time to close as to open and stays visible at its closed height.
  O(kLook).Animate(rt::Prop::Y, {{0, 1, {O(kLook).Y()}}, {SHOW_ANIM_TIME, 1, {HIDE_POS_Y}}}, EndOf(event_id));
}

void int_taskheader_inventory_impl::TaskHeaderShowAnim(const std::string& event_id) {
  const double beg = TASKHEADER_MOVE_ANIM_TIME_BEG;
  // The end time counts from the start of the whole movement, so the second slide gets the
  // difference: 1.2 - 0.6 = 0.6 with the header's values.
  const double rise = TASKHEADER_MOVE_ANIM_TIME_END - beg;
  O(kLook).Animate(
      rt::Prop::Y, {{0, 0, {O(kLook).Y()}}, {beg, 1, {TASKHEADER_MOVE_ANIM_POS_Y_BOT}}}, Safe([this, event_id, rise] {
        // At the low point the bar disappears and stops taking input, then travels unseen to its
        // upper place. The event is tied to the second slide, so it comes after both.
        O(kLook).SetVisible(false).SetInput(false);
        O(kLook).Animate(rt::Prop::Y,
                         {{0, 0, {TASKHEADER_MOVE_ANIM_POS_Y_BOT}}, {rise, 2, {TASKHEADER_MOVE_ANIM_POS_Y_TOP}}},
                         EndOf(event_id));
      }));
}

void int_taskheader_inventory_impl::TaskHeaderHideAnim(const std::string& event_id) {
  const double beg = TASKHEADER_MOVE_ANIM_TIME_BEG;
  const double rise = TASKHEADER_MOVE_ANIM_TIME_END - beg;
  O(kLook).Animate(rt::Prop::Y, {{0, 0, {O(kLook).Y()}}, {beg, 1, {TASKHEADER_MOVE_ANIM_POS_Y_BOT}}},
                   Safe([this, event_id, rise] {
                     // The bar reappears at the low point, before it moves to its closed height.
                     // If SetShown refuses, the slide still runs, but unseen.
                     SetShown(true);
                     // The bar ends up closed, so its items must be at scale 0, as HideAnim leaves
                     // them.
                     ScaleItems(ITEM_SCALE_HIDE);
                     O(kLook).Animate(rt::Prop::Y, {{0, 0, {TASKHEADER_MOVE_ANIM_POS_Y_BOT}}, {rise, 1, {HIDE_POS_Y}}},
                                      TaskHeaderHideEnd(event_id));
                   }));
}

void int_taskheader_inventory_impl::ItemMoveAnim(const std::string& hub, int move_type, double x, double y,
                                                 const std::string& event_id) {
  MoveHub(hub, move_type, x, y, true, event_id);
}

void int_taskheader_inventory_impl::ItemMouseLeaveAnim(const std::string& holder, const std::string& event_id) {
  // Leaving an item asks the bar to close, as leaving an arrow does; the item's own reaction then
  // follows in the base class.
  if (int_inventory* bar = Bar()) bar->Hide(false);
  InventoryLook::ItemMouseLeaveAnim(holder, event_id);
}

}  // namespace game
