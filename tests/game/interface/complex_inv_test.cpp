/*
 * Drives the complex inventory window through the interface module and follows it from hidden to
 * showing, shown, hiding and back. An item is a scene object given by name: it moves under the
 * window's look, fades in for half a second while the top lock is on, and fades out again after a
 * press on one of the window's controls. A small chapter inventory module supplies the bag's close
 * handler, so the tests can count what closing hands over. Checks fall just after a request,
 * midway through a fade or just past its end.
 */
#include <gtest/gtest.h>

#include "game/interface/int_complex_inv_impl.h"
#include "game/interface/interface_impl.h"
#include "game/shared/interface/int_complex_inv.h"
#include "panels_fixture.h"

namespace interface_test {
namespace {

using game::int_complex_inv;
using game::int_complex_inv_impl;

// Added to an advance so that it lands just past a fade's end; 0.25 + 0.25 + 1e-6 leaves no
// rounding gap before 0.5.
constexpr double kEps = 1e-6;
constexpr const char* kBag = "inv_complex_cosmeticsbag";

// A chapter inventory module with the bag's close handler: it hands over the ring once.
class FakeInventory1 : public game::GameModule {
 public:
  // The handler is bound under the item's own name plus "_close"; an item with no such binding
  // closes without one.
  void Bind(rt::Bindings& b) override { b.Add("inv_complex_cosmeticsbag_close", &FakeInventory1::BagClose); }
  void BagClose() {
    auto* ui = Mod<game::interface>("interface");
    // Traced ahead of the done check, so the line records which item the interface still reports
    // while the handler runs.
    R().trace().Line("close handler sees '" + ui->GetCurrentComplexInv() + "'");
    // From the second close on, the handler returns here, before the sound and the count, so gifts
    // stays at 1.
    if (cmn().IsEventDone("get_diamondring")) return;
    cmn().PlayAudio("snd", "assets/levels/common/audio/aud_takeobject");
    cmn().SetEventDone("get_diamondring");
    ++gifts;
  }
  int gifts = 0;
};

class ComplexInvTest : public PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    // The factory has to be registered before Load asks for the path, and the cast below relies on
    // it making a FakeInventory1.
    rt.modules().Register("assets/levels/level1/mod_inventory1", "inventory1",
                          [] { return std::make_shared<FakeInventory1>(); });
    inventory = static_cast<FakeInventory1*>(rt.modules().Load("assets/levels/level1/mod_inventory1"));
    c->Prg_().current = "std";
    c->ProgressCommonMutable("std")["chapter"] = "level1";
    // With done at 0 the first close hands over the ring.
    State()["progress"]["std"]["get_diamondring"] = {{"done", 0}, {"start", 0}};
    ui->ComplexInvAdd();
    window = rt.modules().Get<int_complex_inv>("int_complex_inv");
    ASSERT_NE(window, nullptr);
    rt.scene().Create(kBag, rt::Scene::kLevel, rt::Kind::Sprite);
    // Placed away from the origin, so that a position of 0, 0 after opening proves the window
    // moved it.
    O(kBag).SetPos(100, 100).SetSize(300, 300);
  }
  rt::Value& State() { return rt.State(); }
  rt::Obj Root() { return O(int_complex_inv::kRoot); }
  bool Locked() { return O(game::interface_impl::kTopLock).Input(); }
  // A failed ASSERT here leaves only this helper; the calling test still runs on.
  void Opened() {
    ui->ComplexInvShow(kBag);
    rt.Advance(0.5 + kEps);
    ASSERT_TRUE(window->IsOnScreen());
  }
  // Counts the sounds still in the active list whose path matches exactly, not every sound ever
  // started.
  int Plays(const std::string& path) {
    int n = 0;
    for (const auto& p : rt.sound().Active()) n += p.path == path;
    return n;
  }
  FakeInventory1* inventory = nullptr;
  int_complex_inv* window = nullptr;
};

TEST_F(ComplexInvTest, AddedAsACustomWidgetAtDepthZero) {
  EXPECT_EQ(ui->WidgetName(game::InterfaceWidget_ComplexInv), "int_complex_inv");
  EXPECT_EQ(Root().Parent(), rt::Scene::kInterface);
  EXPECT_EQ(Root().Z(), 0);
  EXPECT_EQ(O(int_complex_inv_impl::kLook).Parent(), int_complex_inv::kRoot);
  EXPECT_EQ(window->GetState(), "hidden");
  EXPECT_EQ(window->GetCurrentName(), "");
}

