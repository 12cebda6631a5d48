/*
 * Runs a hidden-object scene built on four doors of the task panel. An acorn dropped on its
 * silhouette opens a door, the finds of that door's column are collected, and the door's item is
 * dragged onto the tree; the fourth item leads to the second stage, in which a bag opens and the
 * bottle is asked for. An accepted drop locks the room until its animation ends. What is under way
 * is kept in opening_acorn_, placing_tree_ and opening_bag_, which PreClose settles through
 * FinishPending, while visit_ makes ends from an earlier visit do nothing. Doors, finds and uses
 * are saved apart from each other, and CheckRecord compares them.
 */
#include "game/levels/level4/ho_inlair/ho_inlair.h"

#include <set>

#include "game/interface/int_taskheader_taskpanel_impl.h"
#include "game/interface/int_taskpanel.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/widget.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kBottleTask = "bottle";
constexpr const char* kDropSound = "assets/levels/level1/ho_inpicture/audio/aud_drop_element";
constexpr const char* kBagSound = "assets/levels/level4/ho_inlair/audio/aud_bagopens";
constexpr const char* kRowText = "txt_int_taskpanel_task_";
constexpr double kJapaneseFont = 22;
// Heights of a door's first two covers: PreOpen puts them back to the closed values for a replay,
// and FinishPending sets the first to its open one.
constexpr double kCover1Closed = 86, kCover1Open = 187, kCover2Closed = 84;

// Null when the panel's look is not loaded; the callers test for it, as they do with Panel.
int_taskheader_taskpanel_impl* Look(const GameModule& m) {
  return m.Mod<int_taskheader_taskpanel_impl>(int_taskheader_taskpanel_impl::kLook);
}
int_taskpanel* Panel(const GameModule& m) { return m.Mod<int_taskpanel>(int_taskpanel::kRoot); }
}  // namespace

// The order gives the panel's rows: row r is entry r - 1, and the bottle, after the last row,
// belongs to the second stage. The rows run across the four doors, so door 1 has rows 1, 5 and 9:
// "skull", "feather" and "pen".
const std::array<ho_inlair::Task, ho_inlair::kRows + 1>& ho_inlair::Tasks() {
  static const std::array<Task, kRows + 1> kTasks = {{{"skull", false},
                                                      {"boot", false},
                                                      {"clock", false},
                                                      {"dagger", false},
                                                      {"feather", false},
                                                      {"cone", true},
                                                      {"fish", false},
                                                      {"mouse", true},
                                                      {"pen", false},
                                                      {"ring", false},
                                                      {"belt", true},
                                                      {"lantern", true},
                                                      {kBottleTask, false}}};
  return kTasks;
}

void ho_inlair::Bind(rt::Bindings& b) {
  b.Add("ItemFound", &ho_inlair::Pressed);
  b.Add("PanelDoorsObjStartDrag", &ho_inlair::DragStarted);
  // The door's number is fixed by the handler's name, so an acorn or item is tied to its door
  // before the drop is tested.
  b.Add("use_lvl4hoacorn1", &ho_inlair::AcornDropped<1>);
  b.Add("use_lvl4hoacorn2", &ho_inlair::AcornDropped<2>);
  b.Add("use_lvl4hoacorn3", &ho_inlair::AcornDropped<3>);
  b.Add("use_lvl4hoacorn4", &ho_inlair::AcornDropped<4>);
  b.Add("use_lvl4hotree1", &ho_inlair::TreeDropped<1>);
  b.Add("use_lvl4hotree2", &ho_inlair::TreeDropped<2>);
  b.Add("use_lvl4hotree3", &ho_inlair::TreeDropped<3>);
  b.Add("use_lvl4hotree4", &ho_inlair::TreeDropped<4>);
}

rt::Value* ho_inlair::Record(const std::string& type) { return ho::SceneRecord(*this, kElement, type); }

// Null while no progress type is current, which callers have to allow for.
rt::Value* ho_inlair::Record() { return prg().current ? Record(*prg().current) : nullptr; }

