// Start-up, level switching and level loading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shared/dialogs/dialog_common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/interface.h"
#include "tests/game/core/core_fixture.h"

namespace core_test {
namespace {

using Lines = std::vector<std::string>;

// Checks how the core starts, switches levels and loads a chapter from a saved tree. Tests on this
// fixture boot for themselves or build a second runtime with another screen size; the load tests
// start booted with a saved profile, write records, then enter a chapter whose Start ends in
// LevelLoad. Results are read from the progress records, the trace, the event queue and the save
// count. TraceSince consumes each line it passes, matching or not, so a test that needs two
// prefixes from one stretch reads the trace directly.
class CoreLevelTest : public CoreFixture {};

TEST_F(CoreLevelTest, FirstStartSubscribesOnceAndLaterStartsDoNot) {
  Boot();
  EXPECT_EQ(rt.bus().SubscriberCount(game::ev::Event_ButtonGuide_Click), 1u);
  EXPECT_EQ(rt.bus().SubscriberCount(rt::msg::kApplicationClosing), 1u);
  EXPECT_TRUE(Cmn().is_inmenunow);
  EnterChapter("level4");
  EnterChapter("level2", "2");
  EXPECT_EQ(setup.starts, (Lines{"level4:-", "level2:2"}));
  // The bus belongs to the runtime and lives on across levels; a start that subscribed again would
  // raise this count and answer one click several times.
  EXPECT_EQ(rt.bus().SubscriberCount(game::ev::Event_ButtonGuide_Click), 1u);
  EXPECT_FALSE(Cmn().is_inmenunow);
}

TEST_F(CoreLevelTest, CoreStartsInOrderAndTheQueueComesAfterTheGameHalf) {
  Boot();
  for (const char* m : {"room", "subroom", "interface", "common_impl"}) EXPECT_TRUE(rt.modules().Loaded(m)) << m;
  EXPECT_TRUE(Cmn().queue_ready);
  EXPECT_TRUE(rt.scene().Exists(game::common::kTimers));
  EXPECT_EQ(rt.O(game::common::kTimers).Parent(), rt::Scene::kLevel);
  EXPECT_EQ(Cmn().gamemode_types, (Lines{"casual", "advanced", "hardcore", "custom"}));
  EXPECT_EQ(C().CheaterKeys().at("F3").level, "level3");
  EXPECT_FALSE(C().Prg_().current) << "the menu leaves prg unset";
}

TEST_F(CoreLevelTest, ScreenFunctionsOnAWideScreen) {
  rt::Options o = Opts();
  o.screen_w = 1366;
  rt::Runtime wide(o);
  // Built directly on an unbooted runtime, so the test sets the screen size and the interface
  // scale by hand.
  game::Cmn c(wide);
  c.screen = {1366, 768};
  const double kx = 1366.0 / 1024;
  c.interface_scale = 1;
  // kx is about 1.334, so x = 100 becomes about 66.6 and x = 600 below about 800.4: points on
  // either side move outwards while y stays.
  rt::Vec2 a = c.CorrectCoordsTutorial({100, 600});
  EXPECT_DOUBLE_EQ(a.x, 100 * (2 - kx));
  EXPECT_DOUBLE_EQ(a.y, 600);
  rt::Vec2 b = c.CorrectCoordsTutorial({600, 100});
  EXPECT_DOUBLE_EQ(b.x, 600 * kx);
  EXPECT_DOUBLE_EQ(b.y, 100);

  EXPECT_TRUE(c.CorrectCoords(rt::Value()).is_null());
  rt::Value named{{"pos_x", 10}, {"pos_y", 20}};
  // The pointer form hands back its own argument, with pos_x changed from 10 to about 13.34; the
  // array form below returns its result as a value.
  EXPECT_EQ(c.CorrectCoords(&named), &named) << "named fields are changed in place";
  EXPECT_DOUBLE_EQ(named["pos_x"].get<double>(), 10 * kx);
  rt::Value pair = c.CorrectCoords(rt::Value::array({10, 20}));
  EXPECT_DOUBLE_EQ(pair[0].get<double>(), 10 * kx);
  EXPECT_DOUBLE_EQ(pair[1].get<double>(), 20);
}

TEST_F(CoreLevelTest, InterfaceScaleIsTheSmallerRatio) {
  rt::Options o = Opts();
  o.screen_w = 1366;
  o.screen_h = 768;
  rt::Runtime wide(o);
  // This runtime is separate from the fixture's, so SetUp registered nothing in it.
  game::RegisterModules(wide.modules());
  wide.Boot();
  // The width ratio is 1366 / 1024, about 1.33, and the height ratio 768 / 768 = 1; scaling by the
  // larger would make the interface taller than the screen.
  EXPECT_DOUBLE_EQ(game::CurrentCommon(wide)->Cmn_().GetInterfaceScale(), 1);
  EXPECT_FALSE(game::CurrentCommon(wide)->Cmn_().IsPC() == false);
}

// Every start text the core hands to the platform names a known level and a plain parameter.
TEST_F(CoreLevelTest, LevelSwitchRefusesUnknownLevelsAndUnsafeParameters) {
  Boot();
  struct Case {
    std::string level;
    std::optional<std::string> param;
    bool accepted;
  };
  // Accepted are known level names with no parameter or a plain word or number. Refused are
  // unknown, path-like and empty names, and parameters holding quotes or a space.
  const Case cases[] = {
      {"level1", std::nullopt, true},      {"level4", "2", true},           {"menu", "game", true},
      {"secretroom", std::nullopt, false}, {"level5", std::nullopt, false}, {"../x", std::nullopt, false},
      {"level1", "a'); evil('", false},    {"level1", "1 2", false},        {"", std::nullopt, false},
  };
  for (const Case& c : cases) {
    const int before = rt.LevelCount();
    // Skipping per case lets the check below count exactly one refusal for this call.
    SkipLines();
    rt.Call([&] { C().LevelSwitch(c.level, c.param); });
    EXPECT_EQ(rt.LevelCount() != before, c.accepted) << c.level;
    if (!c.accepted) {
      EXPECT_EQ(TraceSince("[ common ] LevelSwitch refused").size(), 1u) << c.level;
    }
  }
}

TEST_F(CoreLevelTest, ChapterNameFromADamagedSaveNeverReachesTheStartText) {
  Boot();
  NewProfileWithSave();
  // The quote and bracket would end the name early if it were pasted into the start text. The
  // value takes the same road as a real chapter name: saved, read back, then handed to
  // LevelSwitch.
  State()["progress"]["std"]["common"]["chapter"] = "menu');os.exit('";
  Save();
  const int before = rt.LevelCount();
  rt.Call([&] { C().LevelSwitch(rt::Str(Std()["common"]["chapter"])); });
  EXPECT_EQ(rt.LevelCount(), before);
  EXPECT_EQ(game::CurrentCommon(rt)->Menu().is_fromgame, std::nullopt) << "still the same menu level";
}

TEST_F(CoreLevelTest, StartWithAnUnknownLevelFallsBackToTheMenu) {
  Boot();
  // Start is called directly, past the check in LevelSwitch, so it has to refuse the name by
  // itself.
  rt.Call([&] { C().Start(std::string("nowhere"), std::nullopt); });
  EXPECT_TRUE(Cmn().is_inmenunow);
  EXPECT_FALSE(TraceSince("[ common ] start refused").empty());
}

// Booted and with a saved profile, so that a test can prepare records before any chapter has read
// or filled them.
class CoreLevelLoadTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Boot();
    NewProfileWithSave();
  }
  // Saves progress records for the chapter's elements.
  void SaveRecords(const rt::Value& records, const std::string& room = "") {
    // Each record replaces the whole entry of that name; entries not named stay as they are.
    for (auto it = records.begin(); it != records.end(); ++it) Std()[it.key()] = it.value();
    // An empty room leaves the saved current room untouched.
    if (!room.empty()) Std()["common"]["currentroom"] = room;
    Save();
  }
};

