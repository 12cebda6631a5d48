#pragma once
// `rm_study`: the study of the bonus chapter's castle ("assets/levels/level4/rm_study/mod_study"),
// entered from the throne room once the door lock is open. Four close-ups: the coffee table (the
// covered cage with the bird, the feather and the gear part behind the file; the drawer that the
// desk handle opens), the shelves (the two golden emblems open the doors for the force ball and
// the crown), the armchair (the hammer with the bell, the lamp part that only the mitten takes,
// the bag that the suitcase button opens for the fuse) and the desk, where the lit candle shows
// the way into the father's notes.
#include <string>

#include "game/levels/common/chapter_room.h"

namespace game {

class rm_study : public chapter_room {
 public:
  static constexpr const char* kPath = "assets/levels/level4/rm_study/mod_study";
  static constexpr const char* kRoom = "rm_study";
  static constexpr const char* kAudio = "assets/levels/level4/rm_study/audio/";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio3/aud_advisorsoffice_env";
  static constexpr const char* kCoffeeGate = "gzz_study_lvl4coffeetable";
  static constexpr const char* kShelvesGate = "gzz_study_lvl4shelves";
  static constexpr const char* kChairGate = "gzz_study_lvl4armchair";
  static constexpr const char* kDeskGate = "gzz_study_lvl4desk";
  static constexpr const char* kHoGate = "gho_study_fathersnotes";
  static constexpr int kCollectable = 10;

  rm_study();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;

  // --- uses
  void use_deskhandle();
  void use_lvl4file();
  void use_goldenfeather() { UseEmblem("goldenfeather", "goldenmonogram", "spr_lvl4shelves_feather"); }
  void use_goldenmonogram() { UseEmblem("goldenmonogram", "goldenfeather", "spr_lvl4shelves_monogram"); }
  void use_suitcasebutton();
  void use_litcandle();
  // --- takes; the lamp part is also taken by the mitten's use on the armchair lamp
  void get_mitten() { TakeAt("get_mitten", "", kCoffee); }
  void get_firelesscandle();
  void get_bird() { TakeAt("get_bird", "spr_lvl4coffeetable_bird", kCoffee); }
  void get_goldenfeather() { TakeAt("get_goldenfeather", "", kCoffee); }
  void get_lvl4gear13() { TakeAt("get_lvl4gear1", "", kCoffee); }
  void get_suitcasebutton() { TakeAt("get_suitcasebutton", "", kCoffee); }
  void get_screwdriverhandle() { TakeAt("get_screwdriverhandle", "", kShelves); }
  void get_forceball() { TakeAt("get_forceball", "spr_lvl4shelves_forceball", kShelves); }
  void get_crown() { TakeAt("get_crown", "", kShelves); }
  void get_bell1() { TakeAt("get_bell1", "", kChair); }
  void get_lvl4hammer();
  void get_fuse() { TakeAt("get_fuse", "", kChair); }
  void get_collectable() { cmn().GetCollectable(kCollectable); }
  void get_lvl4lamp13() { TakeAt("get_lvl4lamp1", "spr_lvl4armchair_lvl4lamp13", kChair); }
  // --- clicks
  void clk_clothcage(int n);
  void clk_suitcasebutton();
  // --- touches
  void touch_table_drawer();
  void touch_chair_bag();
  void touch_chair_lamp();
  void touch_shelves(int n);

  const std::string room_objname = kRoom;
  int current_bitd_vid = 1;

  // What still lies behind each close-up's gate: nothing once these answer true.
  bool CoffeeTableSpent() const;
  bool ShelvesSpent() const;
  bool ArmchairSpent() const;

 private:
  enum Closeup { kCoffee, kShelves, kChair };
  void Init_Subroom();
  void InitTakes();
  void InitUses();
  void opn_study();
  bool Spent(Closeup c) const;
  void TakeAt(const std::string& element, const std::string& sprite, Closeup c);
  void UseEmblem(const std::string& mine, const std::string& other, const std::string& emblem);
  void ClothFall(std::function<void()> then);
  void FileAction(rt::Callback done);
  void ClickCloth(const rt::Pointer& p);
  void TouchShelves(const rt::Pointer& p);
  void HideCoffeeTableGate();
  // The bird's cycle of five videos in the open coffee table.
  std::string BirdVideo(int n) const;
  void PlayBird(int n);
  void ParkBird(int n);
  void change_bird();
  void SwitchBird();
  bool cloth_falling_ = false;
};

}  // namespace game
