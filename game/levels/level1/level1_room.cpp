#include "game/levels/level1/level1_room.h"

#include <cmath>

#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"

namespace game {

void level1_room::MorphStatuette(int n) {
  const std::string first = "spr_col_" + std::to_string(n) + "_1", second = "spr_col_" + std::to_string(n) + "_2";
  if (!Exists(first) || !Exists(second)) return;
  O(first).StopAnim(rt::Prop::Alpha).SetAlpha(1);
  O(second).StopAnim(rt::Prop::Alpha).SetAlpha(0);
  // 5 s of the first look, 0.3 s cross-fade, the second until 5 s after it began, 0.3 s back.
  O(second).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {5, 0, {0}}, {5.3, 0, {1}}, {10, 0, {1}}, {10.3, 0, {0}}});
  O(first).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {5, 0, {1}}, {5.3, 0, {0}}, {10, 0, {0}}, {10.3, 0, {1}}},
                   Safe([this, n] {
                     if (cmn().IsCollectableAvailible(n)) MorphStatuette(n);
                   }));
}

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
}

}  // namespace game
