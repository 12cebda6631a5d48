// Chapter 1's steps that close a close-up for good, each played as early as its scene allows (see
// tests/game/closeup_ends.h).
#include "tests/game/closeup_ends.h"

#include <string>
#include <vector>

#include "tests/game/level1/level1_fixture.h"

namespace level1_test {
namespace {

using closeup_ends::CloseUpEnd;

// Lists the steps that end chapter 1's close-ups and runs one shared test over them. The table
// goes through Cases, which turns it into test parameters, and each parameter becomes a test named
// by CaseName. The test body adds only the steps that the whole chapter takes for granted and
// hands them to Run. A new close-up therefore needs a new row and no new test code.
const std::vector<CloseUpEnd>& Table() {
  // A row gives the room, the close-up, its zoom gate, the closing step, the object that step acts
  // on and the item used, then the steps already done. The gate's name joins the room's and the
  // close-up's: rm_square and zz_car give gzz_square_car. In this table a step that begins with
  // use_ names the item of the same name, as use_lamp does inv_lamp, and the get_ and clk_ steps
  // have "" there. The nested lists keep steps that follow one another together: in the car's row
  // use_medallionheart stands before clk_medallionheart, while get_medallionheart is among the
  // steps done.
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
      {"rm_square", "zz_cartrunk", "gzz_square_cartrunk", "clk_carkey", "obj_cartrunk_clk_carkey", "",
       {"clk_squarefirst", "get_carkey", "opn_cartrunk", "use_carkey"}},
      // the lamp and the saw play the click and the take they need themselves
      {"rm_square", "zz_showcase", "gzz_square_showcase", "use_lamp", "obj_showcase_use_lamp", "inv_lamp",
       {"clk_squarefirst", "opn_showcase", "get_diamondring", "use_diamondring", "get_lamp", "clk_oldlamp"}},
      {"rm_square", "zz_gate", "gzz_square_gate", "use_metalworkingsaw", "obj_gate_use_metalworkingsaw",
       "inv_metalworkingsaw", {"clk_squarefirst", "win_trunk", "get_knife"}},
      {"rm_square", "zz_squaregates", "gzz_square_squaregates", "clk_gatekey", "obj_squaregates_clk_gatekey", "",
       {"clk_squarefirst", "get_gatekey", "use_gatekey"}},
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
      {"rm_courtyard", "zz_flowerpot", "gzz_courtyard_flowerpot", "use_spoke", "obj_flowerpot_use_spoke", "inv_spoke",
       {"opn_courtyard", "get_spoke"}},
      {"rm_courtyard", "zz_housedoor", "gzz_courtyard_housedoor", "clk_housekey", "obj_housedoor_clk_housekey", "",
       {"opn_courtyard", "get_spoke", "use_spoke", "clk_flowerpot1", "clk_flowerpot2", "clk_flowerpot3",
        "use_housekey"}},
      // the house's coffee table
      {"rm_inhouse", "zz_coffeetable", "gzz_inhouse_coffeetable", "get_battery", "spr_coffeetable_battery", "",
       {"opn_inhouse", "get_screwdriver", "use_screwdriver", "get_mosaic"},
       {{"clk_cameravideo", "get_camera", "use_mosaic", "win_coffeetable"}, {"get_gnomeshead"}}},
      // the fireplace's dish handle lies under its seal half
      {"rm_inhouse", "zz_fireplace", "gzz_inhouse_fireplace", "get_dishhandle", "spr_fireplace_dishhandle", "",
       {"opn_inhouse", "get_bucketwithwater", "use_bucketwithwater", "get_seal2"}},
      // each of the armchair's last takes needs the razor or the flower handle, which come only after
      // the broken gnome has been made whole
      {"rm_inhouse", "zz_armchair", "gzz_inhouse_armchair", "get_seagull1", "spr_armchair_seagull12", "",
       {"opn_inhouse", "get_brokengnome", "clk_armchaircover", "get_razor", "use_razorhouse", "get_spring", "get_seal1",
        "clk_armchairnote", "get_holeybasket", "get_flowerhandle", "use_flowerhandle"}},
      // the cats eat only with the can, which comes after the umbrella's amulet
      {"rm_inhouse", "zz_catscorner", "gzz_inhouse_catscorner", "use_catscannedfood", "obj_catscorner_use_catscannedfood",
       "inv_catscannedfood", {"opn_inhouse", "get_umbrella", "get_kitten", "use_kitten", "get_catscannedfood"},
       {}, {}, {"get_seagull2"}},
      // the street
      {"rm_street", "zz_runawaysstuff", "gzz_street_runawaysstuff", "get_badge", "spr_runawaysstuff_badge", "",
       {"opn_street", "get_hodiary", "get_gun", "get_matches", "get_razor", "use_razorstreet", "get_opener",
        "clk_unravelnote1", "clk_unravelnote2", "clk_unravelnote3"}},
      {"rm_street", "zz_garbagecan", "gzz_street_garbagecan", "get_kitten", "obj_garbagecan_basket", "",
       {"opn_street", "get_catsbasket", "use_catsbasket"}, {}, {}, {"get_amuletcat"}},
      {"rm_street", "zz_shopdoor", "gzz_street_shopdoor", "use_jack", "obj_shopdoor_use_jack", "inv_jack",
       {"opn_street", "get_jack"}},
      {"rm_street", "zz_firehydrant", "gzz_street_firehydrant", "use_valve", "obj_firehydrant_use_valve", "inv_valve",
       {"opn_street", "get_valve", "opn_streetvision", "opn_streetvisionend"}},
      // the shop's register: the hook in the drawer the path puzzle opens
      {"rm_shop", "zz_cashregister", "gzz_shop_cashregister", "get_hook", "spr_cashregister_hook", "",
       {"opn_street", "use_jack", "opn_shop", "get_button1", "get_button2", "get_cashregisterhandle", "use_button1",
        "use_button2", "use_cashregisterhandle", "win_atcashregister"},
       {{"get_hieroglyph"}}},
      {"rm_shop", "zz_cabinet", "gzz_shop_cabinet", "get_wrench", "spr_cabinet_wrench", "",
       {"opn_street", "use_jack", "opn_shop", "get_badge", "use_badge", "clk_badge", "get_brokenfishingrod"}},
      {"rm_shop", "zz_stand", "gzz_shop_stand", "get_catscannedfood", "obj_stand_catscannedfood", "",
       {"opn_street", "use_jack", "opn_shop", "get_amuletcat", "use_amuletcat", "get_opener", "use_opener",
        "get_elephant"},
       {{"use_elephant"}, {"get_flowerhandle"}, {"get_pruners"}}},
      // the pier: the boat's bucket of water comes from the store's chest, which opens after the
      // elephant's long way round; the store's last take and the bushes' come long after the handle
      // and the paper
      {"mg_pier", "zz_oldboat", "gzz_pier_oldboat", "use_bucket", "obj_oldboat_use_bucket", "inv_bucket",
       {"opn_pier", "clk_pierfirst", "opn_store", "get_pruners", "use_prunersboat", "get_bars", "get_fishingrod",
        "use_fishingrod", "get_elephant", "get_bucket"},
       {}, {}, {"get_bucketwithwater"}},
      {"mg_pier", "zz_store", "gzz_pier_store", "get_glovecompartmentkey", "spr_store_glovecompartmentkey", "",
       {"opn_pier", "clk_pierfirst", "opn_store", "get_cashregisterhandle", "use_anchor", "clk_anchor", "get_bucket",
        "use_slingshot2", "get_woodenfigurine", "get_fish", "use_fish"}},
      {"mg_pier", "zz_bushes", "gzz_pier_bushes", "get_gear4", "spr_bushes_gear44", "",
       {"opn_pier", "clk_pierfirst", "opn_store", "get_pruners", "use_prunersbush", "get_mysteriouspaper",
        "get_seal1", "get_seal2", "use_seal1", "use_seal2", "get_gear2", "get_repellentspray", "use_repellentspray",
        "get_pioneerspade"}},
      {"mg_pier", "zz_strangemechanism", "gzz_pier_strangemechanism", "use_gear", "obj_strangemechanism_use_gear44",
       "inv_gear", {"opn_pier", "clk_pierfirst", "opn_store", "get_gear1", "get_gear2", "get_gear3", "get_gear4"}},
      {"mg_pier", "zz_doorhouse", "gzz_pier_doorhouse", "clk_seagull", "obj_doorhouse_clk_seagull", "",
       {"opn_pier", "clk_pierfirst", "opn_store", "get_seagull1", "get_seagull2", "use_seagull"}},
      // the fisherman's house: the lemon lies in the box the dish handle opens, long after the
      // slingshot's way round
      {"rm_fishermanshouse", "zz_table", "gzz_fishermanshouse_table", "get_lemon", "spr_table_lemon", "",
       {"opn_fishermanshouse", "clk_fishermanshousefirst", "get_slingshot", "get_dishhandle", "use_dishhandle",
        "get_fish"}},
      {"rm_fishermanshouse", "zz_picture", "gzz_fishermanshouse_picture", "use_woodenfigurine",
       "obj_picture_use_woodenfigurine", "inv_woodenfigurine",
       {"opn_fishermanshouse", "clk_fishermanshousefirst", "get_berries", "get_woodenfigurine"}},
      {"rm_fishermanshouse", "zz_firstaidkit", "gzz_fishermanshouse_firstaidkit", "get_gear3", "spr_firstaidkit_gear34",
       "",
       {"opn_fishermanshouse", "clk_fishermanshousefirst", "get_amuletcaduceus", "use_amuletcaduceus",
        "get_paperwithhint", "use_paperwithhint", "win_firstaidkit", "get_repellentspray", "get_gear1"}},
  };
  // The table is built at the first call and lives until the program ends, so a reference to it or
  // to one of its rows stays valid while the tests run. Callers share this one table and get no
  // copy.
  return kTable;
}

// Puts the shared close-up test on top of chapter 1's room fixture. It adds nothing of its own,
// but the test macros below need a named type: TEST_P and INSTANTIATE_TEST_SUITE_P find each other
// by this name, so renaming it means changing both.
class Level1CloseUpEnds : public closeup_ends::CloseUpEndTest<Level1RoomTest> {};

// The body runs once for each case. A failure in one close-up is reported under that case's own
// name and does not keep the others from running.
TEST_P(Level1CloseUpEnds, WaitsForEveryOtherStepOfItsCloseUp) {
  // Steps common to every row, kept here so that the rows list only what their own room and
  // close-up need. A step that just some close-ups rely on belongs in their rows, since whatever
  // stands here counts for all of them.
  std::vector<std::string> base = {"beg_level1", "tutor_enable"};
  // Both ends are included and the numbers are not padded: the loop adds tutor_1 to tutor_18,
  // which makes twenty steps with the two above.
  for (int n = 1; n <= 18; ++n) base.push_back("tutor_" + std::to_string(n));
  // Only the common steps are passed; the row reaches the inherited code as the test's parameter.
  Run(base);
}

// The cases are worked out when the tests are registered, before the first fixture exists, so
// Table and Cases can use nothing that SetUp prepares. The first argument becomes the front of the
// full test name, Level1/Level1CloseUpEnds, which a test filter has to match.
INSTANTIATE_TEST_SUITE_P(Level1, Level1CloseUpEnds, ::testing::ValuesIn(closeup_ends::Cases(Table())),
                         [](const ::testing::TestParamInfo<closeup_ends::Case>& c) {
                           // GoogleTest wants these names unique within the suite and made of
                           // letters, digits and underscores only. The room and the close-up are
                           // not enough to tell cases apart: the lantern has two rows with the
                           // same room, close-up and gate, which differ in the closing step,
                           // get_razor in one and get_button2 in the other.
                           return closeup_ends::CaseName(c.param);
                         });

}  // namespace
}  // namespace level1_test
