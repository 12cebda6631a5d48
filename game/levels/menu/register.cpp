// Registration list of the menu level.
#include "game/levels/menu/menu.h"
#include "game/levels/menu/rm_achievements/rm_achievements.h"
#include "game/levels/menu/rm_collectable/rm_collectable.h"
#include "game/levels/menu/rm_credits/rm_credits.h"
#include "game/levels/menu/rm_endroom/rm_endroom.h"
#include "game/levels/menu/rm_extra/rm_extra.h"
#include "game/levels/menu/rm_intro/rm_intro.h"
#include "game/levels/menu/rm_menu/rm_menu.h"
#include "game/levels/menu/rm_moregames/rm_moregames.h"
#include "game/levels/menu/rm_obb/rm_obb.h"
#include "game/levels/menu/rm_sequel/rm_sequel.h"

namespace game {

// Each class carries its own kPath, so a module's asset path is written in one place, its header.
// The last argument is the module's name as a string, and other code repeats it literally:
// rm_achievements, for example, passes "rm_achievements" when it leaves. Change both together.
void RegisterLevelsMenu(rt::ModuleRegistry& registry) {
  Register<menu>(registry, menu::kPath, "menu");
  Register<rm_intro>(registry, rm_intro::kPath, "rm_intro");
  Register<rm_obb>(registry, rm_obb::kPath, "rm_obb");
  Register<rm_menu>(registry, rm_menu::kPath, "rm_menu");
  Register<rm_moregames>(registry, rm_moregames::kPath, "rm_moregames");
  Register<rm_sequel>(registry, rm_sequel::kPath, "rm_sequel");
  // Registration and the menu's room list are separate: this room is registered here but is not
  // among menu::Rooms.
  Register<rm_endroom>(registry, rm_endroom::kPath, "rm_endroom");
  Register<rm_extra>(registry, rm_extra::kPath, "rm_extra");
  Register<rm_achievements>(registry, rm_achievements::kPath, "rm_achievements");
  Register<rm_collectable>(registry, rm_collectable::kPath, "rm_collectable");
  Register<rm_credits>(registry, rm_credits::kPath, "rm_credits");
}

}  // namespace game
