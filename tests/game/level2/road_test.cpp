// Chapter 2's road as a whole, walked by the shared road body: step by step from the save before
// each, the hint's step offered and playable, the hint where each step leaves the player leading
// on, nothing a later step needs lost, and each close-up's last step taken early leaving the
// others to be played.
#include <set>
#include <string>

#include "tests/game/level2/road2_chapter.h"

namespace level2_test {
namespace {

class Road2Test : public Road2Walk {};

// Left taking presses in a close-up whose gate went with its last step, still open: flowers no
// step takes, notes and papers read by a press, and touch places or puzzle pieces left on.
const std::set<std::string> kKnownLeft = {
    // flowers
    "spr_bonus_26",
    "spr_bonus_25",
    "spr_bonus_17",
    "spr_bonus_38",
    "spr_bonus_37",
    "spr_bonus_20",
    "spr_bonus_29",
    "spr_bonus_32",
    "spr_bonus_36",
    "spr_bonus_28",
    "spr_bonus_23",
    "spr_bonus_22",
    "spr_bonus_40",
    "spr_bonus_27",
    "spr_bonus_41",
    "spr_bonus_39",
    "spr_bonus_24",
    "spr_bonus_33",
    "spr_bonus_30",
    "spr_bonus_21",
    "spr_bonus_34",
    "spr_bonus_35",
    // notes and papers
    "obj_shelves_note",
};

TEST_F(Road2Test, EveryStepIsOfferedAndPlayableFromTheSaveBeforeIt) {
  known_left_ = kKnownLeft;
  WalkTheRoad();
}

TEST(Road2EarlyTest, TheLastStepOfACloseupTakenEarlyLeavesTheOthers) {
  // The desk's takes are played only past the corridor door that the key machine's key opens,
  // after the clay key; the early walk takes the machine's win as done from its gate and so walks
  // past that door with the desk's casting left.
  const std::set<std::string> known = {"gzz_securityguardstation_securityguarddesk"};
  road_walk::TakeEachLastStepEarly<Road2Test>(static_cast<size_t>(-1), known);
}

}  // namespace
}  // namespace level2_test
