#pragma once
// A chapter 1 mini-game replayed from the extras room: the menu level with the game marked
// played, the replay started from the extras room's mini-game tab and left as its gate does.
#include <string>

#include "tests/game/level1/ho_fixture.h"

namespace level1_test {

class MgReplayFixture : public HoFixture {
 protected:
  // The main menu shown with the mini-game "win_<name>" played in the chapter.
  void InMenuPlayed(const std::string& name) {
    InMenu("win_" + name);
    State()["playedgames"]["win_" + name] = 1;
  }
  // The replay started from the mini-game tab at its place in the extras room's list.
  void StartMgReplay(const std::string& name, int place) {
    auto* extra = rt.modules().Get<game::rm_extra>("rm_extra");
    ASSERT_NE(extra, nullptr);
    if (game::GetCurrentRoom(rt) != "rm_extra") Go("rm_extra");
    C().Game_().minigame_scr = place;
    rt.Call([&] { extra->ClickPlay_minigame(); });
    rt.Settle(2);
    ASSERT_EQ(game::GetCurrentRoom(rt), "mg_" + name);
  }
};

}  // namespace level1_test
