#pragma once
// A dialog controller in the `dialog` registry of `common`. The window object is
// "wnd_dialog_" followed by the dialog's name; its buttons are "left", "center" and "right".
#include <optional>
#include <string>

#include "runtime/scene.h"

namespace game {

class common;

class Dialog {
 public:
  virtual ~Dialog() = default;
  // Called at once by DialogWindowShow with its parameter ("" when absent) and the start point.
  virtual void Open(const std::string& param, std::optional<rt::Vec2> start) = 0;
  // Only dialogs that can be left without a choice have Close.
  virtual bool HasClose() const { return false; }
  virtual void Close() {}
  // Button presses: "left", "center", "right" (and dialog-specific ids). False: not handled.
  virtual bool HasButtonMouseDown() const { return true; }
  virtual void ButtonMouseDown(const std::string& button) { (void)button; }
};

// "dialog_<name>_button_<side>" gives name and side; other names give nothing.
bool SplitDialogButton(const std::string& object, std::string& dialog, std::string& side);

}  // namespace game
