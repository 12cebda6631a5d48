/*
 * Runs a two-stage hunt in which placing dragged pieces unlocks the objects that can then be
 * clicked. Init registers what each finished event does and snapshots the untouched objects, so
 * that a replay can put them back. PreOpen splits into chapter play and replay, then fills the
 * task panel from the stage held in the win record. A drop goes through Dropped to UseFragment,
 * whose event handlers remove the piece and open its object to clicks; a click goes through
 * Pressed to FindTask, which reports the find. The task table links the two paths, since the names
 * of a piece, its target and its event are built from it.
 */
#include "game/levels/level1/ho_inpicture/ho_inpicture.h"

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level1/ho_inpicture/audio/";
constexpr const char* kScissors = "scissors_drag";
constexpr double kScissorsAngle = 1.11;
constexpr double kPartFade = 0.3;
constexpr double kAnchorFade = 0.5;
}  // namespace

// The word differs from the task in four rows, so neither can stand in for the other. For archer
// the word is bow: the piece is spr_inpicture_bow_drag, the target obj_inpicture_apply_bow and the
// event use_hobow, but the revealed part keeps the task name, spr_inpicture_archer_2.
const std::vector<ho_inpicture::Task>& ho_inpicture::Tasks() {
  static const std::vector<Task> kTasks = {{"mill", "spr_inpicture_mill", "mill"},
                                           {"storm", "spr_inpicture_storm", "storm"},
                                           {"knight", "spr_inpicture_knight", "knight"},
                                           {"archer", "spr_inpicture_archer", "bow"},
                                           {"bat", "spr_inpicture_bat", "bat"},
                                           {"birdcage", "obj_inpicture_birdcage", "bird"},
                                           {"necklace", "spr_inpicture_necklace", "necklace"},
                                           {"sword", "spr_inpicture_sword", "hilt"},
                                           {"deer", "spr_inpicture_deer", "deer"},
                                           {"pegasus", "spr_inpicture_pegasus", "wing"},
                                           {"scissors", "spr_inpicture_scissors", "scissors"},
                                           {"number", "spr_inpicture_number", "number"}};
  return kTasks;
}

// Drop handlers are named by the fragment word, so the archer's is use_bow. Its event is
// use_hobow, a different name.
void ho_inpicture::Bind(rt::Bindings& b) {
  b.Add("start_drag", &ho_inpicture::Lifted);
  b.Add("HoTaskFind", &ho_inpicture::Pressed);
  // Every fragment's drop has its own handler name; each finds its task by the dropped fragment.
  for (const Task& t : Tasks()) b.Add(std::string("use_") + t.word, &ho_inpicture::Dropped);
}

// Null when the common module or the current progress is absent, so callers test the result before
// using it.
rt::Value* ho_inpicture::Record() {
  common* c = Common();
  return c && prg().current ? c->ElementRecord(*prg().current, kElement) : nullptr;
}

// The stage is stored as an array with the current stage first: {2, 2} gives 2. A missing record,
// a value that is no array, an empty array or an unreadable number gives 0, which matches neither
// stage.
int ho_inpicture::CurrentStage() {
  const rt::Value* rec = Record();
  const rt::Value& s = rec ? rt::At(*rec, "stage") : rt::Null();
  return s.is_array() && !s.empty() ? rt::ReadInt(s[0]).value_or(0) : 0;
}

// ------------------------------------------------------------------------------ life

