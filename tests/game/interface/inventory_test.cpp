#include <gtest/gtest.h>

#include "game/interface/int_taskheader_inventory_impl.h"
#include "game/levels/common/common_impl.h"
#include "panels_fixture.h"
#include "tests/game/let_go.h"

namespace interface_test {
namespace {

using game::int_inventory;

constexpr double kEps = 1e-6;

class InventoryTest : public PanelsTest {
 protected:
  rt::Obj Look() { return O("int_inventory_impl"); }
  double HolderScale(const std::string& item) { return O(int_inventory::Holder(item)).Scale().x; }
  // The bar open and standing, auto-hide on.
  void Opened() {
    bar->Show(true);
    rt.Advance(0.6 + kEps);
    ASSERT_TRUE(bar->IsOpened());
  }
};

TEST_F(InventoryTest, StartsEmptyClosedWithTheChaptersLook) {
  EXPECT_EQ(O("int_inventory").Parent(), rt::Scene::kInterface);
  EXPECT_EQ(O("int_inventory").Z(), 2);
  EXPECT_NE(rt.modules().Get<game::int_taskheader_inventory_impl>("int_inventory_impl"), nullptr);
  EXPECT_EQ(Look().Parent(), "int_inventory");
  EXPECT_TRUE(rt.scene().Exists(int_inventory::kActiveTimer));
  EXPECT_TRUE(bar->Objects().empty());
  EXPECT_FALSE(bar->IsOpened());
  EXPECT_TRUE(bar->GetAutohide());
  EXPECT_EQ(bar->WindowSize(), 7);
  bar->ArrowClick("right");
  bar->ArrowClick("left");
  EXPECT_EQ(bar->WindowStart(), 0);
}

TEST_F(InventoryTest, WindowFollowsAddsShowsAndRemovalsWithMoreItemsThanSlots) {
  Fill(7);
  EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(O(int_inventory::kArrowLeft).Input() || O(int_inventory::kArrowRight).Input());

  // The eighth item pushes the first out to the left and lands in the last slot.
  Fill(1, "new");
  EXPECT_EQ(bar->WindowStart(), 1);
  EXPECT_EQ(Slots(), (std::vector<int>{-1, 0, 1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(O(int_inventory::kArrowLeft).Input());
  EXPECT_FALSE(O(int_inventory::kArrowLeftOff).Visible());
  EXPECT_FALSE(O(int_inventory::kArrowRight).Input());
  const rt::Obj gone = O(int_inventory::Hub("inv_i0"));
  EXPECT_NEAR(gone.X(), -82, 1e-9);
  EXPECT_NEAR(gone.Y(), 16, 1e-9);
  EXPECT_NEAR(gone.Alpha(), 0, 1e-9);
  EXPECT_NEAR(gone.Scale().x, 0, 1e-9);
  EXPECT_NEAR(O(int_inventory::Hub("inv_new0")).X(), 492, 1e-9);
  EXPECT_NEAR(O(int_inventory::Hub("inv_new0")).Y(), 2, 1e-9);
  EXPECT_NEAR(O(int_inventory::Hub("inv_i4")).Y(), -11, 1e-9);

  Fill(4, "more");  // 12 items, window start 5
  EXPECT_EQ(bar->WindowStart(), 5);
  // Adding again an item that lies left of the window brings it to the first slot; no new slot.
  bar->AddObject("inv_i2", "", {});
  EXPECT_EQ(bar->WindowStart(), 2);
  EXPECT_EQ(bar->Objects().size(), 12u);
  EXPECT_EQ(bar->Objects()[2].count, 2);
  rt.Settle();
  // And one right of it to the last slot.
  bar->ShowObject("inv_more3");
  EXPECT_EQ(bar->WindowStart(), 5);
  rt.Settle();
  bar->ShowObject("inv_i3");
  EXPECT_EQ(bar->WindowStart(), 3);
  rt.Settle();

  // A visible item removed with window start 3: the item before the window comes in at slot 0.
  bar->DeleteObject("inv_i5");
  EXPECT_EQ(bar->WindowStart(), 2);
  EXPECT_EQ(Slots()[2], 0);
  EXPECT_FALSE(rt.scene().Exists("inv_i5"));
  EXPECT_FALSE(rt.scene().Exists(int_inventory::Hub("inv_i5")));
  // Left of the window: the same items stay in the same slots.
  bar->DeleteObject("inv_i0");
  EXPECT_EQ(bar->WindowStart(), 1);
  EXPECT_EQ(Slots()[1], 0);
  // Right of the window: nothing visible moves.
  const std::vector<int> before = Slots();
  bar->DeleteObject("inv_more3");
  std::vector<int> after = Slots();
  after.push_back(7);
  EXPECT_EQ(after, before);
  // Unknown items do nothing.
  bar->DeleteObject("inv_none");
  bar->ShowObject("inv_none");
  EXPECT_EQ(bar->Objects().size(), 9u);
  rt.Settle();

  // Removing down to fewer items than slots keeps the window full, then starting at 0.
  while (bar->Objects().size() > 3) bar->DeleteObject(bar->Objects().back().name);
  EXPECT_EQ(bar->WindowStart(), 0);
  EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 2}));
}

TEST_F(InventoryTest, ArrowsScrollByOneAndWaitForTheLayout) {
  Fill(9);
  EXPECT_EQ(bar->WindowStart(), 2);
  bar->ArrowClick("left");
  EXPECT_EQ(bar->WindowStart(), 1);
  EXPECT_TRUE(bar->IsObjectsMoving());
  bar->ArrowClick("left");  // during the layout: nothing
  EXPECT_EQ(bar->WindowStart(), 1);
  rt.Advance(0.3 + kEps);
  bar->ArrowClick("left");
  rt.Advance(0.3 + kEps);
  bar->ArrowClick("left");
  EXPECT_EQ(bar->WindowStart(), 0);
  EXPECT_FALSE(O(int_inventory::kArrowLeft).Input());
  EXPECT_TRUE(O(int_inventory::kArrowRight).Input());
  bar->ArrowClick("up");
  EXPECT_EQ(bar->WindowStart(), 0);

  // The arrow areas act on release and always click.
  rt.input().Release(int_inventory::kArrowRight);
  EXPECT_EQ(bar->WindowStart(), 1);
  int clicks = 0;
  for (const auto& p : rt.sound().Active()) clicks += p.path == game::int_taskheader_inventory_impl::kClickSound;
  EXPECT_EQ(clicks, 1);
}

// The window arithmetic for any configured slot count.
class InventorySlotsTest : public InventoryTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    slots = GetParam();
    InventoryTest::SetUp();
  }
};

