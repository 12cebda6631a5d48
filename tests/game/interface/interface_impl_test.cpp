/*
 * Tests the interface module's top lock, hint dialog and close-up frame against a running menu
 * level. A shared fixture boots the runtime, fetches the modules and closes leftover message
 * boxes; derived fixtures add the dialog or a fake frame on top. Each test calls the module, moves
 * simulated time on with Advance or Settle, then reads the result back from scene objects, input
 * outcomes, playing sounds or the trace. Fades and slides progress only with that time, so the
 * amounts advanced decide which state a check sees.
 */
#include <gtest/gtest.h>

#include "game/interface/int_dialog_hint.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_window.h"
#include "interface_fixture.h"

namespace interface_test {
namespace {

using game::int_dialog_hint;
using game::interface_impl;

// A running menu level, as the platform starts it.
class LevelTest : public ::testing::Test {
 protected:
  LevelTest() : rt(Opts()) {}
  // Modules and a profile are in place before Boot, and the pointers are fetched only after
  // Settle, once the level has started.
  void SetUp() override {
    game::RegisterModules(rt.modules());
    rt.profiles().Add("tester");
    rt.Boot();
    rt.Settle();
    c = game::CurrentCommon(rt);
    ui = rt.modules().Get<game::interface>("interface");
    gi = rt.modules().Get<interface_impl>("interface_impl");
    ASSERT_TRUE(c && ui && gi);
    // The menu's start may have opened a message box over everything: close it.
    if (auto* stack = rt.modules().Get<game::int_window>("int_window"))
      while (!stack->Stack().empty()) stack->Hide(stack->Stack().back());
    rt.Settle();
  }
  rt::Obj O(const std::string& name) { return rt.O(name); }
  // A button on the interface that reports its presses.
  void ProbeButton() {
    // The button's depth of 5000 exceeds the lock's own 1000, so a blocked press cannot be
    // explained by the lock merely having the larger number.
    rt.scene().Create("obj_probe", rt::Scene::kInterface);
    O("obj_probe").SetPos(900, 700).SetInputRect({-10, -10, 20, 20}).SetZ(5000);
    O("obj_probe").SetHandler(rt::InputEvent::Press, [this](const rt::Pointer&) { rt.trace().Line("probe pressed"); });
  }

  rt::Runtime rt;
  game::common* c = nullptr;
  game::interface* ui = nullptr;
  interface_impl* gi = nullptr;
};

TEST_F(LevelTest, TopLockStartsOffUnderTheTopLayer) {
  rt::Obj lock = O(interface_impl::kTopLock);
  EXPECT_EQ(lock.Parent(), game::InterfaceWidget_Top_Name);
  EXPECT_EQ(lock.Z(), 1000);
  EXPECT_FALSE(lock.Input());
  EXPECT_EQ(*lock.Raw()->extra().input_rect, (rt::Rect{-171, 0, 4000, 3768}));
}

TEST_F(LevelTest, LockSwallowsPressesOnTheInterface) {
  ProbeButton();
  c->Cmn_().Lock(1, game::LockOption::Room);
  EXPECT_TRUE(gi->TopLockOn());
  rt::Outcome blocked = rt.input().Press("obj_probe");
  EXPECT_EQ(blocked.result, rt::Delivery::Blocked);
  EXPECT_EQ(blocked.receiver, interface_impl::kTopLock);
  c->Cmn_().Lock(0);
  EXPECT_EQ(rt.input().Press("obj_probe").result, rt::Delivery::Delivered);
  // Switches the lock directly, without the counterpart call on Cmn_(), and must block presses
  // just the same.
  gi->TopLockSet(true);
  EXPECT_EQ(rt.input().Press("obj_probe").result, rt::Delivery::Blocked);
}

TEST_F(LevelTest, TopLockIsOffInTheNextLevel) {
  // The lock is left on across the switch, so finding it off afterwards shows that the state does
  // not carry over.
  gi->TopLockSet(true);
  rt.Call([this] { c->LevelSwitch("menu", std::string("game")); });
  rt.Settle();
  ASSERT_TRUE(rt.modules().Loaded("interface_impl"));
  EXPECT_TRUE(rt.scene().Exists(interface_impl::kTopLock));
  EXPECT_FALSE(O(interface_impl::kTopLock).Input());
}

TEST_F(LevelTest, HintDialogMessagesDoNothingWhenNotAdded) {
  EXPECT_FALSE(rt.scene().Exists(int_dialog_hint::kRoot));
  gi->DialogHintShow("rm_square");
  gi->DialogHintHide();
  rt.Settle();
  EXPECT_FALSE(rt.scene().Exists(int_dialog_hint::kRoot));
}

class HintDialogTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    c->Prg_().current = "std";
    // The chapter stored here supplies the "level1" part of the miniature's path, as in
    // assets/levels/level1/rm_square/miniback.
    c->ProgressCommonMutable("std")["chapter"] = "level1";
    // Taken before the dialog is added, so a test can check that the widget count grows by exactly
    // one.
    count_before = ui->WidgetCount();
    gi->DialogHintAdd();
    impl = rt.modules().Get<game::common_impl>("common_impl");
    ASSERT_NE(impl, nullptr);
  }
  rt::Obj Root() { return O(int_dialog_hint::kRoot); }
  void Shown() {
    gi->DialogHintShow("rm_square");
    // 0.3 s is the full fade-in, so tests calling this start from an opaque dialog.
    rt.Advance(0.3);
  }
  int count_before = 0;
  game::common_impl* impl = nullptr;
};