void ho_inpicture::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  if (game().relations) (*game().relations)[kRoom]["exitroom"] = kExitRoom;
  objects.clear();
  for (const Task& t : Tasks()) objects.push_back(t.task);
  InitMarked();

  game().hint[kElement] = hint_record{"win", kExitRoom, kRoom, kHouseGate, "", "", ""};
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        if (auto* ui = Mod<interface>("interface")) ui->InventoryItemAdd(kReward, kWinPicture);
                      }));
  // Registered for the house room, because the hole, the gate and the anchor sprite it changes
  // belong there and not to this scene.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        O("spr_fishermanshouse_ho_hole").SetAlpha(1);
                        R().scene().Delete(kHouseGate);
                        R().scene().Delete("spr_fishermanshouse_ho_anchor");
                      }),
                      kExitRoom);
  // The anchor's shadow is an object of its own, so a recorded anchor find has to remove it
  // separately.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventStart(kElement)) return;
                        if (auto* impl = Mod<common_impl>("common_impl")) impl->ProcessHoStart("inpicture", false);
                        const rt::Value* rec = Record();
                        const rt::Value& found = rec ? rt::At(*rec, "found") : rt::Null();
                        if (found.is_array())
                          for (const rt::Value& f : found)
                            if (rt::Str(rt::At(f, "task")) == "anchor") R().scene().Delete(kAnchorShadow);
                      }),
                      kRoom);

  // Entry k belongs to row k of the task table, and CreateNewObjects relies on that shared index.
  // Clearing first keeps a repeated Init from appending a second set.
  actions_.clear();
  for (const Task& t : Tasks()) actions_.push_back({Target(t), Fragment(t), Part(t), t.findable, Effect(t)});
  for (const auto& group : actions_)
    for (const std::string& name : group) start_actions_.Take(R(), name);
  // Findables and parts are taken here as well as in the per-placement snapshot, because a replay
  // restores them whether or not their piece was ever placed.
  for (const Task& t : Tasks()) {
    start_.Take(R(), t.findable);
    if (std::string(t.task) == "birdcage") start_.Take(R(), "spr_inpicture_birdcage");
    start_.Take(R(), Part(t));
  }
  for (const char* name : {kAnchorHub, kAnchor, "spr_inpicture_anchor_back"}) start_.Take(R(), name);
  start_sh_.Take(R(), kAnchorShadow);
  tray_places_.clear();
  // Read while the pieces still hang in the tray; after a lift the coordinates would belong to the
  // drag layer.
  for (const Task& t : Tasks()) tray_places_[Fragment(t)] = {O(Fragment(t)).X(), O(Fragment(t)).Y()};
}

// Splits each placement into two halves so that a fade can run between them: beg takes away the
// target and the piece, end shows the part and lets its object be clicked. UseFragment calls the
// _beg and _end names itself, while the plain event name has both halves subscribed in that order.
void ho_inpicture::InitMarked() {
  ho_hint_progress_names.clear();
  for (const Task& t : Tasks()) ho_hint_progress_names.push_back(Element(t));
  for (const Task& t : Tasks()) {
    const std::string element = Element(t), target = Target(t), fragment = Fragment(t), part = Part(t);
    const std::string findable = t.findable;
    game().hint[element] = hint_record{"use", kExitRoom, kRoom, kHouseGate, "", fragment, target};
    auto beg = Safe([this, target, fragment] {
      R().scene().Delete(target);
      R().scene().Delete(fragment);
    });
    auto end = Safe([this, part, findable] {
      O(part).SetAlpha(1);
      O(findable).SetInput(true);
    });
    // The element itself replays the placement when a loaded level enters the scene.
    cmn().AddSubscriber(element, beg, kRoom);
    cmn().AddSubscriber(element, end, kRoom);
    cmn().AddSubscriber(element + "_beg", beg, kRoom);
    cmn().AddSubscriber(element + "_end", end, kRoom);
  }
}

// The array holds the current stage and the stage count, so a fresh start is {1, 2}. A replay goes
// back to 1 even when a stage is stored.
void ho_inpicture::Load() {
  rt::Value* rec = Record();
  if (!rec) return;
  // A saved stage of chapter play stays: a reloaded level resumes in it.
  if (ho::InReplay(*this) || !rec->contains("stage")) (*rec)["stage"] = rt::Value::array({1, kStages});
}

