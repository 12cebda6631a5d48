#pragma once
// `rm_square`: the town square, where chapter 1 starts ("assets/levels/level1/rm_square/mod_square").
// The first visit comes out of the black screen into the intro video; a first click plays the
// conversion video and opens the square's close-ups: the car and its trunk, the mail machine, the
// showcase, the wicket gate, the street gates and the broken statue. Nothing of the scene is saved:
// the handlers of the done steps rebuild it at every level load.
#include <string>
#include <vector>

#include "game/levels/level1/level1_room.h"

namespace game {

class rm_square : public level1_room {
 public:
  static constexpr const char* kPath = "assets/levels/level1/rm_square/mod_square";
  static constexpr const char* kRoom = "rm_square";
  static constexpr const char* kEnv = "assets/levels/common/audio/aud_square_env";
  static constexpr const char* kStatueEnv = "assets/levels/common/audio/aud_zz_statuepieces_env";
  static constexpr const char* kTimer = "tmr_square_timer";
  static constexpr const char* kTrunkTimer = "tmr_cartrunk_timer";

  std::string room_objname;

  rm_square();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;

  // ---- the room
  void clk_squarefirst();
  void get_collectable();
  // Closes a note that the scene shows, with its fade.
  void hide_note();
  // A click of the scene: the numbered handlers with 1.
  template <void (rm_square::*Fn)(int)>
  void SceneClick() {
    (this->*Fn)(1);
  }

  // ---- car and trunk
  void get_carkey();
  void get_cosmeticsbag();
  void get_strawberry();
  void get_amuletcaduceus();
  void use_medallionheart(const rt::Pointer& p);
  void use_glovecompartmentkey(const rt::Pointer& p);
  void use_carkey(const rt::Pointer& p);
  void clk_medallionheart();
  void clk_compartmentbutton();
  void clk_carkey();
  void touch_heart_bag();
  void touch_compartment();
  void touch_car_trunk();

  // ---- mail machine, showcase and gates
  void get_clip();
  void get_jack();
  void get_knife();
  void use_coins(const rt::Pointer& p);
  void use_amulethouse(const rt::Pointer& p);
  void use_amulettree(const rt::Pointer& p);
  void use_diamondring(const rt::Pointer& p);
  void use_lamp(const rt::Pointer& p);
  void use_metalworkingsaw(const rt::Pointer& p);
  void use_gatekey(const rt::Pointer& p);
  // n = 1 from the scene; 2 and 3 go on with the house and the tree amulet's action.
  void clk_suit(int n);
  // n = 1 from the scene; any other value goes on with the lamp's action.
  void clk_oldlamp(int n);
  void clk_gatekey();
  void show_newspaper_note();
  void touch_box_cover();
  void touch_cover_1();
  void touch_cover_2();
  void touch_glass_showcase();
  void touch_gate();
  void touch_square_gate();

  // ---- statue
  void get_gatekey();
  void get_button1();
  // Also called by the courtyard at the end of the knife's use on the mosaic.
  void get_mosaic();
  void use_wire(const rt::Pointer& p);
  // n = 1 from the scene; any other value goes on with the wire's action.
  void clk_openstatuedoor(int n);
  void clk_unravelstatuenote1();
  void open_statue_note();
  void close_statue_note();
  void touch_statue_mosaic();

 private:
  void Init_Subroom();
  void InitCar();
  void InitMailmachine();
  void InitStatue();
  void opn_square();
  void AnimMorphObject() { MorphStatuette(1); }
  void ShowTutor8();
  void AmuletInput();
  void NoteInput();
  void JackInput();
  void use_amulethouse_end();
  void use_amulettree_end();
  void use_amulet_end(const std::string& own, const std::string& other);
  void use_lamp_end();
  void use_wire_end();
  void PointNoteHints();
  void CartrunkOpen();
  void ShowcaseFirstOpening();

  // The square's close-ups each have one gate, "gzz_square_" and the close-up's name.
  static std::string Gate(const std::string& zz) { return "gzz_square_" + zz.substr(3); }
  void Hint(const std::string& element, const std::string& type, const std::string& zz, const std::string& object,
            const std::string& item = "");
  // A use whose `_beg` deletes its place, `beg_deletes` and runs `beg_extra`; `_end` is `end`.
  void AddPlaceUse(const std::string& element, const std::string& place, std::function<void()> end,
                   std::vector<std::string> beg_deletes = {}, std::function<void()> beg_extra = {});
  DropAt DroppedIn(const std::string& item, const std::string& zz, const std::string& place, bool ready);

  bool first_click_running_ = false;
};

}  // namespace game
