#pragma once
// The two puzzles of the source's stash in the room itself: the chapter loaded at the source after
// the father's first dialog, the close-ups opened and closed as their gate does, the flowers and
// the tiles clicked through the scene's objects.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "game/levels/level4/rm_lvl4source/rm_lvl4source.h"
#include "tests/game/level4/room4_fixture.h"

namespace level4_test {

class StashTest : public Room4Test {
 protected:
  static constexpr const char* kRoom = "rm_lvl4source";

  // The chapter loaded from a save at the source with these steps done besides the first dialog.
  void Host(std::vector<std::string> done) {
    for (const char* e : {"opn_lvl4source", "clk_lvl4sourcefirst", "get_puzzlepart"}) done.push_back(e);
    At(kRoom, done);
    ASSERT_EQ(C().GetCurrentRoom(), kRoom);
  }
  game::rm_lvl4source& Room() { return *rt.modules().Get<game::rm_lvl4source>(kRoom); }
  game::lvl4stash& Flowers() { return *Room().zz_lvl4stash; }
  game::lvl4stash2& Mosaic() { return *Room().zz_lvl4stash2; }
  // The close-up of a puzzle opened and closed as the subroom manager does, its hooks included.
  template <class P>
  void OpenUp(P&) {
    Zoom(std::is_same_v<P, game::lvl4stash> ? game::lvl4stash::kZoom : game::lvl4stash2::kZoom);
    rt.Settle(1);
  }
  template <class P>
  void CloseUp(P&) {
    Unzoom();
    rt.Settle(1);
  }
  void Run(std::function<void()> fn, double seconds) {
    rt.Call(fn);
    rt.Advance(seconds);
  }
  // A click on an object of the scene, as the player gives it; its action let run `seconds`.
  void ClickOn(const std::string& name, double seconds) {
    rt.input().Press(name);
    rt.Advance(seconds);
  }
};

}  // namespace level4_test
