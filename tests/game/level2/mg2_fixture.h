#pragma once
// Chapter 2's mini-games in a small stand-in of the chapter: the test chapter loads the real
// mini-game modules beside plain rooms for the rooms they lead back to, with the skip, info and
// reset buttons a chapter adds; and the replay of a mini-game from the extras room.
#include <string>
#include <vector>

#include "game/shared/interface/interface.h"
#include "tests/game/level2/ho2_fixture.h"

namespace level2_test {

class Mg2Fixture : public Ho2Fixture {
 protected:
  void SetUp() override {
    Ho2Fixture::SetUp();
    setup.rooms = {"rm_securityguardstation", "mg_key"};
    setup.progress = {"win_key", "get_dungeonkey"};
    setup.before_load = [this](game::common&) {
      AddChapterWidgets();
      auto* ui = rt.modules().Get<game::interface>("interface");
      ui->WidgetAdd(game::InterfaceWidget_BtnSkip, 5);
      ui->WidgetAdd(game::InterfaceWidget_BtnInfo, 6);
      ui->WidgetAdd(game::InterfaceWidget_BtnReset, 7);
      if (!Exists("spr_securityguardstation_grind_key"))
        rt.scene().Create("spr_securityguardstation_grind_key", "rm_securityguardstation", rt::Kind::Sprite);
      // The items are the inventory module's.
      if (!Exists("inv_dungeonkey")) {
        rt.scene().Create("inv_dungeonkey", rt::Scene::kLevel, rt::Kind::Sprite);
        O("inv_dungeonkey").SetSize(60, 60);
      }
      if (!Exists("gmg_securityguardstation_key"))
        rt.scene().Create("gmg_securityguardstation_key", "rm_securityguardstation", rt::Kind::Sprite);
    };
  }
  // Lets every move's animation end.
  void Let(double seconds) { rt.Advance(seconds); }
  bool Delivered(const std::string& name) {
    const rt::Outcome out = rt.input().Click(name);
    const bool ok = out.result == rt::Delivery::Delivered && out.receiver == name;
    if (!ok) ADD_FAILURE() << "click on " << name << ": " << rt::DeliveryName(out.result) << " " << out.receiver;
    return ok;
  }
  // A mini-game replay started from the extras room's tab (chapter 2's are its entries 4 to 6).
  void InMenuPlayed(const std::string& name) {
    InMenu("win_" + name);
    State()["playedgames"]["win_" + name] = 1;
  }
  void StartMgReplay(const std::string& name) {
    auto* extra = rt.modules().Get<game::rm_extra>("rm_extra");
    ASSERT_NE(extra, nullptr);
    if (game::GetCurrentRoom(rt) != "rm_extra") Go("rm_extra");
    const std::vector<std::string> tab = {"key", "libraryentrance", "ondoor"};
    for (size_t i = 0; i < tab.size(); ++i)
      if (tab[i] == name) C().Game_().minigame_scr = static_cast<int>(i) + 4;
    rt.Call([&] { extra->ClickPlay_minigame(); });
    rt.Settle(2);
    ASSERT_EQ(game::GetCurrentRoom(rt), "mg_" + name);
  }
};

}  // namespace level2_test
