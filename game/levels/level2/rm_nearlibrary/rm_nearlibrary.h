#pragma once
// `rm_nearlibrary`: the place before the library in the town of chapter 2
// ("assets/levels/level2/rm_nearlibrary/mod_nearlibrary"). Two close-ups without hooks of their
// own: the statue (the third librarian figurine; later the stone heart opens its hands on the
// hourglass and the broken compass) and the library door (the sun key; the four figurines start
// the library-entrance mini-game). The room keeps no state of its own.
#include <string>

#include "game/levels/common/chapter_room.h"

namespace game {

class rm_nearlibrary : public chapter_room {
 public:
  static constexpr const char* kPath = "assets/levels/level2/rm_nearlibrary/mod_nearlibrary";
  static constexpr const char* kRoom = "rm_nearlibrary";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio2/aud_nearlibrary_env";

  rm_nearlibrary();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;

  void get_librarianfigurine34() { TakeStatue("get_librarianfigurine3"); }
  void get_hourglass() { TakeStatue("get_hourglass"); }
  void get_brokencompass() { TakeStatue("get_brokencompass"); }
  void get_sunkey() { Take("get_sunkey"); }

  void use_stoneheart();
  void use_librarianfigurine44();

  void touch_statue() { Touch("aud_xx_statuearms", "obj_statue_use_stoneheart", "anm_statue_hands_touch"); }
  void touch_librarydoor() {
    Touch("aud_xx_librarydoor", "obj_librarydoor_use_librarianfigurine44", "anm_librarydoor_door_touch");
  }

  void opn_nearlibrary();

 private:
  void InitTakes();
  void InitUses();
  void TakeStatue(const std::string& element);
  bool StatueEmptied() const;
  void StatueOpenPose();
};

}  // namespace game
