/*
 * Runs a twelve-stage search in which one ingredient at a time is asked for, by a voice line and
 * by the task panel. PreOpen brings the scene to the state of the saved stage, Open plays a
 * call-out that an earlier visit missed, and a click goes through ItemFound or JarFound to Find,
 * which reports it with HoTaskFind. Stage puts up the task of a later stage and calls it out. The
 * saved record holds the stage, the finds and twelve voice flags, and CheckRecord starts the scene
 * over when they disagree. A replay passes through CreateNewObjects first, which puts back what an
 * earlier one removed.
 */
#include "game/levels/level4/ho_herbalist/ho_herbalist.h"

#include <set>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kVoices = "assets/levels/level4/ho_herbalist/audio/aud_herbalist_";
constexpr const char* kJar = "jar";
}  // namespace

// Stage k is row k - 1, and CheckRecord relies on the same order: a record saved at stage 3 must
// hold "stars" and "spoon". Moving rows would make such a record disagree and start over.
const std::array<ho_herbalist::Task, ho_herbalist::kStages>& ho_herbalist::Tasks() {
  static const std::array<Task, kStages> kTasks = {{{"stars", true, 85},
                                                    {"spoon", false, 84},
                                                    {"sieve", true, 79},
                                                    {"feather", false, 85},
                                                    {"unicornhorn", false, 76},
                                                    {"mandrake", true, 76},
                                                    {"redberries", true, 76},
                                                    {"bluegrass", true, 60},
                                                    {"snakevenom", true, 82},
                                                    {"moonflower", false, 46},
                                                    {"leaves", true, 49},
                                                    {kJar, true, -1}}};
  return kTasks;
}

// Stage 1 gives a name ending in "10_voc", stage 12 one ending in "21_voc".
std::string ho_herbalist::Voice(int stage) { return kVoices + std::to_string(stage + 9) + "_voc"; }

void ho_herbalist::Bind(rt::Bindings& b) {
  b.Add("ItemFound", &ho_herbalist::PicturePressed);
  b.Add("JarFound", &ho_herbalist::JarPressed);
}

rt::Value* ho_herbalist::Record() { return ho::SceneRecord(*this, kElement); }

// A missing record or an unreadable stage counts as stage 1. A stage past the twelfth is left to
// the callers, which test for it before they index Tasks() or the voice flags.
int ho_herbalist::CurrentStage() {
  const rt::Value* rec = Record();
  return rec ? ho::SavedStage(*rec, kStages).value_or(1) : 1;
}

// ------------------------------------------------------------------------------ life

void ho_herbalist::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  if (game().relations) (*game().relations)[kRoom]["exitroom"] = kExitRoom;
  change_stage_anim_type = "alp";
  tasks_img.clear();
  complete_on_open_ = false;
  game().hint[kElement] = hint_record{"win", kExitRoom, kRoom, kVillageGate, "", "", ""};

  // This subscriber is added without a room, unlike the next one, as it changes the village. The
  // done test keeps it from giving the reward for an element that is not won.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        if (auto* ui = Mod<interface>("interface")) ui->InventoryItemAdd(kReward, kWinPicture);
                        if (R().scene().Exists(kVillageHerbalist1)) O(kVillageHerbalist1).SetAlpha(1);
                        R().scene().Delete(kVillageGate);
                        R().scene().Delete(kVillageHerbalist2);
                      }));
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventStart(kElement)) return;
                        // The found holders take their pictures and shadows with them.
                        if (auto* impl = Mod<common_impl>("common_impl")) impl->ProcessHoStart(kName, true);
                      }),
                      kRoom);

  // The snapshots are taken before PreOpen or a find changes these objects; CreateNewObjects
  // restores a replay from them.
  for (const Task& t : Tasks()) start_holders_.Take(R(), Found(t.task));
  for (const Task& t : Tasks()) start_.Take(R(), Picture(t.task));
  for (const Task& t : Tasks())
    if (t.shadow) start_sh_.Take(R(), Shadow(t.task));
  start_potion_.Take(R(), kPotion);
}

void ho_herbalist::Load() {
  rt::Value* rec = Record();
  if (!rec) return;
  // A record just set to its start gets twelve zero flags and needs no check. Without the flags
  // the next Load would find it unsound.
  if (ho::LoadStartStage(*this, *rec, kStages)) {
    (*rec)["voice_played"] = rt::Value::array();
    for (int s = 0; s < kStages; ++s) (*rec)["voice_played"].push_back(0);
    return;
  }
  CheckRecord();
}