// Without a usable saved stage the scene counts as being in its first.
int ho_inlair::CurrentStage() {
  const rt::Value* rec = Record();
  return rec ? ho::SavedStage(*rec, kStages).value_or(1) : 1;
}

// Reads the mark under the given progress type instead of the current one. Close needs this,
// because a replay's type may no longer be current by then.
bool ho_inlair::Done(const std::string& type, const std::string& element) {
  common* c = Common();
  const rt::Value* rec = c ? c->ElementRecord(type, element) : nullptr;
  return rec && rt::Num(rt::At(*rec, "done")) == 1;
}

// ------------------------------------------------------------------------------ life

void ho_inlair::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  if (game().relations) (*game().relations)[kRoom]["exitroom"] = kExitRoom;
  change_stage_anim_type = "alp";
  tasks_img.clear();
  cur_progress = "ext";
  visit_ = 0;
  opening_acorn_ = placing_tree_ = 0;
  opening_bag_ = complete_on_open_ = false;
  // Must come before the snapshots below, which walk the groups of objects it fills in.
  InitMarked();

  game().hint[kElement] = hint_record{"win", kExitRoom, kRoom, kGladeGate, "", "", ""};
  // The win acts outside the lair as well, so this subscriber is added without a room. Its objects
  // in the glade are replaced by the opened bag.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        if (auto* ui = Mod<interface>("interface")) ui->InventoryItemAdd(kReward, kWinPicture);
                        for (const char* name : {kGladeGate, "spr_forestglade_ho_bottle", "spr_forestglade_ho_bag_1",
                                                 "spr_forestglade_ho_objects", "spr_forestglade_ho_lantern"})
                          R().scene().Delete(name);
                        if (R().scene().Exists("spr_forestglade_ho_bag_2")) O("spr_forestglade_ho_bag_2").SetAlpha(1);
                        if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SetCurrentGlobalTask(kGlobalTask);
                        if (auto* map = Mod<MapRoomsApi>("int_map_impl")) map->DecreaseRoomTasks(kExitRoom);
                      }));
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventStart(kElement)) return;
                        if (auto* impl = Mod<common_impl>("common_impl")) impl->ProcessHoStart(kName, false);
                      }),
                      kRoom);

  for (const auto& group : actions_)
    for (const std::string& name : group) start_actions_.Take(R(), name);
  for (const Task& t : Tasks()) start_.Take(R(), Object(t.task));
  for (const Task& t : Tasks())
    if (t.shadow) start_sh_.Take(R(), Object(t.task) + "_shadow");
  // Where the acorns and door items lie at the start; SendHome puts one back here after a missed
  // drop.
  homes_.clear();
  for (int n = 1; n <= kDoors; ++n)
    for (const std::string& name : {Acorn(n), DoorItem(n)})
      if (R().scene().Exists(name)) homes_[name] = {O(name).X(), O(name).Y()};
}

