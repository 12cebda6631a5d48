// The hidden-object scene driver: the scene's progress element, every find and use, the rebuild
// of a scene played before a level load, the floating name of a find, and the completion.
#include <string>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/ho_scene.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kFindSound = "assets/levels/common/audio/aud_takeobject_ho";
constexpr const char* kWinSound = "assets/levels/common/audio/aud_win_ho";
// Seconds a found name stays up. The alpha, height and scale tracks in ShowFoundName all end at
// this time, so they change together. It must stay above 0.3, the time of the middle alpha key, or
// the keys fall out of order.
constexpr double kNameTime = 2;

// Gives the list stored under the key, putting an empty one in place of a missing or malformed
// value, so callers can push at once. The result refers into the record itself, so a push changes
// the saved progress.
rt::Value& ListAt(rt::Value& rec, const char* key) {
  rt::Value& list = rec[key];
  if (!list.is_array()) list = rt::Value::array();
  return list;
}

// Stages count up to and including last. A current of last + 1 means that no stage is left to
// start: {3, 3} still has its final list to play, {4, 3} is through.
struct StagePair {
  int current = 0, last = 0;
};
// {current, last}, saved as a pair or with named fields; nothing for a scene without stages.
std::optional<StagePair> ReadStage(const rt::Value& rec) {
  // Both numbers must be readable. A half-filled pair counts as no stages at all, so the scene
  // then completes as soon as DialogHo_Show runs.
  const rt::Value& s = rt::At(rec, "stage");
  if (s.is_array() && s.size() >= 2) {
    auto cur = rt::ReadInt(s[0]), last = rt::ReadInt(s[1]);
    if (cur && last) return StagePair{*cur, *last};
  } else if (s.is_object()) {
    auto cur = rt::ReadInt(rt::At(s, "current")), last = rt::ReadInt(rt::At(s, "last"));
    if (cur && last) return StagePair{*cur, *last};
  }
  return std::nullopt;
}
}  // namespace

// Unlike HintProgress, this falls back to "std" and does not check that the type is a known one.
std::string common_impl::HoProgressType() const {
  return prg().current.value_or(rt::Str(rt::At(State(), "currentprogress"), "std"));
}

// The scene name without its room prefix: "ho_attic" gives "attic". Records ("win_attic"), modules
// ("ho_attic") and object names are built from this short form. It is empty when the room has no
// such name, and HoRecord turns that down.
std::string common_impl::ShownHoScene() const { return common::GetObjectName(game::GetCurrentRoom(R())).value_or(""); }

// The pointer leads into the saved progress, so writes through it need no storing back. It is null
// without a common module, for an empty scene name or when the record is not an object; callers
// must test it. Code that may replace the record makes the pointer stale, so look it up again
// afterwards.
rt::Value* common_impl::HoRecord(const std::string& scene) {
  common* c = Common();
  rt::Value* rec = c && !scene.empty() ? c->ElementRecord(HoProgressType(), "win_" + scene) : nullptr;
  if (rec && !rec->is_object()) rec = nullptr;
  if (!rec) R().trace().Line("[ common_impl ] no progress record for hidden-object scene '" + scene + "'");
  return rec;
}

ho_scene* common_impl::HoModule(const std::string& scene) const {
  return dynamic_cast<ho_scene*>(R().modules().Get("ho_" + scene));
}

// Takes the full room name, prefix included ("ho_attic"), unlike the functions that take a scene.
// An empty result stands for no relations, no entry for the room or no exit named in it.
std::string common_impl::HoExitRoom(const std::string& room) const {
  const auto& relations = game().relations;
  if (!relations) return "";
  auto it = relations->find(room);
  return it == relations->end() ? "" : rt::Str(rt::At(it->second, "exitroom"));
}

// ------------------------------------------------------------------------------ opening

