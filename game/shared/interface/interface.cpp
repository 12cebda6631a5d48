/*
 * Keeps a registry that turns widget ids into module names, loads those modules with a drawing
 * depth, and passes later calls on to them. Init must run first, because it fills the registry
 * that WidgetAdd reads; a widget's look is then loaded on top of it by LoadImplementation.
 * Forwarding methods look their module up by name on each call and cast it to a narrow Api type,
 * so no widget pointer is kept and an absent widget shows up as null. The list of shown overlays
 * lives here, while the player's choices, such as the inventory auto-hide switch, are read from
 * and written to State().
 */
#include "game/shared/interface/interface.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/cheater/cheater.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/fade.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/room.h"

namespace game {

namespace {

// The widgets every level may add, with the module (and root object) each id names.
constexpr std::pair<const char*, const char*> kPrefilled[] = {
    {InterfaceWidget_Pause, "int_pause"},
    {InterfaceWidget_BtnMenu, "int_button_menu"},
    {InterfaceWidget_BtnGuide, "int_button_guide"},
    {InterfaceWidget_BtnHint, "int_button_hint"},
    {InterfaceWidget_BtnSkip, "int_button_skip"},
    {InterfaceWidget_BtnInfo, "int_button_info"},
    {InterfaceWidget_BtnReset, "int_button_reset"},
    {InterfaceWidget_FrameSubroom, "int_frame_subroom"},
    {InterfaceWidget_TaskHeader, "int_taskheader"},
    {InterfaceWidget_Inventory, "int_inventory"},
    {InterfaceWidget_TaskPanel, "int_taskpanel"},
    {InterfaceWidget_Effects, "int_effects"},
    {InterfaceWidget_BtnMap, "int_button_map"},
    {InterfaceWidget_DialogHo, "int_dialog_ho"},
    {InterfaceWidget_ItemPanel, "int_itempanel"},
    {InterfaceWidget_Popup, "int_popup"},
    {InterfaceWidget_BlackBarText, "int_blackbartext"},
    {InterfaceWidget_Dialog, "int_dialog"},
    {InterfaceWidget_DialogVideo, "int_dialog_video"},
    {InterfaceWidget_Window, "int_window"},
    {InterfaceWidget_Tutorial, "int_tutorial"},
    {InterfaceWidget_Map, "int_map"},
    {InterfaceWidget_StrategyGuide, "int_strategy_guide"},
    {InterfaceWidget_DialogStory, "int_dialog_story"},
    {InterfaceWidget_DialogCharacter, "int_dialog_character"},
};
// Ids that name no module and are never added.
constexpr const char* kEmptyIds[] = {InterfaceWidget_Custom, InterfaceWidget_Top, InterfaceWidget_Transporter};

// Scroll buttons and gates of the close-up frame, off until a scrolling close-up brings them up.
constexpr const char* kFrameScrollControls[] = {
    "obj_int_frame_subroom_frame_button_top",  "obj_int_frame_subroom_frame_button_down",
    "obj_int_frame_subroom_frame_button_left", "obj_int_frame_subroom_frame_button_right",
    "obj_int_frame_subroom_frame_gate_top",    "obj_int_frame_subroom_frame_gate_bot",
    "obj_int_frame_subroom_frame_gate_left",   "obj_int_frame_subroom_frame_gate_right",
};

constexpr const char* kInventory = "int_inventory";
constexpr const char* kTaskHeader = "int_taskheader";
constexpr const char* kTaskPanel = "int_taskpanel";
constexpr const char* kItemPanel = "int_itempanel";
constexpr const char* kPause = "int_pause";
constexpr const char* kTutorialTimer = "tmr_int_tutorial";
constexpr double kTutorialRetry = 0.1;
// Side of the visible window along the scrolling axis; the other axis keeps the size of the
// picture.
constexpr double kScrollWindow = 512;

// A saved auto-hide switch: anything but false and none counts as on.
bool SwitchOn(const rt::Value& v) { return !(v.is_null() || (v.is_boolean() && !v.get<bool>())); }

// One axis of GetParamsForGrid.
double GridAxis(double content, const std::optional<double>& fixed, const std::optional<double>& border,
                const std::optional<double>& min, const std::optional<double>& max) {
  // A positive fixed size wins outright, without border or limits. Zero and negative values count
  // as not set, here and for the limits below.
  if (fixed && *fixed > 0) return *fixed;
  double size = content + border.value_or(0);
  if (min && *min > 0 && size < *min) size = *min;
  // The upper limit is applied last, so it wins when the two conflict: content 300 with border 40
  // gives 340, a minimum of 400 raises that to 400, and a maximum of 380 brings it down to 380.
  if (max && *max > 0 && size > *max) size = *max;
  return size;
}

}  // namespace

// ------------------------------------------------------------------------------------ framework

void interface::Init() {
  // The registry, the empty overlay list and the top layer come before the game half's Init, so
  // that widgets can be added from there.
  BuildRegistry();
  shown_.clear();
  tutorial_arrows_show.clear();
  itempanel = {};
  // Made anew at every start, even when a test starts the same level twice.
  R().scene().Delete(InterfaceWidget_Top_Name);
  R().scene().Create(InterfaceWidget_Top_Name, outerhub);
  O(InterfaceWidget_Top_Name).SetZ(kTopZ);
  // The cast gives null when the module did not load or is of another type; the game half is then
  // skipped and the framework still works.
  if (auto* impl = dynamic_cast<interface_impl*>(R().modules().Load(interface_impl::kPath))) impl->Init();
}

// Clearing first drops ids that CustomWidgetAdd registered earlier, and resetting the count makes
// automatic depths start again from 1.
void interface::BuildRegistry() {
  widgets_.clear();
  for (const auto& [id, name] : kPrefilled) widgets_[id] = name;
  // An empty name makes WidgetName answer the same for these ids as for unknown ones, so callers
  // need a single test.
  for (const char* id : kEmptyIds) widgets_[id] = "";
  count_ = 0;
}

std::string interface::WidgetName(const std::string& id) const {
  auto it = widgets_.find(id);
  return it == widgets_.end() ? "" : it->second;
}

WidgetCore* interface::Widget(const std::string& name) const { return name.empty() ? nullptr : Find<WidgetCore>(name); }

// Without a depth a widget gets its place in the order of adds: three plain adds get 1, 2 and 3.
// If the second one brings its own depth of 50, the third still gets 3. Changing the order of adds
// in a level therefore changes what lies above what.
void interface::WidgetAdd(const std::string& id, std::optional<double> z, const std::string& path) {
  const std::string name = WidgetName(id);
  // An id without a module leaves before the count is raised, so a wrong id does not shift the
  // depths of the widgets after it.
  if (name.empty()) {
    R().trace().Warn("WidgetAdd: '" + id + "' is no widget id");
    return;
  }
  // A given path replaces folder and name together, but the module is still looked up under the
  // registered name afterwards, so it has to be known by that name.
  R().modules().Load(path.empty() ? kWidgetDir + name : path);
  // Windows go just below the top layer (664 against 665) unless the caller says otherwise; this
  // add raises the count too.
  if (!z && id == InterfaceWidget_Window) z = kWindowZ;
  // Every add counts, so the depths of later widgets do not depend on which modules exist.
  ++count_;
  if (!z) z = count_;
  if (WidgetCore* w = Widget(name)) w->Init(*z);
}

void interface::CustomWidgetAdd(const std::string& id, const std::string& path, const std::string& name,
                                std::optional<double> z) {
  // The name must be registered before WidgetAdd, which refuses ids without one. An id that is
  // already known gets the new name.
  widgets_[id] = name;
  // The depth is passed as an explicit 0, so neither the running count nor the window default is
  // used for custom widgets, though the add is still counted.
  WidgetAdd(id, z.value_or(0), path);
}

void interface::WidgetRemove(const std::string& id) {
  const std::string name = WidgetName(id);
  if (name.empty()) return;
  // Destroy runs while the root object still exists; deleting the root first would leave the
  // widget to clean up without it. The registry entry and the count stay, so the widget can be
  // added again and then gets a fresh, higher depth.
  if (WidgetCore* w = Widget(name)) w->Destroy();
  R().scene().Delete(name);
}

void interface::WidgetSetInput(const std::string& id, bool flag) {
  const std::string name = WidgetName(id);
  if (!name.empty() && R().scene().Exists(name)) O(name).SetInput(flag);
}

void interface::WidgetSetVisible(const std::string& id, bool visible, bool fade) {
  const std::string name = WidgetName(id);
  if (!name.empty()) SetVisible(name, visible, fade);
}

// Works on object names instead of widget ids, so that InterfaceSetVisible can use it for the
// whole hub as well.
void interface::SetVisible(const std::string& object, bool visible, bool fade) {
  if (!R().scene().Exists(object)) return;
  rt::Obj o = O(object);
  // A running fade would otherwise set its own visibility at its end.
  o.StopAnim(rt::Prop::Alpha);
  if (!fade) {
    // Alpha is set together with visibility so that a later fade-in of a hidden object starts from
    // 0 instead of from full opacity.
    o.SetVisible(visible).SetAlpha(visible ? 1 : 0);
    return;
  }
  // The object has to be visible during a fade-out as well, or nothing of the fade would be seen.
  // Its visibility is settled by the callback at the end.
  o.SetVisible(true);
  const double from = o.Alpha();
  // The fade starts at the present alpha, so reversing one halfway does not jump: hiding at alpha
  // 0.5 runs from 0.5 to 0, still over the full 0.6 s. The callback holds the name and looks the
  // object up again when it runs.
  o.Animate(rt::Prop::Alpha, {{0, 0, {from}}, {kFadeTime, 0, {visible ? 1.0 : 0.0}}},
            Safe([this, object, visible] { O(object).SetVisible(visible); }));
}

void interface::LoadImplementation(const std::string& impl_name, const std::string& impl_module_name) {
  // For impl_name "pause" the look is "int_pause_impl" and the root is "int_pause". A separate
  // impl_module_name changes only which module is loaded; the look is still searched for under
  // this name.
  const std::string look = "int_" + impl_name + "_impl";
  R().modules().Load(kLookDir + (impl_module_name.empty() ? look : impl_module_name));
  if (auto* impl = Find<WidgetImpl>(look)) impl->Init();
  const std::string root = "int_" + impl_name;
  // Both objects must exist before they can be joined. The look's Init runs earlier, which gives
  // it the chance to create its own root object.
  if (R().scene().Exists(look) && R().scene().Exists(root)) O(look).Attach(root);
  WideScreenUpdate(impl_name);
}

void interface::WideScreenUpdate(const std::string& impl_name) {
  const std::string look = "int_" + impl_name + "_impl";
  auto* impl = Find<WidgetImpl>(look);
  if (!impl) return;
  const LookConstants& c = impl->Constants();
  // A direction of 0, or none, means the look is not tied to a screen side, and its x is left
  // alone.
  const double direction = c.DIRECTION.value_or(0);
  if (direction != 0 && R().scene().Exists(look)) {
    // Half of the width beyond the 1024 field lies on each side: an application width of 1366
    // gives 171, so direction -1 with POSITION 0 places the look at x = -171. The sum starts from
    // POSITION and not from the current x, so repeated updates do not add up.
    const double offset = 0.5 * (R().display().app_w - kFieldW);
    O(look).SetX(c.POSITION.value_or(0) + direction * offset);
  }
  // Runs for looks without a direction too, since they may have parts of their own to move.
  impl->WideScreenUpdate();
}

void interface::FrameGridSet(const std::string& grid_name, const GridParams& p) {
  // The frame never gets smaller than two corners plus the middle, or the corners would overlap.
  // With grid_w 100, corner_w 40 and mid_w 50 the width becomes 130 and the columns lie at -65,
  // -25, 25 and 65.
  const double w = std::max(p.grid_w, 2 * p.corner_w + p.mid_w);
  const double h = std::max(p.grid_h, 2 * p.corner_h + p.mid_h);
  // Both sides round the same half down, which keeps the lattice symmetric on whole coordinates.
  // An odd width of 131 gives -65 and 65, so the drawn lattice is one unit narrower than the
  // requested size.
  const double left = -std::floor(w / 2), right = std::floor(w / 2);
  const double top = -std::floor(h / 2), bottom = std::floor(h / 2);
  const double cols[4] = {left, left + p.corner_w, right - p.corner_w, right};
  const double rows[4] = {top, top + p.corner_h, bottom - p.corner_h, bottom};

  const std::string frame = "grd_" + grid_name;
  if (rt::Object* o = O(frame).Raw()) {
    // Old points are cleared so that a second layout replaces the first. The 16 new ones are
    // stored row by row from the top left, the order in which four columns by four rows are nested
    // below.
    o->mutable_extra().grid_points.clear();
    for (double y : rows)
      for (double x : cols) o->mutable_extra().grid_points.push_back({x, y});
    // The press area uses the unrounded size, like the anchors, and so may reach half a unit past
    // the lattice.
    O(frame).SetInputRect({-w / 2, -h / 2, w, h});
  }
  // Anchors at the frame's edges; halves are not rounded, unlike the lattice.
  const std::pair<const char*, rt::Vec2> anchors[] = {
      {"_mid", {0, 0}},
      {"_top", {0, -h / 2}},
      {"_bot", {0, h / 2}},
      {"_lft", {-w / 2, 0}},
      {"_rgt", {w / 2, 0}},
      {"_lft_top", {-w / 2, -h / 2}},
      {"_rgt_top", {w / 2, -h / 2}},
      {"_lft_bot", {-w / 2, h / 2}},
      {"_rgt_bot", {w / 2, h / 2}},
  };
  for (const auto& [suffix, pos] : anchors) {
    const std::string name = "pnt_" + grid_name + suffix;
    // A frame may have just some of the nine anchors; those that are not in the scene are passed
    // over. They are placed even when the frame object itself is absent.
    if (R().scene().Exists(name)) O(name).SetPos(pos.x, pos.y);
  }
}

GridSize interface::GetParamsForGrid(const std::string& widget, double width, double height) {
  static const LookConstants kNone;
  // The name is used as it stands, so callers pass the full name of the look with its "_impl"
  // ending, unlike LoadImplementation, which builds it.
  const WidgetImpl* look = Find<WidgetImpl>(widget);
  // A default table stands in when the look is not loaded. It is static so that the reference
  // stays valid without copying the constants.
  const LookConstants& c = look ? look->Constants() : kNone;
  return {GridAxis(width, c.GRID_FIXED_W, c.GRID_BORDER_W, c.GRID_MIN_W, c.GRID_MAX_W),
          GridAxis(height, c.GRID_FIXED_H, c.GRID_BORDER_H, c.GRID_MIN_H, c.GRID_MAX_H)};
}

void interface::InterfaceSetVisible(bool visible, bool fade) { SetVisible(originhub, visible, fade); }

void interface::InterfaceSetInput(bool flag) {
  O(originhub).SetInput(flag);
  if (!R().scene().Exists(kPause)) return;
  if (flag) {
    // Back under the hub, the overlay is subject to the hub's scale again, so its own returns to
    // 1; keeping the copied scale would apply it twice.
    O(kPause).Attach(originhub).SetScale(1, 1);
  } else {
    // Outside the hub the overlay would lose the hub's scale and change size on screen, so the
    // scale is copied onto it.
    const rt::Vec2 scale = O(originhub).Scale();
    O(kPause).Attach(outerhub).SetScale(scale.x, scale.y);
  }
}

std::optional<std::string> interface::GetObjectName(const std::string& name) { return common::GetObjectName(name); }

std::string interface::GetGameModeDesc() const {
  const double mode = rt::Num(rt::At(State(), "gamemode"));
  return mode == 0 || mode == 1 ? "casual" : "adv";
}

// Gives a length, not a vector. World positions are used so that objects under different parents
// can be compared: (0, 0) and (30, 40) give 50.
double interface::GetGlobalVector(const std::string& first, const std::string& last) const {
  const rt::Vec2 a = O(first).WorldPos(), b = O(last).WorldPos();
  return std::hypot(b.x - a.x, b.y - a.y);
}

// ---------------------------------------------------------------------------- shown-overlay list

void interface::AddIntToList(const std::string& name) {
  // Duplicates are allowed: a widget that is added twice has two entries and needs two removals.
  if (!name.empty()) shown_.push_back(name);
}

void interface::RemoveIntFromList(const std::string& name) {
  // The widget's own latest entry: one that hides from below the top must not take another's.
  auto it = std::find(shown_.rbegin(), shown_.rend(), name);
  // A reverse iterator's base() points one element further on, so the step by std::next is needed
  // to erase the found entry itself. Removing "a" from [a, b, a] leaves [a, b].
  if (it != shown_.rend()) shown_.erase(std::next(it).base());
}

std::optional<std::string> interface::GetIntShown() const {
  if (shown_.empty()) return std::nullopt;
  return shown_.back();
}

// Asks the top overlay to close but does not take its entry off the list; RemoveIntFromList does
// that. The name is returned even when the widget has neither of the two interfaces, so a result
// tells which overlay was on top, not that it has closed.
std::optional<std::string> interface::HideInt() {
  auto top = GetIntShown();
  if (!top) return std::nullopt;
  auto* skip = Find<SkipClickApi>(*top);
  // The trailing underscore matters: "int_dialog_story" can take the skip click, while plain
  // "int_dialog" does not match and is closed through HideOverlay.
  if (top->find("int_dialog_") != std::string::npos && skip) {
    skip->SkipClick();
  } else if (auto* overlay = Find<OverlayApi>(*top)) {
    overlay->HideOverlay();
  }
  return top;
}

// -------------------------------------------------------------------------------- inventory bar

void interface::InventoryShowObject(const std::string& item) {
  if (auto* inv = Find<InventoryApi>(kInventory)) inv->ShowObject(item);
}

void interface::InventoryOpen() {
  if (auto* inv = Find<InventoryApi>(kInventory)) inv->Show(true);
}

void interface::InventoryClose() {
  if (auto* inv = Find<InventoryApi>(kInventory)) inv->Hide(false);
}

void interface::InventoryAutoHideSet(bool on, bool force) {
  if (auto* inv = Find<InventoryApi>(kInventory)) inv->SetAutohide(on, force);
  // The lock button is told as well, so that it shows the same mode as the bar. It is reached even
  // when there is no bar in the level.
  if (auto* lock = Find<ButtonLockApi>("int_button_lock")) lock->SetLock(on);
}

bool interface::InventoryAutoHideGet() const {
  auto* inv = Find<InventoryApi>(kInventory);
  // Without a bar the answer is true, which is why InventoryAutoHideSave does not go through this
  // method.
  return inv ? inv->GetAutohide() : true;
}

void interface::InventoryAutoHideSave() {
  // Only a bar holds the choice: without one (the menu, a level on its way in) the neutral answer
  // would be recorded as the player's.
  if (auto* inv = Find<InventoryApi>(kInventory)) State()["inventory_autohide"] = inv->GetAutohide();
}

// A stored null loads as off, since SwitchOn takes null for false. The result goes through
// InventoryAutoHideSet so that the lock button follows.
void interface::InventoryAutoHideLoad() { InventoryAutoHideSet(SwitchOn(rt::At(State(), "inventory_autohide")), true); }

void interface::InventoryItemAdd(const std::string& item, const std::string& object, rt::Callback on_arrive) {
  std::string from = object;
  // A bulk run of the cheat panel takes items without flights.
  auto* cheat = Find<cheater>("cheater");
  // The object is deleted here because, once its name is cleared, the bar is no longer told about
  // it and it would stay in the scene. The item and on_arrive are still handed on.
  if (cheat && !from.empty() && cheat->is_progress_executing_now) {
    R().scene().Delete(from);
    from.clear();
  }
  // Without a bar the item is not added and this call drops on_arrive without running it, so a
  // caller must not rely on the callback in levels that have no inventory.
  if (auto* inv = Find<InventoryApi>(kInventory)) inv->AddObject(item, from, std::move(on_arrive));
}

void interface::InventoryHoldLayout(bool hold) {
  if (auto* inv = Find<InventoryApi>(kInventory)) inv->HoldLayout(hold);
}

void interface::InventoryItemRemove(const std::string& item) {
  if (auto* inv = Find<InventoryApi>(kInventory)) inv->DeleteObject(item);
}

// ------------------------------------------------------------------------------ task panel

void interface::TaskPanelTaskAdd(std::vector<TaskRecord>& list, const std::string& name, int count, int marked,
                                 std::vector<std::vector<std::string>> hint) {
  TaskRecord task;
  task.name = name;
  task.count = count;
  task.marked = marked;
  task.hint = std::move(hint);
  // The list order is the display order, so tasks appear in the order of these calls. The fields
  // collected and completed keep their 0.
  list.push_back(std::move(task));
}

std::string interface::TaskPanelGetTaskId(const std::string& scene, const std::string& task) {
  // Scene "attic" and task "key" give "tsk_attic_key". Marking and unmarking both build the id
  // here, so they always address the same task.
  return "tsk_" + scene + "_" + task;
}

void interface::TaskPanelHide() {
  WidgetSetInput(InterfaceWidget_Inventory, true);
  EnableZoom(false);
  // The header decides how the scene's panel gives way. Without one, the inventory is faded in and
  // the panel simply hidden; with one, header, bar and panel each run their own step for that
  // case, and the plain fade must not run beside them.
  auto* header = Find<TaskHeaderApi>(kTaskHeader);
  if (!header) {
    WidgetSetVisible(InterfaceWidget_Inventory, true, true);
    if (auto* panel = Find<TaskPanelApi>(kTaskPanel)) panel->Hide(false);
    return;
  }
  header->Hide();
  if (auto* inv = Find<InventoryApi>(kInventory)) inv->HideForTaskHeader();
  if (auto* panel = Find<TaskPanelApi>(kTaskPanel)) panel->HideForTaskHeader();
}

void interface::TaskPanelHoHintShow() {
  if (auto* panel = Find<TaskPanelApi>(kTaskPanel)) panel->ShowHoHint();
}

void interface::TaskPanelTaskUnmark(const std::string& scene, const std::string& task) {
  if (auto* panel = Find<TaskPanelApi>(kTaskPanel)) panel->SetTaskMark(TaskPanelGetTaskId(scene, task), 0);
}

void interface::TaskPanelTaskMark(const std::string& scene, const std::string& task) {
  if (auto* panel = Find<TaskPanelApi>(kTaskPanel)) panel->SetTaskMark(TaskPanelGetTaskId(scene, task), 1);
}

// ------------------------------------------------------------------------------ item panel

void interface::ItemPanelShow(const rt::Value& items) {
  // The record is replaced before the panel is shown, so the panel cannot see the count of an
  // earlier scene. Anything but an array counts as 0 items.
  itempanel = ItemPanelRecord{items.is_array() ? static_cast<int>(items.size()) : 0};
  WidgetSetInput(InterfaceWidget_Inventory, false);
  EnableZoom(true);
  if (auto* panel = Find<ItemPanelApi>(kItemPanel)) panel->Show(items, false);
}

void interface::ItemPanelHide() {
  // Undoes the input and zoom changes of ItemPanelShow, also when no panel is loaded, so the bar
  // does not stay blocked. The countdown keeps its last value.
  WidgetSetInput(InterfaceWidget_Inventory, true);
  EnableZoom(false);
  if (auto* panel = Find<ItemPanelApi>(kItemPanel)) panel->Hide();
}

void interface::ItemPanelHoHintShow() {
  if (auto* panel = Find<ItemPanelApi>(kItemPanel)) panel->ShowHoHint();
}

void interface::ItemPanelTryToComplete() {
  if (auto* panel = Find<ItemPanelApi>(kItemPanel)) panel->TryCompleteHo();
}

// ---------------------------------------------------------------------------------- buttons

void interface::ButtonHintShow() {
  if (auto* b = Find<ButtonHintApi>("int_button_hint")) b->Show();
}

void interface::ButtonHintHide() {
  if (auto* b = Find<ButtonHintApi>("int_button_hint")) b->Hide();
}

void interface::ButtonHintReload(double share) {
  if (auto* b = Find<ButtonHintApi>("int_button_hint")) b->Reload(share);
}

double interface::ButtonHintGetTime() const {
  auto* b = Find<ButtonHintApi>("int_button_hint");
  return b ? b->GetTime() : 0;
}

void interface::ButtonSkipShow() {
  if (auto* b = Find<ButtonSkipApi>("int_button_skip")) b->Show();
}

void interface::ButtonSkipHide() {
  if (auto* b = Find<ButtonSkipApi>("int_button_skip")) b->Hide();
}

void interface::ButtonSkipReload(double share, double multiplier) {
  if (auto* b = Find<ButtonSkipApi>("int_button_skip")) b->Reload(share, multiplier);
}

double interface::ButtonSkipGetTime() const {
  auto* b = Find<ButtonSkipApi>("int_button_skip");
  // A zero full time would divide by zero; it means no charging reload as well.
  const std::optional<double> full = b ? b->ReloadTimeFull() : std::nullopt;
  if (!full || *full <= 0) return 0;
  // The share of the reload still to run: 15 left of a full time of 60 gives 0.25.
  return R().clock().TimerRemaining(ButtonSkipApi::kReloadTimer) / *full;
}

void interface::ButtonInfoShow() {
  if (auto* b = Find<ButtonInfoApi>("int_button_info")) b->Show();
}

void interface::ButtonInfoHide() {
  if (auto* b = Find<ButtonInfoApi>("int_button_info")) b->Hide();
  // The plain dialog closes along with the button, whether or not this level has an info button.
  DialogHide();
}

void interface::ButtonResetShow() {
  if (auto* b = Find<ButtonResetApi>("int_button_reset")) b->Show();
}

void interface::ButtonResetHide() {
  if (auto* b = Find<ButtonResetApi>("int_button_reset")) b->Hide();
}

// ---------------------------------------------------------------------------------- dialogs

void interface::BBTShow(const std::string& text_id, const rt::Value& extended) {
  if (auto* w = Find<BlackBarTextApi>("int_blackbartext")) w->Show(text_id, extended);
}

void interface::DialogShow(const std::string& text_id, double x, double y, const rt::Value& extended) {
  if (auto* w = Find<DialogApi>("int_dialog")) w->Show(text_id, x, y, extended);
}

void interface::DialogHide(const rt::Value& extended) {
  if (auto* w = Find<DialogApi>("int_dialog")) w->Hide(extended);
}

void interface::DialogHoShow() {
  auto* w = Find<DialogHoApi>("int_dialog_ho");
  // A room "rm_attic_old" gives "attic_old" and so the picture "spr_attic_old_win". A room name
  // without an underscore gives none, and no dialog is shown.
  const auto scene = GetObjectName(GetCurrentRoom(R()));
  if (w && scene) w->Show("spr_" + *scene + "_win");
}

void interface::DialogVideoShow(const std::string& video, int input_block, rt::Callback skip, double skip_delay) {
  // Blocked until DialogVideoHide, so each show needs its hide. The story and character dialogs
  // use the same switch and no count is kept here, so the first of them to hide gives the bar its
  // input back.
  WidgetSetInput(InterfaceWidget_Inventory, false);
  if (auto* w = Find<DialogVideoApi>("int_dialog_video")) w->Show(video, input_block, std::move(skip), skip_delay);
}

void interface::DialogVideoHide() {
  WidgetSetInput(InterfaceWidget_Inventory, true);
  if (auto* w = Find<DialogVideoApi>("int_dialog_video")) w->Hide();
}

void interface::DialogVideoSubtitleShow(const std::string& text_id) {
  if (auto* w = Find<DialogVideoApi>("int_dialog_video")) w->ShowSubtitle("", {{"show", 1}, {"text_id", text_id}});
}

void interface::DialogVideoSubtitleHide() {
  if (auto* w = Find<DialogVideoApi>("int_dialog_video")) w->HideSubtitle();
}

void interface::DialogCharacterShow(const std::string& object, const std::string& text_id, rt::Callback click,
                                    rt::Callback skip, double x, double y) {
  if (auto* w = Find<DialogCharacterApi>("int_dialog_character"))
    w->Show(text_id, object, std::move(click), std::move(skip), x, y);
  WidgetSetInput(InterfaceWidget_Inventory, false);
}

void interface::DialogCharacterHide() {
  if (auto* w = Find<DialogCharacterApi>("int_dialog_character")) w->Hide();
  WidgetSetInput(InterfaceWidget_Inventory, true);
}

void interface::DialogStoryShow(const std::string& object, const std::string& text_id, rt::Callback click,
                                rt::Callback skip, double skip_delay, int show_character) {
  WidgetSetInput(InterfaceWidget_Inventory, false);
  if (auto* w = Find<DialogStoryApi>("int_dialog_story"))
    w->Show(text_id, object, std::move(click), std::move(skip), skip_delay, show_character);
}

void interface::DialogStoryHide() {
  WidgetSetInput(InterfaceWidget_Inventory, true);
  if (auto* w = Find<DialogStoryApi>("int_dialog_story")) w->Hide();
}

// --------------------------------------------------------------------------- close-up frame

void interface::ConstructFrameSubroom(double width, double height, const rt::Value& extended) {
  // The controls are switched off before SubroomScrollButtSet runs below; doing it afterwards
  // would undo what that call sets up for a scrolling close-up.
  for (const char* control : kFrameScrollControls)
    if (R().scene().Exists(control)) O(control).SetInput(false).SetActive(false).SetVisible(false);
  // The size depends on the current close-up, so that must be set before this call. Without the
  // common module the name is empty, no short name results and the caller's size is used.
  const std::string zz = Common() ? Common()->GetCurrentSubRoom() : "";
  const auto n = GetObjectName(zz);
  // The background object is what marks a close-up as scrolling. For such a one the width and
  // height passed in are replaced.
  if (n && R().scene().Exists("obj_" + *n + "_background")) {
    // A scrolling close-up shows a 512-wide (or high) window of its picture.
    const rt::Vec2 back = O("spr_" + *n + "_back").DrawnSize();
    auto* impl = R().modules().Get<common_impl>("common_impl");
    // Orientation 1 scrolls sideways, any other value up and down. Without common_impl the longer
    // side decides, and a square picture scrolls up and down.
    const int orient = impl ? impl->GetScrollSubroomOrient(zz) : (back.x > back.y ? 1 : 2);
    if (impl) impl->SubroomScrollButtSet(orient, zz);
    // A picture of 900 by 400 with orientation 1 gets a window of 512 by 400, and the crop starts
    // at (-256, -200) because it is centred on the close-up's origin.
    if (orient == 1) {
      width = kScrollWindow;
      height = back.y;
    } else {
      width = back.x;
      height = kScrollWindow;
    }
    // What the window does not show of the picture takes no press either.
    O(zz).SetCrop({-width / 2, -height / 2, width, height});
  }
  if (auto* w = Find<FrameSubroomApi>("int_frame_subroom")) w->Construct(width, height, extended);
}

void interface::ShowFrameSubroom(const KeyList& alpha, const KeyList& pos, const KeyList& scale) {
  if (auto* w = Find<FrameSubroomApi>("int_frame_subroom")) w->Show(alpha, pos, scale);
}

void interface::HideFrameSubroom(const KeyList& alpha, const KeyList& pos, const KeyList& scale) {
  if (auto* w = Find<FrameSubroomApi>("int_frame_subroom")) w->Hide(alpha, pos, scale);
}

void interface::BlockSubroomClose(bool flag) {
  if (auto* w = Find<FrameSubroomApi>("int_frame_subroom")) w->BlockClose(flag);
}

// ---------------------------------------------------------------------------- modal windows

void interface::WindowShow(const std::string& module_path, const std::string& module_name, const std::string& window,
                           rt::Callback func, std::optional<rt::Vec2> pos_beg, std::optional<rt::Vec2> pos_end) {
  auto* stack = Find<int_window>(int_window::kRoot);
  if (!stack) return;
  WindowShowParams p;
  p.window_name = window;
  p.window_module_path = module_path;
  p.window_module_name = module_name;
  p.func = std::move(func);
  // Start and end default to the same point, so a window without positions does not travel.
  p.window_pos_beg = pos_beg.value_or(rt::Vec2{512, 384});
  p.window_pos_end = pos_end.value_or(rt::Vec2{512, 384});
  stack->Show(p);
}

void interface::WindowHide(const std::string& window) {
  if (auto* stack = Find<int_window>(int_window::kRoot)) stack->Hide(window);
}

// -------------------------------------------------------------------------- tooltip, tutorial

void interface::PopupShow(const std::string& text_id, const std::string& p0, const std::string& p1,
                          const std::string& p2, const std::string& p3, const std::string& p4) {
  if (auto* w = Find<PopupApi>("int_popup")) w->Show(text_id, {p0, p1, p2, p3, p4});
}

void interface::PopupHide() {
  if (auto* w = Find<PopupApi>("int_popup")) w->Hide();
}

void interface::TutorialShow(const std::string& text_id, bool input_block, double x, double y, const rt::Value& arrows,
                             bool force) {
  auto* bubble = Find<TutorialApi>("int_tutorial");
  if (!bubble) return;
  // With force the wait is skipped and a bubble that is still open gets the new tip at once.
  if (!force && bubble->IsActive()) {
    // The new tip waits for the old bubble to close; only the latest request is retried.
    TutorialHide();
    // One timer serves all waiting tips; it is created on first need and used again later.
    if (!R().scene().Exists(kTutorialTimer))
      R().scene().Create(kTutorialTimer, InterfaceWidget_Top_Name, rt::Kind::Timer);
    // The arguments are held by copy because the caller's strings may be gone when the timer ends.
    // The retry runs without force, so it comes back here every 0.1 until the bubble is no longer
    // active.
    O(kTutorialTimer).OnEnd(Safe([this, text_id, input_block, x, y, arrows] {
      TutorialShow(text_id, input_block, x, y, arrows);
    }));
    O(kTutorialTimer).TimerStart(kTutorialRetry);
    return;
  }
  rt::Value use = arrows;
  // Stored arrows are used only when the caller gives none, and are erased after one use. This
  // comes after the waiting branch, so a postponed tip does not lose its entry before it is shown.
  if (use.is_null()) {
    if (auto it = tutorial_arrows_show.find(text_id); it != tutorial_arrows_show.end()) {
      use = it->second;
      tutorial_arrows_show.erase(it);
    }
  }
  bubble->Show(text_id, input_block, {x, y}, use);
  if (force) bubble->ForceShowEnd();
}

void interface::TutorialHide(bool force) {
  auto* bubble = Find<TutorialApi>("int_tutorial");
  if (!bubble) return;
  bubble->Hide();
  if (force) bubble->ForceHideEnd();
}

// ----------------------------------------------------------------------- notification panel

void interface::PanelNotificationAdd(std::optional<double> z) {
  // This id is not among the prefilled ones, so calls by id, such as WidgetSetVisible, do nothing
  // for it until this has run. The next Init forgets it again.
  CustomWidgetAdd(InterfaceWidget_PanelNotification, "assets/shared/interface/int_panel_notification",
                  "int_panel_notification", z);
}

void interface::PanelNotificationShow(const std::string& type, const rt::Value& data) {
  if (auto* w = Find<PanelNotificationApi>("int_panel_notification")) w->Show(type, data);
}

void interface::PanelNotificationHide() {
  if (auto* w = Find<PanelNotificationApi>("int_panel_notification")) w->Hide();
}

// ---------------------------------------------------------------------- developer cheat panel

void interface::CheaterStep(const std::string& room) {
  (void)room;
  if (auto* c = Find<cheater>("cheater")) c->Step();
}

void interface::CheaterUpdateRoom(const std::string& room) {
  if (auto* c = Find<cheater>("cheater")) c->UpdateRoom(room);
}

void interface::CheaterUpdateSubroom(const std::string& subroom) {
  if (auto* c = Find<cheater>("cheater")) c->StartUpdateSubroom(subroom);
}

// ----------------------------------------------------------------------------- other widgets

void interface::StrategyGuideShow(std::optional<int> page) {
  auto* guide = Find<StrategyGuideApi>("int_strategy_guide");
  if (!guide) return;
  const rt::Value& saved = rt::At(State(), "strategy_guide_page");
  // The caller's page comes first, then the saved one; -1 is passed when neither gives a number.
  guide->Show(page.value_or(rt::ReadInt(saved).value_or(-1)));
}

void interface::MapShow() {
  if (auto* map = Find<MapApi>("int_map")) map->Show();
}

void interface::ButtonLockAdd(std::optional<double> z) {
  CustomWidgetAdd(InterfaceWidget_BtnLock, "assets/shared/interface/int_button_lock", "int_button_lock", z);
}

void interface::ComplexInvAdd(std::optional<double> z) {
  CustomWidgetAdd(InterfaceWidget_ComplexInv, "assets/shared/interface/int_complex_inv", "int_complex_inv", z);
}

std::string interface::GetCurrentComplexInv() const {
  auto* w = Find<ComplexInvApi>("int_complex_inv");
  // A widget that is loaded but off screen also answers "", so a name means that the item is on
  // view now.
  return w && w->IsOnScreen() ? w->GetCurrentName() : "";
}

void interface::ComplexInvShow(const std::string& complex_item) {
  if (auto* w = Find<ComplexInvApi>("int_complex_inv")) w->Show(complex_item);
}

void interface::ComplexInvHide() {
  if (auto* w = Find<ComplexInvApi>("int_complex_inv")) w->Hide();
}

// ------------------------------------------------------------------- button focus, scene zoom

void interface::ButtonMouseEnterAnim(const std::string& sender, const std::string& prop, const std::string& focus) {
  (void)prop;
  R().input().SetCursor(cursor::CURSOR_HAND);
  FocusFade(sender, focus, true);
}

void interface::ButtonMouseLeaveAnim(const std::string& sender, const std::string& prop, const std::string& focus) {
  (void)prop;
  R().input().SetCursor(cursor::CURSOR_DEFAULT);
  FocusFade(sender, focus, false);
}

void interface::FocusFade(const std::string& sender, const std::string& focus, bool in) {
  std::string picture = focus;
  // Sender "btn_menu" gives "spr_menu_focus". A sender without an underscore is used whole, so
  // "menu" gives the same picture.
  if (picture.empty()) picture = "spr_" + GetObjectName(sender).value_or(sender) + "_focus";
  FocusFadeAtFullSpeed(R(), picture, in, MOUSE_OVER_ANIM_TIME);
}

void interface::EnableZoom(bool on) {
  const rt::Device& d = R().device();
  const bool ipad = d.platform == "ios" && d.tablet;
  // Mobile devices other than iOS tablets get no message here; their zoom is left as it is.
  // Desktops and iOS tablets go on to the bus.
  if (d.IsMobile() && !ipad) return;
  R().bus().Send(rt::msg::kZoom, {{"zoom", on}});
}

void interface::EnableHoZoom(const std::string& object, bool on, bool only_object) {
  const rt::Device& d = R().device();
  if (d.IsMobile()) {
    const bool iphone = d.platform == "ios" && !d.tablet;
    // Scene zoom and the object's own pinch zoom must not both answer the same gesture. On an
    // iPhone, turning the object's zoom on sends false and turning it off sends true; other mobile
    // devices get false both times.
    R().bus().Send(rt::msg::kZoom, {{"zoom", iphone ? !on : false}});
    if (R().scene().Exists(object)) O(object).SetData("drag", on).SetData("pinch_zoom", on);
  } else if (only_object) {
    R().bus().Send(rt::msg::kZoom, {{"zoom", false}});
  }
}

}  // namespace game
