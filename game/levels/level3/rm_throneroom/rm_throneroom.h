#pragma once
// `rm_throneroom`: the throne room of the castle in chapter 3 ("assets/levels/level3/rm_throneroom/
// mod_throneroom"). Three close-ups: the throne (the two golden eagles open its cover and free the
// star; the mourning flower), the office door (the bunch of keys breaks in the lock; the pliers pull
// the broken key and open the way to the advisor's office) and the showcase (the king's cup opens
// it: stardust, the third picture fragment and the box, which the mechanical horse opens on
// Thorvald's key). The first visit plays the king and Scott; the first entry after the horse is
// taken plays Thorvald's appearance and his dialog, which ends with the code held out.
#include <functional>
#include <string>

#include "game/levels/common/chapter_room.h"

namespace game {

class rm_throneroom : public chapter_room {
 public:
  static constexpr const char* kPath = "assets/levels/level3/rm_throneroom/mod_throneroom";
  static constexpr const char* kRoom = "rm_throneroom";
  static constexpr const char* kAudio = "assets/levels/level3/rm_throneroom/audio/";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio3/aud_throneroom_env";
  static constexpr const char* kDialog = "obj_throneroom_dialog_thorvald";
  static constexpr int kGlobalTask = 13;

  rm_throneroom();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;

  // --- takes
  void get_mourningflower() { TakeFromThrone("get_mourningflower", "get_lvl3star"); }
  void get_lvl3star() { TakeFromThrone("get_lvl3star", "get_mourningflower"); }
  void get_bunchofkeys();
  void get_stardust();
  void get_picturefragment34();
  void get_thorvaldskey();
  void get_code();
  // --- uses
  void use_goldeneagle1() { UseEagle(1); }
  void use_goldeneagle2() { UseEagle(2); }
  void use_pliers();
  void use_mechanichorse();
  void use_kingcup();
  // --- click and touches
  void clk_bunchofkeys();
  void touch_throne();
  void touch_stuck_key();
  void touch_showcase();
  void touch_showcase_box();
  // The skip button of Thorvald's dialog bar.
  void skip_dlg_thorvald();

  // Where Thorvald's dialog stands; the timer and the continue button both lead to the next step.
  enum class Dialog { None, Phrase1, Handover, Phrase2, Closing, Skipping, Ended };
  Dialog DialogStep() const { return dialog_; }

  const std::string room_objname = kRoom;
  std::string dlg_lipsync;  // the lip-sync video of the phrase that plays, "" when none

 private:
  void Init_Subroom();
  void InitTakes();
  void InitUses();
  void InitDialog();
  void opn_throneroom();
  void opn_throneroomaftermechanichorse();
  void dialog_thorvald_beg();
  void DialogHandover();
  void DialogPhrase2();
  void DialogClosing();
  void DialogEnd();
  void DialogContinue();
  void DialogTimer(double seconds, std::function<void()> next);
  void HandFades(rt::Callback done = {});
  // The dialog is over (its end, the skip's finish, or the room left meanwhile): once.
  void AfterDialog();
  // The first entry after the horse is taken plays Thorvald's appearance.
  bool AppearanceDue() const;
  void TakeFromThrone(const std::string& element, const std::string& other);
  void UseEagle(int n);
  // The showcase stays reachable while anything still lies in it.
  bool ShowcaseSpent() const;
  void HideShowcaseWhenSpent();

  Dialog dialog_ = Dialog::None;
  bool code_taking_ = false;
  bool entry_lock_ = false;  // the entry's lock, set by PreOpen for its video
};

}  // namespace game
