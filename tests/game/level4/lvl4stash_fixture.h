#pragma once
// The two puzzles of the source's stash on a stand-in: a module that hosts them as the room does
// (their Init, their Load, the close-ups' hooks), loaded into the bonus chapter beside the forest
// glade, with the close-ups' objects the puzzles name built in the level.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/levels/level4/rm_lvl4source/lvl4stash.h"
#include "game/levels/level4/rm_lvl4source/lvl4stash2.h"
#include "tests/game/level4/room4_fixture.h"

namespace level4_test {

class StashHost : public game::GameModule, public game::minigame_holder {
 public:
  static constexpr const char* kPath = "tests/lvl4stash/mod_stashhost";
  static constexpr const char* kRoom = "rm_forestglade";
  game::lvl4stash zz_lvl4stash{*this, kRoom};
  game::lvl4stash2 zz_lvl4stash2{*this, kRoom};
  game::minigame_table* MiniGame(const std::string& key) override {
    if (key == game::lvl4stash::kZoom) return &zz_lvl4stash;
    if (key == game::lvl4stash2::kZoom) return &zz_lvl4stash2;
    return nullptr;
  }
};

class StashTest : public Room4Test {
 protected:
  static constexpr const char* kStandin = "obj_stash_standin";

  // The chapter loaded from a save with these steps done; the host set up as the room's Init and
  // Load would, on the close-ups' objects.
  void Host(std::vector<std::string> done) {
    At("rm_forestglade", done);
    game::Register<StashHost>(rt.modules(), StashHost::kPath, "stash_host");
    rt.Call([&] {
      host_ = static_cast<StashHost*>(rt.modules().Load(StashHost::kPath));
      BuildObjects();
      host_->zz_lvl4stash.Init_Lvl4stash();
      host_->zz_lvl4stash2.Init_Lvl4stash2();
      host_->zz_lvl4stash.Load();
      host_->zz_lvl4stash2.Load();
    });
    ASSERT_NE(host_, nullptr);
  }
  game::lvl4stash& Flowers() { return host_->zz_lvl4stash; }
  game::lvl4stash2& Mosaic() { return host_->zz_lvl4stash2; }
  // The close-up's hooks as its opening and closing run them.
  template <class P>
  void OpenUp(P& p) {
    rt.Call([&] { p.PreOpen(); });
    rt.Call([&] { p.Open(); });
    rt.Settle(1);
  }
  template <class P>
  void CloseUp(P& p) {
    rt.Call([&] { p.PreClose(); });
    rt.Settle(1);
  }
  void Run(std::function<void()> fn, double seconds) {
    rt.Call(fn);
    rt.Advance(seconds);
  }
  bool Exists(const std::string& name) { return rt.scene().Exists(name); }

 private:
  void Make(const std::string& name, const std::string& parent, rt::Kind kind = rt::Kind::Sprite, double alpha = 1) {
    if (!rt.scene().Exists(name)) rt.scene().Create(name, parent, kind);
    rt.O(name).SetAlpha(alpha).SetInput(false);
  }
  void BuildObjects() {
    Make(kStandin, rt::Scene::kLevel, rt::Kind::Plain);
    const std::string game1 = game::lvl4stash::kGame;
    Make(game1, kStandin, rt::Kind::Plain);
    Make("tmr_lvl4stash_timer", kStandin, rt::Kind::Timer);
    for (int n = 1; n <= game::lvl4stash::kFlowers; ++n) {
      const std::string rose = "spr_lvl4stash_rose_" + std::to_string(n);
      Make(rose, game1);
      Make(rose + "_on", game1, rt::Kind::Sprite, 0);
      for (int k = 1; k <= game::lvl4stash::leaves[static_cast<size_t>(n)]; ++k)
        Make("spr_lvl4stash_leave_" + std::to_string(n) + "_" + std::to_string(k) + "_on", game1, rt::Kind::Sprite, 0);
    }
    for (int a = 1; a < game::lvl4stash::kFlowers; ++a)
      for (int b = a + 1; b <= game::lvl4stash::kFlowers; ++b) {
        const std::string line = "spr_lvl4stash_line_" + game::lvl4stash::Key(a, b);
        const int most =
            std::min(game::lvl4stash::leaves[static_cast<size_t>(a)], game::lvl4stash::leaves[static_cast<size_t>(b)]);
        for (int k = 1; k <= most; ++k) Make(line + "_" + std::to_string(k), game1, rt::Kind::Sprite, 0);
        Make(line + "_cancel", game1, rt::Kind::Sprite, 0);
        Make(line + "_cancel_on", game1, rt::Kind::Sprite, 0);
      }
    for (const char* o : {"spr_lvl4source_stash_game", "spr_lvl4stash_lvl4pliers", "spr_lvl4stash_wick",
                          "spr_lvl4stash_lvl4scoop", "obj_lvl4stash_use_mosaicparts"})
      Make(o, kStandin);

    const std::string game2 = game::lvl4stash2::kGame;
    Make(game2, kStandin, rt::Kind::Plain);
    Make(game::lvl4stash2::kFly, kStandin, rt::Kind::Plain);
    Make("tmr_lvl4stash2_timer", kStandin, rt::Kind::Timer);
    for (int p = 1; p <= game::lvl4stash2::kSlots; ++p) {
      Make("spr_lvl4stash_mosaic_" + std::to_string(p), game2);
      Make("spr_lvl4stash_mosaic_" + std::to_string(p) + "_1", kStandin);
    }
    for (int f = 1; f <= 16; ++f) Make("spr_lvl4stash_focus_" + std::to_string(f), game2, rt::Kind::Sprite, 0);
    for (const char* o : {"obj_lvl4stash_healingtouchleaves", "spr_lvl4stash_needle", "obj_lvl4stash_use_beemedallion",
                          "spr_lvl4source_stash_stone_1"})
      Make(o, kStandin);
    Make("spr_lvl4source_stash_stone_2", kStandin, rt::Kind::Sprite, 0);
  }

  StashHost* host_ = nullptr;
};

}  // namespace level4_test
