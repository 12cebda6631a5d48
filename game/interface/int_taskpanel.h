#pragma once
// `int_taskpanel`: the list of things to find in a hidden-object scene with a task list: one row
// per task, a word with a count or a picture. Found objects fly into their rows; when the last
// flight of the list lands the panel reports the list finished. It also picks the scene's hint and,
// in the panel-door scene, runs the four doors that keep columns of tasks closed.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"

namespace game {

// What the panel shows of one row.
struct TaskRow {
  std::string name;  // the task id
  int count = 0;     // objects left
  int marked = 0;
};

class int_taskpanel : public WidgetCore, public TaskPanelApi {
 public:
  static constexpr const char* kPath = "assets/interface/int_taskpanel";
  static constexpr const char* kRoot = "int_taskpanel";
  static constexpr int kRows = 12;
  static constexpr int kSpaceKey = 32;

  using WidgetCore::Init;
  void Init(double pos_z) override;
  void Destroy() override;
  void Show(const std::vector<TaskRecord>& tasks, bool for_taskheader, bool stage_change) override;
  void ShowForTaskHeader(const std::vector<TaskRecord>& tasks) override;
  void Hide(bool for_taskheader) override;
  void HideForTaskHeader() override;
  void CompleteTask(const std::string& task_id, const std::string& object) override;
  void SetTaskMark(const std::string& task_id, int mark) override;
  void ShowHoHint() override;
  // Door 1 to 4 one state further; on_open runs when an opening door has slid away.
  void OpenPanelDoor(int door, rt::Callback on_open = {});
  // The door that the latest find finished (now in state 2), or 0.
  int CompletePanelDoorTask();
  // A press on the task header's tasks tab, when the header is loaded.
  void Switch();
  void StdFlyAnimation(const std::string& obj, const std::string& target, rt::Callback on_arrive,
                       double time_reduction = 0);
  void EventAnimEnd(const std::string& event_id) override;

  // Shared with the look, which rebuilds them at a stage change.
  std::map<std::string, int> task_id;  // task id -> row, from 1
  std::vector<TaskRow> task_params;    // by row - 1
  bool already_hide = true;
  // Rebuilds task_id and task_params from a list and draws its rows (pictures or words).
  void DrawRows(const std::vector<TaskRecord>& tasks);

  const std::optional<std::vector<TaskRecord>>& Tasks() const { return m_tasks_data; }

 private:
  static int DoorOf(int row) { return ((row - 1) % 4) + 1; }
  // The element record "win_<scene>" of the shown scene, or nullptr.
  rt::Value* SceneRecord();
  std::string SceneName() const;
  TaskRecord* Record(const std::string& id);
  void ApplyDoors();
  void ShiftZ(double dz);

  std::optional<std::vector<TaskRecord>> m_tasks_data;
};

}  // namespace game
