/*
 * Enters the shared interface modules in the registry, tying each class to a path and a name.
 * Everything happens in one pass over a fixed list, and no entry uses the result of another. The
 * main interface module goes in through the game's own Register helper, while the widgets go
 * straight to the registry. A class has to be entered here, with its header included above, to be
 * part of this list.
 */
#include "game/shared/interface/register.h"

#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/int_button_hint.h"
#include "game/shared/interface/int_button_info.h"
#include "game/shared/interface/int_button_plain.h"
#include "game/shared/interface/int_button_skip.h"
#include "game/shared/interface/int_dialog.h"
#include "game/shared/interface/int_dialog_character.h"
#include "game/shared/interface/int_effects.h"
#include "game/shared/interface/int_dialog_ho.h"
#include "game/shared/interface/int_dialog_story.h"
#include "game/shared/interface/int_dialog_video.h"
#include "game/shared/interface/int_loading.h"
#include "game/shared/interface/int_map.h"
#include "game/shared/interface/int_pause.h"
#include "game/shared/interface/int_frame_subroom.h"
#include "game/shared/interface/int_panel_notification.h"
#include "game/shared/interface/int_popup.h"
#include "game/shared/interface/int_strategy_guide.h"
#include "game/shared/interface/int_tutorial.h"
#include "game/shared/interface/int_complex_inv.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/int_taskheader.h"
#include "game/shared/interface/int_taskpanel.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/interface.h"
#include "game/shared/module.h"

namespace game {

void RegisterInterface(rt::ModuleRegistry& registry) {
  Register<interface>(registry, interface::kPath, "interface");
  // Widgets have no room hooks, so they register without a hook mask.
  registry.Register<int_window>(int_window::kPath, "int_window");
  // In this first group the name is written out as a literal beside the path constant, so renaming
  // a module means changing the string here as well.
  registry.Register<int_blackbartext>(int_blackbartext::kPath, "int_blackbartext");
  registry.Register<int_dialog>(int_dialog::kPath, "int_dialog");
  registry.Register<int_dialog_ho>(int_dialog_ho::kPath, "int_dialog_ho");
  registry.Register<int_dialog_video>(int_dialog_video::kPath, "int_dialog_video");
  registry.Register<int_loading>(int_loading::kPath, "int_loading");
  registry.Register<int_pause>(int_pause::kPath, "int_pause");
  // The path is spelled out here instead of coming from a kPath constant, as it is for
  // int_tutorial below, so a moved asset folder has to be followed by hand in both places.
  registry.Register<int_frame_subroom>("assets/shared/interface/int_frame_subroom", "int_frame_subroom");
  registry.Register<int_popup>(int_popup::kPath, "int_popup");
  registry.Register<int_effects>(int_effects::kPath, "int_effects");
  registry.Register<int_tutorial>("assets/shared/interface/int_tutorial", "int_tutorial");
  registry.Register<int_panel_notification>(int_panel_notification::kPath, "int_panel_notification");
  registry.Register<int_dialog_character>(int_dialog_character::kPath, "int_dialog_character");
  registry.Register<int_dialog_story>(int_dialog_story::kPath, "int_dialog_story");
  // The task panel finds this module with Mod<int_taskheader>(int_taskheader::kRoot). Registering
  // under the same constant keeps the name and that lookup in step.
  registry.Register<int_taskheader>(int_taskheader::kPath, int_taskheader::kRoot);
  // The default that WidgetAdd falls back on; every level names the game's panel instead.
  registry.Register<framework::int_taskpanel>(framework::int_taskpanel::kPath, framework::int_taskpanel::kRoot);
  registry.Register<int_inventory>(int_inventory::kPath, int_inventory::kRoot);
  registry.Register<int_complex_inv>(int_complex_inv::kPath, int_complex_inv::kRoot);
  registry.Register<int_button_hint>(int_button_hint::kPath, int_button_hint::kRoot);
  registry.Register<int_button_skip>(int_button_skip::kPath, int_button_skip::kRoot);
  registry.Register<int_button_info>(int_button_info::kPath, int_button_info::kRoot);
  // This button and the menu, map, guide and lock buttons have no header of their own name in the
  // include list above; their declarations come in through one of the other headers.
  registry.Register<int_button_reset>(int_button_reset::kPath, int_button_reset::kRoot);
  registry.Register<int_button_menu>(int_button_menu::kPath, int_button_menu::kRoot);
  registry.Register<int_button_map>(int_button_map::kPath, int_button_map::kRoot);
  registry.Register<int_button_guide>(int_button_guide::kPath, int_button_guide::kRoot);
  registry.Register<int_button_lock>(int_button_lock::kPath, int_button_lock::kRoot);
  registry.Register<int_strategy_guide>(int_strategy_guide::kPath, int_strategy_guide::kRoot);
  // Separate from int_button_map above: the two have their own classes, paths and names.
  registry.Register<int_map>(int_map::kPath, int_map::kRoot);
}

}  // namespace game
