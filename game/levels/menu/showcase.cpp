#include "game/levels/menu/showcase.h"

#include "game/shared/common.h"
#include "game/shared/room.h"

namespace game::showcase {

void Leave(GameModule& m, const std::string& who) {
  auto* r = m.Mod<room>("room");
  if (!r) return;
  if (!InChapter(m)) {
    r->Switch("rm_extra");
    return;
  }
  common* c = m.Common();
  const std::string back = c ? c->GetCurrentRoom() : "";
  if (back.empty()) {
    m.R().trace().Line("[ " + who + " ] Exit: no chapter room recorded to go back to");
    return;
  }
  // What the story did for the room meanwhile (a video's end run while this room was shown) waits
  // for the player's return; entering the room by any way runs it.
  c->CallRoomEventHandlers(back);
  r->Switch(back);
}

}  // namespace game::showcase
