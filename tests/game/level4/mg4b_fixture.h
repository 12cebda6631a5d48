#pragma once
// The way through the woods in a small stand-in of the bonus chapter: the test chapter runs on
// "ext" and loads the real mini-game beside plain rooms for the place before the village and the
// source, with the skip, info and reset buttons a chapter adds and the objects the place before
// the village holds of the mini-game; and its replay from the extras room.
#include "tests/game/level4/mg4a_fixture.h"

namespace level4_test {

inline ho_test::HoChapter Level4Throughwoods() {
  ho_test::HoChapter c = Level4Minigames();
  c.plain_rooms = {"rm_nearvillage", "rm_lvl4source"};
  c.rooms = {"rm_nearvillage", "mg_throughwoods", "rm_lvl4source"};
  c.progress = {"win_throughwoods"};
  c.start_room = "rm_nearvillage";
  c.room_objects = {{"gmg_nearvillage_throughwoods", "rm_nearvillage"},
                    {"grm_nearvillage_lvl4source", "rm_nearvillage"},
                    {"grm_nearvillage_lvl4source_focus", "rm_nearvillage"}};
  c.hidden = {"grm_nearvillage_lvl4source", "grm_nearvillage_lvl4source_focus"};
  return c;
}

class Mg4bFixture : public ho_test::HoChapterFixture {
 protected:
  Mg4bFixture() : HoChapterFixture(Level4Throughwoods()) {}
  void AddChapterWidgets() override {
    HoChapterFixture::AddChapterWidgets();
    // The way to the source stands closed until the woods are passed.
    O("grm_nearvillage_lvl4source").SetInput(false).SetVisible(false);
  }
};

}  // namespace level4_test