void ho_herbalist::CheckRecord() {
  rt::Value* rec = Record();
  // A won scene is not checked. Otherwise `sound` turns false at the first disagreement and the
  // later tests are skipped, so *cur is read only when it holds a value.
  if (!rec || cmn().IsEventDone(kElement)) return;
  const std::optional<int> cur = ho::SavedStage(*rec, kStages);
  bool sound = cur.has_value();
  const rt::Value& voices = rt::At(*rec, "voice_played");
  sound = sound && voices.is_array() && voices.size() == static_cast<size_t>(kStages);
  for (size_t s = 0; sound && s < voices.size(); ++s) sound = rt::ReadInt(voices[s], 0, 1).has_value();
  // The finds: exactly the ingredients of the stages before the current one, each once.
  const rt::Value& found = rt::At(*rec, "found");
  // At stage 1 nothing has been found yet, so a record without a list of finds is accepted there.
  if (sound && !(found.is_null() && *cur == 1)) {
    // At stage 4 the list must have exactly 3 entries. As each must be an earlier ingredient and
    // none may repeat, those three are "stars", "spoon" and "sieve", in whatever order.
    sound = found.is_array() && found.size() == static_cast<size_t>(*cur - 1);
    std::set<std::string> seen;
    for (size_t k = 0; sound && k < found.size(); ++k) {
      const std::string task = rt::Str(rt::At(found[k], "task"));
      bool before = false;
      for (int s = 1; s < *cur; ++s) before = before || task == Tasks()[static_cast<size_t>(s - 1)].task;
      sound = before && rt::Str(rt::At(found[k], "object")) == Found(task) && seen.insert(task).second;
    }
  }
  if (sound) return;
  R().trace().Line(
      "[ ho_herbalist ] saved record of win_herbalist is out of range or does not agree; the scene "
      "starts over");
  ResetRecord(*rec);
}

// Clears the voice flags along with the stages, so that Open and CheckRecord see a record in which
// nothing has been called out.
void ho_herbalist::ResetRecord(rt::Value& rec) {
  ho::RestartStages(rec, kStages);
  rec["voice_played"] = rt::Value::array();
  for (int s = 0; s < kStages; ++s) rec["voice_played"].push_back(0);
  // Started over, the herbalist calls the first ingredient out again.
  if (common* c = Common(); c && prg().current)
    if (rt::Value* opn = c->ElementRecord(*prg().current, kCallOut); opn && opn->is_object()) {
      (*opn)["done"] = 0;
      (*opn)["start"] = 0;
    }
}

void ho_herbalist::PreOpen() {
  complete_on_open_ = false;
  const bool replay = ho::InReplay(*this);
  if (!replay) {
    ho::ChapterOpen(*this, kRoom, kExitRoom, kEnv);
  } else {
    // The objects go back before OpenStageList runs, because stages_task turns on the input of a
    // picture that must exist by then.
    CreateNewObjects();
    if (rt::Value* rec = Record()) {
      ho::SetStartStage(*rec, kStages);
      (*rec)["voice_played"] = rt::Value::array();
      for (int s = 0; s < kStages; ++s) (*rec)["voice_played"].push_back(0);
    }
    ho::ReplayHintButton(*this, true);
    const std::string gate = "grm_" + std::string(kExitGate);
    if (R().scene().Exists(gate)) O(gate).SetActive(true).SetVisible(true);
    ho::BindReplayGate(*this, kExitGate);
  }
  cmn().PlayAudio("mus", kMusic, true);
  // The completion waits until the way in has ended, so that its way out is not asked for
  // during this change.
  if (ho::OpenStageList(
          *this, kElement, kName, kStages, [this] { return CurrentStage(); }, [this] { return stages_task(); }))
    complete_on_open_ = true;
  // The stage is read after the record has been reset for a replay, so the objects below are set
  // for the stage that is really shown.
  const int stage = CurrentStage();
  // A change to the potion cut short by leaving ends here.
  if (R().scene().Exists(kItemsAnim)) O(kItemsAnim).StopAnim(rt::Prop::Alpha);
  if (R().scene().Exists(kPotion)) O(kPotion).StopAnim(rt::Prop::Alpha);
  // Before the twelfth stage the animations of the finds are shown and the potion is hidden; from
  // the twelfth on it is the other way round, as the cross-fade in Stage leaves them.
  if (stage < kStages) {
    const rt::Value* rec = Record();
    const rt::Value& found = rec ? rt::At(*rec, "found") : rt::Null();
    for (const Task& t : Tasks()) {
      bool was = false;
      if (found.is_array())
        for (const rt::Value& f : found) was = was || rt::Str(rt::At(f, "task")) == t.task;
      // Entered at stage 3, the scene shows "stars" at frame 85 and "spoon" at frame 84 without
      // playing them again. The jar's -1 is no frame and is skipped.
      if (!was || t.frame < 0 || !R().scene().Exists(Anim(t.task))) continue;
      // A sequence still running from the last visit would move on from the frame set here.
      R().clock().StopSequence(Anim(t.task));
      O(Anim(t.task)).SetAlpha(1).SetFrame(t.frame);
    }
    if (R().scene().Exists(kItemsAnim)) O(kItemsAnim).SetAlpha(1);
    if (R().scene().Exists(kPotion)) O(kPotion).SetAlpha(0);
  } else {
    if (R().scene().Exists(kItemsAnim)) O(kItemsAnim).SetAlpha(0);
    if (R().scene().Exists(kPotion)) O(kPotion).SetAlpha(1);
  }
}

