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
  void Zoom(const std::string& zz) {
    rt.Call([&] { Cmn().GotoSubRoom(zz); });
    rt.Settle(3);
    ASSERT_EQ(C().GetCurrentSubRoom(), zz);
  }
  void Unzoom() {
    rt.Call([&] { C().CloseSubRoom(); });
    rt.Settle(3);
  }
  // A press and a release as the player gives them; true when either reached the object.
  bool Click(const std::string& name) {
    rt::Outcome down = rt.input().Press(name);
    rt::Outcome up = rt.input().Release(name);
    rt.Settle(10);
    auto reached = [&](const rt::Outcome& o) { return o.result == rt::Delivery::Delivered && o.receiver == name; };
    return reached(down) || reached(up);
  }
  void Use(const std::string& item, const std::string& target) {
    if (!InBar(item)) Give(item);
    rt.Settle(2);
    Drop(item, target);
    rt.Settle(10);
  }
  bool Wrong() { return BarText() == "bbt_wrongapply"; }
  // A sound started in the run, whether or not it still plays.
  bool Played(const std::string& path) {
    for (const auto& line : rt.trace().Lines())
      if (line.find(path) != std::string::npos) return true;
    return Plays(path) > 0;
  }
  void ClearBar() { O("txt_int_blackbartext").SetStringId(""); }
  bool Live(const std::string& gate) {
    return Exists(gate) && O(gate).Visible() && O(gate).Active() && O(gate).Input();
  }
  bool Clickable(const std::string& name) { return Exists(name) && rt.scene().TakesInput(name); }
};

}  // namespace level2_test
