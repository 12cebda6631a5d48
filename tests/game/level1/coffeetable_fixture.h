#pragma once
// The coffee-table mosaic in chapter 1, hosted by a small room of its own that stands in for the
// house: the house's module path and name, the close-up "zz_coffeetable" with the puzzle's
// objects (from a fixture scene when the house's own scene has no puzzle yet), and the close-up hooks
// passed on to the puzzle table.
#include <string>
#include <vector>

#include "game/levels/level1/rm_inhouse/coffeetable.h"
#include "game/levels/level1/rm_inhouse/rm_inhouse.h"
#include "tests/game/level1/level1_fixture.h"

namespace level1_test {

class CoffeetableTest : public Level1Test {
 protected:
  using Board = game::coffeetable;

  // The chapter loaded in the house with these steps done and, when given, this saved board.
  void Start(const std::vector<std::string>& done, const rt::Value& board = rt::Value()) {
    Saved(done, "rm_inhouse");
    if (!board.is_null()) {
      rt::Value& rec = Std()[Board::kElement];
      for (const auto& [k, v] : board.items()) rec[k] = v;
      rt.profiles().SaveAll();
    }
    Enter();
    rt.Settle(3);
    ASSERT_EQ(C().GetCurrentRoom(), "rm_inhouse");
  }
  // In the close-up with the game layer up, as after the in-zoom gate's click.
  void Play(const std::vector<std::string>& done = {}, const rt::Value& board = rt::Value()) {
    std::vector<std::string> all = {"beg_level1", "use_mosaic"};
    all.insert(all.end(), done.begin(), done.end());
    Start(all, board);
    Zoom();
    rt.Call([&] { P().ZoomMg(); });
    rt.Settle(3);
    ASSERT_TRUE(O("obj_coffeetable_game").Input());
  }
  void Zoom() {
    rt.Call([&] { Cmn().GotoSubRoom(Board::kZoom); });
    rt.Settle(3);
    ASSERT_EQ(C().GetCurrentSubRoom(), Board::kZoom);
  }

  Board& P() { return rt.modules().Get<game::rm_inhouse>("rm_inhouse")->zz_coffeetable; }
  // A point of the close-up's frame in the field.
  rt::Vec2 Field(rt::Vec2 local) {
    const rt::Vec2 o = O(Board::kZoom).WorldPos();
    return {o.x + local.x, o.y + local.y};
  }
  // A drag of picture n released at a point of the close-up's frame, after the press window.
  void DragTo(int n, rt::Vec2 local) {
    rt.Call([&] { P().PicMDown(n); });
    rt.Advance(0.6);
    rt.Call([&] { P().StartDrag(n); });
    rt.Call([&] { P().OnDragPic(n, Field(local)); });
    rt.Call([&] { P().DropPic(n, Field(local)); });
    rt.Settle(3);
  }
  // A quick click: press and release within the press window, at a point of the frame.
  void ClickAt(int n, rt::Vec2 local) {
    rt.Call([&] { P().PicMDown(n); });
    rt.Advance(0.1);
    rt.Call([&] { P().DropPic(n, Field(local)); });
    rt.Settle(3);
  }

  // A saved board: places (by place), steps and positions (by picture).
  static rt::Value BoardOf(const std::vector<int>& places, const std::vector<int>& steps,
                           const std::vector<rt::Vec2>& pos, int skip = 0) {
    rt::Value p = rt::Value::array();
    for (const rt::Vec2& v : pos) p.push_back(rt::Value::array({v.x, v.y}));
    return {{"skip", skip}, {"state", rt::Value::array({rt::Value(places), rt::Value(steps)})}, {"state_pos", p}};
  }
  // The start board with these pictures already locked in their places.
  static rt::Value LockedBoard(const std::vector<int>& locked) {
    std::vector<int> places(9, 0), steps(Board::kStartSteps.begin(), Board::kStartSteps.end());
    std::vector<rt::Vec2> pos(Board::kStartPos.begin(), Board::kStartPos.end());
    for (int n : locked) {
      places[n - 1] = n;
      steps[n - 1] = 0;
      pos[n - 1] = Board::kPlacePos[n - 1];
    }
    return BoardOf(places, steps, pos);
  }
};

}  // namespace level1_test
