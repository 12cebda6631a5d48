/*
 * Shared helpers for hidden-object scenes, covering object snapshots, replay, chapter play, staged
 * lists and small animations. The split is InReplay: a replayed scene leaves through its exit
 * gate, while one in chapter play pauses achievements in ChapterWin and releases them in
 * ChapterLeave. A staged scene keeps its progress in its element record under "stage" and "found";
 * that record is checked first, then OpenStageList shows the first list and ChangeStage the later
 * ones. Modules are looked up on each call, and most steps are skipped quietly when a module or
 * scene object is absent.
 */
#include "game/levels/common/ho_support.h"

#include <algorithm>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/menu/rm_extra/rm_extra.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "runtime/runtime.h"

namespace game::ho {

namespace {
constexpr const char* kWayBackCursor = "CURSOR_DOWN";
constexpr const char* kReplayLabel = "extra";
constexpr const char* kLeaveBox = "secretroom_leave_challenge";
constexpr const char* kExtraRoom = "rm_extra";
constexpr double kMarkerFade = 0.1;

// Returns a reference into the parent, so writes go straight to the stored data. A value of
// another type under the key is replaced by an empty object, and what it held is lost.
rt::Value& Table(rt::Value& parent, const char* key) {
  rt::Value& v = parent[key];
  if (!v.is_object()) v = rt::Value::object();
  return v;
}
}  // namespace

// ------------------------------------------------------------------------------ snapshot

void SceneSnapshot::Take(rt::Runtime& r, const std::string& name) {
  rt::Snapshot s = r.scene().Take(name);
  if (!s.valid) {
    r.trace().Line("[ ho ] snapshot: no object '" + name + "' in the scene");
    return;
  }
  // Names are not made unique: after two takes of one object, Restore finds the older snapshot,
  // while RestoreAll applies both in order and ends on the newer.
  snaps_.push_back(std::move(s));
}

void SceneSnapshot::RestoreAll(rt::Runtime& r) const {
  for (const rt::Snapshot& s : snaps_) r.scene().Restore(s);
}

// Objects still in the scene keep their present state; only deleted ones come back.
void SceneSnapshot::RestoreMissing(rt::Runtime& r) const {
  for (const rt::Snapshot& s : snaps_)
    if (!r.scene().Exists(s.object.name)) r.scene().Restore(s);
}

bool SceneSnapshot::Restore(rt::Runtime& r, const std::string& name) const {
  for (const rt::Snapshot& s : snaps_) {
    if (s.object.name != name) continue;
    r.scene().Restore(s);
    return true;
  }
  return false;
}

// ------------------------------------------------------------------------------ replay

bool InReplay(const GameModule& m) { return m.prg().current.value_or("") == kReplay; }

// Turns the scene's own exit gate into the way out of a replay. The handlers capture the module by
// reference, so it has to outlive them; ReplayGateOff closes the gate again by taking its input
// away.
void BindReplayGate(GameModule& m, const std::string& sender) {
  const std::string gate = "grm_" + sender;
  rt::Runtime& r = m.R();
  if (!r.scene().Exists(gate)) {
    r.trace().Line("[ ho ] replay: no exit gate '" + gate + "'");
    return;
  }
  // The extras room asks the leave question and lights the gate; a scene replayed without it
  // (nothing else starts a replay) still asks and lights the same way.
  auto leave = m.SafeHandler([&m](const rt::Pointer&) {
    if (auto* extra = m.R().modules().Get<rm_extra>(kExtraRoom)) return extra->GoToSecretroom();
    m.cmn().DialogWindowShow("common", kLeaveBox);
  });
  auto enter = m.SafeHandler([&m, sender](const rt::Pointer&) {
    if (auto* extra = m.R().modules().Get<rm_extra>(kExtraRoom))
      return extra->GateMouseEnter(sender, kWayBackCursor, kReplayLabel);
    if (auto* impl = m.R().modules().Get<common_impl>("common_impl"))
      impl->GateMouseEnter(sender, kWayBackCursor, kReplayLabel);
  });
  auto out = m.SafeHandler([&m, sender](const rt::Pointer&) {
    if (auto* impl = m.R().modules().Get<common_impl>("common_impl")) impl->GateMouseLeave(sender);
  });
  // The gate answers on release here, so a press handler left on it would act as well, and before
  // the leave question is asked.
  r.scene().ClearHandler(gate, rt::InputEvent::Press);
  r.scene().SetHandler(gate, rt::InputEvent::Release, rt::BoundHandler{leave, kExtraRoom, "GoToSecretroom"});
  r.scene().SetHandler(gate, rt::InputEvent::Enter, rt::BoundHandler{enter, kExtraRoom, "GateMouseEnter"});
  r.scene().SetHandler(gate, rt::InputEvent::Leave, rt::BoundHandler{out, "common_impl", "GateMouseLeave"});
  r.O(gate).SetInput(true);
}

void ReplayGateOff(GameModule& m, const std::string& sender) {
  const std::string gate = "grm_" + sender;
  if (m.R().scene().Exists(gate)) m.O(gate).SetInput(false);
}

void ReplayHintButton(GameModule& m, bool on) {
  auto* ui = m.R().modules().Get<interface>("interface");
  if (!ui) return;
  ui->WidgetSetInput(InterfaceWidget_BtnHint, on);
  ui->WidgetSetVisible(InterfaceWidget_BtnHint, on, true);
}

// ------------------------------------------------------------------------------ chapter play

void ChapterWin(GameModule& m, const std::string& scene_room) {
  // The completion element is "win_" plus the object name of the room, or plus the full room name
  // when no object name can be derived. MarkPlayed and QueueEntryRebuild build it the same way, so
  // the three must change together.
  const std::string element = "win_" + common::GetObjectName(scene_room).value_or(scene_room);
  auto* impl = m.R().modules().Get<common_impl>("common_impl");
  // Achievements stay paused until ChapterLeave calls PauseAchiev(0).
  if (impl) impl->PauseAchiev(1);
  m.cmn().EndTimePassing(scene_room);
  common* c = m.Common();
  // With no story running or no record for the element the pointer is null, and the scene then
  // counts as finished without a hint.
  const rt::Value* rec = c && m.prg().current ? c->ElementRecord(*m.prg().current, element) : nullptr;
  const bool hinted = rec && rt::Num(rt::At(*rec, "is_hint")) == 1;
  rt::Value& nohint = Table(m.State(), "nohintho");
  if (!hinted && !nohint.contains(element)) {
    // Written before the check, and only once per element, so winning the same scene again does
    // not run the "ho" check a second time.
    nohint[element] = 1;
    if (impl) impl->CheckAchiev("ho");
  }
  MarkPlayed(m, scene_room);
}

// A replay only closes its gate and marks the scene as played; the achievement and timing work of
// ChapterWin belongs to chapter play.
void SceneComplete(GameModule& m, const std::string& scene_room, const std::string& exit_gate) {
  if (!InReplay(m)) return ChapterWin(m, scene_room);
  ReplayGateOff(m, exit_gate);
  MarkPlayed(m, scene_room);
}

void MarkPlayed(GameModule& m, const std::string& scene_room) {
  const std::string element = "win_" + common::GetObjectName(scene_room).value_or(scene_room);
  rt::Value& s = m.State();
  // Only an existing list is marked: the game's defaults make it.
  if (!s.is_object() || !s.contains("playedhops") || !s["playedhops"].is_object()) return;
  if (!s["playedhops"].contains(element)) s["playedhops"][element] = 1;
}

void ChapterOpen(GameModule& m, const std::string& scene_room, const std::string& exit_room, const std::string& env) {
  m.cmn().StartTimePassing(scene_room);
  if (common* c = m.Common()) c->SetPreviousRoom(exit_room);
  m.cmn().StopAllEnv(env);
  m.cmn().PlayAudio("env", env);
}

// True tells the caller that the scene was left in chapter play, false that a replay was closed.
bool SceneClose(GameModule& m, const std::string& exit_gate) {
  m.cmn().StopAllMus();
  if (InReplay(m)) {
    ReplayGateOff(m, exit_gate);
    ReplayHintButton(m, false);
    return false;
  }
  ChapterLeave(m);
  return true;
}

void ChapterLeave(GameModule& m) {
  // Puts the scene's entry handlers back in the queue if its event has started, so that they can
  // run at the next visit.
  QueueEntryRebuild(m);
  auto* impl = m.R().modules().Get<common_impl>("common_impl");
  if (impl) {
    impl->StopwatchHoClose();
    impl->achiev.stopwatch.clear();
  }
  if (auto* ui = m.R().modules().Get<interface>("interface")) ui->WidgetSetInput(InterfaceWidget_Inventory, true);
  if (impl) impl->PauseAchiev(0);
}

// Queues again the handlers that this scene itself subscribed to its completion element. Handlers
// from other rooms are passed over, and so are those already waiting, which would otherwise be
// queued twice.
void QueueEntryRebuild(GameModule& m) {
  const std::string& scene = m.Name();
  const std::string element = "win_" + common::GetObjectName(scene).value_or(scene);
  Cmn& hub = m.cmn();
  if (!hub.queue_ready || !hub.IsEventStart(element)) return;
  const auto handlers = hub.subscribers.find(element);
  if (handlers == hub.subscribers.end()) return;
  const std::vector<SubscriberPtr> waiting = hub.event_queue.Entries();
  for (const SubscriberPtr& s : handlers->second)
    if (s->room == scene && std::find(waiting.begin(), waiting.end(), s) == waiting.end()) hub.event_queue.Push(s);
}

// Returns true when nothing is left to play, because the element is done or the stage is past the
// last one (4 of 3); otherwise it shows the list and returns false.
bool OpenStageList(GameModule& m, const std::string& element, const std::string& name, int stages,
                   const std::function<int()>& stage, const std::function<std::vector<TaskRecord>()>& list) {
  if (!m.cmn().IsEventStart(element)) m.cmn().InitHo(name);
  // Built before the test for completion, so whatever the callback does to the scene happens for a
  // finished scene too.
  std::vector<TaskRecord> tasks = list();
  if (m.cmn().IsEventDone(element) || stage() > stages) return true;
  if (auto* impl = m.Mod<interface_impl>("interface_impl")) impl->TaskPanelShow(tasks);
  return false;
}

void ShowWaitingCompletion(GameModule& m, bool& waiting) {
  if (!waiting) return;
  // Cleared before the room check, so one request leads to one attempt at most.
  waiting = false;
  if (RefusedDuringRoomChange(m, "completion", true)) return;
  if (auto* impl = m.Mod<common_impl>("common_impl")) impl->DialogHo_Show();
}

// An explicit type picks the story to read; without it the current one is used. Null means no
// story, no record or a record that is not an object, so callers must test the result.
rt::Value* SceneRecord(const GameModule& m, const std::string& element, const std::optional<std::string>& type) {
  common* c = m.Common();
  const std::optional<std::string>& in = type ? type : m.prg().current;
  rt::Value* rec = c && in ? c->ElementRecord(*in, element) : nullptr;
  return rec && rec->is_object() ? rec : nullptr;
}

// Strict reading of the pair [stage, count]. With 3 stages, [2, 3] gives 2 and [4, 3] gives 4,
// meaning all are finished; [2, 5] gives nothing, since it was saved for another number of stages.
std::optional<int> SavedStage(const rt::Value& rec, int stages) {
  const rt::Value& s = rt::At(rec, "stage");
  if (!s.is_array() || s.size() != 2 || !rt::ReadInt(s[1], stages, stages)) return std::nullopt;
  return rt::ReadInt(s[0], 1, stages + 1);
}

// Lenient counterpart of SavedStage: it ignores the saved count and falls back to 1. With 3
// stages, 4 is kept, while 0, 5 or a missing record give 1.
int ShownStage(const rt::Value* rec, int stages) {
  const rt::Value& s = rec ? rt::At(*rec, "stage") : rt::Null();
  const int stage = s.is_array() && !s.empty() ? rt::ReadInt(s[0]).value_or(1) : 1;
  return stage < 1 || stage > stages + 1 ? 1 : stage;
}

void SetStartStage(rt::Value& rec, int stages) { rec["stage"] = rt::Value::array({1, stages}); }

bool LoadStartStage(const GameModule& m, rt::Value& rec, int stages) {
  // A replay always begins at stage 1, even over a saved stage; chapter play keeps what the record
  // holds. The result is true when the stage was set afresh.
  if (!InReplay(m) && rec.contains("stage")) return false;
  SetStartStage(rec, stages);
  return true;
}

// Unlike SetStartStage, this also drops the finds and marks, which would contradict a stage of 1.
void RestartStages(rt::Value& rec, int stages) {
  SetStartStage(rec, stages);
  rec["start"] = 0;
  rec["found"] = rt::Value::array();
  rec["unmark"] = rt::Value::object();
}

void CheckStageFinds(GameModule& m, rt::Value& rec, const std::string& element, const std::vector<StageTask>& stages) {
  if (m.cmn().IsEventDone(element)) return;
  const int count = static_cast<int>(stages.size());
  const std::optional<int> cur = SavedStage(rec, count);
  bool sound = cur.has_value();
  const rt::Value& found = rt::At(rec, "found");
  // A record at stage 1 may have no "found" yet, and that is accepted as it stands.
  if (sound && !(found.is_null() && *cur == 1)) {
    // Every stage before the current one needs exactly one find, in stage order: at stage 3 there
    // must be two, matching stages[0] and stages[1]. As the stage is at most count + 1, the index
    // stays inside the list.
    sound = found.is_array() && found.size() == static_cast<size_t>(*cur - 1);
    for (size_t k = 0; sound && k < found.size(); ++k)
      sound = rt::Str(rt::At(found[k], "task")) == stages[k].task &&
              rt::Str(rt::At(found[k], "object")) == stages[k].object;
  }
  if (sound) return;
  m.R().trace().Line("[ " + m.Name() + " ] saved stage or finds of " + element +
                     " do not agree; the scene starts over");
  RestartStages(rec, count);
}

// Besides building the one-task list, this prepares the scene for the stage: it enables the
// object's input, sets the hint pair and places the marker. A stage out of range gives an empty
// list and leaves the old hint pair alone.
std::vector<TaskRecord> StageTaskList(GameModule& m, const std::string& scene, int stage,
                                      const std::vector<StageTask>& stages, const std::string& marker) {
  std::vector<TaskRecord> list;
  rt::Value& table = Table(m.game().extra, scene.c_str());
  if (stage < 1 || stage > static_cast<int>(stages.size())) return list;
  const StageTask& t = stages[static_cast<size_t>(stage - 1)];
  interface::TaskPanelTaskAdd(list, t.task, 1, 0, {{t.object}});
  rt::Scene& scn = m.R().scene();
  if (scn.Exists(t.object)) m.O(t.object).SetInput(true);
  if (t.picture.empty()) {
    // Otherwise the pair of an earlier stage would remain for a stage that has no picture.
    table.erase("double_hint");
    return list;
  }
  table["double_hint"] = rt::Value::array({rt::Value::array({t.object, t.picture})});
  if (scn.Exists(marker)) {
    m.O(marker).SetPos(t.marker_x, t.marker_y);
    m.O(marker).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {kMarkerFade, 0, {1}}});
  }
  return list;
}