TEST_P(InventorySlotsTest, WindowHoldsForAnySlotCount) {
  const int m = std::max(1, GetParam());
  EXPECT_EQ(bar->WindowSize(), m);
  Fill(m + 3);
  EXPECT_EQ(bar->WindowStart(), 3);
  std::vector<int> want;
  for (int k = 0; k < m + 3; ++k) want.push_back(k < 3 ? -1 : k - 3);
  EXPECT_EQ(Slots(), want);
  EXPECT_NEAR(O(int_inventory::Hub("inv_i" + std::to_string(m + 2))).X(), 82.0 * (m - 1), 1e-9);
  bar->ShowObject("inv_i0");
  EXPECT_EQ(bar->WindowStart(), 0);
  EXPECT_EQ(Slots().back(), m);
  rt.Settle();
  for (int k = 0; k < m + 3; ++k) {
    bar->DeleteObject("inv_i" + std::to_string(k));
    const int n = static_cast<int>(bar->Objects().size());
    EXPECT_GE(bar->WindowStart(), 0);
    EXPECT_LE(bar->WindowStart(), std::max(0, n - m));
  }
  EXPECT_TRUE(bar->Objects().empty());
}

INSTANTIATE_TEST_SUITE_P(Counts, InventorySlotsTest, ::testing::Values(0, 1, 3, 7, 9));

