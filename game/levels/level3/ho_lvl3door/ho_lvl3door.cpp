/*
 * Runs a two-stage search at a door: twelve objects held on five posters, then six pairs of
 * insects to match under leaves. The saved record holds a flag per poster object, a flag per
 * matched pair and the leaves open now; Load settles or resets it, and DrawScene rebuilds the
 * scene from it. A leaf press passes from LeafPressed to clk_overlap, after the second leaf to
 * check_identity, and for a match on to fly, which counts the pair. The lock taken in clk_overlap
 * is held along that chain, so each way out of it has to give the lock back. win fades the door's
 * cover and leads to ReturnToStreet.
 */
#include "game/levels/level3/ho_lvl3door/ho_lvl3door.h"

#include <set>

#include "game/interface/int_taskheader_taskpanel_impl.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kPaperSound = "assets/levels/level3/ho_lvl3door/audio/aud_paperremove";
constexpr const char* kSlideSound = "assets/levels/level3/ho_lvl3door/audio/aud_slideinholvl3door";
constexpr const char* kOpenSound = "assets/levels/level3/ho_lvl3door/audio/aud_leafletopen";
constexpr const char* kCloseSound = "assets/levels/level3/ho_lvl3door/audio/aud_leafletclose";
constexpr const char* kDoorSound = "assets/levels/level3/ho_lvl3door/audio/aud_opendoorho";
constexpr const char* kPairsTask = "pairs";
constexpr const char* kHomeFocus = "grm_wingswishstreet_agonianhome_focus";
constexpr double kPosterFade = 0.5;
constexpr double kLeafFade = 0.5;
constexpr double kScrollTime = 2;
constexpr double kJoinTime = 0.5;
constexpr double kInsectFadeEnd = 0.8;
constexpr double kShadowFade = 0.2;
constexpr double kWinFade = 0.5;

// The record stores pairs under these names and PairOf reads them back, so both must keep one
// format.
std::string PairName(int k) { return "insect" + std::to_string(k); }

// The pair of a saved "insect<k>" name, 0 for none or a name that is no pair.
int PairOf(const std::string& name) {
  // "insect3" gives 3, while an empty string or "insect7" gives 0.
  for (int k = 1; k <= ho_lvl3door::kPairs; ++k)
    if (name == PairName(k)) return k;
  return 0;
}

rt::Value Zeros(size_t n) {
  rt::Value a = rt::Value::array();
  for (size_t i = 0; i < n; ++i) a.push_back(0);
  return a;
}

// Entry i of an array, null when there is none.
const rt::Value& Elem(const rt::Value& v, size_t i) { return v.is_array() && i < v.size() ? v[i] : rt::Null(); }

// An array of n flags, each 0 or 1.
bool Flags(const rt::Value& v, size_t n) {
  // The length must match exactly, so after a true result a caller may index the array up to n -
  // 1.
  if (!v.is_array() || v.size() != n) return false;
  for (const rt::Value& f : v)
    if (!rt::ReadInt(f, 0, 1)) return false;
  return true;
}
}  // namespace

// The place of an item in its inner list is also the index of its flag in the record's "posters".
// The sizes 2, 3, 3, 3 and 1 must match the literal written by Load, PreOpen and ResetFields, and
// reordering items would make old saves mark the wrong ones.
const std::vector<std::vector<std::string>>& ho_lvl3door::PostersItems() {
  static const std::vector<std::vector<std::string>> kItems = {{"bow", "feather"},
                                                               {"flag", "shield", "sword"},
                                                               {"hammer", "mace", "horseshoe"},
                                                               {"bag", "necklace", "reed"},
                                                               {"spear"}};
  return kItems;
}

// Holds the same twelve names as the posters, in the order of the panel. ResetFields compares the
// number of flagged items with this size, so an item missing from either list would break that
// count.
const std::vector<std::string>& ho_lvl3door::Tasks() {
  static const std::vector<std::string> kTasks = {"bow",       "hammer",   "shield", "bag",   "sword", "feather",
                                                  "horseshoe", "necklace", "flag",   "spear", "mace",  "reed"};
  return kTasks;
}

// For each pair, where the insect of leaf 1 starts, where that of leaf 2 starts, and where both
// meet. The insects of pair 1 leave (2071, 243) and (1469, 360) and meet at (1813, 317).
const std::array<ho_lvl3door::PairPos, ho_lvl3door::kPairs>& ho_lvl3door::ItemsPos() {
  static const std::array<PairPos, kPairs> kPos = {{{{2071, 243}, {1469, 360}, {1813, 317}},
                                                    {{1494, 156}, {2303, 497}, {1915, 343}},
                                                    {{2285, 307}, {1723, 270}, {2030, 309}},
                                                    {{1854, 578}, {2240, 108}, {2051, 359}},
                                                    {{1884, 84}, {1499, 508}, {1704, 301}},
                                                    {{1865, 396}, {2157, 570}, {2000, 500}}}};
  return kPos;
}

