// The chapter's tables: modules, dialog figures with items, progress order, map rows, close-up
// end points and the hint search's exception lists.
#include "game/levels/level2/level2.h"

namespace game {

const std::vector<std::string>& level2::RoomNames() {
  static const std::vector<std::string> kRooms = {"rm_lvl2camera",      "rm_corridor",    "rm_securityguardstation",
                                                  "rm_lvl2square",      "rm_nearlibrary", "rm_library",
                                                  "rm_secondfloor",     "rm_underpass",   "mg_key",
                                                  "mg_libraryentrance", "mg_ondoor",      "ho_stuff",
                                                  "ho_townlayout",      "ho_oldbooks"};
  return kRooms;
}

const std::vector<std::string>& level2::DialogWithItems() {
  static const std::vector<std::string> kFigures = {"obj_lvl2camera_dialog_stranger1", "obj_corridor_dialog_stranger2",
                                                    "obj_library_dialog_stranger3", "obj_library_dialog_laila"};
  return kFigures;
}

// The hint order and the replay order follow the story: place by place as the player can act,
// each take before the uses of its item, an item's giver before what removes it, and two steps
// on the same objects in story order. The steps that set the global task stand in the order
// "beg_level2", "opn_lvl2square", "opn_library", "use_regenerationelixir".
const std::vector<std::string>& level2::ProgressNames() {
  static const std::vector<std::string> kNames = {
      // the chapter's start and its tutorials
      "beg_level2", "tutor_19", "tutor_20", "tutor_21", "tutor_22", "tutor_23",
      // the cell: the stranger's needle, the loaf, the window and the bed, the guard and the grate
      "clk_camerafirst", "get_needlewithsleepingpotion", "get_loaf", "clk_bread1", "clk_bread2", "get_file",
      "get_bread", "use_bread", "get_feathers", "get_glass", "use_glass", "get_cork", "get_securityguardsign2",
      "get_lvl2screwdriver", "use_feathers", "use_needlewithsleepingpotion", "get_sleepydart", "use_sleepydart",
      "use_file", "clk_dressclothes",
      // the corridor: the stranger's key mold, the guard's belongings, the signs on the guard-station door
      "opn_corridor", "opn_doortostreet", "get_keymold", "get_securityguardsign1", "clk_chalkbagopen", "get_chalk",
      "get_fishgun", "use_securityguardsign2", "use_securityguardsign1", "clk_securityguardsign",
      // the cell's wall and its symbol-swap puzzle
      "use_chalk", "win_bed",
      // the guard station: the chest and its scene, the fardel, the desk's key and the key machine
      "opn_securityguardstation", "get_gargoyleeye1", "get_librarianfigurine1", "use_fishgun", "get_unloadedfishgun",
      "use_chestrock", "win_stuff", "clk_fardelopen1", "clk_fardelopen2", "get_lvl2matches", "get_scoop",
      "get_lvl2spring", "use_lvl2matches", "use_keymold", "use_scoopguardian", "get_clay", "get_ironpiece", "use_clay",
      "get_claykey", "use_claykey", "use_ironpiece", "win_key", "get_dungeonkey", "use_dungeonkey",
      // the town square: the fountain, the horse and the house window
      "opn_lvl2square", "get_rope", "use_lvl2screwdriver", "get_stick", "use_rope", "use_stick", "get_knifehandle",
      // the gargoyle's bottle and its fireflies, its knife, the flowerbed and the window's figurine and eye
      "use_knifehandle", "win_gargoyle", "get_lvl2knife", "use_lvl2knife", "get_knittingneedle", "use_knittingneedle",
      "get_gargoyleeye2", "get_librarianfigurine2", "get_dragon1",
      // the gargoyle's eyes, the horse's energy ball and spring
      "use_gargoyleeye1", "use_gargoyleeye2", "get_energyball", "use_energyball", "use_lvl2spring", "clk_lvl2spring",
      // the place before the library, the window's sun-key box and the library door
      "opn_nearlibrary", "get_librarianfigurine3", "get_sunkey", "use_sunkey", "get_librarianfigurine4",
      "use_librarianfigurine", "win_libraryentrance",
      // the library: the seal, the stair and the hammer's chain through the square and the guard desk
      "opn_library", "get_lvl2seal", "get_hammer", "use_hammerwindow", "get_crookednails", "get_piecesofwood",
      "use_piecesofwood", "use_crookednails", "use_hammerdesk", "get_straightnails", "use_straightnails",
      "use_hammerstair",
      // the shelves' drug box, the girl healed and her dialog (the book she holds out comes before
      // what the shelves still hold behind her), the book-swap puzzle
      "use_lvl2seal", "clk_lvl2seal", "get_spirit", "get_bandages", "get_regenerationelixir", "use_spirit",
      "use_bandages", "use_regenerationelixir", "get_book", "get_nippers", "get_lvl2valve", "get_agonysymbol",
      "get_arrow", "get_rune1", "use_book", "win_shelves", "get_magicglue", "get_raker",
      // the guardian's wires and the second dragon part, the fountain's valve and its flower
      "use_nippers", "get_medal", "get_dragon2", "use_lvl2valve", "clk_lvl2valve", "get_flower1",
      // the town layout and its scene, the agony symbol, the secret passage
      "use_dragon", "use_lvl2hoarch", "use_lvl2hobrush", "use_lvl2hocompasses", "use_lvl2hograte", "use_lvl2hoguard",
      "use_lvl2hoknife", "use_lvl2holense", "use_lvl2hopaint", "use_lvl2hoscissors", "use_lvl2hoship",
      "use_lvl2hotower", "use_lvl2howall", "use_lvl2howindow", "win_townlayout", "use_moon", "get_agonymedallion",
      "use_agonymedallion",
      // the underpass in the dark: its splinter, lit on the shelves, and the three fires
      "opn_underpass", "get_splinter", "use_splinter", "get_burningsplinter", "use_burningsplinter1",
      "use_burningsplinter2", "use_burningsplinter3", "use_allburningsplinters",
      // the underpass lit: the stash's box lever, the mushrooms' flask filled at the fountain, the
      // stash's branches, the girl's bag; the shelves' box lever
      "get_boxlever", "use_raker", "get_flask", "use_flask", "get_flaskwithdarkwater", "use_flaskwithdarkwater",
      "get_boyfigurine", "get_flower2", "use_flower1", "use_flower2", "clk_flowers", "get_agonyresidentfigurine",
      "use_boxlever",
      // the second-floor door and the second floor: the librarian's desk and its stone heart
      "use_boyfigurine", "use_agonyresidentfigurine", "win_ondoor", "opn_secondfloor", "get_lvl2wrench",
      "clk_stoneheartassembling1", "clk_stoneheartassembling2", "clk_stoneheartassembling3",
      "clk_stoneheartassembling4", "clk_stoneheartassembling5", "use_magicgluelibrarian", "clk_stoneheart",
      "get_stoneheart",
      // the statue's stone heart, the broken compass mended, the cabinet's drawer and the books
      "use_stoneheart", "get_hourglass", "get_brokencompass", "use_hourglass", "use_arrow", "use_magicgluecompass",
      "get_compass", "use_compass", "get_dusterbrush", "get_rune2", "use_dusterbrush",
      // the old-books scene and the book with a secret
      "clk_oldbookskeys", "win_oldbooks", "use_rune", "get_necklace", "get_triangularkey",
      // the underpass's secret door: the end of the chapter
      "use_triangularkey", "clk_triangularkey"};
  return kNames;
}

const std::map<std::string, std::array<int, 5>>& level2::MapRooms() {
  static const std::map<std::string, std::array<int, 5>> kRows = {
      {"rm_lvl2camera", {1, 0, 2, 0, 3}},           {"rm_corridor", {0, 0, 1, 0, 2}},
      {"rm_securityguardstation", {0, 0, 1, 0, 2}}, {"rm_lvl2square", {0, 0, 2, 0, 4}},
      {"rm_nearlibrary", {0, 0, 2, 0, 1}},          {"rm_library", {0, 0, 2, 0, 3}},
      {"rm_secondfloor", {0, 0, 1, 0, 2}},          {"rm_underpass", {0, 0, 99, 0, 2}}};
  return kRows;
}

const std::map<std::string, rt::Vec2>& level2::ZzEndPos() {
  static const std::map<std::string, rt::Vec2> kEnds = {// cell
                                                        {"zz_grid", {400, 340}},
                                                        {"zz_window", {650, 320}},
                                                        {"zz_bed", {600, 384}},
                                                        // corridor
                                                        {"zz_guardian", {310, 320}},
                                                        {"zz_doortosecurityguard", {650, 320}},
                                                        {"zz_doortostreet", {512, 330}},
                                                        // guard station
                                                        {"zz_securityguarddesk", {320, 320}},
                                                        {"zz_grindstone", {640, 330}},
                                                        {"zz_gargoyle", {310, 320}},
                                                        {"zz_chest", {600, 360}},
                                                        // town square
                                                        {"zz_fountain", {640, 360}},
                                                        {"zz_flowerbed", {512, 384}},
                                                        {"zz_horse", {512, 335}},
                                                        {"zz_housewindow", {310, 320}},
                                                        // place before the library
                                                        {"zz_statue", {640, 320}},
                                                        {"zz_librarydoor", {512, 340}},
                                                        // library
                                                        {"zz_stair", {400, 360}},
                                                        {"zz_girl", {640, 384}},
                                                        {"zz_secretpassage", {280, 384}},
                                                        {"zz_shelves", {400, 320}},
                                                        {"zz_layout", {512, 384}},
                                                        {"zz_secondfloordoor", {512, 320}},
                                                        // second floor
                                                        {"zz_librariandesk", {640, 360}},
                                                        {"zz_lvl2cabinet", {340, 320}},
                                                        {"zz_books", {310, 330}},
                                                        // underpass
                                                        {"zz_girlsbag", {400, 340}},
                                                        {"zz_mushrooms", {440, 384}},
                                                        {"zz_stash", {640, 320}},
                                                        {"zz_secretdoor", {360, 310}}};
  return kEnds;
}

const std::vector<std::pair<std::string, std::string>>& level2::ProgressBlockedUse() {
  // Steps whose place is there only once an earlier step of the same place is done.
  static const std::vector<std::pair<std::string, std::string>> kBlocked = {
      {"clk_fardelopen2", "clk_fardelopen1"},
      {"clk_bread2", "clk_bread1"},
      {"use_keymold", "use_lvl2matches"},
      {"get_clay", "use_scoopguardian"},
      {"get_ironpiece", "use_scoopguardian"},
      {"get_dragon2", "get_medal"},
      {"use_stick", "use_rope"},
      {"use_knittingneedle", "use_stick"},
      {"use_sunkey", "use_knittingneedle"},
      {"use_energyball", "use_lvl2screwdriver"},
      {"use_lvl2spring", "use_lvl2screwdriver"},
      {"use_lvl2valve", "use_lvl2knife"},
      {"use_flask", "clk_lvl2valve"},
      {"get_flower1", "clk_lvl2valve"},
      {"use_hammerdesk", "use_crookednails"},
      {"use_hammerstair", "use_straightnails"},
      // the grate is filed once the guard sleeps; the gargoyle's knife and eye places take input
      // at its win; the shelves' gate is there once the stair is mended
      {"use_file", "use_sleepydart"},
      {"get_lvl2knife", "win_gargoyle"},
      {"use_gargoyleeye1", "win_gargoyle"},
      {"use_gargoyleeye2", "win_gargoyle"},
      {"use_lvl2seal", "use_hammerstair"},
      {"use_magicgluelibrarian", "clk_stoneheartassembling5"},
      // the underpass's close-ups open only once its three fires burn
      {"use_flower1", "use_allburningsplinters"},
      {"use_flower2", "use_allburningsplinters"},
      {"use_raker", "use_allburningsplinters"},
      {"use_flaskwithdarkwater", "use_allburningsplinters"},
      {"use_triangularkey", "use_allburningsplinters"}};
  return kBlocked;
}

const std::vector<std::pair<std::string, std::string>>& level2::ProgressMultyUse() {
  // Uses whose item comes from no take of the same name: the step after which the player holds it.
  static const std::vector<std::pair<std::string, std::string>> kPartners = {
      {"use_burningsplinter1", "get_burningsplinter"},
      {"use_burningsplinter2", "get_burningsplinter"},
      {"use_burningsplinter3", "get_burningsplinter"},
      {"use_allburningsplinters", "get_burningsplinter"},
      {"use_chestrock", "use_fishgun"},
      {"use_hammerdesk", "get_hammer"},
      {"use_hammerstair", "get_hammer"},
      {"use_hammerwindow", "get_hammer"},
      {"use_lvl2hoarch", "use_dragon"},
      {"use_lvl2hobrush", "use_dragon"},
      {"use_lvl2hocompasses", "use_dragon"},
      {"use_lvl2hograte", "use_dragon"},
      {"use_lvl2hoguard", "use_dragon"},
      {"use_lvl2hoknife", "use_dragon"},
      {"use_lvl2holense", "use_dragon"},
      {"use_lvl2hopaint", "use_dragon"},
      {"use_lvl2hoscissors", "use_dragon"},
      {"use_lvl2hoship", "use_dragon"},
      {"use_lvl2hotower", "use_dragon"},
      {"use_lvl2howall", "use_dragon"},
      {"use_lvl2howindow", "use_dragon"},
      {"use_magicgluecompass", "get_magicglue"},
      {"use_magicgluelibrarian", "get_magicglue"},
      {"use_moon", "win_townlayout"},
      {"use_scoopguardian", "get_scoop"}};
  return kPartners;
}

const std::vector<std::pair<std::string, int>>& level2::ProgressMultyObj() {
  static const std::vector<std::pair<std::string, int>> kParts = {
      {"use_dragon", 2}, {"use_rune", 2}, {"use_librarianfigurine", 4}};
  return kParts;
}

}  // namespace game
