#pragma once
// Chapter 3's hidden-object scenes in a small stand-in of the chapter: the real scenes beside plain
// rooms for the start street and the source of life, which hold the objects the scenes change.
#include <string>
#include <vector>

#include "tests/game/ho_chapter_fixture.h"

namespace level3_test {

inline ho_test::HoChapter Level3Scenes() {
  ho_test::HoChapter c;
  c.level = "level3";
  c.plain_rooms = {"rm_wingswishstreet", "rm_sourceoflife"};
  c.rooms = {"rm_wingswishstreet", "ho_lvl3door", "rm_sourceoflife", "ho_fight", "ho_introubledwater"};
  c.progress = {"win_lvl3door", "win_fight", "win_introubledwater"};
  c.start_room = "rm_wingswishstreet";
  // What the street and the source of life hold of the scenes.
  c.room_objects = {{"gho_wingswishstreet_lvl3door", "rm_wingswishstreet"},
                    {"grm_wingswishstreet_agonianhome", "rm_wingswishstreet"},
                    {"grm_wingswishstreet_agonianhome_focus", "rm_wingswishstreet"},
                    {"spr_wingswishstreet_house_open", "rm_wingswishstreet"},
                    {"gho_sourceoflife_fight", "rm_sourceoflife"},
                    {"obj_sourceoflife_guards_end", "rm_sourceoflife"},
                    {"gho_sourceoflife_introubledwater", "rm_sourceoflife"},
                    {"gzz_sourceoflife_spring2", "rm_sourceoflife"}};
  c.hidden = {"grm_wingswishstreet_agonianhome", "grm_wingswishstreet_agonianhome_focus",
              "spr_wingswishstreet_house_open", "obj_sourceoflife_guards_end", "gzz_sourceoflife_spring2"};
  // The complex items are the inventory module's.
  c.items = {"inv_brokenglasses", "inv_shards"};
  // Chapter 3's scenes are the tab's entries 7 to 9.
  c.replay_tab = {"lvl3door", "fight", "introubledwater"};
  c.tab_first = 7;
  return c;
}

class Ho3Fixture : public ho_test::HoChapterFixture {
 protected:
  Ho3Fixture() : HoChapterFixture(Level3Scenes()) {}
  void AddChapterWidgets() override {
    HoChapterFixture::AddChapterWidgets();
    // The street's way into the house stays shut until the door is open.
    if (rt.scene().Exists("grm_wingswishstreet_agonianhome"))
      rt.O("grm_wingswishstreet_agonianhome").SetActive(false).SetVisible(false).SetInput(false);
  }
};

}  // namespace level3_test
