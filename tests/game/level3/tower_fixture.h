#pragma once
// The tower of chapter 3 played as the player plays it, from a save standing in it: its close-ups
// opened, its objects clicked and items dropped, each action let run to its end. The chapter's
// start, its tutorials and the tower's first visit are taken as seen unless a test says otherwise.
#include <string>
#include <vector>

#include "game/levels/level3/rm_vitalitytower/rm_vitalitytower.h"
#include "tests/game/level3/level3_fixture.h"

namespace level3_test {

class TowerTest : public Level3Test {
 protected:
  static std::vector<std::string> Begun() {
    return {"beg_level3", "clk_wingswishstreetfirst", "tutor_24", "tutor_25", "tutor_26", "opn_vitalitytower"};
  }
  // The save with these steps done besides the chapter's start, standing in `room`.
  void At(const std::string& room, std::vector<std::string> done) {
    for (const std::string& e : Begun()) done.push_back(e);
    Saved(done, room);
    Enter();
    rt.Settle(5);
    CloseWindows();
  }
  void Here(std::vector<std::string> done = {}) { At(game::rm_vitalitytower::kRoom, std::move(done)); }
  void CloseWindows() {
    HideWindows();
    rt.Settle(2);
  }
  bool Click(const std::string& name) { return ClickFor(name, 10); }
  void Use(const std::string& item, const std::string& target) {
    Drop(item, target);
    rt.Settle(10);
  }
  game::rm_vitalitytower& Tower() { return *rt.modules().Get<game::rm_vitalitytower>("rm_vitalitytower"); }
  game::smalltable& Lens() { return Tower().zz_smalltable; }
  int MapRow(const std::string& room, int column) { return G().map_rooms.at(room)[static_cast<size_t>(column)]; }
  // The pointer on a point of the small table, given from the close-up's origin.
  rt::Vec2 OnTable(double x, double y) {
    const rt::Vec2 at = rt.scene().WorldPos("zz_smalltable");
    return {at.x + x, at.y + y};
  }
  // A tumbler grabbed, the pointer moved to `to` (from the close-up's origin) and let go there.
  void Turn(int tumbler, rt::Vec2 to) {
    rt.input().Press(game::smalltable::Tumbler(tumbler));
    rt.input().MoveTo(OnTable(to.x, to.y));
    rt.input().ReleaseHere();
  }
};

}  // namespace level3_test
