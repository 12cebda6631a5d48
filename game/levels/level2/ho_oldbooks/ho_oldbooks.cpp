/*
 * Runs a hidden-object scene in two steps: finding a desk object makes its key clickable, clicked
 * keys fly into a box, and the last one opens the box so that the book can be found. Progress
 * lives in the scene record under "stage", "found" and "key_state", and the record is checked for
 * consistency before it is used again. DrawScene rebuilds the sprites and key_sum from that
 * record, so it has to run before stages_task, which decides from key_sum how the book's task is
 * listed. A replay first restores the sprites captured in Init and then resets the record.
 */
#include "game/levels/level2/ho_oldbooks/ho_oldbooks.h"

#include <cmath>
#include <set>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/widget.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level2/ho_oldbooks/audio/";
constexpr const char* kRoomBoxOpen = "spr_secondfloor_ho_box_open";
// Flight time grows with distance, so every key moves at the same speed of 1000 pixels a second.
constexpr double kSecondsPerPixel = 0.001;
constexpr double kShadowFade = 0.05;
constexpr double kKeyFade = 0.3;
constexpr double kBoxFade = 0.5;
}  // namespace

// The second value is the stage in which the task is listed: twelve desk objects in stage 1, the
// book alone in stage 2. CheckRecord accepts a saved find only if its task is in this table.
const std::vector<ho_oldbooks::Task>& ho_oldbooks::Tasks() {
  static const std::vector<Task> kTasks = {{"bookmark", 1},  {"feather", 1}, {"glass", 1},       {"inkwell", 1},
                                           {"pagebook", 1},  {"paper", 1},   {"pencilbox", 1},   {"pocketwatch", 1},
                                           {"statue", 1},    {"frame", 1},   {"paperweight", 1}, {"compass", 1},
                                           {"booksecret", 2}};
  return kTasks;
}

// Each entry holds a key's sprite name, the point where its flight starts and the point where it
// lands. The order differs from Tasks(), so entries are matched by name and not by index.
const std::vector<ho_oldbooks::Key>& ho_oldbooks::Keys() {
  static const std::vector<Key> kKeyTable = {
      {"spr_oldbooks_compass_key", {91, 124}, {284, 282}},     {"spr_oldbooks_inkwell_key", {148, 395}, {427, 100}},
      {"spr_oldbooks_pencilbox_key", {149, 508}, {384, 113}},  {"spr_oldbooks_bookmark_key", {319, 502}, {523, 162}},
      {"spr_oldbooks_feather_key", {451, 287}, {439, 199}},    {"spr_oldbooks_glass_key", {543, 563}, {284, 167}},
      {"spr_oldbooks_paper_key", {663, 476}, {336, 137}},      {"spr_oldbooks_paperweight_key", {737, 587}, {388, 225}},
      {"spr_oldbooks_frame_key", {892, 455}, {336, 248}},      {"spr_oldbooks_pagebook_key", {773, 231}, {474, 176}},
      {"spr_oldbooks_pocketwatch_key", {590, 251}, {506, 58}}, {"spr_oldbooks_statue_key", {630, 72}, {468, 75}}};
  return kKeyTable;
}

// Returns null for a name outside the table, which includes the book's own entry in "key_state".
// The pointer refers to a static table and stays valid.
const ho_oldbooks::Key* ho_oldbooks::FindKey(const std::string& key) const {
  for (const Key& k : Keys())
    if (key == k.key) return &k;
  return nullptr;
}

void ho_oldbooks::Bind(rt::Bindings& b) {
  b.Add("ItemFound", &ho_oldbooks::FindPressed);
  b.Add("KeyFound", &ho_oldbooks::KeyPressed);
}

rt::Value* ho_oldbooks::Record() { return ho::SceneRecord(*this, kElement); }

// Reads the first element of the "stage" array. A missing record, an empty array or a number
// outside 1 to 3 counts as stage 1; 3 means the book has been found.
int ho_oldbooks::SavedStage() {
  const rt::Value* rec = Record();
  const rt::Value& s = rec ? rt::At(*rec, "stage") : rt::Null();
  const int stage = s.is_array() && !s.empty() ? rt::ReadInt(s[0]).value_or(1) : 1;
  return stage < 1 || stage > 3 ? 1 : stage;
}

