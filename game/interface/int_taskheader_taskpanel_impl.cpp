/*
 * Draws and animates the task panel for int_taskpanel, which keeps the list, the row numbers and
 * the saved door states. Slides and finished finds end through EndOf, which hands the event id
 * back to the panel's EventAnimEnd. A stage change has two halves: SetNewTaskAnim takes the old
 * list out of sight, then StageIn draws HO_TASK_NEW and brings the panel back. Door states are
 * read here but written by the panel; they run from 0 (shut) through 1 (front layer gone) and 2
 * (column done) to 3 (item used).
 */
#include "game/interface/int_taskheader_taskpanel_impl.h"

#include <algorithm>

#include "game/interface/int_taskheader_impl.h"
#include "game/levels/common/ho_scene.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/room.h"

namespace game {

namespace {
// The layer comes first, then the door: layer 2 of door 3 is "spr_int_taskpanel_panel_doors_23".
std::string DoorPart(int layer, int door) {
  return "spr_int_taskpanel_panel_doors_" + std::to_string(layer) + std::to_string(door);
}

// "tsk_<scene>_<task>": the scene name and the task name.
std::pair<std::string, std::string> SplitTaskId(const std::string& id) {
  // Cuts at the last two underscores, so "tsk_attic_key" gives {"attic", "key"}. Neither name may
  // hold an underscore of its own.
  const size_t last = id.rfind('_');
  // Position 0 is refused because last - 1 would wrap around and the second search would find the
  // same underscore again.
  if (last == std::string::npos || last == 0) return {"", ""};
  const size_t before = id.rfind('_', last - 1);
  if (before == std::string::npos) return {"", ""};
  return {id.substr(before + 1, last - before - 1), id.substr(last + 1)};
}

// Callers test the result for an array of at least four before they index it, since a scene need
// not have doors.
const rt::Value& DoorsOf(const rt::Value& state, const std::string& type, const std::string& scene) {
  return rt::At(rt::At(rt::At(rt::At(state, "progress"), type), "win_" + scene), "panel_doors");
}
}  // namespace

int_taskpanel* int_taskheader_taskpanel_impl::Panel() const { return Mod<int_taskpanel>(int_taskpanel::kRoot); }

// The panel is looked up when the animation ends, not when it starts, so one that has gone by then
// is skipped.
rt::Callback int_taskheader_taskpanel_impl::EndOf(const std::string& event_id) {
  return Safe([this, event_id] {
    if (int_taskpanel* p = Panel()) p->EventAnimEnd(event_id);
  });
}

std::string int_taskheader_taskpanel_impl::TaskImage(const std::string& task_id) {
  const auto [scene, task] = SplitTaskId(task_id);
  return "spr_" + scene + "_" + task + "_task_img";
}

void int_taskheader_taskpanel_impl::Init() {
  SetConstants({.DIRECTION = 0});
  HO_TASK_NEW.clear();
  // Without the header's look the defaults in the class stay in force. The copied times and
  // heights keep this panel's slides in step with the header's.
  if (Mod<int_taskheader_impl>(int_taskheader_impl::kLook)) {
    TASKHEADER_MOVE_ANIM_TIME_BEG = int_taskheader_impl::MOVE_ANIM_TIME_BEG;
    TASKHEADER_MOVE_ANIM_TIME_END = int_taskheader_impl::MOVE_ANIM_TIME_END;
    TASKHEADER_MOVE_ANIM_POS_Y_TOP = int_taskheader_impl::MOVE_ANIM_POS_Y_TOP;
    TASKHEADER_MOVE_ANIM_POS_Y_BOT = int_taskheader_impl::MOVE_ANIM_POS_Y_BOT;
  }
  // Hung from the top widget, this piece does not follow the panel, so the task-header slides
  // below set its Y separately.
  if (R().scene().Exists(kCollect)) O(kCollect).Attach(InterfaceWidget_Top_Name);
}

void int_taskheader_taskpanel_impl::Bind(rt::Bindings& b) {
  b.Add("PanelDoorsObjStartDrag", &int_taskheader_taskpanel_impl::DoorObjDragStart);
}

void int_taskheader_taskpanel_impl::DoorObjDragStart(const rt::Pointer& p) { PanelDoorsObjStartDrag(p.object); }

// ------------------------------------------------------------------------------------------ rows

void int_taskheader_taskpanel_impl::SetTask(int row, const TaskRow& task) {
  // SetTaskImg and finished doors leave a row's text at alpha 0, so a row that is written again
  // has to be made visible here.
  if (WriteRow(row, task.name, task.count, task.marked, kColors)) O(RowText(row)).SetAlpha(1);
  if (!R().scene().Exists(RowLine(row))) return;
  rt::Obj line = O(RowLine(row));
  // A count below 1 is a finished task: the strike line gets at once the scale, colour and alpha
  // that CompleteTaskAnim reaches by animation. The alpha animation is stopped first, or a running
  // fade would overwrite the value.
  if (task.count < 1) {
    const rt::Color d = TASK_COMPLETED_COLOR;
    line.StopAnim(rt::Prop::Alpha).SetScale(kLineScale, line.Scale().y).SetAlpha(kLineAlpha).SetColor(d.r, d.g, d.b);
  } else {
    line.StopAnim(rt::Prop::Alpha).SetAlpha(0);
  }
}

bool int_taskheader_taskpanel_impl::IsTaskImg(const std::string& task_id) const {
  const auto [scene, task] = SplitTaskId(task_id);
  // The scene's own module lists the tasks shown as pictures, by bare task name. If that module is
  // not there the answer is false and the row is drawn as text.
  const auto* ho = Mod<ho_scene>("ho_" + scene);
  return ho && std::find(ho->tasks_img.begin(), ho->tasks_img.end(), task) != ho->tasks_img.end();
}

void int_taskheader_taskpanel_impl::SetTaskImg(int row, const std::string& task_id) {
  // The picture becomes a child of the row and takes the place of its text and strike line. The
  // panel deletes it when the find's event ends.
  const std::string picture = TaskImage(task_id);
  if (R().scene().Exists(picture) && R().scene().Exists(Row(row))) O(picture).Attach(Row(row));
  if (R().scene().Exists(RowText(row))) O(RowText(row)).SetAlpha(0);
  if (R().scene().Exists(RowLine(row))) O(RowLine(row)).StopAnim(rt::Prop::Alpha).SetAlpha(0);
}

void int_taskheader_taskpanel_impl::SetTaskPos(int count) {
  // The lines are reset first because the previous list may have shifted a different one.
  for (int l = 1; l <= 3; ++l) O("obj_int_taskpanel_tasks_line_" + std::to_string(l)).SetX(0);
  if (count <= 0) {
    O(kTasks).SetY(0);
    return;
  }
  const int lines = std::min(3, (count + 3) / 4);
  const int last = count - 4 * (lines - 1);
  O(kTasks).SetY(-task_line_pos_y_offset * (lines - 1));
  O("obj_int_taskpanel_tasks_line_" + std::to_string(lines)).SetX(task_line_pos_x_offset * (4 - last));
}

void int_taskheader_taskpanel_impl::UnmarkTaskAnim(int row, const std::string& event_id) {
  (void)event_id;
  int_taskpanel* p = Panel();
  // Rows count from 1 and task_params from 0, hence the bounds and the - 1 below. The mark is
  // cleared on a copy, so the panel's entry is not changed here.
  if (!p || row < 1 || row > static_cast<int>(p->task_params.size())) return;
  TaskRow r = p->task_params[row - 1];
  r.marked = 0;
  SetTask(row, r);
}

// ----------------------------------------------------------------------------------------- finds

void int_taskheader_taskpanel_impl::CompleteTaskAnim(const std::string& task_id, const std::string& object, int row,
                                                     int left, const std::string& event_id) {
  int_taskpanel* panel = Panel();
  if (!panel) return;
  const std::string holder = Row(row);
  rt::Callback arrive;
  // The effect of landing is chosen before the flight starts. A picture row has no count or line
  // to update, so its landing just ends the event.
  if (IsTaskImg(task_id)) {
    arrive = EndOf(event_id);
  } else if (left != 0) {
    // Something is still left to find, so the landing changes just the number in the text. The
    // parameters are copied, param4 is replaced and the same string id is set again, which keeps
    // the other parameters. The row is checked again because the list may have changed during the
    // flight.
    arrive = Safe([this, row] {
      int_taskpanel* p = Panel();
      if (!p || row > static_cast<int>(p->task_params.size()) || !R().scene().Exists(RowText(row))) return;
      rt::Value params = O(RowText(row)).Raw()->extra().text_params;
      params["param4"] = p->task_params[row - 1].count;
      O(RowText(row)).SetStringId(O(RowText(row)).StringId(), params);
    });
  } else {
    rt::Callback end = EndOf(event_id);
    arrive = Safe([this, row, holder, end] {
      const std::string fx = holder + "_effect";
      // An effect from an earlier strike on this row would have the same name, so it is deleted
      // before the new one is made.
      R().scene().Delete(fx);
      R().scene().Create(fx, holder, rt::Kind::Particles);
      O(fx).SetPicture(kStrikeEffect);
      O(fx).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {0}}},
                    Safe([this, fx] { R().scene().Delete(fx); }));
      // The event ends when the line has faded in at 0.3, while the effect runs on to 0.6. A row
      // without a line ends it at once, because the panel still has to check the list.
      if (!R().scene().Exists(RowLine(row))) return end();
      const rt::Color d = TASK_COMPLETED_COLOR;
      rt::Obj line = O(RowLine(row));
      line.SetScale(kLineScale, line.Scale().y).SetColor(d.r, d.g, d.b);
      line.Animate(rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {kLineAlpha}}}, end);
    });
  }
  if (object.empty() || !R().scene().Exists(object)) {
    // Nothing to fly (a find while the level loads): the row takes the find at once.
    arrive();
    return;
  }
  // Two flights go to the same row. The particle's callback just deletes the particle; the
  // object's flight carries arrive, so the row takes the find once.
  const std::string particle = object + "_effect_" + std::to_string(left);
  R().scene().Delete(particle);
  R().scene().Create(particle, object, rt::Kind::Particles);
  O(particle).SetPicture(kFindEffect);
  panel->StdFlyAnimation(particle, holder, Safe([this, particle] { R().scene().Delete(particle); }));
  panel->StdFlyAnimation(object, holder, arrive, kFlightReduction);
}

