/*
 * Plays a twelve-stage hidden-object scene in which picture stages, solved by dragging, alternate
 * with find stages, solved by a click. One stage table feeds the rest: the task list, the object
 * names, the snapshots for a replay and the tests that accept or ignore a click or a drop. The
 * current stage is read from the saved record whenever it is needed rather than kept in a field.
 * Init must take its snapshots before a replay opens, because PreOpen restores the scene from
 * them. An accepted move ends in HoTaskFind, and the lights follow the stage number.
 */
#include "game/levels/level2/ho_stuff/ho_stuff.h"

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kDropSound = "assets/levels/level2/ho_stuff/audio/aud_dropstuff";
constexpr double kCompletedFade = 0.3;
constexpr double kMarkerFade = 0.1;
constexpr double kLightFade = 0.5;
}  // namespace

// Row order is stage order and also the order of tasks_sh, so a row moved here must move there
// too. Find rows carry 0, 0 for the marker, which only picture rows fill in.
const std::vector<ho_stuff::StageRow>& ho_stuff::StageRows() {
  static const std::vector<StageRow> kRows = {
      {"cube", true, 742, 205},    {"watch", false, 0, 0},   {"earring", true, 699, 324}, {"hairdryer", false, 0, 0},
      {"bow", true, 980, 317},     {"hat", false, 0, 0},     {"bat", true, 745, 573},     {"toy", false, 0, 0},
      {"glasses", true, 600, 449}, {"lighter", false, 0, 0}, {"shoe", true, 811, 362},    {"fardel", false, 0, 0}};
  return kRows;
}

void ho_stuff::Bind(rt::Bindings& b) {
  b.Add("ItemFound", &ho_stuff::FindPressed);
  b.Add("ItemUse", &ho_stuff::PictureDropped);
}

rt::Value* ho_stuff::Record(const std::string& type) { return ho::SceneRecord(*this, kElement, type); }

rt::Value* ho_stuff::Record() { return ho::SceneRecord(*this, kElement); }

int ho_stuff::CurrentStage(const std::string& type) { return ho::ShownStage(Record(type), kStages); }

int ho_stuff::CurrentStage() { return ho::ShownStage(Record(), kStages); }

// ------------------------------------------------------------------------------ life

void ho_stuff::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  if (game().relations) (*game().relations)[kRoom]["exitroom"] = kExitRoom;
  change_stage_anim_type = "alp";
  tasks_img = {"bow", "bat", "cube", "earring", "glasses", "shoe"};
  cur_progress = "std";
  tsk_images.clear();
  for (int k = 0; k < kStages - 1; ++k) {
    const StageRow& row = StageRows()[static_cast<size_t>(k)];
    tsk_images.push_back(row.picture ? row.task : "");
  }
  // Parallel to StageRows by index: cube and watch hold 0, so the loop below takes no shadow
  // snapshot for them.
  tasks_sh = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  game().extra["stuff"] = rt::Value::object();
  game().hint[kElement] = hint_record{"win", kExitRoom, kRoom, kStationGate, "", "", ""};

  // Tests for done itself, so a call while the scene is only started gives no reward and leaves
  // the gate in place.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        if (auto* impl = Mod<common_impl>("common_impl"))
                          impl->InventoryComplexItemAdd(kReward, kWinPicture);
                        R().scene().Delete(kStationGate);
                        R().scene().Delete(kChestClutter);
                      }));
  // Tied to kRoom, unlike the handler above, and rebuilds the room from the record: pictures
  // already placed are shown again.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventStart(kElement)) return;
                        if (auto* impl = Mod<common_impl>("common_impl")) impl->ProcessHoStart("stuff", true);
                        ShowCompletedForms();
                      }),
                      kRoom);

  for (size_t k = 0; k < StageRows().size(); ++k) {
    const StageRow& row = StageRows()[k];
    const std::string place = Place(row.task);
    start_.Take(R(), place);
    if (row.picture) {
      start_.Take(R(), Completed(row.task));
      start_.Take(R(), Completed(row.task) + "_shadow");
      start_items_.Take(R(), Picture(row.task));
      if (R().scene().Exists(Picture(row.task))) picture_pos_[Picture(row.task)] = O(Picture(row.task)).Pos();
    }
    if (tasks_sh[k] == 1) start_sh_.Take(R(), place + "_shadow");
  }
}

