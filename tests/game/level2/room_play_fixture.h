#pragma once
// A chapter 2 room played as the player plays it: its close-ups opened, its objects clicked and
// items dropped, each action let run to its end. The chapter's start and its tutorials are taken
// as seen, so no tutorial bubble stands over the room.
#include <string>
#include <vector>

#include "tests/game/level2/level2_fixture.h"

namespace level2_test {

class RoomPlayTest : public Level2Test {
 protected:
  static std::vector<std::string> Begun() {
    return {"beg_level2", "tutor_19", "tutor_20", "tutor_21", "tutor_22", "tutor_23"};
  }
  // The save with these steps done besides the chapter's start, standing in `room`.
  void At(const std::string& room, std::vector<std::string> done) {
    for (const std::string& e : Begun()) done.push_back(e);
    Saved(done, room);
    Enter();
    rt.Settle(5);
    CloseWindows();
  }
  void CloseWindows() {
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

}  // namespace level2_test
