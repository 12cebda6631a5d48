// The game's bus events and the core's handlers of platform messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shared/dialogs/dialog_options.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/cheater/cheater.h"
#include "tests/game/core/core_fixture.h"

namespace core_test {
namespace {

using Lines = std::vector<std::string>;

// Drives the booted game through its message bus and checks what the core records, subscribes and
// traces in answer. The first fixture boots in cheater mode, so function keys and the step panel
// work, and adds a saved profile. A test then usually sets progress records, enters a chapter,
// sends a platform or bus message, and reads the state tree, subscriber counts or trace. The
// second fixture leaves cheater mode off and its test boots for itself.
class CoreEventsTest : public CoreFixture {
 protected:
  CoreEventsTest() : CoreFixture(/*cheater=*/true) {}
  void SetUp() override {
    // The order matters: modules must be registered before Boot, and NewProfileWithSave calls into
    // the common object that exists only after Boot.
    CoreFixture::SetUp();
    Boot();
    NewProfileWithSave();
  }
};

TEST_F(CoreEventsTest, ClosingOrPausingInTheMenuRecordsNothing) {
  // A copy, because State() returns a reference to the live tree and would be compared with
  // itself.
  const rt::Value before = State();
  rt.SendPlatform(rt::msg::kApplicationPaused);
  EXPECT_EQ(State(), before);
  rt.SendPlatform(rt::msg::kApplicationClosing);
  EXPECT_EQ(State(), before);
}

TEST_F(CoreEventsTest, ClosingInAChapterRecordsChargesAndUnsubscribes) {
  EnterChapter("level1");
  // The mini-game room mg_x keeps its record under win_x. Started and not done is the state in
  // which the skip charge is recorded; 0.7 differs from the expected 0, so the write shows.
  Std()["win_x"] = {{"done", 0}, {"start", 1}, {"skiptimer", 0.7}};
  Std()["common"]["hinttimer"] = 0.4;
  State()["inventory_autohide"] = false;
  rt.Call([&] { C().GotoRoom("mg_x"); });
  rt.Advance(1);
  rt.SendPlatform(rt::msg::kApplicationClosing);
  // No hint or skip button in this level: charge 0; no bar holds an auto-hide choice to record.
  EXPECT_EQ(Std()["common"]["hinttimer"], 0.0);
  EXPECT_EQ(Std()["win_x"]["skiptimer"], 0.0) << "a started mini-game records its skip charge";
  EXPECT_EQ(State()["inventory_autohide"], false);
  EXPECT_EQ(rt.bus().SubscriberCount(game::ev::Event_ButtonMenu_Click), 0u);
  EXPECT_EQ(rt.bus().SubscriberCount(rt::msg::kApplicationClosing), 0u);
}

// Put away, the game records what closing records, and goes on listening.
TEST_F(CoreEventsTest, PausingInAChapterRecordsChargesAndKeepsItsSubscriptions) {
  EnterChapter("level1");
  Std()["win_x"] = {{"done", 0}, {"start", 1}, {"skiptimer", 0.7}};
  Std()["common"]["hinttimer"] = 0.4;
  rt.Call([&] { C().GotoRoom("mg_x"); });
  rt.Advance(1);
  rt.SendPlatform(rt::msg::kApplicationPaused);
  EXPECT_EQ(Std()["common"]["hinttimer"], 0.0);
  EXPECT_EQ(Std()["win_x"]["skiptimer"], 0.0);
  EXPECT_EQ(rt.bus().SubscriberCount(rt::msg::kApplicationClosing), 1u);
  rt.SendPlatform(rt::msg::kApplicationUnpaused);
  rt.SendPlatform(rt::msg::kApplicationPaused);
  EXPECT_EQ(Std()["common"]["hinttimer"], 0.0);
}

TEST_F(CoreEventsTest, ClosingInADoneMiniGameKeepsItsSkipCharge) {
  EnterChapter("level1");
  // Same numbers as in the closing test above except done = 1, so the kept 0.7 is due to that flag
  // alone.
  Std()["win_x"] = {{"done", 1}, {"start", 1}, {"skiptimer", 0.7}};
  rt.Call([&] { C().GotoRoom("mg_x"); });
  rt.Advance(1);
  rt.SendPlatform(rt::msg::kApplicationClosing);
  EXPECT_EQ(Std()["win_x"]["skiptimer"], 0.7);
}

TEST_F(CoreEventsTest, ScriptErrorIsDumpedOnceAndTheGuardHoldsWhileDumping) {
  SkipLines();
  rt.bus().Send(rt::msg::kScriptError, rt::Value{{"error", "boom"}});
  EXPECT_EQ(TraceSince("Handle_Script_Error"), (Lines{" sError = \nerror = 'boom'\n"}));
  // The guard must be down again after a dump, or later reports would be dropped.
  EXPECT_EQ(Cmn().bError, 0);

  // A report raised while a dump runs is dropped.
  Cmn().bError = 1;
  rt.bus().Send(rt::msg::kScriptError, rt::Value{{"error", "again"}});
  EXPECT_TRUE(TraceSince("Handle_Script_Error").empty());
  // The test raised the guard by hand and has to lower it, or the exception below would leave no
  // dump.
  Cmn().bError = 0;

  // An escaping exception reaches the dump through the platform; bad bytes do not stop it.
  rt.Call([] { throw std::runtime_error("bad \xff byte"); }, "test");
  // Byte 0xFF cannot occur in valid UTF-8, so this dump shows that damaged text still gets
  // through. The second argument of Call comes back as the where field.
  const Lines dumped = TraceSince("Handle_Script_Error");
  ASSERT_EQ(dumped.size(), 1u);
  EXPECT_NE(dumped[0].find("where = 'test'"), std::string::npos);
}

TEST_F(CoreEventsTest, TableToStringNestsWithTabs) {
  const rt::Value t = {{"a", 1}, {"b", {{"c", true}}}};
  EXPECT_EQ(game::common::TableToString(t), "\na = 1\nb = table: object\n\tc = true\n");
  EXPECT_EQ(game::common::TableToString(rt::Value("text")), "");
  // The same tree with "|" in place of the line break and "-" in place of the tab.
  EXPECT_EQ(game::common::TableToString(t, 0, "|", "-"), "|a = 1|b = table: object|-c = true|");
  rt::Value deep = 1;
  // Moving the inner value at each pass avoids copying the whole chain built so far.
  for (int i = 0; i < 5000; ++i) deep = rt::Value{{"k", std::move(deep)}};
  const std::string cut = game::common::TableToString(deep, 0, "|", "");
  EXPECT_NE(cut.find("|...|"), std::string::npos) << "a deep message is cut, not followed";
  // One level prints "k = table: object|", 18 characters, so 5000 levels would need about 90000;
  // under 1000 means that at most some 55 were followed.
  EXPECT_LT(cut.size(), 1000u);
}

TEST_F(CoreEventsTest, FunctionKeysRestartChaptersAndOtherKeysDoNot) {
  rt.SendPlatform(rt::msg::kCheatKey, {{"key", 114}});  // F3
  EXPECT_EQ(setup.starts, (Lines{"level3:3"}));
  const int levels = rt.LevelCount();
  // Function key n has code 111 + n, so 118 is F7, while 111 and 124 lie just outside the range
  // 112 to 123.
  for (int key : {118, 111, 124, 65}) rt.SendPlatform(rt::msg::kCheatKey, {{"key", key}});
  EXPECT_EQ(rt.LevelCount(), levels) << "F7 and keys outside F1..F12 switch nothing";
}

TEST_F(CoreEventsTest, MenuButtonEventOpensTheOptionsOverTheChapter) {
  // The test chapter adds no interface widgets itself, so the hook adds the window before
  // LevelLoad runs.
  setup.before_load = [](game::common& c) {
    if (auto* ui = c.R().modules().Get<game::interface>("interface")) ui->WidgetAdd(game::InterfaceWidget_Window);
  };
  EnterChapter("level1");
  rt.Call([&] { rt.bus().Send(game::ev::Event_ButtonMenu_Click); });
  auto* options = C().dialog().As<game::dialog_options>("options");
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(options->is_open);
}

TEST_F(CoreEventsTest, ScreenModeMessageRePlacesTheMenuButtons) {
  rt.Advance(10);
  rt.display().SetScreen(1366, 768);
  rt.SendPlatform(rt::msg::kScreenMode, rt::Value::object());
  // The screen is 1366 - 1024 = 342 wider than the base width; half of that, 171, moves each
  // button group outwards from the middle at 512.
  EXPECT_DOUBLE_EQ(rt.O("menu_objects_left").X(), 512 - 171);
  EXPECT_DOUBLE_EQ(rt.O("menu_objects_right").X(), 512 + 171);
}

TEST_F(CoreEventsTest, CheatPanelStepsTheFirstOpenElementInItsRoom) {
  EnterChapter("level1");
  auto* panel = rt.modules().Get<game::cheater>("cheater");
  ASSERT_NE(panel, nullptr) << "a cheater build loads the panel at every level load";
  EXPECT_EQ(rt.O(game::cheater::kRoomLine).Text(), "rm_a");
  // With e1 done, the first open element is e2, which the step must pick.
  rt.Call([&] { Cmn().SetEventDone("e1"); });
  SkipLines();
  rt.Call([&] { panel->Step(); });
  EXPECT_TRUE(Cmn().IsEventDone("e2"));
  EXPECT_FALSE(Cmn().IsEventDone("e3"));
  // Every room subscribed to e2, but only the open room's handler runs.
  EXPECT_EQ(TraceSince("run "), (Lines{"e2 @rm_a"}));
  EXPECT_FALSE(panel->is_progress_executing_now);
  // Reloading the panel in the same level replaces it cleanly.
  rt.Call([&] { C().CheaterReset(); });
  EXPECT_TRUE(rt.scene().Exists(game::cheater::kPanel));
}

TEST_F(CoreEventsTest, PanelKeyQStepsOnceAlsoAfterThePanelIsReloaded) {
  EnterChapter("level1");
  SkipLines();
  // Other panel keys leave the progress alone.
  EXPECT_TRUE(rt.SendPlatform(rt::msg::kPanelKey, {{"key", 80}}));
  EXPECT_TRUE(rt.SendPlatform(rt::msg::kPanelKey, {{"key", "Q"}}));
  EXPECT_FALSE(Cmn().IsEventDone("e1"));
  EXPECT_TRUE(rt.SendPlatform(rt::msg::kPanelKey, {{"key", game::cheater::kStepKey}}));
  EXPECT_TRUE(Cmn().IsEventDone("e1"));
  EXPECT_FALSE(Cmn().IsEventDone("e2"));
  // A reloaded panel answers the key alone: the dropped one no longer listens.
  rt.Call([&] { C().CheaterReset(); });
  // After two reloads, a listener left by a dropped panel would step again and finish e3 too.
  rt.Call([&] { C().CheaterReset(); });
  EXPECT_TRUE(rt.SendPlatform(rt::msg::kPanelKey, {{"key", game::cheater::kStepKey}}));
  EXPECT_TRUE(Cmn().IsEventDone("e2"));
  EXPECT_FALSE(Cmn().IsEventDone("e3"));
  EXPECT_EQ(TraceSince("run "), (Lines{"e1 @rm_a", "e2 @rm_a"}));
}

TEST_F(CoreEventsTest, StepWithEveryElementDoneStillRunsTheQueueForItsRoom) {
  EnterChapter("level1");
  auto* panel = rt.modules().Get<game::cheater>("cheater");
  ASSERT_NE(panel, nullptr);
  rt.Call([&] {
    // With no open element left, Step has nothing to finish and can only walk the queue.
    for (const std::string& e : C().Game_().progress_names) Cmn().SetEventDone(e);
    // Queued for the room earlier, waiting for the next walk of the queue.
    Cmn().AddSubscribersToQueue("e1");
  });
  SkipLines();
  rt.Call([&] { panel->Step(); });
  EXPECT_EQ(TraceSince("run "), (Lines{"e1 @rm_a"}));
}

// Outside a cheater build the function keys never switch a level, however the message comes.
class CoreNoCheaterTest : public CoreFixture {};

TEST_F(CoreNoCheaterTest, FunctionKeysActOnlyInACheaterBuild) {
  Boot();
  const int levels = rt.LevelCount();
  EXPECT_FALSE(rt.SendPlatform(rt::msg::kCheatKey, {{"key", 112}}));
  // Sent straight to the bus, past SendPlatform, so the handler's own answer is tested too.
  rt.Call([&] { rt.bus().Send(rt::msg::kCheatKey, {{"key", 112}}); });
  EXPECT_EQ(rt.LevelCount(), levels);
  EXPECT_TRUE(setup.starts.empty());
}

}  // namespace
}  // namespace core_test
