#pragma once
// The bonus chapter's door lock and portal panel in a small stand-in of the chapter on its own
// progress "ext": the test chapter loads the real mini-game modules beside plain rooms for the
// throne room, the tower and the place before the village, with the skip, info and reset buttons a
// chapter adds and the objects the throne room and the tower hold of them; and the replay of a
// mini-game from the extras room.
#include <string>
#include <vector>

#include "game/shared/interface/interface.h"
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
  return c;
}

class Mg4aFixture : public ho_test::HoChapterFixture {
 protected:
  Mg4aFixture() : HoChapterFixture(Level4Minigames()) {}
  void SetUp() override {
    HoChapterFixture::SetUp();
    setup.before_load = [this](game::common&) {
      AddChapterWidgets();
      auto* ui = rt.modules().Get<game::interface>("interface");
      ui->WidgetAdd(game::InterfaceWidget_BtnSkip, 5);
      ui->WidgetAdd(game::InterfaceWidget_BtnInfo, 6);
      ui->WidgetAdd(game::InterfaceWidget_BtnReset, 7);
      // The exit to the study stands closed until the lock is won.
      O("grm_lvl4throneroom_study").SetInput(false);
    };
  }
  void Let(double seconds) { rt.Advance(seconds); }
  // A new profile in the stand-in chapter with the main story won.
  void StartExt() {
    StartChapter();
    State()["progress"]["std"]["common"]["gamewin"] = true;
  }
  // A mini-game replay started from the extras room's tab, where the bonus chapter's games stand
  // from entry 11 on.
  void InMenuPlayed(const std::string& name) {
    InMenu("win_" + name);
    State()["playedgames"]["win_" + name] = 1;
  }
  void StartMgReplay(const std::string& name) {
    auto* extra = rt.modules().Get<game::rm_extra>("rm_extra");
    ASSERT_NE(extra, nullptr);
    if (game::GetCurrentRoom(rt) != "rm_extra") Go("rm_extra");
    const std::vector<std::string> tab = {"doorlock", "portalrenovation", "throughwoods"};
    for (size_t i = 0; i < tab.size(); ++i)
      if (tab[i] == name) C().Game_().minigame_scr = static_cast<int>(i) + 11;
    rt.Call([&] { extra->ClickPlay_minigame(); });
    rt.Settle(2);
    ASSERT_EQ(game::GetCurrentRoom(rt), "mg_" + name);
  }
};

}  // namespace level4_test
