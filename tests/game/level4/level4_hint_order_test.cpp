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

class Level4HintOrderTest : public road_walk::HintOrderCases<Room4Base> {};

TEST_P(Level4HintOrderTest, TheHintNamesAStepThatCanBePlayedNow) {
  ExpectThePlayableStepNamed(level4::ProgressNames(), GetParam());
}

// The points, each with every step listed before the named one done.
const RoadPoint kPoints[] = {
    // The screwdriver comes with its handle at the precipice: the glass case waits for it.
    {"glass_case", "use_lvl4screwdriver", "rm_lvl4throneroom", ""},
    // Out of the carriage the herbalist holds out the map piece, and her dialog refuses every use
    // until it is taken.
    {"herbalist_hand", "get_mappiece1", "rm_nearvillage", ""},
    // The axe from the carriage's scene opens the village gate once the arrow is in it.
    {"village_gate", "use_guardaxe", "rm_nearvillage", ""},
    // After the frozen guards the herbalist holds out the pot, the same way.
    {"herbalist_pot", "get_pot", "rm_invillage", ""},
    // The father holds out the puzzle part after his first dialog.
    {"father_hand", "get_puzzlepart", "rm_lvl4source", ""},
    // The pot takes the horn only after the recipe, and the wick only after the horn.
    {"pot_wick", "use_wick", "rm_lvl4source", "pot"},
};

INSTANTIATE_TEST_SUITE_P(Road, Level4HintOrderTest, ::testing::ValuesIn(kPoints), road_walk::PointName);

}  // namespace
}  // namespace level4_test