TEST_F(InventoryTest, FlightInDeletesTheSceneObjectAndRunsTheLatestArrivalFunction) {
  std::vector<std::string> arrivals;
  const std::string sprite = Sprite("key");
  bar->AddObject(sprite, Taken("key"), [&] { arrivals.push_back("first"); });
  EXPECT_EQ(O("obj_key").Parent(), "fly_int_inventory_key_1");
  EXPECT_FALSE(O("obj_key").Input());
  EXPECT_EQ(bar->FlightsUnderWay(), 1);
  EXPECT_TRUE(bar->IsOpened());  // a flight opens the bar
  bar->AddObject(sprite, Taken("key2"), [&] { arrivals.push_back("second"); });
  EXPECT_EQ(bar->FlightsUnderWay(), 2);
  EXPECT_EQ(bar->Objects().size(), 1u);
  EXPECT_TRUE(rt.scene().Exists("fly_int_inventory_key_2"));
  rt.Advance(0.8 + kEps);
  EXPECT_EQ(arrivals, (std::vector<std::string>{"second", "second"}));
  EXPECT_FALSE(rt.scene().Exists("obj_key") || rt.scene().Exists("obj_key2"));
  EXPECT_FALSE(rt.scene().Exists("fly_int_inventory_key_1") || rt.scene().Exists("fly_int_inventory_key_2"));
  EXPECT_EQ(bar->FlightsUnderWay(), 0);
  // Nothing holds the bar any more: it closes after the check.
  rt.Advance(0.1 + kEps);
  EXPECT_FALSE(bar->IsOpened());
  rt.Advance(0.6 + kEps);
  EXPECT_NEAR(Look().Y(), 695, 1e-9);
  EXPECT_NEAR(HolderScale(sprite), 0, 1e-9);
}

// A level whose start adds the header, the bar and one item taken from the scene.
class ProbeLevel : public game::GameModule {
 public:
  bool Entry(const std::string& op, const std::vector<std::string>&) override {
    if (op != "Start") return false;
    auto* ui = Mod<game::interface>("interface");
    ui->WidgetAdd(game::InterfaceWidget_TaskHeader, 1);
    ui->WidgetAdd(game::InterfaceWidget_Inventory, 2);
    R().scene().Create("inv_coin", rt::Scene::kLevel, rt::Kind::Sprite);
    R().scene().Create("obj_coin", rt::Scene::kLevel, rt::Kind::Sprite);
    ui->InventoryItemAdd("inv_coin", "obj_coin", [this] {
      arrived_before_layout = !R().scene().Exists("hub_int_inventory_coin") ||
                              !Mod<game::int_inventory>("int_inventory")->IsObjectsMoving();
      R().trace().Line("coin arrived");
    });
    return true;
  }
  bool arrived_before_layout = false;
};

TEST_F(InventoryTest, AnItemAddedWhileTheLevelLoadsMakesNoFlight) {
  // Stands in for a chapter module for this one run.
  rt.modules().Register("assets/levels/level4/mod_level4", "level4", [] { return std::make_shared<ProbeLevel>(); });
  rt.Call([&] { c->LevelSwitch("level4"); });
  rt.Settle();
  auto* probe = rt.modules().Get<ProbeLevel>("level4");
  bar = rt.modules().Get<int_inventory>("int_inventory");
  ASSERT_TRUE(probe && bar);
  EXPECT_TRUE(rt.trace().Contains("coin arrived"));
  EXPECT_TRUE(probe->arrived_before_layout);
  EXPECT_FALSE(rt.scene().Exists("obj_coin"));
  EXPECT_EQ(bar->FlightsUnderWay(), 0);
  EXPECT_FALSE(bar->IsOpened());
  EXPECT_NEAR(HolderScale("inv_coin"), 0, 1e-9);
}

