#pragma once
// The framework's own `int_taskpanel` ("assets/shared/interface/int_taskpanel"), the default of
// WidgetAdd for the task panel: an earlier form of the chapters' panel, which every level names by
// its path instead. Word rows only, drawn with the plain look's contract; no stages, layout, pictures
// or panel doors. It lives in its own namespace beside the game's panel of the same module name.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"

namespace game::framework {

class int_taskpanel : public WidgetCore, public TaskPanelApi {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_taskpanel";
  static constexpr const char* kRoot = "int_taskpanel";
  static constexpr int kRows = 12;
  static constexpr int kSpaceKey = 32;

  using WidgetCore::Init;
  void Init(double pos_z) override;
  void Destroy() override;
  // No stage-change form: a stage change shows the new list like any other.
  void Show(const std::vector<TaskRecord>& tasks, bool for_taskheader, bool stage_change) override;
  void ShowForTaskHeader(const std::vector<TaskRecord>& tasks) override;
  void Hide(bool for_taskheader) override;
  // Without the header's own slide: the plain hide runs.
  void HideForTaskHeader() override;
  void CompleteTask(const std::string& task_id, const std::string& object) override;
  void SetTaskMark(const std::string& task_id, int mark) override;
  void ShowHoHint() override;
  void Switch();
  void StdFlyAnimation(const std::string& obj, const std::string& target, rt::Callback on_arrive,
                       double time_reduction = 0);
  void EventAnimEnd(const std::string& event_id) override;

  bool Shown() const { return m_tasks_data.has_value(); }

 private:
  struct Row {
    std::string name;
    int count = 0;
    int marked = 0;
  };
  TaskPanelPlainLookApi* Look() const;
  TaskRecord* Record(const std::string& id);
  void Draw(int row);
  void ShiftZ(double dz);

  std::optional<std::vector<TaskRecord>> m_tasks_data;
  std::map<std::string, int> task_id;  // task id -> row, from 1
  std::vector<Row> task_params;        // by row - 1
  bool already_hide = true;
};

}  // namespace game::framework