// ---------------------------------------------------------------------------------- show, hide

void int_taskheader_taskpanel_impl::ShowAnim(const std::string& event_id) {
  // Starts from the current Y, so a slide that interrupts another goes on from where the panel
  // stands instead of jumping.
  O(kLook).Animate(rt::Prop::Y, {{0, 2, {O(kLook).Y()}}, {MOVE_ANIM_TIME, 2, {MOVE_ANIM_POS_Y_TOP}}}, EndOf(event_id));
}

void int_taskheader_taskpanel_impl::HideAnim(const std::string& event_id) {
  O(kLook).Animate(rt::Prop::Y, {{0, 1, {O(kLook).Y()}}, {MOVE_ANIM_TIME, 1, {MOVE_ANIM_POS_Y_BOT}}}, EndOf(event_id));
}

void int_taskheader_taskpanel_impl::TaskHeaderShowAnim(const std::string& event_id) {
  // Undoes the shift that TaskHeaderHideAnim gives this piece.
  if (R().scene().Exists(kCollect)) O(kCollect).StopAnim(rt::Prop::Y).SetY(0);
  // Waits at the bottom until BEG, then rises until END. With the defaults the panel stays at 830
  // for 0.6 and reaches 646 at 1.2.
  O(kLook).Animate(rt::Prop::Y,
                   {{0, 0, {TASKHEADER_MOVE_ANIM_POS_Y_BOT}},
                    {TASKHEADER_MOVE_ANIM_TIME_BEG, 0, {TASKHEADER_MOVE_ANIM_POS_Y_BOT}},
                    {TASKHEADER_MOVE_ANIM_TIME_END, 2, {TASKHEADER_MOVE_ANIM_POS_Y_TOP}}},
                   EndOf(event_id));
  // Both take effect at once, while the panel still waits below, so icons and doors are in place
  // before it rises.
  ApplyIcons();
  ApplyDoorLayers();
}

