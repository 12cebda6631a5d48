#pragma once
// `rm_kingsroad`: the road before the castle in chapter 3 ("assets/levels/level3/rm_kingsroad/
// mod_kingsroad"). Three close-ups: the stone statue (the sun disk opens its two-ring puzzle, the
// table `zz_stonestatue`, whose win gives the shield and the club), the path to the spring (the
// jar; the club breaks the thorns and opens the way to the source of life) and the castle gates
// (the tape; the two crown amulets, clicked, open the way to the throne room). A sky dragon
// crosses the sky in an endless loop of two videos.
#include <string>

#include "game/levels/common/chapter_room.h"
#include "game/levels/common/minigame_table.h"
#include "game/levels/level3/rm_kingsroad/stonestatue.h"

namespace game {

class rm_kingsroad : public chapter_room, public minigame_holder {
 public:
  static constexpr const char* kPath = "assets/levels/level3/rm_kingsroad/mod_kingsroad";
  static constexpr const char* kRoom = "rm_kingsroad";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio3/aud_kingsroad_env";
  static constexpr const char* kDragonEnv = "assets/levels/common/audio/audio3/aud_skydragon4lv_env";
  static constexpr int kGlobalTask = 12;

  rm_kingsroad();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  minigame_table* MiniGame(const std::string& key) override;

  // --- takes
  void get_shield() { TakeFromStatue("get_shield", "get_indianclub"); }
  void get_indianclub() { TakeFromStatue("get_indianclub", "get_shield"); }
  void get_jar();
  void get_tape();
  // Run by the moon sickle's cut of the flower here.
  void get_moonflower34();
  // --- uses
  void use_sundisk();
  void use_indianclub();
  void use_crownamulet1() { UseAmulet(1); }
  void use_crownamulet2() { UseAmulet(2); }
  // --- clicks
  void clk_clearway1();
  void clk_clearway2();
  void clk_crownamulets();
  // --- touches and the gate to the spring
  void touch_armor();
  void touch_thorns();
  void touch_gates();
  void touch_flower();
  void GotoSourse(const rt::Pointer& p);

  // The stone statue's puzzle, reached by the skip and reset buttons as "zz_stonestatue".
  stonestatue zz_stonestatue{*this, kRoom};
  void OpenMg() { zz_stonestatue.OpenMg(); }
  void RotateRing1() { zz_stonestatue.RotateRing1(); }
  void RotateRing2() { zz_stonestatue.RotateRing2(true); }
  // The ring under the pointer names itself in its data "n".
  void FocusRingIn(const rt::Pointer& p) { FocusRing(p, 1); }
  void FocusRingOut(const rt::Pointer& p) { FocusRing(p, 0); }

  const std::string room_objname = kRoom;
  bool dragon_process = false;

 private:
  void Init_Subroom();
  void InitTakes();
  void InitUses();
  void InitClicks();
  void opn_kingsroad();
  void FocusRing(const rt::Pointer& p, int inout);
  void TakeFromStatue(const std::string& element, const std::string& other);
  void UseAmulet(int n);
  // The path and the gates close for good only once their item is out: the club's use or the
  // amulets' click leaves the close-up's gate while the jar or the tape still lies inside.
  void ClosePathWhenSpent();
  void CloseGatesWhenSpent();
  void ClearWayByClub();
};

}  // namespace game
