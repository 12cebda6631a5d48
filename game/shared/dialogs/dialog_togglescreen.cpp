// The screen-toggle notice.
#include "game/shared/dialogs/dialog_togglescreen.h"

#include "game/shared/common.h"

namespace game {

void dialog_togglescreen::Open(const std::string& msg_type, std::optional<rt::Vec2> start) {
  (void)start;
  O(kText).SetStringId(msg_type == "wide" ? "str_dialog_widescreen" : "str_dialog_fullscreen");
}

void dialog_togglescreen::Close() {
  C().DialogWindowHide("togglescreen");
  // After the forced-full-screen notice the menu's start-up chain goes on with the sound check.
  if (C().Cmn_().is_inmenunow && !C().is_sounddevicechecked.value_or(false)) C().SoundDeviceCheck();
}

void dialog_togglescreen::ButtonMouseDown(const std::string& button, const std::string& param) {
  (void)param;
  if (button == "center") Close();
}

}  // namespace game
