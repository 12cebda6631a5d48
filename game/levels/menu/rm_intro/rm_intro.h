#pragma once
// The intro room of the first start: it shows for a moment, then leads to the main menu (a press
// leads there at once).
#include "game/shared/module.h"

namespace game {

class rm_intro : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_intro/mod_intro";
  static constexpr const char* kTimer = "tmr_intro";
  static constexpr double kShowTime = 3.0;

  void Init() override;
  void Open() override;
  void Bind(rt::Bindings& b) override;
  // Leaves for the main menu (once).
  void Skip();

 private:
  bool left_ = false;
};

}  // namespace game