// Two items are pressed through an "obj_" object: "sword" gives obj_lvl3door_sword, while "bow"
// gives spr_lvl3door_bow. Finds are saved with these names, and ResetFields compares against them.
std::string ho_lvl3door::FoundObject(const std::string& item) {
  return (item == "sword" || item == "spear" ? "obj_lvl3door_" : "spr_lvl3door_") + item;
}

void ho_lvl3door::Bind(rt::Bindings& b) {
  // Both bound names lead to wrappers that read the pressed object's data before calling the
  // method of that name.
  b.Add("ItemFound", &ho_lvl3door::FindPressed);
  b.Add("clk_overlap", &ho_lvl3door::LeafPressed);
}

rt::Value* ho_lvl3door::Record() { return ho::SceneRecord(*this, kElement); }

int ho_lvl3door::CurrentStage() { return ho::ShownStage(Record(), kStages); }

// ------------------------------------------------------------------------------ life

void ho_lvl3door::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  if (game().relations) (*game().relations)[kRoom]["exitroom"] = kExitRoom;
  posters_items = PostersItems();
  changed_name = {"", ""};
  // Starts the scene's shared table empty; SetDoubleHint fills it in stage 2.
  game().extra[kName] = rt::Value::object();
  items_pos = ItemsPos();
  tasks_sh.assign(Tasks().size() + 1, 0);
  winning_ = win_on_open_ = false;
  game().hint[kElement] = hint_record{"win", kExitRoom, kRoom, kStreetGate, "", "", ""};

  // Acts only once the event is done. The gate and the open house are touched only if they exist
  // at that moment.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        if (R().scene().Exists(kHomeGate)) O(kHomeGate).SetActive(true).SetVisible(true).SetInput(true);
                        if (R().scene().Exists(kHouseOpen)) O(kHouseOpen).SetAlpha(1);
                        if (auto* impl = Mod<common_impl>("common_impl")) impl->Port().GrmEventLightOn(kHomeFocus);
                        R().scene().Delete(kStreetGate);
                      }));
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventStart(kElement)) return;
                        if (auto* impl = Mod<common_impl>("common_impl")) impl->ProcessHoStart(kName, false);
                      }),
                      kRoom);

  const std::vector<std::string>& tasks = Tasks();
  for (size_t i = 0; i < tasks.size(); ++i) {
    const std::string object = FoundObject(tasks[i]);
    start_.Take(R(), object);
    // Sword and spear have a second object beside the pressed one, so both are captured for a
    // replay.
    if (tasks[i] == "sword" || tasks[i] == "spear") start_.Take(R(), "spr_lvl3door_" + tasks[i]);
    if (tasks_sh[i] == 1) start_sh_.Take(R(), "spr_" + object.substr(object.find('_') + 1) + "_sh");
  }
  for (int k = 1; k <= kPairs; ++k) start_.Take(R(), Fly(k));
  for (int k = 1; k <= kPairs; ++k)
    for (int n = 1; n <= 2; ++n) {
      // Insects, their shadows and the panel icons go into separate snapshots because
      // CreateNewObjects restores them in different ways. They are taken now, before DrawScene can
      // delete the insects of matched pairs.
      start_pairs_.Take(R(), Insect(k, n));
      start_pairs_sh_.Take(R(), Insect(k, n) + "_sh");
      start_items_.Take(R(), Icon(k, n));
    }
}

void ho_lvl3door::Load() {
  rt::Value* rec = Record();
  if (!rec) return;
  const bool replay = ho::InReplay(*this);
  // Saved fields are kept unless this is a replay or the record has no stage yet.
  MakeFields(replay || !rec->contains("stage"));
  // The posters need their own test because MakeFields does not write them.
  if (replay || !rec->contains("posters")) (*rec)["posters"] = rt::Value::parse("[[0,0],[0,0,0],[0,0,0],[0,0,0],[0]]");
  // A replay has just been given new fields and a finished scene has nothing left to settle, so
  // neither is checked.
  if (replay || cmn().IsEventDone(kElement)) return;
  ResetFields();
}

// Does nothing unless `fresh` is true. It writes the stage and the three fields of the leaf game;
// the posters and the finds are left to the caller.
void ho_lvl3door::MakeFields(bool fresh) {
  rt::Value* rec = Record();
  if (!rec || !fresh) return;
  (*rec)["stage"] = rt::Value::array({1, kStages});
  (*rec)["complete"] = Zeros(kPairs);
  (*rec)["changed"] = Zeros(2);
  (*rec)["changed_name"] = rt::Value::array({"", ""});
}

