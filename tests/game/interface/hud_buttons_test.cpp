// The menu, map, guide and lock buttons of a chapter: what a press does through the core's
// handlers, the lock's auto-hide and its picture across a level load, and the hover looks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/interface/int_button_plain_impl.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/int_window.h"
#include "tests/game/services/services_fixture.h"

namespace interface_test {
namespace {

// The strategy guide as the guide button reaches it: the page it is asked to show.
class FakeGuide : public game::WidgetCore, public game::StrategyGuideApi {
 public:
  using game::WidgetCore::Init;
  // Does nothing on purpose: the guide needs no scene objects here, just a record of the pages
  // asked for.
  void Init(double) override {}
  void Show(int page) override { pages.push_back(page); }
  void Hide() override {}
  bool isActive() const override { return false; }
  std::vector<int> pages;
};

// Prefix of the button sounds. Played joins it with a bare sound name, and the path must match in
// full.
constexpr const char* kAudio = "assets/levels/common/audio/";

class HudButtonsTest : public services_test::ServicesFixture {
 protected:
  // Just stores the platform; SetUp hands it to the device once the base fixture is ready.
  explicit HudButtonsTest(std::string platform = "pc") : platform_(std::move(platform)) {}
  void SetUp() override {
    ServicesFixture::SetUp();
    // Set before the chapter is entered, so the buttons are built for this platform.
    rt.device().platform = platform_;
    rt.modules().Register<FakeGuide>("assets/shared/interface/int_strategy_guide", "int_strategy_guide");
    setup.progress = {"tutor_10", "opn_maptutor", "tutor_16", "e1"};
    setup.before_load = [this](game::common&) {
      auto* ui = rt.modules().Get<game::interface>("interface");
      ui->WidgetAdd(game::InterfaceWidget_Inventory, 2);
      ui->WidgetAdd(game::InterfaceWidget_BtnMap, 4);
      ui->WidgetAdd(game::InterfaceWidget_BtnGuide, 6);
      ui->WidgetAdd(game::InterfaceWidget_BtnMenu, 10);
      ui->WidgetAdd(game::InterfaceWidget_Map, 200);
      ui->WidgetAdd(game::InterfaceWidget_StrategyGuide);
      ui->WidgetAdd(game::InterfaceWidget_Window);
      ui->WidgetAdd(game::InterfaceWidget_Tutorial, 310);
      // The lock and the complex item have their own add calls instead of a WidgetAdd with a
      // layer.
      ui->ButtonLockAdd();
      ui->ComplexInvAdd();
      // Each press event is kept as its name, a space and its payload, for example
      // "Event_ButtonLock_Click {}". Tests can then check in one comparison that a press sent one
      // event and nothing else.
      for (const char* e : {game::ev::Event_ButtonLock_Click, game::ev::Event_ButtonMenu_Click,
                            game::ev::Event_ButtonMap_Click, game::ev::Event_ButtonGuide_Click})
        rt.bus().Subscribe(e,
                           [this](const std::string& m, const rt::Value& p) { events.push_back(m + " " + p.dump()); });
    };
    InChapter();
    // Drops whatever was sent while the chapter loaded.
    events.clear();
  }
  game::interface& Ui() { return *rt.modules().Get<game::interface>("interface"); }
  rt::Obj O(const std::string& name) { return rt.O(name); }
  // Counts instances still playing, not those ever started, so it must be asked before the sound
  // ends. A sound played twice in quick succession counts as 2.
  int Played(const std::string& sound) {
    int n = 0;
    for (const auto& p : rt.sound().Active()) n += p.path == kAudio + sound;
    return n;
  }
  // Which lock picture shows: 1 auto-hide on, 0 off, -1 neither or both.
  int LockPicture() {
    // Equal flags mean both or neither picture shows, and both cases give -1, so a half-finished
    // switch can pass for neither state.
    const bool off = O("spr_int_button_lock_0").Visible(), on = O("spr_int_button_lock_1").Visible();
    return on == off ? -1 : on ? 1 : 0;
  }
  // Delivery alone is not enough: the receiver must be the object itself, so a press taken by
  // something else counts as a failure.
  bool Pressed(const std::string& object) {
    rt::Outcome out = rt.input().Press(object);
    return out.result == rt::Delivery::Delivered && out.receiver == object;
  }

