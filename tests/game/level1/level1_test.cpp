// The chapter 1 level module: a fresh start, a start from a save, the jump index, and the tables
// the chapter's modules rely on.
#include <algorithm>
#include <map>
#include <set>

#include "runtime/files.h"
#include "tests/game/level1/level1_fixture.h"

namespace level1_test {
namespace {

using game::level1;

size_t Pos(const std::string& e) {
  const auto& names = level1::ProgressNames();
  return static_cast<size_t>(std::find(names.begin(), names.end(), e) - names.begin());
}

TEST_F(Level1Test, FreshStartEntersTheSquareWithEveryStepNew) {
  Enter();
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_square");
  EXPECT_EQ(rt::Str(rt.State()["currentprogress"]), "std");
  for (const std::string& e : level1::ProgressNames()) {
    // The square begins the chapter as it opens (the fixture takes that as seen).
    if (e == "beg_level1") continue;
    EXPECT_EQ(Std()[e]["done"], 0) << e;
    EXPECT_EQ(Std()[e]["start"], 0) << e;
  }
  EXPECT_EQ(Std()["common"]["chapter"], "level1");
  EXPECT_EQ(Std()["common"]["gamestart"], true);
  EXPECT_EQ(G().room_names.size(), 13u);
  EXPECT_EQ(G().map_rooms.at("rm_square"), (std::array<int, 5>{1, 0, 1, 0, 4}));
  EXPECT_EQ(G().map_rooms.at("mg_pier")[2], 99);
  EXPECT_EQ(G().zz_end_pos.size(), 30u);
  EXPECT_TRUE(G().relations.has_value());
  EXPECT_TRUE(G().play_hint_aud) << "the ready sound plays only after the load";
  EXPECT_TRUE(rt.modules().Get<level1>("level1")->in_progress);
  EXPECT_EQ(Impl().is_in_map, 0);
  // The inventory module's hint records point into the complex-item window.
  const game::hint_record& h = G().hint.at("use_clip");
  EXPECT_EQ(h.room, "int_complex_inv");
  EXPECT_EQ(h.zz, "inv_complex_cosmeticsbag");
  EXPECT_EQ(h.zz_gate, "inv_cosmeticsbag");
  EXPECT_EQ(h.use_place, "obj_complex_cosmeticsbag_use_clip");
  EXPECT_EQ(G().hint.at("get_wire").get_obj, "spr_complex_camera_wire");
}

TEST_F(Level1Test, TheChaptersScenesLoadWithEveryHandlerBound) {
  Enter();
  for (const std::string& line : rt.trace().Lines())
    EXPECT_EQ(line.find("scene assets/levels/level1/"), std::string::npos) << line;
  for (const char* o : {"inventory1_hub", "obj_inventory1_complex_hub", "inv_complex_camera", "inv_hodiary",
                        "inv_cosmeticsbag_star_light", "vid_complex_camera_video", "rm_square", "mg_pier"})
    EXPECT_TRUE(Exists(o)) << o;
}

// A take in the progress list is one the chapter can play: its room gives it a hint record. A
// take no module marks would stand in the list for ever undone.
TEST_F(Level1Test, EveryTakeInTheProgressListHasItsHintRecord) {
  Enter();
  // The newspaper is read, never taken: listed for the records, offered by no hint.
  const std::set<std::string> kNotTaken = {"get_newspaper"};
  for (const std::string& e : level1::ProgressNames()) {
    if (e.rfind("get_", 0) == 0 && !kNotTaken.count(e)) {
      EXPECT_TRUE(G().hint.count(e)) << e;
    }
  }
}

TEST_F(Level1Test, WidgetsGetTheirZOrders) {
  Enter();
  const std::map<std::string, double> kZ = {
      {"int_pause", 1800},   {"int_button_menu", 10}, {"int_button_hint", 4}, {"int_frame_subroom", 0},
      {"int_inventory", 2},  {"int_dialog_ho", 260},  {"int_dialog", 19},     {"int_window", 664},
      {"int_tutorial", 310}, {"int_button_lock", 0},  {"int_complex_inv", 0}, {"int_blackbartext", 1500}};
  for (const auto& [root, z] : kZ) {
    ASSERT_TRUE(Exists(root)) << root;
    EXPECT_EQ(O(root).Z(), z) << root;
  }
}

TEST_F(Level1Test, SavedStepsAreReplayedAndTheSavedRoomIsEntered) {
  Saved({"clk_battery", "clk_batteryout", "use_battery"}, "rm_inhouse");
  Enter();
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_inhouse");
  // The instant handlers ran at the first entry; the camera's inside waits for its opening.
  EXPECT_FALSE(Exists("spr_complex_camera_cover"));
  EXPECT_FALSE(Exists("spr_complex_camera_battery_old"));
  EXPECT_EQ(rt.State()["global_task_first"], 3);
  EXPECT_TRUE(Exists("obj_complex_camera_use_battery"));
  EXPECT_FALSE(O("obj_complex_camera_carcks").Input());
  EXPECT_FALSE(Done("get_wire"));
}

TEST_F(Level1Test, JumpIndexResetsTheChapter) {
  Saved({"beg_level1", "get_camera", "clk_battery"}, "rm_inhouse");
  Enter("1");
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_square");
  EXPECT_FALSE(Done("clk_battery"));
  EXPECT_TRUE(Exists("spr_complex_camera_cover")) << "nothing is replayed";
  EXPECT_NE(rt::Str(Std()["common"]["currentroom"]), "rm_inhouse");
}

TEST_F(Level1Test, AnUnknownSavedRoomIsTracedAndTheStartRoomEntered) {
  Saved({}, "rm_nowhere");
  Enter();
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_square");
  EXPECT_TRUE(rt.trace().Contains("saved room 'rm_nowhere' is not a room of this level"));
}

TEST_F(Level1Test, EveryElementTheModulesNameHasARecord) {
  Enter();
  const auto& names = level1::ProgressNames();
  const std::set<std::string> listed(names.begin(), names.end());
  EXPECT_EQ(listed.size(), names.size()) << "no element is listed twice";
  for (const auto& [element, record] : G().hint) EXPECT_TRUE(listed.count(element)) << element;
  static const char* const kPhases[] = {"_inv", "_beg", "_mid", "_end", "_loc", "_preloc", "_task"};
  // A phase key may carry the number of one of the uses it serves ("use_pruners_beg1" for
  // "use_prunersboat"); it then names the stem of its elements.
  auto stem_of_listed = [&](const std::string& stem) {
    for (const std::string& e : names)
      if (e.size() > stem.size() && e.compare(0, stem.size(), stem) == 0) return true;
    return false;
  };
  for (const auto& [key, subs] : Cmn().subscribers) {
    std::string element = key;
    for (const char* ph : kPhases) {
      const std::string p = ph;
      for (const std::string& tail : {p, p + "1", p + "2"}) {
        const size_t at = key.rfind(tail);
        if (at == std::string::npos || at + tail.size() != key.size()) continue;
        element = key.substr(0, at);
      }
    }
    EXPECT_TRUE(listed.count(element) || (element != key && stem_of_listed(element))) << key;
  }
  for (const std::string& e : names) {
    for (const char* ph : kPhases) {
      EXPECT_EQ(e.find(ph), std::string::npos) << e << " is a phase key";
    }
  }
  for (int k = 1; k <= 18; ++k) EXPECT_TRUE(listed.count("tutor_" + std::to_string(k)));
  EXPECT_TRUE(listed.count("tutor_enable") && listed.count("opn_maptutor") && listed.count("beg_level1"));
}

// A close-up in a room's scene data is drawn and takes presses only once it is opened.
TEST(Level1Scenes, RoomCloseUpsStartHiddenWithoutInput) {
  for (const std::string& room : level1::RoomNames()) {
    if (room.rfind("rm_", 0) != 0) continue;
    const std::string file =
        std::string(TEST_DATA_DIR) + "/assets/levels/level1/" + room + "/mod_" + room.substr(3) + ".scene.json";
    rt::Value scene;
    ASSERT_EQ(rt::ReadJsonFile(file, scene), rt::DocStatus::Ok) << file;
    int closeups = 0;
    for (const rt::Value& top : rt::At(scene, "objects")) {
      if (rt::Str(rt::At(top, "name")) != room) continue;
      for (const rt::Value& child : rt::At(top, "children")) {
        const std::string name = rt::Str(rt::At(child, "name"));
        if (name.rfind("zz_", 0) != 0) continue;
        ++closeups;
        EXPECT_EQ(rt::Num(rt::At(child, "alpha"), 1), 0) << name;
        EXPECT_EQ(rt::At(child, "input"), false) << name;
      }
    }
    EXPECT_GT(closeups, 0) << room;
  }
}

TEST(Level1Tables, ReplayAndHintOrder) {
  const auto& names = level1::ProgressNames();
  // Each take before the uses of its item, a partner before the use it enables.
  for (const std::string& e : names) {
    if (e.rfind("use_", 0) != 0) continue;
    const std::string get = "get_" + e.substr(4);
    if (Pos(get) < names.size()) {
      EXPECT_LT(Pos(get), Pos(e)) << e;
    }
  }
  for (const auto& [use, partner] : level1::ProgressMultyUse()) {
    ASSERT_LT(Pos(partner), names.size()) << partner;
    EXPECT_LT(Pos(partner), Pos(use)) << use;
    EXPECT_LT(Pos(use), names.size()) << use;
  }
  for (const auto& [use, parts] : level1::ProgressMultyObj()) {
    for (int k = 1; k <= parts; ++k) {
      EXPECT_LT(Pos("get_" + use.substr(4) + std::to_string(k)), Pos(use));
    }
  }
  // Chains the rooms and items ask for, and the global tasks in the order they are set.
  const std::vector<std::vector<std::string>> kChains = {
      {"clk_battery", "clk_batteryout", "use_battery", "get_wire"},
      {"get_cosmeticsbag", "use_clip", "get_diamondring"},
      {"use_fishingline", "use_hook", "get_fishingrod"},
      {"clk_lantern", "get_lamp"},
      {"use_knife", "get_medallionheart"},
      {"use_knife", "get_coins"},
      {"use_hieroglyph", "get_button2"},
      {"use_hieroglyph", "get_razor"},
      {"use_gardengnome", "get_screwdriver", "clk_putgnomeback"},
      {"use_wrench", "get_valve", "opn_streetvision", "opn_streetvisionend", "use_valve"},
      {"use_spoke", "clk_flowerpot1", "clk_flowerpot2", "clk_flowerpot3", "use_housekey", "clk_housekey"},
      {"use_tongs", "get_mosaic"},
      {"use_button1", "win_atcashregister", "get_hook"},
      {"use_button2", "win_atcashregister"},
      {"use_cashregisterhandle", "win_atcashregister"},
      {"beg_level1", "clk_cameravideo", "use_battery", "opn_pier", "opn_fishermanshouse"},
  };
  for (const auto& chain : kChains) {
    for (size_t i = 1; i < chain.size(); ++i) {
      ASSERT_LT(Pos(chain[i]), names.size()) << chain[i];
      EXPECT_LT(Pos(chain[i - 1]), Pos(chain[i])) << chain[i - 1] << " before " << chain[i];
    }
  }
}

}  // namespace
}  // namespace level1_test
