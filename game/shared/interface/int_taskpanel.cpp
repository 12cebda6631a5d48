/*
 * Shows a task list as numbered rows and follows each found object to the end of its animation.
 * Show rebuilds two row tables from the records, the base class's Begin calls issue an event id,
 * and the look gets that id to report back with. EventAnimEnd then redraws the row, deletes the
 * found object and checks whether the whole list is done. When no look is loaded, the end is run
 * directly, so the bookkeeping still completes.
 */
#include "game/shared/interface/int_taskpanel.h"

#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/task_rows.h"

namespace game::framework {

namespace {
constexpr const char* kLook = "int_taskpanel_impl";
}  // namespace

TaskPanelPlainLookApi* int_taskpanel::Look() const { return Mod<TaskPanelPlainLookApi>(kLook); }

void int_taskpanel::Draw(int row) {
  // Rows count from 1: row 3 reads task_params[2], while row 0 or a row past the end draws
  // nothing.
  if (row < 1 || row > static_cast<int>(task_params.size())) return;
  const TaskRow& r = task_params[row - 1];
  if (auto* look = Look()) look->SetTask(row, r.name, r.count, r.marked);
}

void int_taskpanel::Show(const std::vector<TaskRecord>& tasks, bool for_taskheader, bool stage_change) {
  (void)stage_change;
  TakeList(tasks);
  already_hide = false;
  O(kRoot).SetActive(true).SetVisible(true);
  task_id.clear();
  task_params.clear();
  for (size_t i = 0; i < m_tasks_data->size(); ++i) {
    const TaskRecord& t = (*m_tasks_data)[i];
    // EventAnimEnd finds the row to redraw through this map. Should two records share a name, the
    // later row replaces the earlier one here.
    task_id[t.name] = static_cast<int>(i) + 1;
    task_params.push_back({t.name, t.count, t.marked});
    Draw(static_cast<int>(i) + 1);
  }
  const std::string event = BeginShow(for_taskheader);
  if (auto* look = Look()) look->ShowAnim(event);
  else EventAnimEnd(event);
}

void int_taskpanel::Hide(bool for_taskheader) {
  const auto event = BeginHide(for_taskheader);
  if (!event) return;
  if (auto* look = Look()) look->HideAnim(*event);
  else EventAnimEnd(*event);
}

void int_taskpanel::HideForTaskHeader() { Hide(false); }

void int_taskpanel::CompleteTask(const std::string& id, const std::string& object) {
  const auto find = BeginFind(id, object);
  if (!find) return;
  Switch();
  if (auto* look = Look()) look->CompleteTaskAnim(find->found, find->row, find->left, find->event);
  else EventAnimEnd(find->event);
}

void int_taskpanel::EventAnimEnd(const std::string& event_id) {
  auto ended = EndEvent(event_id);
  if (!ended) return;
  rt::Value& params = *ended;
  const std::string id = rt::Str(params["name"]);
  if (auto row = task_id.find(id); row != task_id.end()) Draw(row->second);
  // Nothing flew: the found object is gone once it has vanished.
  const std::string found = rt::Str(params["game_name"]);
  // Done before the list is tested below, so the found object goes even if the panel no longer
  // holds a list.
  if (!found.empty()) R().scene().Delete(found);
  if (!m_tasks_data) return;
  if (task_rows::CompleteAndCheckAll(*m_tasks_data, Record(id))) R().bus().Send(ev::Event_DialogHo_Show);
}

void int_taskpanel::MarkRow(int row, int mark) {
  auto* look = Look();
  if (!look) return;
  // Zero unmarks and any other value marks; the event id passed is empty.
  if (mark == 0) look->UnmarkTaskAnim(row, "");
  else look->MarkTaskAnim(row, "");
}

void int_taskpanel::ShowHoHint() {
  if (!m_tasks_data) return;
  bool group_without_objects = false;
  const auto candidates = task_rows::HintCandidates(*this, *m_tasks_data, &group_without_objects);
  if (candidates.empty()) {
    // An empty result has two outcomes: a group without objects is announced on the bus, anything
    // else only leaves a trace line.
    if (group_without_objects) R().bus().Send(ev::Event_HoHint_NoObjects);
    else R().trace().Line("Warning! No available tasks for hinterface.");
    return;
  }
  task_rows::SendHint(*this, candidates);
}

}  // namespace game::framework