TEST_F(InventoryTest, AutoHideOpensOnHoverAndClosesTenSecondsAfterOpening) {
  Fill(2);
  rt.input().Enter(int_inventory::kBack);
  EXPECT_TRUE(bar->IsOpened());
  // The background takes no input until the opening slide has ended.
  EXPECT_FALSE(O(int_inventory::kBack).Input());
  rt.Advance(0.3);
  EXPECT_GT(HolderScale("inv_i0"), 0);
  rt.Advance(0.3 + kEps);
  EXPECT_NEAR(Look().Y(), 646, 1e-9);
  EXPECT_NEAR(HolderScale("inv_i0"), 0.7, 1e-9);
  EXPECT_TRUE(O(int_inventory::kBack).Input());
  // Show while open changes only the pointer flag.
  bar->Show(true);
  // The pointer rests on the bar, yet it closes 10 s after the slide ended.
  rt.Advance(9.9);
  EXPECT_TRUE(bar->IsOpened());
  rt.Advance(0.1 + 0.1 + kEps);
  EXPECT_FALSE(bar->IsOpened());
  rt.Advance(0.6 + kEps);
  EXPECT_NEAR(Look().Y(), 695, 1e-9);
  EXPECT_TRUE(Look().Visible());

  // Leaving an item asks to close; the closing check runs 0.1 s later.
  rt.input().Enter("inv_i1");
  rt.Advance(0.6 + kEps);
  EXPECT_TRUE(bar->IsOpened());
  rt.input().Leave("inv_i1");
  rt.Advance(0.1 + kEps);
  EXPECT_FALSE(bar->IsOpened());
}

TEST_F(InventoryTest, AutoHideOffForcedStandsOpenAndNeverCloses) {
  ui->InventoryAutoHideSet(false, true);
  EXPECT_TRUE(bar->IsOpened());
  EXPECT_NEAR(Look().Y(), 646, 1e-9);
  Fill(1);
  EXPECT_NEAR(HolderScale("inv_i0"), 0.7, 1e-9);
  bar->Hide(false);
  rt.Advance(20);
  EXPECT_TRUE(bar->IsOpened());
  EXPECT_NEAR(Look().Y(), 646, 1e-9);
  ui->InventoryAutoHideSet(true);
  bar->Hide(false);
  rt.Advance(0.1 + kEps);
  EXPECT_FALSE(bar->IsOpened());
}

class InventoryDragTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    sprite = Sprite("knife");
    O(sprite).SetHandler(rt::InputEvent::Drop, [this](const rt::Pointer&) {
      seen_dragging = bar->GetDraggingObject().value_or("");
      if (consume) ui->InventoryItemRemove(sprite);
    });
    O(sprite).SetHandler(rt::InputEvent::Press, [this](const rt::Pointer&) { rt.trace().Line("own press"); });
    bar->AddObject(sprite, "", {});
    Opened();
    rt.scene().Create("obj_door", rt::Scene::kLevel, rt::Kind::Sprite);
    O("obj_door").SetPos(500, 200).SetSize(100, 100);
  }
  std::string sprite;
  std::string seen_dragging;
  bool consume = false;
};

TEST_F(InventoryDragTest, ADropThatLeavesTheItemFliesItBackAndIgnoresASecondRelease) {
  rt.input().DragStart(sprite);
  EXPECT_EQ(bar->GetDraggingObject(), sprite);
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_NULL);
  EXPECT_FALSE(O(sprite).Input());
  rt.Advance(0.8 + kEps);  // at the pointer: the sprite can receive the drop
  EXPECT_TRUE(O(sprite).Input());
  rt.input().Drop(sprite, "obj_door");
  EXPECT_EQ(seen_dragging, sprite);
  EXPECT_FALSE(bar->GetDraggingObject());
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_DEFAULT);
  EXPECT_EQ(bar->FlightsUnderWay(), 1);
  seen_dragging.clear();
  rt.Call([&] { bar->EventAnimEnd("item_menter"); });
  // A second release during the flight back is ignored, also by the item's own handler.
  O(sprite).SetInput(true);
  rt.input().Drop(sprite, "obj_door");
  EXPECT_EQ(seen_dragging, "");
  rt.Advance(0.8 + kEps);
  EXPECT_EQ(bar->FlightsUnderWay(), 0);
  EXPECT_TRUE(O(sprite).Input());
  EXPECT_EQ(O(sprite).Parent(), int_inventory::Holder(sprite));
  EXPECT_EQ(O(sprite).Pos(), (rt::Vec2{0, 0}));
  EXPECT_NEAR(O(int_inventory::Holder(sprite)).WorldPos().x, O(int_inventory::SubHolder(sprite)).WorldPos().x, 1e-9);
  EXPECT_NEAR(HolderScale(sprite), 0.7, 1e-9);
  // It can be dragged again; its own press handler stayed.
  rt.input().DragStart(sprite);
  EXPECT_EQ(bar->GetDraggingObject(), sprite);
  rt.Advance(0.8 + kEps);
  rt.input().Press(sprite);
  EXPECT_TRUE(rt.trace().Contains("own press"));
}

