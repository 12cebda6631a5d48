#pragma once
// The framework's own `int_taskpanel` ("assets/shared/interface/int_taskpanel"), the default of
// WidgetAdd for the task panel: an earlier form of the chapters' panel, which every level names by
// its path instead. Word rows only, drawn with the plain look's contract; no stages, layout, pictures
// or panel doors. It lives in its own namespace beside the game's panel of the same module name.
#include <string>
#include <vector>

#include "game/shared/interface/task_panel_core.h"

namespace game::framework {

class int_taskpanel : public TaskPanelCore {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_taskpanel";

  // No stage-change form: a stage change shows the new list like any other.
  void Show(const std::vector<TaskRecord>& tasks, bool for_taskheader, bool stage_change) override;
  void Hide(bool for_taskheader) override;
  // Without the header's own slide: the plain hide runs.
  void HideForTaskHeader() override;
  void CompleteTask(const std::string& task_id, const std::string& object) override;
  void ShowHoHint() override;
  void EventAnimEnd(const std::string& event_id) override;

  bool Shown() const { return m_tasks_data.has_value(); }

 private:
  TaskPanelPlainLookApi* Look() const;
  void Draw(int row);
  void MarkRow(int row, int mark) override;
};

}  // namespace game::framework