// Builds two lists that run in step: ho_hint_progress_names[k] is the element whose use changes
// the objects in actions_[k]. Entries 0 to 3 are the acorns and 4 to 7 the tree, so entry 5 is the
// item of door 2. CreateNewObjects depends on this pairing.
void ho_inlair::InitMarked() {
  ho_hint_progress_names.clear();
  for (int n = 1; n <= kDoors; ++n) ho_hint_progress_names.push_back(AcornElement(n));
  for (int n = 1; n <= kDoors; ++n) ho_hint_progress_names.push_back(TreeElement(n));
  actions_.clear();
  for (int n = 1; n <= kDoors; ++n) actions_.push_back({Acorn(n), Silhouette(n), Silhouette(n) + "_done"});
  for (int n = 1; n <= kDoors; ++n) {
    std::vector<std::string> objects = {DoorItem(n)};
    // The place on the tree is shared by the four items but listed once. It is deleted only with
    // the last item, and then the first item's element is done too, so restoring that group brings
    // it back.
    if (n == 1) objects.push_back(kTreePlace);
    objects.push_back(TreePart(n));
    actions_.push_back(objects);
  }
  // Gives an element its two steps twice: under its own name for a level load, where both run one
  // after the other, and under "_beg" and "_end", which the scene calls around the animation.
  auto add = [this](const std::string& element, std::function<void()> beg, std::function<void()> end) {
    // Replayed by a level load only while the element is done: a record started over has none to replay.
    auto replayed = [this, element](std::function<void()> fn) {
      return Safe([this, element, fn] {
        if (cmn().IsEventDone(element)) fn();
      });
    };
    cmn().AddSubscriber(element, replayed(beg), kRoom);
    cmn().AddSubscriber(element, replayed(end), kRoom);
    cmn().AddSubscriber(element + "_beg", Safe(beg), kRoom);
    cmn().AddSubscriber(element + "_end", Safe(end), kRoom);
  };
  for (int n = 1; n <= kDoors; ++n) {
    game().hint[AcornElement(n)] = hint_record{"use", kExitRoom, kRoom, kGladeGate, "", Acorn(n), Silhouette(n)};
    // The acorn goes when the door starts to open, its silhouette once the door is open.
    add(
        AcornElement(n), [this, n] { R().scene().Delete(Acorn(n)); }, [this, n] { R().scene().Delete(Silhouette(n)); });
  }
  for (int n = 1; n <= kDoors; ++n) {
    game().hint[TreeElement(n)] = hint_record{"use", kExitRoom, kRoom, kGladeGate, "", DoorItem(n), kTreePlace};
    add(
        TreeElement(n),
        [this, n] {
          R().scene().Delete(DoorItem(n));
          // The item being placed is left out of the test, as its own element is marked only when
          // the fade ends. With items 1, 3 and 4 done, placing item 2 removes the place.
          bool others = true;
          for (int k = 1; k <= kDoors; ++k)
            if (k != n) others = others && cmn().IsEventDone(TreeElement(k));
          if (others) R().scene().Delete(kTreePlace);
        },
        [this, n] {
          // Sets the part to its final look outright, as on a level load no fade has run before
          // this.
          if (R().scene().Exists(TreePart(n))) O(TreePart(n)).StopAnim(rt::Prop::Alpha).SetAlpha(1);
        });
  }
}

void ho_inlair::Load() {
  rt::Value* rec = Record();
  if (!rec) return;
  // A new record starts with four closed doors, which agrees with no acorn being used.
  if (ho::LoadStartStage(*this, *rec, kStages)) {
    (*rec)["panel_doors"] = rt::Value::array({0, 0, 0, 0});
    return;
  }
  CheckRecord();
}

