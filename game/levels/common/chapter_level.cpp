/*
 * Sets up a chapter in one pass when the module receives the "Start" operation. Widgets and the
 * shared menu rooms come first, then the chapter's tables, its map and its inventory module;
 * LevelLoad of `common` follows because it works on what those steps prepared. A step guarded by
 * its own module lookup is passed over alone when that module is absent, while an absent `common`
 * ends the start before anything is changed.
 */
#include "game/levels/common/chapter_level.h"

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/chapter_end.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"

namespace game {

// Answers only "Start". Without arguments the parameter is nullopt, with "3" it is the text "3";
// further arguments are ignored.
bool chapter_level::Entry(const std::string& op, const std::vector<std::string>& args) {
  if (op != "Start") return false;
  Start(args.empty() ? std::nullopt : std::optional<std::string>(args[0]));
  return true;
}

void chapter_level::LoadAndInit(const std::string& path) {
  // A module that is not a GameModule becomes null in the cast, so its Init is skipped just as for
  // a null load result.
  if (auto* m = dynamic_cast<GameModule*>(R().modules().Load(path))) m->Init();
}

void chapter_level::AddWidgets() {
  auto* ui = Mod<interface>("interface");
  auto* impl = Mod<interface_impl>("interface_impl");
  if (!ui) return;
  // Without a z-order a widget takes the running count of adds (the window stack its own 664);
  // the custom adders default to 0.
  ui->WidgetAdd(InterfaceWidget_Pause, 1800);
  ui->WidgetAdd(InterfaceWidget_BtnMenu, 10);
  ui->WidgetAdd(InterfaceWidget_BtnGuide, 6);
  ui->WidgetAdd(InterfaceWidget_BtnHint, 4);
  ui->WidgetAdd(InterfaceWidget_BtnSkip, 5);
  ui->WidgetAdd(InterfaceWidget_BtnInfo, 6);
  ui->WidgetAdd(InterfaceWidget_BtnReset, 7);
  ui->WidgetAdd(InterfaceWidget_FrameSubroom, 0);
  ui->WidgetAdd(InterfaceWidget_TaskHeader, 1);
  ui->WidgetAdd(InterfaceWidget_Inventory, 2);
  ui->WidgetAdd(InterfaceWidget_TaskPanel, 3, "assets/interface/int_taskpanel");
  ui->WidgetAdd(InterfaceWidget_Effects, 50);
  ui->WidgetAdd(InterfaceWidget_BtnMap, 4);
  ui->WidgetAdd(InterfaceWidget_DialogHo, 260);
  ui->ButtonLockAdd();
  ui->WidgetAdd(InterfaceWidget_ItemPanel, 3, "assets/interface/int_itempanel");
  ui->WidgetAdd(InterfaceWidget_Popup, 250);
  ui->WidgetAdd(InterfaceWidget_BlackBarText, 1500);
  ui->WidgetAdd(InterfaceWidget_Dialog);
  ui->WidgetAdd(InterfaceWidget_DialogVideo, 300);
  ui->WidgetAdd(InterfaceWidget_Window);
  ui->WidgetAdd(InterfaceWidget_Tutorial, 310);
  ui->WidgetAdd(InterfaceWidget_Map, 200);
  ui->PanelNotificationAdd();
  ui->ComplexInvAdd();
  if (impl) {
    impl->DialogHintAdd();
    impl->GlobalTaskAdd();
  }
}

void chapter_level::AddExtrasWidgets() {
  auto* ui = Mod<interface>("interface");
  auto* impl = Mod<interface_impl>("interface_impl");
  if (impl) {
    impl->AchievAdd();
    impl->PopupAchievementAdd();
    impl->BonusAdd();
  }
  if (ui) ui->WidgetAdd(InterfaceWidget_StrategyGuide);
}

void chapter_level::Start(std::optional<std::string> param) {
  common* c = Common();
  if (!c) return;
  // Hint audio stays off until the end of this method, so an early return added in between would
  // leave it off.
  game().play_hint_aud = false;
  AddWidgets();
  // The achievements and collectables rooms of the menu level are shown in the chapter too;
  // only their Init runs here.
  LoadAndInit(kAchievementsPath);
  LoadAndInit(kCollectablePath);
  AddExtrasWidgets();
  in_progress = true;
  // The tables go into `game` before the map creates its rooms and the level load replays
  // progress, so both work with this chapter's tables.
  DeclareTables();
  SetChapterEndRoom(*c, chapter_.end_room);
  if (auto* map = Mod<MapRoomsApi>("int_map_impl")) map->CreateRooms(chapter_.level);
  LoadAndInit(chapter_.inventory_path);
  LoadAndInit(kCreditsPath);
  // Every subscriber of the chapter exists now, so the level load can queue the replay.
  c->LevelLoad(chapter_.level, chapter_.progress_type, chapter_.start_room, param);
  // Set after LevelLoad returns, so code run inside the load still meets the flag as it stood
  // before.
  c->ProgressCommonMutable(chapter_.progress_type)["gamestart"] = true;
  auto* impl = Mod<common_impl>("common_impl");
  if (impl) impl->DialogCustomUpdate();
  if (auto* ui_impl = Mod<interface_impl>("interface_impl")) ui_impl->RemoveFlowersTotal();
  cmn().RemoveCollectable();
  game().play_hint_aud = true;
  if (impl) impl->is_in_map = 0;
}

}  // namespace game