void common_impl::InitHo(const std::string& scene) {
  // The opening is logged even when the scene has no record. The reset that follows clears the
  // marks and finds, but leaves the stage, the part counts and the done flag as they were.
  Port().LogEvent("win_" + scene, "open");
  rt::Value* rec = HoRecord(scene);
  if (!rec) return;
  (*rec)["start"] = 1;
  (*rec)["unmark"] = rt::Value::object();
  (*rec)["found"] = rt::Value::array();
  const ho_scene* module = HoModule(scene);
  if (module && module->use_ho_items) (*rec)["found_items_for_use"] = rt::Value::array();
}

void common_impl::SetMarkedTask(const std::string& scene, const std::string& task) {
  rt::Value* rec = HoRecord(scene);
  if (!rec) return;
  rt::Value& unmark = (*rec)["unmark"];
  if (!unmark.is_object()) unmark = rt::Value::object();
  // Marking a task a second time replaces its entry, so an earlier unmark is forgotten.
  unmark[task] = rt::Value{{"done", 0}};
}

void common_impl::UnmarkTask(const std::string& scene, const std::string& task) {
  rt::Value* rec = HoRecord(scene);
  if (!rec) return;
  rt::Value& unmark = (*rec)["unmark"];
  // These tests run before the write below, so an unknown task is only traced and does not gain an
  // entry in the record.
  if (!unmark.is_object() || !unmark.contains(task) || !unmark[task].is_object()) {
    R().trace().Line("[ common_impl ] UnmarkTask: task '" + task + "' of '" + scene + "' was never marked");
    return;
  }
  unmark[task]["done"] = 1;
  (*rec)["start"] = 1;
  if (auto* ui = Mod<interface>("interface")) ui->TaskPanelTaskUnmark(scene, task);
}

bool common_impl::IsUnmarkedTask(const std::string& scene, const std::string& task) {
  const rt::Value* rec = HoRecord(scene);
  // A task that was never marked has no entry here and so reads as not unmarked.
  return rec && rt::Num(rt::At(rt::At(rt::At(*rec, "unmark"), task), "done")) == 1;
}

// ------------------------------------------------------------------------------ finds

void common_impl::HoTaskFind(const std::string& object, const std::string& task, std::optional<int> name_mode) {
  // The record is written before the panel is told, so the find is already in the progress when
  // the panel starts its work. A name mode other than 1 or 2, or none, shows no floating name.
  const std::string scene = ShownHoScene();
  PlayAudio("snd", kFindSound);
  if (rt::Value* rec = HoRecord(scene)) {
    (*rec)["start"] = 1;
    ListAt(*rec, "found").push_back({{"task", task}, {"object", object}});
  }
  const std::string n = common::GetObjectName(object).value_or(object);
  // The name is placed before the panel's flight takes the object away.
  if (name_mode == 1) ShowFoundName(object, "tsk_" + n);
  else if (name_mode == 2) ShowFoundName(object, "tsk_" + n + "_name");
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->TaskPanelTaskComplete(scene, task, object);
  HoFindStopwatch(scene);
}

void common_impl::HoItemFind(const std::string& object, std::optional<int> name_mode) {
  const std::string scene = ShownHoScene();
  PlayAudio("snd", kFindSound);
  const std::string n = common::GetObjectName(object).value_or(object);
  // The item name swaps the object's prefix: "spr_attic_key" becomes "itm_attic_key". HoItemUse
  // builds the same string from scene and item name to find this entry again, so both must keep to
  // one pattern.
  const std::string item = "itm_" + n;
  const ho_scene* module = HoModule(scene);
  const bool for_use = module && module->use_ho_items;
  if (rt::Value* rec = HoRecord(scene)) {
    (*rec)["start"] = 1;
    // In a use-items scene the find waits in its own list until HoItemUse moves it to "found".
    // ProcessHoStart reads the two lists differently, so an entry in the wrong one rebuilds the
    // scene wrongly.
    ListAt(*rec, for_use ? "found_items_for_use" : "found").push_back({{"item", item}, {"object", object}});
  }
  // A found item that waits for its use in the scene still counts as missing.
  auto* ui = Mod<interface>("interface");
  if (ui && !for_use) --ui->itempanel.countdown;
  if (name_mode == 1) ShowFoundName(object, "tsk_" + n);
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ItemPanelItemComplete(scene, object, item);
  HoFindStopwatch(scene);
}

