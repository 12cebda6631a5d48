/*
 * Plays a hidden-object scene as a fixed sequence of stages, each with one task. The stage comes
 * from the saved record and picks the row of the stage table. In a find stage the player presses
 * the object; in a picture stage a picture from the panel is dropped on its place and the
 * completed part fades in under a room lock. The ring ends the sequence with its own press and
 * opens the box. Both paths report to HoTaskFind, and leaving during a fade undoes the placement
 * uncounted.
 */
#include "game/levels/level4/ho_fathersnotes/ho_fathersnotes.h"

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/room.h"

namespace game {

namespace {
// PlacementEnded runs when this fade ends, so it is also how long the room stays locked after a
// picture is placed.
constexpr double kPartFade = 0.3;
// Shorter than the part's fade, so the marker is gone before the placement counts.
constexpr double kMarkerFade = 0.1;
constexpr double kBoxFade = 0.3;
}  // namespace

// Stages count from 1 and rows from 0: stage 5 is row 4, the paperknife. Moving a row therefore
// changes the order of play and what saved stages mean. The ring must stay last, because RingFound
// accepts it only in stage kStages. The further objects of a row are listed so that Init can
// snapshot them too.
const std::vector<ho_fathersnotes::StageRow>& ho_fathersnotes::StageRows() {
  static const std::vector<StageRow> kRows = {
      {"chess", true, {"spr_fathersnotes_chess2", "spr_fathersnotes_chess2_shadow"}, false, 577, 231},
      {"cup", false, {}, true, 0, 0},
      {"compasses", true, {"spr_fathersnotes_compasses1", "spr_fathersnotes_compasses2"}, false, 487, 430},
      {"featherpen", false, {}, false, 0, 0},
      {"paperknife",
       true,
       {"spr_fathersnotes_paperknife2", "spr_fathersnotes_paperknife1", "spr_fathersnotes_paperknife2_shadow"},
       false,
       374,
       304},
      {"handkerchief", false, {}, true, 0, 0},
      {"scissors", true, {"spr_fathersnotes_scissors1", "spr_fathersnotes_scissors2"}, false, 710, 223},
      {"hourglass", false, {}, false, 0, 0},
      {"statuette", true, {"spr_fathersnotes_statuette2"}, true, 113, 137},
      {"loupe", false, {}, true, 0, 0},
      {"ornament", true, {"spr_fathersnotes_ornament2"}, true, 874, 323},
      {"ring", false, {}, true, 0, 0}};
  return kRows;
}

void ho_fathersnotes::Bind(rt::Bindings& b) {
  b.Add("ItemFound", &ho_fathersnotes::FindPressed);
  b.Add("RingFound", &ho_fathersnotes::RingPressed);
  b.Add("ItemUse", &ho_fathersnotes::PictureDropped);
}

rt::Value* ho_fathersnotes::Record(const std::string& type) { return ho::SceneRecord(*this, kElement, type); }

rt::Value* ho_fathersnotes::Record() { return ho::SceneRecord(*this, kElement); }

// A result above kStages means that no task is left; the press and drop handlers then find no row
// and refuse.
int ho_fathersnotes::CurrentStage(const std::string& type) { return ho::ShownStage(Record(type), kStages); }

int ho_fathersnotes::CurrentStage() { return ho::ShownStage(Record(), kStages); }

// ------------------------------------------------------------------------------ life

void ho_fathersnotes::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  if (game().relations) (*game().relations)[kRoom]["exitroom"] = kExitRoom;
  change_stage_anim_type = "alp";
  tasks_img = {"chess", "compasses", "ornament", "paperknife", "scissors", "statuette"};
  tsk_images.clear();
  tasks_sh.clear();
  for (const StageRow& row : StageRows()) {
    // This list stops one entry short of kStages, while tasks_sh gets one for every row. Find
    // stages hold an empty name, so that the index still matches the stage.
    if (tsk_images.size() < static_cast<size_t>(kStages - 1)) tsk_images.push_back(row.picture ? row.task : "");
    tasks_sh.push_back(row.shadow ? 1 : 0);
  }
  game().extra[kName] = rt::Value::object();
  cur_progress = kChapterProgress;
  visit_ = 0;
  placing_.clear();
  complete_on_open_ = false;
  game().hint[kElement] = hint_record{"win", kExitRoom, kRoom, kRoomGate, "", "", ""};

  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        if (auto* ui = Mod<interface>("interface")) ui->InventoryItemAdd(kReward, kWinPicture);
                        if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SetCurrentGlobalTask(kGlobalTask);
                        // The scene cannot be entered again.
                        R().scene().Delete(kRoomGate);
                      }));
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventStart(kElement)) return;
                        if (auto* impl = Mod<common_impl>("common_impl")) impl->ProcessHoStart(kName, true);
                      }),
                      kRoom);

  // Everything a stage may hide, delete or fade is recorded here for PreOpen's rebuild in a
  // replay.
  for (const StageRow& row : StageRows()) {
    start_.Take(R(), Object(row.task));
    for (const char* other : row.others) start_.Take(R(), other);
    if (row.picture) {
      start_items_.Take(R(), Picture(row.task));
      // ItemUse sends a misplaced picture back to this spot. A picture absent now has no entry and
      // would stay where it was dropped.
      if (R().scene().Exists(Picture(row.task))) picture_pos_[Picture(row.task)] = O(Picture(row.task)).Pos();
    }
    if (row.shadow) start_sh_.Take(R(), Object(row.task) + "_shadow");
  }
  // A replay opens the box again: the next one starts with it shut.
  start_.Take(R(), kBoxClosed);
  start_.Take(R(), kBoxOpen);
}

