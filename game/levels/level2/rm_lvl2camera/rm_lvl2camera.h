#pragma once
// `rm_lvl2camera`: the prison cell, where chapter 2 begins ("assets/levels/level2/rm_lvl2camera/
// mod_lvl2camera"). The opening sets the chapter's first global task; the first click opens the
// stranger's dialog, whose end binds the close-up gates and leaves the needle held out. The
// close-ups hold the loaf, the guard and the grate ("zz_grid"), the bird, feathers and glass
// ("zz_window") and the bed with its pillow, clothes, sign, screwdriver, note and the wall with its
// symbol-swap puzzle ("zz_bed", the table `zz_bed`).
#include <string>

#include "game/levels/common/chapter_room.h"
#include "game/levels/common/minigame_table.h"
#include "game/levels/level2/rm_lvl2camera/bed.h"

namespace game {

class rm_lvl2camera : public chapter_room, public minigame_holder {
 public:
  static constexpr const char* kPath = "assets/levels/level2/rm_lvl2camera/mod_lvl2camera";
  static constexpr const char* kRoom = "rm_lvl2camera";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio2/aud_lvl2camera_env";
  static constexpr int kGlobalTask = 6;

  rm_lvl2camera();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  minigame_table* MiniGame(const std::string& key) override;

  // --- takes
  void get_loaf() { Take("get_loaf"); }
  void get_feathers();
  void get_glass();
  void get_cork() { Take("get_cork"); }
  void get_securityguardsign2();
  void get_lvl2screwdriver();
  void get_needlewithsleepingpotion();
  void get_collectable();
  // --- uses
  void use_sleepydart();
  void use_file();
  void use_bread();
  void use_glass();
  void use_chalk();
  // --- clicks and the dialog
  void clk_camerafirst();
  void clk_dressclothes();
  void skip_dlg_stranger1();
  // --- touches and the note
  void touch_guardian();
  void touch_grid();
  void touch_pillow();
  void touch_bedwall();
  void turn_note(int n);
  void turn_note_scene(const rt::Pointer& p);  // the paper clicked names itself in its data "n"

  // The bed's puzzle, reached by the skip and reset buttons as "zz_bed".
  bed zz_bed{*this, kRoom};
  void ChooseSymbol(const rt::Pointer& p) { zz_bed.ChooseSymbol(p); }
  void AnimFocusIn(const rt::Pointer& p) { zz_bed.AnimFocusIn(p); }
  void AnimFocusOut(const rt::Pointer& p) { zz_bed.AnimFocusOut(p); }

  std::string dlg_lipsync;  // the lip-sync video of the phrase that plays, "" when none
  const std::string room_objname = kRoom;

 private:
  void Init_Subroom();
  void InitTakes();
  void InitUses();
  void InitClicks();
  void opn_lvl2camera();
  // Registers a click's `_beg` and `_end` under its own key (the replay) and its phase keys.
  void AddPhases(const std::string& element, std::function<void()> beg, std::function<void()> end);
  void BindGates();
  void dialog_stranger1_beg();
  void DialogStage(int stage);
  void DialogTimer(double seconds, int next_stage);
  void DialogEnd();
  void dialog_stranger1_hide();
  void Dressing();
  // The bed is spent once every step behind its gate is done; only then does the gate go.
  bool BedSpent() const;
  void HideBedGateWhenSpent();

  bool dressing_ = false;
  int dialog_stage_ = 0;  // where the stranger's dialog stands on its timer
  bool dialog_ended_ = false;
  bool note_turning_ = false;
};

}  // namespace game
