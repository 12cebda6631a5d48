#pragma once
// The chapters' look of the inventory bar (module `int_inventory_impl`, file
// "int_taskheader_inventory_impl"): the bar slides between its open and closed heights, its items
// bend upwards towards the middle slot, and in the task-header mode it sinks below the field and
// rises unseen to the header's height, timed with the task header's own slides.
#include <string>

#include "game/shared/interface/int_inventory.h"

namespace game {

class int_taskheader_inventory_impl : public InventoryLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_taskheader_inventory_impl";
  static constexpr const char* kHeader = "spr_int_inventory_header";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";

  static constexpr double SHOW_ANIM_TIME = 0.6;
  static constexpr double SHOW_POS_Y = 646;
  static constexpr double SHOW_TASKHEADER_POS_Y = 596;
  static constexpr double HIDE_POS_Y = 695;
  static constexpr double ARROW_ANIM_TIME = 0.3;

  // Copied from the task header's look when the look starts.
  double TASKHEADER_MOVE_ANIM_TIME_BEG = 0.6;
  double TASKHEADER_MOVE_ANIM_TIME_END = 1.2;
  double TASKHEADER_MOVE_ANIM_POS_Y_TOP = SHOW_TASKHEADER_POS_Y;
  double TASKHEADER_MOVE_ANIM_POS_Y_BOT = 830;

  void Init() override;
  void ForceShow() override;
  void ShowAnim(const std::string& event_id) override;
  void HideAnim(const std::string& event_id) override;
  void TaskHeaderShowAnim(const std::string& event_id) override;
  void TaskHeaderHideAnim(const std::string& event_id) override;
  void ItemMoveAnim(const std::string& hub, int move_type, double x, double y, const std::string& event_id) override;
  void ItemMouseLeaveAnim(const std::string& holder, const std::string& event_id) override;

 private:
  void ScaleItems(double to);
  void SetShown(bool on);
};

// Shared by both looks: whether a jump to the achievements or collectables room is under way.
bool AchievementsJumpUnderway(const GameModule& m);

}  // namespace game