TEST_F(CoreLevelLoadTest, ResumesAtTheSavedRoomAndQueuesDoneAndStartedElementsInOrder) {
  // The records cover the cases a load must tell apart: e1 done, e2 untouched, e3 started but not
  // done, and e4 with no record at all.
  SaveRecords({{"e1", {{"done", 1}, {"start", 1}}},
               {"e2", {{"done", 0}, {"start", 0}}},
               {"e3", {{"done", 0}, {"start", 1}, {"found", {1, 2}}}}},
              "rm_b");
  SkipLines();
  EnterChapter("level1");
  // Init in load order, then Load, then the saved room opens with its queued handlers.
  EXPECT_EQ(TraceSince("hook rm_"),
            (Lines{"a Init", "b Init", "c Init", "a Load", "b Load", "c Load", "b PreOpen", "b Open"}));
  EXPECT_EQ(TraceSince("run "), (Lines{})) << "the lines were consumed above";
  // Reads the trace from its beginning, as the "hook" check has already moved the read position
  // past the "run" lines.
  const auto& all = rt.trace().Lines();
  Lines runs;
  for (const auto& l : all)
    if (l.rfind("run ", 0) == 0) runs.push_back(l.substr(4));
  EXPECT_EQ(runs, (Lines{"e1 @rm_b", "e3 @rm_b"}));
  EXPECT_EQ(Std()["e4"], (rt::Value{{"done", 0}, {"start", 0}})) << "a missing record is made";
  EXPECT_EQ(Std()["e3"]["found"], (rt::Value{1, 2})) << "fields are kept without a jump";
  EXPECT_EQ(C().Prg_().current, "std");
  EXPECT_EQ(State()["currentprogress"], "std");
  EXPECT_EQ(Std()["common"]["chapter"], "level1");
  EXPECT_EQ(C().GetCurrentRoom(), "rm_b");
  // Two elements for four rooms make 8 entries; the two for rm_b have run, which leaves 6.
  EXPECT_EQ(Cmn().event_queue.Size(), 6u) << "e1 and e3 still wait for rm_a, rm_c and mg_x";
}