void ho_herbalist::Open() {
  ho::ShowWaitingCompletion(*this, complete_on_open_);
  if (cmn().IsEventDone(kElement)) return;
  const int stage = CurrentStage();
  // A call-out missed by leaving (its stage change did not run, or the start timer was cut short)
  // is played on the next entry; one played before is not repeated.
  const bool first_waits = stage == 1 && cmn().IsEventDone(kCallOut);
  // A stage past the twelfth has no flag: stage 13 would read index 12 of a list of 12.
  if ((stage >= 2 && stage <= kStages) || first_waits) {
    const rt::Value* rec = Record();
    const rt::Value& voices = rec ? rt::At(*rec, "voice_played") : rt::Null();
    if (voices.is_array() && voices.size() == static_cast<size_t>(kStages) &&
        rt::Num(voices[static_cast<size_t>(stage - 1)]) == 0)
      CallOut(stage);
  }
}

void ho_herbalist::PreClose() {
  complete_on_open_ = false;
  // A start timer left running would call the first ingredient out after the scene is gone.
  if (R().scene().Exists(kTimer)) O(kTimer).TimerStop();
  // The blocker of a stage change cut short by leaving goes with the scene.
  if (R().scene().Exists(interface_impl::kTopLock) && O(interface_impl::kTopLock).Input()) cmn().Lock(0);
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->TaskPanelHide();
  if (auto* impl = Mod<common_impl>("common_impl"); impl && !impl->audio.voc.empty())
    R().sound().Stop(impl->audio.voc, kVoiceFade);
  ho::SceneClose(*this, kExitGate);
}

void ho_herbalist::HoComplete() { ho::SceneComplete(*this, kRoom, kExitGate); }

// ------------------------------------------------------------------------------ stages

std::vector<TaskRecord> ho_herbalist::stages_task() {
  // Building the list also acts on the scene: the asked picture starts to take input here, which
  // Find requires, and the first time at stage 1 the call-out is started.
  std::vector<TaskRecord> list;
  const int stage = CurrentStage();
  if (stage < 1 || stage > kStages) return list;
  const std::string task = Tasks()[static_cast<size_t>(stage - 1)].task;
  interface::TaskPanelTaskAdd(list, task, 1, 0, {{Picture(task)}});
  if (R().scene().Exists(Picture(task))) O(Picture(task)).SetInput(true);
  if (stage == 1 && !cmn().IsEventDone(kCallOut)) {
    if (R().scene().Exists(kTimer)) {
      O(kTimer).OnEnd(Safe([this] { stage_1(); }));
      O(kTimer).TimerStart(kCallOutDelay);
    } else {
      R().trace().Line("[ ho_herbalist ] no timer '" + std::string(kTimer) + "': the first call-out plays at once");
      stage_1();
    }
    // Marked when the timer starts, not when the voice plays, so a later entry does not start the
    // timer again. Whether the line was played is kept apart, in voice_played.
    cmn().SetEventDone(kCallOut);
  }
  return list;
}

void ho_herbalist::CallOut(int stage) {
  // The flag is set before the sound starts, so a line cut short by leaving counts as played.
  if (rt::Value* rec = Record()) {
    rt::Value& voices = (*rec)["voice_played"];
    if (voices.is_array() && voices.size() == static_cast<size_t>(kStages)) voices[static_cast<size_t>(stage - 1)] = 1;
  }
  cmn().PlayAudio("voc", Voice(stage));
}

void ho_herbalist::stage_1() {
  // The first ingredient can be clicked before the timer ends; its late end must not call out a
  // stage that is over.
  if (CurrentStage() != 1) return;
  CallOut(1);
}

