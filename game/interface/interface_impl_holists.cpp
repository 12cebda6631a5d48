// The completion of hidden-object lists: between a scene, its progress record and the task or
// item panel.
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/ho_scene.h"
#include "game/shared/common.h"
#include "game/shared/room.h"

namespace game {

namespace {

// Mod gets these names, and the code below tests its answer for null, so a panel, header or bar
// that is not loaded is passed over. The two names ending in _impl address the look of a panel,
// the others the panel itself.
constexpr const char* kInventory = "int_inventory";
constexpr const char* kTaskHeader = "int_taskheader";
constexpr const char* kTaskPanel = "int_taskpanel";
constexpr const char* kTaskPanelLook = "int_taskpanel_impl";
constexpr const char* kItemPanel = "int_itempanel";
constexpr const char* kItemPanelLook = "int_itempanel_impl";

// The hidden-object scene the room manager shows, without its prefix.
std::string ShownScene(rt::Runtime& r) { return common::GetObjectName(GetCurrentRoom(r)).value_or(""); }

// The progress type in use; a tree without one addresses the main story rather than a nameless type.
std::string CurrentProgress(const rt::Value& state) {
  const std::string type = rt::Str(rt::At(state, "currentprogress"));
  return type.empty() ? "std" : type;
}

// Entries carry a "task" field when they come from a task list and an "item" field when they come
// from an item list; each reader below checks its own field.
const rt::Value& FoundList(const rt::Value& rec) { return rt::At(rec, "found"); }

// Reads unmark.<name>.done. With {"unmark": {"key": {"done": 1}}} the mark on "key" is lifted, and
// the callers then turn its marked value from 1 to 0.
bool MarkLifted(const rt::Value& rec, const std::string& name) {
  return rt::Num(rt::At(rt::At(rt::At(rec, "unmark"), name), "done")) == 1;
}

// The stage counter {current, last}: saved as a pair or with named fields.
struct Stage {
  // The current stage may stand one past the last, and that is how a finished scene is told: with
  // last 3, a current of 3 is still being played and 4 means all stages are over.
  int current = 0, last = 0;
};
// The pair [2, 3] and the fields {"current": 2, "last": 3} both give Stage{2, 3}. If either number
// cannot be read there is no stage at all, and RaiseStage then leaves the completion to its
// caller.
std::optional<Stage> ReadStage(const rt::Value& rec) {
  const rt::Value& s = rt::At(rec, "stage");
  const bool pair = s.is_array() && s.size() >= 2;
  const auto current = rt::ReadInt(pair ? s[0] : rt::At(s, "current"));
  const auto last = rt::ReadInt(pair ? s[1] : rt::At(s, "last"));
  if (current && last) return Stage{*current, *last};
  return std::nullopt;
}
// Keeps the form in which the counter was saved, so ReadStage can read it again. Call it only
// after ReadStage has succeeded, since the array branch relies on a first element.
void WriteStageCurrent(rt::Value& rec, int current) {
  rt::Value& s = rec["stage"];
  if (s.is_array()) s[0] = current;
  else s["current"] = current;
}

// Answers from the saved record when the panel's look is not there to be asked. The first four
// entries must all be 3: [3, 3, 3, 2] or a list of three gives false, and a fifth entry is not
// looked at.
bool AllDoorsUsed(const rt::Value& rec) {
  const rt::Value& doors = rt::At(rec, "panel_doors");
  if (!doors.is_array() || doors.size() < 4) return false;
  for (size_t i = 0; i < 4; ++i)
    if (rt::Num(doors[i]) != 3) return false;
  return true;
}

}  // namespace

// Walks progress, type, "win_" + ho from the state's root and creates what is missing, so "std"
// and "attic" lead to progress.std.win_attic. A step that is not an object is replaced by an empty
// one and loses its old value. The result refers into the state tree, so writing to it changes the
// saved progress.
rt::Value& interface_impl::HoRecord(const std::string& type, const std::string& ho) {
  rt::Value& s = State();
  if (!s.is_object()) s = rt::Value::object();
  rt::Value* v = &s;
  for (const std::string& key : {std::string("progress"), type, "win_" + ho}) {
    rt::Value& next = (*v)[key];
    if (!next.is_object()) next = rt::Value::object();
    v = &next;
  }
  return *v;
}

// ------------------------------------------------------------------------------- task lists

void interface_impl::TaskPanelShow(std::vector<TaskRecord>& ho_tasks) {
  // The caller's list is changed in place: finds from an earlier visit are subtracted, names
  // become panel ids, and the counts that remain add up to taskpanel_countdown, which
  // TaskPanelTaskComplete later runs down.
  auto* ui = Mod<interface>("interface");
  if (!ui) return;
  taskpanel_countdown = 0;
  ui->WidgetSetInput(InterfaceWidget_Inventory, false);
  ui->EnableZoom(true);
  auto* header = Mod<TaskHeaderApi>(kTaskHeader);
  if (!header) ui->WidgetSetVisible(InterfaceWidget_Inventory, false, true);

  const std::string ho = ShownScene(R());
  rt::Value& rec = HoRecord(CurrentProgress(State()), ho);
  // Whether the scene was entered before is read once, before this entry marks it started.
  const bool started = rt::Num(rt::At(rec, "start")) == 1;
  for (TaskRecord& task : ho_tasks) {
    // The record knows tasks by their short names, so the name is kept here for both lookups and
    // replaced by the panel id only after them.
    const std::string n = task.name;
    if (started) {
      // A task of count 3 with two entries in the found list is shown with 1 left. The test on the
      // count keeps surplus entries from taking it below zero.
      if (task.marked == 1 && MarkLifted(rec, n)) task.marked = 0;
      for (const rt::Value& f : FoundList(rec))
        if (rt::Str(rt::At(f, "task")) == n && task.count > 0) --task.count;
    }
    task.name = interface::TaskPanelGetTaskId(ho, n);
    taskpanel_countdown += task.count;
  }
  // An empty list does not count as an entry, so the next real list is still treated as the first.
  if (!ho_tasks.empty()) rec["start"] = 1;

  auto* panel = Mod<TaskPanelApi>(kTaskPanel);
  if (!header) {
    if (panel) panel->Show(ho_tasks, false, false);
    return;
  }
  header->Show();
  if (auto* inv = Mod<InventoryApi>(kInventory)) inv->ShowForTaskHeader();
  if (panel) panel->ShowForTaskHeader(ho_tasks);
}

// Unlike TaskPanelShow, this takes the counts as they come: no earlier finds are subtracted and no
// marks lifted. Names must arrive in their short form, because they are turned into panel ids
// here.
void interface_impl::TaskPanelSetNewTask(std::vector<TaskRecord>& ho_tasks) {
  auto* panel = Mod<TaskPanelApi>(kTaskPanel);
  // The panel's stage-change animation lifts the blocker; without a panel nothing would.
  if (panel) cmn().Lock(1, LockOption::Room);
  const std::string ho = ShownScene(R());
  taskpanel_countdown = 0;
  for (TaskRecord& task : ho_tasks) {
    task.name = interface::TaskPanelGetTaskId(ho, task.name);
    taskpanel_countdown += task.count;
  }
  if (panel) panel->Show(ho_tasks, true, true);
}

// The find that brings the countdown from 1 to 0 first offers the end of the list to RaiseStage;
// only a scene without a stage left to raise is completed outright. The panel is told afterwards,
// and for late finds too.
void interface_impl::TaskPanelTaskComplete(const std::string& ho_name, const std::string& task_name,
                                           const std::string& object_name) {
  // A find reported after the list was finished must not complete the scene again.
  if (taskpanel_countdown > 0 && --taskpanel_countdown == 0) {
    if (!RaiseStage(ho_name, true)) CompleteScene(ho_name);
  }
  if (auto* panel = Mod<TaskPanelApi>(kTaskPanel))
    panel->CompleteTask(interface::TaskPanelGetTaskId(ho_name, task_name), object_name);
}

void interface_impl::TaskPanelHide() {
  // The facade already takes the inventory down with the task header (or fades it back in
  // without one); asking the bar a second time would replay its animation.
  if (auto* ui = Mod<interface>("interface")) ui->TaskPanelHide();
}

// True means the stage counter has dealt with the finished list, false that the caller must
// complete the scene. From {1, 2} the first call writes 2, the second writes 3 and calls
// HoComplete, and a third returns false.
bool interface_impl::RaiseStage(const std::string& ho, bool check_doors) {
  const std::string type = prg().current.value_or(CurrentProgress(State()));
  rt::Value& rec = HoRecord(type, ho);
  const auto stage = ReadStage(rec);
  if (!stage || stage->current > stage->last) return false;
  if (check_doors && rec.contains("panel_doors")) {
    const auto* look = Mod<TaskPanelLookApi>(kTaskPanelLook);
    const bool used = look ? look->IsAllPanelDoorsItmUsed("ho_" + ho) : AllDoorsUsed(rec);
    // The stage then advances when the last door item is used.
    if (!used) return true;
  }
  // The new number is stored before the scene is called, so HoComplete already finds the raised
  // stage in the record.
  WriteStageCurrent(rec, stage->current + 1);
  if (stage->current + 1 > stage->last) CallHoComplete(ho);
  return true;
}

void interface_impl::CompleteScene(const std::string& ho) {
  const std::string type = CurrentProgress(State());
  HoRecord(type, ho)["done"] = 1;
  std::string exitroom;
  if (const auto& relations = game().relations) {
    if (auto it = relations->find("ho_" + ho); it != relations->end())
      exitroom = rt::Str(rt::At(it->second, "exitroom"));
  }
  // A scene without an exit room keeps the room to resume rather than losing it.
  if (!exitroom.empty()) {
    if (common* c = Common()) c->ProgressCommonMutable(type)["currentroom"] = exitroom;
  } else {
    R().trace().Warn("hidden-object scene 'ho_" + ho + "' has no exit room");
  }
  // Comes last, so that the done flag and the room to resume are in place when the scene reacts.
  CallHoComplete(ho);
}

void interface_impl::CallHoComplete(const std::string& ho) {
  if (auto* scene = Mod<ho_scene>("ho_" + ho)) scene->HoComplete();
}

// ------------------------------------------------------------------------------- item lists

void interface_impl::ItemPanelItemAdd(rt::Value& ho_items, const std::string& item_name, int item_marked,
                                      const std::string& ho_hint) {
  // Found items are dropped before they reach the list, so it holds only what is still to be
  // found. The found list stores the full picture name, such as itm_attic_key for "key" in scene
  // "attic", while the lifted marks go by the short name.
  const std::string ho = ShownScene(R());
  const std::string picture = "itm_" + ho + "_" + item_name;
  const rt::Value* rec = Common() ? Common()->ElementRecord(CurrentProgress(State()), "win_" + ho) : nullptr;
  const rt::Value& record = rec ? *rec : rt::Null();
  for (const rt::Value& f : FoundList(record))
    if (rt::Str(rt::At(f, "item")) == picture) return;
  if (item_marked == 1 && MarkLifted(record, item_name)) item_marked = 0;
  if (!ho_items.is_array()) ho_items = rt::Value::array();
  ho_items.push_back({{"name", picture}, {"marked", item_marked}, {"hint", ho_hint}});
  // Only the items in the panel's visible places can be found.
  const bool findable = ho_items.size() <= static_cast<size_t>(kItemPanelVisible) && item_marked != 1;
  // The size already includes the new entry, so the item in the last visible place still takes
  // input and the one after it does not. A marked item gets none in any place.
  if (R().scene().Exists(ho_hint)) O(ho_hint).SetInput(findable);
}

void interface_impl::ItemPanelShow(const rt::Value& ho_items) {
  auto* ui = Mod<interface>("interface");
  if (!ui) return;
  // Rearms the completion, which ItemPanelItemComplete allows once per list.
  item_list_completed_ = false;
  ui->ItemPanelShow(ho_items);
  if (auto* inv = Mod<InventoryApi>(kInventory)) inv->ShowForTaskHeader();
}

void interface_impl::ItemPanelSetNewItem(const rt::Value& ho_items) {
  auto* ui = Mod<interface>("interface");
  if (!ui) return;
  item_list_completed_ = false;
  // The countdown restarts from the length of the new list; a value that is not an array counts as
  // 0 items.
  ui->itempanel = ItemPanelRecord{ho_items.is_array() ? static_cast<int>(ho_items.size()) : 0};
  if (auto* panel = Mod<ItemPanelApi>(kItemPanel)) panel->Show(ho_items, true);
}

void interface_impl::ItemPanelItemComplete(const std::string& ho_name, const std::string& item_object_name,
                                           const std::string& item_name) {
  auto* ui = Mod<interface>("interface");
  if (!ui) return;
  const int countdown = ui->itempanel.countdown;
  // The countdown is only read here, not lowered. Since it can still be 0 on a later call, the
  // flag keeps the scene from completing twice while the find animation below plays each time.
  // Panel doors are not asked about for item lists.
  if (countdown <= 0 && !item_list_completed_) {
    item_list_completed_ = true;
    if (!RaiseStage(ho_name, false)) CompleteScene(ho_name);
  }
  const auto* scene = Mod<ho_scene>("ho_" + ho_name);
  if (auto* look = Mod<ItemPanelLookApi>(kItemPanelLook))
    look->HoItemContourFindAnim(item_object_name, item_name, countdown, scene && scene->use_ho_items);
}

// For an item whose name without prefix is "key", spr_key_1 is removed, the item itself starts to
// take input and spr_key_2 is shown in full. A name that yields no such part is used whole.
void interface_impl::ItemPanelItemEnableToUse(const std::string& item_name) {
  const std::string k = common::GetObjectName(item_name).value_or(item_name);
  R().scene().Delete("spr_" + k + "_1");
  if (R().scene().Exists(item_name)) O(item_name).SetInput(true);
  if (R().scene().Exists("spr_" + k + "_2")) O("spr_" + k + "_2").SetAlpha(1);
}

void interface_impl::ItemPanelItemRemove(const std::string& item_name, int countdown, bool trytocomplete) {
  if (auto* panel = Mod<ItemPanelApi>(kItemPanel)) {
    panel->DeleteObject(item_name);
    // The item that has just moved into the last visible place becomes findable.
    const rt::Value& items = panel->HoItems();
    if (countdown >= kItemPanelVisible && items.is_array()) {
      // Suppose there are 6 visible places and 10 entries: a countdown of 9 gives 6 + 10 - 9 = 7,
      // the seventh entry, and a countdown of 6 gives the tenth and last. Below 6 nothing is left
      // to move up, which the test above rules out.
      const long index = kItemPanelVisible + static_cast<long>(items.size()) - countdown;  // from 1
      if (index >= 1 && index <= static_cast<long>(items.size())) {
        const rt::Value& entry = items[static_cast<size_t>(index - 1)];
        const std::string hint = rt::Str(rt::At(entry, "hint"));
        // A marked item stays without input even in a visible place, as in ItemPanelItemAdd.
        if (rt::Num(rt::At(entry, "marked")) == 0 && R().scene().Exists(hint)) O(hint).SetInput(true);
      }
    }
  }
  // The player may have left the scene while the picture flew.
  if (trytocomplete && common::GetObjectPrefix(GetCurrentRoom(R())).value_or("") == "ho") {
    if (auto* ui = Mod<interface>("interface")) ui->ItemPanelTryToComplete();
  }
}

// One entry whose object exists and takes input is enough for the panel to show its hint. If none
// does, the common module answers that there are no objects; a panel that is already hidden gets
// neither.
void interface_impl::ItemPanelHoHintShow() {
  auto* panel = Mod<ItemPanelApi>(kItemPanel);
  if (!panel || panel->AlreadyHide()) return;
  const rt::Value& items = panel->HoItems();
  if (items.is_array()) {
    for (const rt::Value& entry : items) {
      const std::string hint = rt::Str(rt::At(entry, "hint"));
      if (R().scene().Exists(hint) && O(hint).Input()) {
        panel->ShowHoHint();
        return;
      }
    }
  }
  if (auto* impl = Mod<common_impl>("common_impl")) impl->HoHint_NoObjects();
}

void interface_impl::ItemPanelHide() {
  auto* ui = Mod<interface>("interface");
  if (!ui) return;
  ui->ItemPanelHide();
  // Takes back the ShowForTaskHeader with which ItemPanelShow changed the bar.
  if (auto* inv = Mod<InventoryApi>(kInventory)) inv->HideForTaskHeader();
}

}  // namespace game
