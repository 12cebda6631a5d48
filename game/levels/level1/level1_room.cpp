#include "game/levels/level1/level1_room.h"

#include <cmath>

#include "game/levels/common/common_impl.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"

namespace game {

void level1_room::InventoryTutorial(const std::string& tutor, const std::string& item) {
  const std::string slot = "hub_int_inventory_" + item.substr(4);
  if (Done(tutor) || !Exists(slot)) return;
  if (auto* ui = Mod<interface>("interface")) {
    ui->InventoryAutoHideSave();
    if (ui->InventoryAutoHideGet()) ui->InventoryAutoHideSet(false, true);
  }
  const int x = static_cast<int>(std::floor(O(slot).WorldPos().x));
  const std::string obj = "obj_tutorial_" + tutor;
  if (Exists(obj)) O(obj).SetX(-x);
  if (Exists(obj + "_1")) O(obj + "_1").SetPos(x, 726);
  cmn().TutorialShow(tutor, 0, x, 450, {{0, 160, 3.14}});
  // A game mode without tutorials marks the step done at once: no bubble waits to give the
  // player's auto-hide choice back.
  if (Done(tutor))
    if (auto* impl = Mod<common_impl>("common_impl")) impl->TutorialInventoryBack();
}

}  // namespace game