// Returns false for a number that is no stage here. A refused change still returns true, as the
// next entry takes care of it.
bool ho_herbalist::Stage(int k) {
  if (k == 1) {
    stage_1();
    return true;
  }
  if (k < 2 || k > kStages) return false;
  // A list ending while the scene is left changes nothing now: the next entry sets the stage up
  // and calls it out.
  if (ho::RefusedDuringRoomChange(*this, "stage_" + std::to_string(k))) return true;
  if (k == kStages) {
    ho::Fade(*this, kItemsAnim, 1, 0, kFade);
    ho::Fade(*this, kPotion, 0, 1, kFade);
  }
  // stages_task reads the saved stage and not k, so the record must already be at k when this
  // runs.
  std::vector<TaskRecord> tasks = stages_task();
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->TaskPanelSetNewTask(tasks);
  // The line of the ingredient just found may still be playing; it fades out under the new one.
  R().sound().Stop(Voice(k - 1), kVoiceFade);
  CallOut(k);
  return true;
}

// ------------------------------------------------------------------------------ finds

void ho_herbalist::PicturePressed(const rt::Pointer& p) { ItemFound(rt::Str(O(p.object).Data("task"))); }

// The jar takes its own way because the potion must go with it.
void ho_herbalist::ItemFound(const std::string& task) {
  if (task == kJar) return JarFound();
  Find(task);
}

void ho_herbalist::JarFound() {
  // Find makes the same tests, but the potion is deleted before Find is called, so a refused click
  // has to stop here.
  if (CurrentStage() != kStages || !R().scene().Exists(Picture(kJar)) || !O(Picture(kJar)).Input()) {
    R().trace().Line("[ ho_herbalist ] JarFound: the jar is not asked for now");
    return;
  }
  R().scene().Delete(kPotion);
  Find(kJar);
}

void ho_herbalist::Find(const std::string& task) {
  const int stage = CurrentStage();
  // Only the ingredient called out now counts, and once.
  const bool asked = stage >= 1 && stage <= kStages && Tasks()[static_cast<size_t>(stage - 1)].task == task;
  const std::string picture = Picture(task);
  if (!asked || !R().scene().Exists(picture) || !O(picture).Input()) {
    R().trace().Line("[ ho_herbalist ] ItemFound: '" + task + "' is not asked for now");
    return;
  }
  // Input goes off before the fade, so a second click within its 0.3 seconds is refused by the
  // test above.
  O(picture).SetInput(false);
  const std::string shadow = Shadow(task);
  if (R().scene().Exists(shadow)) ho::Fade(*this, shadow, 1, 0, kFade);
  // Shadow and picture are deleted when the picture's fade ends, not before, so that both can be
  // seen fading.
  ho::Fade(*this, picture, 1, 0, kFade, [this, picture, shadow] {
    R().scene().Delete(shadow);
    R().scene().Delete(picture);
  });
  if (R().scene().Exists(Anim(task))) {
    R().clock().StopSequence(Anim(task));
    O(Anim(task)).SetAlpha(1).SetFrame(0);
    R().clock().PlaySequence(Anim(task), "", false);
  }
  // What is reported is the holder, not the picture clicked; CheckRecord expects the holder's name
  // in the saved find.
  cmn().HoTaskFind(Found(task), task, 2);
}

// ------------------------------------------------------------------------------ replay

void ho_herbalist::CreateNewObjects() {
  // The holders flew into the panel's rows in an earlier replay: they go back first. What still
  // moves or fades from a replay left midway stops, so that no late end deletes a restored picture.
  for (const Task& t : Tasks())
    for (const std::string& name : {Found(t.task), Picture(t.task), Shadow(t.task)})
      if (R().scene().Exists(name)) {
        R().clock().StopFlight(name);
        O(name).StopAnims();
      }
  if (R().scene().Exists(kPotion)) O(kPotion).StopAnims();
  // Restoring comes after the stops above; otherwise a flight or fade still running would move or
  // hide the restored object.
  start_holders_.RestoreAll(R());
  start_.RestoreAll(R());
  start_sh_.RestoreMissing(R());
  start_potion_.RestoreAll(R());
  for (const Task& t : Tasks())
    if (R().scene().Exists(Anim(t.task))) {
      R().clock().StopSequence(Anim(t.task));
      O(Anim(t.task)).SetAlpha(0).SetFrame(0);
    }
  if (R().scene().Exists(kItemsAnim)) O(kItemsAnim).StopAnim(rt::Prop::Alpha).SetAlpha(1);
  // With the call-out's mark cleared, stages_task starts the timer again and the replay opens with
  // the first voice line.
  if (cmn().IsEventDone(kCallOut))
    if (common* c = Common(); c && prg().current)
      if (rt::Value* opn = c->ElementRecord(*prg().current, kCallOut); opn && opn->is_object()) {
        (*opn)["done"] = 0;
        (*opn)["start"] = 0;
      }
}

}  // namespace game
