#pragma once
// Chapter 2's hidden-object scenes in a small stand-in of the chapter: the test chapter loads the
// three real scene modules beside plain rooms for the guard station, the library and the second
// floor, with the widgets a chapter adds for its scenes and the objects those rooms and the
// inventory hold of the scenes; and the replay of a scene in the menu level.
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

namespace level2_test {

inline const std::vector<std::string>& Level2HoElements() {
  static const std::vector<std::string> kElements = {
      "tutor_19",        "tutor_20",        "win_stuff",        "use_lvl2hocompasses", "use_lvl2hoknife",
      "use_lvl2holense", "use_lvl2hopaint", "use_lvl2hobrush",  "use_lvl2hoscissors",  "use_lvl2hoship",
      "use_lvl2hoarch",  "use_lvl2hograte", "use_lvl2hotower",  "use_lvl2howall",      "use_lvl2howindow",
      "use_lvl2hoguard", "win_townlayout",  "clk_oldbookskeys", "win_oldbooks"};
  return kElements;
}

class Ho2Fixture : public core_test::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    for (const char* room : {"rm_securityguardstation", "rm_library", "rm_secondfloor"}) {
      const std::string r = room, path = "assets/levels/level2/" + r + "/mod_" + r.substr(3);
      // A room that stands is played as it is; a stand-in only where none is written yet.
      if (!rt.modules().Known(path)) game::Register<core_test::TestRoom>(rt.modules(), path, r);
    }
    setup.rooms = {"rm_securityguardstation", "ho_stuff",       "rm_library",
                   "ho_townlayout",           "rm_secondfloor", "ho_oldbooks"};
    setup.progress = Level2HoElements();
    setup.start_room = "rm_securityguardstation";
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
    // What the rooms hold of the scenes.
    for (const auto& [name, parent] : std::vector<std::pair<const char*, const char*>>{
             {"gho_securityguardstation_stuff", "rm_securityguardstation"},
             {"spr_securityguardstation_chest_ho_objects", "rm_securityguardstation"},
             {"gho_library_townlayout", "rm_library"},
             {"gho_secondfloor_oldbooks", "rm_secondfloor"},
             {"spr_secondfloor_ho_book", "rm_secondfloor"},
             {"spr_secondfloor_ho_objects", "rm_secondfloor"},
             {"spr_secondfloor_ho_box_open", "rm_secondfloor"}}) {
      if (!rt.scene().Exists(parent)) rt.scene().Create(parent, rt::Scene::kLevel);
      if (!rt.scene().Exists(name)) rt.scene().Create(name, parent, rt::Kind::Sprite);
    }
    rt.O("spr_secondfloor_ho_box_open").SetAlpha(0);
    // The complex items are the inventory module's.
    for (const char* item : {"inv_fardel", "inv_bookwithsecret", "inv_agonysymbol"}) {
      if (rt.scene().Exists(item)) continue;
      rt.scene().Create(item, rt::Scene::kLevel, rt::Kind::Sprite);
      rt.O(item).SetSize(60, 60);
    }
    if (!rt.scene().Exists("inv_agonysymbol_star_light")) {
      rt.scene().Create("inv_agonysymbol_star_light", "inv_agonysymbol", rt::Kind::Sprite);
      rt.O("inv_agonysymbol_star_light").SetAlpha(0);
    }
  }

  // A new profile in chapter 2, shown the guard station.
  void StartChapter() {
    Boot();
    NewProfileWithSave();
    EnterChapter("level2");
    rt.Settle(2);
    ASSERT_EQ(game::GetCurrentRoom(rt), "rm_securityguardstation");
    // The library's first visit (its video and Laila's dialog) is seen: the scenes are played here.
    Rec("opn_library")["done"] = 1;
    Rec("get_lvl2seal")["done"] = 1;
  }
  void TutorialsSeen() {
    for (const char* t : {"tutor_19", "tutor_20"}) Rec(t)["done"] = 1;
  }
  // The chapter loaded again from the saved profile.
  void ReloadChapter() {
    Save();
    EnterChapter("level2");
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
  // A drag of one object dropped onto another, as the player does it.
  rt::Outcome DragDrop(const std::string& name, const std::string& target) {
    rt.input().DragStart(name);
    return rt.input().Drop(name, target);
  }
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
  bool Locked() { return O(game::interface_impl::kTopLock).Input(); }
  rt::Value& Rec(const std::string& element, const std::string& type = "std") {
    return State()["progress"][type][element];
  }
  bool Exists(const std::string& name) { return rt.scene().Exists(name); }
  rt::Obj O(const std::string& name) { return rt.O(name); }
  bool Traced(const std::string& text) {
    for (const auto& line : rt.trace().Lines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  game::common_impl& Impl() { return *rt.modules().Get<game::common_impl>("common_impl"); }
  game::interface_impl& Gi() { return *rt.modules().Get<game::interface_impl>("interface_impl"); }

  // ---- replays from the extras room, in the menu level
  void InMenu(const std::string& element) {
    Boot();
    NewProfileWithSave();
    EnterChapter("menu", "game");
    State()["playedhops"][element] = 1;
    rt.Settle(3);
    if (auto* stack = rt.modules().Get<game::int_window>("int_window"))
      while (!stack->Stack().empty()) stack->Hide(stack->Stack().back());
    rt.Settle(2);
  }
  // A replay started from the extras room's hidden-object tab (chapter 2's scenes are its
  // entries 4 to 6).
  void StartReplay(const std::string& name) {
    auto* extra = rt.modules().Get<game::rm_extra>("rm_extra");
    ASSERT_NE(extra, nullptr);
    if (game::GetCurrentRoom(rt) != "rm_extra") Go("rm_extra");
    const std::vector<std::string> tab = {"stuff", "townlayout", "oldbooks"};
    for (size_t i = 0; i < tab.size(); ++i)
      if (tab[i] == name) C().Game_().hop_scr = static_cast<int>(i) + 4;
    rt.Call([&] { extra->ClickPlay_hop(); });
    rt.Settle(2);
    ASSERT_EQ(game::GetCurrentRoom(rt), "ho_" + name);
  }
  void EndReplay() {
    rt.Call([&] { rt.modules().Get<game::rm_extra>("rm_extra")->GoToSecretroom_end(); });
    rt.Settle(2);
  }
};

}  // namespace level2_test
