#pragma once
// The way through the woods in a small stand-in of the bonus chapter: the test chapter runs on
// "ext" and loads the real mini-game beside plain rooms for the place before the village and the
// source, with the skip, info and reset buttons a chapter adds and the objects the place before
// the village holds of the mini-game; and its replay from the extras room.
#include <string>
#include <vector>

#include "game/shared/interface/interface.h"
#include "tests/game/ho_chapter_fixture.h"

namespace level4_test {

inline ho_test::HoChapter Level4Throughwoods() {
  ho_test::HoChapter c;
  c.level = "level4";
  c.progress_type = "ext";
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
  void SetUp() override {
    HoChapterFixture::SetUp();
    setup.before_load = [this](game::common&) {
      AddChapterWidgets();
      auto* ui = rt.modules().Get<game::interface>("interface");
      ui->WidgetAdd(game::InterfaceWidget_BtnSkip, 5);
      ui->WidgetAdd(game::InterfaceWidget_BtnInfo, 6);
      ui->WidgetAdd(game::InterfaceWidget_BtnReset, 7);
      // The way to the source stands closed until the woods are passed.
      O("grm_nearvillage_lvl4source").SetInput(false).SetVisible(false);
    };
  }
  void Let(double seconds) { rt.Advance(seconds); }
  // A replay started from the extras room's mini-game tab (the way through the woods is its
  // thirteenth entry).
  void StartWoodsReplay() {
    InMenu("win_throughwoods");
    State()["playedgames"]["win_throughwoods"] = 1;
    auto* extra = rt.modules().Get<game::rm_extra>("rm_extra");
    ASSERT_NE(extra, nullptr);
    if (game::GetCurrentRoom(rt) != "rm_extra") Go("rm_extra");
    C().Game_().minigame_scr = 13;
    rt.Call([&] { extra->ClickPlay_minigame(); });
    rt.Settle(2);
    ASSERT_EQ(game::GetCurrentRoom(rt), "mg_throughwoods");
  }
  void AgainWoodsReplay() {
    rt.Call([&] { rt.modules().Get<game::rm_extra>("rm_extra")->ClickPlay_minigame(); });
    rt.Settle(2);
    ASSERT_EQ(game::GetCurrentRoom(rt), "mg_throughwoods");
  }
};

}  // namespace level4_test
