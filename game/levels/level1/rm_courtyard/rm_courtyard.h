#pragma once
// `rm_courtyard`: the chapter 1 courtyard between the town square and the house
// ("assets/levels/level1/rm_courtyard/mod_courtyard"). Four close-ups: the lantern (reflection
// video, knife, hieroglyph, note), the garden gnomes (gnome, screwdriver, wrench and valve), the
// flowerpot (the spoke drops it in the room) and the house door (three lumps of dirt and the key).
// It also plays the knife on the square's statue pieces ("use_tongs") and keeps the square's view
// of the flowerpot and the door. It holds no state: the progress flags and the scene hold it all.
#include <functional>
#include <string>

#include "game/levels/level1/level1_room.h"

namespace game {

class rm_courtyard : public level1_room {
 public:
  static constexpr const char* kPath = "assets/levels/level1/rm_courtyard/mod_courtyard";
  static constexpr const char* kRoom = "rm_courtyard";
  static constexpr const char* kSquare = "rm_square";
  static constexpr const char* kEnv = "assets/levels/common/audio/aud_courtyard_env";

  rm_courtyard();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;

  // Drops of the items (the pointer's target is the object dropped on).
  void use_knife(const rt::Pointer& p);
  void use_hieroglyph(const rt::Pointer& p);
  void use_gardengnome(const rt::Pointer& p);
  void use_wrench(const rt::Pointer& p);
  void use_spoke(const rt::Pointer& p);
  // The house key: a press starts the drag of its drag sprite, its drop tries the keyhole.
  void start_drag_key();
  void use_housekey(const rt::Pointer& p);

  void get_medallionheart() { Take("get_medallionheart"); }
  void get_coins() { Take("get_coins"); }
  void get_lamp() { Take("get_lamp"); }
  void get_button2() { Take("get_button2"); }
  void get_razor() { Take("get_razor"); }
  void get_screwdriver() { Take("get_screwdriver"); }
  void get_valve() { Take("get_valve"); }

  // A click that a use may run first takes 1 from the scene.
  void clk_lantern(int from = 1);
  void clk_housekey(int from = 1);
  void clk_putgnomeback(int from = 1);
  void clk_flowerpot1() { FlowerpotClick(0); }
  void clk_flowerpot2() { FlowerpotClick(1); }
  void clk_flowerpot3() { FlowerpotClick(2); }

  // The door's touch place passes its number in the object's data "n".
  void touch_house_door(int n);
  void touch_house_door_scene(const rt::Pointer& p);
  void clk_lantern_scene() { clk_lantern(1); }
  void clk_housekey_scene() { clk_housekey(1); }
  void clk_putgnomeback_scene() { clk_putgnomeback(1); }
  void touch_stone();
  void touch_turtle();
  void touch_gnome();
  void touch_valve();
  void touch_flowerpot();
  void open_lantern_note();

 private:
  struct Use {
    const char* element;
    const char* sound;
    const char* anim;
  };
  void Init_Subroom();
  void RegisterTake(const std::string& element);
  void RegisterUse(const std::string& element, const std::string& room, std::function<void()> beg,
                   std::function<void()> inv, std::function<void()> end);
  void Subscribe(const std::string& key, std::function<void()> fn, const std::string& room);
  // The live action of a use; `after` runs at the end, after its "_end" key was fired.
  void UseAction(const Use& use, const std::string& room, std::function<void()> after = {});
  // An item on its close-up's gate opens the close-up, on its place (with the condition met) it
  // plays the use; anything else is a wrong use.
  void GateOrPlace(const std::string& item, const std::string& gate, const std::string& zz, const std::string& place,
                   bool ready, const Use& use);
  // The take, and the close-up closed when it is empty.
  void Take(const std::string& element);
  void TakeCleanup(const std::string& element);
  void LanternInput();
  void FlowerpotClick(int index);
  void FlowerpotHandler(int index);
  void flowerpot_fall();
  void opn_courtyard();
  // A touch place: its text, its frame animation once, then `at_end`.
  void Remark(const std::string& text, const std::string& anim, const std::string& sound,
              std::function<void()> at_end = {});
  void FadeHalf(const std::string& obj, double from, double to, std::function<void()> end = {});
  void PlayAnim(const std::string& obj, std::function<void()> end);
  void GetMosaic();
};

// Registers the courtyard.
void RegisterLevel1Yard(rt::ModuleRegistry& registry);

}  // namespace game
