#pragma once
// `rm_secondfloor`: the library's upper floor in chapter 2
// ("assets/levels/level2/rm_secondfloor/mod_secondfloor"). Three close-ups without hooks: the
// librarian's desk (the wrench, the five parts of the stone heart put in place, glued and joined,
// the whole heart taken), the cabinet (the mended compass opens its drawer on the duster brush and
// the second rune part) and the old books (the brush sweeps the cobweb off the gate of the
// old-books scene). The magic glue also mends the broken compass inside its complex item, in
// whatever room it is open. The room keeps no state of its own.
#include <string>

#include "game/levels/common/chapter_room.h"

namespace game {

class rm_secondfloor : public chapter_room {
 public:
  static constexpr const char* kPath = "assets/levels/level2/rm_secondfloor/mod_secondfloor";
  static constexpr const char* kRoom = "rm_secondfloor";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio2/aud_secondfloor_env";
  static constexpr const char* kMusic = "assets/levels/common/audio/aud_shop";
  static constexpr const char* kCompassRoom = "inv_complex_brokencompass";
  static constexpr int kHeartParts = 5;

  rm_secondfloor();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;

  // drops of the magic glue, the compass and the duster brush
  void use_magicglue();
  void use_compass();
  void use_dusterbrush();

  void get_stoneheart();
  void get_lvl2wrench();
  void get_dusterbrush();
  void get_rune22();

  // Puts heart part n (1 to 5) in place.
  void PlacePart(int n);
  void clk_stoneheartassembling1() { PlacePart(1); }
  void clk_stoneheartassembling2() { PlacePart(2); }
  void clk_stoneheartassembling3() { PlacePart(3); }
  void clk_stoneheartassembling4() { PlacePart(4); }
  void clk_stoneheartassembling5() { PlacePart(5); }
  void clk_stoneheart();

  void touch_cabinet();
  void touch_cobweb();

  bool HeartAssembled() const;

 private:
  void InitTakes();
  void InitHeart();
  void InitGlue();
  void InitUses();
  void GlueHeart();
  void GlueCompass();
  void CompleteHeart();

  bool glue_running_ = false;
  bool join_running_ = false;
  bool part_running_[kHeartParts] = {};
};

}  // namespace game
