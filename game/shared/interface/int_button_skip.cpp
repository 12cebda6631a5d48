#include "game/shared/interface/int_button_skip.h"

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"

namespace game {

void int_button_skip::MouseDown() {
  // A press the button refuses (still charging) skips nothing, so it must not mark the next win;
  // the game services clear the mark when the game mode refuses the skip.
  if (auto* impl = Mod<common_impl>("common_impl"); impl && !charging) impl->Port().skip_mg = true;
  R().bus().Send(ev::Event_ButtonSkip_Click, {{"skip_ready", !charging}});
}

}  // namespace game
