#pragma once
// `rm_corridor`: the prison corridor of chapter 2 ("assets/levels/level2/rm_corridor/mod_corridor"),
// between the cell, the guard station and the street. Three close-ups, all without hooks of their
// own: the guard with his belongings (a scrolling close-up: seven takes, a bag to open, the scoop
// and the nippers used), the guard-station door (two signs, then a click opens it) and the street
// door (the dungeon key). At the street door a stranger speaks one phrase and holds out a key mold.
// The room keeps no state of its own beyond the dialog's running video.
#include <functional>
#include <string>

#include "game/levels/common/chapter_room.h"

namespace game {

class rm_corridor : public chapter_room {
 public:
  static constexpr const char* kPath = "assets/levels/level2/rm_corridor/mod_corridor";
  static constexpr const char* kRoom = "rm_corridor";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio2/aud_corridor_env";
  static constexpr const char* kMusic = "assets/levels/common/audio/audio2/aud_tarn8_23_mus";

  rm_corridor();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;

  // takes
  void get_chalk() { TakeGuardian("get_chalk"); }
  void get_securityguardsign1() { TakeGuardian("get_securityguardsign1"); }
  void get_fishgun() { TakeGuardian("get_fishgun"); }
  void get_clay() { TakeGuardian("get_clay"); }
  void get_ironpiece() { TakeGuardian("get_ironpiece"); }
  void get_medal() { TakeGuardian("get_medal"); }
  void get_dragon22() { TakeGuardian("get_dragon2"); }
  void get_keymold();

  // uses
  void use_scoop();
  void use_nippers();
  void use_securityguardsign2();
  void use_securityguardsign1();
  void use_dungeonkey();

  // clicks
  void clk_chalkbagopen();
  void clk_securityguardsign();
  void opn_doortostreet();
  void opn_corridor();

  // touches
  void touch_ground() { Touch("aud_xx_ground", "obj_guardian_use_scoop", "anm_guardian_touch_ground"); }
  void touch_plant_wires() { Touch("aud_xx_barbedwire", "obj_guardian_use_nippers", "anm_guardian_touch_wires"); }
  void touch_guard_door() {
    Touch("aud_xx_emblemondoor", "obj_doortosecurityguard_use_securityguardsign", "anm_doortosecurityguard_touch");
  }
  void touch_door_out() {
    Touch("aud_xx_corridordoor", "obj_doortostreet_use_dungeonkey", "anm_doortostreet_door_touch");
  }

  // the street-door dialog
  void dialog_stranger2_beg();
  void skip_dlg_stranger2();

  // The lipsync video that plays in the dialog, "" when none.
  std::string dlg_lipsync;

 private:
  void InitTakes();
  void InitUses();
  void InitClicks();
  void TakeGuardian(const std::string& element);
  bool GuardianEmptied() const;
  void DragonInput();
  void CloseGuardian();
  // The drop test of the two uses in the scrolling guard close-up: a place scrolled out of view
  // counts for nothing, and its scroll button gets the hint unless the pointer is on it.
  bool DroppedOnGuardian(const std::string& item, const std::string& place, bool ready);
  void PlaySign(const std::string& element);
  void SignEnd(int n);
  // The dialog's stages, each on the dialog timer: the gift held out, then the end.
  void DialogGive();
  void DialogEnd();
  void DialogFinish();
  void DialogTimer(double seconds, std::function<void()> next);
  void StrangerWaits();

  bool scooping_ = false;
  bool dialog_running_ = false;
};

}  // namespace game
