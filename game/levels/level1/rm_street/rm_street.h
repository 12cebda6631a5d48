#pragma once
// `rm_street`: the chapter 1 street between the town square, the shop and the pier
// ("assets/levels/level1/rm_street/mod_street"). Four close-ups: the runaway's rucksack (diary,
// gun, matches, opener, a note unrolled into Scott's note, badge), the garbage can (kitten and cat
// amulet), the shop door (the jack) and the fire hydrant (the valve, after the water vision). The
// tree's amulet is reached with the umbrella in the room. The room keeps no state of its own.
#include <string>

#include "game/levels/level1/level1_room.h"

namespace game {

class rm_street : public level1_room {
 public:
  static constexpr const char* kPath = "assets/levels/level1/rm_street/mod_street";
  static constexpr const char* kRoom = "rm_street";
  static constexpr const char* kEnv = "assets/levels/common/audio/aud_street_env";
  static constexpr const char* kHydrantEnv = "assets/levels/common/audio/aud_hydrant_env";

  rm_street();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;

  void get_gun() { Take("get_gun"); }
  void get_matches() { Take("get_matches"); }
  void get_opener();
  void get_badge();
  void get_hodiary();
  void get_kitten();
  void get_amuletcat() { Take("get_amuletcat"); }
  void get_amulettree();

  void use_catsbasket(const rt::Pointer& p);
  void use_jack(const rt::Pointer& p);
  void use_valve(const rt::Pointer& p);
  void use_umbrella(const rt::Pointer& p);

  void clk_unravelnote1();
  void clk_unravelnote2();

  void open_scotts_note();
  // The page's number is the object's data "n" (1 or 2).
  void turn_note_page(int n);
  void turn_note_page_scene(const rt::Pointer& p);
  void close_scotts_note();

  void touch_kitten();
  void touch_rucksack();
  void touch_shopdoor();
  void touch_amulettree();

 private:
  void Init_Subroom();
  void InitTakes();
  void InitUses();
  void InitClicks();
  void opn_street();
  void WaterVision();
  void ShowTutor17();
  void RazorPlace();
  void RucksackGate();
  void GarbageGate();
};

}  // namespace game
