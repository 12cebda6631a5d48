#pragma once
// The bonus chapter's scenes of the carriage and the father's notes in a small stand-in of the
// chapter on its progress "ext": the real scenes beside plain rooms for the study and the place
// before the village, which hold the gates the scenes' rewards delete.
#include <string>
#include <vector>

#include "tests/game/ho_chapter_fixture.h"

namespace level4_test {

inline ho_test::HoChapter Level4Scenes() {
  ho_test::HoChapter c;
  c.level = "level4";
  c.plain_rooms = {"rm_study", "rm_nearvillage"};
  c.rooms = {"rm_study", "rm_nearvillage", "ho_fathersnotes", "ho_carriage"};
  // The chapter's order: the father's notes come before the carriage.
  c.progress = {"win_fathersnotes", "win_carriage"};
  c.start_room = "rm_study";
  c.room_objects = {{"gho_study_fathersnotes", "rm_study"}, {"gho_nearvillage_carriage", "rm_nearvillage"}};
  // The bonus chapter's scenes are the tab's entries 10 to 13.
  c.replay_tab = {"fathersnotes", "carriage", "herbalist", "inlair"};
  c.tab_first = 10;
  c.progress_type = "ext";
  return c;
}

class Ho4Fixture : public ho_test::HoChapterFixture {
 protected:
  Ho4Fixture() : HoChapterFixture(Level4Scenes()) {}
  void AddChapterWidgets() override {
    HoChapterFixture::AddChapterWidgets();
    // The father's notes show their win's global task on the banner.
    if (auto* impl = rt.modules().Get<game::interface_impl>("interface_impl")) impl->GlobalTaskAdd();
  }
};

}  // namespace level4_test
