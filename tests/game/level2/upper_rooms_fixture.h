#pragma once
// A room of chapter 2 entered from a save: its close-ups, the player's clicks and item drops, each
// let run for a few frames.
#include <string>
#include <vector>

#include "tests/game/level2/level2_fixture.h"

namespace level2_test {

class Level2RoomTest : public Level2Test {
 protected:
  // The chapter as it stands when the room is first reached, these steps done too.
  void Start(const std::string& room, const std::vector<std::string>& done) {
    Saved(done, room);
    Enter();
    rt.Settle(3);
    ASSERT_EQ(C().GetCurrentRoom(), room);
  }
  // A press and a release as the player gives them; true when either reached the object.
  bool Click(const std::string& name) { return ClickFor(name, 10); }
  void Use(const std::string& item, const std::string& target) {
    if (!InBar(item)) Give(item);
    rt.Settle(2);
    Drop(item, target);
    rt.Settle(10);
  }
  void ClearBar() { O("txt_int_blackbartext").SetStringId(""); }
  bool Clickable(const std::string& name) { return Exists(name) && rt.scene().TakesInput(name); }
};

}  // namespace level2_test
