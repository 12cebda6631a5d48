#pragma once
// `rm_advisorsoffice`: the advisor's office in the castle of chapter 3 ("assets/levels/level3/
// rm_advisorsoffice/mod_advisorsoffice"). The shield uncovers the desk with chemicals, where six
// ingredients in any order open the potion mini-game and the potion-ingredients bottle opens the
// hidden drawer with the rubber gloves; on the shelves the star moves the books aside and the
// code and Thorvald's key, in either order, open the wall safe. The room keeps no state of its
// own: the scene is rebuilt from the steps' flags.
#include <string>

#include "game/levels/common/chapter_room.h"

namespace game {

class rm_advisorsoffice : public chapter_room {
 public:
  static constexpr const char* kPath = "assets/levels/level3/rm_advisorsoffice/mod_advisorsoffice";
  static constexpr const char* kRoom = "rm_advisorsoffice";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio3/aud_advisorsoffice_env";

  rm_advisorsoffice();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;

  // --- the desk
  void use_shield();
  void use_moonflower44() { UseIngredient("use_moonflower"); }
  void use_stardust() { UseIngredient("use_stardust"); }
  void use_silverpollen() { UseIngredient("use_silverpollen"); }
  void use_mourningflower() { UseIngredient("use_mourningflower"); }
  void use_potionrecipe() { UseIngredient("use_potionrecipe"); }
  void use_magiccapsule() { UseIngredient("use_magiccapsule"); }
  void use_potioningredients();
  void get_rubbergloves();
  void touch_hidden_shelf();
  // --- the shelves and the safe
  void use_lvl3star();
  void use_code();
  void use_thorvaldskey();
  void touch_books();
  void touch_safe(int num);
  void touch_safe_scene(const rt::Pointer& p);  // the part touched names itself in its data "num"
  void get_moonsickle() { TakeShelf("get_moonsickle"); }
  void get_fineamulet() { TakeShelf("get_fineamulet"); }
  void get_neonlamp() { TakeShelf("get_neonlamp"); }
  void get_goldeneagle1() { TakeShelf("get_goldeneagle1"); }
  void get_kingcup() { TakeShelf("get_kingcup"); }
  void get_potionrecipe() { TakeShelf("get_potionrecipe"); }
  void get_fishdevicecharge() { TakeShelf("get_fishdevicecharge"); }

  bool used_all_items_for_mg_makepotion() const;
  bool get_all_items_in_zz_lvl3shelves() const;

  const std::string room_objname = kRoom;

 private:
  void InitDesk();
  void InitShelves();
  void opn_advisorsoffice();
  void UseIngredient(const std::string& element);
  void DialTurn(rt::Callback done);
  void OpenSafe();
  void TakeShelf(const std::string& element);
  // The desk's close-up goes only once the potion is set and the gloves are out of the drawer.
  void DeskSpentCheck();
};

}  // namespace game