// A save written between a pair's second leaf and the end of its count holds both leaves lifted.
// Two leaves of one pair are a find made: the pair counts as its end would count it. Two of
// different pairs close again, and what was found before them stays.
void ho_lvl3door::SettleUncheckedPair(rt::Value& rec) {
  // Fields of the wrong shape are left untouched here; ResetFields judges them afterwards.
  if (!rec.contains("changed") || !rec.contains("changed_name")) return;
  rt::Value& changed = rec["changed"];
  rt::Value& names = rec["changed_name"];
  if (!changed.is_array() || changed.size() != 2 || !names.is_array() || names.size() != 2) return;
  // With the second slot empty there is nothing to settle, since a single open leaf may stay open
  // between visits.
  if (rt::ReadInt(changed[1]).value_or(0) == 0 || !names[1].is_string() || rt::Str(names[1]).empty()) return;
  const int k = PairOf(rt::Str(names[0]));
  const std::optional<int> first = rt::ReadInt(changed[0], 1, 2 * kPairs);
  const std::optional<int> second = rt::ReadInt(changed[1], 1, 2 * kPairs);
  // Codes 5 and 6 both give pair 3 by (code + 1) / 2 and are two different leaves. Equal codes
  // would mean one leaf counted twice, so they are no match.
  const bool matched = k != 0 && rt::Str(names[1]) == rt::Str(names[0]) && first && second && *first != *second &&
                       (*first + 1) / 2 == k && (*second + 1) / 2 == k;
  rt::Value& complete = rec["complete"];
  rt::Value& found = rec["found"];
  // The pair counts only in stage 2 and only if it has not been counted yet; otherwise the finds
  // would outnumber the flags.
  if (matched && ho::SavedStage(rec, kStages) == 2 && Flags(complete, kPairs) &&
      rt::ReadInt(complete[static_cast<size_t>(k - 1)]) == 0 && (found.is_array() || found.is_null())) {
    R().trace().Line("[ ho_lvl3door ] the saved pair " + std::to_string(k) +
                     " was matched before it counted; it counts");
    complete[static_cast<size_t>(k - 1)] = 1;
    if (found.is_null()) found = rt::Value::array();
    // Adds the find and the flag directly to the record, as fly would through HoTaskFind, so
    // ResetFields sees the two in agreement.
    found.push_back({{"task", kPairsTask}, {"object", Fly(k)}});
    rec["start"] = 1;
  } else {
    R().trace().Line("[ ho_lvl3door ] the saved pair of leaves was not checked yet; both close again");
  }
  // Both outcomes empty the two slots, because a counted pair and a closed pair alike leave no
  // leaf waiting.
  changed = Zeros(2);
  names = rt::Value::array({"", ""});
}

