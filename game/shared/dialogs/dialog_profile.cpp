// The profile dialog: the rows of the profile list, OK, New and Delete.
#include "game/shared/dialogs/dialog_profile.h"

#include <algorithm>

#include "game/shared/common.h"
#include "game/shared/dialogs/dialog_addprofile.h"

namespace game {

namespace {
std::string Row(int n) { return dialog_profile::kRowPrefix + std::to_string(n); }

// Takes one or two digits and gives 0 for anything else, a number NameDown refuses. The length
// limit also keeps std::stoi from overflowing: "7" gives 7, "12" gives 12 (refused later as above
// eight), "" and "1a" give 0.
int ParseRow(const std::string& text) {
  if (text.empty() || text.size() > 2) return 0;
  for (char ch : text)
    if (ch < '0' || ch > '9') return 0;
  return std::stoi(text);
}
}  // namespace

// Rows count from 1 and the list from 0, so row 3 reads list[2]. A row outside the list gives "",
// which callers take as no profile.
std::string dialog_profile::EntryAt(int row) const {
  const auto list = R().profiles().List();
  if (row < 1 || row > static_cast<int>(list.size())) return "";
  return list[static_cast<size_t>(row - 1)];
}

void dialog_profile::Open(const std::string& param, std::optional<rt::Vec2> start) {
  (void)param;
  (void)start;
  Refresh();
}

// Rows past the end of the list are emptied and take no input. The selection jumps to the active
// profile's row, dropping a row picked but not confirmed; if the active profile is in no row, the
// selection stays as it was.
void dialog_profile::Refresh() {
  Log("[ - ] Открытие/обновление окна профилей.");
  const auto list = R().profiles().List();
  const std::string now = R().profiles().Current();
  for (int row = 1; row <= profiles_count; ++row) {
    const std::string text = row <= static_cast<int>(list.size()) ? list[static_cast<size_t>(row - 1)] : "";
    O(Row(row)).SetText(text).SetInput(!text.empty());
    if (!text.empty() && text == now) current = row;
  }
  MoveFocus();
  // True from eight entries on, when every row is taken; New then goes grey and takes no input.
  const bool full = list.size() > 7;
  O(kNewButton).SetInput(!full);
  if (full) O(kNewButton).SetColor(0.5, 0.5, 0.5);
  else O(kNewButton).SetColor(1, 1, 1);
}

void dialog_profile::MoveFocus() {
  const rt::Obj row = O(Row(current));
  if (row.Exists()) O(kFocus).SetPos(row.X(), row.Y());
}

void dialog_profile::ButtonMouseDown(const std::string& button, const std::string& param) {
  if (button == "name") return NameDown(ParseRow(param));
  if (button == "left") return OkDown();
  if (button == "center") return NewDown();
  if (button == "right") return DeleteDown();
}

// Only moves the selection and its focus picture; the profile itself changes in OkDown.
void dialog_profile::NameDown(int place_number) {
  if (place_number < 1 || place_number > profiles_count) return;
  current = place_number;
  MoveFocus();
}

void dialog_profile::OkDown() {
  C().DialogWindowHide("profile");
  const std::string name = EntryAt(current);
  if (!name.empty()) C().ProfileSet(name, false);
}

void dialog_profile::NewDown() {
  Log("[ - ] Создание нового профиля из окна профиля.");
  // Set before the window is shown, so the flag is already in place when that dialog opens.
  if (auto* add = C().dialog().As<dialog_addprofile>("addprofile")) add->is_fromdialogprofile = true;
  C().DialogWindowShow("addprofile", "add", true);
}

void dialog_profile::DeleteDown() { C().DialogWindowShow("common", "delprofile", true); }

void dialog_profile::SelectRowOf(const std::string& name) {
  const auto list = R().profiles().List();
  const auto it = std::find(list.begin(), list.end(), name);
  if (it != list.end()) current = static_cast<int>(it - list.begin()) + 1;
}

// Deletes the selected profile, which need not be the active one. With A, B, C listed, B active
// and row 3 selected, C goes, SelectRowOf finds B at row 2 and B is set again. Had B been
// selected, row 1, now A, would become the active profile.
void dialog_profile::DelProfile() {
  auto list = R().profiles().List();
  const std::string now = R().profiles().Current();
  // The names are taken before the deletion, because afterwards the same row number may stand for
  // another profile.
  const std::string doomed = EntryAt(current);
  const bool deleting_current = !doomed.empty() && doomed == now;
  for (const auto& name : list) Log("2 " + name);
  if (!doomed.empty()) R().profiles().Delete(doomed);
  C().DialogWindowHide("common");

  // Read again, since the local list still holds the deleted name.
  list = R().profiles().List();
  if (list.empty()) {
    if (auto* add = C().dialog().As<dialog_addprofile>("addprofile")) add->is_fromdialogprofile = true;
    C().DialogWindowShow("addprofile", "new", true);
  } else {
    // Row 1 is also the fallback when the active name is not in the list, as SelectRowOf then
    // leaves the selection alone.
    current = 1;
    if (!deleting_current) SelectRowOf(now);
    C().ProfileSet(EntryAt(current), false);
  }
  // Runs after ProfileSet because it reads the active profile afresh; with an empty list it clears
  // all the rows.
  Refresh();
}

}  // namespace game