// ------------------------------------------------------------------------------ life

void ho_oldbooks::Init() {
  cur_stage = 1;
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  if (game().relations) (*game().relations)[kRoom]["exitroom"] = kExitRoom;
  game().extra["oldbooks"] = rt::Value::object();

  game().hint[kElement] = hint_record{"win", kExitRoom, kRoom, kRoomGate, "", "", ""};
  // This handler does its work only once the scene's event is done: it hands over the reward,
  // lowers the exit room's task count and deletes the sprites that led here.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        if (auto* impl = Mod<common_impl>("common_impl"))
                          impl->InventoryComplexItemAdd(kReward, kWinPicture);
                        if (auto* map = Mod<MapRoomsApi>("int_map_impl")) map->DecreaseRoomTasks(kExitRoom);
                        R().scene().Delete(kRoomGate);
                        R().scene().Delete("spr_secondfloor_ho_book");
                        R().scene().Delete("spr_secondfloor_ho_objects");
                      }));
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventStart(kElement)) return;
                        if (auto* impl = Mod<common_impl>("common_impl")) impl->ProcessHoStart("oldbooks", true);
                      }),
                      kRoom);
  cmn().AddSubscriber(kKeysElement, Safe([this] {
                        if (cmn().IsEventDone(kKeysElement) && R().scene().Exists(kRoomBoxOpen))
                          O(kRoomBoxOpen).SetAlpha(1);
                      }),
                      kExitRoom);

  // The sprites are captured here, before play changes or deletes them, because CreateNewObjects
  // rebuilds the scene from these copies on a replay.
  for (const Task& t : Tasks()) start_.Take(R(), TaskObject(t.task));
  for (const Task& t : Tasks()) start_sh_.Take(R(), TaskObject(t.task) + "_shadow");
  actions_ = {kBoxClosed, kBoxKeys, kBoxOpen, kBook};
  for (const Key& k : Keys()) {
    const std::string key = k.key;
    actions_.push_back(key);
    // The inkwell key is left out of the shadow names, which is why KeyFound tests that a shadow
    // exists before fading it.
    if (key != "spr_oldbooks_inkwell_key") actions_.push_back(key + "_shadow");
    actions_.push_back(key + "_2");
    actions_.push_back(key + "_3");
  }
  for (const std::string& name : actions_) start_actions_.Take(R(), name);
}

// Resets the stage and the key states only. The finds, the marks and the flags of the keys event
// are left to the caller, as CheckRecord shows.
void ho_oldbooks::ResetRecord() {
  rt::Value* rec = Record();
  if (!rec) return;
  ho::SetStartStage(*rec, kStages);
  (*rec)["key_state"] = rt::Value::object();
}

// If LoadStartStage returns true the key states start empty; otherwise the record already there is
// kept and has to pass CheckRecord.
void ho_oldbooks::Load() {
  rt::Value* rec = Record();
  if (!rec) return;
  if (!ho::LoadStartStage(*this, *rec, kStages)) return CheckRecord();
  (*rec)["key_state"] = rt::Value::object();
}