void ho_fathersnotes::Load() {
  rt::Value* rec = Record();
  // The finds are checked only when LoadStartStage returns false.
  if (rec && !ho::LoadStartStage(*this, *rec, kStages)) CheckRecord();
}

void ho_fathersnotes::CheckRecord() {
  if (rt::Value* rec = Record()) ho::CheckStageFinds(*this, *rec, kElement, StageTasks());
}

void ho_fathersnotes::PreOpen() {
  complete_on_open_ = false;
  placing_.clear();
  if (!ho::InReplay(*this)) {
    // Kept for the whole visit, so that Close still knows which record was played after the
    // running progress has changed.
    cur_progress = prg().current.value_or(kChapterProgress);
    ho::ChapterOpen(*this, kRoom, kExitRoom, kEnv);
  } else {
    cur_progress = ho::kReplay;
    // The objects are rebuilt and the record is set to its start before OpenStageList below reads
    // the stage.
    ho::RestoreStages(*this, start_, start_sh_, start_items_, StageTasks(), kPictureHub);
    if (rt::Value* rec = Record()) ho::SetStartStage(*rec, kStages);
    ho::ReplayHintButton(*this, true);
    ho::BindReplayGate(*this, kExitGate);
  }
  cmn().PlayAudio("mus", ho::kHoMusic, true);
  if (!ho::OpenStageList(
          *this, kElement, kName, kStages, [this] { return CurrentStage(); }, [this] { return stages_task(); }))
    return;
  // Its stages were done before the scene was last left: the completion waits until the way in
  // has ended, so that the dialog's way out is not asked for during this change.
  complete_on_open_ = true;
  // The fade that RingFound started is not run again on entry, so the open box is set directly.
  ShowBoxOpen();
}

void ho_fathersnotes::Open() { ho::ShowWaitingCompletion(*this, complete_on_open_); }

void ho_fathersnotes::PreClose() {
  // A part's fade that ends after this carries the old number, and PlacementEnded ignores it.
  ++visit_;
  complete_on_open_ = false;
  StopPlacement();
  // The blocker of the panel's stage change ends with the scene: the fade that would lift it is
  // cut short by the panel's hiding.
  if (R().scene().Exists(interface_impl::kTopLock) && O(interface_impl::kTopLock).Input()) cmn().Lock(0);
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->TaskPanelHide();
  ho::SceneClose(*this, kExitGate);
}