void int_taskheader_taskpanel_impl::TaskHeaderHideAnim(const std::string& event_id) {
  // The panel is down at BEG; the stretch from BEG to END moves nothing and just holds back the
  // end of the event until END.
  O(kLook).Animate(rt::Prop::Y,
                   {{0, 0, {O(kLook).Y()}},
                    {TASKHEADER_MOVE_ANIM_TIME_BEG, 1, {TASKHEADER_MOVE_ANIM_POS_Y_BOT}},
                    {TASKHEADER_MOVE_ANIM_TIME_END, 0, {TASKHEADER_MOVE_ANIM_POS_Y_BOT}}},
                   EndOf(event_id));
  // 184 is the panel's default travel, 830 - 646, so this piece sinks as far as the panel and in
  // the same time.
  if (R().scene().Exists(kCollect))
    O(kCollect).Animate(rt::Prop::Y, {{0, 0, {0}}, {TASKHEADER_MOVE_ANIM_TIME_BEG, 1, {184}}});
}

// --------------------------------------------------------------------------------- stage change

void int_taskheader_taskpanel_impl::SetNewTaskAnim() {
  const auto* ho = Mod<ho_scene>(GetCurrentRoom(R()));
  // With "alp" the rows alone fade; otherwise the panel, the inventory bar and the header's look
  // sink together. Either way StageIn runs once the old rows are out of sight, so the swap of
  // lists is not seen.
  const bool fade = ho && ho->change_stage_anim_type == "alp";
  if (fade) {
    O(kTasks).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {CHANGE_TASK_ALP_TIME, 0, {0}}}, Safe([this] { StageIn(true); }));
    return;
  }
  // The way down lasts as long as the header's moving stretch, 1.2 - 0.6 = 0.6 by default. The
  // panel's animation alone calls StageIn, so the bar and the header use the same t and bot to be
  // down at that moment too.
  const double t = TASKHEADER_MOVE_ANIM_TIME_END - TASKHEADER_MOVE_ANIM_TIME_BEG;
  const double bot = TASKHEADER_MOVE_ANIM_POS_Y_BOT;
  O(kLook).Animate(rt::Prop::Y, {{0, 0, {O(kLook).Y()}}, {t, 1, {bot}}}, Safe([this] { StageIn(false); }));
  if (R().scene().Exists(InventoryLook::kLook))
    O(InventoryLook::kLook).Animate(rt::Prop::Y, {{0, 0, {O(InventoryLook::kLook).Y()}}, {t, 1, {bot}}});
  if (R().scene().Exists(int_taskheader_impl::kLook))
    O(int_taskheader_impl::kLook).Animate(rt::Prop::Y, {{0, 0, {O(int_taskheader_impl::kLook).Y()}}, {t, 1, {bot}}});
}

