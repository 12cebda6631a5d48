#pragma once
// `rm_fishermanshouse`: the fisherman's house of chapter 1, reached from the pier
// ("assets/levels/level1/rm_fishermanshouse/mod_fishermanshouse"). Three close-ups: the table
// (slingshot, fish, the lemon in the box the dish handle opens, a note), the picture (berries,
// the place of the wooden figurine that opens the picture's hidden-object scene) and the
// first-aid kit (the amulet opens its door, the paper switches its code lock on, behind the lock
// the repellent spray and two gear parts). Its first click plays the water vision; only then do
// its close-up gates open. It keeps nothing but its done flags and the lock's state.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/level1/level1_room.h"
#include "game/levels/level1/rm_fishermanshouse/zz_firstaidkit.h"

namespace game {

class rm_fishermanshouse : public level1_room {
 public:
  static constexpr const char* kPath = "assets/levels/level1/rm_fishermanshouse/mod_fishermanshouse";
  static constexpr const char* kRoom = "rm_fishermanshouse";
  static constexpr const char* kEnv = "assets/levels/common/audio/aud_fishermanshouse_env";
  static constexpr const char* kPictureEnv = "assets/levels/common/audio/aud_zz_picture_env";

  rm_fishermanshouse();

  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;

  void get_slingshot() { TakeAt("get_slingshot"); }
  void get_fish() { TakeAt("get_fish"); }
  void get_lemon() { TakeAt("get_lemon"); }
  void get_berries();
  void get_repellentspray() { TakeAt("get_repellentspray"); }
  void get_gear14() { TakeAt("get_gear1"); }
  void get_gear34() { TakeAt("get_gear3"); }
  void use_dishhandle();
  void use_woodenfigurine();
  void use_amuletcaduceus();
  void use_paperwithhint();
  void clk_fishermanshousefirst();
  void touch_firstid();
  void touch_dish();
  void open_table_note();
  void hide_table_note();
  void get_collectable();
  // A keypad button; its number is the object's data "n".
  void PushButton(const rt::Pointer& p);

  firstaidkit_lock& zz_firstaidkit() { return zz_firstaidkit_; }

 private:
  void Init_Subroom();
  void InitTakes();
  void InitUses();
  void TakeAt(const std::string& element);
  void TakeCleanup(const std::string& element);
  void opn_fishermanshouse();
  void AnimMorphObject() { MorphStatuette(3); }
  // Fades of a use's chain: alpha keys {time, value} on one object.
  void Alphas(const std::string& obj, std::vector<std::pair<double, double>> keys, rt::Callback done = {});

  firstaidkit_lock zz_firstaidkit_;
  bool first_click_running_ = false;
};

}  // namespace game