void RestoreStages(GameModule& m, const SceneSnapshot& objects, const SceneSnapshot& shadows,
                   const SceneSnapshot& pictures, const std::vector<StageTask>& stages, const std::string& hub) {
  rt::Runtime& r = m.R();
  // Objects are put back whatever their state, but shadows only where they are gone, so a shadow
  // still present is not reset.
  objects.RestoreAll(r);
  shadows.RestoreMissing(r);
  for (const StageTask& t : stages) {
    if (t.picture.empty()) continue;
    pictures.Restore(r, t.picture);
    if (r.scene().Exists(t.picture)) m.O(t.picture).Attach(hub);
  }
}

void DetachStagePicture(GameModule& m, int stage, const std::vector<StageTask>& stages) {
  if (stage < 1 || stage > static_cast<int>(stages.size())) return;
  const std::string& picture = stages[static_cast<size_t>(stage - 1)].picture;
  if (!picture.empty() && m.R().scene().Exists(picture)) m.O(picture).Detach();
}

// The result says whether stage k exists, not whether it was shown. With 3 stages, 4 gives false;
// 1 gives true and does nothing, as OpenStageList shows that list; 2 and 3 go to the panel unless
// a room change refuses them.
bool ChangeStage(GameModule& m, int k, int stages, const std::function<std::vector<TaskRecord>()>& list) {
  if (k < 1 || k > stages) return false;
  if (k == 1 || RefusedDuringRoomChange(m, "stage_" + std::to_string(k))) return true;
  std::vector<TaskRecord> tasks = list();
  if (auto* impl = m.Mod<interface_impl>("interface_impl")) impl->TaskPanelSetNewTask(tasks);
  return true;
}

