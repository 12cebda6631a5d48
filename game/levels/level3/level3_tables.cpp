// The chapter's tables: modules, dialog figures with items, progress order, map rows, close-up
// end points and the hint search's exception lists.
#include "game/levels/level3/level3.h"

namespace game {

// The eight rm_ names here are exactly the keys of MapRooms, while the four mg_ and three ho_
// modules have no row there. kStartRoom and kEndRoom of the class both appear in this list, so
// renaming a room means changing it here, in MapRooms and, for those two, in the class constants.
// Each mg_ and ho_ module also has a win step in ProgressNames under the same stem: mg_disguise
// goes with win_disguise, ho_lvl3door with win_lvl3door.
const std::vector<std::string>& level3::RoomNames() {
  // A function-local static is built once, on the first call, and lives until the program ends, so
  // the reference handed out stays valid and later calls cost nothing. The same pattern holds for
  // the other tables below. Adjacent string literals join in C++, so a dropped comma in such a
  // list compiles and silently turns two names into one long name.
  static const std::vector<std::string> kRooms = {
      "rm_wingswishstreet", "rm_agonianhome", "rm_infrontoftower", "rm_vitalitytower", "rm_kingsroad",
      "rm_sourceoflife",    "rm_throneroom",  "rm_advisorsoffice", "mg_throughguards", "mg_disguise",
      "mg_makepotion",      "mg_finale",      "ho_lvl3door",       "ho_fight",         "ho_introubledwater"};
  return kRooms;
}

// The names are scene object ids that carry their room inside them: the first figure belongs to
// the start street, the second to the throne room. They are matched as plain strings, so an id has
// to be spelled here just as the object is named in its room.
const std::vector<std::string>& level3::DialogWithItems() {
  // Two figures make up the whole list. Their ids follow the form obj, room stem, dialog, figure,
  // where the room stem is the module name from RoomNames without its rm_ prefix.
  static const std::vector<std::string> kFigures = {"obj_wingswishstreet_dialog_ruby1",
                                                    "obj_throneroom_dialog_thorvald"};
  return kFigures;
}

// The hint order and the replay order follow the story along the town and then the castle: each
// take before the uses of its item, a complex item's steps as soon as what they need is held, a
// room's opening before its steps, every map block after the openings it closes and before the
// step that opens it again, and the global task's steps in their order.
const std::vector<std::string>& level3::ProgressNames() {
  // Position is data here: moving a line changes the order, not just the layout. A worked stretch
  // is the rope: get_bedsheets, then clk_tiesheets1 to clk_tiesheets4, then get_tiedbedsheets, and
  // use_tiedbedsheets only after use_glasscutter, which ProgressBlockedUse names as its condition.
  // The prefixes tell the kind of step, and a get_ and use_ pair with the same stem belongs to one
  // item. Where the stems differ, ProgressMultyUse or ProgressMultyObj has to supply the link. No
  // name occurs twice, so a name identifies one position.
  static const std::vector<std::string> kNames = {"beg_level3",
                                                  "clk_wingswishstreetfirst",
                                                  "get_picturefragment1",
                                                  "get_grindingstone",
                                                  "use_boxwrench",
                                                  "get_crowbar",
                                                  "tutor_24",
                                                  "tutor_25",
                                                  "tutor_26",
                                                  "use_crowbar",
                                                  "get_ironpipes",
                                                  "use_ironpipes",
                                                  "win_lvl3door",
                                                  "opn_agonianhome",
                                                  "clk_cornucopiaclick1",
                                                  "clk_cornucopiaclick2",
                                                  "clk_cornucopiaclick3",
                                                  "clk_cornucopiaclick4",
                                                  "get_cornucopia",
                                                  "get_wedge",
                                                  "get_mask",
                                                  "clk_removemaskfromstick",
                                                  "get_lvl3stick1",
                                                  "use_lvl3stick1",
                                                  "get_lvl3stick2",
                                                  "get_cabinetkey",
                                                  "use_lvl3medal",
                                                  "get_paperknife",
                                                  "use_grindingstone",
                                                  "get_sharpknife",
                                                  "use_sharpknifestatue",
                                                  "get_spideramulet1",
                                                  "use_sharpknifemask",
                                                  "use_cornucopia",
                                                  "use_lvl3necklace",
                                                  "win_statueundercover",
                                                  "get_oldglasscutter",
                                                  "clk_diamond",
                                                  "get_diamond",
                                                  "use_diamond",
                                                  "get_glasscutter",
                                                  "use_cabinetkey",
                                                  "get_bedsheets",
                                                  "clk_tiesheets1",
                                                  "clk_tiesheets2",
                                                  "clk_tiesheets3",
                                                  "clk_tiesheets4",
                                                  "get_tiedbedsheets",
                                                  "use_glasscutter",
                                                  "get_lvl3stone",
                                                  "use_tiedbedsheets",
                                                  "win_throughguards",
                                                  "opn_infrontoftower",
                                                  "get_dragonflyamulet",
                                                  "get_lvl3wire",
                                                  "use_lvl3wire",
                                                  "use_wedge",
                                                  "use_lvl3stone",
                                                  "get_lvl3hook",
                                                  "use_lvl3hook",
                                                  "get_stickwithhook",
                                                  "get_lvl3nippers",
                                                  "use_stickwithhook",
                                                  "use_lvl3nipperstree",
                                                  "clk_removejunk1",
                                                  "clk_removejunk2",
                                                  "clk_removejunk3",
                                                  "clk_removejunk4",
                                                  "get_basreliefpart",
                                                  "use_basreliefpart",
                                                  "get_phoenixfigurine",
                                                  "get_lvl3chest",
                                                  "use_spideramulet1",
                                                  "use_dragonflyamulet",
                                                  "use_phoenixfigurine",
                                                  "opn_vitalitytower",
                                                  "use_lvl3nippersprince",
                                                  "get_spideramulet2",
                                                  "use_spideramulet2",
                                                  "win_lvl3chest",
                                                  "get_beautybag",
                                                  "get_supervisorsbadge",
                                                  "get_supervisorsphoto",
                                                  "use_supervisorsphoto",
                                                  "use_beautybag",
                                                  "use_supervisorsbadge",
                                                  "win_disguise",
                                                  "opn_vitalitytowerindisguise",
                                                  "get_nuts",
                                                  "use_nuts",
                                                  "opn_kingsroad",
                                                  "get_jar",
                                                  "get_tape",
                                                  "use_tape",
                                                  "get_jarontape",
                                                  "use_jarontape",
                                                  "get_jarwithwater",
                                                  "get_iteminrivermud",
                                                  "use_jarwithwater",
                                                  "get_crownamulet1",
                                                  "get_silverspoon",
                                                  "use_silverspoon",
                                                  "get_hairpin",
                                                  "get_sundisk",
                                                  "use_sundisk",
                                                  "win_stonestatue",
                                                  "get_shield",
                                                  "get_indianclub",
                                                  "use_indianclub",
                                                  "clk_clearway1",
                                                  "clk_clearway2",
                                                  "use_hairpin",
                                                  "win_smalltable",
                                                  "get_lvl3lense",
                                                  "opn_sourceoflife",
                                                  "win_fight",
                                                  "clk_lvl3lense",
                                                  "use_lvl3lense",
                                                  "use_crownamulet1",
                                                  "get_picturefragment2",
                                                  "get_mysteryglasses",
                                                  "use_mysteryglasses",
                                                  "clk_removebushes1",
                                                  "clk_removebushes2",
                                                  "get_crownamulet2",
                                                  "use_crownamulet2",
                                                  "clk_crownamulets",
                                                  "get_bagofchemicals",
                                                  "get_pliers",
                                                  "get_silverpollen",
                                                  "opn_throneroom",
                                                  "clk_bunchofkeys",
                                                  "get_bunchofkeys",
                                                  "use_bunchofkeys",
                                                  "get_clubsamulet",
                                                  "use_clubsamulet",
                                                  "use_pliers",
                                                  "get_potioningredients",
                                                  "opn_advisorsoffice",
                                                  "get_goldeneagle1",
                                                  "use_shield",
                                                  "use_potioningredients",
                                                  "get_rubbergloves",
                                                  "get_neonlamp",
                                                  "use_rubbergloves",
                                                  "use_neonlamp",
                                                  "win_introubledwater",
                                                  "clk_shards",
                                                  "get_goldeneagle2",
                                                  "clk_shards2",
                                                  "get_magiccapsule",
                                                  "use_goldeneagle1",
                                                  "use_goldeneagle2",
                                                  "get_lvl3star",
                                                  "get_mourningflower",
                                                  "use_lvl3star",
                                                  "get_kingcup",
                                                  "use_kingcup",
                                                  "get_stardust",
                                                  "get_picturefragment3",
                                                  "get_moonsickle",
                                                  "use_moonsickle1",
                                                  "use_moonsickle2",
                                                  "get_moonflower2",
                                                  "get_picturefragment4",
                                                  "use_picturefragment",
                                                  "clk_lvl3cabinetnote",
                                                  "get_mechanichorse",
                                                  "use_moonsickle3",
                                                  "use_moonsickle4",
                                                  "get_moonflower1",
                                                  "get_moonflower3",
                                                  "get_moonflower4",
                                                  "opn_throneroomaftermechanichorse",
                                                  "get_code",
                                                  "use_mechanichorse",
                                                  "get_thorvaldskey",
                                                  "use_thorvaldskey",
                                                  "use_code",
                                                  "use_mourningflower",
                                                  "use_stardust",
                                                  "use_moonflower",
                                                  "use_silverpollen",
                                                  "get_potionrecipe",
                                                  "use_potionrecipe",
                                                  "use_magiccapsule",
                                                  "get_fineamulet",
                                                  "use_fineamulet",
                                                  "get_fishdevicecharge",
                                                  "use_fishdevicecharge",
                                                  "get_chargedfishdevice",
                                                  "win_makepotion",
                                                  "get_purifyingpotion",
                                                  "use_purifyingpotion",
                                                  "get_livingwatercapsule",
                                                  "opn_vitalitytowercapsule",
                                                  "win_finale",
                                                  "use_livingwatercapsule"};
  // The first entry is beg_level3, which ProgressMultyUse also takes as the moment the starting
  // items are held, and the last is use_livingwatercapsule. A step added in between has to land
  // after everything it depends on. Each pair in ProgressBlockedUse currently agrees with this
  // list: the condition stands earlier than the step it blocks, as with win_disguise before
  // opn_vitalitytowerindisguise. Moving a step past its condition would make the two tables
  // contradict each other.
  return kNames;
}

// There is one row of five numbers for each rm_ module, and none for the mini-games and
// hidden-object scenes. The std::array type fixes the row width: a sixth number does not compile,
// but a row with fewer numbers does, and its tail is filled with zeros. A lookup has to use the
// full module name with its rm_ prefix.
const std::map<std::string, std::array<int, 5>>& level3::MapRooms() {
  // In the present rows the second and fourth numbers are 0 throughout, the start street alone has
  // 1 in the first place, and the vitality tower alone has 99 in the third. A std::map keeps its
  // keys sorted, so walking over it gives the rooms alphabetically, starting with
  // rm_advisorsoffice, and not in the order written here or in RoomNames.
  static const std::map<std::string, std::array<int, 5>> kRows = {
      {"rm_wingswishstreet", {1, 0, 2, 0, 2}}, {"rm_agonianhome", {0, 0, 2, 0, 3}},
      {"rm_infrontoftower", {0, 0, 2, 0, 2}},  {"rm_vitalitytower", {0, 0, 99, 0, 3}},
      {"rm_kingsroad", {0, 0, 1, 0, 1}},       {"rm_sourceoflife", {0, 0, 1, 0, 4}},
      {"rm_throneroom", {0, 0, 1, 0, 3}},      {"rm_advisorsoffice", {0, 0, 1, 0, 1}}};
  return kRows;
}

// Each close-up name maps to one point, and the names are grouped by the room they belong to. The
// room is not part of the key, so close-up names have to be unique across the whole chapter. The
// shared lvl3 stem, as in zz_lvl3window, does not mark a room: such names occur in the town house,
// before the tower, in the throne room and in the office.
const std::map<std::string, rt::Vec2>& level3::ZzEndPos() {
  // The 25 points lie between x 310 and 650 and between y 320 and 384, so a value far outside that
  // band is probably a slip. zz_spring1 and zz_spring2 share the point 500, 360 on purpose of the
  // data and remain two separate keys. If a key were entered twice, std::map would keep the first
  // entry and drop the second without a message.
  static const std::map<std::string, rt::Vec2> kEnds = {
      // start street
      {"zz_stormgrate", {400, 340}},
      {"zz_bench", {650, 384}},
      {"zz_wallwithvines", {600, 340}},
      {"zz_statueundercover", {490, 320}},
      // town house
      {"zz_lvl3window", {512, 340}},
      {"zz_awardboard", {650, 320}},
      {"zz_lvl3cabinet", {320, 330}},
      {"zz_dressingtable", {600, 330}},
      // place before the tower
      {"zz_towergate", {512, 320}},
      {"zz_stonewall", {310, 320}},
      {"zz_lvl3tree", {640, 380}},
      // tower
      {"zz_prince", {440, 320}},
      {"zz_smalltable", {340, 320}},
      {"zz_memorycup", {650, 350}},
      // king's road
      {"zz_stonestatue", {512, 340}},
      {"zz_pathtospring", {640, 380}},
      {"zz_castlegates", {380, 330}},
      // source of life
      {"zz_hidingplace", {640, 340}},
      {"zz_spring1", {500, 360}},
      {"zz_spring2", {500, 360}},
      // throne room
      {"zz_throne", {520, 320}},
      {"zz_officeroom", {320, 330}},
      {"zz_lvl3showcase", {640, 380}},
      // advisor's office
      {"zz_deskwithchemicals", {600, 340}},
      {"zz_lvl3shelves", {420, 320}},
  };
  // The map is const, so a caller has to look names up with find, at or count; operator[] does not
  // compile on it. That also means a lookup of an unknown name cannot add an empty point to the
  // table.
  return kEnds;
}

// Each pair reads as step first, condition second. It is a vector of pairs and not a map because a
// step may need more than one condition: clk_crownamulets appears twice, once for use_crownamulet1
// and once for use_crownamulet2, and a map would keep just one of them. Conditions also chain.
// get_crownamulet2 waits for clk_removebushes2, that waits for clk_removebushes1, and that waits
// for use_mysteryglasses, so naming the last link is enough.
const std::vector<std::pair<std::string, std::string>>& level3::ProgressBlockedUse() {
  // Steps whose handler refuses the action, or whose hint would come too early, until another
  // step is done. The statue's hand holds the glass cutter only once its stones are set, and the
  // potion stands in the office only once it is brewed.
  static const std::vector<std::pair<std::string, std::string>> kBlocked = {
      {"get_oldglasscutter", "win_statueundercover"},
      {"get_purifyingpotion", "win_makepotion"},
      {"use_lvl3hook", "use_lvl3wire"},
      {"use_diamond", "clk_diamond"},
      {"use_lvl3lense", "clk_lvl3lense"},
      {"use_tiedbedsheets", "use_glasscutter"},
      {"use_phoenixfigurine", "get_lvl3wire"},
      {"use_lvl3stone", "use_wedge"},
      {"use_lvl3nipperstree", "use_stickwithhook"},
      {"use_clubsamulet", "clk_removebushes2"},
      {"clk_removebushes1", "use_mysteryglasses"},
      {"clk_removebushes2", "clk_removebushes1"},
      {"get_crownamulet2", "clk_removebushes2"},
      {"get_bagofchemicals", "clk_removebushes2"},
      {"get_pliers", "use_mysteryglasses"},
      {"get_silverpollen", "use_mysteryglasses"},
      {"use_livingwatercapsule", "use_fineamulet"},
      {"use_jarontape", "get_cabinetkey"},
      {"use_cornucopia", "use_sharpknifestatue"},
      {"use_lvl3necklace", "use_sharpknifestatue"},
      {"use_moonflower", "use_shield"},
      {"use_potioningredients", "use_shield"},
      {"use_stardust", "use_shield"},
      {"use_silverpollen", "use_shield"},
      {"use_mourningflower", "use_shield"},
      {"use_potionrecipe", "use_shield"},
      {"use_magiccapsule", "use_shield"},
      {"get_moonflower3", "use_moonsickle3"},
      {"get_moonflower4", "use_moonsickle4"},
      {"get_shield", "win_stonestatue"},
      {"get_indianclub", "win_stonestatue"},
      {"win_stonestatue", "use_sundisk"},
      {"clk_crownamulets", "use_crownamulet1"},
      {"clk_crownamulets", "use_crownamulet2"},
      {"get_livingwatercapsule", "use_purifyingpotion"},
      {"get_lvl3lense", "win_smalltable"},
      {"get_code", "opn_throneroomaftermechanichorse"},
      {"opn_vitalitytowerindisguise", "win_disguise"}};
  // Seven of the pairs wait for use_shield: the moonflower, the potion ingredients, the stardust,
  // the silver pollen, the mourning flower, the potion recipe and the magic capsule. A further
  // step of that kind needs its own pair, since nothing here applies to a group. Both names of a
  // pair have to match ProgressNames letter for letter.
  return kBlocked;
}

// The pair gives the use first and the step that provides its item second. It covers two cases:
// items held from the start of the chapter, which point to beg_level3, and items taken once but
// used several times, such as the moon sickle, whose four numbered uses all point to
// get_moonsickle.
const std::vector<std::pair<std::string, std::string>>& level3::ProgressMultyUse() {
  // Uses whose item comes from no take of the same name: the step after which the player holds it.
  static const std::vector<std::pair<std::string, std::string>> kPartners = {
      {"use_boxwrench", "beg_level3"},
      {"use_lvl3medal", "beg_level3"},
      {"use_lvl3necklace", "beg_level3"},
      {"use_moonsickle1", "get_moonsickle"},
      {"use_moonsickle2", "get_moonsickle"},
      {"use_moonsickle3", "get_moonsickle"},
      {"use_moonsickle4", "get_moonsickle"},
      {"use_lvl3nipperstree", "get_lvl3nippers"},
      {"use_lvl3nippersprince", "get_lvl3nippers"},
      {"use_sharpknifemask", "get_sharpknife"},
      {"use_sharpknifestatue", "get_sharpknife"}};
  // Together with ProgressMultyObj this accounts for the use_ steps in ProgressNames that have no
  // get_ step with the same stem. For a use such as use_crowbar the stem alone leads to
  // get_crowbar, so it needs no pair. A new numbered use of an existing item belongs here.
  return kPartners;
}

// These uses need several separately taken parts, so neither a take of the same name nor a single
// partner step can stand for them. The number is how many parts there are.
const std::vector<std::pair<std::string, int>>& level3::ProgressMultyObj() {
  // use_moonflower has the takes get_moonflower1 to get_moonflower4 and use_picturefragment has
  // get_picturefragment1 to get_picturefragment4, hence 4 for both. The parts need not be taken in
  // number order: ProgressNames takes moonflower 2 first, then 1, 3 and 4. Adding a fifth part
  // means a new get_ step there and a 5 here.
  static const std::vector<std::pair<std::string, int>> kParts = {{"use_moonflower", 4}, {"use_picturefragment", 4}};
  return kParts;
}

}  // namespace game