// Cross-checks stage, finds, key states and the keys event against one another and restarts the
// scene if they disagree. Once "sound" turns false the later checks are skipped. A finished scene
// is not checked at all.
void ho_oldbooks::CheckRecord() {
  rt::Value* rec = Record();
  if (!rec || cmn().IsEventDone(kElement)) return;
  const rt::Value& s = rt::At(*rec, "stage");
  const std::optional<int> stage = s.is_array() && s.size() == 2 ? rt::ReadInt(s[0], 1, 3) : std::nullopt;
  bool sound = stage && rt::ReadInt(s[1], 2, 2).has_value();
  // Finds: listed tasks, each once; every desk object before stage 2, the book only after it.
  std::set<std::string> found_desk;
  bool book_found = false;
  const rt::Value& found = rt::At(*rec, "found");
  if (sound && !found.is_null()) {
    sound = found.is_array();
    for (size_t k = 0; sound && k < found.size(); ++k) {
      const std::string task = rt::Str(rt::At(found[k], "task"));
      bool listed = false;
      for (const Task& t : Tasks()) listed = listed || task == t.task;
      sound = listed && rt::Str(rt::At(found[k], "object")) == TaskObject(task);
      if (task == kBookTask) {
        sound = sound && !book_found;
        book_found = true;
      } else {
        sound = sound && found_desk.insert(task).second;
      }
    }
  }
  // The stage must match the finds. With twelve desk objects, eleven finds fit stage 1 only;
  // twelve fit stage 2 without the book and stage 3 with it.
  if (sound) {
    const size_t desk = found_desk.size();
    sound = (*stage == 1 && desk < static_cast<size_t>(kKeys) && !book_found) ||
            (*stage == 2 && desk == static_cast<size_t>(kKeys) && !book_found) ||
            (*stage == 3 && desk == static_cast<size_t>(kKeys) && book_found);
  }
  // Keys: a key is clickable (1) or in the box (2) once its desk object is found, and only then.
  const rt::Value& keys = rt::At(*rec, "key_state");
  int in_box = 0;
  if (sound && !keys.is_null()) {
    sound = keys.is_object();
    for (auto it = keys.begin(); sound && it != keys.end(); ++it) {
      const std::optional<int> state = rt::ReadInt(it.value(), 1, 2);
      const std::string key = it.key();
      // ItemFound stores a state for the book too, although the book has no key in the table. That
      // entry is valid only as 1 and only together with the book's find.
      if (key == KeyOf(kBook)) {
        sound = state == 1 && book_found;
        continue;
      }
      const Key* k = FindKey(key);
      // "spr_oldbooks_<task>_key"
      const std::string task = k ? key.substr(std::string("spr_oldbooks_").size(), key.size() - 17) : "";
      sound = k && state && found_desk.count(task) == 1;
      if (sound && *state == 2) ++in_box;
    }
    // The loop above showed that every stored key belongs to a found object. Equal counts add the
    // reverse, that no found object lacks its key state.
    size_t with_state = 0;
    for (const Key& k : Keys()) with_state += keys.is_object() && keys.contains(k.key) ? 1 : 0;
    sound = sound && with_state == found_desk.size();
  } else if (sound) {
    sound = found_desk.empty();
  }
  // The keys event must be done exactly when all keys are in the box, since KeyFound completes it
  // on the last key.
  sound = sound && (in_box == kKeys) == cmn().IsEventDone(kKeysElement);
  if (sound) return;
  R().trace().Line("[ ho_oldbooks ] saved stage, keys or finds of win_oldbooks do not agree; the scene starts over");
  ResetRecord();
  (*rec)["start"] = 0;
  (*rec)["found"] = rt::Value::array();
  (*rec)["unmark"] = rt::Value::object();
  // The keys event is cleared along with the record. Left done, it would contradict the now empty
  // box, and the next check would fail again.
  if (common* c = Common())
    if (rt::Value* keys_rec = c->ElementRecord(*prg().current, kKeysElement)) {
      (*keys_rec)["done"] = 0;
      (*keys_rec)["start"] = 0;
    }
}

