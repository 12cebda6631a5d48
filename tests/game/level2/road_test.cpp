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

TEST_F(Road2Test, EveryStepIsOfferedAndPlayableFromTheSaveBeforeIt) {
  // Known faults, each played without its checks.
  known_ = {// The hint where these leave the player offers a step that is not played where it points:
            // the file and the bed's puzzle in the bed, the chest's rock, the gargoyle's eye in the
            // guard station, the knife at the gargoyle, the shelves' seal at the stair.
            "get_lvl2screwdriver", "use_chestrock", "use_chalk", "use_fishgun", "get_unloadedfishgun", "win_stuff",
            "use_keymold", "get_dungeonkey", "use_knifehandle", "get_hammer", "use_piecesofwood",
            // The bed's puzzle is not started by a click on its board.
            "win_bed"};
  WalkTheRoad();
}

TEST(Road2EarlyTest, TheLastStepOfACloseupTakenEarlyLeavesTheOthers) {
  // Known faults: the close-ups' gates close with a step of theirs left.
  const std::set<std::string> known = {"gzz_securityguardstation_securityguarddesk", "gzz_lvl2square_housewindow"};
  road_walk::TakeEachLastStepEarly<Road2Test>(static_cast<size_t>(-1), known);
}

}  // namespace
}  // namespace level2_test
