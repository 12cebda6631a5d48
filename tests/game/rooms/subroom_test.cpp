/*
 * Drives the close-up manager through whole visits on a runtime whose clock the tests advance by
 * hand, and checks hook order, input, placement and phase at chosen moments. The fixture enters
 * rm_a and gives two close-ups hook tables that append to a shared log; each test then opens,
 * advances and closes, and compares that log with the scene's state. The timings rest on a zoom of
 * 0.5 seconds each way, so an Advance below that total lands mid-zoom and one that reaches it
 * lands after the end hook.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/game/rooms/rooms_fixture.h"

namespace rooms_test {
namespace {

using Lines = std::vector<std::string>;

class SubroomTest : public RoomsFixture {
 protected:
  explicit SubroomTest(const std::string& platform = "pc") : RoomsFixture(platform) {}

  void SetUp() override {
    // The base must run first: it loads the room and subroom managers that Switch and Track use
    // through rm and sub.
    RoomsFixture::SetUp();
    Switch("rm_a");
    rt.Settle();
    // The result is dropped on purpose: the call moves the base's read position past the hook
    // lines written while entering rm_a.
    Hooks();
    for (const char* zz : {"zz_a_box", "zz_a_shelf"}) Track(zz);
  }

  // Hook table writing one line per hook, with the close-up's input at that moment.
  void Track(const std::string& zz) {
    game::subroom_table& t = sub->Define(zz);
    // The name and this lambda are captured by copy, because the hooks run long after Track has
    // returned. Input is read inside the lambda, so each line shows the value at the moment the
    // hook runs.
    auto note = [this, zz](const std::string& hook) {
      log.push_back(zz + " " + hook + " input=" + std::to_string(O(zz).Input()));
    };
    t.PreOpen = [note] { note("PreOpen"); };
    t.Open = [note] { note("Open"); };
    t.PreClose = [note] { note("PreClose"); };
    t.Close = [note] { note("Close"); };
    t.PreScroll = [note](const std::string& dir) { note("PreScroll " + dir); };
    t.Scroll = [note](const std::string& dir) { note("Scroll " + dir); };
  }

  // Returns the manager's own answer: true when the request starts a visit, false when it is
  // refused. The flag carries the result out of the lambda that runs inside rt.Call.
  bool Open(const std::string& zz) {
    bool taken = false;
    rt.Call([&] { taken = sub->Open(zz, kStart, kEnd); });
    return taken;
  }
  void Close() {
    rt.Call([&] { sub->Close(); });
  }
  std::string Backdrop() { return rt.modules().Get<game::subroom_impl>("subroom_impl")->BLACK; }

  static constexpr rt::Vec2 kStart{100, 200};
  static constexpr rt::Vec2 kEnd{550, 384};
  Lines log;
};

TEST_F(SubroomTest, VisitZoomsFromTheStartPointToTheEndPointAndBack) {
  ASSERT_TRUE(Open("zz_a_box"));
  EXPECT_EQ(log, (Lines{"zz_a_box PreOpen input=0"}));
  EXPECT_EQ(sub->GetCurrent(), "zz_a_box");
  EXPECT_FALSE(O("rm_a").Active());
  EXPECT_FALSE(O("rm_a").Input());
  EXPECT_EQ(O("zz_a_box").Parent(), game::subroom::kContainer);
  EXPECT_EQ(O(Backdrop()).Parent(), game::subroom::kContainer);
  EXPECT_DOUBLE_EQ(O("zz_a_box").Z(), 1);
  EXPECT_TRUE(rt.scene().EffectivelyVisible(game::subroom::kContainer));
  EXPECT_GT(O(game::subroom::kContainer).Z(), O("rm_a").Z()) << "close-ups draw above the room";
  EXPECT_EQ(O("zz_a_box").Pos(), kStart);
  EXPECT_EQ(O("zz_a_box").Scale(), (rt::Vec2{0, 0}));

  // Half of the 0.5 second zoom: position and scale are checked only as lying strictly between
  // their ends, while the backdrop's alpha is exact, 0.4 being half of its final 0.8.
  Advance(0.25);
  const rt::Vec2 mid = O("zz_a_box").Pos();
  EXPECT_GT(mid.x, kStart.x);
  EXPECT_LT(mid.x, kEnd.x);
  EXPECT_GT(O("zz_a_box").Scale().x, 0);
  EXPECT_LT(O("zz_a_box").Scale().x, 1);
  EXPECT_NEAR(O(Backdrop()).Alpha(), 0.4, 1e-9);
  EXPECT_EQ(log.size(), 1u);

  Advance(0.25);
  EXPECT_EQ(log.back(), "zz_a_box Open input=1");
  EXPECT_TRUE(O("zz_a_box").Input());
  EXPECT_EQ(O("zz_a_box").Pos(), kEnd);
  EXPECT_EQ(O("zz_a_box").Scale(), (rt::Vec2{1, 1}));
  EXPECT_DOUBLE_EQ(O("zz_a_box").Alpha(), 1);
  EXPECT_NEAR(O(Backdrop()).Alpha(), 0.8, 1e-9);
  EXPECT_FALSE(O("rm_a").Active()) << "the room stays inactive while the close-up is open";

  // Recording starts before the close so that the zoom-restore message can be checked as the last
  // one sent.
  rt.bus().Record(true);
  Close();
  EXPECT_EQ(log.back(), "zz_a_box PreClose input=0");
  EXPECT_TRUE(O("zz_a_box").Raw()->flattened);
  Advance(0.25);
  EXPECT_LT(O("zz_a_box").Pos().x, kEnd.x);
  EXPECT_FALSE(O("rm_a").Input()) << "no input until the zoom-out has ended";
  Advance(0.25);
  EXPECT_EQ(log, (Lines{"zz_a_box PreOpen input=0", "zz_a_box Open input=1", "zz_a_box PreClose input=0",
                        "zz_a_box Close input=0"}));
  EXPECT_EQ(O("zz_a_box").Pos(), kStart) << "it shrinks back into its start point";
  EXPECT_FALSE(O("zz_a_box").Raw()->flattened);
  EXPECT_EQ(O("zz_a_box").Parent(), "");
  EXPECT_EQ(O(Backdrop()).Parent(), "");
  EXPECT_FALSE(O(game::subroom::kContainer).Visible());
  EXPECT_EQ(sub->GetCurrent(), "");
  EXPECT_TRUE(rt.scene().TakesInput("rm_a"));
  // Stops the test on an empty list, since calling back() on one is undefined.
  ASSERT_FALSE(rt.bus().Sent().empty());
  EXPECT_EQ(rt.bus().Sent().back().first, rt::msg::kZoomRestore);
  EXPECT_TRUE(O("zz_a_box").Raw()->graphics_loaded) << "graphics stay loaded on a pc";

  // The same close-up opens again.
  log.clear();
  ASSERT_TRUE(Open("zz_a_box"));
  rt.Settle();
  EXPECT_EQ(log, (Lines{"zz_a_box PreOpen input=0", "zz_a_box Open input=1"}));
  EXPECT_EQ(O("zz_a_box").Parent(), game::subroom::kContainer);
}

TEST_F(SubroomTest, SecondOpenIsIgnoredInEveryStateButClosed) {
  struct Case {
    const char* state;
    double after_open;  // time between the open and the second request
    bool close_first;
  };
  // With a 0.5 second zoom, 0.2 is still opening and 0.6 is already open; the third case closes
  // after 0.6 and goes 0.2 into the zoom-out.
  for (const Case& c : {Case{"opening", 0.2, false}, Case{"open", 0.6, false}, Case{"closing", 0.6, true}}) {
    SCOPED_TRACE(c.state);
    log.clear();
    ASSERT_TRUE(Open("zz_a_box"));
    Advance(c.after_open);
    if (c.close_first) {
      Close();
      Advance(0.2);
    }
    // Taken just before the refused request, so any hook, animation or input change it caused
    // would show as a difference.
    const size_t hooks = log.size();
    const size_t anims = rt.clock().AnimationCount();
    const bool room_input = O("rm_a").Input();
    EXPECT_FALSE(Open("zz_a_shelf"));
    EXPECT_EQ(log.size(), hooks) << "no hook runs";
    EXPECT_EQ(rt.clock().AnimationCount(), anims) << "no animation starts";
    // An opened close-up is moved under the container, so a shelf still under rm_a was not
    // touched.
    EXPECT_EQ(O("zz_a_shelf").Parent(), "rm_a");
    EXPECT_EQ(O("rm_a").Input(), room_input);
    EXPECT_EQ(sub->GetCurrent(), "zz_a_box");
    // Brings every case back to closed for the next pass: the close waits when still opening,
    // starts the zoom-out when open, and is ignored when already closing.
    Close();
    rt.Settle();
    EXPECT_EQ(sub->GetCurrent(), "");
  }
}

TEST_F(SubroomTest, CloseWaitsForTheZoomInAndIsIgnoredDuringTheZoomOut) {
  Close();  // nothing open
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(rt.clock().Pending());

  ASSERT_TRUE(Open("zz_a_box"));
  Advance(0.2);
  Close();  // during the zoom-in: waits for its end
  EXPECT_EQ(log, (Lines{"zz_a_box PreOpen input=0"}));
  EXPECT_TRUE(rt.trace().Contains("subroom: closing 'zz_a_box' waits for its zoom-in to end"));
  // 0.2 + 0.3 reaches the end of the zoom-in, where Open runs first and the waiting close follows
  // at once with PreClose, in the same advance.
  Advance(0.3);
  EXPECT_EQ(log, (Lines{"zz_a_box PreOpen input=0", "zz_a_box Open input=1", "zz_a_box PreClose input=0"}));
  EXPECT_EQ(sub->GetPhase(), game::subroom::Phase::Closing);
  Advance(0.2);
  Close();  // during the zoom-out: ignored, the zoom-out is not restarted
  // 0.2 + 0.3 completes the zoom-out counted from its first start; had the second Close restarted
  // it, the Close hook would not have run yet.
  Advance(0.3);
  EXPECT_EQ(log.back(), "zz_a_box Close input=0");
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(sub->GetCurrent(), "");
  EXPECT_TRUE(rt.scene().TakesInput("rm_a"));
}

TEST_F(SubroomTest, HookTablesAreOptionalAndReplacedByDefine) {
  sub->Define("zz_a_box");  // replaces the tracking table with an empty one
  EXPECT_NE(sub->Table("zz_a_box"), nullptr);
  EXPECT_EQ(sub->Table("zz_unknown"), nullptr);
  ASSERT_TRUE(Open("zz_a_box"));
  // The table exists but its hooks are unset, so this covers calling an empty function slot as
  // well as a visit without hooks.
  sub->CallPreScroll("left");
  rt.Settle();
  Close();
  rt.Settle();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(rt.scene().TakesInput("rm_a"));

  // A close-up that no scene declares still ends its visit.
  expect_strict_errors = true;
  ASSERT_TRUE(Open("zz_nowhere"));
  rt.Settle();
  Close();
  rt.Settle();
  EXPECT_EQ(sub->GetCurrent(), "");

  // Must leave no line: the log compared below begins with the shelf's PreOpen.
  sub->CallScroll("up");  // nothing open
  ASSERT_TRUE(Open("zz_a_shelf"));
  rt.Settle();
  sub->CallPreScroll("right");
  sub->CallScroll("right");
  EXPECT_EQ(log, (Lines{"zz_a_shelf PreOpen input=0", "zz_a_shelf Open input=1", "zz_a_shelf PreScroll right input=1",
                        "zz_a_shelf Scroll right input=1"}));
}

// A failing hook is reported; the visit still ends and the room below comes back.
TEST_F(SubroomTest, VisitEndsWhenAHookFails) {
  for (const char* failing : {"PreOpen", "Open", "PreClose", "Close"}) {
    SCOPED_TRACE(failing);
    // Each pass replaces the whole table, so exactly one hook throws and nothing remains from the
    // previous pass.
    game::subroom_table& t = sub->Define("zz_a_box");
    const std::string hook = failing;
    auto fail_in = [hook](const std::string& name) {
      if (name == hook) throw std::runtime_error(name + " failed");
    };
    t.PreOpen = [fail_in] { fail_in("PreOpen"); };
    t.Open = [fail_in] { fail_in("Open"); };
    t.PreClose = [fail_in] { fail_in("PreClose"); };
    t.Close = [fail_in] { fail_in("Close"); };
    ASSERT_TRUE(Open("zz_a_box"));
    Advance(0.5);
    // Holds for a failing PreOpen or Open too: the error stops neither the zoom-in nor the step
    // that turns input on.
    EXPECT_EQ(sub->GetPhase(), game::subroom::Phase::Opened);
    EXPECT_TRUE(O("zz_a_box").Input());
    Close();
    Advance(0.5);
    // The trace keeps lines of earlier passes, but the name directly after the colon tells them
    // apart: ": Open failed" does not match ": PreOpen failed".
    EXPECT_TRUE(rt.trace().Contains("[ runtime.ERROR ] script error in subroom zz_a_box: " + hook + " failed"));
    EXPECT_EQ(sub->GetPhase(), game::subroom::Phase::Closed);
    EXPECT_EQ(sub->GetCurrent(), "");
    EXPECT_TRUE(rt.scene().TakesInput("rm_a"));
    EXPECT_TRUE(O("rm_a").Active());
    EXPECT_TRUE(Open("zz_a_shelf")) << "the next close-up opens";
    rt.Settle();
    Close();
    rt.Settle();
  }
}

// Repeats the same setup with the platform set to "android", where a closed close-up gives up its
// graphics; the default "pc" fixture expects them to stay loaded.
class SubroomMobileTest : public SubroomTest {
 protected:
  SubroomMobileTest() : SubroomTest("android") {}
};

TEST_F(SubroomMobileTest, ClosedCloseUpsGraphicsAreUnloaded) {
  ASSERT_TRUE(Open("zz_a_box"));
  rt.Settle();
  // Shows that the graphics were loaded during the visit, so the false after closing is an unload
  // and not a picture that was never loaded.
  EXPECT_TRUE(O("zz_a_box").Raw()->graphics_loaded);
  Close();
  rt.Settle();
  EXPECT_FALSE(O("zz_a_box").Raw()->graphics_loaded);
}

}  // namespace
}  // namespace rooms_test
