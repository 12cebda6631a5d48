#pragma once
// `rm_intower`: the tower of the bonus chapter's castle ("assets/levels/level4/rm_intower/
// mod_intower"), reached from the king's path. Two close-ups: the portal's control panel, which
// takes the two coats of arms that open its sphere and the five parts after which the portal
// renovation starts, and the chest, whose plates the hammer breaks and whose lock the key opens.
#include <string>

#include "game/levels/common/chapter_room.h"

namespace game {

class rm_intower : public chapter_room {
 public:
  static constexpr const char* kPath = "assets/levels/level4/rm_intower/mod_intower";
  static constexpr const char* kRoom = "rm_intower";
  static constexpr const char* kAudio = "assets/levels/level4/rm_intower/audio/";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio3/aud_vitalitytower_env";
  static constexpr const char* kPanelGate = "gzz_intower_portalmanagement";
  static constexpr const char* kChestGate = "gzz_intower_lvl4chest";
  static constexpr const char* kMgGate = "gmg_intower_portalrenovation";
  static constexpr const char* kMiniGame = "mg_portalrenovation";
  static constexpr const char* kExitOn = "grm_intower_nearvillage";

  rm_intower();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;

  // --- uses, each the drop handler of its item
  void use_royalcoatofarms1() { UseCoat(1); }
  void use_forceball();
  void use_fuse();
  void use_royalcoatofarms2() { UseCoat(2); }
  void use_lvl4lamp33();
  void use_portalactivator();
  void use_wires();
  void use_chestkey();
  // --- takes
  void get_lvl4file() { TakePanel("get_lvl4file"); }
  void get_glassshard() { TakePanel("get_glassshard"); }
  void get_splitpart() { TakePanel("get_splitpart"); }
  void get_fleurdelis() { TakeChest("get_fleurdelis"); }
  void get_chisel() { TakeChest("get_chisel"); }
  void get_wires() { TakeChest("get_wires"); }
  void get_magicoil() { TakeChest("get_magicoil"); }
  // --- the key's click and the touches
  void clk_chestkey();
  void touch_fuse();
  void touch_lamp_holder(int n);
  void touch_plates();
  void touch_chest();
  void touch_sphera();

  const std::string room_objname = kRoom;

  // The five parts after which the portal can be renewed.
  bool PartsIn() const;
  // Nothing left behind the panel's gate: the parts, both coats and the panel's three takes.
  bool PanelSpent() const;
  bool ChestSpent() const;

 private:
  void Init_Subroom();
  void InitTakes();
  void InitUses();
  void opn_intower();
  void PanelEnd();
  void SphereRule();
  void UseCoat(int n);
  void PanelTail();
  void TakePanel(const std::string& element);
  void TakeChest(const std::string& element);
  void TouchHolder(const rt::Pointer& p);
  bool key_turning_ = false;
};

}  // namespace game
