#pragma once
// The menu, map and guide buttons: heads-up buttons visible from their scene data on, each of
// which only reports its click with its game event; the core and the game services act on it.
#include <string>

#include "game/shared/common.h"
#include "game/shared/interface/widget.h"

namespace game {

class PlainButton : public WidgetCore {
 public:
  using WidgetCore::Init;
  void Init(double pos_z) override;
  void Destroy() override { UnsubscribeAll(); }
  void MouseDown() { R().bus().Send(event_, rt::Value::object()); }

 protected:
  PlainButton(std::string kind, std::string event) : kind_(std::move(kind)), event_(std::move(event)) {}

 private:
  std::string kind_;
  std::string event_;
};

class int_button_menu : public PlainButton {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_button_menu";
  static constexpr const char* kRoot = "int_button_menu";
  int_button_menu() : PlainButton("menu", ev::Event_ButtonMenu_Click) {}
};

class int_button_map : public PlainButton {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_button_map";
  static constexpr const char* kRoot = "int_button_map";
  int_button_map() : PlainButton("map", ev::Event_ButtonMap_Click) {}
};

class int_button_guide : public PlainButton {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_button_guide";
  static constexpr const char* kRoot = "int_button_guide";
  int_button_guide() : PlainButton("guide", ev::Event_ButtonGuide_Click) {}
};

// `int_button_lock`: the lock on the inventory bar that switches the bar's auto-hide; its hover
// opens the bar and its leave asks the bar to close.
class int_button_lock : public CustomWidget, public ButtonLockApi {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_button_lock";
  static constexpr const char* kRoot = "int_button_lock";
  static constexpr const char* kHolder = "obj_int_inventory_lock";

  using WidgetCore::Init;
  void Init(double pos_z) override;
  void Destroy() override { UnsubscribeAll(); }
  // Shows the picture of the auto-hide state at once.
  void SetLock(bool lock) override;
  void MouseDown() { R().bus().Send(ev::Event_ButtonLock_Click, rt::Value::object()); }
  void MouseEnter();
  void MouseLeave();
};

}  // namespace game
