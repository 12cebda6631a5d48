/*
 * Keeps one of the header's two tabs lit and slides the header up and down. The handlers set in
 * Init work with short tab names from TabOf, and active holds the lit tab, which hovering leaves
 * alone. A show and a hide both last 1.2 and move during one half only: a show waits and then
 * rises, a hide sinks and then waits. The widget hears of the end through EventAnimEnd.
 */
#include "game/interface/int_taskheader_impl.h"

#include "game/levels/common/common_impl.h"
#include "game/shared/interface/int_taskheader.h"
#include "game/shared/interface/interface.h"

namespace game {

namespace {
int_taskheader* Header(const GameModule& look) { return look.Mod<int_taskheader>(int_taskheader::kRoot); }
}  // namespace

void int_taskheader_impl::Init() {
  SetConstants({.DIRECTION = 0});
  // With no active tab both react to hovering until the first Activate.
  active.clear();
  for (const char* tab : {kTabInventory, kTabTaskPanel}) {
    const std::string name = TabOf(tab);
    O(tab).SetHandler(rt::InputEvent::Press, SafeHandler([this, name](const rt::Pointer&) {
                        if (int_taskheader* h = Header(*this)) h->MouseDown(name);
                      }));
    O(tab).SetHandler(rt::InputEvent::Enter, SafeHandler([this, name](const rt::Pointer&) { TabEnter(name); }));
    O(tab).SetHandler(rt::InputEvent::Leave, SafeHandler([this, name](const rt::Pointer&) { TabLeave(name); }));
  }
}

std::string int_taskheader_impl::TabOf(const std::string& object) {
  // Any name but the inventory's counts as the task panel; Init passes just these two.
  return object == kTabInventory ? "inventory" : "taskpanel";
}

void int_taskheader_impl::TabEnter(const std::string& tab) {
  if (tab == active) return;
  if (interface* ui = Mod<interface>("interface")) ui->ButtonMouseEnterAnim("obj_int_taskheader_" + tab);
}

void int_taskheader_impl::TabLeave(const std::string& tab) {
  // The chosen tab must stay lit when the pointer leaves it.
  if (tab == active) return;
  if (interface* ui = Mod<interface>("interface")) ui->ButtonMouseLeaveAnim("obj_int_taskheader_" + tab);
}

void int_taskheader_impl::Activate(const std::string& tab, const std::string& other) {
  const std::string focus = "spr_int_taskheader_" + tab + "_focus";
  // A hover fade still running would pull the glow away from full, so it is stopped first.
  if (R().scene().Exists(focus)) O(focus).StopAnim(rt::Prop::Alpha).SetAlpha(1);
  // This must come before TabLeave: in a switch from inventory to taskpanel, active would still be
  // "inventory", and TabLeave would return early and leave the old tab lit.
  active = tab;
  TabLeave(other);
}

void int_taskheader_impl::InventoryActivateAnim() { Activate("inventory", "taskpanel"); }

void int_taskheader_impl::TaskPanelActivateAnim() { Activate("taskpanel", "inventory"); }

void int_taskheader_impl::ShowAnim(const std::string& event_id) {
  // Every show begins with the task panel chosen, whichever tab was active before.
  TaskPanelActivateAnim();
  auto* impl = Mod<common_impl>("common_impl");
  // In Japanese the first task line gets its own font size.
  if (impl && impl->Port().ios_lang() == "ja" && R().scene().Exists(kFirstTaskLine)) O(kFirstTaskLine).SetFontSize(20);
  // The header is held at 830 until 0.6 and reaches 646 at 1.2.
  O(kLook).Animate(rt::Prop::Y,
                   {{0, 0, {MOVE_ANIM_POS_Y_BOT}},
                    {MOVE_ANIM_TIME_BEG, 0, {MOVE_ANIM_POS_Y_BOT}},
                    {MOVE_ANIM_TIME_END, 2, {MOVE_ANIM_POS_Y_TOP}}},
                   Safe([this, event_id] {
                     if (int_taskheader* h = Header(*this)) h->EventAnimEnd(event_id);
                   }));
}

void int_taskheader_impl::HideAnim(const std::string& event_id) {
  // The start is the present height, so a hide that overtakes a show does not jump. The header is
  // down at 0.6, but the event comes at 1.2, after the second stretch.
  O(kLook).Animate(rt::Prop::Y,
                   {{0, 0, {O(kLook).Y()}},
                    {MOVE_ANIM_TIME_BEG, 1, {MOVE_ANIM_POS_Y_BOT}},
                    {MOVE_ANIM_TIME_END, 0, {MOVE_ANIM_POS_Y_BOT}}},
                   Safe([this, event_id] {
                     if (int_taskheader* h = Header(*this)) h->EventAnimEnd(event_id);
                   }));
}

}  // namespace game
