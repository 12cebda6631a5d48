// The faults the leave sweep shows that are still open, each with the action it follows in the
// chapter's walkthrough (as the sweep names it: a pointer's press or release by where it stands,
// which differs between the desktop's and Android's scripts) and the leave. An entry goes as soon
// as its fault is mended: the sweep then reports it as passing.
#include "sweep.h"

namespace sweep {

const std::vector<Known>& KnownOpen() {
  static const std::vector<Known> known = {
      // The back key on Android leaves obj_int_top_lock on for good.
      {1, "drop inv_spoke obj_flowerpot_use_spoke", Leave::BackKey, "lock stays on: the spoke on the flower pot"},
      {1, "click spr_inpicture_number", Leave::BackKey, "lock stays on: the picture scene's stage 1 ends"},
      {2, "drop inv_book obj_shelves_use_book", Leave::BackKey, "lock stays on: the book put on the shelves"},
      {2, "click spr_shelves_game_book_4", Leave::BackKey, "lock stays on: the shelves' winning swap"},
      {2, "click spr_oldbooks_compass", Leave::BackKey, "lock stays on: the old books' stage 1 ends"},
      {2, "click spr_oldbooks_compass_key", Leave::BackKey, "lock stays on: the old books' last key"},
      {3, "click spr_lvl3door_reed", Leave::BackKey, "lock stays on: the door scene's stage 1 ends"},
      {3, "drop inv_sundisk obj_stonestatue_use_sundisk", Leave::BackKey, "lock stays on: the sun disk"},
      {3, "click obj_stonestatue_ring_1", Leave::BackKey, "lock stays on: the ring puzzle's winning move"},
      {3, "click spr_introubledwater_urchin", Leave::BackKey, "lock stays on: the troubled water's stage 1 ends"},
      {4, "drop inv_woodenmosaic obj_emptystamp_use_woodenmosaic22", Leave::BackKey,
       "lock stays on: the mosaic on the empty stamp"},
      {4, "drop inv_steamingcup obj_king_use_steamingcup", Leave::BackKey, "lock stays on: the cup on the king"},
      // The back key at a win's last move: the win does not run.
      {3, "click spr_lvl3door_insect6_2_leave_1", Leave::BackKey, "the door scene's win does not run"},
      {3, "click spr_complex_lvl3chest_part_3_5", Leave::BackKey, "the chest's win does not run"},
      // Closing the game right after a puzzle's last move: after the restart the solved puzzle does
      // not win by itself.
      {1, "click spr_dollshop_body_3_9", Leave::Close, "the puppet theatre's win does not run"},
      {1, "release at 297 228", Leave::Close, "the coffee table's win does not run"},
      {1, "click spr_atcashregister_button_52", Leave::Close, "the cash register's win does not run"},
      {1, "drop inv_slingshot2 obj_pier_use_slingshot", Leave::Close, "the pier's win does not run"},
      {2, "click spr_shelves_game_book_4", Leave::Close, "the shelves' win does not run"},
      {2, "press spr_ondoor_boy", Leave::Close, "the door puzzle's win does not run"},
      {2, "press spr_ondoor_boy", Leave::Menu, "the door puzzle's win does not run"},
      {2, "drop obj_ondoor_drag_boy spr_ondoor_boy", Leave::Close, "the door puzzle's win does not run"},
      {2, "drop obj_ondoor_drag_boy spr_ondoor_boy", Leave::Menu, "the door puzzle's win does not run"},
      {3, "click obj_throughguards_way_3", Leave::Close, "the way through the guards' win does not run"},
      {3, "click spr_complex_lvl3chest_part_3_5", Leave::Close, "the chest's win does not run"},
      {3, "click spr_complex_lvl3chest_part_3_5", Leave::Menu, "the chest's win does not run"},
      {3, "click obj_stonestatue_ring_1", Leave::Close, "the stone statue's win does not run"},
      {3, "press at 713 130", Leave::Close, "the final battle's win does not run"},
      {4, "release at 532.5 232.5", Leave::Close, "the empty stamp's win does not run"},
      {4, "click spr_lvl4stash_mosaic_18", Leave::Close, "the stash's mosaic's win does not run"},
      // Closing the game in the door scene's stage 2 saves it back at stage 1 with nothing found.
      {3, "click spr_lvl3door_insect1_2_leave_1", Leave::Close, "the door scene loses what it found"},
      {3, "click spr_lvl3door_insect2_1_leave_1", Leave::Close, "the door scene loses what it found"},
      {3, "click spr_lvl3door_insect3_2_leave_1", Leave::Close, "the door scene loses what it found"},
      {3, "click spr_lvl3door_insect4_2_leave_1", Leave::Close, "the door scene loses what it found"},
      {3, "click spr_lvl3door_insect5_2_leave_1", Leave::Close, "the door scene loses what it found"},
      {3, "click spr_lvl3door_insect6_2_leave_1", Leave::Close, "the door scene loses what it found"},
      // Leaving at the click on the library's way out: the hint then offers the seal's use before
      // the shelves' close-up opens.
      {2, "click grm_library_nearlibrary", Leave::BackKey, "the hint offers use_lvl2seal too early"},
      {2, "click grm_library_nearlibrary", Leave::Close, "the hint offers use_lvl2seal too early"},
      {2, "click grm_library_nearlibrary", Leave::Menu, "the hint offers use_lvl2seal too early"},
      // Shown once the lock and puzzle mends were merged, each left to its owner.
      {1, "release at 392.0 252.0", Leave::BackKey, "the final mechanism's win does not run"},
      {1, "click inv_hodiary", Leave::BackKey, "the diary's scene: the diary no longer opens"},
      {4, "drop inv_loadedbow obj_invillage_use_loadedbow", Leave::BackKey, "the bag of tools' click is not reachable"},
      // The soft-lock check sends the player to the tower's room, which leads on into the final
      // battle: the check's own limit, not the game's.
      {3, "click grm_kingsroad_vitalitytower", Leave::BackKey, "the check's way to the tower starts the battle"},
  };
  return known;
}

}  // namespace sweep
