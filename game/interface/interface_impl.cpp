/*
 * Keeps the screen-wide input blocker and passes on requests for the go-to-location dialog.
 * TopLockSet and TopLockOn work on the blocker's input flag and treat a missing blocker as off.
 * The dialog is added as a custom widget and then driven by bus commands alone.
 */
#include "game/interface/interface_impl.h"

#include "game/interface/int_dialog_hint.h"
#include "game/shared/interface/interface.h"

namespace game {

void interface_impl::Init() {
  // The blocker is declared by the scene data; a fresh level always starts with it off.
  if (!R().scene().Exists(kTopLock)) R().scene().Create(kTopLock, InterfaceWidget_Top_Name, rt::Kind::Plain);
  // Applied to a declared blocker as well as a new one, so both start with the same parent, depth
  // and rectangle.
  O(kTopLock)
      .Attach(InterfaceWidget_Top_Name)
      .SetZ(kTopLockZ)
      .SetInputRect({-171, 0, 4000, 3768})
      .SetFillsScreen(true)
      .SetInput(false);
}

void interface_impl::DialogHintAdd(std::optional<double> pos_z) {
  if (auto* ui = Mod<interface>("interface"))
    ui->CustomWidgetAdd(InterfaceWidget_DialogHint, int_dialog_hint::kPath, int_dialog_hint::kRoot, pos_z);
}

void interface_impl::DialogHintShow(const std::string& dlg_room) {
  R().bus().Send(Command_DialogHint_Show, {{"room", dlg_room}});
}

void interface_impl::DialogHintHide() { R().bus().Send(Command_DialogHint_Hide); }

void interface_impl::TopLockSet(bool input) {
  if (R().scene().Exists(kTopLock)) O(kTopLock).SetInput(input);
}

bool interface_impl::TopLockOn() const { return R().scene().Exists(kTopLock) && O(kTopLock).Input(); }

}  // namespace game
