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

TEST_F(Road1Test, EveryStepIsOfferedAndPlayableFromTheSaveBeforeIt) {
  // Known faults, each played without its checks.
  known_ = {// The hint where these leave the player offers a step that is not played where it points:
            // the saw after the trunk, the lamp in the mail machine, the house key at the door, the
            // umbrella and the badge in the runaway's stuff, the opener in the shop, the paper with the
            // hint and the first-aid kit.
            "win_trunk", "get_clip", "clk_flowerpot3", "get_matches", "clk_unravelnote3", "get_hook", "get_fishingrod",
            "get_catsbasket", "get_paperwithhint", "use_paperwithhint",
            // Not done by their own action where the hint points.
            "use_housekey", "get_gatekey", "get_button1",
            // The pier's store opening is not done by entering the pier.
            "opn_store",
            // The first-aid kit's puzzle offers no skip.
            "win_firstaidkit"};
  WalkTheRoad();
}

TEST(Road1EarlyTest, TheLastStepOfACloseupTakenEarlyLeavesTheOthers) {
  // Known faults: the close-ups' gates close with a step of theirs left.
  const std::set<std::string> known = {"gzz_inhouse_armchair", "gzz_pier_store", "gzz_pier_oldboat"};
  road_walk::TakeEachLastStepEarly<Road1Test>(static_cast<size_t>(-1), known);
}

}  // namespace
}  // namespace level1_test
