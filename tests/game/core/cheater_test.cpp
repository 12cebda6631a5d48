// The developers' panel of cheater builds: its frame, the progress list with its step and
// execute-up-to, the room list, the console line with its keyboard and review mode, over the
// small test chapter.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/shared/cheater/cheater.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "tests/game/core/core_fixture.h"

namespace core_test {
namespace {

using Lines = std::vector<std::string>;
using game::cheater;

// Leaves each test in the menu with a saved profile. Tests enter the chapter themselves, which
// lets them change the chapter's progress list or the build's settings first.
class CheaterTest : public CoreFixture {
 protected:
  CheaterTest() : CoreFixture(/*cheater=*/true) {}
  void SetUp() override {
    CoreFixture::SetUp();
    Boot();
    NewProfileWithSave();
  }
  // Looked up at each call, since entering a chapter or resetting the cheater loads the panel
  // again. A reference kept across such a load would point at the old one.
  cheater& Panel() {
    auto* p = rt.modules().Get<cheater>("cheater");
    EXPECT_NE(p, nullptr);
    return *p;
  }
  // Sends the key that toggles the panel, so a second call hides it again. Call it once after each
  // EnterChapter, which leaves the panel hidden.
  void Show() { ASSERT_TRUE(rt.SendPlatform(rt::msg::kAltF1)); }
  // Lets no time pass after the click, so what a test reads next is the state right after the
  // press.
  rt::Delivery Click(const std::string& name) {
    rt::Delivery d = rt::Delivery::Missing;
    rt.Call([&] { d = rt.input().Click(name).result; });
    return d;
  }
  bool Shown(const std::string& name) { return rt.O(name).Visible(); }
  std::string Text(const std::string& name) { return rt.O(name).Text(); }
  // The element names the progress list shows now, in record order.
  Lines ListedProgress() {
    Lines out;
    // Row numbers run without gaps from 1, so the first missing one ends the walk.
    for (int n = 1; rt.scene().Exists("txt_cheater_progress_" + std::to_string(n)); ++n) {
      const std::string txt = "txt_cheater_progress_" + std::to_string(n);
      const std::string column = rt.O(txt).Parent();
      // Rows on columns that are paged out still exist in the scene, but their column no longer
      // hangs under the names' object. Checking the parents keeps just the columns of the page
      // shown.
      if (column.empty() || rt.O(column).Parent() != "cheater_progress_names") continue;
      out.push_back(Text(txt));
    }
    return out;
  }
  bool Done(const std::string& e) { return rt::ReadInt(rt::At(Std()[e], "done")) == 1; }
};

// The panel is shown again before the second EnterChapter, so finding it hidden afterwards proves
// that the load hides it, not an earlier toggle.
TEST_F(CheaterTest, PanelStartsHiddenAtEveryLoadAndAltF1ShowsAndHidesIt) {
  EnterChapter("level1");
  EXPECT_FALSE(Shown(cheater::kPanel));
  Show();
  EXPECT_TRUE(Shown(cheater::kPanel));
  EXPECT_TRUE(rt.O(cheater::kPanel).Input());
  Show();
  EXPECT_FALSE(Shown(cheater::kPanel));
  Show();
  EnterChapter("level1");
  EXPECT_FALSE(Shown(cheater::kPanel));
  EXPECT_FALSE(Panel().OnScreen());
  EXPECT_EQ(Text(cheater::kVersionLine), "ver: headless-1 / 1.0.0");
  EXPECT_EQ(Text(cheater::kRoomLine), "rm_a");
}

// An open list is marked on its button by taking the blue out of the colour, and opening another
// list gives it back. The close button takes input only while some list is open, so that it blocks
// nothing otherwise.
TEST_F(CheaterTest, OneListOpenAtATimeAndTheCloseButtonClosesIt) {
  EnterChapter("level1");
  Show();
  EXPECT_FALSE(rt.O(cheater::kClose).Input());
  EXPECT_EQ(Click("spr_cheater_progress_back"), rt::Delivery::Delivered);
  EXPECT_TRUE(Shown("cheater_progress_list"));
  EXPECT_DOUBLE_EQ(rt.O("spr_cheater_progress_back").GetColor().b, 0);
  EXPECT_EQ(Click("spr_cheater_room_back"), rt::Delivery::Delivered);
  EXPECT_FALSE(Shown("cheater_progress_list"));
  EXPECT_DOUBLE_EQ(rt.O("spr_cheater_progress_back").GetColor().b, 1);
  EXPECT_TRUE(Shown("cheater_room_list"));
  EXPECT_TRUE(rt.O(cheater::kClose).Input());
  EXPECT_EQ(Click(cheater::kClose), rt::Delivery::Delivered);
  EXPECT_FALSE(Shown("cheater_room_list"));
  EXPECT_FALSE(rt.O(cheater::kClose).Input());
}

// The progress and room parts need a chapter, and the fixture stops in the menu, so the first half
// looks at the panel before any chapter is entered.
TEST_F(CheaterTest, InTheMenuOnlyTheConsoleButtonShows) {
  ASSERT_NE(rt.modules().Get<cheater>("cheater"), nullptr) << "the menu's start loads the panel";
  EXPECT_FALSE(Shown("cheater_progress"));
  EXPECT_FALSE(Shown("cheater_room"));
  EXPECT_TRUE(Shown("cheater_execute"));
  EnterChapter("level1");
  EXPECT_TRUE(Shown("cheater_progress"));
  EXPECT_TRUE(Shown("cheater_room"));
}

// One height h sets both the size of the buttons and the places of the parts around them. With h
// at 30 the clear button stands at -40, the buttons at 20 and the execute list at 40; with h at 10
// they stand at -20, 0 and 20.
TEST_F(CheaterTest, HeightModeSwitchesBetweenTheTwoRows) {
  EnterChapter("level1");
  Show();
  struct Case {
    std::string mode;
    double h;
  };
  for (const Case& c : {Case{"wide", 30}, Case{"custom", 10}}) {
    ASSERT_EQ(Click("spr_cheater_mode_back"), rt::Delivery::Delivered);
    EXPECT_EQ(Panel().HeightMode(), c.mode);
    EXPECT_DOUBLE_EQ(rt.O("spr_cheater_room_back").Scale().y, c.h);
    EXPECT_DOUBLE_EQ(rt.O("cheater_progress_back").Y(), c.h);
    EXPECT_DOUBLE_EQ(rt.O("cheater_console_clear").Y(), -c.h - 10);
    EXPECT_DOUBLE_EQ(rt.O("cheater_buttons").Y(), c.h - 10);
    EXPECT_DOUBLE_EQ(rt.O("cheater_execute_list").Y(), c.h + 10);
  }
}

// Switching off silences every channel but remembers each one's own volume, so 0.3 and 0.5 come
// back as they were, and the untouched "env" returns to 1.
TEST_F(CheaterTest, SoundSwitchGivesBackTheVolumesItFound) {
  EnterChapter("level1");
  rt.sound().SetVolume("sfx", 0.3);
  rt.sound().SetVolume("voice", 0.5);
  EXPECT_TRUE(Panel().SoundOn());
  Show();
  Click("spr_cheater_sound_back");
  for (const char* ch : cheater::kSoundChannels) EXPECT_DOUBLE_EQ(rt.sound().Volume(ch), 0) << ch;
  Click("spr_cheater_sound_back");
  EXPECT_DOUBLE_EQ(rt.sound().Volume("sfx"), 0.3);
  EXPECT_DOUBLE_EQ(rt.sound().Volume("voice"), 0.5);
  EXPECT_DOUBLE_EQ(rt.sound().Volume("env"), 1);

  // A panel that loads with every channel silent starts off: its first press turns them up.
  for (const char* ch : cheater::kSoundChannels) rt.sound().SetVolume(ch, 0);
  // The panel works out its switch from the volumes when it loads, so the channels have to be
  // silent before this. With no earlier volumes to give back, the next press sets each to 0.7.
  EnterChapter("level1");
  EXPECT_FALSE(Panel().SoundOn());
  Show();
  Click("spr_cheater_sound_back");
  for (const char* ch : cheater::kSoundChannels) EXPECT_DOUBLE_EQ(rt.sound().Volume(ch), 0.7) << ch;
}

// The first name is given at 0 s and the second at 0.3 s. At 0.7 s the label is still empty and at
// 1.0 s it shows zz_two, so the later name starts the wait again and the earlier one is never
// shown.
TEST_F(CheaterTest, CloseUpLabelShowsTheLaterOfTwoQuickNamesAndARoomSwitchEmptiesIt) {
  EnterChapter("level1");
  rt.Call([&] { Panel().StartUpdateSubroom("zz_one"); });
  rt.Advance(0.3);
  rt.Call([&] { Panel().StartUpdateSubroom("zz_two"); });
  rt.Advance(0.4);
  EXPECT_EQ(Text(cheater::kSubroomLine), "");
  rt.Advance(0.3);
  EXPECT_EQ(Text(cheater::kSubroomLine), "zz_two");
  // Both labels are read with no time passed: the room line changes and the close-up line empties
  // as the switch starts, not when it ends.
  rt.Call([&] { C().GotoRoom("rm_b"); });
  EXPECT_EQ(Text(cheater::kSubroomLine), "");
  EXPECT_EQ(Text(cheater::kRoomLine), "rm_b");
}

// Executing up to a row marks the open elements from the first one to that row, leaves the done
// ones between them alone and runs each marked one once in the current room.
TEST_F(CheaterTest, ExecuteUpToMarksTheOpenElementsOnceAndClosesTheList) {
  setup.progress = {"e1", "e2", "e3", "e4", "e5"};
  EnterChapter("level1");
  rt.Call([&] {
    Cmn().SetEventDone("e1");
    Cmn().SetEventDone("e3");
  });
  // Started but not done, the state that must still be listed and still be executed.
  Std()["e4"]["start"] = 1;
  Show();
  Click("spr_cheater_progress_back");
  // Done ones are hidden: a started element counts as open.
  EXPECT_EQ(ListedProgress(), (Lines{"e2", "e4", "e5"}));
  SkipLines();
  // Rows are numbered by their place in the list shown, so with e1 and e3 hidden row 2 is e4, not
  // e2. e5 lies after it and stays open.
  EXPECT_EQ(Click("spr_cheater_progress_2"), rt::Delivery::Delivered);
  EXPECT_TRUE(Done("e2"));
  EXPECT_TRUE(Done("e4"));
  EXPECT_FALSE(Done("e5"));
  // Marking e4 done leaves its earlier start as it was.
  EXPECT_EQ(rt::ReadInt(rt::At(Std()["e4"], "start")), 1);
  EXPECT_EQ(TraceSince("run "), (Lines{"e2 @rm_a", "e4 @rm_a"}));
  EXPECT_FALSE(Shown("cheater_progress_list"));
  // The flag is up only while elements are being executed; it has to be down again once the list
  // has closed.
  EXPECT_FALSE(Panel().is_progress_executing_now);

  // Done ones shown: a press on one before the first open element marks nothing.
  Click("spr_cheater_progress_check_back");
  EXPECT_EQ(Text(cheater::kShowDoneLabel), "hide done");
  Click("spr_cheater_progress_back");
  EXPECT_EQ(ListedProgress(), (Lines{"e1", "e2", "e3", "e4", "e5"}));
  // With done elements shown, a row's blue tells them apart: 0.8 for done, 1 for open.
  EXPECT_DOUBLE_EQ(rt.O("spr_cheater_progress_1").GetColor().b, 0.8);
  EXPECT_DOUBLE_EQ(rt.O("spr_cheater_progress_5").GetColor().b, 1);
  // Row 3 is now e3 itself. The only open element, e5, comes after it, so nothing lies in the
  // range to execute.
  Click("spr_cheater_progress_3");
  EXPECT_FALSE(Done("e5"));
  // Reading the trace also moves its mark on, so this sees nothing of the runs already checked
  // above.
  EXPECT_EQ(TraceSince("run "), Lines{});
  // Hidden again, the list keeps no records left over from the longer one.
  Click("spr_cheater_progress_check_back");
  Click("spr_cheater_progress_back");
  // Rows 2 to 5 left from the longer list would be picked up here, since the walk goes on until a
  // number is missing.
  EXPECT_EQ(ListedProgress(), (Lines{"e5"}));
}

// The step marks e1 and runs the queue in rm_a. The jump to rm_b runs it again there, which is how
// work that belongs to another room gets done on arrival.
TEST_F(CheaterTest, StepsQueuedForAnotherRoomRunWhenTheRoomListJumpsThere) {
  EnterChapter("level1");
  SkipLines();
  rt.Call([&] { Panel().Step(); });
  EXPECT_TRUE(Done("e1"));
  EXPECT_EQ(TraceSince("run "), (Lines{"e1 @rm_a"}));
  Show();
  Click("spr_cheater_room_back");
  EXPECT_EQ(Text("txt_cheater_room_1"), "rm_a");
  EXPECT_EQ(Text("txt_cheater_room_4"), "mg_x");
  // Colours by kind: rooms green and blue 0.95, mini-games green 0.95.
  EXPECT_DOUBLE_EQ(rt.O("spr_cheater_room_1").GetColor().g, 0.95);
  EXPECT_DOUBLE_EQ(rt.O("spr_cheater_room_1").GetColor().b, 0.95);
  EXPECT_DOUBLE_EQ(rt.O("spr_cheater_room_4").GetColor().b, 1);
  // All the rooms fit on one page, so there is nothing to page to.
  EXPECT_FALSE(Shown("obj_cheater_room_arrow_right"));
  EXPECT_EQ(Click("spr_cheater_room_2"), rt::Delivery::Delivered);
  // The queue runs and the room line changes within the click itself. The room change still needs
  // time, so the current room is checked 1.5 s later.
  EXPECT_EQ(TraceSince("run "), (Lines{"e1 @rm_b"}));
  EXPECT_EQ(Text(cheater::kRoomLine), "rm_b");
  EXPECT_FALSE(Shown("cheater_room_list"));
  rt.Advance(1.5);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_b");
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_b");
}

// A jump is a journey: asked while a room change runs, in either half, it is refused, and the
// change ends in its own room without the jump's room opened after it.
TEST_F(CheaterTest, TheRoomListJumpsNowhereWhileTheRoomChanges) {
  EnterChapter("level1");
  rt.Settle(5);
  Show();
  std::string from = "rm_a";
  // Each time is measured from the start of the change and falls in a different half of it. The
  // passes go from rm_a to rm_b and back, so rm_c is never the room being entered.
  for (const double at : {0.05, 0.55}) {
    SCOPED_TRACE(at);
    const std::string to = from == "rm_a" ? "rm_b" : "rm_a";
    Click("spr_cheater_room_back");
    // Opened before the change begins, so that the row can be pressed while it runs.
    ASSERT_TRUE(Shown("cheater_room_list"));
    rt.Call([&] { C().GotoRoom(to); });
    rt.Advance(at);
    ASSERT_TRUE(game::RoomChanging(rt));
    SkipLines();
    EXPECT_EQ(Click("spr_cheater_room_3"), rt::Delivery::Delivered);
    // The list closes on the press even though the jump is refused, so closing says nothing about
    // whether a jump was made.
    EXPECT_FALSE(Shown("cheater_room_list"));
    rt.Settle(5);
    EXPECT_EQ(game::GetCurrentRoom(rt), to);
    EXPECT_EQ(C().GetCurrentRoom(), to) << "the refused jump records no room";
    EXPECT_EQ(TraceSince("hook rm_c"), Lines{});
    EXPECT_TRUE(rt.trace().Contains("[ cheater ] no jump to rm_c while the room changes"));
    from = to;
  }
}

// Of 300 elements 60 are done, which leaves 240 rows. A column holds 35 and a page shows five
// columns, so the first page has 175.
TEST_F(CheaterTest, PagingWithDoneHiddenListsEveryOpenElementOnce) {
  setup.progress.clear();
  for (int i = 1; i <= 300; ++i) setup.progress.push_back("p" + std::to_string(i));
  EnterChapter("level1");
  // Done ones at the front and further down the list.
  rt.Call([&] {
    for (int i = 1; i <= 40; ++i) Cmn().SetEventDone("p" + std::to_string(i));
    for (int i = 100; i <= 119; ++i) Cmn().SetEventDone("p" + std::to_string(i));
  });
  Show();
  Click("spr_cheater_progress_back");
  Lines page = ListedProgress();
  ASSERT_EQ(page.size(), 175u);
  // The first forty are done, so the list opens with p41.
  EXPECT_EQ(page.front(), "p41");
  EXPECT_TRUE(Shown("obj_cheater_progress_arrow_right"));
  EXPECT_FALSE(Shown("obj_cheater_progress_arrow_left"));
  // Each page shows its five columns; a move right shifts by one column.
  std::set<std::string> seen;
  // 240 rows fill seven columns, the last only in part (6 * 35 = 210). With five shown at once,
  // the view can move right twice.
  int shift = 0;
  while (true) {
    // The first row of the page at this shift: 1, then 36, then 71.
    const std::string first = Text("txt_cheater_progress_" + std::to_string(35 * shift + 1));
    seen.insert(first);
    if (!Shown("obj_cheater_progress_arrow_right")) break;
    ASSERT_EQ(Click("obj_cheater_progress_arrow_right"), rt::Delivery::Delivered);
    ++shift;
    // Paging slides the names by one column's width of 160 px for each shift.
    EXPECT_DOUBLE_EQ(rt.O("cheater_progress_names").X(), -160.0 * shift);
  }
  // 240 open elements: the last page starts at the fourth column's worth.
  EXPECT_EQ(shift, 2);
  page = ListedProgress();
  std::vector<std::string> all;
  for (int n = 1; n <= 240; ++n) all.push_back(Text("txt_cheater_progress_" + std::to_string(n)));
  // Index 35 is the 36th open element, the first of the second column: 41 + 35 = 76. p41 to p99
  // fill indexes 0 to 58, so the next open one, p120, must stand at 59.
  EXPECT_EQ(all[35], "p76");
  EXPECT_EQ(all[59], "p120") << "the elements after the done ones further down are not skipped";
  EXPECT_EQ(all.back(), "p300");
  // A set drops repeats, so a size of 240 shows that no element was listed twice; together with
  // the ends checked above, none is left out.
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 240u);
  EXPECT_EQ(page.back(), "p300");
  // Back to the start.
  Click("obj_cheater_progress_arrow_left");
  Click("obj_cheater_progress_arrow_left");
  // Two moves right need two moves left; the left arrow then goes away, as there is no column
  // before the first.
  EXPECT_EQ(Panel().Shift("progress"), 0);
  EXPECT_DOUBLE_EQ(rt.O("cheater_progress_names").X(), 0);
  EXPECT_FALSE(Shown("obj_cheater_progress_arrow_left"));
}

TEST_F(CheaterTest, MenuStepOnAnElementWithoutRecordDoesNothingAndTracesIt) {
  // Safe to keep for the whole test, since it stays in the menu and nothing loads the panel again.
  auto& panel = Panel();
  // Gives the menu a progress list whose one name has no record in the save. The step must not
  // create one, which comparing the whole state before and after shows.
  rt.Call([&] { C().Game_().progress_names = {"rep_scene"}; });
  const rt::Value before = State();
  SkipLines();
  // The key still counts as heard: the panel takes it, finds no record and only traces that.
  EXPECT_TRUE(rt.SendPlatform(rt::msg::kPanelKey, {{"key", cheater::kStepKey}}));
  EXPECT_EQ(State(), before);
  EXPECT_EQ(TraceSince("[ cheater ] "), (Lines{"no progress record for rep_scene; nothing done"}));
  // The same range asked for directly, without the step key. The executing flag must not stay up
  // when there was nothing to do.
  rt.Call([&] { panel.ProgressExecute(1, 1); });
  EXPECT_EQ(State(), before);
  EXPECT_FALSE(panel.is_progress_executing_now);
}

// e1 is the first open element, the one a step would mark, so it is what would change if one of
// these keys were taken for a step.
TEST_F(CheaterTest, ReviewKeysAreHeardAndLeaveTheProgressAlone) {
  EnterChapter("level1");
  for (int key : {19, 123, 107, 187, 109, 189}) {
    EXPECT_TRUE(rt.SendPlatform(rt::msg::kPanelKey, {{"key", key}}));
    EXPECT_FALSE(Done("e1")) << key;
  }
}

// ---- Console line and keyboard --------------------------------------------------------------

class CheaterConsoleTest : public CheaterTest {
 protected:
  std::string Line() { return Text(cheater::kConsoleLine); }
  // Rows and places count from 1. The tests below use (1, 11) for backspace, (3, 1) for shift, (3,
  // 9) for enter, (4, 1) for the layout switch and (4, 3) for space.
  void Key(int row, int place) { ASSERT_EQ(Click(cheater::KeyBackName(row, place)), rt::Delivery::Delivered); }
  std::string Label(int row, int place) { return Text(cheater::KeyLabelName(row, place)); }
  // Starts from a hidden panel and a hidden keyboard, because the panel key and the keyboard
  // button both toggle.
  void OpenKeyboard() {
    Show();
    Click("spr_cheater_execute_back");
    Click(cheater::kKeyboardButton);
    ASSERT_TRUE(Shown(cheater::kKeyboard));
  }
};

TEST_F(CheaterConsoleTest, AnEnteredLineIsWrittenDownAndNeverRun) {
  // Only a build that is both cheater and editor writes the line; nothing else happens either way.
  for (bool editor : {true, false}) {
    // Set before the chapter is entered, so the panel that loads with it already finds the
    // setting.
    rt.config().editor = editor;
    EnterChapter("level1");
    Show();
    Click("spr_cheater_execute_back");
    // The line has no press handler of its own; a click on it only gives it the focus, and the
    // typing below needs that.
    ASSERT_EQ(Click(cheater::kConsoleLine), rt::Delivery::NoHandler);
    ASSERT_EQ(rt.input().Focused(), cheater::kConsoleLine);
    // Running this would be hard to miss: it would change the room and end the process.
    const std::string code = "cmn.GotoRoom('rm_b'); os.exit()";
    rt.Call([&] { rt.input().Type(code); });
    // Taken after the typing, so the comparison covers just the enter key and the 2 s after it,
    // long enough for a room change to show.
    const rt::Value before = State();
    SkipLines();
    rt.Call([&] { rt.input().EnterKey(); });
    rt.Advance(2);
    EXPECT_EQ(TraceSince("[ cmn.UNKNOWN ] || Code executed: "), editor ? Lines{code} : Lines{}) << editor;
    EXPECT_EQ(Line(), code) << "entering keeps the line";
    EXPECT_EQ(game::GetCurrentRoom(rt), "rm_a");
    EXPECT_EQ(State(), before);
    Click("spr_cheater_console_clear");
    EXPECT_EQ(Line(), "");
  }
}

// Shift holds for one typed character: the first "a" comes out as a capital and the second does
// not. Pressing it twice switches it off again without typing.
TEST_F(CheaterConsoleTest, KeyboardTypesWithItsLayoutsAndOneShotShift) {
  EnterChapter("level1");
  OpenKeyboard();
  Key(1, 11);  // backspace on an empty line
  EXPECT_EQ(Line(), "");
  Key(3, 1);  // shift, then "a": one capital
  EXPECT_EQ(Label(2, 1), "A");
  Key(2, 1);
  Key(2, 1);
  EXPECT_EQ(Line(), "Aa");
  Key(3, 1);
  Key(3, 1);  // shift twice: lower case again, nothing typed
  EXPECT_EQ(Label(2, 1), "a");
  EXPECT_EQ(Line(), "Aa");
  Key(4, 3);  // space
  Key(4, 1);  // to digits: the switch key names the letters
  EXPECT_EQ(Label(4, 1), "abc");
  EXPECT_EQ(Label(1, 1), "1");
  Key(3, 1);  // digits with shift: only the backslash and the apostrophe change
  EXPECT_EQ(Label(2, 2), "\\");
  EXPECT_EQ(Label(2, 9), "'");
  EXPECT_EQ(Label(2, 1), "#");
  EXPECT_EQ(Label(1, 3), "3");
  // With shift on, this key types an apostrophe and uses shift up; the same key then types a
  // double quote. The backspace below takes just the quote away.
  Key(2, 9);
  Key(2, 9);
  EXPECT_EQ(Line(), "Aa '\"");
  Key(1, 11);
  EXPECT_EQ(Line(), "Aa '");
  // Hidden and shown again: letters, while the switch key still names them.
  Click(cheater::kKeyboardButton);
  EXPECT_FALSE(Shown(cheater::kKeyboard));
  Click(cheater::kKeyboardButton);
  EXPECT_EQ(Label(1, 1), "q");
  EXPECT_EQ(Label(4, 1), "abc");
  EXPECT_EQ(Panel().Layout(), "abc");
  // The enter key enters the line and hides the keyboard.
  Key(3, 9);
  // Entering from the keyboard hides it but, as with the enter key above, leaves the text in the
  // line.
  EXPECT_FALSE(Shown(cheater::kKeyboard));
  EXPECT_EQ(Line(), "Aa '");
}

// ---- Review mode ----------------------------------------------------------------------------

class CheaterReviewTest : public CheaterTest {
 protected:
  // The panel itself stays hidden in these tests. Review mode is reached by panel keys alone, and
  // they are heard whether the panel is shown or not.
  void SetUp() override {
    CheaterTest::SetUp();
    EnterChapter("level1");
  }
  void PanelKey(int key) { ASSERT_TRUE(rt.SendPlatform(rt::msg::kPanelKey, {{"key", key}})); }
  // A press on the field where the pointer stands.
  rt::Delivery PressAt(double x, double y) {
    rt.input().SetPointer({x, y});
    rt::Delivery d = rt::Delivery::Missing;
    rt.Call([&] { d = rt.input().PressHere().result; });
    return d;
  }
  // Typing goes to the remark that is open for editing; the enter key then finishes it. With an
  // empty text this takes the mark away.
  void Remark(const std::string& text) {
    rt.Call([&] { rt.input().Type(text); });
    rt.Call([&] { rt.input().EnterKey(); });
  }
  bool Exists(const std::string& name) { return rt.scene().Exists(name); }
  bool LevelActive() { return rt.O(rt::Scene::kLevel).Active(); }
};

TEST_F(CheaterReviewTest, MarksTakeTheirRemarkAndTheScreenshotEndsReviewMode) {
  // The same key starts review mode and, pressed again, asks for the screenshot that ends it.
  // While it is on, the level is inactive and gets no input.
  PanelKey(cheater::kPauseKey);
  ASSERT_TRUE(Panel().ReviewModeOn());
  EXPECT_FALSE(LevelActive());
  EXPECT_EQ(rt.O(cheater::kReviewField).Parent(), rt::Scene::kScreen);
  EXPECT_EQ(rt.O(cheater::kReviewLabel).Parent(), cheater::kReviewField);

  // Right of the middle the box goes to the mark's left, else to its right.
  struct Case {
    double x, y;
    double back_x;
  };
  int n = 0;
  // The box stands 186 px from its mark: 700 - 186 = 514 to the left, 512 + 186 = 698 to the
  // right. An x of exactly 512 still counts as not right of the middle.
  for (const Case& c : {Case{700, 300, 514}, Case{512, 500, 698}}) {
    ++n;
    ASSERT_EQ(PressAt(c.x, c.y), rt::Delivery::Delivered);
    const std::string mark = "spr_cheater_review_field_mark_" + std::to_string(n);
    EXPECT_EQ(rt.O(mark).Pos(), (rt::Vec2{c.x, c.y}));
    EXPECT_DOUBLE_EQ(rt.O("spr_cheater_review_field_back_" + std::to_string(n)).X(), c.back_x);
    EXPECT_FALSE(rt.O(mark).Input()) << "a mark takes input once its remark is done";
    EXPECT_TRUE(Panel().ReviewTextEditing());
    // While a remark is typed, the field places nothing.
    PressAt(100, 100);
    // The press at (100, 100) must not have added a mark: the count is still that of the marks
    // placed on purpose.
    EXPECT_EQ(Panel().ReviewMarkCount(), n);
    Remark("fix " + std::to_string(n));
    EXPECT_FALSE(Exists("ted_cheater_review_field_text_" + std::to_string(n)));
    EXPECT_EQ(Text("txt_cheater_review_field_text_" + std::to_string(n)), "fix " + std::to_string(n));
    EXPECT_TRUE(rt.O(mark).Input());
  }
  // The band runs from the right edge of mark 2 to the left edge of its box, 18 px wide.
  const std::vector<rt::Vec2> pts = rt.O("grd_cheater_review_field_link_2").GridPoints();
  // Mark 2 stands at (512, 500) and its box at x 698. The band starts 32 px right of the mark's x
  // and ends 150 px left of the box's, so it is 4 px long, and it reaches 9 px above and below y
  // 500. The first two points are its upper corners' places, the last two lie on the lower edge.
  ASSERT_EQ(pts.size(), 4u);
  EXPECT_NEAR(pts[0].x, 544, 0.01);
  EXPECT_NEAR(pts[0].y, 491, 0.01);
  EXPECT_NEAR(pts[2].y, 509, 0.01);
  EXPECT_NEAR(pts[1].x, 548, 0.01);
  EXPECT_NEAR(pts[3].y, 509, 0.01);

  // An empty remark takes its mark away; the number is not used again.
  PressAt(200, 600);
  Remark("");
  // Mark and link go together. The next mark gets number 4, not 3.
  EXPECT_FALSE(Exists("spr_cheater_review_field_mark_3"));
  EXPECT_FALSE(Exists("grd_cheater_review_field_link_3"));

  // The second press finishes the remark being typed before it asks for the screenshot.
  PressAt(300, 500);
  rt.Call([&] { rt.input().Type("half"); });
  PanelKey(cheater::kF12Key);
  EXPECT_EQ(Text("txt_cheater_review_field_text_4"), "half");
  EXPECT_EQ(rt.screenshots().requested, 1);
  EXPECT_TRUE(Panel().ReviewModeOn()) << "on until the platform has saved it";
  // Gives the platform time to report the saved screenshot; that message is what ends review mode.
  rt.Advance(0.1);
  EXPECT_FALSE(Panel().ReviewModeOn());
  EXPECT_FALSE(Exists(cheater::kReviewField));
  EXPECT_FALSE(Exists("spr_cheater_review_field_mark_1"));
  EXPECT_TRUE(Exists(cheater::kReviewLabel)) << "kept for the next use";
  EXPECT_TRUE(LevelActive());

  PanelKey(cheater::kPauseKey);
  PressAt(100, 100);
  // Numbering goes on across reviews: 1 to 4 were used in the last one, so the first mark of this
  // one is 5.
  EXPECT_TRUE(Exists("spr_cheater_review_field_mark_5"));
}

// The size keys act on the mark being dragged and on nothing else. Dragging hides the pointer, and
// letting go brings it back.
TEST_F(CheaterReviewTest, OnlyTheDraggedMarkResizesAndQAndSRestWhileReviewing) {
  PanelKey(cheater::kPauseKey);
  PressAt(200, 200);
  // The box's back grows with the remark's lines while it is typed.
  const std::string back = "spr_cheater_review_field_back_1";
  rt.Call([&] { rt.input().Type("a"); });
  // The box is measured again as time passes, not on each character, so a moment has to go by
  // before its height is read.
  rt.Advance(0.05);
  const double one_line = rt.O(back).Scale().y;
  EXPECT_GT(one_line, 0);
  // Long enough to wrap onto several lines, which should more than double the height.
  rt.Call([&] { rt.input().Type(std::string(120, 'w')); });
  rt.Advance(0.05);
  EXPECT_GT(rt.O(back).Scale().y, 2 * one_line);
  rt.Call([&] { rt.input().EnterKey(); });
  const std::string mark = "spr_cheater_review_field_mark_1";
  PanelKey(cheater::kPlusKey);
  // The mark is there but not held, so the key leaves its scale at 1.
  EXPECT_DOUBLE_EQ(rt.O(mark).Scale().x, 1) << "no mark held";
  rt.Call([&] { rt.input().DragStart(mark); });
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_NULL);
  for (int key : {cheater::kPlusKey, cheater::kPadPlusKey}) PanelKey(key);
  // Two presses of 0.1 each; the main plus key and the one on the pad do the same, on both axes.
  EXPECT_NEAR(rt.O(mark).Scale().y, 1.2, 1e-9);
  // The loop alternates between the two minus keys. Thirteen steps of 0.1 down from 1.2 give -0.1,
  // past zero.
  for (int i = 0; i < 13; ++i) PanelKey(i % 2 ? cheater::kMinusKey : cheater::kPadMinusKey);
  EXPECT_NEAR(rt.O(mark).Scale().x, -0.1, 1e-9) << "no bound";
  rt.Call([&] { rt.input().MoveTo({400, 250}); });
  // A held mark follows the pointer and takes its position exactly.
  EXPECT_EQ(rt.O(mark).Pos(), (rt::Vec2{400, 250}));
  rt.Call([&] { rt.input().ReleaseHere(); });
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_DEFAULT);
  EXPECT_FALSE(Panel().ReviewMarkDragged());

  const rt::Value before = State();
  // The step key would mark e1 outside review mode; during it the progress must not move.
  PanelKey(cheater::kStepKey);
  EXPECT_EQ(State(), before);
  EXPECT_FALSE(Done("e1"));
}

