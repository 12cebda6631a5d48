// The chapter's progress order as the hint follows it: standing where the road has brought the
// player, with every step listed before a given one done, the hint names a step that can be played
// there now: a press on what it shows plays the step or opens the close-up that holds it, and no
// dialog that refuses item uses is running.
#include <string>

#include "tests/game/common/hint_order.h"
#include "tests/game/level1/level1_fixture.h"

namespace level1_test {
namespace {

using game::level1;

using road_walk::RoadPoint;

class Level1HintOrderTest : public road_walk::HintOrderCases<Level1Test> {};

TEST_P(Level1HintOrderTest, TheHintNamesAStepThatCanBePlayedNow) {
  ExpectThePlayableStepNamed(level1::ProgressNames(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Road, Level1HintOrderTest,
                         ::testing::Values(
                             // The showcase takes the new lamp only once the old one is out.
                             RoadPoint{"square_before_old_lamp", "clk_oldlamp", "rm_square", ""},
                             // The stand's lid opens for the opener only once the cat amulet is in.
                             RoadPoint{"shop_before_cat_amulet", "use_amuletcat", "rm_shop", ""},
                             // The first-aid kit takes the paper with the code only once the caduceus is in.
                             RoadPoint{"kit_before_caduceus", "use_amuletcaduceus", "rm_fishermanshouse", ""}),
                         road_walk::PointName);

}  // namespace
}  // namespace level1_test
