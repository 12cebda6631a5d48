#pragma once
// `rm_vitalitytower`: the tower of chapter 3 ("assets/levels/level3/rm_vitalitytower/
// mod_vitalitytower"), where the main story ends. A video at the first visit opens it on the map
// with the global task 11. Three close-ups: the prince under his glass ("zz_prince": the second
// spider amulet once the nippers cut its wire, then the fine amulet and the capsule of living
// water), the small table ("zz_smalltable": the nuts, the box the hairpin opens and its lens
// puzzle, the table `zz_smalltable`, which frees the lens) and the memory cup ("zz_memorycup": the
// jar of water, a flashback, the first crown amulet and the silver spoon). With the capsule held,
// Scott's dialog blocks the other rooms and leads into the final battle; after it the capsule on
// the prince plays the outro, records the story as won and shows the credits.
#include <string>

#include "game/levels/common/chapter_room.h"
#include "game/levels/common/minigame_table.h"
#include "game/levels/level3/rm_vitalitytower/smalltable.h"

namespace game {

class rm_vitalitytower : public chapter_room, public minigame_holder {
 public:
  static constexpr const char* kPath = "assets/levels/level3/rm_vitalitytower/mod_vitalitytower";
  static constexpr const char* kRoom = "rm_vitalitytower";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio3/aud_vitalitytower_env";
  static constexpr const char* kBattle = "mg_finale";
  static constexpr int kGlobalTask = 11;

  rm_vitalitytower();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  minigame_table* MiniGame(const std::string& key) override;

  // --- takes
  void get_spideramulet2() { Take("get_spideramulet2"); }
  void get_nuts();
  void get_lvl3lense();
  void get_crownamulet1();
  void get_silverspoon();
  // --- uses
  void use_fineamulet();
  void use_livingwatercapsule();
  void use_hairpin();
  void use_jarwithwater();
  // --- touches and the dialog's skip
  void touch_box();
  void touch_wire();
  void skip_dlg_scott();

  // The lens puzzle, reached by the skip and reset buttons as "zz_smalltable".
  smalltable zz_smalltable{*this};
  void StartDrag(const rt::Pointer& p);
  void OnDrag() { zz_smalltable.OnDrag(); }
  void DropTumbler() { zz_smalltable.DropTumbler(); }

  std::string dlg_lipsync;  // the lip-sync video of the line that plays, "" when none
  const std::string room_objname = kRoom;

  // Where Scott's dialog stands.
  enum class Dialog { None, Line1, Line2, Closing };
  Dialog DialogStage() const { return dialog_; }

 private:
  void Init_Subroom();
  void InitTakes();
  void InitUses();
  void InitOpenings();
  // The small table and the memory cup are spent once both of their takes are done; only then
  // does their gate go.
  void SmallTableSpent();
  bool StoryWon() const { return Done("use_livingwatercapsule"); }
  // --- the first visit and the one-shot checks of an entry
  void opn_vitalitytower();
  void opn_vitalitytowercapsule();
  void opn_vitalitytowerindisguise();
  // --- Scott's dialog
  void DialogStart();
  void DialogLine2();
  void DialogEnd();
  void DialogGone(bool skipped);
  void DialogTimer(double seconds, void (rm_vitalitytower::*next)());
  // --- the end of the story
  void PlayOutro(bool live);
  void OutroEnded(bool live);

  Dialog dialog_ = Dialog::None;
  bool outro_ = false;  // the outro plays; its end runs once
};

}  // namespace game
