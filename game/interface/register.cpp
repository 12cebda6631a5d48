/*
 * Enters the game's interface modules in the runtime's registry, tying each class to a path and a
 * module name. Other code reaches a module by that name through Mod, as the hidden-object list
 * code does with "int_taskpanel" and "int_itempanel_impl", so a name changed here must change at
 * its users too. Several names are entered twice with different classes, and then only the path
 * tells the two apart. Every class is named in full for its kPath, so a new module needs both its
 * header above and its line in the function.
 */
#include "game/interface/register.h"

#include "game/interface/int_achiev.h"
#include "game/interface/int_blackbartext_impl.h"
#include "game/interface/int_button_hint_impl.h"
#include "game/interface/int_button_plain_impl.h"
#include "game/interface/int_button_slide_impl.h"
#include "game/interface/int_button_skip_impl.h"
#include "game/interface/int_bonus.h"
#include "game/interface/int_dialog_secretroom.h"
#include "game/interface/int_global_task.h"
#include "game/interface/int_popup_achievements.h"
#include "game/interface/int_dialog_character_impl.h"
#include "game/interface/int_dialog_hint.h"
#include "game/interface/int_dialog_ho_impl.h"
#include "game/interface/int_dialog_impl.h"
#include "game/interface/int_dialog_story_impl.h"
#include "game/interface/int_effects_impl.h"
#include "game/interface/int_dialog_video_impl.h"
#include "game/interface/int_loading_impl.h"
#include "game/interface/int_pause_impl.h"
#include "game/interface/int_frame_subroom_impl.h"
#include "game/interface/int_panel_notification_impl.h"
#include "game/interface/int_popup_impl.h"
#include "game/interface/int_strategy_guide_impl.h"
#include "game/interface/int_tutorial_impl.h"
#include "game/interface/int_complex_inv_impl.h"
#include "game/interface/int_inventory_impl.h"
#include "game/interface/int_itempanel.h"
#include "game/interface/int_itempanel_impl.h"
#include "game/interface/int_map_impl.h"
#include "game/interface/int_taskheader_impl.h"
#include "game/interface/int_taskheader_inventory_impl.h"
#include "game/interface/int_taskheader_taskpanel_impl.h"
#include "game/interface/int_taskpanel.h"
#include "game/interface/int_taskpanel_impl.h"
#include "game/interface/interface_impl.h"
#include "game/shared/module.h"

