// Chapter 3's road as a whole, walked by the shared road body: step by step from the save before
// each, the hint's step offered and playable, nothing a later step needs lost, and each close-up's
// last step taken early leaving the others to be played.
#include <set>
#include <map>
#include <string>
#include <vector>

#include "tests/game/common/road_walk.h"
#include "tests/game/level3/level3_fixture.h"

namespace level3_test {
namespace {

using game::level3;
using road_walk::Entry;

// Steps without a hint record: where the player meets each and what there takes the input. A step
// with no object is done by entering `stand`; `zz` is opened through `gate` first.
const std::vector<Entry> kEntries = {
    {"beg_level3", "rm_wingswishstreet", "", "", ""},
    {"clk_wingswishstreetfirst", "rm_wingswishstreet", "", "", "obj_wingswishstreet_clk_wingswishstreetfirst"},
    // The chapter's tutorials: seen or declined with the tutorials, nothing to play.
    {"tutor_24", "", "", "", ""},
    {"tutor_25", "", "", "", ""},
    {"tutor_26", "", "", "", ""},
    // A scene or a mini-game left before its win is entered again from the room it leads back to.
    {"win_lvl3door", "rm_wingswishstreet", "", "", "gho_wingswishstreet_lvl3door"},
    {"opn_agonianhome", "rm_wingswishstreet", "", "", "grm_wingswishstreet_agonianhome"},
    {"win_statueundercover", "rm_wingswishstreet", "gzz_wingswishstreet_statueundercover", "zz_statueundercover", ""},
    {"win_throughguards", "rm_agonianhome", "", "", "gmg_agonianhome_throughguards"},
    {"opn_infrontoftower", "rm_infrontoftower", "", "", ""},
    {"opn_vitalitytower", "rm_infrontoftower", "", "", "grm_infrontoftower_vitalitytower"},
    {"win_lvl3chest", "rm_vitalitytower", "", "", "inv_lvl3chest"},
    {"win_disguise", "rm_agonianhome", "", "", "gmg_agonianhome_disguise"},
    {"opn_kingsroad", "rm_vitalitytower", "", "", "grm_vitalitytower_kingsroad"},
    {"win_stonestatue", "rm_kingsroad", "gzz_kingsroad_stonestatue", "zz_stonestatue", "gzz_stonestatue_mmg"},
    {"win_smalltable", "rm_vitalitytower", "gzz_vitalitytower_smalltable", "zz_smalltable", ""},
    {"opn_sourceoflife", "rm_kingsroad", "", "", "grm_kingsroad_sourceoflife"},
    {"win_fight", "rm_sourceoflife", "", "", "gho_sourceoflife_fight"},
    {"opn_throneroom", "rm_kingsroad", "", "", "grm_kingsroad_throneroom"},
    {"opn_advisorsoffice", "rm_throneroom", "", "", "grm_throneroom_advisorsoffice"},
    {"win_introubledwater", "rm_sourceoflife", "", "", "gho_sourceoflife_introubledwater"},
    {"opn_throneroomaftermechanichorse", "rm_throneroom", "", "", ""},
    {"win_makepotion", "rm_advisorsoffice", "", "", "gmg_advisorsoffice_makepotion"},
    {"opn_vitalitytowercapsule", "rm_vitalitytower", "", "", ""},
    // Back in the tower before the battle's win, the tower sends the player into it again.
    {"win_finale", "rm_vitalitytower", "", "", "obj_finale_field"},
};

// Complex items that no take of their own name hands out.
const std::map<std::string, std::string> kComplexGivers = {
    {"inv_fishdevice", "beg_level3"}, {"inv_shards", "win_introubledwater"}, {"inv_brokenglasses", "win_fight"}};

struct Chapter3 {
  static const std::vector<std::string>& Road() { return level3::ProgressNames(); }
  static const std::vector<std::pair<std::string, std::string>>& MultyUse() { return level3::ProgressMultyUse(); }
  static const std::vector<std::pair<std::string, int>>& MultyObj() { return level3::ProgressMultyObj(); }
  static const std::vector<Entry>& Entries() { return kEntries; }
  static const std::map<std::string, std::string>& ComplexGivers() { return kComplexGivers; }
  static const char* Start() { return "rm_wingswishstreet"; }
  static rt::Value& Progress(rt::Runtime& rt) { return rt.State()["progress"]["std"]; }
};

using RoadTest = road_walk::RoadWalk<Level3Test, Chapter3>;

// Left taking presses in a close-up whose gate went with its last step, still open: flowers no
// step takes, notes and papers read by a press, and touch places or puzzle pieces left on.
const std::set<std::string> kKnownLeft = {
    // flowers
    "spr_bonus_58",
    "spr_bonus_62",
    "spr_bonus_60",
    "spr_bonus_61",
    "spr_bonus_74",
    "spr_bonus_73",
    "spr_bonus_63",
    "spr_bonus_64",
    "spr_bonus_70",
    "spr_bonus_67",
    "spr_bonus_69",
    "spr_bonus_75",
    "spr_bonus_59",
    "spr_bonus_71",
    "spr_bonus_56",
    "spr_bonus_57",
    "spr_bonus_68",
    "spr_bonus_72",
    // notes and papers
    "spr_stonewall_note_small",
    "obj_lvl3cabinet_note_small_2",
    // touch places, doors and puzzle pieces
    "obj_lvl3tree_touch_squirell",
    "obj_smalltable_tumbler_1",
    "obj_smalltable_tumbler_2",
    "obj_smalltable_tumbler_3",
    "obj_smalltable_tumbler_4",
    "anm_lvl3shelves_books_touch",
};

TEST_F(RoadTest, EveryStepIsOfferedAndPlayableFromTheSaveBeforeIt) {
  known_left_ = kKnownLeft;
  WalkTheRoad();
}

TEST(RoadEarlyTest, TheLastStepOfACloseupTakenEarlyLeavesTheOthers) {
  road_walk::TakeEachLastStepEarly<RoadTest>(static_cast<size_t>(-1));
}

}  // namespace
}  // namespace level3_test
