// The chapter 3 level module: the hand-over from chapter 2, and the tables the chapter's modules
// and the hint search rely on.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "tests/game/element_order.h"
#include "tests/game/level3/level3_fixture.h"

namespace level3_test {
namespace {

using game::level3;

size_t Pos(const std::string& e) { return chapter_test::PosIn(level3::ProgressNames(), e); }
bool Listed(const std::string& e) { return Pos(e) < level3::ProgressNames().size(); }

TEST_F(Level3Test, TheHandOverStartsTheChapterAfreshInTheStartStreet) {
  // Steps of an earlier run of the chapter are reset by the hand-over's jump.
  Saved({"beg_level3", "win_lvl3door", "get_crowbar", "opn_sourceoflife"}, "rm_throneroom");
  Enter("2");
  // The start street's first entry begins the chapter again.
  for (const std::string& e : level3::ProgressNames()) {
    EXPECT_EQ(Std()[e]["done"], e == "beg_level3" ? 1 : 0) << e;
    EXPECT_EQ(Std()[e]["start"], 0) << e;
  }
  EXPECT_EQ(Std()["common"]["chapter"], "level3");
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_wingswishstreet");
  EXPECT_EQ(Std()["common"]["gamestart"], true);
  EXPECT_TRUE(rt.modules().Get<level3>("level3")->in_progress);
  EXPECT_TRUE(G().play_hint_aud) << "the ready sound plays only after the load";
  EXPECT_EQ(Impl().is_in_map, 0);
  EXPECT_TRUE(G().relations.has_value());
  EXPECT_EQ(G().room_names.size(), 15u);
  EXPECT_EQ(G().room_names.front(), "rm_wingswishstreet");
  EXPECT_EQ(G().room_names.back(), "ho_introubledwater");
  EXPECT_EQ(G().dlg_witems_names,
            (std::vector<std::string>{"obj_wingswishstreet_dialog_ruby1", "obj_throneroom_dialog_thorvald"}));
  // Only the start street is open; the tower never shows all its tasks done; nothing is blocked.
  const std::vector<std::pair<const char*, int>> kTasks = {
      {"rm_wingswishstreet", 2}, {"rm_agonianhome", 2},  {"rm_infrontoftower", 2}, {"rm_vitalitytower", 99},
      {"rm_kingsroad", 1},       {"rm_sourceoflife", 1}, {"rm_throneroom", 1},     {"rm_advisorsoffice", 1}};
  ASSERT_EQ(G().map_rooms.size(), kTasks.size());
  for (const auto& [room, tasks] : kTasks) {
    const auto& row = G().map_rooms.at(room);
    EXPECT_EQ(row[0], std::string(room) == "rm_wingswishstreet" ? 1 : 0) << room;
    EXPECT_EQ(row[2], tasks) << room;
    EXPECT_EQ(row[3], 0) << room;
  }
  EXPECT_EQ(G().map_rooms.at("rm_sourceoflife")[4], 4);
  EXPECT_EQ(G().zz_end_pos.at("zz_deskwithchemicals").x, 600);
  EXPECT_EQ(G().zz_end_pos.at("zz_statueundercover").y, 320);
}

// The element list: every element once; the replay and the hint meet each take before the uses
// of its item, each blocker before what it blocks, and the story's fixed orders.
TEST_F(Level3Test, TheElementListKeepsTheStoryOrder) {
  const auto& names = level3::ProgressNames();
  // The road's two clearing clicks stand right after the club, which spends them.
  EXPECT_EQ(names.size(), 198u);
  const auto club = std::find(names.begin(), names.end(), "use_indianclub");
  ASSERT_NE(club, names.end());
  ASSERT_LT(club + 2, names.end());
  EXPECT_EQ(*(club + 1), "clk_clearway1");
  EXPECT_EQ(*(club + 2), "clk_clearway2");
  EXPECT_EQ(names.front(), "beg_level3");
  for (const char* tutor : {"tutor_24", "tutor_25", "tutor_26", "win_stonestatue", "win_lvl3chest", "win_finale"})
    EXPECT_TRUE(Listed(tutor)) << tutor;
  chapter_test::ExpectElementOrder(names, level3::ProgressMultyUse(), level3::ProgressMultyObj(),
                                   level3::ProgressBlockedUse());
  const std::vector<std::pair<std::string, int>>& multyobj = level3::ProgressMultyObj();
  const std::map<std::string, int> parts(multyobj.begin(), multyobj.end());
  EXPECT_EQ(parts, (std::map<std::string, int>{{"use_moonflower", 4}, {"use_picturefragment", 4}}));
  const std::vector<std::pair<const char*, const char*>> kOrder = {
      // the global task
      {"beg_level3", "clk_wingswishstreetfirst"},
      {"clk_wingswishstreetfirst", "opn_vitalitytower"},
      {"opn_vitalitytower", "opn_kingsroad"},
      {"opn_kingsroad", "opn_throneroom"},
      {"opn_throneroom", "get_livingwatercapsule"},
      // the map's blocks: opened, blocked, opened again
      {"opn_kingsroad", "opn_sourceoflife"},
      {"opn_sourceoflife", "win_fight"},
      {"win_fight", "opn_vitalitytowercapsule"},
      {"opn_advisorsoffice", "opn_vitalitytowercapsule"},
      {"opn_vitalitytowercapsule", "win_finale"},
      // the tower's story and the end of the main story
      {"win_disguise", "opn_vitalitytowerindisguise"},
      {"use_fishdevicecharge", "opn_vitalitytowercapsule"},
      {"get_chargedfishdevice", "opn_vitalitytowercapsule"},
      {"win_finale", "use_livingwatercapsule"},
      {"use_lvl3nippersprince", "get_spideramulet2"},
      {"use_hairpin", "win_smalltable"},
      {"win_smalltable", "get_lvl3lense"},
      {"use_jarwithwater", "get_silverspoon"},
      // complex items: the carrier before its steps, the steps before their products
      {"get_bagofchemicals", "use_bunchofkeys"},
      {"use_bunchofkeys", "get_clubsamulet"},
      {"clk_tiesheets1", "clk_tiesheets4"},
      {"clk_tiesheets4", "get_tiedbedsheets"},
      {"win_fight", "clk_lvl3lense"},
      {"win_introubledwater", "clk_shards"},
      {"get_goldeneagle2", "clk_shards2"},
      {"get_lvl3chest", "win_lvl3chest"},
      {"win_lvl3chest", "get_beautybag"},
      // the road from the king's road: the jar on tape fills at the storm grate, whose mud
      // holds the sun disk and the hairpin; the dressing table's three items open the make-over
      {"get_jarontape", "use_jarontape"},
      {"use_jarontape", "get_jarwithwater"},
      {"use_jarontape", "get_iteminrivermud"},
      {"get_iteminrivermud", "get_sundisk"},
      {"get_iteminrivermud", "get_hairpin"},
      {"get_jarwithwater", "use_jarwithwater"},
      {"use_supervisorsphoto", "win_disguise"},
      {"use_beautybag", "win_disguise"},
      {"use_supervisorsbadge", "win_disguise"},
      {"win_disguise", "opn_kingsroad"},
      // the office's gloves and lamp reveal the spring's scene, whose shards give the second
      // eagle; both eagles free the star
      {"use_rubbergloves", "win_introubledwater"},
      {"use_neonlamp", "win_introubledwater"},
      {"get_goldeneagle2", "use_goldeneagle2"},
      {"use_goldeneagle1", "get_lvl3star"},
      {"use_goldeneagle2", "get_lvl3star"},
      {"get_lvl3star", "use_lvl3star"},
      // the castle
      {"opn_kingsroad", "use_sundisk"},
      {"use_sundisk", "win_stonestatue"},
      {"win_stonestatue", "get_shield"},
      {"win_stonestatue", "get_indianclub"},
      {"get_jar", "use_indianclub"},
      {"use_crownamulet1", "clk_crownamulets"},
      {"use_crownamulet2", "clk_crownamulets"},
      {"get_tape", "clk_crownamulets"},
      {"use_mysteryglasses", "get_pliers"},
      {"clk_bunchofkeys", "get_bunchofkeys"},
      {"use_mechanichorse", "get_thorvaldskey"},
      {"opn_throneroomaftermechanichorse", "get_code"},
      {"use_purifyingpotion", "get_livingwatercapsule"},
      {"win_makepotion", "get_purifyingpotion"},
      // the door scene's gate comes up with the pipes on the wall; the mud's finds come out with
      // the spoon from the tower; Thorvald holds out the code before the showcase takes the horse
      {"use_ironpipes", "win_lvl3door"},
      {"use_silverspoon", "get_hairpin"},
      {"use_silverspoon", "get_sundisk"},
      {"get_code", "use_mechanichorse"}};
  for (const auto& [a, b] : kOrder) EXPECT_LT(Pos(a), Pos(b)) << a << " before " << b;
  EXPECT_EQ(level3::ZzEndPos().size(), 25u);
}

// The chapter played on profiles kept in files.
class Level3OnDisk : public Level3Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("level3_on_disk-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    rt.profiles().Open(dir_);
    Level3Test::SetUp();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

// The hand-over's save lost before the chapter's load (a disk or sync fault): the chapter starts
// from what the hand-over wrote, is set up as ever, and its save is there again.
TEST_F(Level3OnDisk, AHandOverWhoseSaveIsLostStillSetsTheChapterUp) {
  const std::filesystem::path save = dir_ / "profile-1.json";
  const std::pair<const char*, std::function<void()>> faults[] = {
      {"removed", [&] { std::filesystem::remove(save); }},
      {"cut short", [&] { std::ofstream(save, std::ios::trunc) << "{\"progress\":{"; }},
  };
  for (const auto& [what, fault] : faults) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(std::filesystem::exists(save));
    Saved({"beg_level3", "get_crowbar"}, "rm_throneroom");
    Std()["common"]["marked"] = what;
    // The fault lands after the switch's save, while the tree it wrote waits for the load: the
    // next line traced comes from the new level's start.
    bool armed = false, faulted = false;
    rt.trace().SetSink([&](const std::string& line) {
      if (armed && !faulted) {
        faulted = true;
        fault();
      }
      armed = armed || line.find("level switch: common.Start('level3'") != std::string::npos;
    });
    rt.trace().Clear();
    Enter("2");
    rt.trace().SetSink(nullptr);
    ASSERT_TRUE(faulted);
    EXPECT_TRUE(rt.trace().Contains("written again from the level switch's save"));
    EXPECT_FALSE(rt.trace().Contains("Save doesn't exist!"));
    EXPECT_TRUE(Done("beg_level3"));
    EXPECT_FALSE(Done("get_crowbar"));
    EXPECT_EQ(Std()["common"]["marked"], what) << "what the hand-over held";
    EXPECT_EQ(Std()["common"]["currentroom"], "rm_wingswishstreet");

    rt::Runtime next_run(game_data::Opts());
    next_run.profiles().Open(dir_);
    ASSERT_TRUE(next_run.profiles().LoadCurrent());
    const rt::Value& on_disk = rt::At(rt::At(next_run.State(), "progress"), "std");
    EXPECT_EQ(rt::Str(rt::At(rt::At(on_disk, "common"), "marked")), what);
  }
}

}  // namespace
}  // namespace level3_test
