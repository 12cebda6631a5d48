// Chapter 1's steps that close a close-up for good, each played as early as its scene allows (see
// tests/game/closeup_ends.h).
#include "tests/game/closeup_ends.h"

#include <string>
#include <vector>

#include "tests/game/level1/level1_fixture.h"

namespace level1_test {
namespace {

using closeup_ends::CloseUpEnd;

const std::vector<CloseUpEnd>& Table() {
  static const std::vector<CloseUpEnd> kTable = {
      // the square
      {"rm_square", "zz_car", "gzz_square_car", "get_amuletcaduceus", "spr_car_amuletcaduceus", "",
       {"clk_squarefirst", "get_medallionheart", "get_glovecompartmentkey"},
       {{"get_carkey"},
        {"get_cosmeticsbag"},
        {"get_strawberry"},
        {"use_medallionheart", "clk_medallionheart"},
        {"use_glovecompartmentkey", "clk_compartmentbutton"}}},
      {"rm_square", "zz_statuepieces", "gzz_square_statuepieces", "clk_unravelstatuenote", "spr_statuepieces_paper_2",
       "", {"clk_squarefirst", "get_knife", "clk_openstatuedoor", "get_wire", "use_wire"},
       {{"use_tongs+get_mosaic"}}, {"obj_statuepieces_background_2"}, {"get_gatekey", "get_button1"}, true},
      {"rm_square", "zz_mailmachine", "gzz_square_mailmachine", "get_jack", "obj_mailmachine_box_open", "",
       {"clk_squarefirst", "get_coins", "clk_suit", "use_amulethouse", "get_amulettree", "use_amulettree"},
       {{"use_coins", "get_clip"}}},
      // the courtyard: the lantern's second take, whichever it is, and the wrench that frees the valve
      {"rm_courtyard", "zz_lantern", "gzz_courtyard_lantern", "get_razor", "spr_lantern_razor", "",
       {"opn_courtyard", "opn_lantern", "opn_lanternend", "get_knife", "get_hieroglyph", "use_hieroglyph",
        "get_button2"},
       {{"clk_lantern", "get_lamp"}, {"use_knife", "get_medallionheart", "get_coins"}}},
      {"rm_courtyard", "zz_lantern", "gzz_courtyard_lantern", "get_button2", "spr_lantern_button2", "",
       {"opn_courtyard", "opn_lantern", "opn_lanternend", "get_knife", "get_hieroglyph", "use_hieroglyph",
        "get_razor"},
       {{"clk_lantern", "get_lamp"}, {"use_knife", "get_medallionheart", "get_coins"}}},
      {"rm_courtyard", "zz_gardengnomes", "gzz_courtyard_gardengnomes", "use_wrench", "obj_gardengnomes_use_wrench",
       "inv_wrench", {"opn_courtyard", "get_wrench", "get_gardengnome"}, {{"use_gardengnome", "get_screwdriver"}},
       {}, {"get_valve"}},
      // the house's coffee table
      {"rm_inhouse", "zz_coffeetable", "gzz_inhouse_coffeetable", "get_battery", "spr_coffeetable_battery", "",
       {"opn_inhouse", "get_screwdriver", "use_screwdriver", "get_mosaic"},
       {{"clk_cameravideo", "get_camera", "use_mosaic", "win_coffeetable"}, {"get_gnomeshead"}}},
      // the shop's register: the hook in the drawer the path puzzle opens
      {"rm_shop", "zz_cashregister", "gzz_shop_cashregister", "get_hook", "spr_cashregister_hook", "",
       {"opn_street", "use_jack", "opn_shop", "get_button1", "get_button2", "get_cashregisterhandle", "use_button1",
        "use_button2", "use_cashregisterhandle", "win_atcashregister"},
       {{"get_hieroglyph"}}},
  };
  return kTable;
}

class Level1CloseUpEnds : public closeup_ends::CloseUpEndTest<Level1RoomTest> {};

TEST_P(Level1CloseUpEnds, WaitsForEveryOtherStepOfItsCloseUp) {
  std::vector<std::string> base = {"beg_level1", "tutor_enable"};
  for (int n = 1; n <= 18; ++n) base.push_back("tutor_" + std::to_string(n));
  Run(base);
}

INSTANTIATE_TEST_SUITE_P(Level1, Level1CloseUpEnds, ::testing::ValuesIn(closeup_ends::Cases(Table())),
                         [](const ::testing::TestParamInfo<closeup_ends::Case>& c) {
                           return closeup_ends::CaseName(c.param);
                         });

}  // namespace
}  // namespace level1_test
