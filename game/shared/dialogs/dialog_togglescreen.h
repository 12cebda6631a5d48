#pragma once
// The screen-toggle notice, controller "togglescreen": shown when the platform fails to change
// the screen mode ("wide", "full") and when it forces full screen at start-up (no kind).
#include <string>

#include "game/shared/dialogs/dialogs.h"

namespace game {

class dialog_togglescreen : public CoreDialog {
 public:
  static constexpr const char* kText = "txt_dialog_togglescreen";

  using CoreDialog::CoreDialog;

  void Open(const std::string& msg_type, std::optional<rt::Vec2> start) override;
  bool HasClose() const override { return true; }
  void Close() override;
  // "center": Close; other buttons do nothing.
  void ButtonMouseDown(const std::string& button, const std::string& param) override;
};

}  // namespace game
