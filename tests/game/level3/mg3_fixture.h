#pragma once
// Chapter 3's mini-games in a small stand-in of the chapter: the test chapter loads the real
// mini-game modules beside plain rooms for the rooms they lead from and to, with the skip, info and
// reset buttons a chapter adds and the objects the town house holds of them; and the replay of a
// mini-game from the extras room.
#include <string>
#include <vector>

#include "game/shared/interface/interface.h"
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
  return c;
}

class Mg3Fixture : public ho_test::HoChapterFixture {
 protected:
  Mg3Fixture() : HoChapterFixture(Level3Minigames()) {}
  void SetUp() override {
    HoChapterFixture::SetUp();
    setup.before_load = [this](game::common&) {
      AddChapterWidgets();
      auto* ui = rt.modules().Get<game::interface>("interface");
      ui->WidgetAdd(game::InterfaceWidget_BtnSkip, 5);
      ui->WidgetAdd(game::InterfaceWidget_BtnInfo, 6);
      ui->WidgetAdd(game::InterfaceWidget_BtnReset, 7);
      // The gate to the place before the tower stands closed until the way is won.
      O("grm_agonianhome_infrontoftower").SetInput(false).SetVisible(false);
    };
  }
  void Let(double seconds) { rt.Advance(seconds); }
  // A mini-game replay started from the extras room's tab (chapter 3's begin at entry 7).
  void InMenuPlayed(const std::string& name) {
    InMenu("win_" + name);
    State()["playedgames"]["win_" + name] = 1;
  }
  void StartMgReplay(const std::string& name) {
    auto* extra = rt.modules().Get<game::rm_extra>("rm_extra");
    ASSERT_NE(extra, nullptr);
    if (game::GetCurrentRoom(rt) != "rm_extra") Go("rm_extra");
    const std::vector<std::string> tab = {"throughguards", "disguise", "makepotion", "finale"};
    for (size_t i = 0; i < tab.size(); ++i)
      if (tab[i] == name) C().Game_().minigame_scr = static_cast<int>(i) + 7;
    rt.Call([&] { extra->ClickPlay_minigame(); });
    rt.Settle(2);
    ASSERT_EQ(game::GetCurrentRoom(rt), "mg_" + name);
  }
};

}  // namespace level3_test