void ho_inlair::CheckRecord() {
  rt::Value* rec = Record();
  // A won scene is left as it is. For the rest, `sound` goes false at the first disagreement and
  // the later tests are passed over.
  if (!rec || cmn().IsEventDone(kElement)) return;
  const std::optional<int> cur = ho::SavedStage(*rec, kStages);
  bool sound = cur.has_value();
  int doors[kDoors] = {0, 0, 0, 0};
  // The doors are needed in the first stage only; once all four items are used they matter no more.
  const bool has_doors = rec->contains("panel_doors");
  sound = sound && (has_doors || *cur >= 2);
  const rt::Value& saved = rt::At(*rec, "panel_doors");
  if (sound && has_doors) {
    sound = saved.is_array() && saved.size() == static_cast<size_t>(kDoors);
    for (int d = 0; sound && d < kDoors; ++d) {
      // The states as the tests below read them: 0 closed, 1 open, 2 with its three finds made, 3
      // with its item on the tree. So {3, 1, 0, 2} needs acorns 1, 2 and 4 used, item 1 placed,
      // and the columns of doors 1 and 4 complete.
      const std::optional<int> v = rt::ReadInt(saved[static_cast<size_t>(d)], 0, 3);
      sound = v.has_value();
      doors[d] = v.value_or(0);
    }
    // A door is open once its acorn is used and at 3 once its item is on the tree; the second
    // stage begins with the fourth item.
    bool all_used = true;
    for (int n = 1; sound && n <= kDoors; ++n) {
      sound = cmn().IsEventDone(AcornElement(n)) == (doors[n - 1] >= 1) &&
              cmn().IsEventDone(TreeElement(n)) == (doors[n - 1] == 3);
      all_used = all_used && doors[n - 1] == 3;
    }
    // Works both ways: four doors at 3 in the first stage are refused, and so is a later stage
    // with a door still below 3.
    sound = sound && all_used == (*cur >= 2);
  }
  // The finds: known tasks, each once, only behind open doors; a door past 1 has its whole column.
  const rt::Value& found = rt::At(*rec, "found");
  if (sound && !found.is_null()) {
    sound = found.is_array();
    std::set<int> rows;
    bool bottle = false;
    for (size_t k = 0; sound && k < found.size(); ++k) {
      const std::string task = rt::Str(rt::At(found[k], "task"));
      int row = 0;
      for (int i = 1; i <= kRows + 1; ++i)
        if (task == Tasks()[static_cast<size_t>(i - 1)].task) row = i;
      sound = row != 0 && rt::Str(rt::At(found[k], "object")) == Object(task);
      // Row 0 means an unknown task, which must not reach DoorOfRow below.
      if (!sound) break;
      if (row == kRows + 1) {
        sound = !bottle;
        bottle = true;
        continue;
      }
      // A find behind a closed door could not have been made, and a set refuses the same row
      // twice.
      sound = (!has_doors || doors[DoorOfRow(row) - 1] >= 1) && rows.insert(row).second;
    }
    for (int n = 1; sound && has_doors && n <= kDoors; ++n) {
      int column = 0;
      for (int row : rows) column += DoorOfRow(row) == n ? 1 : 0;
      // Three finds and a state of at least 2 must come together; either one alone is refused.
      sound = (column == 3) == (doors[n - 1] >= 2);
    }
    // The bottle is the last find, so it belongs in the record exactly when the stage has moved
    // past the last one.
    sound = sound && bottle == (*cur == kStages + 1);
  }
  if (sound) return;
  R().trace().Line("[ ho_inlair ] saved record of win_inlair is out of range or does not agree; the scene starts over");
  ho::RestartStages(*rec, kStages);
  (*rec)["panel_doors"] = rt::Value::array({0, 0, 0, 0});
  common* c = Common();
  // The marks of the eight uses go back with the doors; an acorn still marked as used would
  // disagree with its door at 0.
  for (const std::string& e : ho_hint_progress_names)
    if (rt::Value* use = c && prg().current ? c->ElementRecord(*prg().current, e) : nullptr; use && use->is_object()) {
      (*use)["done"] = 0;
      (*use)["start"] = 0;
    }
}

