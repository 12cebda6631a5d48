#pragma once
// The bonus chapter's door lock and portal panel in a small stand-in of the chapter on its own
// progress "ext": the test chapter loads the real mini-game modules beside plain rooms for the
// throne room, the tower and the place before the village, with the skip, info and reset buttons a
// chapter adds and the objects the throne room and the tower hold of them; and the replay of a
// mini-game from the extras room.
#include "tests/game/ho_chapter_fixture.h"

namespace level4_test {

inline ho_test::HoChapter Level4Minigames() {
  ho_test::HoChapter c;
  c.level = "level4";
  c.progress_type = "ext";
  c.plain_rooms = {"rm_lvl4throneroom", "rm_intower", "rm_nearvillage"};
  c.rooms = {"rm_lvl4throneroom", "rm_intower", "rm_nearvillage", "mg_doorlock", "mg_portalrenovation"};
  c.progress = {"win_doorlock", "win_portalrenovation"};
  c.start_room = "rm_lvl4throneroom";
  c.room_objects = {{"gmg_lvl4throneroom_doorlock", "rm_lvl4throneroom"},
                    {"grm_lvl4throneroom_study", "rm_lvl4throneroom"},
                    {"grm_lvl4throneroom_study_focus", "rm_lvl4throneroom"},
                    {"spr_lvl4throneroom_door_open", "rm_lvl4throneroom"},
                    {"gmg_intower_portalrenovation", "rm_intower"}};
  c.hidden = {"grm_lvl4throneroom_study", "grm_lvl4throneroom_study_focus", "spr_lvl4throneroom_door_open"};
  c.minigame_buttons = true;
  // The bonus chapter's games stand on the extras room's tab from entry 11 on.
  c.minigame_tab = {"doorlock", "portalrenovation", "throughwoods"};
  c.minigame_tab_first = 11;
  return c;
}

class Mg4aFixture : public ho_test::HoChapterFixture {
 protected:
  Mg4aFixture() : HoChapterFixture(Level4Minigames()) {}
  void AddChapterWidgets() override {
    HoChapterFixture::AddChapterWidgets();
    // The exit to the study stands closed until the lock is won.
    O("grm_lvl4throneroom_study").SetInput(false);
  }
  // A new profile in the stand-in chapter with the main story won.
  void StartExt() {
    StartChapter();
    State()["progress"]["std"]["common"]["gamewin"] = true;
  }
};

}  // namespace level4_test
