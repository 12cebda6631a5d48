// The chapter's progress order as the hint follows it: standing where the road has brought the
// player, with every step listed before a given one done, the hint names a step that can be played
// there now: a press on what it shows plays the step or opens the close-up that holds it, and no
// dialog that refuses item uses is running.
#include <string>

#include "tests/game/common/hint_order.h"
#include "tests/game/level2/level2_fixture.h"

namespace level2_test {
namespace {

using game::level2;

using road_walk::RoadPoint;

class Level2HintOrderTest : public road_walk::HintOrderCases<Level2Test> {};

TEST_P(Level2HintOrderTest, TheHintNamesAStepThatCanBePlayedNow) {
  ExpectThePlayableStepNamed(level2::ProgressNames(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Road, Level2HintOrderTest,
                         ::testing::Values(
                             // The shelves' gate is hidden until the stair is mended: the seal waits,
                             // also while the stair's own next use still lacks its item (back in the
                             // library with the hammer or with the wood laid).
                             RoadPoint{"library_before_stair", "use_straightnails", "rm_library", ""},
                             RoadPoint{"library_with_hammer", "use_hammerwindow", "rm_library", ""},
                             RoadPoint{"library_with_wood_laid", "use_crookednails", "rm_library", ""},
                             // The healed girl holds out the book: it comes before the shelves behind her.
                             RoadPoint{"girl_holds_book", "get_book", "rm_library", ""},
                             // The guardian's scoop digs up the clay: nothing in the guard station meanwhile.
                             RoadPoint{"station_before_clay", "use_scoopguardian", "rm_securityguardstation", ""}),
                         road_walk::PointName);

}  // namespace
}  // namespace level2_test