TEST_F(InventoryDragTest, AUseThatTakesTheItemOutEndsTheDragWithoutAFlightBack) {
  consume = true;
  rt.input().DragStart(sprite);
  rt.Advance(0.3);  // dropped before the item reached the pointer
  rt.input().Drop(sprite, "obj_door");
  EXPECT_EQ(seen_dragging, sprite);
  EXPECT_TRUE(bar->Objects().empty());
  EXPECT_FALSE(rt.scene().Exists(sprite));
  EXPECT_EQ(bar->FlightsUnderWay(), 0);
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_DEFAULT);
  EXPECT_TRUE(bar->IsOpened());
  rt.Advance(0.1 + kEps);
  EXPECT_FALSE(bar->IsOpened());
  rt.Settle();
  EXPECT_FALSE(bar->GetDraggingObject());
}

TEST_F(InventoryDragTest, ANotDraggableItemDoesNotStartADrag) {
  O(sprite).SetData("drag", false);
  rt.input().DragStart(sprite);
  EXPECT_FALSE(bar->GetDraggingObject());
  EXPECT_TRUE(O(sprite).Input());
}

// A press and a move carry a not draggable item (a complex item) along all the same; let go over
// the scene or a heads-up button, it is back in its slot, taking the next press.
TEST_F(InventoryDragTest, ANotDraggableItemCarriedByThePointerIsBackInItsSlot) {
  O(sprite).SetData("drag", false);
  for (const rt::Vec2 at : {rt::Vec2{500, 200}, rt::Vec2{960, 40}}) {
    ASSERT_EQ(let_go::LetGoAt(rt, sprite, at), sprite);
    EXPECT_FALSE(bar->GetDraggingObject());
    EXPECT_EQ(O(sprite).Parent(), int_inventory::Holder(sprite));
    EXPECT_EQ(O(sprite).Pos(), (rt::Vec2{0, 0}));
    EXPECT_EQ(let_go::NotTaken(rt, sprite), "");
  }
}

