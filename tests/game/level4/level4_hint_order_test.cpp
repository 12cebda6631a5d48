// The bonus chapter's progress order as the hint follows it on "ext": standing where the road has
// brought the player, with every step listed before a given one done, the hint names a step that
// can be played there now, and no dialog that refuses item uses is running.
#include <string>

#include "tests/game/common/hint_order.h"
#include "tests/game/level4/room4_fixture.h"

namespace level4_test {
namespace {

using game::level4;
using road_walk::RoadPoint;

class Level4HintOrderTest : public road_walk::HintOrder<Room4Base>, public ::testing::WithParamInterface<RoadPoint> {};

TEST_P(Level4HintOrderTest, TheHintNamesAStepThatCanBePlayedNow) {
  ExpectThePlayableStepNamed(level4::ProgressNames(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Road, Level4HintOrderTest,
                         ::testing::Values(
                             // The screwdriver comes with its handle at the precipice: the glass case waits for it.
                             RoadPoint{"glass_case", "use_lvl4screwdriver", "rm_lvl4throneroom", ""},
                             // Out of the carriage the herbalist holds out the map piece, and her dialog refuses every
                             // use until it is taken.
                             RoadPoint{"herbalist_hand", "get_mappiece1", "rm_nearvillage", ""},
                             // The axe from the carriage's scene opens the village gate once the arrow is in it.
                             RoadPoint{"village_gate", "use_guardaxe", "rm_nearvillage", ""}),
                         [](const ::testing::TestParamInfo<RoadPoint>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace level4_test
