/*
 * Holds the task list of the current scene and turns finds into row changes, door states and the
 * end of a list. Show takes a list, DrawRows numbers its rows, and the look module does the
 * drawing and animation. CompleteTask opens an event that carries the door to open, and
 * EventAnimEnd picks it up when the flight is over. Door states and the stage are written straight
 * into the saved state through SceneRecord. Without a look the events end at once, so the logic
 * goes on with no animation.
 */
#include "game/interface/int_taskpanel.h"

#include <algorithm>

#include "game/interface/int_taskheader_taskpanel_impl.h"
#include "game/levels/common/ho_scene.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/task_rows.h"
#include "game/shared/room.h"

namespace game {

namespace {
using Rows = TaskPanelLook;

// Null when the look is not there; callers test for it and then finish the step themselves.
int_taskheader_taskpanel_impl* Look(const GameModule& m) {
  return m.Mod<int_taskheader_taskpanel_impl>(int_taskheader_taskpanel_impl::kLook);
}
}  // namespace

std::string int_taskpanel::SceneName() const { return common::GetObjectName(GetCurrentRoom(R())).value_or(""); }

// Walks progress, then the progress type, then "win_<scene>", and returns a pointer into the live
// state, so writes through it change the save. Each key is tested before it is indexed, because
// indexing a missing key would create it; a gap on the way gives null.
rt::Value* int_taskpanel::SceneRecord() {
  std::string type = prg().current.value_or(rt::Str(rt::At(State(), "currentprogress")));
  if (type.empty()) type = "std";
  rt::Value& s = State();
  rt::Value* v = &s;
  for (const std::string& key : {std::string("progress"), type, "win_" + SceneName()}) {
    if (!v->is_object() || !v->contains(key)) return nullptr;
    v = &(*v)[key];
  }
  return v->is_object() ? v : nullptr;
}

void int_taskpanel::DrawRows(const std::vector<TaskRecord>& tasks) {
  task_id.clear();
  task_params.clear();
  auto* look = Look(*this);
  const int n = std::min(static_cast<int>(tasks.size()), kRows);
  for (int i = 0; i < n; ++i) {
    const TaskRecord& t = tasks[i];
    // Rows count from 1, so the entry of row r is task_params[r - 1]. Both tables are filled even
    // without a look, and tasks beyond kRows get no row.
    task_id[t.name] = i + 1;
    task_params.push_back({t.name, t.count, t.marked});
    if (!look) continue;
    if (look->IsTaskImg(t.name)) look->SetTaskImg(i + 1, t.name);
    else look->SetTask(i + 1, task_params.back());
  }
  // Rows beyond the new list may still show the previous one: after a list of five, rows 6 and up
  // are blanked.
  for (int row = n + 1; row <= kRows; ++row) {
    if (R().scene().Exists(Rows::RowLine(row))) O(Rows::RowLine(row)).StopAnim(rt::Prop::Alpha).SetAlpha(0);
    if (R().scene().Exists(Rows::RowText(row))) O(Rows::RowText(row)).SetAlpha(0);
  }
  if (look) look->SetTaskPos(n);
}

void int_taskpanel::Show(const std::vector<TaskRecord>& tasks, bool for_taskheader, bool stage_change) {
  TakeList(tasks);
  auto* look = Look(*this);
  // In a stage change the panel is already up, so no show event begins. The look gets a copy of
  // the list and draws it in StageIn, once the old rows are gone; without a look the redraw and
  // the unlock happen here.
  if (stage_change) {
    if (look) {
      look->HO_TASK_NEW = *m_tasks_data;
      look->SetNewTaskAnim();
    } else {
      already_hide = false;
      DrawRows(*m_tasks_data);
      cmn().Lock(0);
    }
    return;
  }
  already_hide = false;
  O(kRoot).SetActive(true).SetVisible(true);
  DrawRows(*m_tasks_data);
  // Has to follow DrawRows, which makes row texts visible again and would undo the hiding of
  // finished columns.
  ApplyDoors();
  const std::string event = BeginShow(for_taskheader);
  if (!look) return EventAnimEnd(event);
  if (for_taskheader) look->TaskHeaderShowAnim(event);
  else look->ShowAnim(event);
}

void int_taskpanel::Hide(bool for_taskheader) {
  const auto event = BeginHide(for_taskheader);
  // No event from BeginHide means there is no slide to run.
  if (!event) return;
  auto* look = Look(*this);
  if (!look) return EventAnimEnd(*event);
  if (for_taskheader) look->TaskHeaderHideAnim(*event);
  else look->HideAnim(*event);
}

void int_taskpanel::HideForTaskHeader() { Hide(true); }

// -------------------------------------------------------------------------------------- finds

void int_taskpanel::CompleteTask(const std::string& id, const std::string& object) {
  const auto find = BeginFind(id, object);
  if (!find) return;
  // The door is stored before the animation starts: a find with no object to fly can end its event
  // inside CompleteTaskAnim, and EventAnimEnd reads this value.
  event_anim_end[find->event]["open_panel_door"] = CompletePanelDoorTask();
  Switch();
  if (auto* look = Look(*this)) look->CompleteTaskAnim(id, find->found, find->row, find->left, find->event);
  else EventAnimEnd(find->event);
}

void int_taskpanel::EventAnimEnd(const std::string& event_id) {
  auto ended = EndEvent(event_id);
  if (!ended) return;
  rt::Value& params = *ended;
  const std::string id = rt::Str(params["name"]);
  auto* look = Look(*this);
  // A found picture is removed from the scene; a text row is drawn again from its stored entry,
  // which settles the colour, count and line.
  if (look && look->IsTaskImg(id)) {
    R().scene().Delete(int_taskheader_taskpanel_impl::TaskImage(id));
  } else if (auto row = task_id.find(id); row != task_id.end() && look) {
    look->SetTask(row->second, task_params[row->second - 1]);
  }
  if (!m_tasks_data) return;
  const bool all = task_rows::CompleteAndCheckAll(*m_tasks_data, Record(id));
  const int door = static_cast<int>(rt::Num(params["open_panel_door"]));
  // CompletePanelDoorTask has already saved the new state, so this just shows it, after the object
  // has landed.
  if (door != 0 && look) look->OpenPanelDoorAnim(door, 2, SceneName(), {});
  if (all) R().bus().Send(ev::Event_DialogHo_Show);
}

// -------------------------------------------------------------------------------- marks, hints

void int_taskpanel::MarkRow(int row, int mark) {
  auto* look = Look(*this);
  if (!look) return;
  if (mark == 0) look->UnmarkTaskAnim(row, "");
  else look->MarkTaskAnim(row, "");
}

void int_taskpanel::ShowHoHint() {
  if (!m_tasks_data) return;
  const auto candidates = task_rows::HintCandidates(*this, *m_tasks_data);
  if (candidates.empty()) R().bus().Send(ev::Event_HoHint_NoObjects);
  else task_rows::SendHint(*this, candidates);
}

// ---------------------------------------------------------------------------------- panel doors

void int_taskpanel::ApplyDoors() {
  rt::Value* rec = SceneRecord();
  if (!rec || !rec->contains("panel_doors") || !m_tasks_data) return;
  auto* look = Look(*this);
  // Once the four items are used the doors no longer block objects or hide rows.
  if (look && look->IsAllPanelDoorsItmUsed(SceneName())) return;
  const rt::Value& doors = (*rec)["panel_doors"];
  for (size_t i = 0; i < m_tasks_data->size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    const int state =
        static_cast<int>(rt::Num(doors.is_array() && doors.size() >= 4 ? doors[DoorOf(row) - 1] : rt::Value()));
    // Behind a shut door the objects of the column's tasks take no input until OpenPanelDoor turns
    // it on. From state 2 the column is done and its rows are hidden; state 1 needs no change.
    if (state == 0) {
      for (const auto& group : (*m_tasks_data)[i].hint)
        for (const std::string& obj : group)
          if (R().scene().Exists(obj)) O(obj).SetInput(false);
    } else if (state >= 2) {
      if (R().scene().Exists(Rows::RowText(row))) O(Rows::RowText(row)).SetAlpha(0);
      if (R().scene().Exists(Rows::RowLine(row))) O(Rows::RowLine(row)).SetAlpha(0);
    }
  }
}

int int_taskpanel::CompletePanelDoorTask() {
  rt::Value* rec = SceneRecord();
  // Looked up without making the field: a scene without doors must not gain a null one.
  if (!rec || !m_tasks_data || !rec->contains("panel_doors")) return 0;
  rt::Value& doors = (*rec)["panel_doors"];
  if (!doors.is_array() || doors.size() < 4) return 0;
  int done[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < m_tasks_data->size(); ++i) {
    const TaskRecord& t = (*m_tasks_data)[i];
    if (t.completed == 1 || t.collected == t.count) ++done[DoorOf(static_cast<int>(i) + 1) - 1];
  }
  for (int d = 1; d <= 4; ++d) {
    // A column is done with three finished tasks, and its door must be at 1. If the three tasks of
    // door 2 are done, its state goes from 1 to 2 and 2 is returned; the new state keeps the next
    // find from reporting it again.
    if (done[d - 1] == 3 && rt::Num(doors[d - 1]) == 1) {
      doors[d - 1] = 2;
      return d;
    }
  }
  return 0;
}

void int_taskpanel::OpenPanelDoor(int door, rt::Callback on_open) {
  rt::Value* rec = SceneRecord();
  if (!rec || door < 1 || door > 4 || !rec->contains("panel_doors")) return;
  rt::Value& doors = (*rec)["panel_doors"];
  if (!doors.is_array() || doors.size() < 4) return;
  // Each call moves the door on by one. From 0 to 1 the objects behind it are enabled and on_open
  // is used; from 2 to 3 its item has been placed.
  const int state = static_cast<int>(rt::Num(doors[door - 1])) + 1;
  doors[door - 1] = state;
  auto* look = Look(*this);
  const std::string scene = SceneName();
  if (state == 1) {
    if (m_tasks_data) {
      for (size_t i = 0; i < m_tasks_data->size(); ++i) {
        const TaskRecord& t = (*m_tasks_data)[i];
        // Objects of marked tasks stay without input.
        if (DoorOf(static_cast<int>(i) + 1) != door || t.marked != 0) continue;
        for (const auto& group : t.hint)
          for (const std::string& obj : group)
            if (R().scene().Exists(obj)) O(obj).SetInput(true);
      }
    }
    if (look) look->OpenPanelDoorAnim(door, 1, scene, std::move(on_open));
    else if (on_open) on_open();
    return;
  }
  // The new state is already saved, so this check counts the current door too, and just the last
  // of the four gets past it.
  if (state != 3 || !look || !look->IsAllPanelDoorsItmUsed(scene)) return;
  for (int d = 1; d <= 4; ++d) look->OpenPanelDoorAnim(d, 3, scene, {});
  // The stage record is {current, last}, as a pair or with named fields.
  rt::Value& stage = (*rec)["stage"];
  // Moves the scene to its next stage: {1, 3} becomes {2, 3} and Stage(2) is called.
  int next = 0;
  if (stage.is_array() && !stage.empty()) {
    next = static_cast<int>(rt::Num(stage[0])) + 1;
    stage[0] = next;
  } else if (stage.is_object() && rt::At(stage, "current").is_number()) {
    next = static_cast<int>(rt::Num(stage["current"])) + 1;
    stage["current"] = next;
  } else {
    // Indexing "stage" above creates a null field when there was none, so it is taken out again
    // and the scene stays at its stage.
    rec->erase("stage");
    return;
  }
  if (auto* scene_module = Mod<ho_scene>(GetCurrentRoom(R()))) scene_module->Stage(next);
}

}  // namespace game
