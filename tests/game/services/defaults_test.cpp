// Start-up of the game half and the game's field groups of profile_state.
#include <gtest/gtest.h>

#include "game/shared/dialogs/dialog_options.h"
#include "game/shared/dialogs/dialogs.h"
#include "tests/game/services/services_fixture.h"

namespace services_test {
namespace {

using Lines = std::vector<std::string>;

// Adds no set-up of its own, so a test picks its starting point: Boot for work on a bare profile,
// InChapter for a running level.
class DefaultsTest : public ServicesFixture {};

// Every field a new profile gets, with its default (fields of the core left out).
const rt::Value& NewProfileFields() {
  // Built once and shared by reference; the progress reset test compares with it too. Lists of key
  // and value pairs become objects here, so empty containers are spelled out as object() or
  // array().
  static const rt::Value kFields = {
      {"noskipgames", rt::Value::object()},
      {"nohintho", rt::Value::object()},
      {"collect_found", rt::Value::object()},
      {"current_dialog", ""},
      {"playedhops", rt::Value::object()},
      {"playedgames", rt::Value::object()},
      {"map_diary_notes", {{"std", rt::Value::array()}, {"ext", rt::Value::array()}}},
      {"map_diary_notes_read", {{"std", 0}, {"ext", 0}}},
      {"map_diary_pages", {{"std", 0}, {"ext", 0}}},
      {"map_diary_current_page", {{"std", 0}, {"ext", 0}}},
      {"gamewin_dialog", false},
      {"gamewin_dialog_ext", false},
      {"secretroom_enter", "menu"},
      {"secretroom", {{"prize_unlocked", {0, 0, 0}}}},
      {"lvl1_tutor_skip", false},
      {"bonus_tutors_shown", {{"bonus", 0}, {"ach", 0}, {"coll", 0}}},
      {"collectable", rt::Value::array()},
      {"global_task_first", 0},
      {"custom_gamemode",
       {{"item", 1},
        {"fx", 1},
        {"fx_ho", 1},
        {"icon", 1},
        {"tasks", 1},
        {"tutorial", 1},
        {"texts", 1},
        {"use_hint", 1},
        {"use_skip", 1},
        {"hint_rechange", 90},
        {"skip_time", 90}}},
      {"bonus_count", 0},
      {"bonus_count_total", 0},
      {"bonus_count_counter", 0},
      {"bonus_count_current", 0},
      {"show_bonus", 0},
      {"ho_count", 0},
      {"start_room", rt::Value::array()},
      {"currentprogress", "std"},
  };
  return kFields;
}

TEST_F(DefaultsTest, NewProfileWritesEveryFieldGroup) {
  Boot();
  Do([&] { C().ProfileInit(); });
  const rt::Value& s = State();
  // The loop runs over the expected fields, so a field missing from the table is not reported. A
  // new default has to be added there to be covered.
  for (const auto& [key, value] : NewProfileFields().items()) EXPECT_EQ(s[key], value) << key;
  // The 150 bonus slots are checked apart from the table, first their number and then their value.
  ASSERT_EQ(s["bonus"].size(), 150u);
  for (const rt::Value& slot : s["bonus"]) EXPECT_EQ(slot, 0);
  // The game half sets the starting chapters of std and ext, level1 and level4; secret is left as
  // the core wrote it.
  EXPECT_EQ(Std()["common"]["chapter"], "level1");
  EXPECT_EQ(s["progress"]["ext"]["common"]["chapter"], "level4");
  EXPECT_EQ(s["progress"]["secret"]["common"]["chapter"], "level") << "the core's value";
}

TEST_F(DefaultsTest, TheTwentySixAchievementsWithTheirGoals) {
  Boot();
  Do([&] { C().ProfileInit(); });
  // Listed in display order, which is compared below. The goals cannot be read from the ids:
  // seven_mg_without_skip needs 5, fifteen_mg_without_skip needs 10, and three_ho_three_min needs
  // 1.
  const std::vector<std::pair<const char*, int>> kGoals = {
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
  const rt::Value& a = State()["achiev"];
  // Equal sizes rule out an extra achievement, which the loop over the expected ids would not
  // notice.
  ASSERT_EQ(a.size(), kGoals.size());
  Lines order;
  for (const auto& [id, goal] : kGoals) {
    // A fresh achievement has count 0 and its goal in the third place.
    EXPECT_EQ(a[id], (rt::Value{0, 0, goal})) << id;
    order.push_back(id);
  }
  EXPECT_EQ(game::common_impl::AchievementIds(), order);
}

TEST_F(DefaultsTest, LevelStartMakesTheTablesAnewAndTheSaveReplacesTheDefaults) {
  InChapter();
  // These values all differ from the defaults, so the checks can tell a default from a restored
  // value.
  State()["achiev"]["collector"] = {1, 1, 1};
  State()["noskipgames"]["win_key"] = 1;
  State()["start_room"] = {{"ho_trunk", 1, 300}};
  State()["custom_gamemode"]["skip_time"] = 40;
  Save();
  // A level start writes the level defaults first; the load then restores every saved value.
  setup.before_load = [&](game::common&) {
    EXPECT_EQ(State()["achiev"]["collector"], (rt::Value{0, 0, 1}));
    EXPECT_EQ(State()["noskipgames"], rt::Value::object());
    EXPECT_EQ(State()["start_room"], rt::Value::array());
    // The value in memory is still the 40 set above; a rewrite by the level start would have made
    // it 90.
    EXPECT_EQ(State()["custom_gamemode"]["skip_time"], 40) << "not a level-start field";
    EXPECT_TRUE(C().Game_().hint.empty());
  };
  EnterChapter("level2");
  // Seen after the load: {0, 0, 1} in the hook has become the saved {1, 1, 1} again.
  EXPECT_EQ(State()["achiev"]["collector"], (rt::Value{1, 1, 1}));
  EXPECT_EQ(State()["noskipgames"]["win_key"], 1);
  EXPECT_EQ(State()["start_room"], (rt::Value{{"ho_trunk", 1, 300}}));
}

TEST_F(DefaultsTest, WithoutASaveTheLevelRunsOnTheDefaults) {
  Boot();
  rt.profiles().Add("nosave");  // a profile that was never saved
  // Nothing is saved for this profile, so both values exist in memory alone. The level start
  // empties collectable, one of its own fields, and leaves bonus_count at 7.
  State()["bonus_count"] = 7;
  State()["collectable"] = {{{"num", 3}, {"first_appearance", false}}};
  EnterChapter("level1");
  EXPECT_TRUE(rt.trace().Contains("FATAL ERROR!!! Save doesn't exist!"));
  EXPECT_EQ(State()["collectable"], rt::Value::array());
  EXPECT_EQ(State()["bonus_count"], 7) << "flower counters are written only for a new profile";
}

TEST_F(DefaultsTest, ProgressResetClearsBothDiariesAndKeepsWhatWasEarned) {
  Boot();
  Do([&] { C().ProfileInit(); });
  // Changes fields of both kinds before the reset: diary, game mode and timing fields, which go
  // back to their defaults, and achievements, bonuses, replays and collected items, which stay.
  State()["map_diary_notes"]["ext"] = {15};
  State()["map_diary_pages"]["std"] = 4;
  State()["custom_gamemode"]["use_hint"] = 0;
  State()["custom_gamemode"]["hint_rechange"] = 30;
  State()["achiev"]["one_ho_without_hint"] = {1, 1, 1};
  State()["bonus"][4] = 1;
  State()["playedhops"]["win_trunk"] = 1;
  State()["collectable"] = {{{"num", 2}, {"first_appearance", true}}};
  State()["ho_count"] = 2;
  State()["start_room"] = {{"ho_trunk", 2, 100}};
  State()["bonus_tutors_shown"]["ach"] = 1;
  Do([&] { C().ProgressReset("std"); });
  const rt::Value& s = State();
  // The reset is for "std", yet the notes of "ext" are emptied as well.
  EXPECT_EQ(s["map_diary_notes"]["ext"], rt::Value::array());
  EXPECT_EQ(s["map_diary_pages"]["std"], 0);
  // Compared as a whole object, so use_hint is back from 0 to 1 and hint_rechange from 30 to 90,
  // and the untouched settings are covered too.
  EXPECT_EQ(s["custom_gamemode"], NewProfileFields()["custom_gamemode"]);
  EXPECT_EQ(s["ho_count"], 0);
  EXPECT_EQ(s["start_room"], rt::Value::array());
  EXPECT_EQ(s["bonus_tutors_shown"]["ach"], 0);
  EXPECT_EQ(s["achiev"]["one_ho_without_hint"], (rt::Value{1, 1, 1}));
  EXPECT_EQ(s["bonus"][4], 1);
  EXPECT_EQ(s["playedhops"]["win_trunk"], 1);
  EXPECT_EQ(s["collectable"].size(), 1u);

  // "ext" with the main story neither begun nor won: the chapter is set, the type in use kept.
  State()["currentprogress"] = "std";
  Do([&] { C().ProgressReset("ext"); });
  EXPECT_EQ(State()["currentprogress"], "std");
  EXPECT_EQ(State()["progress"]["ext"]["common"]["chapter"], "level4");
}

TEST_F(DefaultsTest, InitPublishesTheModesJumpKeysAndDialogEntries) {
  InChapter();
  EXPECT_EQ(Cmn().gamemode_types, (Lines{"casual", "advanced", "hardcore", "custom"}));
  // F1 to F4 jump to level1 to level4. The entries carry neither a progress element nor a start
  // room, so both must test as false.
  for (int n = 1; n <= 4; ++n) {
    const auto& key = C().CheaterKeys().at("F" + std::to_string(n));
    EXPECT_EQ(key.level, "level" + std::to_string(n));
    EXPECT_FALSE(key.prg_elem);
    EXPECT_FALSE(key.startroom);
  }
  EXPECT_NE(C().dialog().Get("custom"), nullptr);
  EXPECT_NE(C().dialog().Get("help"), nullptr);
  // The custom dialog is registered without a button handler of its own, and HasButtonMouseDown
  // has to report that.
  EXPECT_FALSE(C().dialog().Get("custom")->HasButtonMouseDown());
  EXPECT_DOUBLE_EQ(C().dialog().As<game::dialog_options>("options")->slider_width, 210);
  EXPECT_EQ(Impl().is_in_map, 0);
  // The base time of the dialog fades: half a fade takes 0.15 s.
  EXPECT_DOUBLE_EQ(Impl().animtime, 0.3);
  EXPECT_EQ(C().CursorId("CURSOR_NULL"), 0);
  EXPECT_EQ(C().CursorId("CURSOR_FINGER"), 10);
  EXPECT_TRUE(Cmn().impl_bound);
}

TEST_F(DefaultsTest, ChapterThreeHandOverStartsAtItsStartRoom) {
  InChapter();
  // The save holds another room and a finished e1, so both would show if the old progress were
  // taken up.
  Std()["common"]["currentroom"] = "rm_b";
  Std()["e1"] = {{"done", 1}, {"start", 1}};
  Save();
  // The second argument makes this a hand-over from chapter 2. The level then begins in rm_a with
  // e1 not done, in place of the saved rm_b and done 1.
  EnterChapter("level3", "2");
  EXPECT_EQ(rt::Str(Std()["common"]["currentroom"]), "rm_a");
  EXPECT_EQ(Std()["e1"]["done"], 0);
}

TEST_F(DefaultsTest, ARoomChangeClosesAnOpenMap) {
  InChapter();
  auto* map = Load<FakeMap>(kFakeMap);
  ASSERT_NE(map, nullptr);
  Do([&] { C().GotoRoom("rm_b"); });
  EXPECT_EQ(map->closes, 0) << "closed map: nothing to do";
  // The flag alone decides: with 0 the first room change left the loaded map untouched, with 1 the
  // next one closes it once and clears the flag.
  Impl().is_in_map = 1;
  Do([&] { C().GotoRoom("rm_c"); });
  EXPECT_EQ(map->closes, 1);
  EXPECT_EQ(Impl().is_in_map, 0);
}

// Runs its test once per platform name, with the name as the parameter.
class MobileDefaultsTest : public DefaultsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MobileDefaultsTest, OptionsShowNoScreenControls) {
  // Has to come before InChapter: the rows and positions checked below are laid out during that
  // call, according to the platform.
  rt.device().platform = GetParam();
  InChapter();
  // The rows must be hidden and also closed to input, since the two are separate settings of an
  // object.
  for (const char* row : {"dialog_options_fullscreen", "dialog_options_widescreen", "dialog_options_cursor"}) {
    EXPECT_FALSE(rt.O(row).Visible()) << row;
    EXPECT_FALSE(rt.O(row).Input()) << row;
  }
  // The parameter is turned into a std::string because comparing two const char pointers would
  // compare addresses. The expected height is -200 on ios and -120 on android.
  EXPECT_EQ(rt.O("spr_dialog_addprofile").Y(), std::string(GetParam()) == "ios" ? -200 : -120);
}

INSTANTIATE_TEST_SUITE_P(Phones, MobileDefaultsTest, ::testing::Values("ios", "android"));

}  // namespace
}  // namespace services_test