// Finds one part of an item that is made of several. The record's "item_parts" holds a {found,
// needed} pair for an item at the same place as in the module's list, and the item counts as found
// only when the two numbers meet.
void common_impl::HoItemFind(int item_index, std::optional<int> name_mode, int part) {
  const std::string scene = ShownHoScene();
  const ho_scene* module = HoModule(scene);
  rt::Value* rec = HoRecord(scene);
  // Positions count from 1, as the scene's list does.
  if (!module || item_index < 1 || item_index > static_cast<int>(module->items.size()) || !rec) {
    R().trace().Line("[ common_impl ] HoItemFind: no item " + std::to_string(item_index) + " in '" + scene + "'");
    return;
  }
  PlayAudio("snd", kFindSound);
  (*rec)["start"] = 1;
  const std::string picture = module->items[static_cast<size_t>(item_index - 1)];
  // Parts are named after the picture: part 2 of "spr_attic_gem" is "spr_attic_gem_2", while the
  // item stays "itm_attic_gem" for all parts.
  const std::string part_object = picture + "_" + std::to_string(part);
  const std::string item = "itm_" + common::GetObjectName(picture).value_or(picture);
  // The list may be shorter than the item's position. For item 3 and an empty list, the loop adds
  // three pairs and the third one is used.
  rt::Value& parts = ListAt(*rec, "item_parts");
  while (parts.size() < static_cast<size_t>(item_index)) parts.push_back(rt::Value::array({0, 0}));
  rt::Value& pair = parts[static_cast<size_t>(item_index - 1)];
  if (!pair.is_array() || pair.size() < 2) pair = rt::Value::array({0, 0});
  const int found = rt::ReadInt(pair[0]).value_or(0) + 1;
  pair[0] = found;
  auto* ui = Mod<interface>("interface");
  // Equality, not "at least", makes the item count once. With {2, 3} this find gives 3, adds the
  // entry and lowers the countdown; a further find would give 4 and do neither.
  if (found == rt::ReadInt(pair[1]).value_or(0)) {
    ListAt(*rec, "found").push_back({{"item", item}, {"object", part_object}});
    if (ui) --ui->itempanel.countdown;
  }
  if (name_mode == 1) ShowFoundName(part_object, "tsk_" + common::GetObjectName(part_object).value_or(part_object));
  if (auto* look = dynamic_cast<ItemPanelLookApi*>(R().modules().Get("int_itempanel_impl")))
    look->HoItemColorFindAnim(part_object, item, item_index, ui ? ui->itempanel.countdown : 0);
  HoFindStopwatch(scene);
}

// Moves an item from waiting to found once it has been used in the scene. The countdown drops here
// because HoItemFind left it alone for such items.
void common_impl::HoItemUse(const std::string& item_name) {
  const std::string scene = ShownHoScene();
  const std::string item = "itm_" + scene + "_" + item_name;
  auto* ui = Mod<interface>("interface");
  if (rt::Value* rec = HoRecord(scene)) {
    (*rec)["start"] = 1;
    rt::Value& waiting = ListAt(*rec, "found_items_for_use");
    for (auto it = waiting.begin(); it != waiting.end(); ++it) {
      if (rt::Str(rt::At(*it, "item")) == item) {
        // The erase makes the iterator invalid, so the loop has to stop here. One use takes away
        // one waiting entry, even if the item is listed twice.
        waiting.erase(it);
        break;
      }
    }
    // The object is rebuilt from the name rather than taken from the waiting entry, so the use is
    // recorded even if no such entry was there.
    ListAt(*rec, "found").push_back({{"item", item}, {"object", "spr_" + scene + "_" + item_name}});
  }
  if (ui) --ui->itempanel.countdown;
  // A use-items scene completes by its own rule, not by the panel's.
  if (auto* impl = Mod<interface_impl>("interface_impl"))
    impl->ItemPanelItemRemove(item, ui ? ui->itempanel.countdown : 0, false);
}