void ho_oldbooks::PreOpen() {
  const bool replay = ho::InReplay(*this);
  if (!replay) {
    ho::ChapterOpen(*this, kRoom, kExitRoom, kEnv);
  } else {
    stage_2_task_is_set = false;
    CreateNewObjects();
    ResetRecord();
    ho::ReplayHintButton(*this, true);
    ho::BindReplayGate(*this, kExitGate);
  }
  // Cleared before stages_task runs below, because a set flag would keep the book without input in
  // stage 2.
  box_opening_ = false;
  cur_stage = SavedStage();
  cmn().PlayAudio("mus", ho::kHoMusic, true);
  // Has to come before stages_task, which compares the key_sum counted here with kKeys.
  DrawScene();
  if (!cmn().IsEventStart(kElement)) {
    cmn().InitHo("oldbooks");
    if (!replay) {
      cmn().SetMarkedTask("oldbooks", kBookTask);
    } else if (rt::Value* rec = Record()) {
      (*rec)["unmark"][kBookTask] = rt::Value{{"done", 0}, {"start", 0}};
    }
  }
  // Called even when the panel will not be shown, since it also updates the hint table and the
  // book's input. In stage 3 the list comes back empty.
  std::vector<TaskRecord> tasks = stages_task();
  if (!cmn().IsEventDone(kElement) && SavedStage() <= 2) {
    if (auto* impl = Mod<interface_impl>("interface_impl")) impl->TaskPanelShow(tasks);
  } else if (auto* services = Mod<common_impl>("common_impl")) {
    services->DialogHo_Show();
  }
}

void ho_oldbooks::PreClose() {
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->TaskPanelHide();
  ho::SceneClose(*this, kExitGate);
}

void ho_oldbooks::HoComplete() { ho::SceneComplete(*this, kRoom, kExitGate); }

// ------------------------------------------------------------------------------ scene

void ho_oldbooks::DrawScene() {
  // Counted again from zero on every entry, so coming back to the scene does not add the same keys
  // twice.
  key_sum = 0;
  const rt::Value* rec = Record();
  const rt::Value& keys = rec ? rt::At(*rec, "key_state") : rt::Null();
  if (keys.is_object()) {
    for (auto it = keys.begin(); it != keys.end(); ++it) {
      const std::string key = it.key();
      const int state = rt::ReadInt(it.value()).value_or(0);
      if (!FindKey(key)) continue;
      if (state == 1) {
        if (R().scene().Exists(key)) O(key).SetInput(true);
      } else if (state == 2) {
        ++key_sum;
        R().scene().Delete(key);
        R().scene().Delete(key + "_shadow");
        R().scene().Delete(key + "_2");
        // Alpha animation is stopped first, so that a fade left from an earlier visit does not
        // overwrite the value set here.
        O(key + "_3").StopAnim(rt::Prop::Alpha).SetAlpha(1);
      }
    }
  }
  if (key_sum != kKeys) return;
  R().scene().Delete(kBoxClosed);
  R().scene().Delete(kBoxKeys);
  O(kBoxOpen).StopAnim(rt::Prop::Alpha).SetAlpha(1);
  // Found already (the scene left as its end began, for the achievements room say), the book
  // stays where it lies without input: a second find would list it twice.
  O(kBook).SetInput(!BookFound());
}

// A missing record or a "found" that is not an array counts as not found. DrawScene and
// stages_task ask this before giving the book input.
bool ho_oldbooks::BookFound() {
  const rt::Value* rec = Record();
  const rt::Value& found = rec ? rt::At(*rec, "found") : rt::Null();
  if (!found.is_array()) return false;
  for (const rt::Value& f : found)
    if (rt::Str(rt::At(f, "task")) == kBookTask) return true;
  return false;
}

// Builds the panel's list for the saved stage, and in stage 2 also has side effects: it notes that
// the book's task was listed, then either stores the hint pairs for the keys or gives the book
// input.
std::vector<TaskRecord> ho_oldbooks::stages_task() {
  std::vector<TaskRecord> list;
  const int stage = SavedStage();
  rt::Value& table = game().extra["oldbooks"];
  if (!table.is_object()) table = rt::Value::object();
  if (stage == 1) {
    for (const Task& t : Tasks())
      if (t.stage == 1) interface::TaskPanelTaskAdd(list, t.task, 1, 0, {{TaskObject(t.task)}});
  } else if (stage == 2) {
    stage_2_task_is_set = true;
    // All desk objects are found but some keys are still outside the box. The book's task is
    // listed with a mark, which KeyFound removes with the last key.
    if (key_sum != kKeys) {
      rt::Value pairs = rt::Value::array();
      for (const char* k : {"feather", "paper", "pencilbox", "bookmark", "compass", "frame", "paperweight", "statue",
                            "pagebook", "inkwell", "pocketwatch", "glass"}) {
        const std::string key = KeyOf(TaskObject(k));
        pairs.push_back(rt::Value::array({key, key}));
      }
      table["double_hint"] = pairs;
      interface::TaskPanelTaskAdd(list, kBookTask, 1, 1, {{kBook}});
    } else {
      // While the box still opens the book waits for it.
      if (!box_opening_ && !BookFound()) O(kBook).SetInput(true);
      interface::TaskPanelTaskAdd(list, kBookTask, 1, 0, {{kBook}});
    }
  }
  return list;
}