TEST_F(HintDialogTest, AddedAsCustomWidgetAtDepthZero) {
  EXPECT_EQ(ui->WidgetCount(), count_before + 1);
  EXPECT_EQ(ui->WidgetName(game::InterfaceWidget_DialogHint), "int_dialog_hint");
  EXPECT_EQ(Root().Parent(), rt::Scene::kInterface);
  EXPECT_EQ(Root().Z(), 0);
  EXPECT_FALSE(Root().Visible());
}

TEST_F(HintDialogTest, ShowFadesInTheRoomMiniature) {
  gi->DialogHintShow("rm_square");
  EXPECT_TRUE(Root().Active() && Root().Visible() && Root().Input());
  EXPECT_EQ(O(int_dialog_hint::kMiniature).Picture(), "assets/levels/level1/rm_square/miniback");
  EXPECT_TRUE(O(int_dialog_hint::kMiniature).Input());
  rt.Advance(0.15);
  EXPECT_GT(Root().Alpha(), 0);
  EXPECT_LT(Root().Alpha(), 1);
  rt.Advance(0.15);
  EXPECT_NEAR(Root().Alpha(), 1, 1e-9);
}

TEST_F(HintDialogTest, PendingMarkClearsOnlyWhenTheFadeOutEnds) {
  Shown();
  impl->show_hint.dialog = "get_key";
  gi->DialogHintHide();
  EXPECT_FALSE(Root().Input());
  // The fade-out lasts about 1 s: at 0.9 s the mark and the dialog must still be there, and at 0.9
  // + 0.11 = 1.01 s both must be gone. Input, by contrast, goes off as soon as the hide is sent.
  rt.Advance(0.9);
  EXPECT_EQ(impl->show_hint.dialog, "get_key");
  EXPECT_TRUE(Root().Visible());
  rt.Advance(0.11);
  EXPECT_EQ(impl->show_hint.dialog, "");
  EXPECT_FALSE(Root().Visible() || Root().Active() || Root().Input());

  // A hide while hidden ends hidden with the mark cleared.
  impl->show_hint.dialog = "get_key";
  gi->DialogHintHide();
  rt.Advance(1);
  EXPECT_EQ(impl->show_hint.dialog, "");
  EXPECT_FALSE(Root().Visible());
}

TEST_F(HintDialogTest, ShowDuringFadeOutStaysShown) {
  Shown();
  gi->DialogHintHide();
  rt.Advance(0.5);
  gi->DialogHintShow("rm_street");
  // Runs well past the moment the interrupted fade-out would have ended, so a leftover end step
  // that hid the dialog would show up here.
  rt.Advance(2);
  EXPECT_TRUE(Root().Visible() && Root().Active() && Root().Input());
  EXPECT_NEAR(Root().Alpha(), 1, 1e-9);
  EXPECT_EQ(O(int_dialog_hint::kMiniature).Picture(), "assets/levels/level1/rm_street/miniback");
}

TEST_F(HintDialogTest, TeleportFromACloseUp) {
  c->Cmn_().is_inmenunow = false;
  Shown();
  // Puts the player in a close-up, so the press has to leave it as well as change the room.
  c->Cmn_().current_zz = "zz_box";
  rt.input().Press(int_dialog_hint::kMiniature);
  EXPECT_FALSE(c->IsInSubRoom());
  EXPECT_EQ(c->GetCurrentRoom(), "rm_square");
  EXPECT_FALSE(Root().Input());
  int plays = 0;
  // The comparison adds 1 for each active play of the teleport sound; exactly one is expected.
  for (const auto& p : rt.sound().Active()) plays += p.path == int_dialog_hint::kSound;
  EXPECT_EQ(plays, 1);
  rt.Advance(1);
  EXPECT_FALSE(Root().Visible());
}