  std::string platform_;
  std::vector<std::string> events;
};

// The first press turns auto-hide on and the second turns it off, so both pictures and both sounds
// are covered from the open bar of a new profile.
TEST_F(HudButtonsTest, TheLockSwitchesTheInventoryAutoHideBothWays) {
  ASSERT_EQ(O("int_button_lock").Parent(), "obj_int_inventory_lock");
  ASSERT_EQ(O("obj_int_button_lock").Parent(), "spr_int_inventory") << "the click area rides on the bar";
  EXPECT_FALSE(Ui().InventoryAutoHideGet()) << "a new profile keeps the bar open";
  EXPECT_EQ(LockPicture(), 0);
  struct Press {
    const char* sound;
    bool autohide;
  };
  for (const Press& p : {Press{"aud_inventory_lock_close", true}, Press{"aud_inventory_lock_open", false}}) {
    SCOPED_TRACE(p.sound);
    // Lets the sound of the previous press run out; otherwise the sum of the two sounds below
    // would be 2 on the second pass.
    rt.Advance(3);
    ASSERT_TRUE(Pressed("obj_int_button_lock"));
    EXPECT_EQ(Played(p.sound), 1);
    EXPECT_EQ(Played("aud_inventory_lock_close") + Played("aud_inventory_lock_open"), 1);
    EXPECT_EQ(Ui().InventoryAutoHideGet(), p.autohide);
    EXPECT_EQ(LockPicture(), p.autohide ? 1 : 0);
    EXPECT_EQ(events, std::vector<std::string>{"Event_ButtonLock_Click {}"});
    // The second pass again expects exactly one event.
    events.clear();
  }
}

// Both values are tried, so a picture that merely keeps its default after a load would fail one of
// the passes.
TEST_F(HudButtonsTest, TheLockPictureFollowsTheSavedChoiceAfterALevelLoad) {
  for (bool autohide : {true, false}) {
    SCOPED_TRACE(autohide);
    State()["inventory_autohide"] = autohide;
    // The choice is written to the save before the chapter is entered again, because the load has
    // to bring back both the setting and the picture.
    Save();
    EnterChapter("level1");
    rt.Settle(2);
    EXPECT_EQ(Ui().InventoryAutoHideGet(), autohide);
    EXPECT_EQ(LockPicture(), autohide ? 1 : 0);
  }
}

// Starts from a closed bar with auto-hide on, the state in which hovering the lock has to open it.
TEST_F(HudButtonsTest, TheLockHoverOpensTheBarAndItsLeaveLetsItClose) {
  rt.Call([&] {
    Ui().InventoryAutoHideSet(true);
    Ui().InventoryClose();
  });
  rt.Settle(3);
  auto* bar = rt.modules().Get<game::int_inventory>("int_inventory");
  ASSERT_FALSE(bar->IsOpened());
  EXPECT_EQ(rt.input().Enter("obj_int_button_lock").result, rt::Delivery::Delivered);
  rt.Advance(1);
  EXPECT_TRUE(bar->IsOpened());
  // Both glow pictures fade in together, whichever lock picture is showing.
  EXPECT_NEAR(O("spr_int_button_lock_focus_0").Alpha(), 1, 1e-9);
  EXPECT_NEAR(O("spr_int_button_lock_focus_1").Alpha(), 1, 1e-9);
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_HAND);
  EXPECT_EQ(rt.input().Leave("obj_int_button_lock").result, rt::Delivery::Delivered);
  // Allows for the fade as well as for the bar's closing.
  rt.Settle(3);
  EXPECT_FALSE(bar->IsOpened()) << "with auto-hide on the bar closes again";
  EXPECT_NEAR(O("spr_int_button_lock_focus_0").Alpha(), 0, 1e-9);
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_DEFAULT);
}

TEST_F(HudButtonsTest, TheMenuButtonOpensTheOptionsOverTheGame) {
  ASSERT_TRUE(Pressed("obj_int_button_menu"));
  EXPECT_EQ(events, std::vector<std::string>{"Event_ButtonMenu_Click {}"});
  EXPECT_EQ(Played("aud_menu_clk"), 1);
  // The options window joins the stack after a delay, so the stack is read a second later.
  rt.Advance(1);
  auto* stack = rt.modules().Get<game::int_window>("int_window");
  ASSERT_FALSE(stack->Stack().empty());
  EXPECT_EQ(stack->Stack().back(), "wnd_dialog_options");
}

