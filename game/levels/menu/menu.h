#pragma once
// The menu level: its Start loads the menu rooms through MenuLoad of `common`, opening at the
// intro on the first start and at the main menu when coming back from a chapter ("game").
#include <optional>
#include <string>
#include <vector>

#include "game/shared/module.h"

namespace game {

class menu : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/mod_menu";

  bool Entry(const std::string& op, const std::vector<std::string>& args) override;
  // The level's start: parameter none on the first start, "game" when back from a chapter.
  void Start(std::optional<std::string> param);
  // The room modules of the menu level, in load order.
  static const std::vector<std::string>& Rooms();
};

}  // namespace game
