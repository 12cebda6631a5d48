// The hint where a dialog holds the player: the figure's hand-over is offered first, not a place
// behind the figure.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/level2/level2_fixture.h"

namespace level2_test {
namespace {

using game::level2;

class Level2DialogHintTest : public Level2Test {};

// The healed girl holds out the book while the shelves still hold the nippers and the valve: the
// hint offers the book, not the shelves' gate behind her.
TEST_F(Level2DialogHintTest, TheHealedGirlsBookComesBeforeTheShelvesTakesLeft) {
  const std::vector<std::string>& names = level2::ProgressNames();
  std::vector<std::string> done(names.begin(), std::find(names.begin(), names.end(), "get_book"));
  std::erase(done, "get_nippers");
  std::erase(done, "get_lvl2valve");
  Saved(done, "rm_library");
  Enter();
  rt.Settle(30);
  HideWindows();
  rt.Settle(5);
  ASSERT_EQ(C().GetCurrentRoom(), "rm_library");
  EXPECT_EQ(Impl().FindCurrentHintPlace("rm_library").value_or("none"), "get_book");
}

}  // namespace
}  // namespace level2_test
