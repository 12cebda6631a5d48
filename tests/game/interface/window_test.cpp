/*
 * Drives the window stack, mostly through the interface facade, and reads the result back from the
 * scene, the list of shown overlays and the trace. WindowTest works without a level and steps the
 * clock through the 0.3 s zooms, because the stack itself changes at once while parent, input and
 * colour follow when the zoom ends. BackKeyTest boots a whole runtime and sets the state of the
 * current level by hand, to see which overlay GetIntShown gives the back key to. The fakes write a
 * trace line starting with "fake " when called, so the tests can check both which widget was
 * reached and in what order.
 */
#include <gtest/gtest.h>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/int_window.h"
#include "interface_fixture.h"

namespace interface_test {
namespace {

using game::int_window;

// Fills a window; the stack loads it when no module of its name is there.
class WindowFiller : public game::GameModule {
 public:
  // The line is the only sign of a load, so counting it tells how often the module was
  // initialised.
  void Init() override { R().trace().Line("fake window_filler Init"); }
};

class WindowTest : public UiTest {
 protected:
  // Only wnd_a and wnd_b get scene objects here; a test that shows another window must create its
  // object first, or the window is not stacked. Both are created without a parent, the state a
  // hidden window returns to.
  void SetUp() override {
    RegisterFake<WindowFiller>(rt.modules(), "tests/window/filler", "window_filler");
    UiTest::SetUp();
    ui->WidgetAdd(game::InterfaceWidget_Window);
    stack = rt.modules().Get<int_window>("int_window");
    ASSERT_NE(stack, nullptr);
    for (const char* w : {"wnd_a", "wnd_b"}) rt.scene().Create(w);
  }
  // Passes no module path or name, so no filler is loaded; the function leaves a trace line
  // instead, which shows when the stack fills the window.
  void Show(const std::string& w, rt::Vec2 from = {512, 384}) {
    ui->WindowShow(
        "", "", w, [this, w] { rt.trace().Line("fake func " + w); }, from);
  }
  rt::Obj Back() { return O(int_window::kBlackback); }

