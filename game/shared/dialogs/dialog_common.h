#pragma once
// The message box, controller "common": one window whose text and buttons follow a type.
// Each type names, per side, the label key and the action a press runs; actions are looked up
// by name at the press, so one replaced later (ThxPlaying, by the game half) takes effect.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "game/shared/dialogs/dialogs.h"

namespace game {

class dialog_common : public CoreDialog {
 public:
  struct Button {
    std::string text;  // label key: the label's string id is "str_common_" + text
    std::string func;  // action name
  };
  // Sides left, center, right; nothing: no button on that side.
  using Type = std::array<std::optional<Button>, 3>;
  using Action = std::function<void()>;

  explicit dialog_common(common& owner);

  // Every type of the box (the same table for every level).
  static const std::map<std::string, Type>& Types();

  void Open(const std::string& dialog_type, std::optional<rt::Vec2> start) override;
  bool HasClose() const override { return true; }
  void Close() override;
  void ButtonMouseDown(const std::string& button, const std::string& param) override;

  // Replaces or adds an action.
  void SetAction(const std::string& name, Action fn);
  bool HasAction(const std::string& name) const { return actions_.count(name) != 0; }
  // Runs an action by name; an unknown name does nothing.
  void RunAction(const std::string& name);
  // The box shown keeps its type and buttons and tells its cause more exactly (a damaged list
  // rebuilt from the saves, not a profile starting anew).
  void Tell(const std::string& string_id, const rt::Value& params = rt::Value());

  // `buttons`: the types; `current`: the type shown last (none until the first box opens).
  std::map<std::string, Type> buttons;
  std::optional<std::string> current;

 private:
  void NoAudio();
  void Corrupt();
  void Quit();
  void Reset();
  void PerfModeOff();
  void ThxPlaying();
  void GoToSecretroom();
  void goto_secretroom();
  void Setscr();
  void Setwlp();
  void Savecart();
  void Savemusic();
  // Closes the box after a file reached the user; a refused file turns the box into the
  // "savefailed" notice instead, so that a failure never reads as done.
  void FileHandedOver(bool ok, const std::string& path);
  // Selects the platform's current profile again (with the check).
  void SelectCurrentProfile();

  std::map<std::string, Action> actions_;
};

}  // namespace game