// A saved record whose fields are out of range or disagree with its finds starts the scene over.
void ho_lvl3door::ResetFields() {
  rt::Value* rec = Record();
  if (!rec) return;
  const std::optional<int> cur = ho::SavedStage(*rec, kStages);
  bool sound = cur.has_value();
  const int st = cur.value_or(0);
  const rt::Value& posters = rt::At(*rec, "posters");
  sound = sound && posters.is_array() && posters.size() == PostersItems().size();
  std::set<std::string> flagged;
  for (size_t p = 0; sound && p < PostersItems().size(); ++p) {
    // Each poster needs exactly one flag per item. The names of the flagged items are collected to
    // be compared with the finds below.
    sound = Flags(posters[p], PostersItems()[p].size());
    for (size_t i = 0; sound && i < PostersItems()[p].size(); ++i)
      if (rt::ReadInt(posters[p][i]) == 1) flagged.insert(PostersItems()[p][i]);
  }
  // Has to run before the fields below are read, since it can set a pair's flag, add a find and
  // clear the open leaves.
  SettleUncheckedPair(*rec);
  const rt::Value& complete = rt::At(*rec, "complete");
  sound = sound && Flags(complete, kPairs);
  int matched = 0;
  for (size_t k = 0; sound && k < complete.size(); ++k) matched += rt::ReadInt(complete[k]).value_or(0);
  // At most one leaf is open between visits, and it belongs to an unmatched pair.
  const rt::Value& changed = rt::At(*rec, "changed");
  const rt::Value& names = rt::At(*rec, "changed_name");
  sound = sound && changed.is_array() && changed.size() == 2 && names.is_array() && names.size() == 2 &&
          names[0].is_string() && names[1].is_string();
  if (sound) {
    const int code = rt::ReadInt(changed[0], 0, 2 * kPairs).value_or(-1);
    const int pair = PairOf(rt::Str(names[0]));
    // No leaf may be open in the second slot. For the first, code 0 goes with an empty name, while
    // code 7 must go with "insect4", in stage 2, with pair 4 not matched yet.
    sound =
        rt::ReadInt(changed[1]) == 0 && rt::Str(names[1]).empty() &&
        (code == 0 ? rt::Str(names[0]).empty()
                   : pair == (code + 1) / 2 && st == 2 && rt::ReadInt(complete[static_cast<size_t>(pair - 1)]) == 0);
  }
  // The finds: the flagged items, then one entry of "pairs" per matched pair.
  const rt::Value& found = rt::At(*rec, "found");
  if (sound) {
    std::set<std::string> seen;
    int pairs = 0;
    // Missing finds are allowed and count as none.
    if (!found.is_null() && !found.is_array()) sound = false;
    for (size_t i = 0; sound && found.is_array() && i < found.size(); ++i) {
      const std::string task = rt::Str(rt::At(found[i], "task"));
      const std::string object = rt::Str(rt::At(found[i], "object"));
      if (task == kPairsTask) {
        ++pairs;
        // For a pair only the start of the object's name is tested; the number of such finds is
        // compared with the matched flags below.
        sound = object.rfind("obj_lvl3door_fly_", 0) == 0;
      } else {
        // An item's find must name the right object, appear once and have its poster flag set.
        sound = object == FoundObject(task) && seen.insert(task).second && flagged.count(task) == 1;
      }
    }
    // Every flagged item has passed through `seen`, so equal sizes mean that no flag is without
    // its find.
    sound = sound && seen.size() == flagged.size() && pairs == matched;
    // All twelve items found would already have ended stage 1, so a record still there must have
    // fewer.
    if (sound && st == 1) sound = matched == 0 && flagged.size() < Tasks().size();
    if (sound && st >= 2) sound = flagged.size() == Tasks().size();
    // The sixth pair counted and the game closed before the scene went past its last stage: the
    // door opens at the next entry.
    if (sound && st == 2 && matched == kPairs) {
      // The stage set here lies past the last one, which makes PreOpen raise win_on_open_ instead
      // of showing a list.
      R().trace().Line("[ ho_lvl3door ] every pair was found before the closing; the door opens");
      (*rec)["stage"] = rt::Value::array({kStages + 1, kStages});
      return;
    }
    // The case of all pairs matched has returned above, so a second stage still running must have
    // one left.
    if (sound && st == 2) sound = matched < kPairs;
    if (sound && st == 3) sound = matched == kPairs;
  }
  if (sound) return;
  R().trace().Line(
      "[ ho_lvl3door ] saved record of win_lvl3door is out of range or does not agree; the scene starts over");
  // MakeFields covers only part of the record, so the posters, the finds and the rest are cleared
  // beside it; otherwise old finds would contradict the new stage.
  MakeFields(true);
  (*rec)["posters"] = rt::Value::parse("[[0,0],[0,0,0],[0,0,0],[0,0,0],[0]]");
  (*rec)["start"] = 0;
  (*rec)["found"] = rt::Value::array();
  (*rec)["unmark"] = rt::Value::object();
}

void ho_lvl3door::PreOpen() {
  winning_ = win_on_open_ = false;
  const bool replay = ho::InReplay(*this);
  if (!replay) {
    ho::ChapterOpen(*this, kRoom, kExitRoom, kEnv);
  } else {
    // Objects and fields are renewed before the list is built and the scene drawn, because both
    // read the record.
    CreateNewObjects();
    MakeFields(true);
    if (rt::Value* rec = Record()) (*rec)["posters"] = rt::Value::parse("[[0,0],[0,0,0],[0,0,0],[0,0,0],[0]]");
    ho::ReplayHintButton(*this, true);
    ho::BindReplayGate(*this, kExitGate);
  }
  // The names of open leaves are not carried over from the last visit; DrawScene fills the first
  // one again if the record still has a leaf open.
  changed_name = {"", ""};
  cmn().PlayAudio("mus", ho::kHoMusic, true);
  // An element that has already started is not initialised a second time, so its progress goes on.
  if (!cmn().IsEventStart(kElement)) cmn().InitHo(kName);
  std::vector<TaskRecord> tasks = stages_task();
  DrawScene();
  if (!cmn().IsEventDone(kElement) && CurrentStage() <= kStages) {
    if (auto* impl = Mod<interface_impl>("interface_impl")) impl->TaskPanelShow(tasks);
  } else {
    // Won or past the last stage already: the door opens once the way in has ended, so that its
    // way back to the street is not asked for while this change still runs.
    win_on_open_ = true;
  }
}

void ho_lvl3door::Open() {
  if (!win_on_open_) return;
  // Cleared before the call, so the request raised in PreOpen is used once.
  win_on_open_ = false;
  win();
}

void ho_lvl3door::PreClose() {
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->TaskPanelHide();
  ho::SceneClose(*this, kExitGate);
  // A door still waiting is forgotten on leaving; the next PreOpen derives it again from the
  // record.
  win_on_open_ = false;
}

void ho_lvl3door::Close() {
  // The icons belong to this scene's panel only.
  if (R().scene().Exists(kPanelIcons)) O(kPanelIcons).Detach();
}

