#pragma once
// `int_taskpanel`: the list of things to find in a hidden-object scene with a task list: one row
// per task, a word with a count or a picture. Found objects fly into their rows; when the last
// flight of the list lands the panel reports the list finished. It also picks the scene's hint and,
// in the panel-door scene, runs the four doors that keep columns of tasks closed.
#include <string>
#include <vector>

#include "game/shared/interface/task_panel_core.h"

namespace game {

class int_taskpanel : public TaskPanelCore {
 public:
  static constexpr const char* kPath = "assets/interface/int_taskpanel";

  void Show(const std::vector<TaskRecord>& tasks, bool for_taskheader, bool stage_change) override;
  void Hide(bool for_taskheader) override;
  void HideForTaskHeader() override;
  void CompleteTask(const std::string& task_id, const std::string& object) override;
  void ShowHoHint() override;
  // Door 1 to 4 one state further; on_open runs when an opening door has slid away.
  void OpenPanelDoor(int door, rt::Callback on_open = {});
  // The door that the latest find finished (now in state 2), or 0.
  int CompletePanelDoorTask();
  void EventAnimEnd(const std::string& event_id) override;

  // Rebuilds task_id and task_params from a list and draws its rows (pictures or words).
  void DrawRows(const std::vector<TaskRecord>& tasks);

 private:
  static int DoorOf(int row) { return ((row - 1) % 4) + 1; }
  // The element record "win_<scene>" of the shown scene, or nullptr.
  rt::Value* SceneRecord();
  std::string SceneName() const;
  void ApplyDoors();
  void MarkRow(int row, int mark) override;
};

}  // namespace game
