#pragma once
// The profile dialog, controller "profile": up to eight rows, OK, New and Delete. It has no
// Close: the back key hides its window.
#include <string>

#include "game/shared/dialogs/dialogs.h"

namespace game {

class dialog_profile : public CoreDialog {
 public:
  static constexpr const char* kRowPrefix = "txt_dialog_profile_names_";
  static constexpr const char* kFocus = "spr_dialog_profile_names_focus";
  static constexpr const char* kNewButton = "dialog_profile_button_center";
  static constexpr int profiles_count = 8;

  using CoreDialog::CoreDialog;

  void Open(const std::string& param, std::optional<rt::Vec2> start) override;
  // "name" with the row number; "left": OK; "center": New; "right": Delete.
  void ButtonMouseDown(const std::string& button, const std::string& param) override;

  void NameDown(int place_number);
  void OkDown();
  void NewDown();
  void DeleteDown();
  // The message box's "yes" on "delprofile".
  void DelProfile();
  // Selects the row of that profile; a name not in the list changes nothing.
  void SelectRowOf(const std::string& name);

  // The selected row, counted from 1: the position of the selected profile in the list.
  int current = 1;

 private:
  void Refresh();
  void MoveFocus();
  std::string EntryAt(int row) const;
};

}  // namespace game
