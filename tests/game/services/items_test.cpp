// Item use: the drop test and its refusals, the drop test inside a complex item, the opening of
// complex items, items in numbered parts, and a use handler in phases.
#include <string>
#include <vector>

#include "game/levels/common/room_impl.h"
#include "game/shared/subroom.h"
#include "tests/game/interface/interface_fixture.h"
#include "tests/game/services/services_fixture.h"

namespace services_test {
namespace {

// The complex-item window: shown at once on Show, so tests can open and close it by hand.
class FakeComplexWindow : public game::CustomWidget, public game::ComplexInvApi {
 public:
  void Init(double) override {}
  void Show(const std::string& item) override {
    R().trace().Line("window show " + item);
    current = item;
  }
  void Hide() override {
    // The line is written before the name is cleared, so it still tells which item was closed: a
    // second click on the box leaves "hide inv_complex_box".
    R().trace().Line("window hide " + current);
    current.clear();
  }
  // The window counts as open while a name is set. Tests can therefore open or close an item by
  // assigning current, which writes no trace line.
  bool IsOnScreen() const override { return !current.empty(); }
  std::string GetCurrentName() const override { return current; }
  std::string current;
};

constexpr const char* kFakeWindow = "tests/fake/int_complex_inv";
constexpr const char* kFakeInventory = "tests/fake/int_inventory";

class ItemsTest : public ServicesFixture {
 protected:
  // The modules, the extra room and the event names are in place before InChapter runs. The window
  // is loaded after it, and the pointer is kept so that tests can set its state by hand.
  void SetUp() override {
    ServicesFixture::SetUp();
    rt.modules().Register<FakeComplexWindow>(kFakeWindow, "int_complex_inv");
    rt.modules().Register<interface_test::FakeInventory>(kFakeInventory, "int_inventory");
    game::Register<core_test::TestRoom>(rt.modules(), "assets/levels/level1/mg_pier/mod_pier", "mg_pier");
    setup.rooms.push_back("mg_pier");
    // The use handlers finish e1; get_wheel1 to get_wheel3 stand for the three parts of the wheel,
    // one event for each part.
    setup.progress = {"e1", "e2", "get_wheel1", "get_wheel2", "get_wheel3"};
    InChapter();
    window = Load<FakeComplexWindow>(kFakeWindow);
    // A place in the shown room, away from the pointer, and an item lying on it.
    Place("obj_place", "rm_a", 100, 100);
    Place("inv_key", "rm_a", 100, 100);
    Place("inv_far", "rm_a", 900, 700);
  }
  // Each object is 40 by 40, so two at the same point overlap fully, while obj_place at 100, 100
  // and inv_far at 900, 700 do not touch.
  void Place(const std::string& name, const std::string& parent, double x, double y) {
    rt.scene().Create(name, parent, rt::Kind::Sprite);
    rt.O(name).SetPos(x, y).SetSize(40, 40);
  }
  // The answer is carried out of Do through ok, which starts as false: a call that never ran would
  // read as a refusal.
  bool Apply(const std::string& item, const std::string& target) {
    bool ok = false;
    Do([&] { ok = Cmn().ApplyObj(item, target); });
    return ok;
  }
  FakeComplexWindow* window = nullptr;
};

TEST_F(ItemsTest, ApplyObjAcceptsOnlyWhenNothingHoldsThePlayer) {
  // The place and both items were put into rm_a, so the drops below mean something only while that
  // room is shown.
  ASSERT_EQ(game::GetCurrentRoom(rt), "rm_a");
  EXPECT_TRUE(Apply("inv_key", "obj_place"));
  EXPECT_FALSE(Apply("inv_far", "obj_place")) << "the item does not lie on the place";

  // A hold is switched by writing the state it leaves behind, not by playing up to it, so one
  // reason to refuse can be tested apart from the others.
  struct Hold {
    const char* what;
    std::function<void(bool)> set;
  };
  game::common_impl& impl = Impl();
  const std::vector<Hold> holds = {
      {"room switch", [&](bool on) { rt.modules().Get<game::room_impl>("room_impl")->change_inprogress = on; }},
      {"complex item open", [&](bool on) { window->current = on ? "inv_complex_box" : ""; }},
      {"note open", [&](bool on) { impl.current_note = on ? "spr_stand_note" : ""; }},
      {"character dialog", [&](bool on) { State()["current_dialog"] = on ? "laila" : ""; }},
      {"full-screen video", [&](bool on) { impl.video_inprogress = on; }},
  };
  for (const Hold& h : holds) {
    h.set(true);
    EXPECT_FALSE(Apply("inv_key", "obj_place")) << h.what;
    h.set(false);
    // Acceptance must come back after the release. Otherwise the refusal in the next round could
    // stem from the hold before it.
    EXPECT_TRUE(Apply("inv_key", "obj_place")) << h.what << " released";
  }
  // A saved dialog field that is no text names no dialog and holds nobody.
  State()["current_dialog"] = 7;
  EXPECT_TRUE(Apply("inv_key", "obj_place"));
}

TEST_F(ItemsTest, ApplyObjLooksOnlyIntoTheOpenCloseUp) {
  rt.scene().Create("zz_box", rt::Scene::kLevel);
  Do([&] { C().GotoSubRoom("zz_box"); });
  rt.Advance(1);
  ASSERT_TRUE(C().IsInSubRoom());
  EXPECT_FALSE(Apply("inv_key", "obj_place")) << "a place of the room below the close-up";
  // The new pair lies at the same point as the pair in rm_a. Position being equal, only the parent
  // can make the two answers differ.
  Place("obj_zz_place", "zz_box", 100, 100);
  Place("inv_zz_key", "zz_box", 100, 100);
  EXPECT_TRUE(Apply("inv_zz_key", "obj_zz_place"));
}

TEST_F(ItemsTest, ObjIntersectCheckAcceptsOnlyPlacesOfTheOpenComplexItem) {
  // The third part of a place's name is the complex item it belongs to:
  // obj_complex_wheelpart_use_wheelspoke gives wheelpart, which fits the open window
  // inv_complex_wheelpart. These places and the wheelspoke share one point, so the name decides
  // and not the overlap.
  Place("obj_complex_wheelpart_use_wheelspoke", "rm_a", 300, 300);
  Place("obj_complex_chest_use_key", "rm_a", 300, 300);
  Place("obj_short", "rm_a", 300, 300);
  Place("inv_wheelspoke", "rm_a", 300, 300);
  bool ok = false;
  // With the panel left empty the item is taken from the target's name; a panel is compared with
  // the open window in its place.
  auto check = [&](const std::string& target, const std::string& panel = "") {
    Do([&] { ok = Cmn().ObjIntersectCheck("inv_wheelspoke", target, panel); });
    return ok;
  };
  EXPECT_FALSE(check("obj_complex_wheelpart_use_wheelspoke")) << "no complex item open";
  window->current = "inv_complex_wheelpart";
  EXPECT_TRUE(check("obj_complex_wheelpart_use_wheelspoke"));
  EXPECT_FALSE(check("obj_complex_chest_use_key")) << "a place of another complex item";
  EXPECT_FALSE(check("obj_short")) << "a name without a third part names no complex item";
  EXPECT_TRUE(check("obj_complex_chest_use_key", "inv_complex_wheelpart")) << "the panel given wins over the name";
  EXPECT_FALSE(check("obj_complex_wheelpart_use_wheelspoke", "inv_complex_chest"));
  // The name fits the open item, but the place is 600 to the right of the wheelspoke and 200 away
  // in height, so the overlap alone refuses it.
  Place("obj_complex_wheelpart_use_far", "rm_a", 900, 100);
  EXPECT_FALSE(check("obj_complex_wheelpart_use_far")) << "the item must lie on the place";
  EXPECT_FALSE(Apply("inv_key", "obj_place")) << "room places refuse while the item is open";
}

TEST_F(ItemsTest, ComplexItemClickOpensAfterTheItemsQueueAndClosesTheCloseUp) {
  std::vector<std::string> ran;
  Do([&] {
    // The last argument ties the handler to the place inv_complex_box. Queued below, it waits
    // until that item is clicked.
    Cmn().AddSubscriber(
        "e1", [&] { ran.push_back("e1 in box"); }, "inv_complex_box");
  });
  Do([&] { Cmn().AddSubscribersToQueue("e1"); });
  // Drops the trace lines written so far, so that TraceSince below reports what the click caused.
  SkipLines();

  Do([&] { Impl().ShowComplexItem("box"); });
  EXPECT_EQ(ran, std::vector<std::string>{"e1 in box"});
  EXPECT_EQ(window->current, "inv_complex_box");
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_inv_clk"));
  EXPECT_EQ(TraceSince("window "), std::vector<std::string>{"show inv_complex_box"});
  // A second click on the same item closes it. The queue was used up by the first click, so ran
  // keeps its one entry.
  Do([&] { Impl().ShowComplexItem("box"); });
  EXPECT_EQ(TraceSince("window "), std::vector<std::string>{"hide inv_complex_box"});
  EXPECT_EQ(ran.size(), 1u);

  // Opening and closing both close an open close-up.
  rt.scene().Create("zz_box", rt::Scene::kLevel);
  // The window is closed when the loop starts, so round 0 opens the box and round 1 closes it; the
  // close-up has to go in both.
  for (int k = 0; k < 2; ++k) {
    Do([&] { C().GotoSubRoom("zz_box"); });
    rt.Advance(1);
    ASSERT_TRUE(C().IsInSubRoom());
    Do([&] { Impl().ShowComplexItem("box"); });
    rt.Advance(1);
    EXPECT_FALSE(C().IsInSubRoom()) << k;
  }
}

TEST_F(ItemsTest, ComplexItemClickInAMiniGameReturnsToItsRoomExceptAtThePier) {
  Do([&] { C().GotoRoom("mg_x"); });
  rt.Settle(3);
  // The player came from rm_a, so ending up in rm_b shows that the stored previous room was used.
  Do([&] { C().SetPreviousRoom("rm_b"); });
  Do([&] { Impl().ShowComplexItem("box"); });
  rt.Settle(3);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_b");

  // The first click left the box open. Without this the next click would close it instead of
  // opening it, and the pier would be tested on the wrong path.
  window->current.clear();
  Do([&] { C().GotoRoom("mg_pier"); });
  rt.Settle(3);
  Do([&] { C().SetPreviousRoom("rm_b"); });
  Do([&] { Impl().ShowComplexItem("box"); });
  rt.Settle(3);
  EXPECT_EQ(game::GetCurrentRoom(rt), "mg_pier");
}

TEST_F(ItemsTest, AddedComplexItemCannotBeDragged) {
  Load<interface_test::FakeInventory>(kFakeInventory);
  rt.scene().Create("inv_box", rt::Scene::kLevel);
  bool arrived = false;
  SkipLines();
  Do([&] { Impl().InventoryComplexItemAdd("inv_box", "obj_box", [&] { arrived = true; }); });
  EXPECT_EQ(TraceSince("fake int_inventory "), std::vector<std::string>{"AddObject inv_box from 'obj_box'"});
  // No time is advanced after the call, so the callback must have come by the end of Do.
  EXPECT_TRUE(arrived);
  EXPECT_EQ(rt.O("inv_box").Data("drag"), rt::Value(false));
}

TEST_F(ItemsTest, MultiPartItemShowsItsTakenPartsAndOneCounter) {
  for (const char* n : {"inv_wheel1", "inv_wheel2", "inv_wheel3", "inv_wheel_num0", "inv_wheel_num1", "inv_wheel_num2",
                        "inv_wheel_num3"})
    rt.scene().Create(n, rt::Scene::kLevel);
  // One digit for each picture, 1 when its alpha is exactly 1: first the three parts, then the
  // counters 0 to 3. In "1010010" parts 1 and 3 show, and so does inv_wheel_num2.
  auto alphas = [&] {
    std::string out;
    for (const char* n : {"inv_wheel1", "inv_wheel2", "inv_wheel3", "inv_wheel_num0", "inv_wheel_num1",
                          "inv_wheel_num2", "inv_wheel_num3"})
      out += rt.O(n).Alpha() == 1 ? '1' : '0';
    return out;
  };
  Do([&] { Cmn().GetMultyObject("wheel", 3); });
  EXPECT_EQ(alphas(), "0001000") << "no part taken: the counter 0";
  Do([&] {
    // Parts 1 and 3 are taken and part 2 is skipped, so the count, 2, differs from the highest
    // part number, 3. A counter that followed the last part would fail here.
    Cmn().SetEventDone("get_wheel1");
    Cmn().SetEventDone("get_wheel3");
  });
  Do([&] { Cmn().GetMultyObject("wheel", 3); });
  EXPECT_EQ(alphas(), "1010010") << "parts 1 and 3: their pictures and the counter 2 alone";
  EXPECT_FALSE(Cmn().CheckMultiObject("wheel", 3));
  Do([&] { Cmn().SetEventDone("get_wheel2"); });
  EXPECT_TRUE(Cmn().CheckMultiObject("wheel", 3));
}

TEST_F(ItemsTest, InventoryModuleComesOnlyFromAKnownChapter) {
  EXPECT_EQ(Impl().InventoryModuleName(), "inventory1");
  // The bad names include a known one with something before it and one with something after it, so
  // matching just a piece of the name is not enough.
  for (const char* bad : {"level9", "", "../level1", "level1x"}) {
    Std()["common"]["chapter"] = bad;
    EXPECT_EQ(Impl().InventoryModuleName(), "") << bad;
  }
}

// A use handler of a room in the order every chapter keeps: test, phases, lock, result.
TEST_F(ItemsTest, UseHandlerInPhasesRunsItsPhasesOnlyOnAnAcceptedDrop) {
  std::vector<std::string> ran;
  Do([&] {
    Cmn().AddSubscriber("e1_inv", [&] { ran.push_back("inv"); });
    Cmn().AddSubscriber(
        "e1_beg", [&] { ran.push_back("beg"); }, "rm_a");
    Cmn().AddSubscriber(
        "e1_end", [&] { ran.push_back("end"); }, "rm_a");
  });
  auto use = [&] {
    game::Cmn& h = Cmn();
    // The drop test comes before any phase. A refused drop gives the wrong-apply text and sound
    // and returns with no phase run and no lock taken.
    if (!h.ApplyObj("inv_key", "obj_place")) {
      h.WrongApply();
      return;
    }
    h.CallEventHandler("e1_inv");
    h.CallEventHandler("e1_beg");
    // The lock covers the one second of the fade. It is released in the end callback, before e1 is
    // marked done and the last phase is called, so that phase runs with input free again.
    h.Lock(1);
    rt.O("obj_place").Animate(rt::Prop::Alpha, {{0, 0, {1}}, {1, 0, {0}}}, [this, &h] {
      h.Lock(0);
      h.SetEventDone("e1");
      h.CallEventHandler("e1_end");
    });
  };
  // The black bar has to be loaded before the refused drop, since the text of WrongApply is read
  // from it below.
  Load<FakeBlackBar>(kFakeBlackBar);
  // An open note is enough to make ApplyObj refuse, although the key lies on the place.
  Impl().current_note = "spr_note";
  Do(use);
  EXPECT_TRUE(ran.empty());
  ASSERT_NE(BlackBar(), nullptr);
  EXPECT_EQ(BlackBar()->shown, std::vector<std::string>{"bbt_wrongapply"});
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_wrong"));

  Impl().current_note.clear();
  Do(use);
  EXPECT_EQ(ran, (std::vector<std::string>{"inv", "beg"}));
  // While the fade runs the lock object takes input, the first two phases have run and e1 is still
  // open.
  EXPECT_TRUE(rt.O("obj_int_top_lock").Input());
  EXPECT_FALSE(Cmn().IsEventDone("e1"));
  // Just past the one second of the fade, so its end callback has run.
  rt.Advance(1.1);
  EXPECT_EQ(ran, (std::vector<std::string>{"inv", "beg", "end"}));
  EXPECT_TRUE(Cmn().IsEventDone("e1"));
  EXPECT_FALSE(rt.O("obj_int_top_lock").Input());
}

}  // namespace
}  // namespace services_test
