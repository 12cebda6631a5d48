#pragma once
// The achievements, collectables and credits rooms in their two settings: the menu level, booted
// to the main menu with a saved profile, and the small test chapter "level1", which loads the
// three rooms from the menu folder and adds the heads-up widgets the way a chapter does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/core_fixture.h"
#include "game/interface/interface_impl.h"
#include "game/levels/menu/rm_achievements/rm_achievements.h"
#include "game/levels/menu/rm_collectable/rm_collectable.h"
#include "game/levels/menu/rm_credits/rm_credits.h"
#include "game/shared/interface/interface.h"

namespace rooms_test {

inline const std::vector<const char*>& ChapterWidgets() {
  static const std::vector<const char*> kIds = {game::InterfaceWidget_Inventory, game::InterfaceWidget_BtnHint,
                                                game::InterfaceWidget_BtnGuide, game::InterfaceWidget_BtnMap,
                                                game::InterfaceWidget_BtnMenu};
  return kIds;
}

class RoomsFixture : public core_test::CoreFixture {
 protected:
  // The menu level at the main menu, the profile "tester" saved.
  void ToMenu() {
    Boot();
    NewProfileWithSave();
    Save();
    rt.Call([&] { C().LevelSwitch("menu", std::string("game")); });
    rt.Advance(1);
    ASSERT_EQ(game::GetCurrentRoom(rt), "rm_menu");
    // The extras room leads to the showcase rooms; a bare stand-in serves where it is not built.
    if (!rt.scene().Exists("rm_extra")) rt.scene().Create("rm_extra", game::room::kHub);
  }
  // Chapter "level1" in room rm_b (recorded), with the shared rooms and the heads-up widgets.
  void ToChapter() {
    setup.before_load = [this](game::common&) {
      for (const char* path : {game::rm_achievements::kPath, game::rm_collectable::kPath, game::rm_credits::kPath})
        if (auto* m = dynamic_cast<game::GameModule*>(rt.modules().Load(path))) m->Init();
      auto* ui = rt.modules().Get<game::interface>("interface");
      ui->WidgetAdd(game::InterfaceWidget_Inventory, 2);
      for (const char* id : ChapterWidgets())
        if (std::string(id) != game::InterfaceWidget_Inventory) ui->WidgetAdd(id);
      auto* gi = rt.modules().Get<game::interface_impl>("interface_impl");
      gi->AchievAdd();
      gi->PopupAchievementAdd();
      gi->BonusAdd();
    };
    Boot();
    NewProfileWithSave();
    EnterChapter("level1");
    rt.Call([&] { C().GotoRoom("rm_b"); });
    rt.Advance(1);
    ASSERT_EQ(game::GetCurrentRoom(rt), "rm_b");
  }
  // A change of rooms through the black screen, to the new room's Open.
  void Pass() { rt.Advance(1); }
  void Call(const std::function<void()>& fn) { rt.Call(fn); }
  rt::Obj O(const std::string& name) { return rt.O(name); }
  std::string Shown() { return game::GetCurrentRoom(rt); }
  game::interface& Ui() { return *rt.modules().Get<game::interface>("interface"); }
  game::interface_impl& Gi() { return *rt.modules().Get<game::interface_impl>("interface_impl"); }
  // Instances of the sound started and not fading out.
  int Playing(const std::string& path) {
    int n = 0;
    for (const auto& p : rt.sound().Active()) n += p.path == path && !p.stopping;
    return n;
  }
  bool Locked() {
    return rt.scene().Exists(game::interface_impl::kTopLock) && O(game::interface_impl::kTopLock).Input();
  }
  // The widget's root object ("" when the widget is not in the level).
  std::string Root(const char* id) {
    const std::string name = Ui().WidgetName(id);
    return !name.empty() && rt.scene().Exists(name) ? name : "";
  }
  std::vector<game::TooltipEntry> Tooltip() {
    auto* tip = dynamic_cast<game::PopupAchievementsApi*>(rt.modules().Get("int_popup_achievements"));
    return tip ? tip->event_tmr_end : std::vector<game::TooltipEntry>{};
  }
};

}  // namespace rooms_test
