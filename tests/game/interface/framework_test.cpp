/*
 * Tests the interface core that adds and removes widgets, anchors their looks to the screen, sizes
 * nine-slice grids and tracks which overlay is on top. Fake modules are registered under the real
 * paths and write down the calls they get, so many tests act through the core and then compare
 * that record with the expected calls. Other tests read scene objects directly, such as depths,
 * positions, parents and alpha. Fades are checked by advancing the clock to points before and
 * after their end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "interface_fixture.h"

namespace interface_test {
namespace {

using game::interface;

class FrameworkTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // After the game's own registrations, so the stand-ins replace the real widgets.
    for (const char* name : {"int_button_hint", "int_dialog", "int_dialog_video", "int_frame_subroom",
                             "int_strategy_guide", "int_pause", "int_button_lock"})
      RegisterFake<Fake>(rt.modules(), std::string("assets/shared/interface/") + name, name);
    RegisterFake<Fake>(rt.modules(), "tests/custom/int_custom", "int_custom");
    // Calls() empties the record as it returns it. Taking it here keeps anything noted during
    // set-up out of a test's first comparison, and tests below do the same before the step they
    // check.
    Calls();
  }
};

TEST_F(FrameworkTest, InitMakesTheTopLayerAndAnEmptyRegistry) {
  EXPECT_EQ(O(game::InterfaceWidget_Top_Name).Parent(), rt::Scene::kInterfaceOuter);
  EXPECT_EQ(O(game::InterfaceWidget_Top_Name).Z(), 665);
  EXPECT_EQ(ui->WidgetCount(), 0);
  EXPECT_EQ(ui->WidgetName(game::InterfaceWidget_TaskPanel), "int_taskpanel");
  // These two have no module name until they are added; the lock gets its name from ButtonLockAdd
  // in the next test.
  EXPECT_EQ(ui->WidgetName(game::InterfaceWidget_Custom), "");
  EXPECT_EQ(ui->WidgetName(game::InterfaceWidget_BtnLock), "");
  EXPECT_TRUE(rt.modules().Loaded("interface_impl"));
  // A second start in the same run begins again from nothing.
  ui->WidgetAdd(game::InterfaceWidget_BtnHint, 4);
  // Init must clear the count left by the earlier add and still leave the top layer in place under
  // the outer interface.
  ui->Init();
  EXPECT_EQ(ui->WidgetCount(), 0);
  EXPECT_EQ(O(game::InterfaceWidget_Top_Name).Parent(), rt::Scene::kInterfaceOuter);
}

// A passed z is used as it is, even 0. Without one, the widget gets its place in the order of
// adds: the video dialog is the third add and gets 3, although the two before it were given 1800
// and 0.
TEST_F(FrameworkTest, WidgetAddDepthRules) {
  struct Case {
    const char* id;
    std::optional<double> z;
    const char* expect;  // the call the widget got
  };
  // The order of a level's adds: the counter counts every add, whatever its z.
  const Case cases[] = {
      {game::InterfaceWidget_Pause, 1800, "int_pause Init 1800"},
      {game::InterfaceWidget_FrameSubroom, 0, "int_frame_subroom Init 0"},
      {game::InterfaceWidget_DialogVideo, std::nullopt, "int_dialog_video Init 3"},
      {game::InterfaceWidget_Window, std::nullopt, "int_window?"},
      {game::InterfaceWidget_Dialog, std::nullopt, "int_dialog Init 5"},
      {game::InterfaceWidget_StrategyGuide, std::nullopt, "int_strategy_guide Init 6"},
  };
  for (const Case& c : cases) {
    ui->WidgetAdd(c.id, c.z);
    const auto calls = Calls();
    if (std::string(c.expect) == "int_window?") {
      // The window has no fake here, so its depth is read from the scene. It is the fourth add but
      // gets 664, one below the top layer at 665, and it still uses up number 4, which is why the
      // dialog after it gets 5.
      EXPECT_EQ(O("int_window").Z(), 664);
      EXPECT_TRUE(calls.empty());
    } else {
      ASSERT_EQ(calls.size(), 1u) << c.id;
      EXPECT_EQ(calls[0], c.expect);
    }
  }
  EXPECT_EQ(ui->WidgetCount(), 6);

  // A custom widget without z gets 0 and still counts; a passed z is kept.
  ui->CustomWidgetAdd("InterfaceWidget_MyCustom", "tests/custom/int_custom", "int_custom");
  EXPECT_EQ(Calls(), std::vector<std::string>{"int_custom Init 0"});
  ui->ButtonLockAdd(7);
  EXPECT_EQ(Calls(), std::vector<std::string>{"int_button_lock Init 7"});
  EXPECT_EQ(ui->WidgetName(game::InterfaceWidget_BtnLock), "int_button_lock");
  EXPECT_EQ(ui->WidgetCount(), 8);
}

TEST_F(FrameworkTest, WidgetAddCountsMissingModulesAndIgnoresUnknownIds) {
  // No module exists yet for the task header: the add still takes its number.
  ui->WidgetAdd(game::InterfaceWidget_TaskHeader, 1);
  // An unknown id and the custom id, which has no module name of its own, take no number. The
  // dialog is therefore the second counted add, after the task header, and gets 2.
  ui->WidgetAdd("InterfaceWidget_Nothing");
  ui->WidgetAdd(game::InterfaceWidget_Custom);
  ui->WidgetAdd(game::InterfaceWidget_Dialog);
  EXPECT_EQ(Calls(), std::vector<std::string>{"int_dialog Init 2"});
  EXPECT_EQ(ui->WidgetCount(), 2);
}

TEST_F(FrameworkTest, WidgetRemoveDestroysAndDeletesTheRoot) {
  // The fake makes no scene object, so the root is created by hand to give WidgetRemove something
  // to delete after it has called Destroy.
  rt.scene().Create("int_button_hint", rt::Scene::kInterface);
  ui->WidgetAdd(game::InterfaceWidget_BtnHint, 4);
  Calls();
  ui->WidgetRemove(game::InterfaceWidget_BtnHint);
  EXPECT_EQ(Calls(), std::vector<std::string>{"int_button_hint Destroy"});
  EXPECT_FALSE(rt.scene().Exists("int_button_hint"));
  // A widget that this level did not add is nothing to act on.
  ui->WidgetRemove(game::InterfaceWidget_Map);
  ui->WidgetSetInput(game::InterfaceWidget_Map, false);
  ui->WidgetSetVisible(game::InterfaceWidget_Map, false, true);
  EXPECT_TRUE(Calls().empty());
}

class WideScreenTest : public UiTest {
 protected:
  void SetUp() override {
    RegisterFake<FakeLook>(rt.modules(), "assets/interface/int_button_hint_impl", "int_button_hint_impl");
    // An alternative look file defines the standard look name.
    RegisterFake<FakeLook>(rt.modules(), "assets/interface/int_alt_impl", "int_button_hint_impl");
    UiTest::SetUp();
    rt.scene().Create("int_button_hint", rt::Scene::kInterface);
    rt.scene().Create("int_button_hint_impl");
    // The odd value 33 marks a look that nobody has moved: an anchored look must leave it, an
    // unanchored one must keep it.
    O("int_button_hint_impl").SetX(33);
  }
  void Look(std::optional<double> direction, std::optional<double> position) {
    // An absent value is left unset and does not become 0, so the cases can tell a missing
    // direction or position from a zero one.
    if (direction) O("int_button_hint_impl").SetData("direction", *direction);
    if (position) O("int_button_hint_impl").SetData("position", *position);
  }
};

// A screen wider than 1024 adds half of the extra width on each side: (1366 - 1024) / 2 = 171.
// Direction 1 moves the look right, 956 + 171 = 1127, and direction -1 moves it left, 0 - 171 =
// -171. A missing position counts as 0. With direction 0 or none, the position is ignored and x
// stays at 33.
TEST_F(WideScreenTest, AnchorsToTheScreenEdges) {
  struct Case {
    int app_w;
    std::optional<double> direction, position;
    double x;
  };
  const Case cases[] = {
      {1024, 1, 956, 956},
      {1024, -1, 0, 0},
      {1366, 1, 956, 1127},
      {1366, -1, 0, -171},
      {1366, -1, std::nullopt, -171},
      {1366, 0, 500, 33},
      {1366, std::nullopt, 500, 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.app_w);
    rt.display().SetScreen(c.app_w, 768);
    // The same object serves all cases and Look writes only the values it is given, so data from
    // the case before has to be cleared first.
    O("int_button_hint_impl").SetX(33).SetData("direction", nullptr).SetData("position", nullptr);
    Look(c.direction, c.position);
    Calls();
    ui->LoadImplementation("button_hint");
    EXPECT_DOUBLE_EQ(O("int_button_hint_impl").X(), c.x);
    EXPECT_EQ(O("int_button_hint_impl").Parent(), "int_button_hint");
    // The look's own adjustment runs whatever the direction.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"int_button_hint_impl Init", "int_button_hint_impl WideScreenUpdate"}));
  }
}

TEST_F(WideScreenTest, AlternativeLookFileAndScreenChange) {
  Look(1, 956);
  // Both files define the same module name, so the path is what shows which one was loaded. The
  // object in the scene keeps its usual name and is anchored in the same way.
  ui->LoadImplementation("button_hint", "int_alt_impl");
  EXPECT_EQ(rt.modules().Get("int_button_hint_impl")->Path(), "assets/interface/int_alt_impl");
  EXPECT_DOUBLE_EQ(O("int_button_hint_impl").X(), 956);
  rt.display().SetScreen(1366, 768);
  // The new x comes from the stored position and not from the current x, so repeated updates do
  // not add up.
  ui->WideScreenUpdate("button_hint");
  EXPECT_DOUBLE_EQ(O("int_button_hint_impl").X(), 1127);
  // An unknown look changes nothing.
  ui->WideScreenUpdate("nothing");
}

// A logic module with the usual Init body: its look, its root under the interface, its depth.
class AnchoredWidget : public game::CustomWidget {
 public:
  using WidgetCore::Init;
  // The look is loaded and subscribed under the short name "button_hint", while Name() gives the
  // root with its prefix. The subscription is what lets a later screen message anchor the look
  // again.
  void Init(double z) override {
    Ui()->LoadImplementation("button_hint");
    O(Name()).Attach(Ui()->originhub);
    O(Name()).SetZ(z);
    SubscribeScreenChange("button_hint");
  }
  // Without this the subscription would outlive the widget; the test below counts the subscribers
  // left after the removal.
  void Destroy() override { UnsubscribeAll(); }
};

TEST_F(WideScreenTest, ScreenChangeReanchorsUntilDestroyed) {
  RegisterFake<AnchoredWidget>(rt.modules(), "assets/shared/interface/int_button_hint", "int_button_hint");
  Look(1, 956);
  ui->WidgetAdd(game::InterfaceWidget_BtnHint, 4);
  EXPECT_EQ(O("int_button_hint").Z(), 4);
  EXPECT_DOUBLE_EQ(O("int_button_hint_impl").X(), 956);
  // The platform message alone must move the look; the test does not call WideScreenUpdate itself.
  rt.SendPlatform(rt::msg::kScreenChange, {{"width", 1366}, {"height", 768}});
  EXPECT_DOUBLE_EQ(O("int_button_hint_impl").X(), 1127);
  ui->WidgetRemove(game::InterfaceWidget_BtnHint);
  rt.SendPlatform(rt::msg::kScreenChange, {{"width", 1024}, {"height", 768}});
  EXPECT_EQ(rt.bus().SubscriberCount(rt::msg::kScreenChange), 0u);
}

class GridTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // FrameGridSet gets just "f" and finds its objects by name: the grid with the prefix grd_ and
    // the nine anchor points with pnt_ and a suffix for the side or corner.
    rt.scene().Create("grd_f", "", rt::Kind::Grid);
    for (const char* s : {"_mid", "_top", "_bot", "_lft", "_rgt", "_lft_top", "_rgt_top", "_lft_bot", "_rgt_bot"})
      rt.scene().Create(std::string("pnt_f") + s);
  }
  // Sixteen points, four to a row from the top left, so the index is row x 4 + column. Points 5, 6
  // and 10 are inner ones, where the corners meet the middle.
  std::vector<rt::Vec2> Points() { return O("grd_f").Raw()->extra().grid_points; }
};

// Half of 301 is 150.5. The lattice drops the fraction and runs from -150 to 150, while the input
// rectangle and the anchor points keep it. Inner points lie one corner further in: -150 + 20 =
// -130 and -100 + 30 = -70.
TEST_F(GridTest, OddWidthLatticeAndUnroundedHalves) {
  ui->FrameGridSet("f", {301, 200, 20, 30, 10, 10});
  const auto p = Points();
  ASSERT_EQ(p.size(), 16u);
  EXPECT_EQ(p[0], (rt::Vec2{-150, -100}));
  EXPECT_EQ(p[3], (rt::Vec2{150, -100}));
  EXPECT_EQ(p[5], (rt::Vec2{-130, -70}));
  EXPECT_EQ(p[10], (rt::Vec2{130, 70}));
  EXPECT_EQ(p[15], (rt::Vec2{150, 100}));
  EXPECT_EQ(*O("grd_f").Raw()->extra().input_rect, (rt::Rect{-150.5, -100, 301, 200}));
  EXPECT_EQ(O("pnt_f_rgt").Pos(), (rt::Vec2{150.5, 0}));
  EXPECT_EQ(O("pnt_f_lft_top").Pos(), (rt::Vec2{-150.5, -100}));
  EXPECT_EQ(O("pnt_f_bot").Pos(), (rt::Vec2{0, 100}));
}

// The arguments are the width and height, then the size of a corner, then the least size of the
// middle.
TEST_F(GridTest, SizeBelowTheMinimumIsRaised) {
  ui->FrameGridSet("f", {10, 0, 20, 15, 10, 6});
  const auto p = Points();
  ASSERT_EQ(p.size(), 16u);
  // 2 x 20 + 10 = 50 wide, 2 x 15 + 6 = 36 high.
  EXPECT_EQ(p[0], (rt::Vec2{-25, -18}));
  // The right inner column is at 25 - 20 = 5 and the upper inner row at -18 + 15 = -3, so the
  // middle keeps exactly its least size of 10 x 6.
  EXPECT_EQ(p[6], (rt::Vec2{5, -3}));
  EXPECT_EQ(p[15], (rt::Vec2{25, 18}));
  EXPECT_EQ(*O("grd_f").Raw()->extra().input_rect, (rt::Rect{-25, -18, 50, 36}));
  // A frame that is not in the scene is skipped without harm.
  ui->FrameGridSet("missing", {100, 100, 10, 10, 10, 10});
}

class GridLook : public game::WidgetImpl {
 public:
  // The constants reach the core only through this call, so a change to the field has no effect
  // until Init has run again.
  void Init() override { SetConstants(constants); }
  game::LookConstants constants;
};

// Width and height are worked out separately. A fixed size wins outright; otherwise the border is
// added, the sum is raised to the minimum and then cut to the maximum.
TEST_F(UiTest, GetParamsForGridByTheLookConstants) {
  RegisterFake<GridLook>(rt.modules(), "tests/look/a", "look_a");
  auto* look = dynamic_cast<GridLook*>(rt.modules().Load("tests/look/a"));
  ASSERT_NE(look, nullptr);
  struct Case {
    const char* what;
    std::function<void(game::LookConstants&)> set;
    double w, h;
    game::GridSize expect;
  };
  const Case cases[] = {
      {"tutorial bubble",
       [](auto& l) {
         l.GRID_FIXED_W = 500;
         l.GRID_BORDER_H = 20;
         // 50 + 20 = 70 is below this minimum and becomes 100. Taking the minimum before the
         // border would give 120.
         l.GRID_MIN_H = 100;
       },
       380,
       50,
       {500, 100}},
      {"fixed ignores the rest",
       [](auto& l) {
         l.GRID_FIXED_W = 300;
         l.GRID_BORDER_W = 50;
         l.GRID_MIN_W = 400;
         l.GRID_MAX_W = 200;
       },
       10,
       10,
       {300, 10}},
      {"border is the total extra",
       [](auto& l) {
         l.GRID_BORDER_W = 60;
         l.GRID_BORDER_H = 30;
       },
       100,
       40,
       {160, 70}},
      {"maximum wins over a larger minimum",
       [](auto& l) {
         l.GRID_MIN_W = 100;
         // The width 50 is first raised to 100 and then cut to 80, so the maximum has the last
         // word.
         l.GRID_MAX_W = 80;
       },
       50,
       5,
       {80, 5}},
      {"zero bounds count as absent",
       [](auto& l) {
         l.GRID_FIXED_W = 0;
         l.GRID_MIN_W = 0;
         l.GRID_MAX_W = 0;
       },
       50,
       5,
       {50, 5}},
      {"no constants", [](auto&) {}, 50, 5, {50, 5}},
  };
  for (const Case& c : cases) {
    // Starts each case with no constants, so that a bound from the case before cannot change the
    // result.
    look->constants = {};
    c.set(look->constants);
    look->Init();
    EXPECT_EQ(ui->GetParamsForGrid("look_a", c.w, c.h), c.expect) << c.what;
  }
  // A look that is not loaded gives the size back unchanged.
  EXPECT_EQ(ui->GetParamsForGrid("no_such_look", 7, 8), (game::GridSize{7, 8}));
}

TEST_F(UiTest, ShownOverlayList) {
  EXPECT_FALSE(ui->GetIntShown());
  // Removing from an empty list does nothing, and an empty name is not stored, so HideInt finds no
  // overlay to close.
  ui->RemoveIntFromList("int_dialog");
  ui->AddIntToList("");
  EXPECT_TRUE(ui->ShownList().empty());
  EXPECT_FALSE(ui->HideInt());

  // The search runs from the top down and takes one matching entry, wherever it stands; the order
  // of the others is kept. With window, map, window on the list, hiding the window leaves window,
  // map.
  struct Case {
    const char* what;
    std::vector<std::string> before;
    const char* hides;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"the top hides", {"int_dialog", "int_window"}, "int_window", {"int_dialog"}},
      {"a widget below the top takes its own entry", {"int_dialog", "int_window"}, "int_dialog", {"int_window"}},
      {"a dialog between two windows",
       {"int_window", "int_dialog", "int_window"},
       "int_dialog",
       {"int_window", "int_window"}},
      {"the latest of two entries goes",
       {"int_window", "int_map", "int_window"},
       "int_window",
       {"int_window", "int_map"}},
      {"a widget not on the list takes nothing", {"int_dialog", "int_window"}, "int_map", {"int_dialog", "int_window"}},
  };
  for (const Case& c : cases) {
    // Init empties the list left by the case before.
    ui->Init();
    for (const auto& name : c.before) ui->AddIntToList(name);
    ui->RemoveIntFromList(c.hides);
    EXPECT_EQ(ui->ShownList(), c.after) << c.what;
  }
}

// HideInt returns the name on top and closes that overlay by the call its kind offers: Close for
// the map, Hide for the plain dialog and the guide, SkipClick for the video and MouseDown for the
// hidden-object dialog.
TEST_F(UiTest, HideIntClosesTheTopOverlay) {
  const std::string dir = "assets/shared/interface/";
  // The plain dialog's name lacks the "int_dialog_" mark, so it closes through its hide; the
  // hidden-object dialog has no skip click.
  RegisterFake<FakeDialog>(rt.modules(), dir + "int_dialog", "int_dialog");
  RegisterFake<FakeVideo>(rt.modules(), dir + "int_dialog_video", "int_dialog_video");
  RegisterFake<FakeDialogHo>(rt.modules(), dir + "int_dialog_ho", "int_dialog_ho");
  RegisterFake<FakeMap>(rt.modules(), dir + "int_map", "int_map");
  RegisterFake<FakeGuide>(rt.modules(), dir + "int_strategy_guide", "int_strategy_guide");
  RegisterFake<Fake>(rt.modules(), dir + "int_popup", "int_popup");
  ui->WidgetAdd(game::InterfaceWidget_Dialog);
  ui->WidgetAdd(game::InterfaceWidget_DialogVideo);
  ui->WidgetAdd(game::InterfaceWidget_DialogHo, 260);
  ui->WidgetAdd(game::InterfaceWidget_Map, 200);
  ui->WidgetAdd(game::InterfaceWidget_StrategyGuide);
  ui->WidgetAdd(game::InterfaceWidget_Popup, 250);
  // Drops the Init calls made by the adds above, so the record holds just what HideInt causes.
  Calls();
  struct Case {
    const char* top;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"int_map", {"int_map Close"}},
      {"int_dialog", {"int_dialog Hide"}},
      {"int_dialog_video", {"int_dialog_video SkipClick"}},
      {"int_dialog_ho", {"int_dialog_ho MouseDown"}},
      {"int_strategy_guide", {"int_strategy_guide Hide"}},
      // A module that is no overlay, and a name that is no module, are closed by nothing.
      {"int_popup", {}},
      {"int_nothing", {}},
  };
  for (const Case& c : cases) {
    // The name is added last and so is the top one, whether or not entries from earlier cases
    // remain. It is returned even when there is nothing to call.
    ui->AddIntToList(c.top);
    EXPECT_EQ(ui->HideInt(), c.top);
    EXPECT_EQ(Calls(), c.calls) << c.top;
  }
}

TEST_F(UiTest, WidgetSetVisibleFades) {
  rt.scene().Create("int_inventory", rt::Scene::kInterface);
  rt::Obj inv = O("int_inventory");

  // Without the third argument the change is immediate, and alpha drops to 0 along with
  // visibility.
  ui->WidgetSetVisible(game::InterfaceWidget_Inventory, false);
  EXPECT_FALSE(inv.Visible());
  EXPECT_EQ(inv.Alpha(), 0);

  inv.SetVisible(true).SetAlpha(1);
  ui->WidgetSetVisible(game::InterfaceWidget_Inventory, false, true);
  // Half of the 0.6 s fade, so alpha has gone from 1 to 0.5.
  rt.Advance(0.3);
  EXPECT_NEAR(inv.Alpha(), 0.5, 1e-9);
  // A second fade restarts from the current alpha over the full 0.6 s.
  ui->WidgetSetVisible(game::InterfaceWidget_Inventory, false, true);
  rt.Advance(0.3);
  EXPECT_NEAR(inv.Alpha(), 0.25, 1e-9);
  // By now 0.6 s have passed since the first fade began. The widget is still visible, so the
  // restart must have cancelled the end of that fade, which would have hidden it here.
  EXPECT_TRUE(inv.Visible());
  // 0.3 + 0.31 = 0.61 s, just past the end of the second fade. The widget is hidden only then, not
  // when the fade starts.
  rt.Advance(0.31);
  EXPECT_NEAR(inv.Alpha(), 0, 1e-9);
  EXPECT_FALSE(inv.Visible());

  // A fade-in is visible from its start.
  ui->WidgetSetVisible(game::InterfaceWidget_Inventory, true, true);
  EXPECT_TRUE(inv.Visible());
  rt.Advance(0.6);
  EXPECT_NEAR(inv.Alpha(), 1, 1e-9);

  // Showing at once during a fade-out: the fade's end must not hide it afterwards.
  ui->WidgetSetVisible(game::InterfaceWidget_Inventory, false, true);
  ui->WidgetSetVisible(game::InterfaceWidget_Inventory, true);
  // Long enough for the dropped fade-out to have ended, if it were still running.
  rt.Advance(1);
  EXPECT_TRUE(inv.Visible());
  EXPECT_EQ(inv.Alpha(), 1);
}

TEST_F(UiTest, InterfaceSetVisibleAndInputMovePause) {
  ui->InterfaceSetVisible(false, true);
  rt.Advance(0.6);
  EXPECT_FALSE(O(rt::Scene::kInterface).Visible());
  ui->InterfaceSetVisible(true);
  EXPECT_TRUE(O(rt::Scene::kInterface).Visible());

  rt.scene().Create("int_pause", rt::Scene::kInterface);
  // The uneven scale shows that both axes are carried over to the pause widget when it leaves this
  // root.
  O(rt::Scene::kInterface).SetScale(1.25, 1.5);
  ui->InterfaceSetInput(false);
  // The repeated call must leave the pause widget as the first one put it, with the same parent
  // and scale. Moving it to the outer layer keeps it out of the branch whose input is now off.
  ui->InterfaceSetInput(false);
  EXPECT_FALSE(O(rt::Scene::kInterface).Input());
  EXPECT_EQ(O("int_pause").Parent(), rt::Scene::kInterfaceOuter);
  EXPECT_EQ(O("int_pause").Scale(), (rt::Vec2{1.25, 1.5}));
  ui->InterfaceSetInput(true);
  EXPECT_TRUE(O(rt::Scene::kInterface).Input());
  EXPECT_EQ(O("int_pause").Parent(), rt::Scene::kInterface);
  // Back under the interface the root's own scale applies again, so the widget returns to 1;
  // keeping 1.25 x 1.5 would scale it twice.
  EXPECT_EQ(O("int_pause").Scale(), (rt::Vec2{1, 1}));
}

TEST_F(UiTest, SmallHelpers) {
  // The name is cut after the first underscore, so later ones stay in the result. A name without
  // an underscore gives no value.
  EXPECT_EQ(interface::GetObjectName("ho_stuff"), "stuff");
  EXPECT_EQ(interface::GetObjectName("int_button_hint"), "button_hint");
  EXPECT_FALSE(interface::GetObjectName("plain"));
  EXPECT_EQ(ui->GetGameModeDesc(), "casual");
  for (auto [mode, desc] : {std::pair{0, "casual"}, {1, "casual"}, {2, "adv"}, {3, "adv"}}) {
    // Modes 0 and 1 share one description, and 2 and 3 share the other.
    rt.State()["gamemode"] = mode;
    EXPECT_EQ(ui->GetGameModeDesc(), desc);
  }
  rt.scene().Create("a");
  rt.scene().Create("b");
  O("a").SetPos(1, 2);
  O("b").SetPos(4, 6);
  // The distance between the two objects: 3 across and 4 down give 5.
  EXPECT_DOUBLE_EQ(ui->GetGlobalVector("a", "b"), 5);
}

}  // namespace
}  // namespace interface_test

namespace interface_test {
namespace {

// Every scene file of the interface loads with all its handlers bound.
TEST_F(UiTest, InterfaceSceneFilesResolve) {
  // The scene files name handlers in these modules, so both widgets are added before the files are
  // loaded.
  ui->WidgetAdd(game::InterfaceWidget_Window);
  ui->CustomWidgetAdd("InterfaceWidget_DialogHint", "assets/interface/int_dialog_hint", "int_dialog_hint");
  for (const char* scene :
       {"assets/interface/mod_interface_impl.scene.json", "assets/interface/int_dialog_hint.scene.json",
        "assets/shared/interface/int_window.scene.json"})
    EXPECT_TRUE(rt.LoadScene(scene).empty()) << scene;
  // LoadScene returns its problems as a list, which must be empty; the trace is searched as well,
  // for errors reported by the runtime along the way.
  for (const auto& line : rt.trace().Lines()) EXPECT_EQ(line.find("runtime.ERROR"), std::string::npos) << line;
  EXPECT_TRUE(rt.scene().Exists("spr_int_window_blackback"));
  EXPECT_TRUE(rt.scene().Exists("obj_int_dialog_hint_close"));
}

}  // namespace
}  // namespace interface_test
