#pragma once
// The dialog registry `dialog` of `common`: controllers by dialog name, the routing of their
// button presses and the layout of their three standard buttons. The core's controllers are
// made with `common` at every level start; the game half adds its own ("custom", "help") in
// its Init.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/shared/dialog.h"
#include "runtime/runtime.h"

namespace game {

class common;

// The scene file of the core's dialog windows.
inline constexpr const char* kDialogsScene = "assets/shared/dialogs.scene.json";
// The string table of the dialogs' texts ("<data>/assets/strings_dialogs.json").
inline constexpr const char* kDialogsStrings = "assets/strings_dialogs";

// The sides of a dialog's three standard buttons, in the order of layouts and box types.
inline constexpr std::array<const char*, 3> kDialogSides = {"left", "center", "right"};

// The window object of a dialog, and its standard button of a side ("left", "center", "right").
std::string DialogWindowName(const std::string& dialog);
std::string DialogButtonName(const std::string& dialog, const std::string& side);

// The standard cursor ids as the game half registers them, in load order (CursorLoad gives
// each cursor its position in that order).
namespace cursor {
inline constexpr int CURSOR_NULL = 0;
inline constexpr int CURSOR_DEFAULT = 1;
inline constexpr int CURSOR_LOUPE = 2;
inline constexpr int CURSOR_GET = 3;
inline constexpr int CURSOR_HAND = 4;
inline constexpr int CURSOR_USE = 5;
inline constexpr int CURSOR_DOWN = 6;
inline constexpr int CURSOR_UP = 7;
inline constexpr int CURSOR_LEFT = 8;
inline constexpr int CURSOR_RIGHT = 9;
inline constexpr int CURSOR_FINGER = 10;
}  // namespace cursor

// A controller of the core: every button press carries an optional parameter (a slider, a
// check box, a row number, a progress type).
class CoreDialog : public Dialog {
 public:
  explicit CoreDialog(common& owner) : owner_(owner) {}
  using Dialog::ButtonMouseDown;
  void ButtonMouseDown(const std::string& button) override { ButtonMouseDown(button, ""); }
  virtual void ButtonMouseDown(const std::string& button, const std::string& param) = 0;

 protected:
  common& C() const { return owner_; }
  rt::Runtime& R() const;
  rt::Obj O(const std::string& name) const;
  void Log(const std::string& text) const;
  // The interface language of the touch layer ("en" without the game half).
  std::string Language() const;
  // The name of the profile's game mode in the mode list of `cmn`; none when out of range.
  std::optional<std::string> GameModeType() const;

 private:
  common& owner_;
};

class DialogTable {
 public:
  explicit DialogTable(common& owner) : owner_(owner) {}

  // Layouts of ButtonsSet: key -> visibility of the sides left, center, right.
  using Layouts = std::map<std::string, std::array<bool, 3>>;

  void Add(const std::string& name, std::unique_ptr<Dialog> controller);
  Dialog* Get(const std::string& name) const;
  template <class T>
  T* As(const std::string& name) const {
    return dynamic_cast<T*>(Get(name));
  }
  std::vector<std::string> Names() const;

  // The game half's click first, then the controller named dialog_name.
  void ButtonMouseDown(const std::string& dialog_name, const std::string& dialog_button, const std::string& param = "");
  // Shows the three standard buttons of a dialog by the layout `index` (an unknown key changes
  // nothing).
  void ButtonsSet(const std::string& dialog_name, const Layouts& t_button_param, const std::string& index);

  // 1 after the new-profile dialog wrote its default name; the first key press clears it.
  std::optional<int> newprofileclick;

 private:
  common& owner_;
  std::map<std::string, std::unique_ptr<Dialog>> controllers_;
};

// Streams a sound file on the effects channel "sfx", repeating as loop says and fading in over
// fade seconds.
void PlaySfxTrack(rt::Runtime& rt, const std::string& path, int loop = 0, double fade = 0);

// Whether a game start from the menu may lead to that level: a chapter the start text takes.
// Traces a refusal. Callers ask it before they change anything (gamestart, currentprogress),
// so that a save naming an unknown chapter leaves the menu as it was.
bool ChapterStartable(common& c, const std::string& level);
// The menu's transition into a chapter, then the chapter's level without a parameter: the
// chapter opens at its saved room. Clears is_inmenunow of cmn first; does nothing for a level
// that ChapterStartable refuses.
void StartChapterFromMenu(common& c, const std::string& level);

// Fills the registry with the core's controllers and loads the dialog windows' scene data
// when the windows are not in the scene yet. Called by Init of common after the interface.
void InitCoreDialogs(common& c);

}  // namespace game
