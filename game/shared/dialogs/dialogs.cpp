// The dialog registry and the set-up of the core's controllers.
#include "game/shared/dialogs/dialogs.h"

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialog_addprofile.h"
#include "game/shared/dialogs/dialog_common.h"
#include "game/shared/dialogs/dialog_gamemode.h"
#include "game/shared/dialogs/dialog_options.h"
#include "game/shared/dialogs/dialog_playchoice.h"
#include "game/shared/dialogs/dialog_profile.h"
#include "game/shared/dialogs/dialog_togglescreen.h"

namespace game {

std::string DialogWindowName(const std::string& dialog) { return "wnd_dialog_" + dialog; }
std::string DialogButtonName(const std::string& dialog, const std::string& side) {
  return "dialog_" + dialog + "_button_" + side;
}

rt::Runtime& CoreDialog::R() const { return owner_.R(); }
rt::Obj CoreDialog::O(const std::string& name) const { return owner_.R().O(name); }
void CoreDialog::Log(const std::string& text) const { owner_.LogTrace(1, text); }

std::string CoreDialog::Language() const {
  auto* impl = owner_.R().modules().Get<common_impl>("common_impl");
  return impl ? impl->Port().ios_lang() : "en";
}

std::optional<std::string> CoreDialog::GameModeType() const {
  const auto& modes = owner_.Cmn_().gamemode_types;
  const int mode = owner_.GetGameMode();
  if (mode < 0 || mode >= static_cast<int>(modes.size())) return std::nullopt;
  return modes[static_cast<size_t>(mode)];
}

// A null controller is ignored. A name already in the table gets the new controller and the old
// one is destroyed, so a pointer obtained earlier from Get must not be kept across an Add of that
// name.
void DialogTable::Add(const std::string& name, std::unique_ptr<Dialog> controller) {
  if (controller) controllers_[name] = std::move(controller);
}

Dialog* DialogTable::Get(const std::string& name) const {
  auto it = controllers_.find(name);
  return it == controllers_.end() ? nullptr : it->second.get();
}

// The names come in alphabetical order, that of the map, not in the order they were added.
std::vector<std::string> DialogTable::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, c] : controllers_) names.push_back(name);
  return names;
}

// The game half hears every press, even one for a dialog without a controller here. The controller
// is looked up only after that call, so a change the call makes to the table is respected. The
// parameter reaches CoreDialog controllers only; others get just the button id.
void DialogTable::ButtonMouseDown(const std::string& dialog_name, const std::string& dialog_button,
                                  const std::string& param) {
  if (auto* impl = owner_.R().modules().Get<common_impl>("common_impl"))
    impl->DialogButtonMouseDown(dialog_name, dialog_button, param);
  Dialog* d = Get(dialog_name);
  if (!d || !d->HasButtonMouseDown()) return;
  if (auto* core = dynamic_cast<CoreDialog*>(d)) core->ButtonMouseDown(dialog_button, param);
  else d->ButtonMouseDown(dialog_button);
}

// Active, visible and input always change together. A layout of {true, false, true} shows left and
// right and switches center off.
void DialogTable::ButtonsSet(const std::string& dialog_name, const Layouts& t_button_param, const std::string& index) {
  auto it = t_button_param.find(index);
  if (it == t_button_param.end()) return;
  for (size_t i = 0; i < 3; ++i) {
    const bool on = it->second[i];
    owner_.R().O(DialogButtonName(dialog_name, kDialogSides[i])).SetActive(on).SetVisible(on).SetInput(on);
  }
}

// Only zero or non-zero counts for loop: 3 repeats just as 1 does.
void PlaySfxTrack(rt::Runtime& rt, const std::string& path, int loop, double fade) {
  rt.sound().Play(path, "sfx", loop != 0, fade);
}

// "menu" is refused up front, whatever IsAcceptedStart would say of it, since a start from the
// menu has to lead into a chapter.
bool ChapterStartable(common& c, const std::string& level) {
  if (level != "menu" && common::IsAcceptedStart(level, std::nullopt)) return true;
  c.R().trace().Line("[ common ] game start refused: the saved chapter '" + level + "' is no chapter");
  return false;
}

// The check is repeated here, so a caller that skipped it still cannot leave the menu for an
// unknown chapter. The flag is cleared before the transition begins, so code running meanwhile
// already sees the menu as left; dialog_togglescreen::Close, for one, then starts no sound check.
void StartChapterFromMenu(common& c, const std::string& level) {
  if (!ChapterStartable(c, level)) return;
  c.Cmn_().is_inmenunow = false;
  // The level switch is the final action of the game half's fly-out and portal video.
  auto* impl = c.R().modules().Get<common_impl>("common_impl");
  // Without the game half there is no transition to wait for, and the level switches at once.
  if (!impl) return c.LevelSwitch(level);
  // The level name is captured by copy because the callback may run after this function has
  // returned, when the caller's string may be gone.
  impl->MenuMorph(c.Safe([&c, level] { c.LevelSwitch(level); }));
}

// Works in a fixed order: controllers first, because their names give the list of windows; then
// the note of which windows are missing; then the scene load; then the detaching.
void InitCoreDialogs(common& c) {
  DialogTable& t = c.dialog();
  t.Add("common", std::make_unique<dialog_common>(c));
  t.Add("addprofile", std::make_unique<dialog_addprofile>(c));
  t.Add("profile", std::make_unique<dialog_profile>(c));
  t.Add("playchoice", std::make_unique<dialog_playchoice>(c));
  t.Add("gamemode", std::make_unique<dialog_gamemode>(c));
  t.Add("options", std::make_unique<dialog_options>(c));
  t.Add("togglescreen", std::make_unique<dialog_togglescreen>(c));

  rt::Runtime& rt = c.R();
  rt.strings().LoadTable(kDialogsStrings);
  // Collected before the load, as afterwards the new windows could no longer be told from those
  // already there. Only the new ones are detached below; detaching the rest too would take a
  // window that is being shown off the screen.
  std::vector<std::string> made;
  for (const auto& name : t.Names())
    if (!rt.scene().Exists(DialogWindowName(name))) made.push_back(DialogWindowName(name));
  // Windows already in the scene keep their state; loading again binds their handlers to this
  // instance of common.
  rt.LoadScene(kDialogsScene, "common");
  // A window is drawn only while the window stack shows it.
  for (const auto& window : made) rt.scene().Detach(window);
}

}  // namespace game