void ho_lvl3door::HoComplete() { ho::SceneComplete(*this, kRoom, kExitGate); }

// ------------------------------------------------------------------------------ stages

void ho_lvl3door::SetDoubleHint(bool on) {
  rt::Value& table = game().extra[kName];
  // Init sets an object here, but a value of another type is replaced before it is written to.
  if (!table.is_object()) table = rt::Value::object();
  if (!on) {
    table.erase("double_hint");
    return;
  }
  rt::Value pairs = rt::Value::array();
  // Each entry names both closed leaves of one pair, so the two can be pointed out together.
  for (int k = 1; k <= kPairs; ++k) pairs.push_back(rt::Value::array({Closed(k, 1), Closed(k, 2)}));
  table["double_hint"] = pairs;
}

// Building the list also switches the double hint, off for stage 1 and on for stage 2. Past the
// last stage the list is empty and the hint is left as it was.
std::vector<TaskRecord> ho_lvl3door::stages_task() {
  std::vector<TaskRecord> list;
  const int stage = CurrentStage();
  if (stage == 1) {
    SetDoubleHint(false);
    for (const std::string& task : Tasks()) interface::TaskPanelTaskAdd(list, task, 1, 0, {{FoundObject(task)}});
  } else if (stage == 2) {
    SetDoubleHint(true);
    std::vector<std::vector<std::string>> groups;
    // Each pair is one group, named by its first leaf alone, so the row asks for 6 and not for 12.
    for (int k = 1; k <= kPairs; ++k) groups.push_back({Closed(k, 1)});
    interface::TaskPanelTaskAdd(list, kPairsTask, kPairs, 0, groups);
  }
  return list;
}

bool ho_lvl3door::Stage(int k) {
  if (k == 1) return true;
  // Stage numbers other than 1 and 2 are not handled, and false tells the caller so.
  if (k != 2) return false;
  // This object takes input while the background slides and gives it up in `scrolled`.
  O(kLock).SetInput(true);
  cmn().PlayAudio("snd", kSlideSound);
  std::vector<TaskRecord> tasks = stages_task();
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->TaskPanelSetNewTask(tasks);
  auto scrolled = Safe([this] {
    if (R().scene().Exists(kLock)) O(kLock).SetInput(false);
  });
  // Without a background there is no animation to wait for, so the end step runs at once;
  // otherwise the input of kLock would stay on.
  if (!R().scene().Exists(kBack)) {
    scrolled();
    return true;
  }
  // The slide begins at the current position, so the picture does not jump if it is not at 0.
  O(kBack).Animate(rt::Prop::X, {{0, 0, {O(kBack).X()}}, {kScrollTime, 0, {kScroll}}}, scrolled);
  return true;
}

// ------------------------------------------------------------------------------ rebuild

void ho_lvl3door::DrawScene() {
  rt::Value* rec = Record();
  if (!rec) return;
  const int stage = CurrentStage();
  // Despite its name it sets either state: with `open` true the lifted leaf shows and the closed
  // one is hidden and takes no press. Running fades are stopped first, or they would overwrite the
  // alpha set here.
  auto close_leaf = [this](int k, int n, bool open) {
    if (R().scene().Exists(Lifted(k, n))) O(Lifted(k, n)).StopAnim(rt::Prop::Alpha).SetAlpha(open ? 1 : 0);
    if (R().scene().Exists(Closed(k, n)))
      O(Closed(k, n)).StopAnim(rt::Prop::Alpha).SetAlpha(open ? 0 : 1).SetInput(!open);
  };
  // Holds past the last stage as well, so a solved scene is drawn scrolled with its matched leaves
  // lifted.
  if (stage >= 2) {
    if (R().scene().Exists(kBack)) O(kBack).StopAnim(rt::Prop::X).SetX(kScroll);
    const rt::Value& complete = rt::At(*rec, "complete");
    for (int k = 1; k <= kPairs; ++k) {
      const bool matched = rt::ReadInt(Elem(complete, static_cast<size_t>(k - 1))) == 1;
      for (int n = 1; n <= 2; ++n) {
        if (matched) {
          // A matched pair's insects have already flown away, so they are removed while their
          // leaves stay lifted.
          R().scene().Delete(Insect(k, n));
          R().scene().Delete(Insect(k, n) + "_sh");
        }
        close_leaf(k, n, matched);
      }
    }
    // Only the first slot is drawn: a leaf in the second slot has been settled at load, before the
    // scene is entered.
    const int code = rt::ReadInt(Elem(rt::At(*rec, "changed"), 0)).value_or(0);
    const int pair = PairOf(rt::Str(Elem(rt::At(*rec, "changed_name"), 0)));
    if (code != 0 && pair != 0) {
      // Odd codes are first leaves and even codes second ones, so code 8 with "insect4" opens leaf
      // 2 of pair 4.
      const int n = code % 2 == 1 ? 1 : 2;
      changed_name[0] = Closed(pair, n);
      close_leaf(pair, n, true);
      if (R().scene().Exists(Insect(pair, n))) O(Insect(pair, n)).SetInput(true);
    }
  }
  // A poster whose objects are all found has fallen, in the second stage too.
  for (int p = 1; p <= kPosters; ++p)
    if (CheckPoster(p)) R().scene().Delete(Poster(p));
  // A replay starts in stage 1, which skips the block above, so the scroll, the posters and the
  // leaves left by an earlier visit are put back here.
  if (ho::InReplay(*this)) {
    if (R().scene().Exists(kBack)) O(kBack).StopAnim(rt::Prop::X).SetX(0);
    for (int p = 1; p <= kPosters; ++p)
      if (R().scene().Exists(Poster(p))) O(Poster(p)).StopAnim(rt::Prop::Alpha).SetAlpha(1);
    for (int k = 1; k <= kPairs; ++k)
      for (int n = 1; n <= 2; ++n) close_leaf(k, n, false);
  }
}