// With no page saved the guide is asked for -1; once 7 is saved, the next press asks for 7.
TEST_F(HudButtonsTest, TheGuideButtonOpensTheGuideAtTheSavedPageElseTheContents) {
  auto* guide = rt.modules().Get<FakeGuide>("int_strategy_guide");
  ASSERT_NE(guide, nullptr);
  ASSERT_TRUE(Pressed("obj_int_button_guide"));
  State()["strategy_guide_page"] = 7;
  ASSERT_TRUE(Pressed("obj_int_button_guide"));
  EXPECT_EQ(guide->pages, (std::vector<int>{-1, 7}));
  // No time passes between the presses, so both clicks are still playing and count as 2.
  EXPECT_EQ(Played("aud_menu_clk"), 2);
  EXPECT_EQ(events.size(), 2u);
}

// A close-up and a complex item are both opened first, since the map must not come up over either.
TEST_F(HudButtonsTest, TheMapButtonClosesTheCloseUpAndTheComplexItemBeforeTheMapOpens) {
  rt.scene().Create("zz_a_test", "rm_a", rt::Kind::Sprite);
  rt.scene().Create("inv_complex_cosmeticsbag", rt::Scene::kLevel, rt::Kind::Sprite);
  rt.Call([&] { C().GotoSubRoom("zz_a_test"); });
  rt.Call([&] { Ui().ComplexInvShow("inv_complex_cosmeticsbag"); });
  // Waits until the two are fully open; the asserts below confirm the starting state.
  rt.Advance(0.6);
  ASSERT_TRUE(C().IsInSubRoom());
  ASSERT_EQ(Ui().GetCurrentComplexInv(), "inv_complex_cosmeticsbag");
  ASSERT_TRUE(Pressed("obj_int_button_map"));
  // The close-up is left and the map flag is set within the press itself. The complex item and the
  // map picture are checked after 0.6 s, when their animations have had time to run.
  EXPECT_FALSE(C().IsInSubRoom());
  EXPECT_EQ(Impl().is_in_map, 1);
  EXPECT_EQ(events, std::vector<std::string>{"Event_ButtonMap_Click {}"});
  rt.Advance(0.6);
  EXPECT_EQ(Ui().GetCurrentComplexInv(), "");
  EXPECT_TRUE(O("int_map").Visible());
}