void ho_stuff::Load() {
  // Without a record there is nothing to check; with one, the finds are compared with the stage
  // table only when LoadStartStage returns false.
  rt::Value* rec = Record();
  if (rec && !ho::LoadStartStage(*this, *rec, kStages)) CheckRecord();
}

void ho_stuff::CheckRecord() {
  if (rt::Value* rec = Record()) ho::CheckStageFinds(*this, *rec, kElement, StageTasks());
}

void ho_stuff::PreOpen() {
  const bool replay = ho::InReplay(*this);
  if (!replay) {
    cur_progress = "std";
    ho::ChapterOpen(*this, kRoom, kExitRoom, kEnv);
  } else {
    cur_progress = "secret";
    // The scene and the start stage are both reset before CurrentStage is read below, so that the
    // lights and the task list match the beginning of the replay.
    ho::RestoreStages(*this, start_, start_sh_, start_items_, StageTasks(), kPictureHub);
    if (rt::Value* rec = Record()) ho::SetStartStage(*rec, kStages);
    ho::ReplayHintButton(*this, true);
    ho::BindReplayGate(*this, kExitGate);
  }
  cmn().PlayAudio("mus", ho::kHoMusic, true);
  const int stage = CurrentStage();
  // A light stands for a finished stage: at stage 5, lights 1 to 4 are lit and 5 to 12 are dark.
  // Stopping the animation first keeps a LightUp fade that is still running from overwriting the
  // value.
  for (int n = 1; n <= kStages; ++n) O(Light(n)).StopAnim(rt::Prop::Alpha).SetAlpha(n < stage ? 1 : 0);
  // The last task found before the scene was last left, the completion waits until the way in
  // has ended, so that the dialog's way out is not asked for during this change.
  complete_on_open_ = ho::OpenStageList(
      *this, kElement, "stuff", kStages, [this] { return CurrentStage(); }, [this] { return stages_task(); });
}

void ho_stuff::Open() {
  ho::ShowWaitingCompletion(*this, complete_on_open_);
  if (ho::InReplay(*this)) return;
  // Only the first stage of each kind has a tutorial. Stage shows the second one when play reaches
  // stage 2; here it covers a scene entered at that stage.
  const int stage = CurrentStage();
  if (stage == 1)
    cmn().TutorialShow("tutor_20", 0, 512, 450, {TutorialArrow{200, -160, -0.42}, TutorialArrow{0, 200, 3.14}});
  else if (stage == 2)
    cmn().TutorialShow("tutor_19", 0, 512, 300, {TutorialArrow{120, 170, -2.45}, TutorialArrow{0, 360, 3.14}});
}

void ho_stuff::PreClose() {
  complete_on_open_ = false;
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->TaskPanelHide();
  ho::SceneClose(*this, kExitGate);
}

void ho_stuff::Close() {
  cmn().HideNote(0);
  // A replay left sets the progress back to the story first: the picture is the visit's.
  ho::DetachStagePicture(*this, CurrentStage(cur_progress), StageTasks());
}

void ho_stuff::HoComplete() { ho::SceneComplete(*this, kRoom, kExitGate); }

// ------------------------------------------------------------------------------ stages

const std::vector<ho::StageTask>& ho_stuff::StageTasks() {
  // Built once, on the first call. The cube row becomes place spr_stuff_cube, picture
  // spr_stuff_cube_task_img and marker 742, 205; a find row gets an empty picture name.
  static const std::vector<ho::StageTask> kTasks = [] {
    std::vector<ho::StageTask> tasks;
    for (const StageRow& row : StageRows())
      tasks.push_back({row.task, Place(row.task), row.picture ? Picture(row.task) : "", row.marker_x, row.marker_y});
    return tasks;
  }();
  return kTasks;
}

std::vector<TaskRecord> ho_stuff::stages_task() {
  return ho::StageTaskList(*this, "stuff", CurrentStage(), StageTasks(), kMarker);
}

bool ho_stuff::Stage(int k) {
  if (!ho::ChangeStage(*this, k, kStages, [this] { return stages_task(); })) return false;
  if (k == 2 && !ho::InReplay(*this))
    cmn().TutorialShow("tutor_19", 0, 512, 300, {TutorialArrow{120, 170, -2.45}, TutorialArrow{0, 360, 3.14}});
  return true;
}

void ho_stuff::LightUp(int n) { O(Light(n)).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {kLightFade, 0, {1}}}); }

