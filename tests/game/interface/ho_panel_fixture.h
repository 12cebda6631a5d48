#pragma once
// Chapter 1 with the hidden-object scene "ho_trunk" (scene class Scene) on screen and the real task
// header, inventory bar and one hidden-object panel, added as the chapters add them.
#include <gtest/gtest.h>

#include <string>

#include "../core/core_fixture.h"
#include "game/shared/interface/interface.h"

namespace interface_test {

template <class Scene>
class HoPanelFixture : public core_test::CoreFixture {
 protected:
  void EnterTrunkWith(const char* panel_widget, const std::string& panel_path) {
    game::Register<Scene>(rt.modules(), "assets/levels/level1/ho_trunk/mod_trunk", "ho_trunk");
    setup.rooms = {"rm_a", "rm_b", "ho_trunk"};
    setup.progress = {"win_trunk"};
    setup.before_load = [this, panel_widget, panel_path](game::common&) {
      auto* ui = rt.modules().Get<game::interface>("interface");
      ui->WidgetAdd(game::InterfaceWidget_TaskHeader, 1);
      ui->WidgetAdd(game::InterfaceWidget_Inventory, 2);
      ui->WidgetAdd(panel_widget, 3, panel_path);
    };
    Boot();
    NewProfileWithSave();
    EnterChapter("level1");
    rt.Call([this] { Cmn().GotoRoom("ho_trunk"); });
    rt.Advance(1.5);
    ASSERT_EQ(game::GetCurrentRoom(rt), "ho_trunk");
  }
};

}  // namespace interface_test
