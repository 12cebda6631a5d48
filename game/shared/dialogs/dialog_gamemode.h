#pragma once
// The game-mode dialog, controller "gamemode": four modes, opened before a new story
// ("newgame", which also starts it) or from the options dialog ("options").
#include <string>

#include "game/shared/dialogs/dialogs.h"

namespace game {

class dialog_gamemode : public CoreDialog {
 public:
  using CoreDialog::CoreDialog;

  void Open(const std::string& sender_name, std::optional<rt::Vec2> start) override;
  bool HasClose() const override { return true; }
  // The back key: closes like a button that is neither "left", "center" nor "right".
  void Close() override { Close(""); }
  void Close(const std::string& sender_name);
  // "check" with a mode name; every other id closes.
  void ButtonMouseDown(const std::string& button, const std::string& param) override;

  void CheckDown(const std::string& gamemode_name);
  // The layout of the last opening, "newgame" or "options" ("" before the first).
  const std::string& Layout() const { return layout_; }

 private:
  // The mode whose check light is fully lit (none when no light is).
  std::optional<int> MarkedMode() const;

  std::string layout_;
};

}  // namespace game