// Sets up the scene for an entry. The record is put right first, then the task list is opened from
// it, and the bag and covers follow the stage that results.
void ho_inlair::PreOpen() {
  complete_on_open_ = false;
  opening_acorn_ = placing_tree_ = 0;
  opening_bag_ = false;
  const bool replay = ho::InReplay(*this);
  cmn().PlayAudio("env", kEnv);
  if (!replay) {
    cur_progress = "ext";
    // The glade's ambience goes on in the lair; the lair's own fades out at once.
    ho::ChapterOpen(*this, kRoom, kExitRoom, kGladeEnv);
  } else {
    // Kept for Close, which has to look up the marks under the type this visit used.
    cur_progress = ho::kReplay;
    // This reads the marks of the uses to see what to restore, and clears them; the doors are then
    // set to 0 to match.
    CreateNewObjects();
    if (rt::Value* rec = Record()) {
      ho::SetStartStage(*rec, kStages);
      (*rec)["panel_doors"] = rt::Value::array({0, 0, 0, 0});
    }
    ho::ReplayHintButton(*this, true);
    const std::string gate = "grm_" + std::string(kExitGate);
    if (R().scene().Exists(gate)) O(gate).SetActive(true).SetVisible(true);
    ho::BindReplayGate(*this, kExitGate);
  }
  cmn().PlayAudio("mus", ho::kHoMusic, true);
  // The completion waits until the way in has ended, so that its way out is not asked for
  // during this change.
  if (ho::OpenStageList(
          *this, kElement, kName, kStages, [this] { return CurrentStage(); }, [this] { return stages_task(); }))
    complete_on_open_ = true;
  const int stage = CurrentStage();
  if (stage == 2) {
    R().scene().Delete(kBagCover);
    // The bag is shown already open, without the fade: this is also how a second stage refused
    // during a room change is made up for.
    if (R().scene().Exists(kBottle)) O(kBottle).StopAnim(rt::Prop::Alpha).SetAlpha(1).SetInput(true);
  } else {
    if (R().scene().Exists(kBagCover)) O(kBagCover).StopAnim(rt::Prop::Alpha).SetAlpha(1);
    // The bottle lies under the cover in the first stage and must not take clicks there.
    if (R().scene().Exists(kBottle)) O(kBottle).StopAnim(rt::Prop::Alpha).SetAlpha(0).SetInput(false);
  }
  if (replay) {
    // An earlier replay of this visit may have left the covers slid down.
    for (int d = 1; d <= kDoors; ++d) {
      if (R().scene().Exists(Cover(1, d))) O(Cover(1, d)).StopAnim(rt::Prop::Y).SetY(kCover1Closed);
      if (R().scene().Exists(Cover(2, d))) O(Cover(2, d)).StopAnim(rt::Prop::Y).SetY(kCover2Closed);
    }
  }
}

void ho_inlair::PreClose() {
  complete_on_open_ = false;
  // Steps under way are ended while the scene is still there. Counting visit_ up afterwards makes
  // a fade or door callback that comes in late do nothing.
  FinishPending();
  ++visit_;
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->TaskPanelHide();
  ho::SceneClose(*this, kExitGate);
}

void ho_inlair::Close() {
  if (cur_progress == "ext" && Done("ext", kElement))
    if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowGlobalTask();
  // The panel every scene shares carries none of the lair's objects into another scene; its next
  // showing here attaches them again.
  for (int n = 1; n <= kDoors; ++n) {
    // A used acorn has had its silhouette deleted, and a placed item is gone as well, so only
    // those still unused have to leave the panel.
    if (!Done(cur_progress, AcornElement(n)) && R().scene().Exists(Silhouette(n))) O(Silhouette(n)).Detach();
    if (!Done(cur_progress, TreeElement(n)) && R().scene().Exists(DoorItem(n))) O(DoorItem(n)).Detach();
  }
}

void ho_inlair::HoComplete() {
  ho::SceneComplete(*this, kRoom, kExitGate);
  JapaneseRows();
}

// ------------------------------------------------------------------------------ stages

void ho_inlair::JapaneseRows() {
  // Changes the text size of the panel's rows for Japanese; in other languages they are left
  // alone.
  auto* impl = Mod<common_impl>("common_impl");
  if (!impl || impl->Port().ios_lang() != "ja") return;
  for (int row = 1; row <= kRows; ++row) {
    const std::string text = kRowText + std::to_string(row);
    if (R().scene().Exists(text)) O(text).SetFontSize(kJapaneseFont);
  }
}

// The first stage lists its twelve objects at once, the second just the bottle. For a later stage
// the list stays empty.
std::vector<TaskRecord> ho_inlair::stages_task() {
  std::vector<TaskRecord> list;
  const int stage = CurrentStage();
  if (stage == 1) {
    JapaneseRows();
    for (int row = 1; row <= kRows; ++row) {
      const std::string task = Tasks()[static_cast<size_t>(row - 1)].task;
      interface::TaskPanelTaskAdd(list, task, 1, 0, {{Object(task)}});
    }
  } else if (stage == 2) {
    interface::TaskPanelTaskAdd(list, kBottleTask, 1, 0, {{kBottle}});
  }
  return list;
}

