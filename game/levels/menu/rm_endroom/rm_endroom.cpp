/*
 * Shows a closing picture and takes the interface away meanwhile: PreOpen and PreClose call the
 * same ShowInterface with false and true, so what the one switches off the other switches on
 * again. Exit picks its way by whether the menu level is already running.
 */
#include "game/levels/menu/rm_endroom/rm_endroom.h"

#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

namespace {
// The widgets the room hides; the toasts only lose their input.
constexpr const char* kHidden[] = {InterfaceWidget_Inventory, InterfaceWidget_BtnHint, InterfaceWidget_BtnGuide,
                                   InterfaceWidget_BtnMap, InterfaceWidget_BtnMenu};
}  // namespace

void rm_endroom::Bind(rt::Bindings& b) {
  b.Add("Exit", &rm_endroom::Exit);
  b.Add("MouseEnterBack", &rm_endroom::MouseEnterBack);
  b.Add("MouseLeaveBack", &rm_endroom::MouseLeaveBack);
}

void rm_endroom::PreOpen() {
  cmn().StopAllEnv();
  ShowInterface(false);
}

void rm_endroom::PreClose() { ShowInterface(true); }

void rm_endroom::ShowInterface(bool on) {
  if (auto* ui = Mod<interface>("interface")) {
    ui->WidgetSetInput(InterfaceWidget_Achiev, on);
    for (const char* id : kHidden) ui->WidgetSetInput(id, on);
    for (const char* id : kHidden) ui->WidgetSetVisible(id, on, true);
  }
  // The bar itself at once, not only its root's fade.
  if (R().scene().Exists(kInventory)) O(kInventory).SetInput(on).SetAlpha(on ? 1 : 0);
}

void rm_endroom::Exit() {
  if (cmn().is_inmenunow) {
    // The menu level is already loaded, so a room switch is enough; from a chapter the whole level
    // has to change.
    if (auto* r = Mod<room>("room")) r->Switch("rm_menu");
    return;
  }
  cmn().LevelSwitch("menu", "game");
}

void rm_endroom::MouseEnterBack() {
  rt::Obj focus = O(kExitFocus);
  // Starts from the present alpha, so a pointer returning in the middle of a fade causes no jump.
  focus.Animate(rt::Prop::Alpha, {{0, 0, {focus.Alpha()}}, {kHoverTime, 0, {1}}});
  if (auto* c = Common()) c->SetCursor("CURSOR_HAND");
}

void rm_endroom::MouseLeaveBack() {
  rt::Obj focus = O(kExitFocus);
  focus.Animate(rt::Prop::Alpha, {{0, 0, {focus.Alpha()}}, {kHoverTime, 0, {0}}});
  if (auto* c = Common()) c->SetCursor("CURSOR_DEFAULT");
}

}  // namespace game