// Returns false for any number but 1 and 2; stage 3 has no setup of its own.
bool ho_oldbooks::Stage(int k) {
  if (k == 1) stage_1();
  else if (k == 2) stage_2();
  else return false;
  return true;
}

// The record must already hold stage 2 at this point: stages_task reads the saved stage and not
// cur_stage. OpenBox is what looks at cur_stage.
void ho_oldbooks::stage_2() {
  cur_stage = 2;
  std::vector<TaskRecord> tasks = stages_task();
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->TaskPanelSetNewTask(tasks);
}

// ------------------------------------------------------------------------------ finds

void ho_oldbooks::FindPressed(const rt::Pointer& p) { ItemFound(p.object, rt::Str(O(p.object).Data("task"))); }

void ho_oldbooks::ItemFound(const std::string& item_name, const std::string& task_name) {
  const Task* task = nullptr;
  for (const Task& t : Tasks())
    if (task_name == t.task && item_name == TaskObject(t.task)) task = &t;
  if (!task || !R().scene().Exists(item_name) || !O(item_name).Input()) {
    R().trace().Line("[ ho_oldbooks ] ItemFound: '" + item_name + "' is not to be found now");
    return;
  }
  rt::Value* rec = Record();
  if (!rec) return;
  // Input goes off before anything else, so a second press on the same object fails the check
  // above.
  O(item_name).SetInput(false);
  const std::string key = KeyOf(item_name);
  rt::Value& keys = (*rec)["key_state"];
  if (!keys.is_object()) keys = rt::Value::object();
  // The key's state and input are set before HoTaskFind reports the find, so whatever that call
  // sets off already sees the key as clickable.
  keys[key] = 1;
  R().scene().Delete(item_name + "_shadow");
  if (R().scene().Exists(key)) O(key).SetInput(true);
  cmn().HoTaskFind(item_name, task_name, 1);
}

void ho_oldbooks::KeyPressed(const rt::Pointer& p) { KeyFound(p.object); }

void ho_oldbooks::KeyFound(const std::string& key_name) {
  const Key* k = FindKey(key_name);
  rt::Value* rec = Record();
  const rt::Value& keys = rec ? rt::At(*rec, "key_state") : rt::Null();
  // Only a key whose object is found and that is not yet in the box.
  if (!k || !rec || !R().scene().Exists(key_name) || rt::ReadInt(rt::At(keys, key_name)).value_or(0) != 1) {
    R().trace().Line("[ ho_oldbooks ] KeyFound: '" + key_name + "' cannot be clicked now");
    return;
  }
  cmn().PlayAudio("snd", std::string(kAudio) + "aud_clk_key");
  // Counted at the click and not at the landing. Several keys can be in flight at once, so each
  // carries its own count to KeyFoundEnd.
  const int count = ++key_sum;
  if (count == kKeys) {
    // The room stays locked from the last click until OpenBox has finished its fade and calls
    // Lock(0).
    cmn().Lock(1, LockOption::Room);
    cmn().SetEventDone(kKeysElement);
    cmn().CallEventHandler(kKeysElement);
    // If stage 2 has not listed the task yet there is no mark to remove; stages_task will then see
    // the full key_sum and add it unmarked.
    if (stage_2_task_is_set) cmn().UnmarkTask("oldbooks", kBookTask);
    // The step's handlers may have changed the tree: the record is looked up again.
    rec = Record();
  }
  // Saved as in the box while the key is still flying, so leaving during the flight loses nothing:
  // DrawScene puts it in its final place on the next entry.
  if (rec) (*rec)["key_state"][key_name] = 2;
  O(key_name).SetInput(false);
  // The compass key goes from (91, 124) to (284, 282), that is 193 by 158 or about 249 pixels, and
  // so flies for about 0.25 seconds.
  const double d = std::hypot(k->to.x - k->from.x, k->to.y - k->from.y) * kSecondsPerPixel;
  O(key_name).Attach(rt::Scene::kTransporter);
  if (R().scene().Exists(key_name + "_shadow"))
    O(key_name + "_shadow").Animate(rt::Prop::Alpha, {{0, 0, {1}}, {kShadowFade, 0, {0}}});
  O(key_name).Animate(rt::Prop::Pos, {{0, 0, {k->from.x, k->from.y}}, {d, 0, {k->to.x, k->to.y}}},
                      Safe([this, key_name, count] { KeyFoundEnd(key_name, count); }));
}