TEST_F(CoreLevelLoadTest, JumpResetsTheChapterAndOpensAtTheStartRoom) {
  SaveRecords({{"e1", {{"done", 1}, {"start", 1}, {"skip", 1}}},
               {"e2", {{"done", 1}, {"start", 1}}},
               {"other_chapter", {{"done", 1}, {"start", 1}}}},
              "rm_c");
  EnterChapter("level1", "1");
  // Whole records are compared, so the extra skip field of e1 must be gone as well.
  for (const char* e : {"e1", "e2", "e3", "e4"}) EXPECT_EQ(Std()[e], (rt::Value{{"done", 0}, {"start", 0}})) << e;
  // Not among this chapter's progress names, so the reset must pass it by.
  EXPECT_EQ(Std()["other_chapter"]["done"], 1);
  // The saved rm_c is ignored: a jump opens at the chapter's start room.
  EXPECT_EQ(C().GetCurrentRoom(), "rm_a");
  EXPECT_EQ(Cmn().event_queue.Size(), 0u);
}

TEST_F(CoreLevelLoadTest, JumpToAnElementMarksEverythingBeforeItDone) {
  // Binds key 7 to element e3 of level1. It is done in before_load because the binding must exist
  // when LevelLoad gets the parameter "7".
  setup.before_load = [](game::common& c) { c.SetCheaterKeyF(7, "level1", std::string("e3")); };
  EnterChapter("level1", "7");
  EXPECT_EQ(Std()["e1"], (rt::Value{{"done", 1}, {"start", 1}}));
  EXPECT_EQ(Std()["e2"], (rt::Value{{"done", 1}, {"start", 1}}));
  // The target itself stays open, and only the elements before it are marked.
  EXPECT_EQ(Std()["e3"], (rt::Value{{"done", 0}, {"start", 0}}));
  Lines runs;
  for (const auto& l : rt.trace().Lines())
    if (l.rfind("run ", 0) == 0) runs.push_back(l.substr(4));
  // The elements marked done also run their handlers for the opened room, so it shows the state
  // that the skipped play would have left.
  EXPECT_EQ(runs, (Lines{"e1 @rm_a", "e2 @rm_a"}));
}

TEST_F(CoreLevelLoadTest, NewProfileGetsEveryRecordAndQueuesNothing) {
  EnterChapter("level1");
  for (const char* e : {"e1", "e2", "e3", "e4"}) EXPECT_EQ(Std()[e], (rt::Value{{"done", 0}, {"start", 0}})) << e;
  EXPECT_EQ(Cmn().event_queue.Size(), 0u);
  EXPECT_EQ(C().GetCurrentRoom(), "rm_a");
}

