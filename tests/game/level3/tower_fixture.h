#pragma once
// The tower of chapter 3 played as the player plays it, from a save standing in it: its close-ups
// opened, its objects clicked and items dropped, each action let run to its end. The chapter's
// start, its tutorials and the tower's first visit are taken as seen unless a test says otherwise.
#include <string>
#include <vector>

#include "game/levels/level3/rm_vitalitytower/rm_vitalitytower.h"
#include "tests/game/level3/level3_fixture.h"

namespace level3_test {

class TowerBase : public Level3Test {
 public:
  static std::vector<std::string> Begun() {
    return {"beg_level3", "clk_wingswishstreetfirst", "tutor_24", "tutor_25", "tutor_26", "opn_vitalitytower"};
  }
};

class TowerTest : public chapter_test::RoomPlay<TowerBase> {
 protected:
  void Here(std::vector<std::string> done = {}) { At(game::rm_vitalitytower::kRoom, std::move(done)); }
  game::rm_vitalitytower& Tower() { return *rt.modules().Get<game::rm_vitalitytower>("rm_vitalitytower"); }
  game::smalltable& Lens() { return Tower().zz_smalltable; }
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