// Adds one item to the list for the panel, restoring what the record knows: how many parts are
// found and whether its mark was already taken off.
void common_impl::ItemPanelColorItemAdd(rt::Value& list, const std::string& item_name, int parts_needed, int marked,
                                        const std::string& hint) {
  const std::string scene = ShownHoScene();
  const ho_scene* module = HoModule(scene);
  const rt::Value* rec = HoRecord(scene);
  const std::string panel_object = "itm_" + scene + "_" + item_name;
  int found = 0;
  if (module && rec) {
    const std::string picture = "spr_" + scene + "_" + item_name;
    for (size_t k = 0; k < module->items.size(); ++k) {
      // The item's place in the module's list is also its place in "item_parts", so the order of
      // that list must not change while a save refers to it.
      if (module->items[k] != picture) continue;
      const rt::Value& parts = rt::At(*rec, "item_parts");
      if (parts.is_array() && k < parts.size() && parts[k].is_array() && !parts[k].empty())
        found = rt::ReadInt(parts[k][0]).value_or(0);
    }
    if (rt::Num(rt::At(rt::At(rt::At(*rec, "unmark"), item_name), "done")) == 1) marked = 0;
  }
  // The panel has a picture for a number of found parts: with two found, "itm_attic_gem_2" is made
  // visible. With none found there is nothing to show.
  const std::string stage_picture = panel_object + "_" + std::to_string(found);
  if (found >= 1 && R().scene().Exists(stage_picture)) O(stage_picture).SetAlpha(1);
  if (!list.is_array()) list = rt::Value::array();
  list.push_back({{"name", panel_object}, {"count", parts_needed}, {"marked", marked}, {"hint", hint}});
}

// Takes the items completed earlier off the panel's countdown. It subtracts from the present
// value, so it must run once after the countdown is set to the full number; a second run would
// subtract them again.
void common_impl::HoItemCountColor() {
  const rt::Value* rec = HoRecord(ShownHoScene());
  auto* ui = Mod<interface>("interface");
  if (!rec || !ui) return;
  const rt::Value& parts = rt::At(*rec, "item_parts");
  if (!parts.is_array()) return;
  for (const rt::Value& pair : parts) {
    if (!pair.is_array() || pair.size() < 2) continue;
    // The differing defaults keep a pair with two unreadable numbers from matching, as 0 is not
    // -1.
    const int found = rt::ReadInt(pair[0]).value_or(0), needed = rt::ReadInt(pair[1]).value_or(-1);
    if (found == needed) --ui->itempanel.countdown;
  }
}

void common_impl::HoFindStopwatch(const std::string& scene) {
  // Secret progress is not timed.
  if (HoProgressType() == "secret") return;
  // The first find of a visit makes the stopwatch and records an interval of 0.
  if (!R().scene().Exists("tmr_" + scene + "_object_achiev")) StopwatchHoStart();
  StopwatchHoEnd();
}

// ------------------------------------------------------------------------------ floating name