// With own_entry set, a busy room is tolerated as long as no further room change is waiting;
// without it, any change under way refuses the step.
bool RefusedDuringRoomChange(GameModule& m, const std::string& what, bool own_entry) {
  const room* rm = m.R().modules().Get<room>("room");
  if (!rm || !rm->Busy()) return false;
  if (own_entry && rm->Waiting().empty()) return false;
  m.R().trace().Line("[ " + m.Name() + " ] " + what + ": a room change is under way; refused");
  return true;
}

void PlayOnce(GameModule& m, const std::string& name, std::function<void()> done) {
  if (!m.R().scene().Exists(name)) {
    m.R().trace().Line("[ " + m.Name() + " ] no animation '" + name + "' to play");
    // The callback still runs, at once and before this function returns, so a missing animation
    // does not hold up the steps chained to it.
    if (done) done();
    return;
  }
  m.O(name).SetAlpha(1).SetFrame(0);
  m.R().clock().PlaySequence(name, "", false, done ? m.Safe(std::move(done)) : rt::Callback{});
}

// The frame counts from the start of the named sequence. If that starts at 40 and has 10 frames,
// asking for 12 is clamped to 9 and shows 49. When the sequence is unknown, the frame is used
// unclamped as an absolute one.
void StopOnFrame(rt::Runtime& r, const std::string& name, const std::string& seq, int frame) {
  rt::Object* o = r.scene().Find(name);
  if (!o) return;
  r.clock().StopSequence(name);
  int first = 0;
  if (auto it = o->extra().sequences.find(seq); it != o->extra().sequences.end()) {
    o->mutable_extra().sequence = seq;
    first = it->second.first;
    // A frame past its function would show another function's.
    frame = std::clamp(frame, 0, std::max(it->second.frames - 1, 0));
  }
  r.O(name).SetFrame(first + frame);
}