void ho_inpicture::PreOpen() {
  const bool replay = ho::InReplay(*this);
  if (!replay) {
    ho::ChapterOpen(*this, kRoom, kExitRoom, kEnv);
  } else {
    // Objects and stage are reset before anything else in a replay, since the stage is read
    // further down to choose the panel's tasks.
    CreateNewObjects();
    if (rt::Value* rec = Record()) (*rec)["stage"] = rt::Value::array({1, kStages});
    ho::ReplayHintButton(*this, true);
    ho::BindReplayGate(*this, kExitGate);
  }
  // Hidden whatever the stage; stage 2 makes it visible again, either at the end of this method or
  // through the fade in stage_2.
  O(kAnchorHub).SetAlpha(0);
  cmn().PlayAudio("mus", ho::kHoMusic, true);
  // Skipped once the win event has started, so entering a begun scene again does not mark rows
  // whose pieces are already placed. A replay writes its zeroed entries straight into the win
  // record.
  if (!cmn().IsEventStart(kElement)) {
    cmn().InitHo("inpicture");
    for (const std::string& task : objects) {
      if (!replay) {
        cmn().SetMarkedTask("inpicture", task);
      } else if (rt::Value* rec = Record()) {
        (*rec)["unmark"][task] = rt::Value{{"done", 0}, {"start", 0}};
      }
    }
  }
  std::vector<TaskRecord> tasks = stages_task();
  const int stage = CurrentStage();
  // A finished win or a stage past the last, such as 3, leaves no task to list, so the completion
  // dialog is shown in place of the panel.
  if (!cmn().IsEventDone(kElement) && stage <= kStages) {
    if (auto* impl = Mod<interface_impl>("interface_impl")) impl->TaskPanelShow(tasks);
  } else if (auto* services = Mod<common_impl>("common_impl")) {
    services->DialogHo_Show();
  }
  if (stage == 2) {
    // A resumed second stage shows the torn painting at once.
    O(kAnchor).SetInput(true);
    O(kAnchorHub).SetAlpha(1);
  }
}

void ho_inpicture::PreClose() {
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->TaskPanelHide();
  ho::SceneClose(*this, kExitGate);
}

void ho_inpicture::HoComplete() { ho::SceneComplete(*this, kRoom, kExitGate); }

// ------------------------------------------------------------------------------ stages

std::vector<TaskRecord> ho_inpicture::stages_task() {
  // The list follows the recorded stage: twelve rows for 1, the anchor alone for 2, and nothing
  // for other values such as 0 or 3.
  std::vector<TaskRecord> list;
  const int stage = CurrentStage();
  if (stage == 1) {
    for (const Task& t : Tasks()) interface::TaskPanelTaskAdd(list, t.task, 1, 1, {{t.findable}});
  } else if (stage == 2) {
    interface::TaskPanelTaskAdd(list, "anchor", 1, 0, {{kAnchor}});
  }
  return list;
}

// False means the scene has no such stage. Stage 1 does no work of its own, as PreOpen has already
// put its tasks on the panel.
bool ho_inpicture::Stage(int k) {
  if (k == 1) stage_1();
  else if (k == 2) stage_2();
  else return false;
  return true;
}

// The record must already say stage 2 when this runs, because stages_task reads it; with 1 still
// stored the panel would get the twelve first-stage tasks again.
void ho_inpicture::stage_2() {
  std::vector<TaskRecord> tasks = stages_task();
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->TaskPanelSetNewTask(tasks);
  cmn().PlayAudio("snd", std::string(kAudio) + "aud_tearpicture");
  // Input is switched on in the callback, after the hub has gone from alpha 0 to 1.
  O(kAnchorHub).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {kAnchorFade, 0, {1}}}, Safe([this] {
                          O(kAnchor).SetInput(true);
                        }));
}

// ------------------------------------------------------------------------------ fragments

const ho_inpicture::Task* ho_inpicture::TaskOfFragment(const std::string& fragment) const {
  for (const Task& t : Tasks())
    if (Fragment(t) == fragment) return &t;
  return nullptr;
}

// The object's own fragment data comes first; without it the name after the prefix is used, so
// spr_inpicture_mill_drag gives mill_drag.
void ho_inpicture::Lifted(const rt::Pointer& p) {
  start_drag(rt::Str(O(p.object).Data("fragment"), p.object.substr(std::string("spr_inpicture_").size())));
}

