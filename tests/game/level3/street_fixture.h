#pragma once
// The start street played as the player plays it: from a save with some steps done, its close-ups
// opened, its objects clicked and items dropped, each action let run to its end.
#include <string>
#include <vector>

#include "game/levels/level3/rm_wingswishstreet/rm_wingswishstreet.h"
#include "tests/game/level3/level3_fixture.h"

namespace level3_test {

class WingswishTest : public Level3Test {
 protected:
  // The chapter begun, ruby met and her fragment taken; the tutorials seen.
  static std::vector<std::string> Met() {
    return {"beg_level3", "clk_wingswishstreetfirst", "get_picturefragment1", "tutor_24", "tutor_25", "tutor_26"};
  }
  void At(std::vector<std::string> done, bool met = true) {
    if (met)
      for (const std::string& e : Met()) done.push_back(e);
    Saved(done, "rm_wingswishstreet");
    Enter();
    rt.Settle(5);
    HideWindows();
    rt.Settle(2);
  }
  game::rm_wingswishstreet& Street() { return *rt.modules().Get<game::rm_wingswishstreet>("rm_wingswishstreet"); }
  game::statueundercover& Puzzle() { return Street().zz_statueundercover; }
  bool Click(const std::string& name) { return ClickFor(name, 10); }
  void Use(const std::string& item, const std::string& target) {
    if (!InBar(item)) Give(item);
    rt.Settle(2);
    Drop(item, target);
    rt.Settle(10);
  }
  int MapRow(const std::string& room, int column) { return G().map_rooms.at(room)[static_cast<size_t>(column)]; }
  std::vector<int> Stones() {
    std::vector<int> out;
    for (const auto& v : Std()["win_statueundercover"]["state"]) out.push_back(v.get<int>());
    return out;
  }
  // The world position of slot i (1 to 9) with the close-up open.
  static rt::Vec2 SlotAt(int i) {
    const auto& s = game::statueundercover::stone_pos[static_cast<size_t>(i - 1)];
    return {490 + s.x, 320 + s.y};
  }
  // Drags stone n and lets it go where the pointer stands at `at`.
  void DragTo(int n, rt::Vec2 at) {
    rt.input().DragStart(game::statueundercover::Stone(n));
    rt.input().MoveTo(at);
    rt.input().ReleaseHere();
  }
  // Drags stone a onto stone b and lets the swap end.
  void Swap(int a, int b) {
    rt.input().DragStart(game::statueundercover::Stone(a));
    rt.input().Drop(game::statueundercover::Stone(a), game::statueundercover::Stone(b));
    rt.Advance(1.5);
  }
  // The statue ready for its puzzle, its close-up open.
  static std::vector<std::string> Playable() { return {"use_sharpknifestatue", "use_cornucopia", "use_lvl3necklace"}; }
};

}  // namespace level3_test