void common_impl::ShowFoundName(const std::string& object, const std::string& text_id) {
  const std::string n = common::GetObjectName(object).value_or(object);
  std::string container = "obj_" + n + "_name", text = "txt_" + n + "_name";
  if (R().scene().Exists(text)) {
    bool placed = false;
    // If "txt_attic_key_name" and its "_2" are still up, the new name takes "_3". Only the text is
    // tested, so both names must get the same suffix.
    for (int k = 2; k <= 5 && !placed; ++k) {
      const std::string suffix = "_" + std::to_string(k);
      if (R().scene().Exists(text + suffix)) continue;
      container += suffix;
      text += suffix;
      placed = true;
    }
    // A sixth name of one object within 2 s is left out rather than stacked on another.
    if (!placed) return;
  }
  // An object that no longer exists leaves the name at the origin, which is why callers show the
  // name before the panel takes the object.
  rt::Vec2 at{0, 0};
  if (R().scene().Exists(object)) at = R().scene().WorldPos(object);
  const rt::Vec2 scale = O(rt::Scene::kInterface).Scale();
  at = {at.x * scale.x * scale.x, at.y * scale.y * scale.y};
  R().scene().Create(container, rt::Scene::kTransporter, rt::Kind::Plain);
  // The name floats over the scene without catching the presses meant for what lies below.
  O(container).SetZ(200).SetPos(at.x, at.y).SetAlpha(0).SetInput(false);
  R().scene().Create(text, container, rt::Kind::Text);
  O(text)
      .SetInput(false)
      .SetZ(2)
      .SetFontSize(23)
      .SetData("font", "assets/fonts/bolton")
      .SetData("outline", 1)
      .SetStringId(text_id);
  // Fades in by 0.3 s and out by the end. This track also carries the removal of the container;
  // the two below only move and grow it.
  O(container).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {kNameTime, 0, {0}}},
                       Safe([this, container] { R().scene().Delete(container); }));
  O(container).Animate(rt::Prop::Y, {{0, 0, {at.y}}, {kNameTime, 0, {at.y - 80}}});
  O(container).Animate(rt::Prop::Scale, {{0, 0, {0.5, 0.5}}, {kNameTime, 0, {1.5, 1.5}}});
}

// ------------------------------------------------------------------------------ rebuild

void common_impl::ProcessHoStart(const std::string& scene, bool delete_shadows) {
  // Brings a freshly loaded scene in line with the record by deleting what was already found. It
  // only reads the record, and does nothing without one.
  const rt::Value* rec = HoRecord(scene);
  if (!rec) return;
  const ho_scene* module = HoModule(scene);
  // In a scene whose items come in parts, found items are passed over below and only the tasks'
  // objects are deleted.
  const bool parts_scene = module && !module->items.empty();
  auto del = [this](const std::string& name) {
    if (!name.empty()) R().scene().Delete(name);
  };
  const rt::Value& found = rt::At(*rec, "found");
  if (found.is_array()) {
    for (const rt::Value& f : found) {
      const std::string object = rt::Str(rt::At(f, "object"));
      // Entries hold either a task or an item; a string under "task" tells them apart.
      const bool is_task = rt::At(f, "task").is_string();
      if (is_task) {
        del(object);
        if (module) {
          const std::string task = rt::Str(rt::At(f, "task"));
          for (const std::string& img : module->tasks_img)
            if (img == task) del("spr_" + common::GetObjectName(object).value_or(object) + "_task_img");
        }
      } else if (!parts_scene) {
        del(rt::Str(rt::At(f, "item")));
        del(object);
      }
      // The test for an empty object is needed here, since the name with "_shadow" added is never
      // empty and would get past the check in del.
      if (delete_shadows && !object.empty() && (is_task || !parts_scene)) del(object + "_shadow");
    }
  }
  if (!module || !module->use_ho_items) return;
  const rt::Value& waiting = rt::At(*rec, "found_items_for_use");
  if (!waiting.is_array()) return;
  for (const rt::Value& f : waiting) {
    const std::string object = rt::Str(rt::At(f, "object"));
    const std::string item = rt::Str(rt::At(f, "item"));
    // Without this, an empty name would turn into "_1", "_2" and "_shadow" below.
    if (object.empty()) continue;
    del(object);
    // A waiting item is half done: its object and the "_1" picture go, the "_2" picture shows, and
    // the panel item takes input so that it can still be used.
    del(object + "_1");
    if (R().scene().Exists(item)) O(item).SetInput(true);
    if (R().scene().Exists(object + "_2")) O(object + "_2").SetAlpha(1);
    if (delete_shadows) del(object + "_shadow");
  }
}

// ------------------------------------------------------------------------------ completion