void ho_lvl3door::CreateNewObjects() {
  start_.RestoreAll(R());
  start_pairs_.RestoreAll(R());
  start_pairs_sh_.RestoreAll(R());
  start_sh_.RestoreMissing(R());
  for (int k = 1; k <= kPairs; ++k)
    for (int n = 1; n <= 2; ++n) {
      // An icon is attached to the panel's group only after it has been restored, and only if both
      // exist.
      start_items_.Restore(R(), Icon(k, n));
      if (R().scene().Exists(Icon(k, n)) && R().scene().Exists(kPanelIcons)) O(Icon(k, n)).Attach(kPanelIcons);
    }
  // win fades these two to 0, so a replay has to show them again, and a fade still running must
  // stop first.
  for (const char* o : {kBranches, kLeaves})
    if (R().scene().Exists(o)) O(o).StopAnim(rt::Prop::Alpha).SetAlpha(1);
}

// ------------------------------------------------------------------------------ posters

void ho_lvl3door::FindPressed(const rt::Pointer& p) { ItemFound(rt::Str(O(p.object).Data("task"))); }

// Both numbers count from 1: "shield" gives {2, 2} and "spear" gives {5, 1}. {0, 0} means the item
// is on no poster.
std::pair<int, int> ho_lvl3door::FindPoster(const std::string& item) const {
  for (size_t p = 0; p < posters_items.size(); ++p)
    for (size_t i = 0; i < posters_items[p].size(); ++i)
      if (posters_items[p][i] == item) return {static_cast<int>(p) + 1, static_cast<int>(i) + 1};
  return {0, 0};
}

// n counts from 1. Missing, damaged or empty flags count as not complete, so such a poster stays
// up.
bool ho_lvl3door::CheckPoster(int n) {
  const rt::Value* rec = Record();
  const rt::Value& flags = rec ? Elem(rt::At(*rec, "posters"), static_cast<size_t>(n - 1)) : rt::Null();
  if (!flags.is_array() || flags.empty()) return false;
  for (const rt::Value& f : flags)
    if (rt::ReadInt(f) != 1) return false;
  return true;
}

void ho_lvl3door::ItemFound(const std::string& item) {
  const std::string object = FoundObject(item);
  const auto [poster, place] = FindPoster(item);
  rt::Value* rec = Record();
  // Only a stage-1 object still in the scene counts, and only once.
  if (poster == 0 || !rec || CurrentStage() != 1 || !R().scene().Exists(object) || !O(object).Input()) {
    R().trace().Line("[ ho_lvl3door ] ItemFound: '" + item + "' is not an object to find now");
    return;
  }
  rt::Value& flags = (*rec)["posters"][static_cast<size_t>(poster - 1)];
  // Flags too short for this item stop the find before anything has changed.
  if (!flags.is_array() || flags.size() < static_cast<size_t>(place)) return;
  // The flag and the find are set in one call, because ResetFields wants each flagged item among
  // the finds and the reverse.
  flags[static_cast<size_t>(place - 1)] = 1;
  O(object).SetInput(false);
  cmn().HoTaskFind(object, item, 1);
  // The poster falls with its last item. The fifth holds only the spear, so it falls with that one
  // find.
  if (CheckPoster(poster)) RendPoster(poster);
}

void ho_lvl3door::RendPoster(int n) {
  // The lock lasts as long as the paper's fade and is given back in the fade's end step.
  cmn().Lock(1);
  cmn().PlayAudio("snd", kPaperSound);
  ho::Fade(*this, Poster(n), 1, 0, kPosterFade, [this] { cmn().Lock(0); });
}

// ------------------------------------------------------------------------------ leaves