// False tells the caller that the scene has no such stage.
bool ho_inlair::Stage(int k) {
  if (k == 1) stage_1();
  else if (k == 2) stage_2();
  else return false;
  return true;
}

// The cover fades out while the bottle fades in, with the interface locked until BagOpened. The
// bottle takes no input before that, so it cannot be found half hidden.
void ho_inlair::stage_2() {
  // The fourth item placed while the scene is left: the next entry opens the bag at once.
  if (ho::RefusedDuringRoomChange(*this, "stage_2")) return;
  std::vector<TaskRecord> tasks = stages_task();
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->TaskPanelSetNewTask(tasks);
  cmn().Lock(1, LockOption::Interface);
  cmn().PlayAudio("snd", kBagSound);
  // Set before the fades begin, since BagOpened does nothing without it and the lock would stay.
  opening_bag_ = true;
  const unsigned visit = visit_;
  ho::Fade(*this, kBagCover, 1, 0, kBagFade);
  ho::Fade(*this, kBottle, 0, 1, kBagFade, [this, visit] {
    if (visit == visit_) BagOpened();
  });
}

void ho_inlair::BagOpened() {
  // Reached from the end of the fade or from FinishPending. The flag lets the first of them
  // through, so the lock is released once.
  if (!opening_bag_) return;
  opening_bag_ = false;
  // The final values are set outright, because a fade cut short by leaving stops somewhere in
  // between.
  if (R().scene().Exists(kBottle)) O(kBottle).StopAnim(rt::Prop::Alpha).SetAlpha(1).SetInput(true);
  if (R().scene().Exists(kBagCover)) O(kBagCover).StopAnim(rt::Prop::Alpha).SetAlpha(0);
  cmn().Lock(0);
}

// ------------------------------------------------------------------------------ finds

void ho_inlair::Pressed(const rt::Pointer& p) { ItemFound(p.object, rt::Str(O(p.object).Data("task"))); }

void ho_inlair::ItemFound(const std::string& object, const std::string& task) {
  bool known = false;
  // Task and object must belong to the same entry: "boot" with the skull's object is refused.
  for (const Task& t : Tasks()) known = known || (task == t.task && object == Object(t.task));
  // Only an object of the shown list, still in the scene and taking input, counts, and once.
  const bool asked = (task == kBottleTask) == (CurrentStage() == 2);
  if (!known || !asked || !R().scene().Exists(object) || !O(object).Input()) {
    R().trace().Line("[ ho_inlair ] ItemFound: '" + object + "' is not to find now");
    return;
  }
  cmn().HoTaskFind(object, task, 1);
}

// ------------------------------------------------------------------------------ acorns, door items

void ho_inlair::DragStarted(const rt::Pointer& p) {
  if (auto* look = Look(*this)) look->PanelDoorsObjStartDrag(p.object);
}

// Hands a dragged object back from the panel but leaves it where it was dropped. Its world
// position is read before the panel's call, which may change its parent, and is then turned into
// the parent's own coordinates.
void ho_inlair::PutBack(const std::string& object) {
  const bool there = R().scene().Exists(object);
  const rt::Vec2 at = there ? R().scene().WorldPos(object) : rt::Vec2{0, 0};
  if (auto* look = Look(*this)) look->PanelDoorsObjDragDrop();
  // The test below is made where the object was dropped, in its former parent's frame.
  if (there && !O(object).Parent().empty()) {
    const rt::Vec2 local = R().scene().ToLocal(O(object).Parent(), at);
    O(object).SetPos(local.x, local.y);
  }
}

// The home position is in the frame the object had at Init, so PutBack has to run first. The
// wrong-use reaction comes even if the object is gone.
void ho_inlair::SendHome(const std::string& object) {
  cmn().WrongApply();
  if (!R().scene().Exists(object)) return;
  if (auto home = homes_.find(object); home != homes_.end()) O(object).SetPos(home->second.x, home->second.y);
}

