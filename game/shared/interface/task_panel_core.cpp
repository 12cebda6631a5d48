/*
 * Keeps the list a task panel shows and turns shows, hides and finds into named events. Each Begin
 * method that goes through puts an entry in event_anim_end, and EndEvent takes it out when the
 * animation is over, so an event whose entry was erased meanwhile has no effect. Rows count from 1
 * in task_id, while task_params is indexed from 0. The work on records and scene objects is left
 * to task_rows.
 */
#include "game/shared/interface/task_panel_core.h"

#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_taskheader.h"
#include "game/shared/interface/task_rows.h"

namespace game {

namespace {
constexpr const char* kShort = "taskpanel";
constexpr const char* kChaptersLook = "int_taskheader_taskpanel_impl";
constexpr const char* kFindPrefix = "complete_task_";
}  // namespace

void TaskPanelCore::Init(double pos_z) {
  if (interface* ui = Ui()) {
    // The task header has to be loaded before this runs for the chapters' look to be chosen; one
    // loaded later does not change the choice.
    if (Mod<int_taskheader>(int_taskheader::kRoot)) ui->LoadImplementation(kShort, kChaptersLook);
    else ui->LoadImplementation(kShort);
  }
  O(kRoot).Attach(rt::Scene::kInterface).SetZ(pos_z);
  event_anim_end.clear();
  m_tasks_data.reset();
  task_id.clear();
  task_params.clear();
  already_hide = true;
  SubscribeScreenChange(kShort);
  Subscribe(Command_TaskPanel_DecreaseZ, [this](const std::string&, const rt::Value&) { ShiftZ(-1); });
  Subscribe(Command_TaskPanel_IncreaseZ, [this](const std::string&, const rt::Value&) { ShiftZ(1); });
  Subscribe(rt::msg::kCheatKey, [this](const std::string&, const rt::Value& p) {
    // The developer's space bar finishes the list as if every task had been found.
    if (rt::Num(rt::At(p, "key"), -1) == kSpaceKey) R().bus().Send(ev::Event_DialogHo_Show);
  });
}

void TaskPanelCore::Destroy() { UnsubscribeAll(); }

void TaskPanelCore::ShiftZ(double dz) { O(kRoot).SetZ(O(kRoot).Z() + dz); }

TaskRecord* TaskPanelCore::Record(const std::string& id) { return task_rows::Find(m_tasks_data, id); }

void TaskPanelCore::TakeList(const std::vector<TaskRecord>& tasks) {
  m_tasks_data = tasks;
  // A list of 15 tasks loses its last 3, and finds for those are then refused by BeginFind.
  if (m_tasks_data->size() > static_cast<size_t>(kRows)) m_tasks_data->resize(kRows);
  for (TaskRecord& t : *m_tasks_data) {
    t.collected = 0;
    // A task with nothing to find starts completed, since no find would ever come to complete it
    // and the check for a finished list would never pass.
    t.completed = t.count == 0 ? 1 : 0;
  }
}

// already_hide is not changed here; it must be set to false elsewhere for the shown panel, or the
// next BeginHide returns none.
std::string TaskPanelCore::BeginShow(bool for_taskheader) {
  const std::string event = for_taskheader ? "taskheader_show" : "show";
  event_anim_end.erase("hide");
  event_anim_end.erase("taskheader_hide");
  event_anim_end[event] = rt::Value::object();
  return event;
}

std::optional<std::string> TaskPanelCore::BeginHide(bool for_taskheader) {
  if (already_hide) return std::nullopt;
  already_hide = true;
  // With the list dropped at once, a find that comes during the hide animation has no record and
  // gets no event.
  m_tasks_data.reset();
  O(kRoot).SetInput(false);
  const std::string event = for_taskheader ? "taskheader_hide" : "hide";
  event_anim_end.erase("show");
  event_anim_end.erase("taskheader_show");
  event_anim_end[event] = rt::Value::object();
  return event;
}

std::optional<TaskPanelCore::Find> TaskPanelCore::BeginFind(const std::string& id, const std::string& object) {
  Find f;
  // This comes before the lookup, so the object loses its input, or is deleted during loading,
  // even when the task turns out to be unknown.
  f.found = task_rows::TakeFound(*this, object);
  TaskRecord* rec = Record(id);
  auto row = task_id.find(id);
  if (!rec || row == task_id.end()) return std::nullopt;
  f.left = task_rows::CountFind(*rec);
  f.row = row->second;
  task_params[f.row - 1].count = f.left;
  // Row 3 with 2 objects left gives "complete_task_3_2". The count in the name keeps apart two
  // finds flying to the same row, as the next one ends in "_1".
  f.event = kFindPrefix + std::to_string(f.row) + "_" + std::to_string(f.left);
  event_anim_end[f.event] = {{"name", id}, {"game_name", f.found}};
  return f;
}

std::optional<rt::Value> TaskPanelCore::EndEvent(const std::string& event_id) {
  auto it = event_anim_end.find(event_id);
  if (it == event_anim_end.end()) return std::nullopt;
  rt::Value params = std::move(it->second);
  event_anim_end.erase(it);
  // ShowHideEnd runs first because it also completes the show or hide; the rfind at position 0
  // then tests for the find prefix.
  if (task_rows::ShowHideEnd(*this, kRoot, event_id) || event_id.rfind(kFindPrefix, 0) != 0) return std::nullopt;
  return params;
}

void TaskPanelCore::Switch() { task_rows::SwitchToTasks(*this); }

void TaskPanelCore::StdFlyAnimation(const std::string& obj, const std::string& target, rt::Callback on_arrive,
                                    double time_reduction) {
  task_rows::FlyToRow(*this, obj, target, std::move(on_arrive), time_reduction);
}

void TaskPanelCore::SetTaskMark(const std::string& id, int mark) {
  auto row = task_id.find(id);
  if (row == task_id.end()) return;
  task_params[row->second - 1].marked = mark;
  MarkRow(row->second, mark);
}

}  // namespace game