namespace game {

void RegisterInterfaceGame(rt::ModuleRegistry& registry) {
  // This one goes through the Register helper from module.h, while the others call the registry
  // directly.
  Register<interface_impl>(registry, interface_impl::kPath, "interface_impl");
  // From here to the story dialog the module name is written out as text, so nothing ties it to a
  // constant in the class; a misspelt name would still compile and only fail to match when someone
  // asks for it.
  registry.Register<int_dialog_hint>(int_dialog_hint::kPath, "int_dialog_hint");
  registry.Register<int_blackbartext_impl>(int_blackbartext_impl::kPath, "int_blackbartext_impl");
  registry.Register<int_dialog_impl>(int_dialog_impl::kPath, "int_dialog_impl");
  registry.Register<int_dialog_ho_impl>(int_dialog_ho_impl::kPath, "int_dialog_ho_impl");
  registry.Register<int_dialog_video_impl>(int_dialog_video_impl::kPath, "int_dialog_video_impl");
  registry.Register<int_loading_impl>(int_loading_impl::kPath, "int_loading_impl");
  registry.Register<int_pause_impl>(int_pause_impl::kPath, "int_pause_impl");
  registry.Register<int_frame_subroom_impl>(int_frame_subroom_impl::kPath, "int_frame_subroom_impl");
  registry.Register<int_popup_impl>(int_popup_impl::kPath, "int_popup_impl");
  registry.Register<int_effects_impl>(int_effects_impl::kPath, "int_effects_impl");
  registry.Register<int_tutorial_impl>(int_tutorial_impl::kPath, "int_tutorial_impl");
  registry.Register<int_panel_notification_impl>(int_panel_notification_impl::kPath, "int_panel_notification_impl");
  registry.Register<int_dialog_character_impl>(int_dialog_character_impl::kPath, "int_dialog_character_impl");
  registry.Register<int_dialog_story_impl>(int_dialog_story_impl::kPath, "int_dialog_story_impl");
  // From this line on most names come from the classes' own constants: kRoot for a module in its
  // own right, kLook for the look that draws one. Code that uses the same constant follows a
  // rename by itself.
  registry.Register<int_taskheader_impl>(int_taskheader_impl::kPath, int_taskheader_impl::kLook);
  // Two files declare the bar's look; the bar picks one by whether the task header is loaded.
  registry.Register<int_taskheader_inventory_impl>(int_taskheader_inventory_impl::kPath, InventoryLook::kLook);
  // Both bar looks take their name from InventoryLook, not from their own classes, so the two
  // entries cannot drift apart. Their kPath values are what separates them.
  registry.Register<int_inventory_impl>(int_inventory_impl::kPath, InventoryLook::kLook);
  registry.Register<int_complex_inv_impl>(int_complex_inv_impl::kPath, int_complex_inv_impl::kLook);
  // The panel itself, which the hidden-object code asks for as "int_itempanel" to show, shorten or
  // search the item list.
  registry.Register<int_itempanel>(int_itempanel::kPath, int_itempanel::kRoot);
  // The framework's default, under the same module name, in the framework's folder.
  registry.Register<framework::int_itempanel>(framework::int_itempanel::kPath, int_itempanel::kRoot);
  // The look that plays the contour animation when an item is found; ItemPanelItemComplete asks
  // for it separately from the panel.
  registry.Register<int_itempanel_impl>(int_itempanel_impl::kPath, int_itempanel_impl::kLook);
  registry.Register<int_button_hint_impl>(int_button_hint_impl::kPath, int_button_hint_impl::kLook);
  registry.Register<int_button_skip_impl>(int_button_skip_impl::kPath, int_button_skip_impl::kLook);
  // This class and the reset, menu, map, guide and lock buttons below have no header of their own
  // name among the includes; they are declared in headers that carry another name, so an include
  // that seems unrelated may still be needed here.
  registry.Register<int_button_info_impl>(int_button_info_impl::kPath, int_button_info_impl::kLook);
  registry.Register<int_button_reset_impl>(int_button_reset_impl::kPath, int_button_reset_impl::kLook);
  registry.Register<int_button_menu_impl>(int_button_menu_impl::kPath, int_button_menu_impl::kLook);
  registry.Register<int_button_map_impl>(int_button_map_impl::kPath, int_button_map_impl::kLook);
  registry.Register<int_button_guide_impl>(int_button_guide_impl::kPath, int_button_guide_impl::kLook);
  registry.Register<int_button_lock_impl>(int_button_lock_impl::kPath, int_button_lock_impl::kLook);
  // The task panel and its look are separate modules: the panel takes the lists and the finds,
  // while the look is asked whether all door items have been used.
  registry.Register<int_taskpanel>(int_taskpanel::kPath, int_taskpanel::kRoot);
  registry.Register<int_taskheader_taskpanel_impl>(int_taskheader_taskpanel_impl::kPath,
                                                   int_taskheader_taskpanel_impl::kLook);
  // The plain look of the same module, for a panel without the task header.
  registry.Register<int_taskpanel_impl>(int_taskpanel_impl::kPath, int_taskpanel_impl::kLook);
  registry.Register<int_achiev>(int_achiev::kPath, int_achiev::kRoot);
  registry.Register<int_popup_achievements>(int_popup_achievements::kPath, int_popup_achievements::kRoot);
  registry.Register<int_bonus>(int_bonus::kPath, int_bonus::kRoot);
  registry.Register<int_global_task>(int_global_task::kPath, int_global_task::kRoot);
  registry.Register<int_dialog_secretroom>(int_dialog_secretroom::kPath, int_dialog_secretroom::kRoot);
  // The name is spelled out again here, unlike its neighbours, so it has to be kept in step by
  // hand.
  registry.Register<int_strategy_guide_impl>(int_strategy_guide_impl::kPath, "int_strategy_guide_impl");
  registry.Register<int_map_impl>(int_map_impl::kPath, int_map_impl::kLook);
}

}  // namespace game
