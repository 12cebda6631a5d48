#pragma once
// `rm_infrontoftower`: the place before the tower in chapter 3
// ("assets/levels/level3/rm_infrontoftower/mod_infrontoftower"). Three close-ups: the tower gate
// (the wire taken off, the phoenix figurine set in opens the way into the tower), the stone wall
// (the wedge and the stone free the hook, the nippers and a small note; the bas-relief part plays
// a flashback and frees the figurine and the chest) and the tree, which scrolls upwards (the stick
// with hook, the nippers, four pieces of junk over the bas-relief part, the dragonfly amulet and
// the squirrel that the nuts feed). The nippers' second use, on the prince in the tower, is the
// room's too. The room keeps no state of its own.
#include <optional>
#include <set>
#include <string>

#include "game/levels/common/chapter_room.h"

namespace game {

class rm_infrontoftower : public chapter_room {
 public:
  static constexpr const char* kPath = "assets/levels/level3/rm_infrontoftower/mod_infrontoftower";
  static constexpr const char* kRoom = "rm_infrontoftower";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio3/aud_infrontoftower_env";
  static constexpr const char* kTree = "zz_lvl3tree";

  rm_infrontoftower();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;

  // Takes.
  void get_lvl3wire() { Take("get_lvl3wire"); }
  void get_phoenixfigurine() { TakeOnWall("get_phoenixfigurine"); }
  void get_lvl3hook() { Take("get_lvl3hook"); }
  void get_lvl3nippers() { Take("get_lvl3nippers"); }
  void get_lvl3chest() { TakeOnWall("get_lvl3chest"); }
  void get_basreliefpart() { TakeInTree("get_basreliefpart"); }
  void get_dragonflyamulet() { TakeInTree("get_dragonflyamulet"); }

  // Drops of the items.
  void use_phoenixfigurine();
  void use_wedge();
  void use_lvl3stone();
  void use_basreliefpart();
  void use_lvl3nippers();
  void use_stickwithhook();
  void use_nuts();

  // The junk in the tree, in its numbered order.
  void clk_removejunk1() { RemoveJunk(1); }
  void clk_removejunk2() { RemoveJunk(2); }
  void clk_removejunk3() { RemoveJunk(3); }
  void clk_removejunk4() { RemoveJunk(4); }

  // Remarks on places still waiting for their item.
  void touch_stone() { Touch("aud_xx_stone", "obj_stonewall_use_wedge", "anm_stonewall_touch_stone"); }
  void touch_wedge() { Touch("aud_xx_stone", "obj_stonewall_use_lvl3stone", "anm_stonewall_touch_wedge"); }
  void touch_gate() { Touch("aud_xx_towerlock", "obj_towergate_use_phoenixfigurine", "anm_towergate_gate_touch"); }
  void touch_squirell1() { TouchSquirrel(1, "obj_lvl3tree_use_nuts", "aud_xx_beforenuts"); }
  void touch_squirell2() { TouchSquirrel(2, "", "aud_xx_afternuts"); }

  // The wall's small note.
  void show_note() { cmn().ShowNote("spr_stonewall_note"); }
  void hide_note() { cmn().HideNote(1); }
  void get_collectable() { cmn().GetCollectable(kStatuette); }

  // What a close-up still holds for the road; its gate goes with the last of it.
  bool WallEmptied() const;
  bool TreeEmptied() const;

 private:
  static constexpr int kStatuette = 8;
  void Init_Subroom();
  void InitTakes();
  void InitUses();
  void InitNippers();
  void InitClicks();
  void TakeOnWall(const std::string& element);
  void TakeInTree(const std::string& element);
  void WallRule();
  void TreeRule();
  // The drop test in the scrolling tree: a place out of view takes nothing and the scroll button
  // that brings it in is shown.
  bool DroppedInTree(const std::string& item, const std::string& place, bool ready, bool view_test = true);
  void NippersAction(int n);
  void RemoveJunk(int n);
  void TouchSquirrel(int n, const std::string& bbt, const std::string& sound);
  void opn_infrontoftower();
  std::set<int> junk_running_;
  bool nippers_running_ = false;
};

}  // namespace game