void ho_lvl3door::LeafPressed(const rt::Pointer& p) {
  // Both numbers must be present and in range; without a valid pair and leaf the press is only
  // traced.
  const std::optional<int> k = rt::ReadInt(O(p.object).Data("pair"), 1, kPairs);
  const std::optional<int> n = rt::ReadInt(O(p.object).Data("leaf"), 1, 2);
  if (!k || !n) {
    R().trace().Line("[ ho_lvl3door ] clk_overlap: '" + p.object + "' names no leaf");
    return;
  }
  clk_overlap(*k, *n);
}

// Opens one leaf and decides by the saved first slot whether it begins a pair or completes one. A
// refused press changes nothing in the record.
void ho_lvl3door::clk_overlap(int k, int n) {
  rt::Value* rec = Record();
  const std::string closed = Closed(k, n);
  if (!rec || k < 1 || k > kPairs || n < 1 || n > 2 || CurrentStage() != 2 || !R().scene().Exists(closed) ||
      !O(closed).Input()) {
    R().trace().Line("[ ho_lvl3door ] clk_overlap: leaf " + std::to_string(k) + "." + std::to_string(n) +
                     " does not lift now");
    return;
  }
  rt::Value& changed = (*rec)["changed"];
  rt::Value& names = (*rec)["changed_name"];
  // Damaged slots are emptied and the press goes on, which makes this leaf the first of a new
  // pair.
  if (!changed.is_array() || changed.size() != 2) changed = Zeros(2);
  if (!names.is_array() || names.size() != 2) names = rt::Value::array({"", ""});
  if (changed_name.size() != 2) changed_name = {"", ""};
  cmn().PlayAudio("snd", kOpenSound);
  // Pair 4 has code 7 for its first leaf and 8 for its second. (code + 1) / 2 gives the pair back,
  // and an odd code means the first leaf.
  const int code = 2 * k - (n == 1 ? 1 : 0);
  std::function<void()> end;
  if (rt::ReadInt(changed[0]).value_or(0) == 0) {
    changed[0] = code;
    names[0] = PairName(k);
    changed_name[0] = closed;
    // After a first leaf the player may go on at once, so the lock ends with the fade.
    end = [this] { cmn().Lock(0); };
  } else {
    changed[1] = code;
    names[1] = PairName(k);
    changed_name[1] = closed;
    // After a second leaf the lock is not released here; check_identity or fly does it.
    end = [this] { check_identity(); };
  }
  // An open leaf takes no press, so the same leaf cannot fill both slots.
  O(closed).SetInput(false);
  // Taken before the fades start, which keeps a third leaf from being pressed while two are being
  // compared.
  cmn().Lock(1, LockOption::Room);
  if (auto* panel = Mod<int_taskheader_taskpanel_impl>(int_taskheader_taskpanel_impl::kLook)) panel->IconShowAnim();
  ho::Fade(*this, closed, 1, 0, kLeafFade);
  // The end step hangs on the lifted leaf's fade, so a pair is judged only when its second insect
  // is in full view.
  ho::Fade(*this, Lifted(k, n), 0, 1, kLeafFade, end);
}

