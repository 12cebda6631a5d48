// The chapter's progress order (the hint order and the replay order) against what the rooms let
// happen: each step after the steps that make it possible, so that the hint never points at what
// cannot be done yet and a replay rebuilds every room in an order it can be played in.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/game/level1/level1_fixture.h"

namespace level1_test {
namespace {

using game::level1;
using Chain = std::vector<std::string>;

long At(const std::string& e) {
  const auto& names = level1::ProgressNames();
  return std::find(names.begin(), names.end(), e) - names.begin();
}
const long kNone = static_cast<long>(level1::ProgressNames().size());

void ExpectInOrder(const Chain& chain) {
  for (size_t i = 0; i < chain.size(); ++i) ASSERT_LT(At(chain[i]), kNone) << chain[i] << " is not listed";
  for (size_t i = 1; i < chain.size(); ++i)
    EXPECT_LT(At(chain[i - 1]), At(chain[i])) << chain[i - 1] << " before " << chain[i];
}

// What a room's objects wait for: an object takes input, shows or can be reached only once the
// earlier step of each chain is done.
TEST(Level1Order, EachStepComesAfterWhatMakesItPossible) {
  const std::vector<Chain> kChains = {
      // the square: the car, the trunk, the mail machine, the showcase and the statue
      {"use_medallionheart", "clk_medallionheart", "get_amuletcaduceus"},
      {"get_glovecompartmentkey", "use_glovecompartmentkey", "clk_compartmentbutton", "get_amuletcaduceus"},
      {"get_carkey", "get_amuletcaduceus"},
      {"get_cosmeticsbag", "get_amuletcaduceus"},
      {"get_strawberry", "get_amuletcaduceus"},
      {"get_carkey", "use_carkey", "clk_carkey", "win_trunk", "use_metalworkingsaw"},
      {"opn_cartrunk", "use_carkey"},
      {"clk_carkey", "clk_openrucksack", "win_trunk"},
      {"get_knife", "use_metalworkingsaw"},
      {"get_coins", "use_coins", "get_clip", "use_clip", "get_diamondring", "use_diamondring", "clk_oldlamp"},
      {"get_clip", "get_jack"},
      {"opn_showcase", "clk_oldlamp"},
      {"clk_suit", "use_amulethouse", "get_jack"},
      {"clk_suit", "use_amulettree", "get_jack"},
      {"use_diamondring", "use_lamp", "opn_dollshop", "win_dollshop", "get_spoke"},
      {"win_dollshop", "get_fishingline"},
      {"use_tongs", "get_mosaic"},
      {"get_wire", "use_wire", "clk_unravelstatuenote", "get_gatekey", "use_gatekey", "clk_gatekey"},
      {"clk_openstatuedoor", "use_wire"},
      {"clk_unravelstatuenote", "get_button1"},
      {"get_mosaic", "clk_unravelstatuenote"},
      // the courtyard
      {"clk_lantern", "get_lamp"},
      {"use_knife", "get_medallionheart"},
      {"use_knife", "get_coins"},
      {"get_hieroglyph", "use_hieroglyph", "get_button2"},
      {"use_hieroglyph", "get_razor"},
      {"use_gardengnome", "get_screwdriver", "clk_putgnomeback"},
      {"get_screwdriver", "use_wrench"},
      {"get_wrench", "use_wrench", "get_valve"},
      {"use_spoke", "clk_flowerpot1", "clk_flowerpot2", "clk_flowerpot3", "use_housekey", "clk_housekey"},
      // the house: the fireplace, the coffee table, the armchair (the spring lies under the cut
      // cloth) and the cat's corner
      {"use_bucketwithwater", "get_seal2", "get_dishhandle"},
      {"clk_cameravideo", "get_camera", "use_mosaic", "win_coffeetable", "get_battery"},
      {"get_mosaic", "use_mosaic"},
      {"use_screwdriver", "get_battery"},
      {"win_coffeetable", "get_battery"},
      {"get_gnomeshead", "get_battery"},
      {"clk_armchaircover", "use_razorhouse", "get_spring", "get_seal1"},
      {"clk_armchairnote", "get_holeybasket"},
      {"use_flowerhandle", "get_seagull1"},
      {"use_kitten", "get_seagull2"},
      {"use_catscannedfood", "get_seagull2"},
      // the street: the rucksack, the garbage can, the tree and the hydrant
      {"opn_street", "get_hodiary", "get_gun", "use_razorstreet", "get_opener"},
      {"get_hodiary", "get_matches", "use_razorstreet", "clk_unravelnote1", "clk_unravelnote2", "clk_unravelnote3",
       "get_badge"},
      {"get_hodiary", "win_balcony", "use_amulethouse"},
      {"get_catsbasket", "use_catsbasket", "get_kitten", "get_amuletcat", "use_amuletcat"},
      {"get_kitten", "use_kitten"},
      {"get_umbrella", "use_umbrella", "get_amulettree", "use_amulettree"},
      {"get_valve", "opn_streetvision", "opn_streetvisionend", "use_valve"},
      // the shop: the register, the cabinet and the stand
      {"get_hieroglyph", "use_button2"},
      {"use_button1", "win_atcashregister", "get_hook"},
      {"use_button2", "win_atcashregister"},
      {"use_cashregisterhandle", "win_atcashregister"},
      {"get_hieroglyph", "get_hook"},
      {"use_badge", "clk_badge", "get_wrench"},
      {"clk_badge", "get_brokenfishingrod"},
      {"use_amuletcat", "use_opener", "get_catscannedfood", "use_catscannedfood"},
      {"get_elephant", "use_elephant", "get_catscannedfood"},
      {"get_flowerhandle", "get_catscannedfood"},
      {"get_pruners", "get_catscannedfood"},
      // the pier: the boat, the store, the bushes (gear 2 lies in the sealed chest), the door
      // and the strange mechanism
      {"opn_pier", "clk_pierfirst", "opn_store", "get_cashregisterhandle"},
      {"get_fishingrod", "use_fishingrod", "get_elephant"},
      {"use_prunersboat", "get_bars"},
      {"get_bucket", "use_bucket", "get_bucketwithwater", "use_bucketwithwater"},
      {"get_fish", "use_fish", "get_glovecompartmentkey"},
      {"win_inpicture", "use_anchor", "clk_anchor", "get_bucket"},
      {"use_slingshot2", "get_woodenfigurine"},
      {"use_prunersbush", "use_seal1", "get_gear2"},
      {"use_prunersbush", "use_seal2", "get_gear2"},
      {"use_repellentspray", "get_pioneerspade", "get_gear4"},
      {"get_seagull1", "use_seagull", "clk_seagull"},
      {"get_seagull2", "use_seagull"},
      {"get_gear1", "use_gear", "win_mechanism"},
      {"get_gear2", "use_gear"},
      {"get_gear3", "use_gear"},
      {"get_gear4", "use_gear"},
      // the fisherman's house: the first-aid kit, the table and the picture
      {"get_amuletcaduceus", "use_amuletcaduceus", "use_paperwithhint", "win_firstaidkit", "get_repellentspray"},
      {"win_firstaidkit", "get_gear1"},
      {"win_firstaidkit", "get_gear3"},
      {"get_berries", "use_woodenfigurine", "win_inpicture"},
      {"get_woodenfigurine", "use_woodenfigurine"},
      // the complex items
      {"get_cosmeticsbag", "use_clip"},
      {"get_brokengnome", "use_gnomeshead", "get_gardengnome", "use_gardengnome"},
      {"use_strawberry", "get_gardengnome"},
      {"get_camera", "use_battery", "get_wire"},
      {"get_holeybasket", "use_bars", "get_catsbasket"},
      {"get_bars", "use_bars"},
      {"get_brokenfishingrod", "use_fishingline", "use_hook", "get_fishingrod"},
      {"get_hook", "use_hook"},
      {"get_slingshot", "use_berries", "get_slingshot2", "use_slingshot2"},
      {"get_mysteriouspaper", "use_lemon", "get_paperwithhint", "use_paperwithhint"},
  };
  for (const Chain& chain : kChains) ExpectInOrder(chain);

  // Steps that must come before the later of two or more takes that empty a place for good.
  struct BeforeLast {
    Chain steps, last_of;
  };
  const std::vector<BeforeLast> kBeforeLast = {
      {{"get_mosaic", "use_tongs", "clk_openstatuedoor", "use_wire", "clk_unravelstatuenote"},
       {"get_gatekey", "get_button1"}},
      {{"get_brokengnome", "use_razorhouse"}, {"get_spring", "get_seal1", "get_holeybasket", "get_seagull1"}},
      {{"clk_lantern", "get_lamp", "use_knife", "get_medallionheart", "get_coins"}, {"get_button2", "get_razor"}},
      {{"get_slingshot", "use_dishhandle"}, {"get_fish", "get_lemon"}},
      {{"use_coins", "get_clip", "clk_suit", "use_amulethouse", "use_amulettree"}, {"get_jack"}},
      {{"get_umbrella"}, {"use_kitten", "use_catscannedfood"}},
  };
  for (const BeforeLast& c : kBeforeLast) {
    long last = -1;
    for (const std::string& e : c.last_of) last = std::max(last, At(e));
    ASSERT_LT(last, kNone);
    for (const std::string& e : c.steps) EXPECT_LT(At(e), last) << e << " before the last of " << c.last_of.front();
  }

  // Takes that come with the step before them: the amulet lies in the kitten's basket, and the
  // seagull half drops when the cats eat, which needs both the kitten and the food.
  EXPECT_EQ(At("get_amuletcat"), At("get_kitten") + 1);
  EXPECT_EQ(At("get_seagull2"), std::max(At("use_kitten"), At("use_catscannedfood")) + 1);
}

// A room's steps come after the step that opens the way into it and after its first visit.
TEST_F(Level1Test, EveryRoomsStepsComeAfterTheWayIn) {
  Enter();
  const std::map<std::string, Chain> kWayIn = {
      {"rm_square", {"beg_level1", "clk_squarefirst"}},
      {"rm_courtyard", {"use_metalworkingsaw", "opn_courtyard"}},
      {"rm_inhouse", {"clk_housekey", "opn_inhouse"}},
      {"rm_street", {"clk_gatekey", "opn_street"}},
      {"rm_shop", {"use_jack", "opn_shop"}},
      {"mg_pier", {"use_valve", "opn_pier", "clk_pierfirst"}},
      {"rm_fishermanshouse", {"clk_seagull", "opn_fishermanshouse", "clk_fishermanshousefirst"}},
  };
  for (const auto& [room, way] : kWayIn) {
    ExpectInOrder(way);
    for (const auto& [element, record] : G().hint) {
      if (record.room != room) continue;
      EXPECT_LT(At(way.back()), At(element)) << element << " in " << room;
    }
  }
}

// The hint inside a close-up offers only a step that can be played there now: a step whose object
// waits for another step is listed after it, or blocked by it when that step is played elsewhere.
TEST_F(Level1Test, CloseUpHintWaitsForTheStepThatBringsOutItsObject) {
  Enter();
  struct Case {
    std::string zz;
    std::vector<std::string> done;
    std::string hint;  // "" for none
  };
  const std::vector<Case> kCases = {
      {"zz_oldboat", {"get_pruners", "use_prunersboat", "get_bars"}, ""},
      {"zz_oldboat", {"get_pruners", "use_prunersboat", "get_bars", "get_fishingrod"}, "use_fishingrod"},
      {"zz_oldboat", {"get_pruners", "use_prunersboat", "get_bars", "use_fishingrod"}, "get_elephant"},
      {"zz_store", {"get_cashregisterhandle"}, ""},
      {"zz_store", {"get_cashregisterhandle", "get_fish"}, "use_fish"},
      {"zz_store", {"get_cashregisterhandle", "use_slingshot2"}, "get_woodenfigurine"},
      {"zz_garbagecan", {}, ""},
      {"zz_garbagecan", {"get_catsbasket"}, "use_catsbasket"},
      {"zz_stand", {"get_flowerhandle", "get_pruners", "use_amuletcat", "get_opener"}, "use_opener"},
      {"zz_stand", {"get_flowerhandle", "get_pruners", "use_amuletcat", "use_opener"}, ""},
      {"zz_housedoor", {}, ""},
      {"zz_housedoor", {"use_spoke"}, "clk_flowerpot1"},
  };
  for (const Case& c : kCases) {
    for (const std::string& e : level1::ProgressNames()) Std()[e]["done"] = 0;
    for (const std::string& e : c.done) Std()[e]["done"] = 1;
    EXPECT_EQ(Impl().FindCurrentHintPlace(c.zz).value_or(""), c.hint) << c.zz << " after " << c.done.size() << " steps";
  }
}

}  // namespace
}  // namespace level1_test
