#pragma once
// Chapter 1's hidden-object scenes in a small stand-in of the chapter: the three real scene
// modules beside plain rooms for the square, the street and the fisherman's house.
#include <string>
#include <vector>

#include "tests/game/ho_chapter_fixture.h"

namespace level1_test {

inline const std::vector<std::string>& Level1Elements() {
  static const std::vector<std::string> kElements = {
      "beg_level1",       "tutor_6",      "tutor_7",     "tutor_18",       "clk_carkey",         "win_trunk",
      "clk_openrucksack", "get_hodiary",  "opn_balcony", "win_balcony",    "use_woodenfigurine", "use_homill",
      "use_hostorm",      "use_hoknight", "use_hobow",   "use_hobat",      "use_hobird",         "use_honecklace",
      "use_hohilt",       "use_hodeer",   "use_howing",  "use_hoscissors", "use_honumber",       "win_inpicture"};
  return kElements;
}

inline ho_test::HoChapter Level1Scenes() {
  ho_test::HoChapter c;
  c.level = "level1";
  c.plain_rooms = {"rm_square", "rm_street", "rm_fishermanshouse", "rm_shop", "mg_pier"};
  c.rooms = {"rm_square", "ho_trunk", "rm_street",          "ho_balcony",
             "rm_shop",   "mg_pier",  "rm_fishermanshouse", "ho_inpicture"};
  c.progress = Level1Elements();
  c.start_room = "rm_square";
  // What the square, the street and the house hold of the scenes.
  c.room_objects = {{"gho_square_trunk", "rm_square"},
                    {"spr_square_ho_trunk_stuff", "rm_square"},
                    {"gho_street_balcony", "rm_street"},
                    {"gho_fishermanshouse_inpicture", "rm_fishermanshouse"},
                    {"spr_fishermanshouse_ho_anchor", "rm_fishermanshouse"},
                    {"spr_fishermanshouse_ho_hole", "rm_fishermanshouse"}};
  c.hidden = {"spr_fishermanshouse_ho_hole"};
  // The scenes declare their rewards; the diary and the amulet are the inventory module's.
  c.items = {"inv_amulethouse", "inv_hodiary"};
  c.tutorials = {"tutor_6", "tutor_7", "tutor_18"};
  c.replay_tab = {"trunk", "balcony", "inpicture"};
  c.tab_first = 1;
  c.minigame_tab = {"dollshop", "atcashregister"};
  return c;
}

class HoFixture : public ho_test::HoChapterFixture {
 protected:
  HoFixture() : HoChapterFixture(Level1Scenes()) {}
};

}  // namespace level1_test
