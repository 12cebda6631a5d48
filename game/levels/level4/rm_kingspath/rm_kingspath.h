#pragma once
// `rm_kingspath`: the king's path of the bonus chapter's castle ("assets/levels/level4/rm_kingspath/
// mod_kingspath"), between the throne room and the tower. Two close-ups: the precipice (the bird,
// the screwdriver handle, the chisel, the hammer and the glass shard; four takes) and the king's
// statue (the necklace and the staff open its cover, the crown opens its hand; five takes). The
// drop handlers of the hammer, the chisels and the glass shard serve their places in the tower, the
// village, before the village and in the father's coat too. Sky dragons take turns overhead.
#include <string>

#include "game/levels/common/chapter_room.h"

namespace game {

class rm_kingspath : public chapter_room {
 public:
  static constexpr const char* kPath = "assets/levels/level4/rm_kingspath/mod_kingspath";
  static constexpr const char* kRoom = "rm_kingspath";
  static constexpr const char* kAudio = "assets/levels/level4/rm_kingspath/audio/";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio3/aud_kingsroad_env";
  static constexpr const char* kPangolinEnv = "assets/levels/common/audio/audio4/aud_pangolin_env";
  static constexpr const char* kDragonEnv = "assets/levels/common/audio/audio3/aud_skydragon4lv_env";
  static constexpr const char* kPrecipiceGate = "gzz_kingspath_precipice";
  static constexpr const char* kStatueGate = "gzz_kingspath_kingstatue";
  static constexpr const char* kChestGate = "gzz_intower_lvl4chest";
  static constexpr const char* kDebrisGate = "gzz_invillage_debris";
  static constexpr const char* kWheelGate = "gzz_nearvillage_carriagewheel";
  static constexpr const char* kCoat = "inv_complex_fatherscoat";
  static constexpr int kStatuette = 11;

  rm_kingspath();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;

  // --- uses
  void use_bird();
  void use_screwdriverhandle();
  void use_lvl4hammer();
  void use_glassshard();
  void use_chisel();
  void use_chisel2();
  void use_royalnecklace();
  void use_preciousstaff();
  void use_crown();
  // --- takes
  void get_lvl4screwdriver();
  void get_goldenmonogram();
  void get_kingsmedallion1();
  void get_portalamulet();
  void get_lvl4hairpin();
  void get_collectable() { cmn().GetCollectable(kStatuette); }
  void get_peacebird();
  void get_chestkey();
  void get_lvl4gear23();
  void get_lvl4lamp33();
  void get_chisel2();
  // --- touches
  void touch_salamander();
  void touch_lamp();
  void touch_statue_cover();
  void touch_amulet();
  void touch_screw();
  void touch_net();
  void touch_stone();
  void touch_king_hand();

  const std::string room_objname = kRoom;
  bool dragon_process = false;

  // Nothing behind the close-up's gate is still to be done.
  bool PrecipiceSpent() const;
  bool StatueSpent() const;
  // Nothing behind the carriage wheel's gate before the village is still to be done.
  bool WheelSpent() const;

 private:
  void InitTakes();
  void InitUses();
  void InitTools();
  void opn_kingspath();
  void TakeIn(const std::string& element, bool precipice);
  void CloseWhenSpent();
  void CoverOpens(rt::Callback done);
  void CoverRule(const std::string& other);
  void HammerAtWheel();
  // The phase keys of the tools' uses, numbered by place.
  static Phases Hammer(int n);
  static Phases Shard(int n, const std::string& room = "");
  static Phases Chisel(int n);
};

}  // namespace game