// Removing an item while it flies in or back, or taking its target away, ends the flight cleanly.
TEST_F(InventoryTest, RemovingAFlyingItemEndsItsFlightsCleanly) {
  int arrivals = 0;
  const std::string key = Sprite("key");
  bar->AddObject(key, Taken("key"), [&] { ++arrivals; });
  bar->AddObject(key, Taken("key2"), [&] { ++arrivals; });
  bar->AddObject(Sprite("cup"), Taken("cup"), [&] { ++arrivals; });
  rt.Advance(0.4);
  EXPECT_EQ(bar->FlightsUnderWay(), 3);
  bar->DeleteObject(key);
  EXPECT_EQ(bar->FlightsUnderWay(), 1);
  EXPECT_FALSE(rt.scene().Exists("fly_int_inventory_key_1") || rt.scene().Exists("fly_int_inventory_key_2"));
  EXPECT_FALSE(rt.scene().Exists("obj_key") || rt.scene().Exists("obj_key2"));
  rt.Settle();
  EXPECT_EQ(arrivals, 1);  // only the cup
  EXPECT_EQ(bar->FlightsUnderWay(), 0);
  EXPECT_FALSE(bar->IsOpened());
  ASSERT_EQ(bar->Objects().size(), 1u);

  // Taken again later: one entry, one flight, one arrival.
  const std::string again = Sprite("key");
  bar->AddObject(again, Taken("key3"), [&] { ++arrivals; });
  rt.Settle();
  EXPECT_EQ(arrivals, 2);
  EXPECT_EQ(bar->Objects().size(), 2u);
  EXPECT_EQ(bar->Objects()[1].count, 1);

  // Flying back when removed: the bar is not held open by a flight that never lands.
  Opened();
  rt.input().DragStart(again);
  rt.Advance(0.8 + kEps);
  rt.input().Drop(again, "obj_int_inventory");
  ASSERT_EQ(bar->FlightsUnderWay(), 1);
  rt.Advance(0.3);
  bar->DeleteObject(again);
  EXPECT_EQ(bar->FlightsUnderWay(), 0);
  rt.Settle();
  EXPECT_FALSE(bar->IsOpened());
  EXPECT_EQ(bar->Objects().size(), 1u);
}

TEST_F(InventoryTest, AFlightWhoseTargetGoesStillArrivesOnce) {
  int arrivals = 0;
  const std::string cup = Sprite("cup");
  bar->AddObject(cup, Taken("cup"), [&] { ++arrivals; });
  rt.Advance(0.2);
  rt.scene().Delete(int_inventory::SubHolder(cup));
  rt.Settle();
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(bar->FlightsUnderWay(), 0);
  EXPECT_FALSE(rt.scene().Exists("fly_int_inventory_cup_1"));
  EXPECT_FALSE(bar->IsOpened());
}

TEST_F(InventoryTest, TaskHeaderModeSinksTheBarAndBringsItBackClosed) {
  Fill(1);
  Opened();
  bar->ShowForTaskHeader();
  EXPECT_TRUE(bar->IsOpenedForTaskHeader());
  rt.Advance(0.6 + kEps);
  EXPECT_NEAR(Look().Y(), 830, 1e-3);
  EXPECT_FALSE(Look().Visible() || Look().Input());
  rt.Advance(0.6 + kEps);
  EXPECT_NEAR(Look().Y(), 596, 1e-3);
  // The mode holds the bar: no close, no open, items added meanwhile are full size.
  bar->Hide(false);
  rt.Advance(0.2);
  EXPECT_TRUE(bar->IsOpened());
  bar->AddObject(Sprite("late"), "", {});
  EXPECT_NEAR(HolderScale("inv_late"), 0.7, 1e-9);
  rt.Settle();

  bar->HideForTaskHeader();
  bar->HideForTaskHeader();  // twice ends as once
  EXPECT_FALSE(bar->IsOpened() || bar->IsOpenedForTaskHeader());
  rt.Advance(0.6 + kEps);
  EXPECT_TRUE(Look().Visible() && Look().Input());
  rt.Advance(0.6 + kEps);
  EXPECT_NEAR(Look().Y(), 695, 1e-3);
  EXPECT_NEAR(HolderScale("inv_late"), 0, 1e-9);
  rt.Settle();
  EXPECT_NEAR(Look().Y(), 695, 1e-3);

  // With auto-hide off the bar opens again at the end.
  bar->SetAutohide(false, false);
  bar->ShowForTaskHeader();
  rt.Advance(1.2 + kEps);
  bar->HideForTaskHeader();
  rt.Advance(1.2 + kEps);
  EXPECT_NEAR(Look().Y(), 695, 1e-3);
  rt.Advance(0.6 + kEps);
  EXPECT_NEAR(Look().Y(), 646, 1e-3);
  EXPECT_NEAR(HolderScale("inv_late"), 0.7, 1e-9);
}