// Each row changes the level, the story type or the mode of the first one, so a failing row points
// at the condition that broke. The tip bubble shows in the first row alone.
TEST_F(HudButtonsTest, TheMapTipComesOnceInTheMainStorysFirstChapter) {
  struct Case {
    const char* name;
    const char* level;
    const char* type;
    int mode;
    bool offered;   // the bubble shows
    bool marked;    // opn_maptutor is done afterwards
    bool tip_done;  // tutor_16 is done afterwards
  };
  const Case cases[] = {
      {"chapter 1, casual", "level1", "std", 0, true, true, false},
      {"chapter 1, advanced: the tip counts as seen", "level1", "std", 1, false, true, true},
      {"chapter 2", "level2", "std", 0, false, false, false},
      {"bonus chapter", "level1", "ext", 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The chapter is entered afresh for each case, so nothing from the previous map visit is left
    // over.
    EnterChapter(c.level);
    rt.Settle(2);
    State()["gamemode"] = c.mode;
    State()["currentprogress"] = c.type;
    rt::Value& records = State()["progress"][c.type];
    records["common"]["chapter"] = c.level;
    // Clears what earlier rows marked. Then tutor_10 is set to done in all four cases, so the tip
    // does not hang on it here.
    for (const char* e : {"tutor_10", "opn_maptutor", "tutor_16"}) records[e] = {{"done", 0}, {"start", 0}};
    records["tutor_10"]["done"] = 1;
    // The current story type is held here as well as in the state, and the two must agree for the
    // bonus case to use its own records.
    C().Prg_().current = c.type;
    auto* bubble = rt.modules().Get<game::TutorialApi>("int_tutorial");
    ASSERT_NE(bubble, nullptr);
    ASSERT_TRUE(Pressed("obj_int_button_map"));
    EXPECT_EQ(bubble->IsActive(), c.offered);
    EXPECT_EQ(records["opn_maptutor"]["done"], c.marked ? 1 : 0);
    EXPECT_EQ(records["tutor_16"]["done"], c.tip_done ? 1 : 0);
    EXPECT_EQ(Impl().is_in_map, 1) << "the map opens whatever the tip does";
    // A second press offers nothing more.
    rt.Advance(1);
    // Bubble and map are both put away, so the second press starts from the same place as the
    // first and a bubble seen then would be a new one.
    rt.Call([&] { Ui().TutorialHide(); });
    rt.Call([&] { rt.modules().Get<game::MapApi>("int_map")->Close(); });
    rt.Settle(2);
    ASSERT_TRUE(Pressed("obj_int_button_map"));
    EXPECT_FALSE(bubble->IsActive());
    rt.Settle(2);
  }
}

// On entering, the diary picture slides from 13 to 0 and the map picture from 14 to 36; leaving
// brings both back.
TEST_F(HudButtonsTest, TheMapButtonSlidesItsPicturesOnHover) {
  EXPECT_EQ(rt.input().Enter("obj_int_button_map").result, rt::Delivery::Delivered);
  EXPECT_EQ(Played("aud_mapfocus"), 1);
  rt.Advance(0.3);
  EXPECT_NEAR(O("spr_int_button_map_diary").X(), 0, 1e-9);
  EXPECT_NEAR(O("spr_int_button_map_map").X(), 36, 1e-9);
  EXPECT_EQ(rt.input().Leave("obj_int_button_map").result, rt::Delivery::Delivered);
  rt.Advance(0.4);
  EXPECT_NEAR(O("spr_int_button_map_diary").X(), 13, 1e-9);
  EXPECT_NEAR(O("spr_int_button_map_map").X(), 14, 1e-9);
  // Just 0.7 s have passed, so the first sound still counts, and a second one would make this 2.
  EXPECT_EQ(Played("aud_mapfocus"), 1) << "no sound on the way back";
}

class MobileHudButtonsTest : public HudButtonsTest {
 protected:
  // Runs the same set-up with another platform; the choice has to be made here, before SetUp loads
  // the chapter.
  MobileHudButtonsTest() : HudButtonsTest("android") {}
};

// A touch platform drops the lock's hover glow, but the same hover must still open a closed bar.
TEST_F(MobileHudButtonsTest, TheLockHasNoGlowButStillOpensTheBar) {
  rt.Call([&] {
    Ui().InventoryAutoHideSet(true);
    Ui().InventoryClose();
  });
  rt.Settle(3);
  auto* bar = rt.modules().Get<game::int_inventory>("int_inventory");
  EXPECT_EQ(rt.input().Enter("obj_int_button_lock").result, rt::Delivery::Delivered);
  rt.Advance(1);
  EXPECT_TRUE(bar->IsOpened());
  // Read a second after the hover, when the glow would be fully in on a desktop.
  EXPECT_EQ(O("spr_int_button_lock_focus_0").Alpha(), 0);
  // The other buttons keep their hover looks.
  EXPECT_EQ(rt.input().Enter("obj_int_button_menu").result, rt::Delivery::Delivered);
  rt.Advance(0.3);
  EXPECT_NEAR(O("spr_int_button_menu_focus").Alpha(), 1, 1e-9);
}

// The lock's click area lies on its picture, so a press where the player sees the lock reaches
// it, with the bar up and as it slides away.
TEST_F(HudButtonsTest, ThePressOnTheLocksPictureSwitchesTheAutoHide) {
  // Works from world rectangles, so picture and click area can be compared even though they hang
  // under different parents.
  auto centre = [&](const std::string& name) {
    const rt::Rect r = rt.scene().WorldRect(name);
    return rt::Vec2{r.x + r.w / 2, r.y + r.h / 2};
  };
  rt.Advance(3);
  for (bool autohide : {true, false}) {
    SCOPED_TRACE(autohide);
    // Measured again on each pass: the first press turns auto-hide on, and the bar may have moved
    // by the second pass.
    const rt::Vec2 picture = centre("spr_int_button_lock_0"), area = centre("obj_int_button_lock");
    EXPECT_NEAR(area.x, picture.x, 1e-9);
    EXPECT_NEAR(area.y, picture.y, 1e-9);
    rt::Outcome o;
    // Presses at a screen point and not by object name, so whatever lies on top there gets the
    // press. Move, press and release happen in one call, with no time passing between them.
    rt.Call([&] {
      rt.input().MoveTo(picture);
      o = rt.input().PressHere();
      rt.input().ReleaseHere();
    });
    EXPECT_EQ(o.receiver, "obj_int_button_lock");
    EXPECT_EQ(Ui().InventoryAutoHideGet(), autohide);
    rt.Advance(3);
  }
}

}  // namespace
}  // namespace interface_test
