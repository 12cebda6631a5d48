#pragma once
// What the framework's task panel and the chapters' task panel keep and do alike: the shown list
// and its rows, the start of a show and of a hide, the depth commands, the developer's space bar
// and the marks. Each panel draws through its own look.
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

class TaskPanelCore : public WidgetCore, public TaskPanelApi {
 public:
  static constexpr const char* kRoot = "int_taskpanel";
  static constexpr int kRows = 12;
  static constexpr int kSpaceKey = 32;

  using WidgetCore::Init;
  void Init(double pos_z) override;
  void Destroy() override;
  void ShowForTaskHeader(const std::vector<TaskRecord>& tasks) override { Show(tasks, true, false); }
  void SetTaskMark(const std::string& task_id, int mark) override;
  // A press on the task header's tasks tab, when the header is loaded.
  void Switch();
  void StdFlyAnimation(const std::string& obj, const std::string& target, rt::Callback on_arrive,
                       double time_reduction = 0);

  const std::optional<std::vector<TaskRecord>>& Tasks() const { return m_tasks_data; }

  // Shared with the chapters' look, which rebuilds them at a stage change.
  std::map<std::string, int> task_id;  // task id -> row, from 1
  std::vector<TaskRow> task_params;    // by row - 1
  bool already_hide = true;

 protected:
  // The panel's own copy of a list, cut to its rows, nothing of it found yet: the scene's list may
  // go before the last flight lands.
  void TakeList(const std::vector<TaskRecord>& tasks);
  // The show's event ("show" or "taskheader_show"), now running in place of any hide.
  std::string BeginShow(bool for_taskheader);
  // The hide's event, now running in place of any show, with the list dropped and the panel's
  // input off; none when the panel is hidden already.
  std::optional<std::string> BeginHide(bool for_taskheader);
  TaskRecord* Record(const std::string& id);
  // One more find of a task of the shown list: the found object taken, the row's count lowered and
  // the find's event running, its parameters holding "name" and "game_name". None for a task the
  // list does not hold, which has no row to fly to.
  struct Find {
    std::string found;  // the object that flies, or "" when nothing flies
    int row = 0;
    int left = 0;
    std::string event;
  };
  std::optional<Find> BeginFind(const std::string& id, const std::string& object);
  // The end of an animation event: a show or hide is completed here; a find's parameters come back
  // for the panel to finish; anything else is none.
  std::optional<rt::Value> EndEvent(const std::string& event_id);
  // The look's mark (mark 1) or unmark (0) of a row.
  virtual void MarkRow(int row, int mark) = 0;

  std::optional<std::vector<TaskRecord>> m_tasks_data;

 private:
  void ShiftZ(double dz);
};

}  // namespace game