void int_taskheader_taskpanel_impl::StageIn(bool fade) {
  // DrawRows still has to read HO_TASK_NEW, so the list is cleared in this end callback. The lock
  // is released there as well, when the new rows are fully in place.
  rt::Callback end = Safe([this] {
    HO_TASK_NEW.clear();
    cmn().Lock(0);
  });
  if (int_taskpanel* p = Panel()) {
    p->already_hide = false;
    p->DrawRows(HO_TASK_NEW);
  }
  if (fade) {
    O(kTasks).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {CHANGE_TASK_ALP_TIME, 0, {1}}}, end);
    return;
  }
  const double t = TASKHEADER_MOVE_ANIM_TIME_BEG;
  const double bot = TASKHEADER_MOVE_ANIM_POS_Y_BOT;
  O(kLook).Animate(rt::Prop::Y, {{0, 0, {bot}}, {t, 2, {TASKHEADER_MOVE_ANIM_POS_Y_TOP}}}, end);
  // 596 is the bar's height in the task-header mode, SHOW_TASKHEADER_POS_Y in the inventory's
  // look.
  if (auto* bar_look = Mod<InventoryLook>(InventoryLook::kLook); bar_look && R().scene().Exists(InventoryLook::kLook))
    O(InventoryLook::kLook).Animate(rt::Prop::Y, {{0, 0, {bot}}, {t, 2, {596}}});
  if (R().scene().Exists(int_taskheader_impl::kLook))
    O(int_taskheader_impl::kLook)
        .Animate(rt::Prop::Y, {{0, 0, {bot}}, {t, 2, {int_taskheader_impl::MOVE_ANIM_POS_Y_TOP}}});
}

