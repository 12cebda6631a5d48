#pragma once
// The main menu room.
#include <string>

#include "game/shared/module.h"

namespace game {

class rm_menu : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_menu/mod_menu";
  static constexpr const char* kLeft = "menu_objects_left";
  static constexpr const char* kRight = "menu_objects_right";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";

  void Init() override;
  void Bind(rt::Bindings& b) override;
  // Sets currentprogress "std" and announces a story won, once each.
  void Open() override;
  void SetProfileText(const std::string& name) { (void)name; }
  // Places the two button groups at the screen edges of a wide application.
  void ButtonSetPos();

  // The main menu's buttons: each clicks, Play calls its command 0.5 s later, the others at once.
  void PlayDown();
  void OptionsDown();
  void ProfileDown();
  void QuitDown();

 private:
  void Click();
};

}  // namespace game