  int_window* stack = nullptr;
};

// The hub must lie above the dark back, since windows become its children and would otherwise be
// covered by it.
TEST_F(WindowTest, InitSetsUpTheRootAndHub) {
  EXPECT_EQ(O("int_window").Parent(), rt::Scene::kInterface);
  EXPECT_EQ(O("int_window").Z(), 664);
  EXPECT_EQ(O(int_window::kHub).Parent(), "int_window");
  EXPECT_GT(O(int_window::kHub).Z(), Back().Z());
  EXPECT_FALSE(Back().Visible());
}

// At 0.15 s, half of the 0.3 s zoom, the scale is 0.5 while the window is still fully transparent.
// The dark back takes input from the first moment, but the window only once its zoom is over, here
// at 0.31 s.
TEST_F(WindowTest, FirstWindowZoomsInOverTheDarkBack) {
  Show("wnd_a");
  EXPECT_EQ(stack->Stack(), std::vector<std::string>{"wnd_a"});
  EXPECT_EQ(O("wnd_a").Parent(), int_window::kHub);
  EXPECT_TRUE(Back().Visible() && Back().Active() && Back().Input());
  EXPECT_FALSE(O("wnd_a").Input());
  // The list names the stack's module and not the window, whichever window is shown.
  EXPECT_EQ(ui->ShownList(), std::vector<std::string>{"int_window"});
  rt.Advance(0.15);
  EXPECT_NEAR(O("wnd_a").Scale().x, 0.5, 1e-9);
  EXPECT_NEAR(O("wnd_a").Alpha(), 0, 1e-9);
  EXPECT_FALSE(O("wnd_a").Input());
  rt.Advance(0.16);
  EXPECT_TRUE(O("wnd_a").Input());
  EXPECT_NEAR(Back().Alpha(), int_window::BLACKBACK_ALPHA, 1e-9);
  EXPECT_NEAR(O("wnd_a").Alpha(), 1, 1e-9);
  EXPECT_EQ(Calls(), std::vector<std::string>{"func wnd_a"});
}

TEST_F(WindowTest, SecondWindowShadesTheOneBelowUntilItCloses) {
  Show("wnd_a");
  rt.Advance(0.3);
  Show("wnd_b");
  EXPECT_FALSE(O("wnd_a").Input());
  rt.Advance(0.3);
  EXPECT_NEAR(O("wnd_a").GetColor().g, 0.5, 1e-9);
  EXPECT_FALSE(O("wnd_a").Input());
  EXPECT_TRUE(O("wnd_b").Input());

  // The entry leaves the stack at once, but wnd_b stays under the hub until its zoom-out ends.
  // Only then, at 0.15 + 0.16 = 0.31 s, is it detached and does wnd_a get its colour and input
  // back.
  ui->WindowHide("wnd_b");
  EXPECT_EQ(stack->Stack(), std::vector<std::string>{"wnd_a"});
  EXPECT_FALSE(O("wnd_b").Input());
  rt.Advance(0.15);
  EXPECT_FALSE(O("wnd_a").Input());
  EXPECT_EQ(O("wnd_b").Parent(), int_window::kHub);
  rt.Advance(0.16);
  EXPECT_NEAR(O("wnd_a").GetColor().g, 1, 1e-9);
  EXPECT_TRUE(O("wnd_a").Input());
  EXPECT_EQ(O("wnd_b").Parent(), "");
  // One window is left, so the dark back must go on taking input.
  EXPECT_TRUE(Back().Input());

  // The last window: the dark back takes input until its fade has ended.
  ui->WindowHide("wnd_a");
  rt.Advance(0.2);
  EXPECT_TRUE(Back().Input());
  rt.Advance(0.11);
  EXPECT_NEAR(Back().Alpha(), 0, 1e-9);
  EXPECT_FALSE(Back().Input() || Back().Visible() || Back().Active());
  EXPECT_TRUE(stack->Stack().empty());
  EXPECT_TRUE(ui->ShownList().empty());
}

TEST_F(WindowTest, ShowingAStackedWindowAgainOnlyRefillsIt) {
  Show("wnd_a");
  rt.Advance(0.3);
  // Drops the line of the first show, so that the check below counts the second fill alone.
  Calls();
  Show("wnd_a");
  EXPECT_EQ(stack->Stack(), std::vector<std::string>{"wnd_a"});
  EXPECT_FALSE(rt.clock().IsAnimating("wnd_a"));
  EXPECT_TRUE(O("wnd_a").Input());
  EXPECT_EQ(Calls(), std::vector<std::string>{"func wnd_a"});
  // One entry per window on the stack: its one hide leaves no stale entry behind.
  EXPECT_EQ(ui->ShownList(), std::vector<std::string>{"int_window"});
  ui->WindowHide("wnd_a");
  EXPECT_TRUE(ui->ShownList().empty());
  // A window whose object is missing is not stacked, and so not listed.
  Show("wnd_missing");
  EXPECT_TRUE(ui->ShownList().empty());
}

// The first point is where the zoom starts and the second where the window comes to rest. The hide
// runs the same way back, from (400, 300) to (100, 200), and ends at scale 0.
TEST_F(WindowTest, HideZoomsBackToTheStartPoint) {
  ui->WindowShow("", "", "wnd_a", {}, rt::Vec2{100, 200}, rt::Vec2{400, 300});
  rt.Advance(0.3);
  EXPECT_EQ(O("wnd_a").Pos(), (rt::Vec2{400, 300}));
  ui->WindowHide("wnd_a");
  rt.Advance(0.3);
  EXPECT_EQ(O("wnd_a").Pos(), (rt::Vec2{100, 200}));
  EXPECT_NEAR(O("wnd_a").Scale().x, 0, 1e-9);
  // Without points the window comes and goes at the field centre.
  Show("wnd_b");
  rt.Advance(0.3);
  EXPECT_EQ(O("wnd_b").Pos(), (rt::Vec2{512, 384}));
}

// The start point must outlive the entry too: the zoom-out still has to reach (100, 200) and
// detach the window after the entry has gone.
TEST_F(WindowTest, HideByTheStacksOwnEntry) {
  ui->WindowShow("", "", "wnd_a", {}, rt::Vec2{100, 200});
  rt.Advance(0.3);
  // The name refers into the stack entry that the hide removes.
  stack->Hide(stack->Stack().back());
  rt.Advance(0.3);
  EXPECT_EQ(O("wnd_a").Pos(), (rt::Vec2{100, 200}));
  EXPECT_EQ(O("wnd_a").Parent(), "");
}

// The second show comes 0.1 s into the zoom-out. If the end of that old zoom-out still took effect
// 0.2 s later, it would detach the window and turn off the dark back under it; the 0.5 s wait goes
// past that moment.
TEST_F(WindowTest, ReshowDuringZoomOutKeepsTheWindow) {
  Show("wnd_a");
  rt.Advance(0.3);
  ui->WindowHide("wnd_a");
  rt.Advance(0.1);
  Show("wnd_a");
  rt.Advance(0.5);
  EXPECT_EQ(O("wnd_a").Parent(), int_window::kHub);
  EXPECT_TRUE(O("wnd_a").Input());
  EXPECT_TRUE(Back().Input());
}

// wnd_b has an object but is not on the stack. As the shown list holds only "int_window", removing
// an entry for wnd_b would really take away the one that stands for wnd_a.
TEST_F(WindowTest, HidingAWindowThatIsNotShownChangesNothing) {
  Show("wnd_a");
  rt.Advance(0.3);
  ui->WindowHide("wnd_b");
  EXPECT_EQ(stack->Stack(), std::vector<std::string>{"wnd_a"});
  EXPECT_EQ(ui->ShownList(), std::vector<std::string>{"int_window"});
  rt.Advance(0.3);
  EXPECT_TRUE(O("wnd_a").Input());
  EXPECT_TRUE(Back().Input());
}

// Two shows give one Init line, as the second finds the module by its name. No fill function is
// passed, so no other line appears.
TEST_F(WindowTest, LoadsTheFillingModuleOnlyWhenAbsent) {
  ui->WindowShow("tests/window/filler", "window_filler", "wnd_a");
  ui->WindowShow("tests/window/filler", "window_filler", "wnd_b");
  EXPECT_EQ(Calls(), std::vector<std::string>{"window_filler Init"});
}

TEST_F(WindowTest, BackKeyWithoutALevelClosesTheTopWindowOnly) {
  EXPECT_FALSE(stack->GetIntShown());
  rt.PauseLevel(true);
  Show("wnd_a");
  rt.Advance(0.3);
  // The object does not exist yet, so this call stacks nothing; the same call after the Create
  // does.
  Show("wnd_int_strategy_guide_image");
  rt.scene().Create("wnd_int_strategy_guide_image");
  Show("wnd_int_strategy_guide_image");
  rt.Advance(0.3);
  EXPECT_TRUE(stack->GetIntShown());
  EXPECT_EQ(stack->Stack(), std::vector<std::string>{"wnd_a"});
  EXPECT_TRUE(rt.LevelPaused());
  // Pressed again with no time in between, while the upper window is still zooming out: the key
  // goes to wnd_a, now on top.
  EXPECT_TRUE(stack->GetIntShown());
  EXPECT_TRUE(stack->Stack().empty());
  // The level goes on once the dark back has faded out.
  EXPECT_TRUE(rt.LevelPaused());
  rt.Advance(0.3);
  EXPECT_FALSE(rt.LevelPaused());
}

// The back key inside a running level.
class BackKeyTest : public ::testing::Test {
 protected:
  BackKeyTest() : rt(Opts()) {}
  // The fakes take the paths and names of the core's own widgets and are registered before the
  // boot, so that the facade's adds in the tests create them.
  void SetUp() override {
    game::RegisterModules(rt.modules());
    RegisterFake<FakeTutorial>(rt.modules(), "assets/shared/interface/int_tutorial", "int_tutorial");
    RegisterFake<FakeComplexInv>(rt.modules(), "assets/shared/interface/int_complex_inv", "int_complex_inv");
    RegisterFake<FakeMap>(rt.modules(), "assets/shared/interface/int_map", "int_map");
    rt.profiles().Add("tester");
    rt.Boot();
    rt.Settle();
    ui = rt.modules().Get<game::interface>("interface");
    stack = rt.modules().Get<int_window>("int_window");
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(stack, nullptr);
    // The menu's start may have opened a message box: close it first.
    while (!stack->Stack().empty()) stack->Hide(stack->Stack().back());
    rt.Settle();
  }
  rt::Runtime rt;
  game::interface* ui = nullptr;
  int_window* stack = nullptr;
};

// A dialog that can be left without a choice, closing its window as the core's dialogs do.
class ClosableDialog : public game::Dialog {
 public:
  explicit ClosableDialog(rt::Runtime& rt) : rt_(rt) {}
  void Open(const std::string&, std::optional<rt::Vec2>) override {}
  bool HasClose() const override { return true; }
  // The trace line tells a close through the dialog from a plain hide of the window, which would
  // leave the same empty stack.
  void Close() override {
    rt_.trace().Line("fake probe Close");
    rt_.modules().Get<game::interface>("interface")->WindowHide("wnd_dialog_probe");
  }

