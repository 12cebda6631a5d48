// profile_state as the core makes it, progress resets and profile selection.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/game/core/core_fixture.h"

namespace core_test {
namespace {

namespace fs = std::filesystem;

// Checks the progress tree the core builds, resets and stores, on a runtime booted anew for each
// test. The fixture cases read and edit that tree through State(), so a value written there
// directly is what the next core call finds. Core calls are made inside rt.Call. The damaged-save
// case stands apart and builds its runtimes by hand, because it needs one saves directory that
// outlives the first of them.
class CoreProfilesTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Boot();
  }
  void Init() {
    rt.Call([&] { C().ProfileInit(); });
  }
};

TEST_F(CoreProfilesTest, FreshTreeHasThreeProgressRecords) {
  Init();
  const rt::Value& s = State();
  EXPECT_EQ(s["gamemode"], 0);
  EXPECT_EQ(s["inventory_autohide"], false);
  EXPECT_EQ(s["currentprogress"], "std");
  ASSERT_EQ(s["progress"].size(), 3u);
  const std::pair<const char*, const char*> chapters[] = {{"std", "level1"}, {"ext", "level4"}, {"secret", "level"}};
  for (const auto& [type, chapter] : chapters) {
    const rt::Value& c = s["progress"][type]["common"];
    // A size of one means that a fresh record holds its "common" block alone, with no event
    // entries yet.
    EXPECT_EQ(s["progress"][type].size(), 1u) << type;
    EXPECT_EQ(c["gamestart"], false) << type;
    EXPECT_EQ(c["gamewin"], false) << type;
    EXPECT_EQ(c["hinttimer"], 0) << type;
    EXPECT_FALSE(c.contains("currentroom")) << type;
    EXPECT_EQ(c["chapter"], chapter) << type;
  }
  EXPECT_EQ(s["bonus"].size(), 150u);
  EXPECT_EQ(s["achiev"].size(), 26u);
  EXPECT_EQ(s["achiev"]["all_ho_without_hint"], (rt::Value{0, 0, 13}));
  EXPECT_EQ(s["custom_gamemode"]["hint_rechange"], 90);
}

TEST_F(CoreProfilesTest, ResetKeepsWhatAResetKeeps) {
  Init();
  State()["progress"]["std"]["common"]["gamewin"] = true;
  State()["progress"]["std"]["e1"] = {{"done", 1}, {"start", 1}};
  State()["progress"]["ext"]["common"]["gamestart"] = true;
  State()["map_diary_notes"]["ext"] = {"note"};
  State()["gamemode"] = 2;
  State()["achiev"]["collector"] = {1, 0, 1};
  // Both copies are taken by value before the reset, since State() gives access to the live tree
  // that the reset rewrites. The first is also passed in as the block to keep, which is why
  // gamewin survives while e1 goes.
  const rt::Value saved = State()["progress"]["std"]["common"];
  const rt::Value ext = State()["progress"]["ext"];
  rt.Call([&] { C().ProgressReset("std", &saved); });
  EXPECT_EQ(State()["progress"]["std"]["common"]["gamewin"], true);
  EXPECT_FALSE(State()["progress"]["std"].contains("e1"));
  EXPECT_EQ(State()["progress"]["ext"], ext);
  EXPECT_EQ(State()["map_diary_notes"]["ext"], rt::Value::array()) << "both diaries empty";
  EXPECT_EQ(State()["gamemode"], 2);
  EXPECT_EQ(State()["achiev"]["collector"], (rt::Value{1, 0, 1}));

  // "ext" reset while the main story is neither won nor started keeps currentprogress.
  Init();
  State()["currentprogress"] = "secret";
  rt.Call([&] { C().ProgressReset("ext"); });
  EXPECT_EQ(State()["currentprogress"], "secret");
  // With the main story started, the same call now moves currentprogress from "secret" to "ext".
  State()["progress"]["std"]["common"]["gamestart"] = true;
  rt.Call([&] { C().ProgressReset("ext"); });
  EXPECT_EQ(State()["currentprogress"], "ext");
}

TEST_F(CoreProfilesTest, NewProfileIsSavedFreshWithoutLoading) {
  rt.profiles().Add("anna");
  // Leaves a foreign gamemode of 3 in the live tree, so the 0 expected below shows that the new
  // profile did not inherit it.
  State() = {{"gamemode", 3}};
  rt.Call([&] { C().ProfileSet("anna", true); });
  EXPECT_EQ(State()["gamemode"], 0);
  // The live tree is emptied so that the chapter read below can come only from what ProfileSet
  // stored.
  State() = rt::Value::object();
  ASSERT_TRUE(rt.profiles().LoadCurrent());
  EXPECT_EQ(State()["progress"]["std"]["common"]["chapter"], "level1");
}

TEST_F(CoreProfilesTest, ProfileNameTrim) {
  // Spaces alone are cut, and only at the ends: the inner space of "anna maria" and the leading
  // tab of "\tbob " both stay.
  const std::pair<const char*, const char*> cases[] = {
      {"  anna maria  ", "anna maria"}, {"   ", ""}, {"", ""}, {"\tbob ", "\tbob"}, {"x", "x"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(game::common::ProfileNameTrim(in), out) << '"' << in << '"';
}

// A damaged save is kept aside before anything writes the profile again.
TEST(CoreDamagedSaveTest, DamagedSaveIsKeptAsideAndTheFreshTreeSavedBeside) {
  // The process id keeps parallel runs apart, and remove_all clears what an earlier run with the
  // same id may have left.
  const fs::path dir = fs::temp_directory_path() / ("core_damaged_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string damaged_file;
  {
    rt::Options o = Opts();
    o.saves_dir = dir;
    rt::Runtime first(o);
    first.profiles().Add("anna");
    first.State() = {{"gamemode", 1}};
    ASSERT_TRUE(first.profiles().SaveAll());
  }
  // The profile's file name is not known here, so it is found by its prefix; rfind from position 0
  // is a starts-with test.
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("profile-", 0) == 0) damaged_file = e.path().string();
  ASSERT_FALSE(damaged_file.empty());
  { std::ofstream(damaged_file) << "{ \"gamemode\": 1, \"progress\": "; }

  rt::Options o = Opts();
  o.saves_dir = dir;
  // Declared before the runtime, so it outlives it; the hook is cleared again before this local
  // goes away.
  ChapterSetup setup;
  ChapterHook() = &setup;
  rt::Runtime rt(o);
  game::RegisterModules(rt.modules());
  RegisterTestChapters(rt.modules());
  rt.Boot();
  rt.Advance(10);  // to the main menu: the start checks select the profile
  rt.Call([&] { game::CurrentCommon(rt)->LevelSwitch("level1"); });
  rt.Advance(1);
  ChapterHook() = nullptr;

  std::ifstream aside(damaged_file + ".damaged-1");
  ASSERT_TRUE(aside) << "the damaged save is kept aside";
  std::stringstream text;
  text << aside.rdbuf();
  EXPECT_EQ(text.str(), "{ \"gamemode\": 1, \"progress\": ");
  EXPECT_FALSE(fs::exists(damaged_file + ".damaged-2")) << "kept aside once";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace core_test