TEST_F(CoreLevelLoadTest, FirstRoomIsSavedAtOnceAndLaterChangesSaveToo) {
  EnterChapter("level1");
  // Counted after entering, so the save made for the first room is not mixed with the one expected
  // for rm_b.
  const int saves = rt.profiles().save_count();
  rt.Call([&] { C().GotoRoom("rm_b"); });
  rt.Advance(0.5);
  EXPECT_EQ(rt.profiles().save_count(), saves + 1) << "autosave is on in a chapter";
  // The save holds the room entered.
  State()["progress"]["std"]["common"]["currentroom"] = "changed";
  // Loading replaces the tree in memory, so the next check sees what was saved and not the
  // "changed" written above.
  ASSERT_TRUE(rt.profiles().LoadCurrent());
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_b");
}

TEST_F(CoreLevelLoadTest, MenuBackFromAChapterOpensTheMainMenuAndSavesNothing) {
  EnterChapter("level1");
  // The switch itself saves what the chapter held; nothing of the menu saves after it.
  rt.Call([&] { C().LevelSwitch("menu", std::string("game")); });
  // Taken after the switch, whose own save would otherwise be counted against the menu.
  const int saves = rt.profiles().save_count();
  rt.Advance(5);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_menu");
  EXPECT_EQ(C().Menu().is_fromgame, "game");
  EXPECT_FALSE(C().is_enabled_show_window) << "no start check runs when back from a chapter";
  EXPECT_EQ(rt.profiles().save_count(), saves) << "no room change of the menu saves";
  EXPECT_EQ(C().GetCurrentRoom(), "") << "the menu records no room";
  // The chapter's room survives the visit to the menu, so the story can resume there.
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_a");
}

TEST_F(CoreLevelLoadTest, ColdStartShowsTheIntroAndRunsTheStartChecksOnceAtTheMainMenu) {
  // SetUp only boots and adds a profile, so the intro is still on screen here.
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_intro");
  EXPECT_FALSE(C().is_enabled_show_window);
  rt.Advance(11);  // two logos, the intro video, its hand-over and the black screen
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_menu");
  EXPECT_TRUE(C().is_enabled_show_window);
  // Left in place, the wrapper would run the start checks again each time the main menu opens.
  EXPECT_EQ(rt.modules().HookOverride("rm_menu", "Open"), nullptr) << "the one-time wrapper is gone";
  EXPECT_EQ(State()["currentprogress"], "std") << "the menu's own Open ran";
  // The menu's scene data loads and every binding resolves.
  for (const auto& line : rt.trace().Lines()) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
}

TEST_F(CoreLevelLoadTest, WithoutASaveTheChapterStillLoadsAndFlagsAnswerNeutrally) {
  rt.profiles().Add("nosave");  // a profile that was never saved
  SkipLines();
  EnterChapter("level1");
  EXPECT_EQ(TraceSince("FATAL ERROR!!! Save doesn't exist!").size(), 1u);
  // With no saved room to resume at, the chapter falls back to its start room.
  EXPECT_EQ(C().GetCurrentRoom(), "rm_a");
  EXPECT_EQ(C().Prg_().current, "std");
  rt.Call([&] {
    // Setting a flag on a missing record must do nothing, and reading one must answer false; the
    // null record below shows that neither creates it.
    Cmn().SetEventDone("e1");
    Cmn().SetEventStart("e1");
  });
  EXPECT_FALSE(Cmn().IsEventDone("e1"));
  EXPECT_FALSE(Cmn().IsEventStart("e1"));
  EXPECT_EQ(C().ElementRecord("std", "e1"), nullptr) << "no record is made by a flag";
}

TEST_F(CoreLevelLoadTest, GetCurrentRoomTimingDuringAChange) {
  EnterChapter("level1");
  // Lets the change that opened the first room finish, so the next request begins from a settled
  // state.
  rt.Advance(1);
  rt.Call([&] { C().GotoRoom("rm_b"); });
  EXPECT_EQ(C().GetCurrentRoom(), "rm_b") << "the logical room changes at once";
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_a") << "the shown room changes when the screen is black";
  rt.Advance(0.5);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_b");
  // A change asked for in the first half of another records the room still shown.
  rt.Advance(1);
  rt.Call([&] { C().GotoRoom("rm_c"); });
  rt.Call([&] { C().GotoRoom("rm_a"); });
  // The logical room had already moved on to rm_c, but rm_c was not yet shown when rm_a was asked
  // for, so the previous room is rm_b.
  EXPECT_EQ(C().GetPrevRoom(), "rm_b");
}

