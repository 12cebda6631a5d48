#pragma once
// Chapter 2's mini-games in a small stand-in of the chapter: the test chapter loads the real
// mini-game modules beside plain rooms for the rooms they lead back to, with the skip, info and
// reset buttons a chapter adds; and the replay of a mini-game from the extras room.
#include <string>

#include "tests/game/level2/ho2_fixture.h"

namespace level2_test {

class Mg2Fixture : public Ho2Fixture {
 protected:
  Mg2Fixture() { chapter_.minigame_buttons = true; }
  void SetUp() override {
    Ho2Fixture::SetUp();
    setup.rooms = {"rm_securityguardstation", "mg_key"};
    setup.progress = {"win_key", "get_dungeonkey"};
  }
  void AddChapterWidgets() override {
    Ho2Fixture::AddChapterWidgets();
    if (!Exists("spr_securityguardstation_grind_key"))
      rt.scene().Create("spr_securityguardstation_grind_key", "rm_securityguardstation", rt::Kind::Sprite);
    // The items are the inventory module's.
    if (!Exists("inv_dungeonkey")) {
      rt.scene().Create("inv_dungeonkey", rt::Scene::kLevel, rt::Kind::Sprite);
      O("inv_dungeonkey").SetSize(60, 60);
    }
    if (!Exists("gmg_securityguardstation_key"))
      rt.scene().Create("gmg_securityguardstation_key", "rm_securityguardstation", rt::Kind::Sprite);
  }
  bool Delivered(const std::string& name) {
    const rt::Outcome out = rt.input().Click(name);
    const bool ok = out.result == rt::Delivery::Delivered && out.receiver == name;
    if (!ok) ADD_FAILURE() << "click on " << name << ": " << rt::DeliveryName(out.result) << " " << out.receiver;
    return ok;
  }
};

}  // namespace level2_test
