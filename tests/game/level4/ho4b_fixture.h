#pragma once
// The herbalist's and the lair's hidden-object scenes in a small stand-in of the bonus chapter, on
// its progress "ext": the real scenes beside plain rooms for the village and the forest glade,
// which hold the objects the scenes change.
#include <string>
#include <vector>

#include "tests/game/ho_chapter_fixture.h"

namespace level4_test {

inline ho_test::HoChapter Level4HerbalistLair() {
  ho_test::HoChapter c;
  c.level = "level4";
  c.progress_type = "ext";
  c.plain_rooms = {"rm_invillage", "rm_forestglade"};
  c.rooms = {"rm_invillage", "ho_herbalist", "rm_forestglade", "ho_inlair"};
  c.progress = {"opn_herbalist",    "win_herbalist",    "use_lvl4hoacorn1", "use_lvl4hoacorn2",
                "use_lvl4hoacorn3", "use_lvl4hoacorn4", "use_lvl4hotree1",  "use_lvl4hotree2",
                "use_lvl4hotree3",  "use_lvl4hotree4",  "win_inlair"};
  c.start_room = "rm_invillage";
  c.room_objects = {{"gho_invillage_herbalist", "rm_invillage"},      {"anm_invillage_herbalist_1", "rm_invillage"},
                    {"anm_invillage_herbalist_2", "rm_invillage"},    {"gho_forestglade_inlair", "rm_forestglade"},
                    {"spr_forestglade_ho_bottle", "rm_forestglade"},  {"spr_forestglade_ho_bag_1", "rm_forestglade"},
                    {"spr_forestglade_ho_objects", "rm_forestglade"}, {"spr_forestglade_ho_lantern", "rm_forestglade"},
                    {"spr_forestglade_ho_bag_2", "rm_forestglade"}};
  c.hidden = {"anm_invillage_herbalist_1", "spr_forestglade_ho_bag_2"};
  // The bonus chapter's scenes are the tab's entries 10 to 13.
  c.replay_tab = {"fathersnotes", "carriage", "herbalist", "inlair"};
  c.tab_first = 10;
  return c;
}

class Ho4bFixture : public ho_test::HoChapterFixture {
 protected:
  Ho4bFixture() : HoChapterFixture(Level4HerbalistLair()) {}
  void AddChapterWidgets() override {
    HoChapterFixture::AddChapterWidgets();
    // The hint's comets fly on the effects layer, as the chapter adds it.
    rt.modules().Get<game::interface>("interface")->WidgetAdd(game::InterfaceWidget_Effects, 50);
  }
};

}  // namespace level4_test
