// The game's field groups of profile_state and the three moments they are written: every level
// start (before the save is loaded), a new profile, and a progress reset.
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"

namespace game {

namespace {

// Fills the shared state table through three entry points whose field lists overlap without being
// equal. LevelDefaults and ProfileInit go through WriteSharedDefaults and WriteAchievements, while
// ProgressReset writes its own list and leaves the achievements and flower counts alone. Each
// entry point first replaces a state that is not an object with an empty one, because the helpers
// index it by key straight away. The custom mode's settings are written by ProfileInit and
// ProgressReset but not by LevelDefaults.
struct Goal {
  const char* id;
  // Ends up as the third number of the stored record. It need not equal the number in the id:
  // collect_5_flowers has a goal of 1.
  int goal;
};
// In profile order.
constexpr Goal kAchievements[] = {
    {"collect_1_flower", 1},
    {"collect_5_flowers", 1},
    {"collect_15_flowers", 1},
    {"collect_30_flowers", 1},
    {"collect_100_flowers", 1},
    {"collect_200_flowers", 1},
    {"collector", 1},
    {"one_mg_without_skip", 1},
    {"three_mg_without_skip", 3},
    {"seven_mg_without_skip", 5},
    {"fifteen_mg_without_skip", 10},
    {"all_mg_without_skip", 26},
    {"one_ho_without_hint", 1},
    {"three_ho_without_hint", 3},
    {"five_ho_without_hint", 5},
    {"ten_ho_without_hint", 10},
    {"all_ho_without_hint", 13},
    {"three_ho_three_min", 1},
    {"five_ho_three_min", 1},
    {"ten_ho_three_min", 1},
    {"one_mg_less_one_min", 1},
    {"one_ho_less_one_min", 1},
    {"one_ho_more_ten_min", 1},
    {"three_item_ho", 1},
    {"five_item_ho", 1},
    {"ten_item_ho", 1},
};

// Gives both progress types the same start value: ByType(0) is {"std": 0, "ext": 0}.
rt::Value ByType(const rt::Value& v) { return rt::Value{{"std", v}, {"ext", v}}; }

// The fields a level start and a new profile both write, with their defaults.
const std::vector<std::pair<const char*, rt::Value>>& SharedDefaults() {
  // Built once, on the first call. A field added here reaches LevelDefaults and ProfileInit, but
  // ProgressReset needs a line of its own for it.
  static const std::vector<std::pair<const char*, rt::Value>> kDefaults = {
      {"noskipgames", rt::Value::object()},
      {"nohintho", rt::Value::object()},
      {"collect_found", rt::Value::object()},
      {"current_dialog", ""},
      {"playedhops", rt::Value::object()},
      {"playedgames", rt::Value::object()},
      {"map_diary_notes", ByType(rt::Value::array())},
      {"map_diary_notes_read", ByType(0)},
      {"gamewin_dialog", false},
      {"gamewin_dialog_ext", false},
      {"secretroom_enter", "menu"},
      {"secretroom", rt::Value{{"prize_unlocked", {0, 0, 0}}}},
      {"lvl1_tutor_skip", false},
      {"bonus_tutors_shown", rt::Value{{"bonus", 0}, {"ach", 0}, {"coll", 0}}},
      {"collectable", rt::Value::array()},
  };
  return kDefaults;
}

}  // namespace

rt::Value common_impl::CustomGamemodeDefaults() {
  rt::Value v = rt::Value::object();
  // Switches start as on. The two sliders are not in CustomSwitches, so they are set by hand
  // below; 90 is the right end of their track.
  for (const std::string& k : CustomSwitches()) v[k] = 1;
  v["hint_rechange"] = 90;
  v["skip_time"] = 90;
  return v;
}

const std::vector<std::string>& common_impl::AchievementIds() {
  static const std::vector<std::string> kIds = [] {
    std::vector<std::string> ids;
    for (const Goal& a : kAchievements) ids.push_back(a.id);
    return ids;
  }();
  return kIds;
}

int common_impl::AchievementGoal(const std::string& id) {
  // An unknown id answers 0, a goal that no entry of the table has.
  for (const auto& a : kAchievements)
    if (id == a.id) return a.goal;
  return 0;
}

void common_impl::WriteSharedDefaults() {
  rt::Value& s = State();
  for (const auto& [key, value] : SharedDefaults()) s[key] = value;
}

void common_impl::WriteAchievements() {
  // The member and the stored table are reset together so that they agree. A record is {0, 0,
  // goal}: three_mg_without_skip starts as {0, 0, 3}.
  achiev = Achiev{};
  rt::Value a = rt::Value::object();
  for (const auto& g : kAchievements) a[g.id] = rt::Value::array({0, 0, g.goal});
  State()["achiev"] = std::move(a);
  State()["global_task_first"] = 0;
}

void common_impl::LevelDefaults() {
  rt::Value& s = State();
  if (!s.is_object()) s = rt::Value::object();
  WriteSharedDefaults();
  s["start_room"] = rt::Value::array();
  WriteAchievements();
}

void common_impl::ProfileInit() {
  rt::Value& s = State();
  if (!s.is_object()) s = rt::Value::object();
  s["custom_gamemode"] = CustomGamemodeDefaults();
  s["bonus"] = rt::Value::array();
  // The array was replaced just above, so a repeated call still leaves exactly kFlowerSlots zeros.
  for (int i = 0; i < kFlowerSlots; ++i) s["bonus"].push_back(0);
  for (const char* k : {"bonus_count", "bonus_count_total", "bonus_count_counter", "bonus_count_current", "show_bonus"})
    s[k] = 0;
  WriteSharedDefaults();
  WriteAchievements();
}

void common_impl::ProgressReset(const std::string& prg, const rt::Value* save) {
  (void)save;
  rt::Value& s = State();
  if (!s.is_object()) s = rt::Value::object();
  // Both diaries are cleared whichever type is reset.
  s["map_diary_pages"] = ByType(0);
  s["map_diary_current_page"] = ByType(0);
  s["map_diary_notes_read"] = ByType(0);
  s["map_diary_notes"] = ByType(rt::Value::array());
  s["current_dialog"] = "";
  s["lvl1_tutor_skip"] = false;
  s["bonus_tutors_shown"] = rt::Value{{"bonus", 0}, {"ach", 0}, {"coll", 0}};
  s["start_room"] = rt::Value::array();
  s["custom_gamemode"] = CustomGamemodeDefaults();
  if (common* c = Common()) {
    // Only "std" and "ext" touch the chapter; with another name, just the common fields around
    // this block are reset.
    if (prg == "std") {
      s["currentprogress"] = "std";
      c->ProgressCommonMutable("std")["chapter"] = "level1";
    } else if (prg == "ext") {
      const rt::Value& std_rec = c->ProgressCommon("std");
      // The extra progress becomes the current one only if the main story was begun or won.
      // Otherwise currentprogress keeps its value, though the chapter of "ext" is still set to
      // level4.
      if (rt::At(std_rec, "gamewin") == true || rt::At(std_rec, "gamestart") == true) s["currentprogress"] = "ext";
      c->ProgressCommonMutable("ext")["chapter"] = "level4";
    }
  }
  s["ho_count"] = 0;
  s["global_task_first"] = 0;
}

}  // namespace game