void ho_fathersnotes::Close() {
  // The win's new task is shown once the study is back.
  if (cur_progress == kChapterProgress) {
    // The new task is shown only after a story visit whose record is done; a replay has another
    // progress and never gets here.
    const rt::Value* rec = Record(cur_progress);
    if (rec && rt::Num(rt::At(*rec, "done")) == 1)
      if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowGlobalTask();
  }
  // A replay left sets the progress back to the story first: the picture is the visit's.
  ho::DetachStagePicture(*this, CurrentStage(cur_progress), StageTasks());
}

void ho_fathersnotes::HoComplete() { ho::SceneComplete(*this, kRoom, kExitGate); }

// ------------------------------------------------------------------------------ stages

const std::vector<ho::StageTask>& ho_fathersnotes::StageTasks() {
  // Built once from StageRows, so a task's place, picture and marker are edited in that table
  // alone. The cup, having no picture, gets an empty picture name.
  static const std::vector<ho::StageTask> kTasks = [] {
    std::vector<ho::StageTask> tasks;
    for (const StageRow& row : StageRows())
      tasks.push_back({row.task, Object(row.task), row.picture ? Picture(row.task) : "", row.marker_x, row.marker_y});
    return tasks;
  }();
  return kTasks;
}

std::vector<TaskRecord> ho_fathersnotes::stages_task() {
  return ho::StageTaskList(*this, kName, CurrentStage(), StageTasks(), kMarker);
}

bool ho_fathersnotes::Stage(int k) {
  // The list goes in as a function, so it is built from the stage current when it is asked for.
  return ho::ChangeStage(*this, k, kStages, [this] { return stages_task(); });
}

// ------------------------------------------------------------------------------ finds

void ho_fathersnotes::FindPressed(const rt::Pointer& p) { ItemFound(p.object, rt::Str(O(p.object).Data("task"))); }

void ho_fathersnotes::RingPressed(const rt::Pointer&) { RingFound(); }

// The object that takes the drop carries both names as data: its own and that of its task.
void ho_fathersnotes::PictureDropped(const rt::Pointer& p) {
  ItemUse(rt::Str(O(p.object).Data("object")), rt::Str(O(p.object).Data("task")));
}

// The press must agree with the row of the current stage in every point, so an object of a later
// stage does nothing but leave a trace line.
void ho_fathersnotes::ItemFound(const std::string& object, const std::string& task) {
  const int stage = CurrentStage();
  const StageRow* row = stage <= kStages ? &StageRows()[static_cast<size_t>(stage - 1)] : nullptr;
  // Only the shown find stage's object counts, and only once; the ring has its own press.
  if (!row || row->picture || task != row->task || task == kRingTask || object != Object(task) ||
      !R().scene().Exists(object) || !O(object).Input()) {
    R().trace().Line("[ ho_fathersnotes ] ItemFound: '" + object + "' is not the task of stage " +
                     std::to_string(stage));
    return;
  }
  // Input goes off before the find is reported, so a second press fails the test above and cannot
  // count twice.
  O(object).SetInput(false);
  R().scene().Delete(object + "_shadow");
  cmn().HoTaskFind(object, task, 1);
}

void ho_fathersnotes::RingFound() {
  if (CurrentStage() != kStages || !R().scene().Exists(kRing) || !O(kRing).Input()) {
    R().trace().Line("[ ho_fathersnotes ] RingFound: the ring is not the task now");
    return;
  }
  O(kRing).SetInput(false);
  R().scene().Delete(std::string(kRing) + "_shadow");
  cmn().HoTaskFind(kRing, kRingTask, 1);
  // The two pictures of the box cross-fade over the same time. The find is already reported, so
  // leaving now loses only the animation.
  ho::Fade(*this, kBoxClosed, 1, 0, kBoxFade);
  ho::Fade(*this, kBoxOpen, 0, 1, kBoxFade);
}

