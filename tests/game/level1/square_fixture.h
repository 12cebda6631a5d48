#pragma once
// The town square in the real chapter 1: a new profile enters the chapter, the intro plays out
// and, unless a test says otherwise, the first click is done. Items come straight into the bar.
#include <gtest/gtest.h>

#include <string>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level1/level1.h"
#include "game/levels/level1/rm_square/rm_square.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "tests/game/core/core_fixture.h"

namespace level1_test {

class SquareFixture : public core_test::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // The real chapter in place of the test chapter.
    game::Register<game::level1>(rt.modules(), game::level1::kPath, "level1");
  }

  // A new profile in chapter 1 in the given game mode, shown the square after its intro.
  void StartChapter(int gamemode = 1) {
    Boot();
    NewProfileWithSave();
    State()["gamemode"] = gamemode;
    Save();
    EnterChapter("level1");
    rt.Settle(20);
    ASSERT_EQ(game::GetCurrentRoom(rt), "rm_square");
  }
  // The first click with its video played out.
  void FirstClick() {
    ASSERT_TRUE(Click("obj_square_firstclick"));
    rt.Settle(20);
    AnswerTutorial();
  }
  // Dismisses a tutorial bubble if one is up.
  void AnswerTutorial() {
    rt.Call([&] {
      if (!Impl().tutorial.current.empty() && !Done(Impl().tutorial.current)) Impl().Tutorial_Click("ok");
    });
    rt.Settle(1);
  }
  void ReloadChapter() {
    Save();
    EnterChapter("level1");
    rt.Settle(20);
  }
  bool Click(const std::string& name) {
    rt::Outcome out = rt.input().Click(name);
    const bool ok = out.result == rt::Delivery::Delivered;
    if (!ok) ADD_FAILURE() << "click on " << name << ": " << rt::DeliveryName(out.result) << " " << out.receiver;
    return ok;
  }
  // Opens a close-up through its gate, as the player does.
  void Open(const std::string& zz) {
    ASSERT_TRUE(Click("gzz_square_" + zz.substr(3)));
    rt.Settle(1);
    ASSERT_EQ(C().GetCurrentSubRoom(), zz);
  }
  void CloseUp() {
    rt.Call([&] { C().CloseSubRoom(); });
    rt.Settle(1);
  }
  void Give(const std::string& item) {
    rt.Call([&] { rt.modules().Get<game::interface>("interface")->InventoryItemAdd(item); });
    rt.Settle(1);
  }
  // Drags an item from the bar and drops it on a target; true when that was a wrong use.
  bool Drop(const std::string& item, const std::string& target, double settle = 3) {
    rt.input().DragStart(item);
    rt::Outcome out = rt.input().Drop(item, target);
    if (out.result != rt::Delivery::Delivered)
      ADD_FAILURE() << "drop of " << item << ": " << rt::DeliveryName(out.result);
    const bool wrong = rt.sound().IsPlaying(kWrong);
    rt.Settle(settle);
    return wrong;
  }
  static constexpr const char* kWrong = "assets/levels/common/audio/aud_wrong";
  bool InInventory(const std::string& item) {
    auto* bar = rt.modules().Get<game::int_inventory>("int_inventory");
    if (!bar) return false;
    for (const auto& s : bar->GetInvObjects())
      if (s.name == item) return true;
    return false;
  }
  bool Done(const std::string& element) { return rt::Num(rt::At(Std()[element], "done")) == 1; }
  void MarkDone(std::initializer_list<const char*> elements) {
    for (const char* e : elements) Std()[e]["done"] = 1;
  }
  bool Exists(const std::string& name) { return rt.scene().Exists(name); }
  rt::Obj O(const std::string& name) { return rt.O(name); }
  bool Locked() { return rt.O(game::interface_impl::kTopLock).Input(); }
  game::common_impl& Impl() { return *rt.modules().Get<game::common_impl>("common_impl"); }
  game::rm_square& Square() { return *rt.modules().Get<game::rm_square>("rm_square"); }
};

}  // namespace level1_test