TEST_F(InventoryTest, AJumpToTheAchievementsKeepsTheBarHiddenAndWithoutInput) {
  auto* impl = rt.modules().Get<game::common_impl>("common_impl");
  ASSERT_NE(impl, nullptr);
  bar->ShowForTaskHeader();
  rt.Advance(1.2 + kEps);
  impl->go_acievements = true;
  bar->HideForTaskHeader();
  rt.Advance(1.2 + kEps);
  EXPECT_FALSE(Look().Visible() || Look().Input());
  bar->Show(true);
  rt.Advance(0.6 + kEps);
  EXPECT_FALSE(Look().Visible() || Look().Input());
  impl->go_acievements = false;
  bar->Hide(false);
  rt.Advance(0.7 + kEps);
  bar->Show(true);
  EXPECT_TRUE(Look().Visible() && Look().Input());
}

TEST_F(InventoryTest, DepthCommandsAndDestroy) {
  rt.bus().Send(game::Command_Inventory_IncreaseZ);
  EXPECT_EQ(O("int_inventory").Z(), 3);
  rt.bus().Send(game::Command_Inventory_DecreaseZ);
  EXPECT_EQ(O("int_inventory").Z(), 2);
  bar->Destroy();
  rt.bus().Send(game::Command_Inventory_IncreaseZ);
  EXPECT_EQ(O("int_inventory").Z(), 2);
}

TEST_F(InventoryTest, AMissingSpriteIsRefused) {
  bool arrived = false;
  bar->AddObject("inv_ghost", "", [&] { arrived = true; });
  EXPECT_TRUE(bar->Objects().empty());
  EXPECT_FALSE(arrived);
}

class DefaultLookTest : public InventoryTest {
 protected:
  void SetUp() override {
    with_header = false;
    InventoryTest::SetUp();
  }
};

TEST_F(DefaultLookTest, ParksRemovedItemsAndSlidesWithoutScaling) {
  EXPECT_EQ(rt.modules().Get<game::int_taskheader_inventory_impl>("int_inventory_impl"), nullptr);
  Fill(2);
  EXPECT_NEAR(HolderScale("inv_i0"), 0.7, 1e-9);
  EXPECT_NEAR(O(int_inventory::Hub("inv_i1")).X(), 100, 1e-9);
  Opened();
  EXPECT_NEAR(Look().Y(), 705, 1e-9);
  bar->DeleteObject("inv_i0");
  EXPECT_EQ(O("inv_i0").Parent(), int_inventory::kParkedItems);
  rt.input().Leave(int_inventory::kBack);
  rt.Advance(0.1 + 0.6 + kEps);
  EXPECT_FALSE(bar->IsOpened());
  EXPECT_NEAR(Look().Y(), 778, 1e-9);
  EXPECT_NEAR(HolderScale("inv_i1"), 0.7, 1e-9);
  // The task-header mode without a header: out of the way below the field and back.
  bar->ShowForTaskHeader();
  rt.Settle();
  EXPECT_FALSE(Look().Visible());
  bar->HideForTaskHeader();
  rt.Settle();
  EXPECT_TRUE(Look().Visible());
  EXPECT_NEAR(Look().Y(), 778, 1e-9);
}

// The fairy plays while the bar slides and is put away at the first end of its loop after.
TEST_F(DefaultLookTest, TheFairyPlaysWhileTheBarSlides) {
  constexpr const char* kFairy = "obj_int_inventory_fairy";
  ASSERT_TRUE(rt.scene().Exists(kFairy));
  EXPECT_FALSE(O(kFairy).Active());
  bar->Show(true);
  rt.Advance(0.3);
  EXPECT_TRUE(O(kFairy).Active()) << "during the slide";
  for (const char* anm : {"anm_int_inventory_fairy_left", "anm_int_inventory_fairy_right"})
    EXPECT_TRUE(O(anm).Raw()->extra().playing) << anm;
  rt.Advance(0.3 + 1.0 + kEps);
  EXPECT_FALSE(O(kFairy).Active()) << "after the slide";
  for (const std::string& line : rt.trace().Lines()) EXPECT_EQ(line.find("fairy"), std::string::npos) << line;
}

}  // namespace
}  // namespace interface_test
