#pragma once
// The menu level: its Start adds the menu's interface (the full play interface of a scene, for
// replays), names the menu rooms and the replayable elements, and hands over to MenuLoad of
// `common`, which opens the intro at a boot and the main menu when coming back ("game").
#include <optional>
#include <string>
#include <vector>

#include "game/shared/module.h"

namespace game {

class menu : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/mod_menu";

  bool Entry(const std::string& op, const std::vector<std::string>& args) override;
  // The level's start: parameter none at a boot, "game" when the menu level is loaded again.
  void Start(std::optional<std::string> param);
  // The room modules of the menu level, in load order.
  static const std::vector<std::string>& Rooms();
  // Every element a replay from the extras room can mark done: the hidden-object scenes (with
  // their in-scene steps) chapter by chapter, then the mini-games.
  static const std::vector<std::string>& ReplayElements();

 private:
  void AddWidgets();
};

}  // namespace game