// ------------------------------------------------------------------------------ finds

void ho_stuff::FindPressed(const rt::Pointer& p) { ItemFound(p.object, rt::Str(O(p.object).Data("task"))); }

// The dropped picture carries the names of its place and its task as data; ItemUse checks both
// against the current stage.
void ho_stuff::PictureDropped(const rt::Pointer& p) {
  ItemUse(rt::Str(O(p.object).Data("place")), rt::Str(O(p.object).Data("task")));
}

void ho_stuff::ItemFound(const std::string& object, const std::string& task) {
  const int stage = CurrentStage();
  // Past the last stage there is no row, and the null pointer makes the test below refuse the
  // click. Stage 2, for one, reads row 1, the watch.
  const StageRow* row = stage <= kStages ? &StageRows()[static_cast<size_t>(stage - 1)] : nullptr;
  // Only the shown find stage's object counts, and only once.
  if (!row || row->picture || task != row->task || object != Place(task) || !R().scene().Exists(object) ||
      !O(object).Input()) {
    R().trace().Line("[ ho_stuff ] ItemFound: '" + object + "' is not the task of stage " + std::to_string(stage));
    return;
  }
  O(object).SetInput(false);
  R().scene().Delete(object + "_shadow");
  // Uses the stage read at the top, the one being finished, before HoTaskFind records the find.
  LightUp(stage);
  cmn().HoTaskFind(object, task, 1);
}

void ho_stuff::ItemUse(const std::string& place, const std::string& task) {
  // Played before the checks, so a refused or missed drop is heard as well.
  cmn().PlayAudio("snd", kDropSound);
  const int stage = CurrentStage();
  const StageRow* row = stage <= kStages ? &StageRows()[static_cast<size_t>(stage - 1)] : nullptr;
  const std::string picture = Picture(task);
  if (!row || !row->picture || task != row->task || place != Place(task) || !R().scene().Exists(picture) ||
      !R().scene().Exists(place)) {
    R().trace().Line("[ ho_stuff ] ItemUse: '" + place + "' is not the place of stage " + std::to_string(stage));
    return;
  }
  // A picture already placed (its fade still running) is not placed twice.
  if (!O(picture).Input()) return;
  if (!cmn().ApplyObj(picture, place)) {
    // Off its place the picture goes back to its spot in the panel's row.
    if (auto it = picture_pos_.find(picture); it != picture_pos_.end()) O(picture).SetPos(it->second.x, it->second.y);
    return;
  }
  // The room stays locked until the completed form has faded in; the callback below holds the
  // matching unlock.
  cmn().Lock(1, LockOption::Room);
  O(picture).SetAlpha(0).SetInput(false);
  const std::string completed = Completed(task);
  O(completed + "_shadow").Animate(rt::Prop::Alpha, {{0, 0, {0}}, {kCompletedFade, 0, {1}}});
  O(kMarker).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {kMarkerFade, 0, {0}}});
  // The finishing steps wait for this fade, which at 0.3 outlasts the marker's 0.1. The light is
  // chosen before the find is recorded, so CurrentStage still gives the stage just solved.
  O(completed).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {kCompletedFade, 0, {1}}}, Safe([this, place, task, completed] {
                         cmn().Lock(0);
                         R().scene().Delete(place + "_shadow");
                         R().scene().Delete(completed + "_shadow");
                         LightUp(CurrentStage());
                         cmn().HoTaskFind(place, task, 1);
                       }));
}

// ------------------------------------------------------------------------------ rebuild

void ho_stuff::ShowCompletedForms() {
  const rt::Value* rec = Record();
  const rt::Value& found = rec ? rt::At(*rec, "found") : rt::Null();
  // No record or no list means there is no picture to show again, and the scene stays as it is.
  if (!found.is_array()) return;
  for (const rt::Value& f : found) {
    const std::string task = rt::Str(rt::At(f, "task"));
    // Finds of click stages match no picture row and are skipped. A match gets the end state of
    // ItemUse's fade: the form fully shown and its shadow gone.
    for (const StageRow& row : StageRows()) {
      if (!row.picture || task != row.task) continue;
      if (R().scene().Exists(Completed(task))) O(Completed(task)).SetAlpha(1);
      R().scene().Delete(Completed(task) + "_shadow");
    }
  }
}

}  // namespace game
