#pragma once
// The coffee-table mosaic in chapter 1, hosted by a small room of its own that stands in for the
// house: the house's module path and name, the close-up "zz_coffeetable" with the puzzle's
// objects (from a fixture scene when the house's own scene has no puzzle yet), and the close-up hooks
// passed on to the puzzle table.
#include <string>
#include <vector>

#include "game/levels/common/minigame_table.h"
#include "game/levels/level1/rm_inhouse/coffeetable.h"
#include "game/shared/subroom.h"
#include "tests/game/level1/level1_fixture.h"

namespace level1_test {

class coffeetable_host : public game::GameModule, public game::minigame_holder {
 public:
  static constexpr const char* kPath = "assets/levels/level1/rm_inhouse/mod_inhouse";
  static constexpr const char* kFixture = "tests/game/level1/fixtures/coffeetable_host.scene.json";

  void Bind(rt::Bindings& b) override {
    b.Add("PicMDown", &coffeetable_host::PicMDown);
    b.Add("StartDrag", &coffeetable_host::StartDrag);
    b.Add("OnDragPic", &coffeetable_host::OnDragPic);
    b.Add("DropPic", &coffeetable_host::DropPic);
    b.Add("ZoomMg", &coffeetable_host::ZoomMg);
  }
  void PicMDown(const rt::Pointer& p) { puzzle.PicMDown(p); }
  void StartDrag(const rt::Pointer& p) { puzzle.StartDrag(p); }
  void OnDragPic(const rt::Pointer& p) { puzzle.OnDragPic(p); }
  void DropPic(const rt::Pointer& p) { puzzle.DropPic(p); }
  void ZoomMg(const rt::Pointer& p) { puzzle.ZoomMg(p); }
  void Init() override {
    if (!R().scene().Exists("spr_coffeetable_picture_1")) R().LoadScene(kFixture, "rm_inhouse");
    if (auto* sub = Mod<game::subroom>("subroom")) {
      game::subroom_table& t = sub->Define(game::coffeetable::kZoom);
      t.PreOpen = Safe([this] { puzzle.PreOpen(); });
      t.PreClose = Safe([this] { puzzle.PreClose(); });
      t.Close = Safe([this] { puzzle.Close(); });
    }
    puzzle.Init_Coffeetable();
  }
  void Load() override { puzzle.Load(); }
  game::minigame_table* MiniGame(const std::string& key) override {
    return key == game::coffeetable::kZoom ? &puzzle : nullptr;
  }

  game::coffeetable puzzle{*this, "rm_inhouse"};
};

class CoffeetableTest : public Level1Test {
 protected:
  using Board = game::coffeetable;

  void SetUp() override {
    Level1Test::SetUp();
    game::Register<coffeetable_host>(rt.modules(), coffeetable_host::kPath, "rm_inhouse");
  }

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

  Board& P() { return rt.modules().Get<coffeetable_host>("rm_inhouse")->puzzle; }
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
