#pragma once
// A chapter's hidden-object scenes and mini-games in a small stand-in of the chapter: the test
// chapter loads the real scene modules beside plain rooms, with the widgets a chapter adds for its
// scenes and games and the objects its rooms and inventory hold of them; and the replay of a scene
// or a game in the menu level as the extras room starts and ends it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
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

namespace ho_test {

// What a chapter's stand-in holds.
struct HoChapter {
  std::string level;                     // "level1"
  std::vector<std::string> plain_rooms;  // loaded as plain rooms from the chapter's folder
  std::vector<std::string> rooms;        // the stand-in's room list, scenes included
  std::vector<std::string> progress;     // its element list
  std::string start_room;
  // Objects the rooms hold of the scenes {name, parent room}, and those of them hidden at start.
  std::vector<std::pair<std::string, std::string>> room_objects;
  std::vector<std::string> hidden;
  std::vector<std::string> items;         // the inventory module's items the scenes use
  std::vector<std::string> tutorials;     // the scenes' first-opening bubbles
  std::vector<std::string> replay_tab;    // the chapter's scenes on the extras room's tab
  int tab_first = 1;                      // the tab entry of the first of them
  std::vector<std::string> minigame_tab;  // the chapter's mini-games on the extras room's tab
  int minigame_tab_first = 1;             // the tab entry of the first of them
  bool minigame_buttons = false;          // the skip, info and reset buttons of the chapter's games
  std::string progress_type = "std";      // "ext" for the bonus chapter
};

class HoChapterFixture : public core_test::CoreFixture {
 protected:
  explicit HoChapterFixture(HoChapter chapter) : chapter_(std::move(chapter)) {}

  void SetUp() override {
    CoreFixture::SetUp();
    for (const std::string& r : chapter_.plain_rooms)
      game::Register<core_test::TestRoom>(rt.modules(),
                                          "assets/levels/" + chapter_.level + "/" + r + "/mod_" + r.substr(3), r);
    setup.rooms = chapter_.rooms;
    setup.progress = chapter_.progress;
    setup.start_room = chapter_.start_room;
    setup.progress_type = chapter_.progress_type;
    setup.before_load = [this](game::common&) { AddChapterWidgets(); };
  }

  virtual void AddChapterWidgets() {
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
    for (const auto& [name, parent] : chapter_.room_objects) {
      if (!rt.scene().Exists(parent)) rt.scene().Create(parent, rt::Scene::kLevel);
      if (!rt.scene().Exists(name)) rt.scene().Create(name, parent, rt::Kind::Sprite);
    }
    for (const std::string& name : chapter_.hidden) rt.O(name).SetAlpha(0);
    for (const std::string& item : chapter_.items) {
      if (rt.scene().Exists(item)) continue;
      rt.scene().Create(item, rt::Scene::kLevel, rt::Kind::Sprite);
      rt.O(item).SetSize(60, 60);
    }
    if (chapter_.minigame_buttons) {
      ui->WidgetAdd(game::InterfaceWidget_BtnSkip, 5);
      ui->WidgetAdd(game::InterfaceWidget_BtnInfo, 6);
      ui->WidgetAdd(game::InterfaceWidget_BtnReset, 7);
    }
  }

  // A new profile in the chapter, shown its start room.
  void StartChapter() {
    Boot();
    NewProfileWithSave();
    EnterChapter(chapter_.level);
    rt.Settle(2);
    ASSERT_EQ(game::GetCurrentRoom(rt), chapter_.start_room);
  }
  // The tutorial bubbles of the scenes' first openings, taken as seen.
  void TutorialsSeen() {
    for (const std::string& t : chapter_.tutorials) Rec(t)["done"] = 1;
  }
  // The chapter loaded again from the saved profile.
  void ReloadChapter() {
    Save();
    EnterChapter(chapter_.level);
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
  // Lets every move's animation end.
  void Let(double seconds) { rt.Advance(seconds); }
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
  // A record of the chapter's own progress type unless another is named.
  rt::Value& Rec(const std::string& element, const std::string& type = "") {
    return State()["progress"][type.empty() ? chapter_.progress_type : type][element];
  }
  bool Exists(const std::string& name) { return rt.scene().Exists(name); }
  rt::Obj O(const std::string& name) { return rt.O(name); }
  game::common_impl& Impl() { return *rt.modules().Get<game::common_impl>("common_impl"); }
  game::interface_impl& Gi() { return *rt.modules().Get<game::interface_impl>("interface_impl"); }
  bool Locked() { return O(game::interface_impl::kTopLock).Input(); }
  bool Traced(const std::string& text) {
    for (const auto& line : rt.trace().Lines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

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
    for (size_t i = 0; i < chapter_.replay_tab.size(); ++i)
      if (chapter_.replay_tab[i] == name) C().Game_().hop_scr = static_cast<int>(i) + chapter_.tab_first;
    rt.Call([&] { extra->ClickPlay_hop(); });
    rt.Settle(2);
    ASSERT_EQ(game::GetCurrentRoom(rt), "ho_" + name);
  }
  // The menu level shown with the mini-game "win_<name>" played in the chapter.
  void InMenuPlayed(const std::string& name) {
    InMenu("win_" + name);
    State()["playedgames"]["win_" + name] = 1;
  }
  // A replay started from the extras room's mini-game tab; again from the extras room a replay
  // ended in.
  void StartMgReplay(const std::string& name) {
    auto* extra = rt.modules().Get<game::rm_extra>("rm_extra");
    ASSERT_NE(extra, nullptr);
    if (game::GetCurrentRoom(rt) != "rm_extra") Go("rm_extra");
    for (size_t i = 0; i < chapter_.minigame_tab.size(); ++i)
      if (chapter_.minigame_tab[i] == name)
        C().Game_().minigame_scr = static_cast<int>(i) + chapter_.minigame_tab_first;
    rt.Call([&] { extra->ClickPlay_minigame(); });
    rt.Settle(2);
    ASSERT_EQ(game::GetCurrentRoom(rt), "mg_" + name);
  }
  // The replay left through the exit gate's question.
  void EndReplay() {
    rt.Call([&] { rt.modules().Get<game::rm_extra>("rm_extra")->GoToSecretroom_end(); });
    rt.Settle(2);
  }

  HoChapter chapter_;
};

}  // namespace ho_test