 private:
  rt::Runtime& rt_;
};

// The dialog is added as "probe" and its window is called "wnd_dialog_probe"; the stack finds the
// dialog from the window's name.
TEST_F(BackKeyTest, TopWindowClosesThroughItsDialogAndTheLevelResumes) {
  game::common* c = game::CurrentCommon(rt);
  ASSERT_NE(c, nullptr);
  c->dialog().Add("probe", std::make_unique<ClosableDialog>(rt));
  rt.scene().Create("wnd_dialog_probe");
  ui->WindowShow("", "", "wnd_dialog_probe");
  rt.Advance(0.3);
  rt.PauseLevel(true);
  rt.trace().TakeNew();
  EXPECT_TRUE(stack->GetIntShown());
  EXPECT_TRUE(rt.trace().Contains("fake probe Close"));
  EXPECT_TRUE(stack->Stack().empty());
  rt.Advance(0.3);
  EXPECT_FALSE(rt.LevelPaused());
}

TEST_F(BackKeyTest, HideIntAndTheBackKeyCloseTheTopWindowAlike) {
  game::common* c = game::CurrentCommon(rt);
  ASSERT_NE(c, nullptr);
  c->dialog().Add("probe", std::make_unique<ClosableDialog>(rt));
  for (const char* w : {"wnd_plain", "wnd_dialog_probe"}) rt.scene().Create(w);
  ui->WindowShow("", "", "wnd_plain");
  ui->WindowShow("", "", "wnd_dialog_probe");
  rt.Advance(0.3);
  rt.trace().TakeNew();
  // Both through the dialog's own close first, then the plain window by its hide.
  EXPECT_EQ(ui->HideInt(), "int_window");
  EXPECT_TRUE(rt.trace().Contains("fake probe Close"));
  EXPECT_EQ(stack->Stack(), std::vector<std::string>{"wnd_plain"});
  // Two windows had put two entries in the list; the first close took one and left the other for
  // wnd_plain.
  EXPECT_EQ(ui->ShownList(), std::vector<std::string>{"int_window"});
  EXPECT_EQ(ui->HideInt(), "int_window");
  EXPECT_TRUE(stack->Stack().empty());
  EXPECT_TRUE(ui->ShownList().empty());

  ui->WindowShow("", "", "wnd_dialog_probe");
  rt.Advance(0.3);
  rt.trace().TakeNew();
  EXPECT_TRUE(stack->GetIntShown());
  EXPECT_TRUE(rt.trace().Contains("fake probe Close"));
  EXPECT_TRUE(ui->ShownList().empty());
}

// The bubble is active, which would be enough in a chapter, but this test leaves the room names as
// the boot set them, and the key is reported as not handled.
TEST_F(BackKeyTest, MenuLevelIsNeverHandledWithoutAWindow) {
  ui->WidgetAdd(game::InterfaceWidget_Tutorial, 310);
  rt.modules().Get<FakeTutorial>("int_tutorial")->active = true;
  EXPECT_FALSE(stack->GetIntShown());
}

TEST_F(BackKeyTest, ChapterRoutesToComplexItemThenTutorial) {
  game::common* c = game::CurrentCommon(rt);
  ASSERT_NE(c, nullptr);
  // Naming a room makes the current level count as a chapter. With no widget added yet there is
  // still nothing to close, so the key stays unhandled.
  c->Game_().room_names = {"rm_square"};
  EXPECT_FALSE(stack->GetIntShown());

  ui->ComplexInvAdd();
  ui->WidgetAdd(game::InterfaceWidget_Tutorial, 310);
  auto* inv = rt.modules().Get<FakeComplexInv>("int_complex_inv");
  auto* bubble = rt.modules().Get<FakeTutorial>("int_tutorial");
  rt.trace().TakeNew();
  inv->on_screen = true;
  EXPECT_TRUE(stack->GetIntShown());
  inv->on_screen = false;
  EXPECT_FALSE(stack->GetIntShown());
  bubble->active = true;
  EXPECT_TRUE(stack->GetIntShown());
  std::vector<std::string> calls;
  for (const auto& l : rt.trace().TakeNew())
    if (l.rfind("fake ", 0) == 0) calls.push_back(l.substr(5));
  // Three presses leave three lines: the first hides the complex item without asking the tutorial,
  // the second and third each ask it, and only the third finds it active.
  EXPECT_EQ(calls, (std::vector<std::string>{"int_complex_inv Hide", "int_tutorial GetTutorialActive",
                                             "int_tutorial GetTutorialActive"}));
}

// Both states are set together to show the order: the first press closes the map and sends nothing
// on the bus. Once the test has put is_in_map back to 0, the second press reaches the hint dialog,
// which is hidden by a single command.
TEST_F(BackKeyTest, ChapterClosesTheMapBeforeTheHintDialog) {
  game::common* c = game::CurrentCommon(rt);
  c->Game_().room_names = {"rm_square"};
  ui->WidgetAdd(game::InterfaceWidget_Map, 200);
  auto* impl = rt.modules().Get<game::common_impl>("common_impl");
  ASSERT_NE(impl, nullptr);
  impl->is_in_map = 1;
  impl->show_hint.dialog = "get_key";
  rt.bus().Record(true);
  rt.trace().TakeNew();
  EXPECT_TRUE(stack->GetIntShown());
  EXPECT_TRUE(rt.trace().Contains("fake int_map Close"));
  EXPECT_TRUE(rt.bus().Sent().empty());
  impl->is_in_map = 0;
  EXPECT_TRUE(stack->GetIntShown());
  ASSERT_EQ(rt.bus().Sent().size(), 1u);
  EXPECT_EQ(rt.bus().Sent()[0].first, game::Command_DialogHint_Hide);
}

}  // namespace
}  // namespace interface_test
