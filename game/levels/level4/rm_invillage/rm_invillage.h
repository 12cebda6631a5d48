#pragma once
// `rm_invillage`: the village of the bonus chapter ("assets/levels/level4/rm_invillage/
// mod_invillage"), behind the village gate of the place before the village. Six close-ups: the well
// (the pickaxe, the lever and the bucket), the debris (the bag of the bell and the spoke), the totem
// (two birds and two bells open its hands), the prison niche (the pickaxe, then the puzzle part),
// the frozen bag (the matches and the triangle button) and the herbalist's desk (seven ingredients
// open her hidden-object scene). In the room the guards attack once the fish device is taken at the
// source; the fish device freezes them and the herbalist speaks (the pot), the explosive pot breaks
// her wall and she speaks again (the desk); her magic turns the spoiled fish into a tasty one.
#include <functional>
#include <string>

#include "game/levels/common/chapter_room.h"

namespace game {

class rm_invillage : public chapter_room {
 public:
  static constexpr const char* kPath = "assets/levels/level4/rm_invillage/mod_invillage";
  static constexpr const char* kRoom = "rm_invillage";
  static constexpr const char* kAudio = "assets/levels/level4/rm_invillage/audio/";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio4/aud_invillage_env";
  static constexpr const char* kWellGate = "gzz_invillage_well";
  static constexpr const char* kDebrisGate = "gzz_invillage_debris";
  static constexpr const char* kTotemGate = "gzz_invillage_totem";
  static constexpr const char* kPrisonGate = "gzz_invillage_prison";
  static constexpr const char* kDeskGate = "gzz_invillage_herbalistdesk";
  static constexpr const char* kFrozenGate = "gzz_invillage_frozen";
  static constexpr const char* kHoGate = "gho_invillage_herbalist";
  static constexpr const char* kDialog2 = "obj_invillage_dialog_herbalist2";
  static constexpr const char* kDialog3 = "obj_invillage_dialog_herbalist3";
  static constexpr int kGlobalTask = 21;

  rm_invillage();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;

  // --- item uses
  void use_pickaxeshaft();
  void use_welllever();
  void use_lvl4pliers();
  void use_bagbutton();
  void use_bell1() { UseBell(1); }
  void use_bell2() { UseBell(2); }
  void use_peacebird() { UseBird(true); }
  void use_warbird() { UseBird(false); }
  void use_pickaxe();
  void use_puzzlepart();
  void use_magicoil() { UseIngredient(0); }
  void use_mandrakeroot22() { UseIngredient(1); }
  void use_snakepoison() { UseIngredient(2); }
  void use_blueherbs() { UseIngredient(3); }
  void use_redberries() { UseIngredient(4); }
  void use_healingtouchleaves() { UseIngredient(5); }
  void use_sieve() { UseIngredient(6); }
  void use_lvl4matches();
  void use_lvl4matches_smoke();
  void use_trianglebutton();
  void use_loadedbow();
  void use_lvl4fishdevice();
  void use_explosivepot();
  void use_spoiledfish();
  // --- takes
  void get_wheelcover();
  void get_pickaxe();
  void get_woodenmosaic12();
  void get_lvl4bucket();
  void get_woodenmosaic22();
  void get_bell2();
  void get_wheelspoke();
  void get_lvl4bow();
  void get_pickaxeshaft();
  void get_ironrim();
  void get_apple();
  void get_fathersbookkey();
  void get_explosivesrecipe();
  void get_weedkiller();
  void get_poisonflask();
  void get_redberries();
  void get_tornsieve();
  void get_mosaicpart22();
  void get_bagoftools();
  void get_tastyfish();
  void get_pot();
  // --- the click
  void clk_trianglebutton();
  // --- touches
  void touch_stone();
  void touch_chisel();
  void touch_bag();
  void touch_bag_frozen();
  void touch_prison_stone();
  void touch_prison_niche();
  void touch_well_chain();
  void touch_well_pickaxe();
  void touch_well_bucket();
  void touch_birds_hand();
  void touch_bells_hand();
  // --- the herbalist's dialogs
  void skip_dlg_herbalist2();
  void skip_dlg_herbalist3();

  // The seven ingredients lie on the desk.
  bool all_used_zz_herbalistdesk() const;
  // Nothing the player still needs lies in the close-up: its gate may go.
  bool WellSpent() const;
  bool DebrisSpent() const;
  bool TotemSpent() const;
  bool PrisonSpent() const;
  bool DeskSpent() const;
  bool FrozenSpent() const;

  const std::string room_objname = kRoom;
  std::string dlg_lipsync;

 private:
  enum class Dialog { None, Fading, Phrase, Offer, Closing, Skipping, Ended };

  void Init_Subroom();
  void InitTakes();
  void InitUses();
  void InitMatches();
  void InitRoomSteps();
  void opn_invillage();
  void GuardsAttack();
  void AttackEnded();
  // The close-up `zz` closed if it is the one open, so that one close never runs twice.
  void CloseIfOpen(const std::string& zz);
  // --- uses
  void UseBell(int n);
  void UseBird(bool peace);
  void OpenHand(int hand, rt::Callback done);
  void UseIngredient(int n);
  void FishDeviceEnded();
  void ExplosionEnded();
  // --- the dialogs
  void dialog_herbalist2_beg();
  void dialog_herbalist3_beg();
  void Phrase(int dialog, int n);
  void Next(int dialog, int from);
  void Offer();
  void Closing();
  void Dialog2End();
  void Dialog3End();
  void DialogTimer(const std::string& timer, double seconds, std::function<void()> next);

  Dialog dialog_ = Dialog::None;
  int dialog_n_ = 0;  // 2 or 3 while a dialog runs
  int phrase_ = 0;
  bool attack_running_ = false;
  bool fish_running_ = false;
  bool explosion_running_ = false;
  bool pot_taking_ = false;
  bool smoke_running_ = false;
};

}  // namespace game
