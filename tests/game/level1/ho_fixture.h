#pragma once
// Chapter 1's hidden-object scenes in a small stand-in of the chapter: the test chapter loads
// the three real scene modules beside plain rooms for the square, the street and the
// fisherman's house, with the widgets a chapter adds for its scenes; and the replay of a scene
// in the menu level as the extras room starts and ends it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/menu/rm_extra/rm_extra.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "tests/game/core/core_fixture.h"

namespace level1_test {

inline const std::vector<std::string>& Level1Elements() {
  static const std::vector<std::string> kElements = {
      "beg_level1",       "tutor_6",      "tutor_7",     "tutor_18",       "clk_carkey",         "win_trunk",
      "clk_openrucksack", "get_hodiary",  "opn_balcony", "win_balcony",    "use_woodenfigurine", "use_homill",
      "use_hostorm",      "use_hoknight", "use_hobow",   "use_hobat",      "use_hobird",         "use_honecklace",
      "use_hohilt",       "use_hodeer",   "use_howing",  "use_hoscissors", "use_honumber",       "win_inpicture"};
  return kElements;
}

class HoFixture : public core_test::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    for (const char* room : {"rm_square", "rm_street", "rm_fishermanshouse", "rm_shop", "mg_pier"}) {
      const std::string r = room;
      game::Register<core_test::TestRoom>(rt.modules(), "assets/levels/level1/" + r + "/mod_" + r.substr(3), r);
    }
    setup.rooms = {"rm_square", "ho_trunk", "rm_street",          "ho_balcony",
                   "rm_shop",   "mg_pier",  "rm_fishermanshouse", "ho_inpicture"};
    setup.progress = Level1Elements();
    setup.start_room = "rm_square";
    setup.before_load = [this](game::common&) { AddChapterWidgets(); };
  }

  void AddChapterWidgets() {
    auto* ui = rt.modules().Get<game::interface>("interface");
    ui->WidgetAdd(game::InterfaceWidget_BtnHint, 4);
    ui->WidgetAdd(game::InterfaceWidget_TaskHeader, 1);
    ui->WidgetAdd(game::InterfaceWidget_Inventory, 2);
    ui->WidgetAdd(game::InterfaceWidget_TaskPanel, 3, "assets/interface/int_taskpanel");
    ui->WidgetAdd(game::InterfaceWidget_DialogHo, 260);
    ui->WidgetAdd(game::InterfaceWidget_ItemPanel, 3, "assets/interface/int_itempanel");
    ui->WidgetAdd(game::InterfaceWidget_Popup, 250);
    ui->WidgetAdd(game::InterfaceWidget_BlackBarText, 1500);
    ui->WidgetAdd(game::InterfaceWidget_Dialog);
    ui->WidgetAdd(game::InterfaceWidget_Window);
    ui->WidgetAdd(game::InterfaceWidget_Tutorial, 310);
    // What the square, the street and the house hold of the scenes, and the inventory's items.
    for (const auto& [name, parent] :
         std::vector<std::pair<const char*, const char*>>{{"gho_square_trunk", "rm_square"},
                                                          {"spr_square_ho_trunk_stuff", "rm_square"},
                                                          {"gho_street_balcony", "rm_street"},
                                                          {"gho_fishermanshouse_inpicture", "rm_fishermanshouse"},
                                                          {"spr_fishermanshouse_ho_anchor", "rm_fishermanshouse"},
                                                          {"spr_fishermanshouse_ho_hole", "rm_fishermanshouse"}}) {
      if (!rt.scene().Exists(parent)) rt.scene().Create(parent, rt::Scene::kLevel);
      if (!rt.scene().Exists(name)) rt.scene().Create(name, parent, rt::Kind::Sprite);
    }
    rt.O("spr_fishermanshouse_ho_hole").SetAlpha(0);
    // The scenes declare their rewards; the diary and the amulet are the inventory module's.
    for (const char* item : {"inv_amulethouse", "inv_hodiary"}) {
      if (rt.scene().Exists(item)) continue;
      rt.scene().Create(item, rt::Scene::kLevel, rt::Kind::Sprite);
      rt.O(item).SetSize(60, 60);
    }
  }

  // A new profile in chapter 1, shown the square.
  void StartChapter() {
    Boot();
    NewProfileWithSave();
    EnterChapter("level1");
    rt.Settle(2);
    ASSERT_EQ(game::GetCurrentRoom(rt), "rm_square");
  }
  // The tutorial bubbles of the scenes' first openings, taken as seen.
  void TutorialsSeen() {
    for (const char* t : {"tutor_6", "tutor_7", "tutor_18"}) Rec(t)["done"] = 1;
  }
  // The chapter loaded again from the saved profile.
  void ReloadChapter() {
    Save();
    EnterChapter("level1");
    rt.Settle(2);
  }
  void Go(const std::string& room) {
    rt.Call([&] { Cmn().GotoRoom(room); });
    rt.Settle(2);
  }
  // Press and release on an object, as the player clicks it; true when the press reached it.
  bool Click(const std::string& name) {
    rt::Outcome out = rt.input().Press(name);
    rt.input().Release(name);
    const bool ok = out.result == rt::Delivery::Delivered && out.receiver == name;
    if (!ok) ADD_FAILURE() << "press on " << name << ": " << rt::DeliveryName(out.result) << " " << out.receiver;
    return ok;
  }
  // Closes the completion dialog as the player does.
  void CloseCompletionDialog() {
    rt.Call([&] { rt.bus().Send(game::ev::Event_DialogHo_Hide, rt::Value::object()); });
    rt.Settle(3);
  }
  bool InInventory(const std::string& item) {
    auto* bar = rt.modules().Get<game::int_inventory>("int_inventory");
    if (!bar) return false;
    for (const auto& s : bar->GetInvObjects())
      if (s.name == item) return true;
    return false;
  }
  rt::Value& Rec(const std::string& element, const std::string& type = "std") {
    return State()["progress"][type][element];
  }
  bool Exists(const std::string& name) { return rt.scene().Exists(name); }
  rt::Obj O(const std::string& name) { return rt.O(name); }
  game::common_impl& Impl() { return *rt.modules().Get<game::common_impl>("common_impl"); }
  game::interface_impl& Gi() { return *rt.modules().Get<game::interface_impl>("interface_impl"); }

  // ---- replays from the extras room, in the menu level
  // The menu level shown, the scene marked played.
  void InMenu(const std::string& element) {
    Boot();
    NewProfileWithSave();
    // Back from a chapter: the menu level opens at the main menu, without the intro.
    EnterChapter("menu", "game");
    State()["playedhops"][element] = 1;
    rt.Settle(3);
    if (auto* stack = rt.modules().Get<game::int_window>("int_window"))
      while (!stack->Stack().empty()) stack->Hide(stack->Stack().back());
    rt.Settle(2);
  }
  // A replay started from the extras room's hidden-object tab.
  void StartReplay(const std::string& name) {
    auto* extra = rt.modules().Get<game::rm_extra>("rm_extra");
    ASSERT_NE(extra, nullptr);
    if (game::GetCurrentRoom(rt) != "rm_extra") Go("rm_extra");
    const std::vector<std::string> tab = {"trunk", "balcony", "inpicture"};
    for (size_t i = 0; i < tab.size(); ++i)
      if (tab[i] == name) C().Game_().hop_scr = static_cast<int>(i) + 1;
    rt.Call([&] { extra->ClickPlay_hop(); });
    rt.Settle(2);
    ASSERT_EQ(game::GetCurrentRoom(rt), "ho_" + name);
  }
  // The replay left through the exit gate's question.
  void EndReplay() {
    rt.Call([&] { rt.modules().Get<game::rm_extra>("rm_extra")->GoToSecretroom_end(); });
    rt.Settle(2);
  }
};

}  // namespace level1_test
