#pragma once
// `rm_lvl2square`: the town square of chapter 2 ("assets/levels/level2/rm_lvl2square/mod_lvl2square"),
// reached from the prison corridor. Four close-ups: the flowerbed (the knife frees the needle,
// the valve and its turn start the fountain), the fountain (the flower and the flask of dark
// water, the square's two map tasks), the mechanical horse (stick, screwdriver, the old spring
// out, the new spring and the energy ball open the way to the place before the library) and the
// house window, a close-up scrolling sideways (rope, stick, needle, sun key and hammer give seven
// items). The hammer's drop handler also serves the guard station's desk and the library's
// stair. The room keeps no state of its own: the done steps rebuild the scene at every load.
#include <functional>
#include <initializer_list>
#include <string>

#include "game/levels/common/chapter_room.h"

namespace game {

class rm_lvl2square : public chapter_room {
 public:
  static constexpr const char* kPath = "assets/levels/level2/rm_lvl2square/mod_lvl2square";
  static constexpr const char* kRoom = "rm_lvl2square";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio2/aud_lvl2square_env";
  static constexpr const char* kFountainEnv = "assets/levels/common/audio/audio2/aud_fountain_env";
  static constexpr const char* kNearFountainEnv = "assets/levels/common/audio/audio2/aud_zz_fountain";
  static constexpr int kStatuette = 5;

  std::string room_objname;

  rm_lvl2square();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;

  void get_collectable();

  // ---- fountain and flowerbed
  void get_flower1();
  void get_flaskwithdarkwater();
  void get_rope();
  void get_knittingneedle();
  void use_flask(const rt::Pointer& p);
  void use_lvl2knife(const rt::Pointer& p);
  void use_lvl2valve(const rt::Pointer& p);
  void clk_lvl2valve();
  void touch_flowers();
  void touch_flower_fountain();

  // ---- the horse
  void get_stick();
  void use_lvl2screwdriver(const rt::Pointer& p);
  void use_energyball(const rt::Pointer& p);
  void use_lvl2spring(const rt::Pointer& p);
  // n = 1 from the scene: the old spring comes out; any other value goes on with the new one.
  void clk_lvl2spring(int n);
  void touch_horse_cover();
  void touch_horse_ball();
  void touch_horse_spring();

  // ---- the house window and the hammer
  void get_knifehandle();
  void get_gargoyleeye2();
  void get_dragon12();
  void get_librarianfigurine24();
  void get_librarianfigurine44();
  void get_crookednails();
  void get_piecesofwood();
  void use_rope(const rt::Pointer& p);
  void use_stick(const rt::Pointer& p);
  void use_knittingneedle(const rt::Pointer& p);
  void use_sunkey(const rt::Pointer& p);
  void use_hammer(const rt::Pointer& p);
  void touch_lattice();
  void touch_knifehandle();
  void touch_window();
  void touch_box();
  void touch_piecesofwood();

 private:
  void Init_Subroom();
  void InitFountain();
  void InitHorse();
  void InitWindow();
  void InitHammer();
  void opn_lvl2square();
  void AnimMorphObject() { MorphStatuette(kStatuette); }
  void FlowerbedDone(bool turned = false);
  void use_lvl2spring_end();
  void HorseOpening();
  void RoomEnv(const std::string& fountain);

  // A use whose `_beg` deletes its place and `beg_deletes`; `_end` is `end`.
  void AddPlaceUse(const std::string& element, const std::string& place, std::function<void()> end,
                   std::initializer_list<const char*> beg_deletes = {});
  // A use of the house window: its place may lie in the part scrolled out of view.
  DropAt DroppedInWindow(const std::string& item, const std::string& place, bool ready);
  // A take of the house window's gate rule; true when it is the last of them.
  bool WindowEmptied() const;
  void WindowTake(const std::string& element);
  // The item lies on `target`, a live object of the current place.
  bool Over(const std::string& item, const std::string& target);
  void HammerWindow();
  void HammerDesk();
  void HammerStair();

  void clk_lvl2spring_scene() { clk_lvl2spring(1); }

  // The valve's turn runs from its animation to the end of the fountain's video; the old spring's
  // removal and the new spring's installation run as one sequence.
  bool valve_running_ = false;
  bool spring_running_ = false;
};

}  // namespace game
