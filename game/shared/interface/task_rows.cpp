/*
 * Holds the steps a find goes through: the object is taken, counted, flown to its row and removed,
 * and the list is checked for completion. The functions keep no state of their own; what must
 * outlast a call sits in the task records or, for a landed find whose trail still flies, as data
 * on the scene object. Hints work in two steps, with HintCandidates collecting the choices and
 * SendHint drawing one.
 */
#include "game/shared/interface/task_rows.h"

#include <algorithm>

#include "game/shared/hubs.h"
#include "game/shared/interface/int_taskheader.h"
#include "runtime/runtime.h"

namespace game::task_rows {

namespace {
// The mark of a find that has landed while its trail still flies.
constexpr const char* kLanded = "landed_in_row";
}  // namespace

// The pointer leads into the vector itself, so it must not be kept once the list is reset or
// replaced.
TaskRecord* Find(std::optional<std::vector<TaskRecord>>& tasks, const std::string& id) {
  if (!tasks) return nullptr;
  for (TaskRecord& t : *tasks)
    if (t.name == id) return &t;
  return nullptr;
}

std::string TakeFound(GameModule& m, const std::string& object) {
  rt::Runtime& r = m.R();
  // Nothing flies during loading: the object goes at once, and the empty name tells the caller so.
  if (r.Loading()) {
    r.scene().Delete(object);
    return "";
  }
  if (r.scene().Exists(object)) m.O(object).SetInput(false);
  return object;
}

int CountFind(TaskRecord& rec) {
  // A repeated find leaves the record alone, so the count left never drops below 0. With count 3
  // and collected 1, a find makes it 2 and returns 1.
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
  // A null record is allowed and only skips this step; the whole list is still checked.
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
  // What lands in its row is gone, as a load of the save leaves the scene: the row shows the find
  // now. A find whose trail, hung under it, still flies goes when the trail lands.
  rt::Callback land = m.Safe([&m, obj, on_arrive = std::move(on_arrive)] {
    rt::Scene& scene = m.R().scene();
    const rt::Object* o = scene.Find(obj);
    // The parent's name is copied before on_arrive runs, as that function may remove the object
    // and the link with it.
    const std::string holder = o ? o->parent : "";
    if (on_arrive) on_arrive();
    if (const rt::Object* still = scene.Find(obj)) {
      const bool trail = std::any_of(still->children.begin(), still->children.end(),
                                     [&m](const std::string& c) { return m.R().clock().IsFlying(c); });
      if (trail) {
        // The mark defers the removal. When the trail lands through this same function, it is
        // deleted first, and then its holder, which carries the mark.
        m.O(obj).SetData(kLanded, 1);
        return;
      }
      scene.Delete(obj);
    }
    if (!holder.empty() && scene.Exists(holder) && rt::Num(m.O(holder).Data(kLanded)) == 1) scene.Delete(holder);
  });
  m.R().clock().Fly(rt::FlightKind::SceneToTaskPanel, obj, target, opts, std::move(land));
}

// Builds growing runs of each unfinished task's hint groups, looking only at the first object of
// each. Groups a, b, c give {a}, {a, b} and {a, b, c}; if b is absent or takes no input, the run
// starts over and the result is {a} and {c}, with `missing` set.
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
  // An empty list has no last index to draw up to, so no hint is sent.
  if (candidates.empty()) return;
  rt::Runtime& r = m.R();
  const auto& chosen = candidates[r.random().Int(0, static_cast<int>(candidates.size()) - 1)];
  rt::Value hint = rt::Value::array();
  for (const std::string& obj : chosen) {
    // Existence is not checked again, so the candidates should be gathered from the scene as it
    // stands now.
    const rt::Vec2 at = m.O(obj).WorldPos();
    hint.push_back({{"pos_x", at.x}, {"pos_y", at.y}, {"obj_name", obj}});
  }
  r.bus().Send(Command_Effect_ShowHoHint, {{"hint", hint}});
}

}  // namespace game::task_rows