// ---------------------------------------------------------------------------------- panel doors

bool int_taskheader_taskpanel_impl::IsAllPanelDoorsItmUsed(const std::string& name) const {
  // Callers name the scene or its room "ho_<scene>".
  const std::string scene = name.rfind("ho_", 0) == 0 ? name.substr(3) : name;
  // The running progress wins over the saved one, and an empty name becomes "std". ApplyDoorLayers
  // and the panel's SceneRecord choose in the same way and have to stay in agreement, or look and
  // panel would read different records.
  std::string type = prg().current.value_or(rt::Str(rt::At(State(), "currentprogress")));
  if (type.empty()) type = "std";
  const rt::Value& doors = DoorsOf(State(), type, scene);
  // A scene without four door states answers false, so "no doors" does not pass for "all doors
  // finished".
  if (!doors.is_array() || doors.size() < 4) return false;
  for (size_t i = 0; i < 4; ++i)
    if (rt::Num(doors[i]) != 3) return false;
  return true;
}

void int_taskheader_taskpanel_impl::ApplyDoorLayers() {
  const std::string scene = common::GetObjectName(GetCurrentRoom(R())).value_or("");
  std::string type = prg().current.value_or(rt::Str(rt::At(State(), "currentprogress")));
  if (type.empty()) type = "std";
  const rt::Value& doors = DoorsOf(State(), type, scene);
  auto set_alpha = [this](const std::string& n, double a) {
    if (R().scene().Exists(n)) O(n).SetAlpha(a);
  };
  auto set_input = [this](const std::string& n, bool on) {
    if (R().scene().Exists(n)) O(n).SetInput(on);
  };
  // Without doors the plain backing is shown and both door groups are hidden, the second with its
  // input off too.
  if (!doors.is_array() || doors.size() < 4) {
    set_alpha(kSubstrate, 1);
    set_alpha("obj_int_taskpanel_panel_doors_1", 0);
    set_alpha("obj_int_taskpanel_panel_doors_2", 0);
    set_input("obj_int_taskpanel_panel_doors_2", false);
    return;
  }
  set_alpha(kSubstrate, 0);
  set_alpha("obj_int_taskpanel_panel_doors_1", 1);
  set_alpha("obj_int_taskpanel_panel_doors_2", 1);
  set_input("obj_int_taskpanel_panel_doors_2", true);
  // By now step 3 of OpenPanelDoorAnim has faded the slots, and the loop below would set them back
  // to alpha 1.
  if (IsAllPanelDoorsItmUsed(scene)) return;
  for (int d = 1; d <= 4; ++d) {
    const std::string item = "spr_" + scene + "_panel_doors_itm_" + std::to_string(d);
    if (R().scene().Exists(item) && R().scene().Exists(DoorPart(3, d))) O(item).Attach(DoorPart(3, d));
    const int state = static_cast<int>(rt::Num(doors[d - 1]));
    // State 0 shows layers 1 and 2, state 1 shows layer 2, and states 2 and 3 leave just the slot
    // in layer 3. The slot takes input from state 2 on, when the tasks of its column are done.
    set_alpha(DoorPart(1, d), state == 0 ? 1 : 0);
    set_alpha(DoorPart(2, d), state <= 1 ? 1 : 0);
    set_alpha(DoorPart(3, d), 1);
    set_input(DoorPart(3, d), state >= 2);
    const std::string sil = "spr_" + scene + "_panel_doors_sil_" + std::to_string(d);
    if (state == 0 && R().scene().Exists(sil) && R().scene().Exists(DoorPart(1, d))) O(sil).Attach(DoorPart(1, d));
  }
}