void common_impl::DialogHo_Show() {
  // Called when a list is finished. It takes one of four ways: start the next stage, close a
  // secret scene, hand over to the scene's own win, or run the common completion.
  const std::string scene = ShownHoScene();
  rt::Value* rec = HoRecord(scene);
  if (!rec) return;
  ho_scene* module = HoModule(scene);
  auto* ui = Mod<interface>("interface");
  auto* impl = Mod<interface_impl>("interface_impl");
  const int counter = impl ? impl->taskpanel_countdown : 0;
  const std::optional<StagePair> stage = ReadStage(*rec);
  // The counting has already moved the stage on: this starts the next list. A scene won already
  // (entered again on a save that stands in it) completes whatever its stage says.
  const bool won = rt::Num(rt::At(*rec, "done")) == 1;
  // With stage {2, 3} and an empty task panel, list 2 starts and nothing is completed. With {4, 3}
  // the scene goes on to its completion.
  if (stage && stage->current <= stage->last && counter == 0 && !won) {
    if (module) module->Stage(stage->current);
    return;
  }
  const std::string type = HoProgressType();
  // A secret scene ends with the stars window and leaves before the hint elements, the win sound
  // and the exit room are dealt with.
  if (type == "secret") {
    if (ui) {
      ui->TaskPanelHide();
      ui->ItemPanelHide();
    }
    if (impl) impl->ShowStarsWindow();
    (*rec)["done"] = 1;
    return;
  }
  // Closes the story steps that belong to the scene, which HoHint_NoObjects would otherwise go on
  // offering. Steps already done are skipped, so their event is not set twice.
  auto mark_hint_elements = [&] {
    if (!module) return;
    for (const std::string& e : module->ho_hint_progress_names)
      if (!cmn().IsEventDone(e)) cmn().SetEventDone(e);
  };
  // Only a scene with stages gets its own win. The common sound, panels, dialog and exit room
  // below are then skipped, and the record is marked done before the win runs.
  if (stage && module && module->HasWin()) {
    mark_hint_elements();
    (*rec)["done"] = 1;
    module->win();
    return;
  }
  mark_hint_elements();
  PlayAudio("snd", kWinSound);
  Port().LogEvent("win_" + scene, "close");
  if (ui) {
    ui->TaskPanelHide();
    ui->ItemPanelHide();
    ui->DialogHoShow();
  }
  // The win may have taken the record's place meanwhile: look it up again.
  if (rt::Value* again = HoRecord(scene)) (*again)["done"] = 1;
  const std::string exit = HoExitRoom("ho_" + scene);
  // Only the saved room changes here, while the dialog is still up. The move itself is made by
  // DialogHo_Hide.
  if (common* c = Common(); c && !exit.empty()) c->ProgressCommonMutable(type)["currentroom"] = exit;
}

// Wins the shown scene at once, whatever is left to find. It returns false, changing nothing, for
// secret progress, a scene without module or record, or one already done.
bool common_impl::HoStepWin() {
  const std::string scene = ShownHoScene();
  ho_scene* module = HoModule(scene);
  rt::Value* rec = module && HoProgressType() != "secret" ? HoRecord(scene) : nullptr;
  if (!rec || rt::Num(rt::At(*rec, "done")) == 1) return false;
  // The record as the last find of the last stage leaves it, which a load of the save finds.
  if (const std::optional<StagePair> stage = ReadStage(*rec)) {
    // Without this step DialogHo_Show could take the scene for one with lists left and start a
    // stage instead of completing: {1, 3} becomes {4, 3}. The pair is written back in the form it
    // was saved in.
    rt::Value& pair = (*rec)["stage"];
    if (pair.is_array()) pair[0] = stage->last + 1;
    else pair["current"] = stage->last + 1;
  }
  module->HoComplete();
  DialogHo_Show();
  return true;
}

void common_impl::DialogHo_Hide() {
  common* c = Common();
  // Room and scene are read before the handler runs, so the exit is looked up for the scene being
  // closed even if the handler changes rooms.
  const std::string room = game::GetCurrentRoom(R());
  const std::string scene = ShownHoScene();
  if (!c || scene.empty()) return;
  c->CallEventHandler("win_" + scene, room);
  const std::string exit = HoExitRoom(room);
  // The win handler has already run by now; without an exit the player simply stays in the room.
  if (exit.empty()) {
    R().trace().Line("[ common_impl ] hidden-object scene '" + room + "' has no exit room");
    return;
  }
  c->GotoRoom(exit);
}

}  // namespace game