TEST_F(CheaterReviewTest, WithoutTheSavedMessageReviewModeEndsAfterTheWait) {
  // Keeps the platform's answer back, so only the wait can end review mode.
  rt.screenshots().hold = true;
  PanelKey(cheater::kPauseKey);
  PressAt(200, 200);
  Remark("held");
  // Left held on purpose: the review ends in the middle of a drag, and the pointer hidden by it
  // has to come back.
  rt.Call([&] { rt.input().DragStart("spr_cheater_review_field_mark_1"); });
  PanelKey(cheater::kPauseKey);
  EXPECT_EQ(rt.screenshots().held, 1);
  // Stops 0.1 s short of the wait; the 0.2 s below go 0.1 s past it, which pins the end to that
  // moment.
  rt.Advance(cheater::kScreenshotWait - 0.1);
  EXPECT_TRUE(Panel().ReviewModeOn());
  SkipLines();
  rt.Advance(0.2);
  EXPECT_FALSE(Panel().ReviewModeOn());
  EXPECT_TRUE(LevelActive());
  EXPECT_FALSE(Exists(cheater::kReviewField));
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_DEFAULT) << "the held mark's hidden pointer comes back";
  EXPECT_EQ(TraceSince("[ cheater ] "), (Lines{"review mode ends: no screenshot saved within 3 s"}));
  // The late answer finds review mode over and starts nothing.
  PanelKey(cheater::kPauseKey);
  // One answer was held, the one asked for by the review that has already ended. A new review has
  // been started before it arrives.
  EXPECT_EQ(rt.AnswerScreenshots(), 1);
  EXPECT_TRUE(Panel().ReviewModeOn()) << "the late answer does not end the new review";
}

