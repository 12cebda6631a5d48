#pragma once
// The new-profile dialog, controller "addprofile": a name field, an on-screen keyboard and the
// layouts "new" (create only) and "add" (create or cancel).
#include <string>

#include "game/shared/dialogs/dialogs.h"

namespace game {

class dialog_addprofile : public CoreDialog {
 public:
  static constexpr const char* kNameField = "ted_dialog_addprofile";
  static constexpr const char* kKeyboard = "wnd_dialog_addprofile_keyboard";
  static constexpr const char* kKeyPrefix = "wnd_dialog_addprofile_";
  static constexpr const char* kBackspace = "wnd_dialog_addprofile_backspace";
  static constexpr const char* kKeySound = "assets/levels/common/audio/aud_click_menu";
  // The on-screen keys stop at this many bytes of the name; a character is never cut.
  static constexpr size_t kMaxNameBytes = 10;

  using CoreDialog::CoreDialog;

  void Open(const std::string& command, std::optional<rt::Vec2> start) override;
  bool HasClose() const override { return true; }
  void Close() override;
  // "left", "center": create; "right": cancel; "key" with the key's text; "backspace".
  void ButtonMouseDown(const std::string& button, const std::string& param) override;

  void Down();
  void ButtonTap(const std::string& word);
  void BackspaceTap();
  void ButtonFadeOn(const std::string& name);
  void ButtonFadeOff() {}

  // The name without its last character (a whole UTF-8 sequence).
  static std::string DropLastChar(const std::string& text);
  // The first character upper-cased, and a whole text lower-cased (ASCII, Latin-1 and
  // Cyrillic letters; other characters stay).
  static std::string UpperFirst(const std::string& word);
  static std::string LowerText(const std::string& text);

  bool is_fromdialogprofile = false;

 private:
  std::string Name() const;
  void SetName(const std::string& name);
  // The first key press replaces the default name, on the keyboard on the screen or on a real one.
  void ClearDefaultName();
  void KeyFeedback(const std::string& key_object);
};

}  // namespace game
