#include "game/shared/interface/task_rows.h"

#include <algorithm>

#include "game/shared/hubs.h"
#include "game/shared/interface/int_taskheader.h"
#include "runtime/runtime.h"

namespace game::task_rows {

TaskRecord* Find(std::optional<std::vector<TaskRecord>>& tasks, const std::string& id) {
  if (!tasks) return nullptr;
  for (TaskRecord& t : *tasks)
    if (t.name == id) return &t;
  return nullptr;
}

std::string TakeFound(GameModule& m, const std::string& object) {
  rt::Runtime& r = m.R();
  if (r.Loading()) {
    r.scene().Delete(object);
    return "";
  }
  if (r.scene().Exists(object)) m.O(object).SetInput(false);
  return object;
}

int CountFind(TaskRecord& rec) {
  if (rec.collected >= rec.count) return 0;
  ++rec.collected;
  return rec.count - rec.collected;
}

bool ShowHideEnd(GameModule& m, const std::string& root, const std::string& event_id) {
  if (event_id == "show" || event_id == "taskheader_show") {
    m.O(root).SetInput(true);
    return true;
  }
  if (event_id == "hide" || event_id == "taskheader_hide") {
    m.O(root).SetActive(false).SetVisible(false);
    return true;
  }
  return false;
}

bool CompleteAndCheckAll(std::vector<TaskRecord>& tasks, TaskRecord* rec) {
  if (rec && rec->count == rec->collected) rec->completed = 1;
  return std::all_of(tasks.begin(), tasks.end(), [](const TaskRecord& t) { return t.completed == 1; });
}

void SwitchToTasks(GameModule& m) {
  if (auto* header = m.Mod<int_taskheader>(int_taskheader::kRoot)) header->MouseDown("taskpanel");
}

void FlyToRow(GameModule& m, const std::string& obj, const std::string& target, rt::Callback on_arrive,
              double time_reduction) {
  rt::FlightOptions opts;
  opts.time_reduction = time_reduction;
  m.R().clock().Fly(rt::FlightKind::SceneToTaskPanel, obj, target, opts, std::move(on_arrive));
}

std::vector<std::vector<std::string>> HintCandidates(GameModule& m, const std::vector<TaskRecord>& tasks,
                                                     bool* missing) {
  std::vector<std::vector<std::string>> candidates;
  if (missing) *missing = false;
  for (const TaskRecord& t : tasks) {
    if (t.collected >= t.count) continue;
    std::vector<std::string> run;
    for (const auto& group : t.hint) {
      const bool available = !group.empty() && m.R().scene().Exists(group.front()) && m.O(group.front()).Input();
      if (!available) {
        if (missing) *missing = true;
        run.clear();
        continue;
      }
      run.push_back(group.front());
      candidates.push_back(run);
    }
  }
  return candidates;
}

void SendHint(GameModule& m, const std::vector<std::vector<std::string>>& candidates) {
  if (candidates.empty()) return;
  rt::Runtime& r = m.R();
  const auto& chosen = candidates[r.random().Int(0, static_cast<int>(candidates.size()) - 1)];
  rt::Value hint = rt::Value::array();
  for (const std::string& obj : chosen) {
    const rt::Vec2 at = m.O(obj).WorldPos();
    hint.push_back({{"pos_x", at.x}, {"pos_y", at.y}, {"obj_name", obj}});
  }
  r.bus().Send(Command_Effect_ShowHoHint, {{"hint", hint}});
}

}  // namespace game::task_rows
