#pragma once
// `rm_forestglade`: the forest glade of the bonus chapter ("assets/levels/level4/rm_forestglade/
// mod_forestglade"), reached only from the source. Three close-ups: the roots (the smoke drives the
// bees off the honey and the first sign half; the stick), the lair (the honey feeds the bear for
// the second sign half and the fish puts it to sleep; the bee medallion) and the guard (the hook;
// the two sign halves open the bag with the flatbread). The sleeping bear leaves the way to the
// lair's hidden-object scene.
#include <string>

#include "game/levels/common/chapter_room.h"

namespace game {

class rm_forestglade : public chapter_room {
 public:
  static constexpr const char* kPath = "assets/levels/level4/rm_forestglade/mod_forestglade";
  static constexpr const char* kRoom = "rm_forestglade";
  static constexpr const char* kAudio = "assets/levels/level4/rm_forestglade/audio/";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio4/aud_forestglade_env";
  static constexpr const char* kBeesEnv = "assets/levels/common/audio/audio4/aud_bees_env";
  static constexpr const char* kBearEnv = "assets/levels/common/audio/audio4/aud_bear_env";
  static constexpr const char* kMusic = "assets/levels/common/audio/aud_tarn8_7_mus";
  static constexpr const char* kGuardGate = "gzz_forestglade_guard";
  static constexpr const char* kLairGate = "gzz_forestglade_lair";
  static constexpr const char* kRootsGate = "gzz_forestglade_roots";
  static constexpr const char* kHoGate = "gho_forestglade_inlair";
  static constexpr int kGlobalTask = 19;

  rm_forestglade();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;

  // --- takes
  void get_lvl4hook();
  void get_pieceofflatbread();
  void get_beemedallion();
  void get_guardsignhalf2();
  void get_honey();
  void get_guardsignhalf1();
  void get_lvl4stick();
  // --- uses
  void use_guardsignhalf1() { UseHalf(1); }
  void use_guardsignhalf2() { UseHalf(2); }
  void use_tastyfish();
  void use_honey();
  void use_smokingsmokegenerator();
  // --- touches
  void touch_guard_bag();
  void touch_bear(int n);

  const std::string room_objname = kRoom;

  // The lair's close-up may go: the bear sleeps and the medallion is out.
  bool LairSpent() const;

 private:
  void Init_Subroom();
  void InitTakes();
  void InitUses();
  void opn_forestglade();
  void EnvReset();
  void UseHalf(int n);
  void BagRule(int n);
  void RemoveSpentLair();
  void TouchBear(const rt::Pointer& p);
};

}  // namespace game