void int_taskheader_taskpanel_impl::OpenPanelDoorAnim(int door, int step, const std::string& scene,
                                                      rt::Callback on_end) {
  // The step is also the number of the layer that moves. Only step 1 calls on_end; steps 2 and 3
  // ignore it.
  const std::string part = DoorPart(step, door);
  auto fade = [this](const std::string& n, double from, double to) {
    if (R().scene().Exists(n)) O(n).Animate(rt::Prop::Alpha, {{0, 0, {from}}, {0.3, 0, {to}}});
  };
  if (step == 1) {
    cmn().PlayAudio("snd", kDoorSound);
    // The silhouette fades in during the 0.3 that the door holds still, so it is complete before
    // the slide starts.
    fade("spr_" + scene + "_panel_doors_sil_" + std::to_string(door) + "_done", 0, 1);
    // With no door to slide, on_end still has to run, or the caller would wait for good.
    if (!R().scene().Exists(part)) return on_end ? on_end() : void();
    O(part).Animate(rt::Prop::Y,
                    {{0, 0, {PANEL_DOORS_1_MOVE_ANIM_POS_Y_TOP}},
                     {0.3, 0, {PANEL_DOORS_1_MOVE_ANIM_POS_Y_TOP}},
                     {0.8, 1, {PANEL_DOORS_1_MOVE_ANIM_POS_Y_BOT}}},
                    Safe([on_end] {
                      if (on_end) on_end();
                    }));
  } else if (step == 2) {
    cmn().PlayAudio("snd", kDoorSound);
    // Rows of one column lie four apart: door 2 clears rows 2, 6, 10 and so on up to kRows.
    for (int row = door; row <= int_taskpanel::kRows; row += 4) {
      fade(RowText(row), 1, 0);
      fade(RowLine(row), kLineAlpha, 0);
    }
    if (!R().scene().Exists(part)) return;
    // The slot takes input once layer 2 has slid off it, which matches what ApplyDoorLayers sets
    // for state 2 on the next show.
    const std::string slot = DoorPart(3, door);
    O(part).Animate(rt::Prop::Y,
                    {{0, 0, {PANEL_DOORS_2_MOVE_ANIM_POS_Y_TOP}},
                     {0.3, 0, {PANEL_DOORS_2_MOVE_ANIM_POS_Y_TOP}},
                     {0.8, 1, {PANEL_DOORS_2_MOVE_ANIM_POS_Y_BOT}}},
                    Safe([this, slot] {
                      if (R().scene().Exists(slot)) O(slot).SetInput(true);
                    }));
  } else if (step == 3) {
    fade(part, 1, 0);
  }
}

// ------------------------------------------------------------------------------ pair scene icons