void ho_lvl3door::check_identity() {
  rt::Value* rec = Record();
  if (!rec) return cmn().Lock(0);
  if (auto* panel = Mod<int_taskheader_taskpanel_impl>(int_taskheader_taskpanel_impl::kLook)) panel->IconHideAnim();
  rt::Value& changed = (*rec)["changed"];
  rt::Value& names = (*rec)["changed_name"];
  // The codes are copied out first because the slots may be emptied below, and closing the leaves
  // still needs them.
  const int first = rt::ReadInt(Elem(changed, 0)).value_or(0);
  const int second = rt::ReadInt(Elem(changed, 1)).value_or(0);
  const int k = PairOf(rt::Str(Elem(names, 0)));
  // The names alone decide, since each slot stores the name of its pair and clk_overlap fills them
  // with two different leaves.
  const bool same = k != 0 && rt::Str(Elem(names, 0)) == rt::Str(Elem(names, 1));
  changed_name = {"", ""};
  // A matched pair stays lifted in the record until it counts, so that a save written meanwhile
  // counts it at the next load.
  if (!same) {
    changed = Zeros(2);
    names = rt::Value::array({"", ""});
  }
  if (same) {
    const PairPos& pos = items_pos[static_cast<size_t>(k - 1)];
    for (int n = 1; n <= 2; ++n) {
      const std::string insect = Insect(k, n);
      const rt::Vec2 from = n == 1 ? pos.first : pos.second;
      if (R().scene().Exists(insect) && R().scene().Exists(kFoundInsects)) O(insect).Attach(kFoundInsects);
      if (R().scene().Exists(insect)) {
        // Each insect glides from its listed start to the pair's meeting point in kJoinTime, 0.5
        // s.
        O(insect).SetInput(false);
        O(insect).Animate(rt::Prop::X, {{0, 0, {from.x}}, {kJoinTime, 0, {pos.join.x}}});
        O(insect).Animate(rt::Prop::Y, {{0, 0, {from.y}}, {kJoinTime, 0, {pos.join.y}}});
      }
      ho::Fade(*this, insect + "_sh", 1, 0, kShadowFade);
    }
    // The find counts once, at the end of the first insect's fade (or at once without it).
    auto done = Safe([this, k] { fly(k); });
    const std::string lead = Insect(k, 1);
    // Both insects stay opaque until they meet at 0.5 s and are gone at 0.8 s. The second has no
    // end step; with one on each insect fly would run twice.
    if (R().scene().Exists(Insect(k, 2)))
      O(Insect(k, 2)).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {kJoinTime, 0, {1}}, {kInsectFadeEnd, 0, {0}}});
    if (R().scene().Exists(lead))
      O(lead).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {kJoinTime, 0, {1}}, {kInsectFadeEnd, 0, {0}}}, done);
    else done();
    // Leaves with the lock still held, because fly releases it once the insects have faded.
    return;
  }
  cmn().PlayAudio("snd", kCloseSound);
  std::vector<std::pair<int, int>> leaves;
  // Codes 4 and 9 become leaf 2 of pair 2 and leaf 1 of pair 5. A code out of range is passed
  // over.
  for (int code : {first, second})
    if (code >= 1 && code <= 2 * kPairs) leaves.push_back({(code + 1) / 2, code % 2 == 1 ? 1 : 2});
  // With no leaf to close no fade would run to give back the lock, so it is released here.
  if (leaves.empty()) return cmn().Lock(0);
  for (size_t i = 0; i < leaves.size(); ++i) {
    const auto [pk, pn] = leaves[i];
    // The closed leaf accepts input again at once, but the room's lock holds until its fade ends.
    if (R().scene().Exists(Closed(pk, pn))) O(Closed(pk, pn)).SetInput(true);
    if (R().scene().Exists(Insect(pk, pn))) O(Insect(pk, pn)).SetInput(false);
    ho::Fade(*this, Lifted(pk, pn), 1, 0, kLeafFade);
    // Only the first leaf's fade releases the lock, so the one lock taken is given back once.
    ho::Fade(*this, Closed(pk, pn), 0, 1, kLeafFade,
             i == 0 ? std::function<void()>([this] { cmn().Lock(0); }) : nullptr);
  }
}

void ho_lvl3door::fly(int k) {
  // Released first, so that none of the early returns below can leave the room locked. The open
  // slots are then emptied, ending the state that a save made meanwhile would have settled at
  // load.
  cmn().Lock(0);
  rt::Value* rec = Record();
  if (!rec || k < 1 || k > kPairs) return;
  (*rec)["changed"] = Zeros(2);
  (*rec)["changed_name"] = rt::Value::array({"", ""});
  rt::Value& complete = (*rec)["complete"];
  // A damaged array is replaced by zeros, so the pair can still be counted.
  if (!complete.is_array() || complete.size() != kPairs) complete = Zeros(kPairs);
  // A pair counts once.
  if (rt::ReadInt(complete[static_cast<size_t>(k - 1)]) == 1) return;
  // The find and the flag go together: ResetFields expects as many "pairs" finds as flags set.
  cmn().HoTaskFind(Fly(k), kPairsTask, 0);
  complete[static_cast<size_t>(k - 1)] = 1;
}

// ------------------------------------------------------------------------------ win

void ho_lvl3door::win() {
  // One opening per visit: the list's end and an entry already won do not both open the door.
  if (winning_) {
    R().trace().Line("[ ho_lvl3door ] win: the door is already opening");
    return;
  }
  // Stays set until the next PreOpen, so further calls during this visit are turned away.
  winning_ = true;
  // Held through both fades and given back at the start of ReturnToStreet.
  cmn().Lock(1, LockOption::Room);
  if (rt::Value* rec = Record()) (*rec)["done"] = 1;
  cmn().PlayAudio("snd", kDoorSound);
  ho::Fade(*this, kLeaves, 1, 0, kWinFade);
  // The two covers fade over the same time, and only this fade carries the way back, so it runs
  // once.
  ho::Fade(*this, kBranches, 1, 0, kWinFade, [this] { ReturnToStreet(); });
}

void ho_lvl3door::ReturnToStreet() {
  cmn().Lock(0);
  // Called before the room change is tried, so the win is reported even when that change is
  // refused.
  if (common* c = Common()) c->CallEventHandler(kElement);
  // A change of room already running is not asked for again: the scene stays, its way back open.
  if (ho::RefusedDuringRoomChange(*this, "win")) {
    // The scene stays open after a refusal, so its exit is made pressable and the player can leave
    // by hand.
    if (R().scene().Exists("grm_" + std::string(kExitGate))) O("grm_" + std::string(kExitGate)).SetInput(true);
    return;
  }
  cmn().GotoRoom(kExitRoom);
}

}  // namespace game