void ho_inpicture::start_drag(const std::string& fragment) {
  const std::string object = "spr_inpicture_" + fragment;
  // The lookup uses the full object name, so mill_drag is accepted and plain mill is traced and
  // dropped.
  if (!TaskOfFragment(object)) {
    R().trace().Line("[ ho_inpicture ] start_drag: no fragment '" + fragment + "'");
    return;
  }
  cmn().PlayAudio("snd", std::string(kAudio) + "aud_drag_element");
  O(object).Attach(kDragLayer);
  // Only the scissors are turned while carried; a missed drop sets their angle back to 0 in
  // UseFragment.
  if (fragment == kScissors) O(object).SetAngle(kScissorsAngle);
}

void ho_inpicture::Dropped(const rt::Pointer& p) {
  if (const Task* t = TaskOfFragment(p.object)) UseFragment(*t);
}

void ho_inpicture::UseFragment(const Task& t) {
  const std::string fragment = Fragment(t), target = Target(t), element = Element(t), part = Part(t);
  cmn().PlayAudio("snd", std::string(kAudio) + "aud_drop_element");
  if (!R().scene().Exists(fragment)) return;
  // The target is looked up first, so ApplyObj is not asked about one that is already gone. Either
  // failure counts as a miss.
  if (!R().scene().Exists(target) || !cmn().ApplyObj(fragment, target)) {
    cmn().WrongApply();
    // Back to its own place in the tray: the drop left it at the pointer, in the drag layer's frame.
    O(fragment).Attach(kTray);
    // The position is set after the piece is attached to the tray again, because the stored
    // coordinates are relative to it.
    if (auto home = tray_places_.find(fragment); home != tray_places_.end())
      O(fragment).SetPos(home->second.x, home->second.y);
    if (std::string(t.word) + "_drag" == kScissors) O(fragment).SetAngle(0);
    return;
  }
  // Removes the target and the piece before the fade starts, so the same piece cannot be dropped
  // again while it runs.
  cmn().CallEventHandler(element + "_beg");
  // The room stays locked for the length of the fade; the callback below releases it.
  cmn().Lock(1, LockOption::Room);
  const std::string task = t.task;
  O(part).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {kPartFade, 0, {1}}}, Safe([this, element, task] {
                    cmn().Lock(0);
                    // The placement is recorded before its object opens to clicks and its row
                    // loses the mark.
                    cmn().SetEventDone(element);
                    cmn().CallEventHandler(element + "_end");
                    cmn().UnmarkTask("inpicture", task);
                  }));
}

// ------------------------------------------------------------------------------ finds

void ho_inpicture::Pressed(const rt::Pointer& p) { FindTask(p.object, rt::Str(O(p.object).Data("task"))); }

// Both names must come from the same row: archer with spr_inpicture_archer counts, archer with
// spr_inpicture_bat does not. The anchor has no row and is tested by itself.
void ho_inpicture::FindTask(const std::string& object, const std::string& task) {
  bool known = task == "anchor" && object == kAnchor;
  for (const Task& t : Tasks()) known = known || (task == t.task && object == t.findable);
  if (!known || !R().scene().Exists(object)) {
    R().trace().Line("[ ho_inpicture ] no task '" + task + "' for '" + object + "'");
    return;
  }
  // Input goes off before the find is reported, so another click on the object is not taken for a
  // second find.
  O(object).SetInput(false);
  if (task == "anchor") R().scene().Delete(kAnchorShadow);
  cmn().HoTaskFind(object, task, 1);
}

// ------------------------------------------------------------------------------ replay

void ho_inpicture::CreateNewObjects() {
  start_.RestoreAll(R());
  start_sh_.RestoreMissing(R());
  // Only finished placements are undone here. Their done and start marks go back to 0, and the
  // target, piece, part, findable and effect are restored in that order.
  for (size_t k = 0; k < Tasks().size(); ++k) {
    const std::string element = Element(Tasks()[k]);
    if (!cmn().IsEventDone(element)) continue;
    if (common* c = Common(); c && prg().current)
      if (rt::Value* rec = c->ElementRecord(*prg().current, element)) {
        (*rec)["done"] = 0;
        (*rec)["start"] = 0;
      }
    for (const std::string& name : actions_[k]) start_actions_.Restore(R(), name);
  }
}

}  // namespace game
