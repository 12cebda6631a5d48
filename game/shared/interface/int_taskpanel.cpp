#include "game/shared/interface/int_taskpanel.h"

#include <algorithm>

#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_taskheader.h"
#include "game/shared/interface/task_rows.h"

namespace game::framework {

namespace {
constexpr const char* kShort = "taskpanel";
constexpr const char* kChaptersLook = "int_taskheader_taskpanel_impl";
constexpr const char* kLook = "int_taskpanel_impl";
constexpr const char* kFindPrefix = "complete_task_";
}  // namespace

TaskPanelPlainLookApi* int_taskpanel::Look() const { return Mod<TaskPanelPlainLookApi>(kLook); }

void int_taskpanel::Init(double pos_z) {
  if (interface* ui = Ui()) {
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
    if (rt::Num(rt::At(p, "key"), -1) == kSpaceKey) R().bus().Send(ev::Event_DialogHo_Show);
  });
}

void int_taskpanel::Destroy() { UnsubscribeAll(); }

void int_taskpanel::ShiftZ(double dz) { O(kRoot).SetZ(O(kRoot).Z() + dz); }

TaskRecord* int_taskpanel::Record(const std::string& id) { return task_rows::Find(m_tasks_data, id); }

void int_taskpanel::Draw(int row) {
  if (row < 1 || row > static_cast<int>(task_params.size())) return;
  const Row& r = task_params[row - 1];
  if (auto* look = Look()) look->SetTask(row, r.name, r.count, r.marked);
}

void int_taskpanel::Show(const std::vector<TaskRecord>& tasks, bool for_taskheader, bool stage_change) {
  (void)stage_change;
  // A copy: the scene's list may go before the last flight lands.
  m_tasks_data = tasks;
  if (m_tasks_data->size() > static_cast<size_t>(kRows)) m_tasks_data->resize(kRows);
  for (TaskRecord& t : *m_tasks_data) {
    t.collected = 0;
    t.completed = t.count == 0 ? 1 : 0;
  }
  already_hide = false;
  O(kRoot).SetActive(true).SetVisible(true);
  task_id.clear();
  task_params.clear();
  for (size_t i = 0; i < m_tasks_data->size(); ++i) {
    const TaskRecord& t = (*m_tasks_data)[i];
    task_id[t.name] = static_cast<int>(i) + 1;
    task_params.push_back({t.name, t.count, t.marked});
    Draw(static_cast<int>(i) + 1);
  }
  const std::string event = for_taskheader ? "taskheader_show" : "show";
  event_anim_end.erase("hide");
  event_anim_end.erase("taskheader_hide");
  event_anim_end[event] = rt::Value::object();
  if (auto* look = Look()) look->ShowAnim(event);
  else EventAnimEnd(event);
}

void int_taskpanel::ShowForTaskHeader(const std::vector<TaskRecord>& tasks) { Show(tasks, true, false); }

void int_taskpanel::Hide(bool for_taskheader) {
  if (already_hide) return;
  already_hide = true;
  m_tasks_data.reset();
  O(kRoot).SetInput(false);
  const std::string event = for_taskheader ? "taskheader_hide" : "hide";
  event_anim_end.erase("show");
  event_anim_end.erase("taskheader_show");
  event_anim_end[event] = rt::Value::object();
  if (auto* look = Look()) look->HideAnim(event);
  else EventAnimEnd(event);
}

void int_taskpanel::HideForTaskHeader() { Hide(false); }

void int_taskpanel::Switch() { task_rows::SwitchToTasks(*this); }

void int_taskpanel::StdFlyAnimation(const std::string& obj, const std::string& target, rt::Callback on_arrive,
                                    double time_reduction) {
  task_rows::FlyToRow(*this, obj, target, std::move(on_arrive), time_reduction);
}

void int_taskpanel::CompleteTask(const std::string& id, const std::string& object) {
  const std::string found = task_rows::TakeFound(*this, object);
  TaskRecord* rec = Record(id);
  auto row_it = task_id.find(id);
  if (!rec || row_it == task_id.end()) return;
  const int left = task_rows::CountFind(*rec);
  const int row = row_it->second;
  task_params[row - 1].count = left;
  const std::string event = kFindPrefix + std::to_string(row) + "_" + std::to_string(left);
  event_anim_end[event] = {{"name", id}, {"game_name", found}};
  Switch();
  if (auto* look = Look()) look->CompleteTaskAnim(found, row, left, event);
  else EventAnimEnd(event);
}

void int_taskpanel::EventAnimEnd(const std::string& event_id) {
  auto it = event_anim_end.find(event_id);
  if (it == event_anim_end.end()) return;
  const rt::Value params = it->second;
  event_anim_end.erase(it);
  if (task_rows::ShowHideEnd(*this, kRoot, event_id) || event_id.rfind(kFindPrefix, 0) != 0) return;
  const std::string id = rt::Str(params["name"]);
  if (auto row = task_id.find(id); row != task_id.end()) Draw(row->second);
  // Nothing flew: the found object is gone once it has vanished.
  const std::string found = rt::Str(params["game_name"]);
  if (!found.empty()) R().scene().Delete(found);
  if (!m_tasks_data) return;
  if (task_rows::CompleteAndCheckAll(*m_tasks_data, Record(id))) R().bus().Send(ev::Event_DialogHo_Show);
}

void int_taskpanel::SetTaskMark(const std::string& id, int mark) {
  auto row = task_id.find(id);
  if (row == task_id.end()) return;
  task_params[row->second - 1].marked = mark;
  auto* look = Look();
  if (!look) return;
  if (mark == 0) look->UnmarkTaskAnim(row->second, "");
  else look->MarkTaskAnim(row->second, "");
}

void int_taskpanel::ShowHoHint() {
  if (!m_tasks_data) return;
  bool group_without_objects = false;
  const auto candidates = task_rows::HintCandidates(*this, *m_tasks_data, &group_without_objects);
  if (candidates.empty()) {
    if (group_without_objects) R().bus().Send(ev::Event_HoHint_NoObjects);
    else R().trace().Line("Warning! No available tasks for hinterface.");
    return;
  }
  task_rows::SendHint(*this, candidates);
}

}  // namespace game::framework