TEST_F(CoreLevelLoadTest, SaveOfTheWrongShapeStillLoadsTheChapter) {
  // Text stands where the table of records belongs, so the load has to replace the whole branch
  // before it can write a record or the chapter name.
  State()["progress"]["std"] = "not a record";
  Save();
  EnterChapter("level1");
  EXPECT_EQ(C().GetCurrentRoom(), "rm_a");
  EXPECT_EQ(Std()["e1"], (rt::Value{{"done", 0}, {"start", 0}}));
  EXPECT_EQ(Std()["common"]["chapter"], "level1");
}

// A record that is not a table holds nothing the game can read: it starts afresh, and says so,
// wherever the records of a progress type are made sure of (a chapter's load, the menu's replays).
TEST_F(CoreLevelLoadTest, RecordsOfTheWrongTypeStartAfreshAndAreTraced) {
  // One sound record beside a number, an array and a string, so each wrong type is traced under
  // its own name and e1 shows that good data is left alone.
  const rt::Value wrong = {{"e1", {{"done", 1}, {"start", 1}}}, {"e2", 7}, {"e3", {1, 0}}, {"e4", "done"}};
  const Lines traced = {"'e2' of std is not a table (number); it starts afresh",
                        "'e3' of std is not a table (array); it starts afresh",
                        "'e4' of std is not a table (string); it starts afresh"};
  SaveRecords(wrong);
  SkipLines();
  EnterChapter("level1");
  EXPECT_EQ(TraceSince("[ common ] profile_state: record "), traced);
  for (const char* e : {"e2", "e3", "e4"}) EXPECT_EQ(Std()[e], (rt::Value{{"done", 0}, {"start", 0}})) << e;
  EXPECT_EQ(Std()["e1"]["done"], 1) << "a sound record is kept";

  rt::Value& secret = State()["progress"]["secret"];
  for (const auto& [e, rec] : wrong.items()) secret[e] = rec;
  // The second way in: records for the menu's replays are made by this call, without loading a
  // chapter, and must be repaired and traced alike.
  rt.Call([&] { rt.modules().Get<game::common_impl>("common_impl")->CreateMenuProgress("secret"); });
  Lines replay;
  // The loop copies each line because replace edits it; " std " is 5 characters long, and its
  // spaces keep the match to the whole word.
  for (std::string line : traced) replay.push_back(line.replace(line.find(" std "), 5, " secret "));
  EXPECT_EQ(TraceSince("[ common ] profile_state: record "), replay);
  EXPECT_EQ(secret["e3"], (rt::Value{{"done", 0}, {"start", 0}}));
}

TEST_F(CoreLevelLoadTest, ResumesInsideASavedMiniGame) {
  // Saves a room and no records, so the mini-game opens on the strength of the saved name alone.
  SaveRecords({}, "mg_x");
  EnterChapter("level1");
  EXPECT_EQ(game::GetCurrentRoom(rt), "mg_x");
}

}  // namespace
}  // namespace core_test

namespace core_test {
namespace {

// Covers the main menu as it is entered from a chapter, where the intro does not play.
class CoreMainMenuTest : public CoreFixture {};

TEST_F(CoreMainMenuTest, AWonStoryIsAnnouncedOncePerProfile) {
  Boot();
  NewProfileWithSave();
  Std()["common"]["gamewin"] = true;
  Save();
  // The "game" parameter marks a return from a chapter, which opens the main menu directly, so one
  // second is enough for the box to appear.
  EnterChapter("menu", "game");
  rt.Advance(1);
  // This mark in the profile is what keeps the announcement from coming back.
  EXPECT_EQ(State()["gamewin_dialog"], true);
  auto* box = C().dialog().As<game::dialog_common>("common");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->current, "bonus_level");
  // Saves the mark, so that the second visit finds it even if the tree is read from the save
  // again.
  Save();
  EnterChapter("menu", "game");
  rt.Advance(1);
  // The dialog object exists but has no current box, so the story's win was not announced again.
  EXPECT_EQ(C().dialog().As<game::dialog_common>("common")->current, std::nullopt);
}

}  // namespace
}  // namespace core_test
