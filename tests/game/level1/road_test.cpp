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

TEST_F(Road1Test, EveryStepIsOfferedAndPlayableFromTheSaveBeforeIt) { WalkTheRoad(); }

TEST(Road1EarlyTest, TheLastStepOfACloseupTakenEarlyLeavesTheOthers) { road_walk::TakeEachLastStepEarly<Road1Test>(); }

}  // namespace
}  // namespace level1_test
