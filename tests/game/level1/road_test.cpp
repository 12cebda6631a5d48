// Chapter 1's road as a whole, walked by the shared road body: step by step from the save before
// each, the hint's step offered and playable, the hint where each step leaves the player leading
// on, nothing a later step needs lost, and each close-up's last step taken early leaving the
// others to be played.
#include <set>
#include <string>

#include "tests/game/level1/road1_chapter.h"

namespace level1_test {
namespace {

class Road1Test : public Road1Walk {};

// Left taking presses in a close-up whose gate went with its last step, still open: flowers no
// step takes, notes and papers read by a press, and touch places or puzzle pieces left on.
const std::set<std::string> kKnownLeft = {
    // flowers
    "spr_bonus_5",
    "spr_bonus_6",
    "spr_bonus_137",
    "spr_bonus_12",
    "spr_bonus_13",
    "spr_bonus_3",
    "spr_bonus_4",
    "spr_bonus_138",
    "spr_bonus_136",
    "spr_bonus_14",
    "spr_bonus_15",
    "spr_bonus_10",
    "spr_bonus_11",
    "spr_bonus_7",
    "spr_bonus_8",
    "spr_bonus_9",
    // notes and papers
    "obj_statuepieces_paper_3",
    "obj_mailmachine_newspaper",
    "spr_lantern_note_small",
    "obj_runawaysstuff_note_3",
    "spr_armchair_paper_2",
    "spr_cashregister_note_small",
    "spr_oldboat_note_small",
    "obj_table_note",
    // touch places, doors and puzzle pieces
    "obj_housedoor_touch_door",
    "obj_statuepieces_background_2",
    "obj_mailmachine_box_open",
    "anm_strangemechanism_gear_touch",
};

TEST_F(Road1Test, EveryStepIsOfferedAndPlayableFromTheSaveBeforeIt) {
  known_left_ = kKnownLeft;
  WalkTheRoad();
}

TEST(Road1EarlyTest, TheLastStepOfACloseupTakenEarlyLeavesTheOthers) { road_walk::TakeEachLastStepEarly<Road1Test>(); }

}  // namespace
}  // namespace level1_test
