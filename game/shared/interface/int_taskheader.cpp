/*
 * Moves the tab strip between the states "hide", "show" and "hiding" and keeps the task panel, the
 * inventory bar and the bar's input in step with the chosen tab. Show and Hide set the state at
 * once and register an end event; EventAnimEnd then does what has to wait for the animation. Both
 * return to the tasks tab first, so a new show does not inherit the inventory tab.
 */
#include "game/shared/interface/int_taskheader.h"

#include "game/interface/int_taskheader_impl.h"
#include "game/shared/interface/interface.h"

namespace game {

namespace {
constexpr const char* kShort = "taskheader";
}

void int_taskheader::Init(double pos_z) {
  if (interface* ui = Ui()) ui->LoadImplementation(kShort);
  O(kRoot).Attach(rt::Scene::kInterface);
  O(kRoot).SetZ(pos_z);
  SubscribeScreenChange(kShort);
  m_state = "hide";
  is_task = true;
  event_anim_end.clear();
}

void int_taskheader::Destroy() { UnsubscribeAll(); }

void int_taskheader::ToInventoryTab() {
  // The commands go out only on a real change of tab, so the pairs sent here and in ToTaskTab
  // alternate: two presses on inventory in a row send one pair.
  if (!is_task) return;
  is_task = false;
  R().bus().Send(Command_TaskPanel_DecreaseZ);
  R().bus().Send(Command_Inventory_IncreaseZ);
}

void int_taskheader::ToTaskTab() {
  if (is_task) return;
  is_task = true;
  R().bus().Send(Command_TaskPanel_IncreaseZ);
  R().bus().Send(Command_Inventory_DecreaseZ);
}

void int_taskheader::SetBarInput(bool on) {
  if (interface* ui = Ui()) ui->WidgetSetInput(InterfaceWidget_Inventory, on);
}

void int_taskheader::MouseDown(const std::string& tab) {
  if (m_state != "show") return;
  auto* look = Mod<int_taskheader_impl>(int_taskheader_impl::kLook);
  if (tab == "inventory") {
    ToInventoryTab();
    SetBarInput(true);
    if (look) look->InventoryActivateAnim();
  } else if (tab == "taskpanel") {
    ToTaskTab();
    SetBarInput(false);
    if (look) look->TaskPanelActivateAnim();
  }
}

void int_taskheader::Show() {
  if (m_state == "show") return;
  ToTaskTab();
  m_state = "show";
  SetBarInput(false);
  O(kRoot).SetActive(true).SetVisible(true);
  // A hide overtaken by this show may still report its end. With its entry gone, EventAnimEnd
  // drops it and the rising header is not switched off.
  event_anim_end.erase("hide");
  event_anim_end["show"] = rt::Value::object();
  if (auto* look = Mod<int_taskheader_impl>(int_taskheader_impl::kLook)) look->ShowAnim("show");
}

void int_taskheader::Hide() {
  if (m_state == "hiding") return;
  ToTaskTab();
  m_state = "hiding";
  SetBarInput(false);
  // Presses stop before the header moves; the end of a later show turns them on again.
  O(kRoot).SetInput(false);
  event_anim_end.erase("show");
  event_anim_end["hide"] = rt::Value::object();
  if (auto* look = Mod<int_taskheader_impl>(int_taskheader_impl::kLook)) look->HideAnim("hide");
}

void int_taskheader::EventAnimEnd(const std::string& event_id) {
  // An end whose request a later one overtook changes nothing.
  if (!event_anim_end.erase(event_id)) return;
  if (event_id == "show") {
    O(kRoot).SetInput(true);
  } else if (event_id == "hide" && m_state == "hiding") {
    m_state = "hide";
    ToTaskTab();
    SetBarInput(true);
    O(kRoot).SetActive(false).SetVisible(false);
  }
}

}  // namespace game
