#pragma once
// `int_button_info` and `int_button_reset`: the puzzle buttons that show the open puzzle's rules
// and put it back to its start; the game services answer their clicks.
#include "game/shared/common.h"
#include "game/shared/interface/int_button_slide.h"

namespace game {

class int_button_info : public SlideButton, public ButtonInfoApi {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_button_info";
  static constexpr const char* kRoot = "int_button_info";
  int_button_info() : SlideButton("info", ev::Event_ButtonInfo_Click) {}
  void Show() override { ShowButton(); }
  void Hide() override { HideButton(); }
};

class int_button_reset : public SlideButton, public ButtonResetApi {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_button_reset";
  static constexpr const char* kRoot = "int_button_reset";
  int_button_reset() : SlideButton("reset", ev::Event_ButtonReset_Click) {}
  void Show() override { ShowButton(); }
  void Hide() override { HideButton(); }
};

}  // namespace game
