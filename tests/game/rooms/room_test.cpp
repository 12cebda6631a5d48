/*
 * Drives the room manager through changes of room and checks what happens at each moment: which
 * hooks run, when the profiles are saved, and when input and activity go off and come back. A test
 * asks for a change with Switch, moves the clock by hand, and compares the lines that Hooks()
 * returns with the expected ones. Reading Hooks() empties the log, so each comparison covers only
 * what ran since the last read, and the order of reads matters. A change through the black picture
 * takes 0.5 s to cover the old room and 0.5 s to uncover the new one.
 */
#include <gtest/gtest.h>

#include "tests/game/rooms/rooms_fixture.h"

namespace rooms_test {
namespace {

using Lines = std::vector<std::string>;

// A log line names the room and its hook, then the state as the hook ran: the shown room, the
// count of saves, whether a change was running, and whether that room itself had its input on.
class RoomTest : public RoomsFixture {
 protected:
  // Enters rm_a as the level's first room and lets the change end.
  void EnterA() {
    // The level's first change has no old room to cover, so 0.5 s is its whole length, half that
    // of a later change.
    Switch("rm_a");
    Advance(0.5);
    // The result is dropped on purpose: this empties the log, so a test that starts with EnterA
    // sees only the hooks of its own changes.
    Hooks();
  }
  std::string Black() { return impl->BLACK_NAME; }
};

TEST_F(RoomTest, NoRoomIsShownBeforeTheFirstChange) {
  EXPECT_EQ(rm->GetCurrent(), "");
  EXPECT_EQ(game::GetCurrentRoom(rt), "");
  rt::Runtime bare(Opts());
  // A runtime without the fixture's modules gives an empty name too, so a caller can ask for the
  // current room before a manager exists.
  EXPECT_EQ(game::GetCurrentRoom(bare), "") << "no room manager loaded";
  // Every room starts parked, out of sight.
  EXPECT_EQ(O("rm_a").Parent(), game::room::kHub);
  EXPECT_FALSE(rt.scene().EffectivelyVisible("rm_a"));
  EXPECT_FALSE(rt.scene().EffectivelyVisible(Black()));
}

TEST_F(RoomTest, FirstChangeShowsTheRoomFromBlackWithoutFadeIn) {
  rm->SetAutosave(true);
  Switch("rm_a");
  // Already black and already the shown room, saved at once, within the same call.
  EXPECT_EQ(Hooks(), (Lines{"rm_a PreOpen shown=rm_a saves=1 busy=0 input=1"}));
  EXPECT_EQ(O("rm_a").Parent(), rt::Scene::kLevel);
  EXPECT_DOUBLE_EQ(O(Black()).Alpha(), 1);
  // PreOpen logged input=1, so the room's input is turned off only after that hook, still within
  // the Switch call.
  EXPECT_FALSE(O("rm_a").Input());
  EXPECT_TRUE(impl->change_inprogress) << "items are refused while the screen uncovers";

  Advance(0.25);
  // The fade is linear from 1 to 0 over 0.5 s, so half of the time leaves an alpha of 0.5.
  EXPECT_NEAR(O(Black()).Alpha(), 0.5, 1e-9);
  EXPECT_TRUE(Hooks().empty());
  Advance(0.25);
  EXPECT_EQ(Hooks(), (Lines{"rm_a Open shown=rm_a saves=1 busy=1 input=0"}));
  EXPECT_FALSE(impl->change_inprogress);
  // Open itself logged input=0: the room takes clicks only once its Open hook has returned.
  EXPECT_TRUE(rt.scene().TakesInput("rm_a"));
  EXPECT_EQ(O(Black()).Parent(), game::room::kHub);
  EXPECT_FALSE(O(Black()).Visible());
  EXPECT_EQ(Saves(), 1);
}

TEST_F(RoomTest, ChangeRunsHooksInOrderThroughTheBlackScreen) {
  EnterA();
  rm->SetAutosave(true);
  Switch("rm_b");
  // PreClose runs before anything is touched: the old room still has its input and no change is
  // marked as running. The checks below show both reversed when Switch returns.
  EXPECT_EQ(Hooks(), (Lines{"rm_a PreClose shown=rm_a saves=0 busy=0 input=1"}));
  EXPECT_FALSE(O("rm_a").Input());
  EXPECT_FALSE(O("rm_a").Active());
  EXPECT_TRUE(impl->change_inprogress);
  EXPECT_EQ(O(Black()).Parent(), rt::Scene::kLevel);

  Advance(0.25);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_a") << "the old room during the first half";
  EXPECT_NEAR(O(Black()).Alpha(), 0.5, 1e-9);
  EXPECT_TRUE(Hooks().empty());

  Advance(0.25);  // black: A closes, the profiles are saved, B opens behind the black picture
  EXPECT_EQ(Hooks(),
            (Lines{"rm_a Close shown=rm_a saves=0 busy=1 input=0", "rm_b PreOpen shown=rm_b saves=1 busy=1 input=1"}));
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_b");
  EXPECT_EQ(O("rm_a").Parent(), game::room::kHub);
  // The old room was paused at the start of the change and becomes active again once parked. Its
  // input stays off until the room is next opened.
  EXPECT_TRUE(O("rm_a").Active());
  EXPECT_EQ(O("rm_b").Parent(), rt::Scene::kLevel);
  EXPECT_FALSE(O("rm_b").Input());
  EXPECT_FALSE(O("rm_b").Active());
  EXPECT_GT(O(Black()).Z(), O("rm_b").Z()) << "the black picture draws above the shown room";

  Advance(0.25);
  EXPECT_TRUE(Hooks().empty());
  Advance(0.25);
  EXPECT_EQ(Hooks(), (Lines{"rm_b Open shown=rm_b saves=1 busy=1 input=0"}));
  EXPECT_TRUE(rt.scene().TakesInput("rm_b"));
  EXPECT_FALSE(impl->change_inprogress);
  EXPECT_FALSE(rt.scene().EffectivelyVisible("rm_a"));
  // Nothing may be left on the clock, since a leftover timer could act on a later change.
  EXPECT_FALSE(rt.clock().Pending());
}

// The shown room gets no shortcut: all four hooks run, with the save between Close and PreOpen.
// PreOpen logs input=0 here, unlike for a fresh room, because the same room lost its input at the
// start of the change.
TEST_F(RoomTest, ChangingToTheShownRoomClosesAndReopensIt) {
  EnterA();
  rm->SetAutosave(true);
  Switch("rm_a");
  rt.Settle();
  EXPECT_EQ(Hooks(),
            (Lines{"rm_a PreClose shown=rm_a saves=0 busy=0 input=1", "rm_a Close shown=rm_a saves=0 busy=1 input=0",
                   "rm_a PreOpen shown=rm_a saves=1 busy=1 input=0", "rm_a Open shown=rm_a saves=1 busy=1 input=0"}));
  EXPECT_EQ(O("rm_a").Parent(), rt::Scene::kLevel);
  EXPECT_TRUE(rt.scene().TakesInput("rm_a"));
}

TEST_F(RoomTest, SavesOnlyWhileAutosaveIsOn) {
  struct Case {
    bool autosave;
    int saves;
  };
  // Three changes give three saves, the level's first change included. The count is taken as a
  // difference from the one before the pass.
  for (const Case& c : {Case{false, 0}, Case{true, 3}}) {
    SCOPED_TRACE(c.autosave);
    rt.Call([&] { rm->Init(); });  // a new level starts with autosave off
    EXPECT_FALSE(rm->IsAutosave());
    rm->SetAutosave(c.autosave);
    const int before = Saves();
    for (const char* name : {"rm_a", "rm_b", "rm_c"}) {
      Switch(name);
      rt.Settle();
    }
    EXPECT_EQ(Saves() - before, c.saves);
  }
}

TEST_F(RoomTest, RoomWithoutHooksChangesAndReplacedHookRunsInstead) {
  EnterA();
  Switch("rm_plain");
  rt.Settle();
  EXPECT_EQ(rm->GetCurrent(), "rm_plain");
  EXPECT_TRUE(rt.scene().TakesInput("rm_plain"));

  // A one-time wrapper of Open that restores the class's hook while it runs.
  int wrapped = 0;
  rt.modules().SetHookOverride("rm_b", "Open", [&] {
    ++wrapped;
    // The override has to go before the call below, which would otherwise reach this same wrapper
    // again instead of the class's own Open.
    rt.modules().ClearHookOverride("rm_b", "Open");
    game::CallRoomHook(rt, "rm_b", game::kHookOpen);
  });
  Hooks();
  Switch("rm_b");
  rt.Settle();
  EXPECT_EQ(wrapped, 1);
  EXPECT_EQ(Hooks(),
            (Lines{"rm_b PreOpen shown=rm_b saves=0 busy=1 input=1", "rm_b Open shown=rm_b saves=0 busy=1 input=0"}));
  // The result tells whether a hook ran: a room without hooks and an unknown room both give false,
  // without an error.
  EXPECT_FALSE(game::CallRoomHook(rt, "rm_plain", game::kHookOpen));
  EXPECT_FALSE(game::CallRoomHook(rt, "rm_missing", game::kHookOpen));
}

TEST_F(RoomTest, ChangeAskedForDuringAChangeWaitsAndTheNewestWins) {
  EnterA();
  Switch("rm_b");
  Advance(0.2);
  // The running change began 0.2 s ago and ends at 1.0 s. This request falls before the black
  // moment at 0.5 s, the next two after it, at 0.6 s. There is one waiting place, so each later
  // request overwrites the one before.
  Switch("rm_c");  // first half
  Advance(0.4);
  Switch("rm_plain");  // second half: replaces the waiting rm_c
  Switch("rm_a");      // the newest wins
  EXPECT_EQ(rm->Waiting(), "rm_a");
  EXPECT_TRUE(rt.trace().Contains("room: change to 'rm_c' waits for the running change to end"));
  EXPECT_TRUE(rt.trace().Contains("room: change to 'rm_a' replaces the waiting change to 'rm_plain'"));

  Advance(0.4);  // rm_b opens, then the waiting change starts at once
  // The clock stands at 0.2 + 0.4 + 0.4 = 1.0 s. The last line has busy=0, so the first change had
  // fully ended before rm_b began to close; rm_c and rm_plain never appear.
  EXPECT_EQ(Hooks(),
            (Lines{"rm_a PreClose shown=rm_a saves=0 busy=0 input=1", "rm_a Close shown=rm_a saves=0 busy=1 input=0",
                   "rm_b PreOpen shown=rm_b saves=0 busy=1 input=1", "rm_b Open shown=rm_b saves=0 busy=1 input=0",
                   "rm_b PreClose shown=rm_b saves=0 busy=0 input=1"}));
  EXPECT_TRUE(rt.trace().Contains("room: the waiting change to 'rm_a' starts"));
  EXPECT_TRUE(impl->change_inprogress);
  EXPECT_EQ(rm->Waiting(), "");
  rt.Settle();
  EXPECT_EQ(Hooks(),
            (Lines{"rm_b Close shown=rm_b saves=0 busy=1 input=0", "rm_a PreOpen shown=rm_a saves=0 busy=1 input=0",
                   "rm_a Open shown=rm_a saves=0 busy=1 input=0"}));
  EXPECT_EQ(rm->GetCurrent(), "rm_a");
  EXPECT_FALSE(rm->Busy());
  EXPECT_FALSE(impl->change_inprogress);
}

// A request made inside Open counts as one made during a change, because the running change ends
// only after that hook returns. It therefore waits, and rm_b is closed by the usual hooks.
TEST_F(RoomTest, ChangeFromTheNewRoomsOpenStartsAfterTheFirstEnds) {
  EnterA();
  bool flag_in_open = false;
  Room("rm_b")->on_open = [&] {
    Room("rm_b")->on_open = nullptr;
    rm->Switch("rm_c");
    flag_in_open = impl->change_inprogress;
    EXPECT_EQ(rm->GetCurrent(), "rm_b") << "nothing of the second change runs inside Open";
  };
  Switch("rm_b");
  // Exactly the length of the first change, so the log ends with the PreClose that opens the
  // second one.
  Advance(1.0);
  EXPECT_TRUE(flag_in_open);
  EXPECT_EQ(Hooks(),
            (Lines{"rm_a PreClose shown=rm_a saves=0 busy=0 input=1", "rm_a Close shown=rm_a saves=0 busy=1 input=0",
                   "rm_b PreOpen shown=rm_b saves=0 busy=1 input=1", "rm_b Open shown=rm_b saves=0 busy=1 input=0",
                   "rm_b PreClose shown=rm_b saves=0 busy=0 input=1"}));
  EXPECT_TRUE(impl->change_inprogress) << "set again for the second change's fade-in";
  rt.Settle();
  EXPECT_EQ(rm->GetCurrent(), "rm_c");
  EXPECT_FALSE(impl->change_inprogress);
  EXPECT_TRUE(rt.scene().TakesInput("rm_c"));
  EXPECT_FALSE(O("rm_b").Input());
}

TEST_F(RoomTest, CrossFadeSwitchesAtOnceAndClosesAtTheEnd) {
  EnterA();
  impl->VIA_BLACK_SCREEN = false;
  rm->SetAutosave(true);
  Switch("rm_b");
  // Without the black picture both rooms are on screen together, so rm_b becomes the shown room at
  // once and opens before rm_a closes. The old room also stays active while it fades.
  EXPECT_EQ(Hooks(), (Lines{"rm_a PreClose shown=rm_a saves=0 busy=0 input=1",
                            "rm_b PreOpen shown=rm_b saves=0 busy=1 input=1"}));
  EXPECT_TRUE(O("rm_a").Active());
  Advance(0.5);
  EXPECT_NEAR(O("rm_a").Alpha(), 0.5, 1e-9);
  EXPECT_NEAR(O("rm_b").Alpha(), 0.5, 1e-9);
  Advance(0.5);
  // The save moves to the end of the fade, between Close of the old room and Open of the new one.
  // Close already logs shown=rm_b, so a Close hook can't count on its own room being the current
  // one.
  EXPECT_EQ(Hooks(),
            (Lines{"rm_a Close shown=rm_b saves=0 busy=1 input=0", "rm_b Open shown=rm_b saves=1 busy=1 input=0"}));
  EXPECT_EQ(O("rm_a").Parent(), game::room::kHub);
  EXPECT_TRUE(rt.scene().TakesInput("rm_b"));
  EXPECT_FALSE(impl->change_inprogress);
}

TEST_F(RoomTest, ChangeEndsEvenWhenItsFadeIsCutShort) {
  EnterA();
  Switch("rm_b");
  // Another fade of the black picture's alpha drops the first one and its end trigger.
  O(Black()).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {0.1, 0, {1}}});
  rt.Settle();
  EXPECT_EQ(rm->GetCurrent(), "rm_b");
  EXPECT_FALSE(rm->Busy());
  EXPECT_TRUE(rt.scene().TakesInput("rm_b"));