void int_taskheader_taskpanel_impl::ApplyIcons() {
  const std::string room = GetCurrentRoom(R());
  const std::string holder = "obj_" + common::GetObjectName(room).value_or("") + "_panel_icons";
  if (R().scene().Exists(holder) && R().scene().Exists("spr_int_taskpanel"))
    O(holder).SetY(ICONS_POS_Y).Attach("spr_int_taskpanel");
  const auto* ho = Mod<ho_scene>(room);
  // Places the first object's icon where IconSlide would leave it, at X -200, without animation.
  if (!ho || ho->changed_name.empty() || ho->changed_name[0].empty()) return;
  const std::string icon = ho->changed_name[0] + "_panel_icon";
  if (R().scene().Exists(icon)) O(icon).SetX(-MOVE_ICON_ANIM_POS_X_END).SetAlpha(1);
}

void int_taskheader_taskpanel_impl::IconSlide(const std::string& icon, double from_x) {
  if (!R().scene().Exists(icon)) return;
  // The sign of the start picks the side: -360 slides in to -200, and 360 to 200.
  const double to_x = from_x < 0 ? -MOVE_ICON_ANIM_POS_X_END : MOVE_ICON_ANIM_POS_X_END;
  O(icon).SetActive(true).SetVisible(true).SetX(from_x).SetAlpha(0);
  O(icon).Animate(rt::Prop::X, {{0, 0, {from_x}}, {CHANGE_TASK_ALP_TIME, 0, {to_x}}});
  O(icon).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {CHANGE_TASK_ALP_TIME, 0, {1}}});
}

void int_taskheader_taskpanel_impl::IconShowAnim() {
  const auto* ho = Mod<ho_scene>(GetCurrentRoom(R()));
  if (!ho || ho->changed_name.size() < 2 || ho->changed_name[0].empty()) return;
  // A lone first object comes in from the left. Once there is a second name, the first icon is
  // already in place and just the second slides in, from the right.
  if (ho->changed_name[1].empty()) IconSlide(ho->changed_name[0] + "_panel_icon", -MOVE_ICON_ANIM_POS_X_START);
  else IconSlide(ho->changed_name[1] + "_panel_icon", MOVE_ICON_ANIM_POS_X_START);
}

void int_taskheader_taskpanel_impl::IconHideAnim() {
  const auto* ho = Mod<ho_scene>(GetCurrentRoom(R()));
  if (!ho) return;
  for (const std::string& name : ho->changed_name) {
    const std::string icon = name + "_panel_icon";
    // Faded icons keep their X; IconSlide sets X and alpha afresh before it shows one again.
    if (!name.empty() && R().scene().Exists(icon))
      O(icon).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {CHANGE_TASK_ALP_TIME, 0, {0}}});
  }
}

// ------------------------------------------------------------------------------ door objects

void int_taskheader_taskpanel_impl::PanelDoorsObjStartDrag(const std::string& object) {
  if (!R().scene().Exists(object)) return;
  cmn().PlayAudio("snd", kTakeSound);
  PANEL_DOORS_DRAG_OBJ = object;
  // The parent has to be read before Attach, or the top widget would be remembered as the place to
  // return to.
  PANEL_DOORS_DRAG_OBJ_PARENT = O(object).Parent();
  O(object).Attach(InterfaceWidget_Top_Name);
}

void int_taskheader_taskpanel_impl::PanelDoorsObjDragDrop() {
  cmn().PlayAudio("snd", kPlaceSound);
  if (!PANEL_DOORS_DRAG_OBJ.empty() && R().scene().Exists(PANEL_DOORS_DRAG_OBJ) &&
      R().scene().Exists(PANEL_DOORS_DRAG_OBJ_PARENT))
    O(PANEL_DOORS_DRAG_OBJ).Attach(PANEL_DOORS_DRAG_OBJ_PARENT);
  // Cleared names make a second drop without a new drag leave the objects alone.
  PANEL_DOORS_DRAG_OBJ.clear();
  PANEL_DOORS_DRAG_OBJ_PARENT.clear();
}

}  // namespace game
