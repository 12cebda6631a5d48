// The chapter's tables: modules, dialog figures with items (none), progress order, map rows,
// close-up end points and the hint search's exception lists.
#include "game/levels/level1/level1.h"

namespace game {

const std::vector<std::string>& level1::RoomNames() {
  static const std::vector<std::string> kRooms = {
      "rm_square",    "ho_trunk",           "mg_dollshop", "rm_courtyard",      "rm_inhouse",
      "rm_street",    "ho_balcony",         "rm_shop",     "mg_atcashregister", "mg_pier",
      "mg_mechanism", "rm_fishermanshouse", "ho_inpicture"};
  return kRooms;
}

const std::vector<std::string>& level1::DialogWithItems() {
  static const std::vector<std::string> kNone;
  return kNone;
}

// The hint order and the replay order: place by place in the order the player can act, each take
// before the uses of its item, a complex item before its product, and a step that changes an
// object before the step that deletes it.
const std::vector<std::string>& level1::ProgressNames() {
  static const std::vector<std::string> kNames = {
      // the chapter's start and its tutorials
      "beg_level1",
      "tutor_enable",
      "tutor_1",
      "tutor_2",
      "tutor_3",
      "tutor_4",
      "tutor_5",
      "tutor_6",
      "tutor_7",
      "tutor_8",
      "tutor_9",
      "tutor_10",
      "tutor_11",
      "tutor_12",
      "tutor_13",
      "tutor_14",
      "tutor_15",
      "tutor_16",
      "tutor_17",
      "tutor_18",
      // the square
      "clk_squarefirst",
      "get_cosmeticsbag",
      "get_strawberry",
      "opn_showcase",
      "clk_suit",
      "get_knife",
      // the square's car and trunk, and the statue's mosaic
      "get_carkey",
      "opn_cartrunk",
      "use_carkey",
      "clk_carkey",
      "clk_openrucksack",
      "win_trunk",
      "use_metalworkingsaw",
      "use_tongs",
      "get_mosaic",
      // the courtyard
      "opn_courtyard",
      "opn_maptutor",
      "opn_lantern",
      "clk_lantern",
      "opn_lanternend",
      "get_lamp",
      "use_knife",
      "get_medallionheart",
      "get_coins",
      // the square's mail machine, showcase and puppet theatre, the car's medallion
      "use_coins",
      "get_clip",
      "get_newspaper",
      "use_clip",
      "get_diamondring",
      "use_diamondring",
      "clk_oldlamp",
      "use_lamp",
      "opn_dollshop",
      "win_dollshop",
      "get_spoke",
      "get_fishingline",
      "use_medallionheart",
      "clk_medallionheart",
      // the courtyard's flowerpots and the house key
      "use_spoke",
      "clk_flowerpot1",
      "clk_flowerpot2",
      "clk_flowerpot3",
      "use_housekey",
      "clk_housekey",
      "opn_housedoor",
      // the house and the camera
      "opn_inhouse",
      "clk_cameravideo",
      "get_camera",
      "get_gnomeshead",
      "get_brokengnome",
      "use_gnomeshead",
      "use_strawberry",
      "get_gardengnome",
      // the house's armchair and cat's corner
      "clk_armchaircover",
      "clk_armchairnote",
      "get_holeybasket",
      "get_umbrella",
      // the courtyard's gnome
      "use_gardengnome",
      "get_screwdriver",
      "clk_putgnomeback",
      // the house's coffee table, closed by its battery, and the camera's battery
      "use_screwdriver",
      "use_mosaic",
      "win_coffeetable",
      "get_battery",
      "clk_battery",
      "clk_batteryout",
      "use_battery",
      "get_wire",
      // the square's statue and its gate to the street
      "clk_openstatuedoor",
      "use_wire",
      "clk_unravelstatuenote",
      "get_gatekey",
      "get_button1",
      "use_gatekey",
      "clk_gatekey",
      // the street, the balcony diary and the mail machine's amulets
      "opn_street",
      "get_hodiary",
      "get_gun",
      "get_matches",
      "opn_balcony",
      "win_balcony",
      "use_amulethouse",
      "use_umbrella",
      "get_amulettree",
      "use_amulettree",
      "get_jack",
      "use_jack",
      // the shop, the courtyard's hieroglyph and the razor's two cuts
      "opn_shop",
      "get_pruners",
      "get_hieroglyph",
      "use_hieroglyph",
      "get_button2",
      "get_razor",
      "use_razorhouse",
      "get_flowerhandle",
      "use_flowerhandle",
      "get_seagull1",
      "use_razorstreet",
      "get_opener",
      "clk_unravelnote1",
      "clk_unravelnote2",
      "clk_unravelnote3",
      "get_badge",
      "get_spring",
      "get_seal1",
      // the shop's cabinet and the street's water vision
      "use_badge",
      "clk_badge",
      "get_brokenfishingrod",
      "get_wrench",
      "use_wrench",
      "get_valve",
      "opn_firehydrant",
      "opn_streetvision",
      "opn_streetvisionend",
      "use_valve",
      // the pier
      "opn_pier",
      "clk_pierfirst",
      "opn_store",
      "get_cashregisterhandle",
      "use_prunersboat",
      "use_prunersbush",
      "get_bars",
      "get_mysteriouspaper",
      "use_seal1",
      // the shop's cash register and the complex items
      "use_button1",
      "use_button2",
      "use_cashregisterhandle",
      "win_atcashregister",
      "get_hook",
      "use_fishingline",
      "use_hook",
      "get_fishingrod",
      "use_bars",
      "get_catsbasket",
      // the kitten, the shop's stand, the boat's elephant and the cats
      "use_catsbasket",
      "get_kitten",
      "get_amuletcat",
      "use_amuletcat",
      "use_kitten",
      "use_opener",
      "use_fishingrod",
      "get_elephant",
      "use_elephant",
      "get_catscannedfood",
      "use_catscannedfood",
      "get_seagull2",
      // the pier's door
      "use_seagull",
      "clk_seagull",
      // the fisherman's house
      "opn_fishermanshouse",
      "clk_fishermanshousefirst",
      "get_slingshot",
      "get_fish",
      "get_berries",
      "use_berries",
      "get_slingshot2",
      "use_slingshot2",
      // the picture scene
      "get_woodenfigurine",
      "use_woodenfigurine",
      "use_homill",
      "use_hostorm",
      "use_hoknight",
      "use_hobow",
      "use_hobat",
      "use_hobird",
      "use_honecklace",
      "use_hohilt",
      "use_hodeer",
      "use_howing",
      "use_hoscissors",
      "use_honumber",
      "win_inpicture",
      // the store's chest, the house's fire and the sealed chest
      "use_anchor",
      "clk_anchor",
      "get_bucket",
      "use_bucket",
      "get_bucketwithwater",
      "use_bucketwithwater",
      "get_seal2",
      "get_dishhandle",
      "use_seal2",
      "get_gear2",
      // the fisherman's table, the glove compartment and the first-aid kit
      "use_dishhandle",
      "get_lemon",
      "use_lemon",
      "get_paperwithhint",
      "use_fish",
      "get_glovecompartmentkey",
      "use_glovecompartmentkey",
      "clk_compartmentbutton",
      "get_amuletcaduceus",
      "use_amuletcaduceus",
      "use_paperwithhint",
      "win_firstaidkit",
      "get_repellentspray",
      "get_gear1",
      "get_gear3",
      // the bushes and the mechanism
      "use_repellentspray",
      "get_pioneerspade",
      "get_gear4",
      "win_pier",
      "use_gear",
      "win_mechanism",
  };
  return kNames;
}

const std::map<std::string, std::array<int, 5>>& level1::MapRooms() {
  // open, all tasks done, tasks left, blocked, collectables; the pier's 99 is never counted down.
  static const std::map<std::string, std::array<int, 5>> kRows = {
      {"rm_square", {1, 0, 1, 0, 4}},         {"rm_courtyard", {0, 0, 2, 0, 2}}, {"rm_inhouse", {0, 0, 2, 0, 3}},
      {"rm_street", {0, 0, 2, 0, 1}},         {"rm_shop", {0, 0, 1, 0, 2}},      {"mg_pier", {0, 0, 99, 0, 2}},
      {"rm_fishermanshouse", {0, 0, 3, 0, 4}}};
  return kRows;
}

const std::map<std::string, rt::Vec2>& level1::ZzEndPos() {
  static const std::map<std::string, rt::Vec2> kEnds = {// square
                                                        {"zz_car", {550, 384}},
                                                        {"zz_mailmachine", {370, 320}},
                                                        {"zz_showcase", {650, 320}},
                                                        {"zz_statuepieces", {310, 320}},
                                                        {"zz_gate", {512, 330}},
                                                        {"zz_squaregates", {325, 285}},
                                                        {"zz_cartrunk", {714, 380}},
                                                        // courtyard
                                                        {"zz_lantern", {320, 320}},
                                                        {"zz_gardengnomes", {640, 330}},
                                                        {"zz_housedoor", {512, 320}},
                                                        {"zz_flowerpot", {400, 320}},
                                                        // house
                                                        {"zz_fireplace", {435, 370}},
                                                        {"zz_coffeetable", {320, 320}},
                                                        {"zz_armchair", {640, 330}},
                                                        {"zz_catscorner", {580, 335}},
                                                        // street
                                                        {"zz_runawaysstuff", {465, 384}},
                                                        {"zz_garbagecan", {640, 360}},
                                                        {"zz_shopdoor", {565, 335}},
                                                        {"zz_firehydrant", {330, 320}},
                                                        // pier
                                                        {"zz_oldboat", {320, 320}},
                                                        {"zz_store", {512, 340}},
                                                        {"zz_bushes", {600, 380}},
                                                        {"zz_doorhouse", {690, 320}},
                                                        {"zz_strangemechanism", {310, 320}},
                                                        // shop
                                                        {"zz_cashregister", {620, 340}},
                                                        {"zz_stand", {512, 340}},
                                                        {"zz_cabinet", {310, 320}},
                                                        // fisherman's house
                                                        {"zz_firstaidkit", {620, 320}},
                                                        {"zz_table", {512, 360}},
                                                        {"zz_picture", {310, 320}}};
  return kEnds;
}

const std::vector<std::pair<std::string, std::string>>& level1::ProgressBlockedUse() {
  // The fishing rod takes its hook only once the line is in, the showcase's lamp only once the old
  // one is out; the stand's lid opens once the cat amulet is in, the first-aid kit's code pad once
  // the caduceus is. Two steps wait for a step played
  // outside their close-up: the store's figurine hangs on the pier's rope until the slingshot
  // knocks it down, and the dirt at the house door lies there only once the spoke has felled the
  // flowerpot.
  static const std::vector<std::pair<std::string, std::string>> kBlocked = {
      {"use_hook", "use_fishingline"}, {"get_woodenfigurine", "use_slingshot2"},
      {"clk_flowerpot1", "use_spoke"}, {"use_lamp", "clk_oldlamp"},
      {"use_opener", "use_amuletcat"}, {"use_paperwithhint", "use_amuletcaduceus"}};
  return kBlocked;
}

const std::vector<std::pair<std::string, std::string>>& level1::ProgressMultyUse() {
  // Uses whose item comes from no take of the same name: the step after which the player holds it.
  static const std::vector<std::pair<std::string, std::string>> kPartners = {{"use_amulethouse", "win_balcony"},
                                                                             {"use_anchor", "win_inpicture"},
                                                                             {"use_hobat", "use_woodenfigurine"},
                                                                             {"use_hobird", "use_woodenfigurine"},
                                                                             {"use_hobow", "use_woodenfigurine"},
                                                                             {"use_hodeer", "use_woodenfigurine"},
                                                                             {"use_hohilt", "use_woodenfigurine"},
                                                                             {"use_hoknight", "use_woodenfigurine"},
                                                                             {"use_homill", "use_woodenfigurine"},
                                                                             {"use_honecklace", "use_woodenfigurine"},
                                                                             {"use_honumber", "use_woodenfigurine"},
                                                                             {"use_hoscissors", "use_woodenfigurine"},
                                                                             {"use_hostorm", "use_woodenfigurine"},
                                                                             {"use_housekey", "clk_flowerpot3"},
                                                                             {"use_howing", "use_woodenfigurine"},
                                                                             {"use_metalworkingsaw", "win_trunk"},
                                                                             {"use_prunersboat", "get_pruners"},
                                                                             {"use_prunersbush", "get_pruners"},
                                                                             {"use_razorhouse", "get_razor"},
                                                                             {"use_razorstreet", "get_razor"},
                                                                             {"use_tongs", "get_knife"}};
  return kPartners;
}

const std::vector<std::pair<std::string, int>>& level1::ProgressMultyObj() {
  static const std::vector<std::pair<std::string, int>> kParts = {{"use_gear", 4}, {"use_seagull", 2}};
  return kParts;
}

}  // namespace game