  // With no black picture at all there is nothing to fade, and the change must still reach its
  // end.
  rt.scene().Delete(Black());
  Switch("rm_c");
  rt.Settle();
  EXPECT_EQ(rm->GetCurrent(), "rm_c");
  EXPECT_TRUE(rt.scene().TakesInput("rm_c"));
}

// A failing hook is reported and the change still runs to its end, so that the next one runs too.
TEST_F(RoomTest, ChangeRunsToItsEndWhenAHookFails) {
  struct Case {
    const char* room;
    const char* hook;
    bool black;
  };
  // Each of the four hooks of a change fails once in either way of changing, eight cases in all.
  const Case cases[] = {
      {"rm_a", "PreClose", true},  {"rm_a", "Close", true},  {"rm_b", "PreOpen", true},  {"rm_b", "Open", true},
      {"rm_a", "PreClose", false}, {"rm_a", "Close", false}, {"rm_b", "PreOpen", false}, {"rm_b", "Open", false},
  };
  for (const Case& c : cases) {
    const std::string label = std::string(c.room) + " " + c.hook + (c.black ? " black" : " cross-fade");
    rt.Call([&] { rm->Init(); });  // a fresh level
    // Looked up again after Init, so that the setting below goes to the module now loaded.
    impl = rt.modules().Get<game::room_impl>("room_impl");
    ASSERT_NE(impl, nullptr);
    impl->VIA_BLACK_SCREEN = c.black;
    EnterA();
    Room(c.room)->throw_in = c.hook;
    Switch("rm_b");
    rt.Settle();
    // The report names the room and hook before the error's own text, for example "script error in
    // room rm_a Close: rm_a Close failed".
    EXPECT_TRUE(rt.trace().Contains(std::string("[ runtime.ERROR ] script error in room ") + c.room + " " + c.hook +
                                    ": " + c.room + " " + c.hook + " failed"))
        << label;
    EXPECT_EQ(rm->GetCurrent(), "rm_b") << label;
    EXPECT_FALSE(rm->Busy()) << label;
    EXPECT_FALSE(impl->change_inprogress) << label;
    EXPECT_TRUE(rt.scene().TakesInput("rm_b")) << label;
    EXPECT_EQ(O("rm_a").Parent(), game::room::kHub) << label;
    Room(c.room)->throw_in.clear();

    Hooks();
    Switch("rm_c");
    rt.Settle();
    const Lines black = {
        "rm_b PreClose shown=rm_b saves=0 busy=0 input=1", "rm_b Close shown=rm_b saves=0 busy=1 input=0",
        "rm_c PreOpen shown=rm_c saves=0 busy=1 input=1", "rm_c Open shown=rm_c saves=0 busy=1 input=0"};
    const Lines cross = {"rm_b PreClose shown=rm_b saves=0 busy=0 input=1",
                         "rm_c PreOpen shown=rm_c saves=0 busy=1 input=1",
                         "rm_b Close shown=rm_c saves=0 busy=1 input=0", "rm_c Open shown=rm_c saves=0 busy=1 input=0"};
    // The change after the failure must log just what an undisturbed one does, in the order of its
    // own way of changing.
    EXPECT_EQ(Hooks(), c.black ? black : cross) << label;
    EXPECT_FALSE(impl->change_inprogress) << label;
    EXPECT_TRUE(rt.scene().TakesInput("rm_c")) << label;
    for (const char* name : {"rm_a", "rm_b", "rm_c"}) rm->Define(name);
  }
}

TEST_F(RoomTest, ShownRoomActivityAndInput) {
  rt.bus().Record(true);
  rm->SetCurrentRoomActive(true);  // nothing shown: nothing happens
  EXPECT_TRUE(rt.bus().Sent().empty());
  EnterA();

  rm->SetCurrentRoomActive(false);
  rm->SetCurrentRoomInput(false);
  EXPECT_FALSE(O("rm_a").Active());
  EXPECT_FALSE(O("rm_a").Input());
  // Recording has been on since before EnterA, so the empty list covers that change as well as
  // turning activity and input off.
  EXPECT_TRUE(rt.bus().Sent().empty());
  rm->SetCurrentRoomActive(true);
  rm->SetCurrentRoomInput(true);
  // Turning both back on sends a single message.
  ASSERT_EQ(rt.bus().Sent().size(), 1u);
  EXPECT_EQ(rt.bus().Sent()[0].first, rt::msg::kZoomRestore);
  EXPECT_TRUE(rt.scene().TakesInput("rm_a"));
}

}  // namespace
}  // namespace rooms_test
