#pragma once
// `interface_impl`: the game half of the widget framework ("assets/interface/mod_interface_impl"):
// the screen-wide input blocker under int_top and the go-to-location dialog.
#include <optional>
#include <string>

#include "game/shared/module.h"

namespace game {

inline constexpr const char* InterfaceWidget_DialogHint = "InterfaceWidget_DialogHint";
inline constexpr const char* Command_DialogHint_Show = "Command_DialogHint_Show";  // room
inline constexpr const char* Command_DialogHint_Hide = "Command_DialogHint_Hide";

class interface_impl : public GameModule {
 public:
  static constexpr const char* kPath = "assets/interface/mod_interface_impl";
  static constexpr const char* kTopLock = "obj_int_top_lock";
  static constexpr double kTopLockZ = 1000;

  // Creates the blocker anew under int_top, input off.
  void Init() override;
  // Adds the go-to-location dialog as a custom widget (no depth: 0).
  void DialogHintAdd(std::optional<double> pos_z = {});
  void DialogHintShow(const std::string& dlg_room);
  void DialogHintHide();
  // The blocker switch that Lock of cmn drives: while on, it swallows every press reaching it.
  void TopLockSet(bool input);
  bool TopLockOn() const;

  // Task objects still to find in the shown task list of the current scene.
  int taskpanel_countdown = 0;
};

}  // namespace game
