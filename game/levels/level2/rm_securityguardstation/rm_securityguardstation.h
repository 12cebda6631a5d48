#pragma once
// `rm_securityguardstation`: the guard station off the prison corridor in chapter 2
// ("assets/levels/level2/rm_securityguardstation/mod_securityguardstation"). Four close-ups: the
// guard's desk (a clay key cast over the fire, the crooked nails laid out for the hammer, a part of
// the librarian figurine), the grindstone (the first gargoyle eye; the clay key and the iron piece
// make it the gate of the key machine "mg_key"), the gargoyle (the knife handle becomes a bottle,
// the firefly herding fills it, the knife is taken, both eyes free the energy ball) and the chest
// (the fish gun freezes its lock, the rock breaks it, and it becomes the gate of "ho_stuff"). The
// room keeps no state of its own but the firefly board.
#include <string>

#include "game/levels/common/chapter_room.h"
#include "game/levels/common/minigame_table.h"
#include "game/levels/level2/rm_securityguardstation/gargoyle.h"

namespace game {

class rm_securityguardstation : public chapter_room, public minigame_holder {
 public:
  static constexpr const char* kPath = "assets/levels/level2/rm_securityguardstation/mod_securityguardstation";
  static constexpr const char* kRoom = "rm_securityguardstation";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio2/aud_securityguardstation_env";

  rm_securityguardstation();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;

  // The gargoyle's firefly herding, the table the reset and skip buttons act on.
  minigame_table* MiniGame(const std::string& key) override;
  gargoyle zz_gargoyle{*this, kRoom, kEnv};

  // Drops of the items, each the live action of the use of the same name.
  void use_lvl2matches(const rt::Pointer& p);
  void use_keymold(const rt::Pointer& p);
  void use_clay(const rt::Pointer& p);
  void use_crookednails(const rt::Pointer& p);
  void use_claykey(const rt::Pointer& p);
  void use_ironpiece(const rt::Pointer& p);
  void use_knifehandle(const rt::Pointer& p);
  void use_gargoyleeye1(const rt::Pointer& p);
  void use_gargoyleeye2(const rt::Pointer& p);
  void use_fishgun(const rt::Pointer& p);
  // The rock of the chest is a scene object: dragged straight from the close-up.
  void start_drag_rock(const rt::Pointer& p);
  void use_chestrock(const rt::Pointer& p);

  // Takes.
  void get_librarianfigurine14();
  void get_claykey() { Take("get_claykey"); }
  void get_straightnails();
  void get_gargoyleeye1();
  void get_lvl2knife();
  void get_energyball();
  void get_unloadedfishgun();

  // Touch places that still want an item; the grindstone's two pass 1 or 2 in their data "n".
  void touch_grindstone(int n);
  void touch_energyball();
  void touch_rock();
  void touch_lock();

 private:
  void touch_grindstone_scene(const rt::Pointer& p);
  void Init_Subroom();
  void InitTakes();
  void InitUses();
  void InitEyes();
  void UseEye(int n);
  void EyeEnd(int n);
  void DeskGateRule();
  void GargoyleGateRule();
  void opn_securityguardstation();
  rt::Vec2 rock_home_{};  // where the rock lies in the chest until it is dragged
};

}  // namespace game
