// The chapter's progress order as the hint follows it: standing where the road has brought the
// player, with every step listed before a given one done, the hint names a step that can be played
// there now: a press on what it shows plays the step or opens the close-up that holds it, and no
// dialog that refuses item uses is running.
#include <string>

#include "tests/game/common/hint_order.h"
#include "tests/game/level3/level3_fixture.h"

namespace level3_test {
namespace {

using game::level3;

using road_walk::RoadPoint;

class Level3HintOrderTest : public road_walk::HintOrderCases<Level3Test> {};

TEST_P(Level3HintOrderTest, TheHintNamesAStepThatCanBePlayedNow) {
  ExpectThePlayableStepNamed(level3::ProgressNames(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Road, Level3HintOrderTest,
    ::testing::Values(
        // The door scene's gate comes up only with the iron pipes on the wall.
        RoadPoint{"door_scene", "win_lvl3door", "rm_wingswishstreet", ""},
        // The hairpin and the sun disk lie in the mud until the spoon from the tower digs them out.
        RoadPoint{"river_mud", "get_hairpin", "rm_wingswishstreet", "iteminrivermud"},
        // Thorvald holds out the code as the horse is brought: the showcase waits for its take.
        RoadPoint{"thorvald", "use_mechanichorse", "rm_throneroom", ""},
        // The way on to the king's road stays hidden in the tower until the make-over is won.
        RoadPoint{"tower_before_disguise", "use_supervisorsphoto", "rm_vitalitytower", ""}),
    road_walk::PointName);

}  // namespace
}  // namespace level3_test
