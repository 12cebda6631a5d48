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

TEST_F(Road2Test, EveryStepIsOfferedAndPlayableFromTheSaveBeforeIt) { WalkTheRoad(); }

TEST(Road2EarlyTest, TheLastStepOfACloseupTakenEarlyLeavesTheOthers) {
  // The desk's takes are played only past the corridor door that the key machine's key opens,
  // after the clay key; the early walk takes the machine's win as done from its gate and so walks
  // past that door with the desk's casting left.
  const std::set<std::string> known = {"gzz_securityguardstation_securityguarddesk"};
  road_walk::TakeEachLastStepEarly<Road2Test>(static_cast<size_t>(-1), known);
}

}  // namespace
}  // namespace level2_test
