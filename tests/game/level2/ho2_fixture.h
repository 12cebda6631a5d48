#pragma once
// Chapter 2's hidden-object scenes in a small stand-in of the chapter: the three real scene
// modules beside the guard station and the second floor, and a plain room for the library.
#include <string>
#include <vector>

#include "tests/game/ho_chapter_fixture.h"

namespace level2_test {

inline const std::vector<std::string>& Level2HoElements() {
  static const std::vector<std::string> kElements = {
      "tutor_19",        "tutor_20",        "win_stuff",        "use_lvl2hocompasses", "use_lvl2hoknife",
      "use_lvl2holense", "use_lvl2hopaint", "use_lvl2hobrush",  "use_lvl2hoscissors",  "use_lvl2hoship",
      "use_lvl2hoarch",  "use_lvl2hograte", "use_lvl2hotower",  "use_lvl2howall",      "use_lvl2howindow",
      "use_lvl2hoguard", "win_townlayout",  "clk_oldbookskeys", "win_oldbooks"};
  return kElements;
}

inline ho_test::HoChapter Level2Scenes() {
  ho_test::HoChapter c;
  c.level = "level2";
  c.plain_rooms = {"rm_library"};
  c.rooms = {"rm_securityguardstation", "ho_stuff", "rm_library", "ho_townlayout", "rm_secondfloor", "ho_oldbooks"};
  c.progress = Level2HoElements();
  c.start_room = "rm_securityguardstation";
  // What the rooms hold of the scenes.
  c.room_objects = {{"gho_securityguardstation_stuff", "rm_securityguardstation"},
                    {"spr_securityguardstation_chest_ho_objects", "rm_securityguardstation"},
                    {"gho_library_townlayout", "rm_library"},
                    {"gho_secondfloor_oldbooks", "rm_secondfloor"},
                    {"spr_secondfloor_ho_book", "rm_secondfloor"},
                    {"spr_secondfloor_ho_objects", "rm_secondfloor"},
                    {"spr_secondfloor_ho_box_open", "rm_secondfloor"}};
  c.hidden = {"spr_secondfloor_ho_box_open"};
  // The complex items are the inventory module's.
  c.items = {"inv_fardel", "inv_bookwithsecret", "inv_agonysymbol"};
  c.tutorials = {"tutor_19", "tutor_20"};
  // Chapter 2's scenes are the tab's entries 4 to 6.
  c.replay_tab = {"stuff", "townlayout", "oldbooks"};
  c.tab_first = 4;
  // So are its mini-games.
  c.minigame_tab = {"key", "libraryentrance", "ondoor"};
  c.minigame_tab_first = 4;
  return c;
}

class Ho2Fixture : public ho_test::HoChapterFixture {
 protected:
  Ho2Fixture() : HoChapterFixture(Level2Scenes()) {}
  // A new profile in the chapter, shown the guard station with its first visit's text already read.
  void StartChapter() {
    Boot();
    NewProfileWithSave();
    Rec("opn_securityguardstation") = {{"done", 1}, {"start", 1}};
    Save();
    EnterChapter("level2");
    rt.Settle(2);
    ASSERT_EQ(game::GetCurrentRoom(rt), "rm_securityguardstation");
  }
  void AddChapterWidgets() override {
    HoChapterFixture::AddChapterWidgets();
    if (!rt.scene().Exists("inv_agonysymbol_star_light")) {
      rt.scene().Create("inv_agonysymbol_star_light", "inv_agonysymbol", rt::Kind::Sprite);
      rt.O("inv_agonysymbol_star_light").SetAlpha(0);
    }
  }
};

}  // namespace level2_test
