#pragma once
// `int_taskpanel_impl` from "assets/interface/int_taskpanel_impl": the plain look of a task panel
// that has no task header: word rows in three colours, a slide in from below the field, and a find
// that swells and vanishes where it was found. It serves the framework's default task panel; the
// chapters' panel uses the task header's look of the same module name.
#include <string>

#include "game/interface/task_panel_look.h"

namespace game {

class int_taskpanel_impl : public TaskPanelLook, public TaskPanelPlainLookApi {
 public:
  static constexpr const char* kPath = "assets/interface/int_taskpanel_impl";
  static constexpr rt::Color TASK_COLOR{0, 1, 0};
  static constexpr rt::Color TASK_MARKED_COLOR{1, 0, 0};
  static constexpr rt::Color TASK_COMPLETED_COLOR{0, 0.1, 0};
  static constexpr TaskRowColors kColors{TASK_COLOR, TASK_MARKED_COLOR, TASK_COMPLETED_COLOR};
  static constexpr double MOVE_ANIM_POS_Y_TOP = 688;
  static constexpr double MOVE_ANIM_POS_Y_BOT = 888;

  void Init() override;
  void ShowAnim(const std::string& event_id) override;
  void HideAnim(const std::string& event_id) override;
  void SetTask(int row, const std::string& task_id, int count, int marked) override;
  void CompleteTaskAnim(const std::string& object, int row, int left, const std::string& event_id) override;
  void UnmarkTaskAnim(int row, const std::string& event_id) override;
  void MarkTaskAnim(int row, const std::string& event_id) override {
    (void)row;
    (void)event_id;
  }

 private:
  void Slide(double from, double to, int kind, const std::string& event_id);
  void EndStep(const std::string& event_id);
};

}  // namespace game