TEST_F(ComplexInvTest, OpeningFadesInUnderTheLockAndIgnoresRequestsMeanwhile) {
  ui->ComplexInvShow(kBag);
  EXPECT_EQ(window->GetState(), "showing");
  EXPECT_EQ(O(kBag).Parent(), int_complex_inv_impl::kLook);
  EXPECT_EQ(O(kBag).Pos(), (rt::Vec2{0, 0}));
  EXPECT_TRUE(Root().Visible() && Root().Active());
  EXPECT_FALSE(Root().Input());
  EXPECT_TRUE(Locked());
  // The interface gives no name until the fade-in has ended, although the item already hangs under
  // the look.
  EXPECT_EQ(ui->GetCurrentComplexInv(), "");
  rt.Advance(0.25);
  EXPECT_GT(Root().Alpha(), 0);
  EXPECT_LT(Root().Alpha(), 1);
  ui->ComplexInvShow("inv_complex_other");
  // This request is dropped, not queued: at 0.5 s the window is shown and the close handler has
  // not run.
  ui->ComplexInvHide();
  rt.Advance(0.25 + kEps);
  EXPECT_EQ(window->GetState(), "shown");
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Root().Input());
  EXPECT_NEAR(Root().Alpha(), 1, 1e-9);
  EXPECT_EQ(ui->GetCurrentComplexInv(), kBag);
  EXPECT_EQ(inventory->gifts, 0);
}

TEST_F(ComplexInvTest, ClosingRunsTheCloseHandlerOnceWhileStillShownThenFadesOut) {
  Opened();
  rt.input().Press(int_complex_inv_impl::kClose);
  EXPECT_EQ(window->GetState(), "hiding");
  EXPECT_TRUE(rt.trace().Contains("close handler sees 'inv_complex_cosmeticsbag'"));
  EXPECT_EQ(inventory->gifts, 1);
  EXPECT_EQ(Plays("assets/levels/common/audio/aud_takeobject"), 1);
  EXPECT_EQ(Plays(int_complex_inv_impl::kClickSound), 1);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Root().Input());
  EXPECT_FALSE(window->IsOnScreen());
  // The interface's name goes empty once hiding starts, after the handler has seen it, while the
  // window keeps the item's name even when hidden.
  EXPECT_EQ(ui->GetCurrentComplexInv(), "");
  EXPECT_EQ(window->GetCurrentName(), kBag);
  // A close request during the fade-out is lost.
  window->Hide();
  rt.Advance(0.5 + kEps);
  EXPECT_EQ(window->GetState(), "hidden");
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Root().Visible() || Root().Active());
  // Closing does not delete the item; it is just out of sight with the root, ready for another
  // opening.
  EXPECT_TRUE(rt.scene().Exists(kBag));
  EXPECT_FALSE(rt.scene().EffectivelyVisible(kBag));
  EXPECT_EQ(window->GetCurrentName(), kBag);
  EXPECT_EQ(inventory->gifts, 1);

  // Shown again: the element is done now, so closing gives nothing twice.
  Opened();
  EXPECT_EQ(O(kBag).Parent(), int_complex_inv_impl::kLook);
  rt.input().Press(int_complex_inv_impl::kExit);
  rt.Advance(0.5 + kEps);
  EXPECT_EQ(inventory->gifts, 1);
  EXPECT_EQ(Plays(int_complex_inv_impl::kClickSound), 1);  // the exit area closes silently
}

TEST_F(ComplexInvTest, BackPictureClosesAndAnItemWithoutACloseHandlerJustCloses) {
  rt.scene().Create("inv_complex_camera", rt::Scene::kLevel, rt::Kind::Sprite);
  ui->ComplexInvShow("inv_complex_camera");
  rt.Advance(0.5 + kEps);
  rt.input().Press(int_complex_inv_impl::kBack);
  rt.Advance(0.5 + kEps);
  EXPECT_EQ(window->GetState(), "hidden");
  EXPECT_EQ(inventory->gifts, 0);
  EXPECT_FALSE(Locked());
  // An object that does not exist opens nothing.
  ui->ComplexInvShow("inv_complex_none");
  EXPECT_EQ(window->GetState(), "hidden");
  // The failed request leaves the last item's name in place.
  EXPECT_EQ(window->GetCurrentName(), "inv_complex_camera");
}

TEST_F(ComplexInvTest, ControlFocusFadesAtTheirFullSpeed) {
  Opened();
  rt.input().Enter(int_complex_inv_impl::kExit);
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_DOWN);
  rt.Advance(0.25);
  rt.input().Leave(int_complex_inv_impl::kExit);
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_DEFAULT);
  const double a = O(int_complex_inv_impl::kExitFocus).Alpha();
  EXPECT_GT(a, 0.3);
  // A full focus fade takes 0.5 s, so the way back from alpha a needs a * 0.5; from 0.5 that is
  // 0.25 s.
  rt.Advance(a * 0.5 + kEps);
  EXPECT_NEAR(O(int_complex_inv_impl::kExitFocus).Alpha(), 0, 1e-9);
  rt.input().Enter(int_complex_inv_impl::kClose);
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_HAND);
  rt.Advance(0.5 + kEps);
  EXPECT_NEAR(O(int_complex_inv_impl::kCloseFocus).Alpha(), 1, 1e-9);
}

}  // namespace
}  // namespace interface_test