TEST_F(HintDialogTest, TeleportButtonAndCloseButton) {
  c->Cmn_().is_inmenunow = false;
  Shown();
  rt.input().Press(int_dialog_hint::kTeleport);
  EXPECT_EQ(c->GetCurrentRoom(), "rm_square");
  // Lets the first teleport run out; its sound, if still active, would fail the check at the end
  // of this test.
  rt.Settle();

  Shown();
  rt.input().Enter("obj_int_dialog_hint_close");
  EXPECT_EQ(rt.input().Cursor(), 4);
  rt.Advance(0.3);
  EXPECT_NEAR(O("spr_int_dialog_hint_close_focus").Alpha(), 1, 1e-9);
  rt.input().Press("obj_int_dialog_hint_close");
  EXPECT_FALSE(Root().Input());
  rt.Advance(1);
  EXPECT_FALSE(Root().Visible());
  // Closing is no teleport: no sound.
  for (const auto& p : rt.sound().Active()) EXPECT_NE(p.path, int_dialog_hint::kSound);
}

TEST_F(HintDialogTest, DestroyUnsubscribes) {
  rt.modules().Get<int_dialog_hint>("int_dialog_hint")->Destroy();
  gi->DialogHintShow("rm_square");
  // No time needs to pass: a show that was received makes the root visible at once.
  EXPECT_FALSE(Root().Visible());
}

}  // namespace
}  // namespace interface_test

namespace interface_test {
namespace {

// Takes the frame module's place and records the calls it gets in the trace, where LastCall finds
// them.
class FakeFrame : public Fake, public game::FrameSubroomApi {
 public:
  void Construct(double w, double h, const rt::Value&) override { Note("Construct " + Num(w) + " " + Num(h)); }
  void Show(const game::KeyList&, const game::KeyList&, const game::KeyList&) override { Note("Show"); }
  void Hide(const game::KeyList&, const game::KeyList&, const game::KeyList&) override { Note("Hide"); }
  void BlockClose(bool flag) override { Note("BlockClose " + Num(flag)); }
};

class FrameLevelTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    // The fake must be registered before WidgetAdd asks for the module.
    RegisterFake<FakeFrame>(rt.modules(), "assets/shared/interface/int_frame_subroom", "int_frame_subroom");
    ui->WidgetAdd(game::InterfaceWidget_FrameSubroom, 0);
    for (const char* name : {"obj_int_frame_subroom_frame_button_left", "obj_int_frame_subroom_frame_gate_top"})
      rt.scene().Create(name);
    // Drops the lines written during setup, so LastCall sees only what the test causes.
    rt.trace().TakeNew();
  }
  // Returns the newest fake call without its five-character "fake " prefix, or an empty string if
  // there was none. Reading consumes the new trace lines, so each call covers only what happened
  // since the previous one.
  std::string LastCall() {
    std::string last;
    for (const auto& l : rt.trace().TakeNew())
      if (l.rfind("fake ", 0) == 0) last = l.substr(5);
    return last;
  }
};

TEST_F(FrameLevelTest, ScrollingCloseUpsShowA512Window) {
  struct Case {
    double back_w, back_h;
    const char* expect;
  };
  // Only the larger side is cut to 512: 1400 x 600 gives 512 x 600, and 700 x 1300 gives 700 x
  // 512. The other side keeps the background's size even above 512, and the 300 x 200 passed in
  // goes unused.
  const Case cases[] = {{1400, 600, "int_frame_subroom Construct 512 600"},
                        {700, 1300, "int_frame_subroom Construct 700 512"}};
  rt.scene().Create("obj_box_background");
  rt.scene().Create("spr_box_back", "", rt::Kind::Sprite);
  // The "box" in this name matches the two background objects created above; zz_plain later has no
  // such objects.
  c->Cmn_().current_zz = "zz_box";
  for (const Case& k : cases) {
    O("spr_box_back").SetSize(k.back_w, k.back_h);
    ui->ConstructFrameSubroom(300, 200);
    EXPECT_EQ(LastCall(), k.expect);
  }
  // A close-up without a scrolling layer keeps its own size.
  c->Cmn_().current_zz = "zz_plain";
  ui->ConstructFrameSubroom(300, 200);
  EXPECT_EQ(LastCall(), "int_frame_subroom Construct 300 200");
  for (const char* name : {"obj_int_frame_subroom_frame_button_left", "obj_int_frame_subroom_frame_gate_top"})
    EXPECT_FALSE(O(name).Input() || O(name).Active() || O(name).Visible());
}

}  // namespace
}  // namespace interface_test
