#pragma once
// The default look of the inventory bar (file "int_inventory_impl"), loaded when no task header
// is: a straight row of slots, arrows that act on press, a background that opens the bar on enter
// and closes it on leave, and a fairy that plays while the bar slides. Removed items are parked,
// not deleted.
#include <string>

#include "game/shared/interface/int_inventory.h"

namespace game {

class int_inventory_impl : public InventoryLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_inventory_impl";
  static constexpr const char* kFairy = "obj_int_inventory_fairy";
  static constexpr const char* kFairyLeft = "anm_int_inventory_fairy_left";
  static constexpr const char* kFairyRight = "anm_int_inventory_fairy_right";

  static constexpr double SHOW_ANIM_TIME = 0.6;
  static constexpr double SHOW_POS_Y = 705;
  static constexpr double HIDE_POS_Y = 778;
  // Where the bar waits while a hidden-object scene shows its panel: below the field.
  static constexpr double TASKHEADER_POS_Y = 830;

  void Init() override;
  void ForceShow() override;
  void ShowAnim(const std::string& event_id) override;
  void HideAnim(const std::string& event_id) override;
  void TaskHeaderShowAnim(const std::string& event_id) override;
  void TaskHeaderHideAnim(const std::string& event_id) override;
  // Moves the hub's x only; the row is straight.
  void ItemMoveAnim(const std::string& hub, int move_type, double x, double y, const std::string& event_id) override;

 private:
  void Slide(double to, int kind, const std::string& event_id);
  void FairyPlay();

  bool sliding_ = false;
};

}  // namespace game