// An acorn fits its own silhouette only: acorn 2 dropped on silhouette 3 goes home. So does one
// dropped while another door opens or an item is being placed, as one variable each can follow
// just one step.
void ho_inlair::UseAcorn(int n) {
  const std::string acorn = Acorn(n), silhouette = Silhouette(n);
  PutBack(acorn);
  if (!R().scene().Exists(acorn)) return;
  if (opening_acorn_ != 0 || placing_tree_ != 0 || !R().scene().Exists(silhouette) ||
      !R().scene().Overlap(acorn, silhouette)) {
    SendHome(acorn);
    return;
  }
  OpenDoor(n);
}

// Shared by the drop and by StepUse. The use is marked at once, before the door moves, so leaving
// in the middle does not lose it.
void ho_inlair::OpenDoor(int n) {
  const std::string element = AcornElement(n);
  cmn().SetEventDone(element);
  cmn().CallEventHandler(element + "_beg");
  cmn().Lock(1, LockOption::Room);
  cmn().PlayAudio("snd", kDropSound);
  // Must be set before the panel is called: AcornOpened ignores a door that is not the one under
  // way, and the room would stay locked.
  opening_acorn_ = n;
  const unsigned visit = visit_;
  rt::Callback opened = Safe([this, n, visit] {
    if (visit == visit_) AcornOpened(n);
  });
  // Without a panel there is no movement to wait for, so the end runs directly and releases the
  // lock.
  if (auto* panel = Panel(*this)) panel->OpenPanelDoor(n, opened);
  else opened();
}

void ho_inlair::AcornOpened(int n) {
  // Lets the end through once, whether it comes from the panel or from FinishPending.
  if (opening_acorn_ != n) return;
  opening_acorn_ = 0;
  cmn().Lock(0);
  cmn().CallEventHandler(AcornElement(n) + "_end");
}

// Unlike the acorns, the four items share one place on the tree and can go there in whatever order
// their doors allow.
void ho_inlair::UseTree(int n) {
  const std::string item = DoorItem(n);
  PutBack(item);
  if (!R().scene().Exists(item)) return;
  if (opening_acorn_ != 0 || placing_tree_ != 0 || !R().scene().Exists(kTreePlace) ||
      !cmn().ApplyObj(item, kTreePlace)) {
    SendHome(item);
    return;
  }
  PlaceOnTree(n);
}

// The item disappears at once and its part of the tree fades in. The element is marked in
// TreePlaced and not here, so a step in between must be finished by FinishPending, or the item
// would be gone without its use being saved.
void ho_inlair::PlaceOnTree(int n) {
  const std::string element = TreeElement(n);
  cmn().CallEventHandler(element + "_beg");
  cmn().Lock(1, LockOption::Room);
  cmn().PlayAudio("snd", kDropSound);
  placing_tree_ = n;
  const unsigned visit = visit_;
  if (R().scene().Exists(TreePart(n))) O(TreePart(n)).SetActive(true).SetVisible(true);
  ho::Fade(*this, TreePart(n), 0, 1, kTreeFade, [this, n, visit] {
    if (visit == visit_) TreePlaced(n);
  });
}

void ho_inlair::TreePlaced(int n) {
  if (placing_tree_ != n) return;
  placing_tree_ = 0;
  cmn().Lock(0);
  // Marked before the "_end" step and before the panel is called, so both find the use already
  // done.
  cmn().SetEventDone(TreeElement(n));
  cmn().CallEventHandler(TreeElement(n) + "_end");
  // The panel's second call for this door, the first being in OpenDoor. No callback is passed, as
  // nothing here waits for it.
  if (auto* panel = Panel(*this)) panel->OpenPanelDoor(n);
}

// Carries out a use without a drag, by the same ways as a drop. True means it was started or has
// to wait for the one under way; false means that nothing can be done, as in a replay or when the
// object is already gone.
bool ho_inlair::StepUse(const std::string& element) {
  if (ho::InReplay(*this)) return false;
  // A use under way marks its own element; marked under it, the next would skip its door.
  if (opening_acorn_ != 0 || placing_tree_ != 0) return true;
  for (int n = 1; n <= kDoors; ++n) {
    if (element == AcornElement(n) && R().scene().Exists(Acorn(n)) && R().scene().Exists(Silhouette(n))) {
      OpenDoor(n);
      return true;
    }
    if (element == TreeElement(n) && R().scene().Exists(DoorItem(n)) && R().scene().Exists(kTreePlace)) {
      StepTree(n);
      return true;
    }
  }
  return false;
}

