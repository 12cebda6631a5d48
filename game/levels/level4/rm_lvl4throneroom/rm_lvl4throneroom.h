#pragma once
// `rm_lvl4throneroom`: the throne room where the bonus chapter begins ("assets/levels/level4/
// rm_lvl4throneroom/mod_lvl4throneroom"): the intro and the first global task at the first entry;
// the office door (the necklace, the lockpick that leads to the door lock) and the glass case (the
// screwdriver, the fleur-de-lis and six takes, one of them got with the mitten). The mitten's drop
// handler serves its places in the study and at the king's statue too.
#include <string>

#include "game/levels/common/chapter_room.h"

namespace game {

class rm_lvl4throneroom : public chapter_room {
 public:
  static constexpr const char* kPath = "assets/levels/level4/rm_lvl4throneroom/mod_lvl4throneroom";
  static constexpr const char* kRoom = "rm_lvl4throneroom";
  static constexpr const char* kAudio = "assets/levels/level4/rm_lvl4throneroom/audio/";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio3/aud_throneroom_env";
  static constexpr const char* kMusic = "assets/levels/common/audio/audio3/aud_tarn8_21_mus";
  static constexpr const char* kIntro = "assets/levels/level4/rm_lvl4throneroom/vid_lvl4intro";
  static constexpr const char* kDoorGate = "gzz_lvl4throneroom_officedoor";
  static constexpr const char* kCaseGate = "gzz_lvl4throneroom_glasscase";
  static constexpr const char* kDoorlockGate = "gmg_lvl4throneroom_doorlock";
  static constexpr int kGlobalTask = 15;

  rm_lvl4throneroom();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;

  // --- uses
  void use_lockpick();
  void use_lvl4screwdriver();
  void use_fleurdelis();
  void use_mitten();
  // --- takes
  void get_royalnecklace();
  void get_preciousstaff();
  void get_lvl4matches();
  void get_royalcoatofarms1();
  void get_lvl4gear33();
  void get_deskhandle();
  void get_lvl4lamp23();
  // --- clicks and touches
  void clk_fleurdelis();
  void clk_little_box();
  void touch_lamp();
  void touch_plate();
  void touch_case_cover();

  const std::string room_objname = kRoom;

  // Everything the glass case holds is taken: its gate may go.
  bool CaseSpent() const;

 private:
  void InitTakes();
  void InitUses();
  void opn_lvl4throneroom();
  void IntroEnded();
  void TakeFromCase(const std::string& element);
  void MittenAt(int n, const std::string& element, const std::string& anim);
  bool intro_running_ = false;
};

}  // namespace game
