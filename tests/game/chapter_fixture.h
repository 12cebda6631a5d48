#pragma once
// A chapter as the platform runs it: a booted game with one profile, switched into the chapter's
// level, optionally from a save with some steps done. The chapter's rooms may still be missing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/registry.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "tests/game/data_options.h"
#include "runtime/runtime.h"

namespace chapter_test {

using game_data::Opts;

class ChapterTest : public ::testing::Test {
 protected:
  explicit ChapterTest(std::string level) : level_(std::move(level)), rt(Opts()) {}
  void SetUp() override {
    game::RegisterModules(rt.modules());
    rt.profiles().Add("tester");
    rt.Boot();
    rt.Settle();
    HideWindows();
    rt.Settle();
  }
  // Takes down every window standing over the scene (the boot's screens, a chapter's bubbles).
  void HideWindows() {
    if (auto* stack = rt.modules().Get<game::int_window>("int_window"))
      while (!stack->Stack().empty()) stack->Hide(stack->Stack().back());
  }

  // The saved "std" progress before the chapter loads: these steps done and started.
  void Saved(const std::vector<std::string>& done, const std::string& room = "") {
    rt::Value& std_rec = rt.State()["progress"]["std"];
    for (const std::string& e : done) std_rec[e] = {{"done", 1}, {"start", 1}};
    if (!room.empty()) std_rec["common"]["currentroom"] = room;
    rt.profiles().SaveAll();
  }
  void Enter(std::optional<std::string> param = std::nullopt) {
    rt.Call([&] { game::CurrentCommon(rt)->LevelSwitch(level_, param); });
    rt.Advance(1.1);
  }

  game::common& C() { return *game::CurrentCommon(rt); }
  game::Cmn& Cmn() { return C().Cmn_(); }
  game::GameData& G() { return C().Game_(); }
  game::interface& Ui() { return *rt.modules().Get<game::interface>("interface"); }
  game::common_impl& Impl() { return *rt.modules().Get<game::common_impl>("common_impl"); }
  game::int_inventory& Bar() { return *rt.modules().Get<game::int_inventory>("int_inventory"); }
  rt::Obj O(const std::string& name) { return rt.O(name); }
  rt::Value& Std() { return rt.State()["progress"]["std"]; }
  bool Done(const std::string& e) { return rt::Num(rt::At(rt::At(Std(), e), "done")) == 1; }
  bool Exists(const std::string& name) { return rt.scene().Exists(name); }
  bool Locked() { return O("obj_int_top_lock").Input(); }

  // Items the rooms would hand out.
  void Give(const std::string& item) {
    rt.Call([&] { Ui().InventoryItemAdd(item); });
  }
  void GiveComplex(const std::string& item) {
    rt.Call([&] { Impl().InventoryComplexItemAdd(item, ""); });
  }
  bool InBar(const std::string& item) {
    for (const auto& e : Bar().Objects())
      if (e.name == item) return true;
    return false;
  }
  // Opens (or closes) a complex item as its icon does, and lets the window's fade end.
  void OpenComplex(const std::string& item) {
    rt.Call([&] { Impl().ShowComplexItem(item); });
    rt.Advance(0.6);
  }
  void CloseWindow() {
    rt.Call([&] { Impl().HideComplexItem(); });
    rt.Settle();
  }
  std::string Shown() { return Ui().GetCurrentComplexInv(); }
  // Drops an item of the bar onto a target, as the player does.
  rt::Delivery Drop(const std::string& item, const std::string& target) {
    rt.input().DragStart(item);
    return rt.input().Drop(item, target).result;
  }
  // A press and a release as the player gives them, at the object's place (what lies over it
  // takes them).
  void Tap(const std::string& name) {
    rt.input().Press(name);
    rt.input().Release(name);
  }
  int Plays(const std::string& path) {
    int n = 0;
    for (const auto& p : rt.sound().Active()) n += p.path == path;
    return n;
  }
  bool Played(const std::string& path) {
    for (const auto& line : rt.trace().Lines())
      if (line.find(path) != std::string::npos) return true;
    return Plays(path) > 0;
  }
  std::string BarText() { return O("txt_int_blackbartext").StringId(); }
  bool Wrong() { return BarText() == "bbt_wrongapply"; }

  // Items dropped on close-up gates: each opens the close-up it names (closed again after) or,
  // naming none, is a wrong use; either way the item stays in the bar.
  struct GateDrop {
    const char* item;
    const char* gate;
    const char* opens;
  };
  void ExpectGateDrops(const std::vector<GateDrop>& rows) {
    for (const GateDrop& r : rows) {
      Give(r.item);
      rt.Settle(7);  // an earlier wrong use's text has gone
      Drop(r.item, r.gate);
      rt.Advance(3);
      EXPECT_EQ(C().GetCurrentSubRoom(), r.opens) << r.item << " on " << r.gate;
      if (!*r.opens) {
        EXPECT_TRUE(Wrong()) << r.item << " on " << r.gate;
      }
      EXPECT_TRUE(InBar(r.item)) << r.item;
      if (*r.opens) Unzoom();
    }
  }

  // A close-up of the room opened as its zone opens it, and closed again.
  void Zoom(const std::string& zz) {
    rt.Call([&] { Cmn().GotoSubRoom(zz); });
    rt.Settle(3);
    ASSERT_EQ(C().GetCurrentSubRoom(), zz);
  }
  void Unzoom() {
    rt.Call([&] { C().CloseSubRoom(); });
    rt.Settle(3);
  }
  // A press and a release as the player gives them, then `frames` frames for the action; true
  // when either reached the object.
  bool ClickFor(const std::string& name, int frames) {
    rt::Outcome down = rt.input().Press(name);
    rt::Outcome up = rt.input().Release(name);
    rt.Settle(frames);
    auto reached = [&](const rt::Outcome& o) { return o.result == rt::Delivery::Delivered && o.receiver == name; };
    return reached(down) || reached(up);
  }
  // A gate the player can click: there, shown, active and taking input.
  bool Live(const std::string& gate) {
    return Exists(gate) && O(gate).Visible() && O(gate).Active() && O(gate).Input();
  }

  std::string level_;
  rt::Runtime rt;
};

// A room played as the player plays it, on a chapter's fixture: its close-ups opened, its objects
// clicked and items dropped, each action let run to its end. `Chapter` names the steps taken as
// seen in every save (the chapter's start, its tutorials) as its static `Begun()`.
template <class Chapter>
class RoomPlay : public Chapter {
 protected:
  // The save with these steps done besides the chapter's own, standing in `room`.
  void At(const std::string& room, std::vector<std::string> done) {
    for (const std::string& e : Chapter::Begun()) done.push_back(e);
    this->Saved(done, room);
    this->Enter();
    this->rt.Settle(5);
    CloseWindows();
  }
  void CloseWindows() {
    this->HideWindows();
    this->rt.Settle(2);
  }
  bool Click(const std::string& name) { return this->ClickFor(name, 10); }
  void Use(const std::string& item, const std::string& target) {
    this->Drop(item, target);
    this->rt.Settle(10);
  }
  int MapRow(const std::string& room, int column) { return this->G().map_rooms.at(room)[static_cast<size_t>(column)]; }
};

}  // namespace chapter_test
