#pragma once
// `int_taskheader_impl`: the look of the task header. Its slides are timed so that the inventory
// bar sinks first and the header rises after it; the bar's and the panels' looks copy its times
// and heights when they start.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_taskheader_impl : public WidgetImpl {
 public:
  static constexpr const char* kPath = "assets/interface/int_taskheader_impl";
  static constexpr const char* kLook = "int_taskheader_impl";
  static constexpr const char* kTabInventory = "obj_int_taskheader_inventory";
  static constexpr const char* kTabTaskPanel = "obj_int_taskheader_taskpanel";
  static constexpr const char* kFirstTaskLine = "txt_int_taskpanel_task_1";

  static constexpr double MOUSE_OVER_ANIM_TIME = 0.3;
  static constexpr double MOVE_ANIM_TIME_BEG = 0.6;
  static constexpr double MOVE_ANIM_TIME_END = 1.2;
  static constexpr double MOVE_ANIM_POS_Y_TOP = 646;
  static constexpr double MOVE_ANIM_POS_Y_BOT = 830;

  // Constants and the press, enter and leave handlers of the two tabs.
  void Init() override;
  void ShowAnim(const std::string& event_id) override;
  void HideAnim(const std::string& event_id) override;
  void InventoryActivateAnim();
  void TaskPanelActivateAnim();

  // The tab shown as chosen: "taskpanel", "inventory", or "" before the first show.
  const std::string& Active() const { return active; }

 private:
  // "inventory" or "taskpanel" for a tab area's name.
  static std::string TabOf(const std::string& object);
  void TabEnter(const std::string& tab);
  void TabLeave(const std::string& tab);
  void Activate(const std::string& tab, const std::string& other);

  std::string active;
};

}  // namespace game