// Blends three sprites: the key fades out by 0.3 s, "_2" peaks at 0.3 s and is gone at 0.6 s,
// while "_3" waits until 0.3 s and is full at 0.6 s. The cleanup hangs on "_3", which ends last.
void ho_oldbooks::KeyFoundEnd(const std::string& key_name, int count) {
  O(key_name).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {kKeyFade, 0, {0}}});
  O(key_name + "_2").Animate(rt::Prop::Alpha, {{0, 0, {0}}, {kKeyFade, 0, {1}}, {2 * kKeyFade, 0, {0}}});
  O(key_name + "_3")
      .Animate(rt::Prop::Alpha, {{0, 0, {0}}, {kKeyFade, 0, {0}}, {2 * kKeyFade, 0, {1}}},
               Safe([this, key_name, count] {
                 R().scene().Delete(key_name);
                 R().scene().Delete(key_name + "_shadow");
                 R().scene().Delete(key_name + "_2");
                 // Only the twelfth click's flight opens the box, whatever order they land in.
                 if (count == kKeys) OpenBox();
               }));
}

void ho_oldbooks::OpenBox() {
  // Keeps stages_task from giving the book input while the lid is still fading.
  box_opening_ = true;
  cmn().PlayAudio("snd", std::string(kAudio) + "aud_openhobox");
  // All keys are in the box, so the hint pairs that point at them are dropped.
  if (game().extra["oldbooks"].is_object()) game().extra["oldbooks"].erase("double_hint");
  O(kBoxClosed).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {kBoxFade, 0, {0}}});
  O(kBoxKeys).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {kBoxFade, 0, {0}}});
  O(kBoxOpen).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {kBoxFade, 0, {1}}}, Safe([this] {
                        box_opening_ = false;
                        // Left meanwhile (the stage change gave input back early): the entry draws the box again.
                        if (GetCurrentRoom(R()) != kRoom) return;
                        cmn().Lock(0);
                        // If stage_2 has not run yet the book stays without input here, and
                        // stages_task gives it later because box_opening_ is already false.
                        if (cur_stage != 1) O(kBook).SetInput(true);
                      }));
}

// ------------------------------------------------------------------------------ replay

void ho_oldbooks::CreateNewObjects() {
  start_.RestoreAll(R());
  start_sh_.RestoreMissing(R());
  // The keys event is reopened for the replay; otherwise it would still count as done while the
  // box is closed and empty.
  if (cmn().IsEventDone(kKeysElement)) {
    if (common* c = Common(); c && prg().current)
      if (rt::Value* rec = c->ElementRecord(*prg().current, kKeysElement)) {
        (*rec)["done"] = 0;
        (*rec)["start"] = 0;
      }
  }
  for (const std::string& name : actions_) {
    // Animations are stopped before the restore, since a flight or fade still running would go on
    // changing the restored sprite.
    if (R().scene().Exists(name)) O(name).StopAnims();
    start_actions_.Restore(R(), name);
  }
}

}  // namespace game
