#pragma once
// `rm_sourceoflife`: the spring of life in the castle half of chapter 3 ("assets/levels/level3/
// rm_sourceoflife/mod_sourceoflife"). The first visit plays the guards' attack and forces the fight
// scene; the mystery glasses then reveal the hiding place ("zz_hidingplace": bushes, the card box,
// four takes); the gloves and the lamp in the first spring ("zz_spring1") open the scene in troubled
// water, whose win opens the second spring ("zz_spring2"), where the purifying potion yields the
// living-water capsule. The moon flower is cut by the moon sickle's handler of the start street,
// which calls `get_moonflower44`.
#include <map>
#include <string>

#include "game/levels/common/chapter_room.h"

namespace game {

class rm_sourceoflife : public chapter_room {
 public:
  static constexpr const char* kPath = "assets/levels/level3/rm_sourceoflife/mod_sourceoflife";
  static constexpr const char* kRoom = "rm_sourceoflife";
  static constexpr const char* kAudio = "assets/levels/level3/rm_sourceoflife/audio/";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio3/aud_sourceoflife_env";
  static constexpr const char* kMusic = "assets/levels/common/audio/audio3/aud_tarn8_24_mus";
  static constexpr const char* kAttackVideo = "assets/levels/level3/rm_sourceoflife/vid_guardsattack";
  static constexpr const char* kPurifyVideo = "assets/levels/level3/rm_sourceoflife/vid_sourcepurification";
  static constexpr const char* kHidingGate = "gzz_sourceoflife_hidingplace";
  static constexpr const char* kSpring1Gate = "gzz_sourceoflife_spring1";
  static constexpr const char* kSpring2Gate = "gzz_sourceoflife_spring2";
  static constexpr const char* kGlasses = "inv_mysteryglasses";
  static constexpr int kStatuette = 9;
  static constexpr int kGlobalTaskCapsule = 14;

  rm_sourceoflife();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;

  // --- takes
  void get_crownamulet2();
  void get_bagofchemicals();
  void get_pliers();
  void get_silverpollen();
  void get_picturefragment24();
  void get_livingwatercapsule();
  void get_moonflower44();
  void get_collectable();
  // --- uses
  void use_clubsamulet();
  void use_rubbergloves();
  void use_neonlamp();
  void use_purifyingpotion();
  void use_mysteryglasses();
  // --- clicks and touches
  void clk_removebushes1();
  void clk_removebushes2();
  void clk_openedbox();
  void touch_card_box();
  void touch_flower();

  const std::string room_objname = kRoom;
  double lense_pos = 0;  // the glasses' resting y while this room shakes them

  // The glasses in the bar shake while they wait for their use here (the place takes input);
  // leaving puts them back.
  void StartJiggle();

  // Every step of the hiding place is done and the opened box's note read: its gate can go
  // without shutting anything in.
  bool HidingSpent() const;
  bool BoxNoteRead() const;
  // The capsule and the fragment are both out of the second spring.
  bool Spring2Spent() const;

 private:
  void Init_Subroom();
  void InitTakes();
  void InitUses();
  void InitClicks();
  void opn_sourceoflife();
  int FightStage() const;
  void SetFragmentHint();
  void HideSpentHiding();
  void RemoveSpentSpring2();
  void SpringPairDone();
  void SpringUse(const std::string& element);
  void ClearBushes(int n);
  void StopJiggle();
  // A touch's lock is released by its animation's end; a step that deletes the animation, or the
  // room being left, releases it first.
  void TouchWith(const std::string& sound, const std::string& bbt, const std::string& anim);
  void EndTouch(const std::string& anim);
  bool TakeInHiding(const std::string& element);

  bool first_visit_ = false;  // the guards' video is under way
  bool purifying_ = false;    // the purification video is under way
  std::map<std::string, rt::Callback> touch_ends_;
};

}  // namespace game
