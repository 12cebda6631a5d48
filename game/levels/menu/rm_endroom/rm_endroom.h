#pragma once
// The end room: a picture with an exit button. While it is open a chapter's inventory bar and
// buttons are hidden; they come back when it closes. Its exit serves the menu level and a chapter.
#include <string>

#include "game/shared/module.h"

namespace game {

class rm_endroom : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_endroom/mod_endroom";
  static constexpr const char* kExitFocus = "spr_endroom_exit_focus";
  static constexpr const char* kInventory = "int_inventory";
  static constexpr double kHoverTime = 0.3;

  void PreOpen() override;
  void PreClose() override;
  void Bind(rt::Bindings& b) override;

  void Exit();
  void MouseEnterBack();
  void MouseLeaveBack();

 private:
  // Input and visibility of the chapter's interface: off while the room is open.
  void ShowInterface(bool on);
};

}  // namespace game
