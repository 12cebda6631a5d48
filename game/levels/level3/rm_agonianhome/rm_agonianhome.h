#pragma once
// `rm_agonianhome`: the town house of chapter 3 ("assets/levels/level3/rm_agonianhome/mod_agonianhome").
// Four close-ups: the window (the wedge and the stone; the glass cut and the tied bed sheets hung
// out lead into the guards mini-game), the award board (the mask, the medal that frees the paper
// knife, the moon flower that the sickle cuts), the cabinet (the key opens the drawer with the bed
// sheets; the four picture fragments uncover the note that frees the mechanical horse) and the
// dressing table (photo, make-up bag and badge lead into the disguise mini-game). A spoken dialog
// with Ruby plays on the first visit. The room keeps no state of its own but the dialog's video.
#include <string>

#include "game/levels/common/chapter_room.h"

namespace game {

class rm_agonianhome : public chapter_room {
 public:
  static constexpr const char* kPath = "assets/levels/level3/rm_agonianhome/mod_agonianhome";
  static constexpr const char* kRoom = "rm_agonianhome";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio3/aud_agonianhome_env";
  static constexpr const char* kCatEnv = "assets/levels/common/audio/audio3/aud_cat_env";
  static constexpr const char* kDialog = "obj_agonianhome_dialog_ruby2";

  rm_agonianhome();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;

  // Takes.
  void get_wedge() { Take("get_wedge"); }
  void get_lvl3stone() { Take("get_lvl3stone"); }
  void get_mask() { TakeOnBoard("get_mask"); }
  void get_paperknife() { TakeOnBoard("get_paperknife"); }
  void get_bedsheets() { TakeInCabinet("get_bedsheets"); }
  void get_mechanichorse() { TakeInCabinet("get_mechanichorse"); }
  // The moon flower, once the start street's sickle has cut it on the award board.
  void get_moonflower14();

  // Drops of the items.
  void use_glasscutter();
  void use_tiedbedsheets();
  void use_lvl3medal();
  void use_cabinetkey();
  void use_picturefragment44();
  void use_supervisorsphoto();
  void use_beautybag();
  void use_supervisorsbadge();

  // The note in the cabinet.
  void show_note();
  void clk_lvl3cabinetnote();

  // Remarks on places still waiting for their item, and on the cat.
  void touch_awardboard();
  void touch_cabinet_drawer();
  void touch_makeup();
  void touch_makeup2();
  void touch_flower();
  void touch_cat();

  void skip_dlg_ruby2();
  void get_collectable() { cmn().GetCollectable(kStatuette); }

  // The lipsync video of the running dialog, "" when none.
  std::string dlg_lipsync;

  // What a close-up still holds for the road; its gate goes with the last of it.
  bool AwardBoardEmptied() const;
  bool CabinetEmptied() const;

 private:
  static constexpr int kStatuette = 7;
  struct UseRow;
  void Init_Subroom();
  void InitTakes();
  void InitUses();
  void InitClicks();
  void TakeOnBoard(const std::string& element);
  void TakeInCabinet(const std::string& element);
  void BoardRule();
  void CabinetRule();
  void DressingTableTest();
  void Use(const UseRow& row);
  void opn_agonianhome();
  void dialog_ruby2_beg();
  void DialogEnd();
  void DialogOut();
  bool dialog_running_ = false;
};

}  // namespace game