// `object` is the place in the scene, and the dragged picture is derived from `task`. In stage 1
// only the chess picture on the chess object is accepted; a loupe, or any find stage, is refused.
void ho_fathersnotes::ItemUse(const std::string& object, const std::string& task) {
  const int stage = CurrentStage();
  const StageRow* row = stage <= kStages ? &StageRows()[static_cast<size_t>(stage - 1)] : nullptr;
  const std::string picture = Picture(task);
  if (!row || !row->picture || task != row->task || object != Object(task) || !R().scene().Exists(picture) ||
      !R().scene().Exists(object)) {
    R().trace().Line("[ ho_fathersnotes ] ItemUse: '" + object + "' is not the place of stage " +
                     std::to_string(stage));
    return;
  }
  // A picture already placed (its part still fading in) is not placed twice.
  if (!placing_.empty() || !O(picture).Input()) return;
  if (!cmn().ApplyObj(picture, object)) {
    // Off its place the picture goes back to its spot in the panel's row, without a word.
    if (auto it = picture_pos_.find(picture); it != picture_pos_.end()) O(picture).SetPos(it->second.x, it->second.y);
    return;
  }
  // Set before any fade starts: it blocks a second drop, tells PlacementEnded which task it ends,
  // and tells StopPlacement that there is something to undo.
  placing_ = task;
  cmn().Lock(1, LockOption::Room);
  // Hidden rather than deleted, because StopPlacement must be able to give the picture back.
  O(picture).SetAlpha(0).SetInput(false);
  const std::string part = Completed(task);
  // Only these two rows list a shadow for their further part. It fades in beside the part and is
  // deleted when its own fade ends.
  if (task == "chess" || task == "paperknife") {
    const std::string part_shadow = part + "_shadow";
    ho::Fade(*this, part_shadow, 0, 1, kPartFade, [this, part_shadow] { R().scene().Delete(part_shadow); });
  }
  ho::Fade(*this, kMarker, 1, 0, kMarkerFade);
  // Copied by value into the callback: a fade begun in visit 3 still says 3 after PreClose has
  // raised the counter to 4.
  const unsigned visit = visit_;
  // A part that is missing ends at once: nothing waits on it with the input locked.
  ho::Fade(*this, part, 0, 1, kPartFade, [this, visit, object, task] { PlacementEnded(visit, object, task); });
}

void ho_fathersnotes::PlacementEnded(unsigned visit, const std::string& object, const std::string& task) {
  // Both must match: the number rules out a visit that was left, the task a placement that was
  // stopped or already ended.
  if (visit != visit_ || placing_ != task) return;
  placing_.clear();
  // The lock is lifted before the find is reported, so that it cannot undo a lock that the
  // following stage change takes.
  cmn().Lock(0);
  R().scene().Delete(object + "_shadow");
  cmn().HoTaskFind(object, task, 1);
}

// Takes back what ItemUse did when the scene is left before the part has faded in. HoTaskFind has
// not run by then, so the stage stands and the same picture must be usable again.
void ho_fathersnotes::StopPlacement() {
  if (placing_.empty()) return;
  // Copied before the clear, since the names below are built from it.
  const std::string task = placing_;
  placing_.clear();
  const std::string part = Completed(task);
  for (const std::string& name : {part, part + "_shadow"})
    if (R().scene().Exists(name)) O(name).StopAnim(rt::Prop::Alpha).SetAlpha(0);
  if (R().scene().Exists(kMarker)) O(kMarker).StopAnim(rt::Prop::Alpha).SetAlpha(0);
  // Visible and taking input again; without the input, ItemUse would refuse the picture on the
  // next visit.
  if (R().scene().Exists(Picture(task))) O(Picture(task)).SetAlpha(1).SetInput(true);
  // Lifts the lock that ItemUse took, as PlacementEnded will no longer do it.
  cmn().Lock(0);
}

// ------------------------------------------------------------------------------ rebuild

void ho_fathersnotes::ShowBoxOpen() {
  // Also settles a cross-fade cut short by leaving: the shut box goes and the open one is set to
  // full alpha with its animation stopped.
  R().scene().Delete(kBoxClosed);
  if (R().scene().Exists(kBoxOpen)) O(kBoxOpen).StopAnim(rt::Prop::Alpha).SetAlpha(1);
}

}  // namespace game
