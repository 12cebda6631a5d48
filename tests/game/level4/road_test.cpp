// The bonus chapter's road as a whole, walked by the shared road body on "ext": step by step from
// the save before each, the hint's step offered and playable, nothing a later step needs lost, and
// each close-up's last step taken early leaving the others to be played.
#include <set>
#include <vector>

#include "tests/game/common/road_walk.h"
#include "tests/game/level4/room4_fixture.h"

namespace level4_test {
namespace {

using game::level4;
using road_walk::Entry;

// Steps without a hint record: where the player meets each and what there takes the input. A step
// with no object is done by entering `stand`; `zz` is opened through `gate` first.
const std::vector<Entry> kEntries = {
    {"beg_level4", "rm_lvl4throneroom", "", "", ""},
    // The chapter's tutorials: seen or declined with the tutorials, nothing to play.
    {"tutor_27", "", "", "", ""},
    {"tutor_28", "", "", "", ""},
    {"tutor_29", "", "", "", ""},
    // First visits: entering the room does it.
    {"opn_kingspath", "rm_kingspath", "", "", ""},
    {"opn_study", "rm_study", "", "", ""},
    {"opn_intower", "rm_intower", "", "", ""},
    {"opn_nearvillage", "rm_nearvillage", "", "", ""},
    {"opn_invillage", "rm_invillage", "", "", ""},
    {"opn_lvl4source", "rm_lvl4source", "", "", ""},
    {"opn_forestglade", "rm_forestglade", "", "", ""},
    // The guards attack at the first entry into the village after the fish device is taken.
    {"opn_invillagefishdevice", "rm_invillage", "", "", ""},
    // The stash's two puzzles, in their close-ups, won by their skips.
    {"win_lvl4stash", "rm_lvl4source", "gzz_lvl4source_lvl4stash", "zz_lvl4stash", ""},
    {"win_lvl4stash2", "rm_lvl4source", "gzz_lvl4source_lvl4stash", "zz_lvl4stash2", ""},
    // Set as the herbalist's scene is first entered.
    {"opn_herbalist", "ho_herbalist", "", "", ""},
    // The notebook's page puzzle, inside its complex item, won by its skip.
    {"win_fathersnotebook", "rm_nearvillage", "", "", "inv_fathersnotebook"},
};

struct Chapter4 : road_walk::LevelRoad<level4> {
  static const std::vector<Entry>& Entries() { return kEntries; }
};

using Road4Test = road_walk::RoadWalk<Room4Base, Chapter4>;

// Left taking presses in a close-up whose gate went with its last step, still open: flowers no
// step takes, notes and papers read by a press, and touch places or puzzle pieces left on.
const std::set<std::string> kKnownLeft = {
    // flowers
    "spr_bonus_106",
    "spr_bonus_113",
    "spr_bonus_105",
    "spr_bonus_112",
    "spr_bonus_114",
    "spr_bonus_100",
    "spr_bonus_115",
    "spr_bonus_99",
    "spr_bonus_107",
    "spr_bonus_108",
    "spr_bonus_109",
    "spr_bonus_111",
    "spr_bonus_102",
    "spr_bonus_103",
    "spr_bonus_110",
    "spr_bonus_104",
    "spr_bonus_101",
    "spr_bonus_98",
    "spr_bonus_96",
    "spr_bonus_97",
    // touch places, doors and puzzle pieces
    "obj_bycarriage_door_touch",
    "obj_waytoforestglade_slide_1",
    "obj_waytoforestglade_slide_2",
    "obj_waytoforestglade_slide_3",
    "obj_waytoforestglade_slide_4",
    "obj_waytoforestglade_slide_5",
    "obj_waytoforestglade_slide_6",
    "obj_waytoforestglade_slide_7",
    "obj_waytoforestglade_slide_8",
    "obj_waytoforestglade_slide_9",
};

TEST_F(Road4Test, EveryStepIsOfferedAndPlayableFromTheSaveBeforeIt) {
  known_left_ = kKnownLeft;
  WalkTheRoad();
}

TEST(Road4EarlyTest, TheLastStepOfACloseupTakenEarlyLeavesTheOthers) { road_walk::TakeEachLastStepEarly<Road4Test>(); }

}  // namespace
}  // namespace level4_test