void ho_inlair::StepTree(int n) {
  // The finds of the door's column the player has left are found as he finds them; the door's
  // item goes onto the tree once its slot takes it, as the player can take it only then.
  for (int row = n; row <= kRows; row += kDoors) {
    const std::string task = Tasks()[static_cast<size_t>(row - 1)].task;
    if (R().scene().Exists(Object(task)) && O(Object(task)).Input()) ItemFound(Object(task), task);
  }
  PlaceWhenReady(n, visit_, 0);
}

// Looks again at intervals until the slot takes input and no other step is running. It gives up if
// the scene has been left, or if the player has placed the item himself in the meantime.
void ho_inlair::PlaceWhenReady(int n, unsigned visit, int tries) {
  if (visit != visit_ || cmn().IsEventDone(TreeElement(n)) || !R().scene().Exists(DoorItem(n))) return;
  const std::string slot = Cover(3, n);
  if (opening_acorn_ == 0 && placing_tree_ == 0 && R().scene().Exists(slot) && O(slot).Input()) return PlaceOnTree(n);
  // The finds' flights end within a few seconds; a door that never opens leaves the item where it is.
  if (tries >= kSlotTries) return;
  R().clock().After(kSlotPoll, Safe([this, n, visit, tries] { PlaceWhenReady(n, visit, tries + 1); }));
}

void ho_inlair::FinishPending() {
  // Each step cut short by leaving ends now as it would have: nothing of it runs in a later visit.
  if (opening_acorn_ != 0) {
    // Copied first, as AcornOpened sets the variable back to 0.
    const int n = opening_acorn_;
    // The cover's slide and the silhouette's fade are put at their ends by hand; AcornOpened does
    // neither.
    if (R().scene().Exists(Cover(1, n))) O(Cover(1, n)).StopAnim(rt::Prop::Y).SetY(kCover1Open);
    if (R().scene().Exists(Silhouette(n) + "_done")) O(Silhouette(n) + "_done").StopAnim(rt::Prop::Alpha).SetAlpha(1);
    AcornOpened(n);
  }
  // Saves the use and shows the part in full, just as the end of the fade would have done.
  if (placing_tree_ != 0) TreePlaced(placing_tree_);
  if (opening_bag_) BagOpened();
  // The panel's own blocker of a stage change is cut short by its hiding.
  if (R().scene().Exists(interface_impl::kTopLock) && O(interface_impl::kTopLock).Input()) cmn().Lock(0);
}

// ------------------------------------------------------------------------------ replay

void ho_inlair::CreateNewObjects() {
  for (const Task& t : Tasks())
    if (R().scene().Exists(Object(t.task))) {
      R().clock().StopFlight(Object(t.task));
      O(Object(t.task)).StopAnims();
    }
  start_.RestoreAll(R());
  start_sh_.RestoreMissing(R());
  common* c = Common();
  for (size_t k = 0; k < actions_.size(); ++k) {
    const std::string element = ho_hint_progress_names[k];
    // Where a use was not done, its objects were not taken away, so that group needs no restoring.
    if (!cmn().IsEventDone(element)) continue;
    if (rt::Value* rec = c && prg().current ? c->ElementRecord(*prg().current, element) : nullptr; rec) {
      (*rec)["done"] = 0;
      (*rec)["start"] = 0;
    }
    for (const std::string& name : actions_[k]) {
      if (R().scene().Exists(name)) O(name).StopAnims();
      // The snapshot brings back the acorn with its silhouettes, or the door's item with its part
      // of the tree, as they were at Init.
      start_actions_.Restore(R(), name);
    }
  }
}

}  // namespace game
