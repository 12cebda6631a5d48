#pragma once
// A chapter 3 room played as the player plays it: its close-ups opened, its objects clicked and
// items dropped, each action let run to its end. The chapter's start and its tutorials are taken
// as seen, and the door scene is won, so the town is open.
#include <string>
#include <vector>

#include "tests/game/level3/level3_fixture.h"

namespace level3_test {

class Room3Test : public Level3Test {
 protected:
  static std::vector<std::string> Begun() {
    return {"beg_level3", "clk_wingswishstreetfirst", "tutor_24", "tutor_25", "tutor_26", "win_lvl3door"};
  }
  // The save with these steps done besides the chapter's start, standing in `room`.
  void At(const std::string& room, std::vector<std::string> done) {
    for (const std::string& e : Begun()) done.push_back(e);
    Saved(done, room);
    Enter();
    rt.Settle(5);
    HideWindows();
    rt.Settle(2);
  }
  bool Click(const std::string& name) { return ClickFor(name, 10); }
  void Use(const std::string& item, const std::string& target) {
    Drop(item, target);
    rt.Settle(10);
  }
  int MapRow(const std::string& room, int column) { return G().map_rooms.at(room)[static_cast<size_t>(column)]; }
};

}  // namespace level3_test