TEST_F(CheaterReviewTest, APanelReloadedDuringReviewModeEndsItAndAnEndedReviewWaitsForNothing) {
  PanelKey(cheater::kPauseKey);
  PressAt(200, 200);
  Remark("reload");
  SkipLines();
  // Loads the panel again in the middle of the review. The old panel has to clean up on its way
  // out: give the level back its input and take the field away, since the new one knows nothing of
  // them.
  rt.Call([&] { C().CheaterReset(); });
  EXPECT_EQ(TraceSince("[ cheater ] "), (Lines{"review mode ends: the panel is unloaded"}));
  EXPECT_TRUE(LevelActive());
  EXPECT_FALSE(Exists(cheater::kReviewField));
  EXPECT_FALSE(Panel().ReviewModeOn());

  // Two requests before the answer: one release, one subscription.
  PanelKey(cheater::kPauseKey);
  // The first press starts the review; this one and the next both ask for a screenshot before
  // either is answered.
  PanelKey(cheater::kPauseKey);
  PanelKey(cheater::kPauseKey);
  EXPECT_EQ(rt.screenshots().requested, 2);
  // Asking twice must not subscribe twice, or the saved message would end the review once for each
  // subscription.
  EXPECT_EQ(rt.bus().SubscriberCount(rt::msg::kScreenshotSaved), 1u);
  rt.Advance(0.1);
  EXPECT_FALSE(Panel().ReviewModeOn());
  // The first answer ends the review and drops the subscription, so the second screenshot is saved
  // with nobody waiting for it.
  EXPECT_EQ(rt.bus().SubscriberCount(rt::msg::kScreenshotSaved), 0u);
  EXPECT_EQ(rt.screenshots().saved.size(), 2u);

  // A level switch while marks stand leaves none of them and a level that takes input.
  PanelKey(cheater::kPauseKey);
  PressAt(200, 200);
  // Entering the chapter loads the level and the panel again while a mark still stands and its
  // remark is still open.
  EnterChapter("level1");
  EXPECT_TRUE(LevelActive());
  EXPECT_FALSE(Exists(cheater::kReviewField));
  EXPECT_FALSE(Exists("spr_cheater_review_field_mark_1"));
  EXPECT_FALSE(Panel().ReviewModeOn());
}

}  // namespace
}  // namespace core_test