void PlayLoop(GameModule& m, const std::string& name) {
  if (!m.R().scene().Exists(name)) return;
  m.O(name).SetAlpha(1).SetFrame(0);
  m.R().clock().PlaySequence(name, "", true);
}

void StopAnim(GameModule& m, const std::string& name) {
  if (!m.R().scene().Exists(name)) return;
  m.R().clock().StopSequence(name);
  m.O(name).SetAlpha(0).SetFrame(0);
}

// Without the object the end callback runs immediately, as in PlayOnce, so callers must be ready
// for it before the call returns.
void Fade(GameModule& m, const std::string& name, double from, double to, double time, std::function<void()> end) {
  if (!m.R().scene().Exists(name)) {
    if (end) end();
    return;
  }
  m.O(name).Animate(rt::Prop::Alpha, {{0, 0, {from}}, {time, 0, {to}}}, end ? m.Safe(std::move(end)) : rt::Callback{});
}

void MiniGameWon(GameModule& m, const std::string& element) {
  auto* impl = m.R().modules().Get<common_impl>("common_impl");
  rt::Value& s = m.State();
  common* c = m.Common();
  // The record of the story being played: the main story's or the bonus chapter's.
  const rt::Value* rec = c ? c->ElementRecord(m.prg().current.value_or("std"), element) : nullptr;
  // Here a missing record earns nothing, unlike in ChapterWin: the "mg" check needs a record whose
  // skip is 0, and runs once per element.
  if (rec && rt::Num(rt::At(*rec, "skip")) == 0) {
    rt::Value& noskip = Table(s, "noskipgames");
    if (!noskip.contains(element)) {
      noskip[element] = 1;
      if (impl) impl->CheckAchiev("mg");
    }
  }
  // Only an existing list is marked: the game's defaults make it.
  if (s.contains("playedgames") && s["playedgames"].is_object() && !s["playedgames"].contains(element))
    s["playedgames"][element] = 1;
  // Released last, after the "mg" check and the marking as played.
  if (impl) impl->PauseAchiev(0);
}

}  // namespace game::ho
