// The chapter's progress order (the hint order and the replay order) against what the second
// floor and the underpass let happen: each step after the steps that make it possible.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/levels/level2/level2.h"

namespace level2_test {
namespace {

using game::level2;
using Chain = std::vector<std::string>;

long At(const std::string& e) {
  const auto& names = level2::ProgressNames();
  return std::find(names.begin(), names.end(), e) - names.begin();
}

TEST(Level2UpperRoomsOrder, EachStepComesAfterWhatMakesItPossible) {
  const long none = static_cast<long>(level2::ProgressNames().size());
  const std::vector<Chain> kChains = {
      // the second floor: the desk, the compass, the cabinet and the books
      {"win_ondoor", "opn_secondfloor", "get_lvl2wrench"},
      {"get_lvl2wrench", "clk_stoneheartassembling1"},
      {"clk_stoneheartassembling1", "use_magicgluelibrarian"},
      {"clk_stoneheartassembling2", "use_magicgluelibrarian"},
      {"clk_stoneheartassembling3", "use_magicgluelibrarian"},
      {"clk_stoneheartassembling4", "use_magicgluelibrarian"},
      {"get_magicglue", "use_magicgluelibrarian", "clk_stoneheart", "get_stoneheart", "use_stoneheart",
       "get_brokencompass", "use_magicgluecompass", "get_compass", "use_compass", "get_dusterbrush", "use_dusterbrush",
       "win_oldbooks", "use_rune"},
      {"clk_stoneheartassembling5", "use_magicgluelibrarian"},
      {"get_arrow", "use_arrow", "get_compass"},
      {"use_compass", "get_rune2", "use_rune"},
      // the underpass: dark until its three fires burn
      {"opn_underpass", "get_splinter", "use_splinter", "get_burningsplinter", "use_burningsplinter1"},
      {"get_burningsplinter", "use_burningsplinter2"},
      {"get_burningsplinter", "use_burningsplinter3"},
      {"use_burningsplinter1", "use_allburningsplinters"},
      {"use_burningsplinter2", "use_allburningsplinters"},
      {"use_burningsplinter3", "use_allburningsplinters", "get_boxlever", "use_boxlever"},
      {"use_allburningsplinters", "use_raker", "get_flask", "use_flask", "get_flaskwithdarkwater",
       "use_flaskwithdarkwater", "get_boyfigurine", "use_boyfigurine"},
      {"get_raker", "use_raker"},
      {"get_flower1", "use_allburningsplinters", "use_flower1", "clk_flowers"},
      {"use_flaskwithdarkwater", "get_flower2", "use_flower2", "clk_flowers", "get_agonyresidentfigurine",
       "use_agonyresidentfigurine"},
      {"use_allburningsplinters", "use_triangularkey"},
      {"get_triangularkey", "use_triangularkey", "clk_triangularkey"},
  };
  for (const Chain& chain : kChains) {
    for (const std::string& e : chain) ASSERT_LT(At(e), none) << e << " is not listed";
    for (size_t i = 1; i < chain.size(); ++i)
      EXPECT_LT(At(chain[i - 1]), At(chain[i])) << chain[i - 1] << " before " << chain[i];
  }
  // The chapter's last step closes the list: nothing is replayed after the hand-over.
  EXPECT_EQ(level2::ProgressNames().back(), "clk_triangularkey");
}

}  // namespace
}  // namespace level2_test
