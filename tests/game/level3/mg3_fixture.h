#pragma once
// Chapter 3's mini-games in a small stand-in of the chapter: the test chapter loads the real
// mini-game modules beside plain rooms for the rooms they lead from and to, with the skip, info and
// reset buttons a chapter adds and the objects the town house holds of them; and the replay of a
// mini-game from the extras room.
#include "tests/game/ho_chapter_fixture.h"

namespace level3_test {

inline ho_test::HoChapter Level3Minigames() {
  ho_test::HoChapter c;
  c.level = "level3";
  c.plain_rooms = {"rm_agonianhome", "rm_infrontoftower"};
  c.rooms = {"rm_agonianhome", "mg_throughguards", "rm_infrontoftower"};
  c.progress = {"win_throughguards"};
  c.start_room = "rm_agonianhome";
  c.room_objects = {{"gmg_agonianhome_throughguards", "rm_agonianhome"},
                    {"grm_agonianhome_infrontoftower", "rm_agonianhome"},
                    {"grm_agonianhome_infrontoftower_focus", "rm_agonianhome"}};
  c.hidden = {"grm_agonianhome_infrontoftower", "grm_agonianhome_infrontoftower_focus"};
  c.minigame_buttons = true;
  // Chapter 3's games begin at the extras room's entry 7.
  c.minigame_tab = {"throughguards", "disguise", "makepotion", "finale"};
  c.minigame_tab_first = 7;
  return c;
}

class Mg3Fixture : public ho_test::HoChapterFixture {
 protected:
  Mg3Fixture() : HoChapterFixture(Level3Minigames()) {}
  void AddChapterWidgets() override {
    HoChapterFixture::AddChapterWidgets();
    // The gate to the place before the tower stands closed until the way is won.
    O("grm_agonianhome_infrontoftower").SetInput(false).SetVisible(false);
  }
};

}  // namespace level3_test
