// The developers' panel of cheater builds: its frame, the progress list with its step and
// execute-up-to, and the room list, over the small test chapter.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/shared/cheater/cheater.h"
#include "game/shared/hubs.h"
#include "tests/game/core/core_fixture.h"

namespace core_test {
namespace {

using Lines = std::vector<std::string>;
using game::cheater;

class CheaterTest : public CoreFixture {
 protected:
  CheaterTest() : CoreFixture(/*cheater=*/true) {}
  void SetUp() override {
    CoreFixture::SetUp();
    Boot();
    NewProfileWithSave();
  }
  cheater& Panel() {
    auto* p = rt.modules().Get<cheater>("cheater");
    EXPECT_NE(p, nullptr);
    return *p;
  }
  void Show() { ASSERT_TRUE(rt.SendPlatform(rt::msg::kAltF1)); }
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
    for (int n = 1; rt.scene().Exists("txt_cheater_progress_" + std::to_string(n)); ++n) {
      const std::string txt = "txt_cheater_progress_" + std::to_string(n);
      const std::string column = rt.O(txt).Parent();
      if (column.empty() || rt.O(column).Parent() != "cheater_progress_names") continue;
      out.push_back(Text(txt));
    }
    return out;
  }
  bool Done(const std::string& e) { return rt::ReadInt(rt::At(Std()[e], "done")) == 1; }
};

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

TEST_F(CheaterTest, InTheMenuOnlyTheConsoleButtonShows) {
  ASSERT_NE(rt.modules().Get<cheater>("cheater"), nullptr) << "the menu's start loads the panel";
  EXPECT_FALSE(Shown("cheater_progress"));
  EXPECT_FALSE(Shown("cheater_room"));
  EXPECT_TRUE(Shown("cheater_execute"));
  EnterChapter("level1");
  EXPECT_TRUE(Shown("cheater_progress"));
  EXPECT_TRUE(Shown("cheater_room"));
}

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
  EnterChapter("level1");
  EXPECT_FALSE(Panel().SoundOn());
  Show();
  Click("spr_cheater_sound_back");
  for (const char* ch : cheater::kSoundChannels) EXPECT_DOUBLE_EQ(rt.sound().Volume(ch), 0.7) << ch;
}

TEST_F(CheaterTest, CloseUpLabelShowsTheLaterOfTwoQuickNamesAndARoomSwitchEmptiesIt) {
  EnterChapter("level1");
  rt.Call([&] { Panel().StartUpdateSubroom("zz_one"); });
  rt.Advance(0.3);
  rt.Call([&] { Panel().StartUpdateSubroom("zz_two"); });
  rt.Advance(0.4);
  EXPECT_EQ(Text(cheater::kSubroomLine), "");
  rt.Advance(0.3);
  EXPECT_EQ(Text(cheater::kSubroomLine), "zz_two");
  rt.Call([&] { C().GotoRoom("rm_b"); });
  EXPECT_EQ(Text(cheater::kSubroomLine), "");
  EXPECT_EQ(Text(cheater::kRoomLine), "rm_b");
}

TEST_F(CheaterTest, ExecuteUpToMarksTheOpenElementsOnceAndClosesTheList) {
  setup.progress = {"e1", "e2", "e3", "e4", "e5"};
  EnterChapter("level1");
  rt.Call([&] {
    Cmn().SetEventDone("e1");
    Cmn().SetEventDone("e3");
  });
  Std()["e4"]["start"] = 1;
  Show();
  Click("spr_cheater_progress_back");
  // Done ones are hidden: a started element counts as open.
  EXPECT_EQ(ListedProgress(), (Lines{"e2", "e4", "e5"}));
  SkipLines();
  EXPECT_EQ(Click("spr_cheater_progress_2"), rt::Delivery::Delivered);
  EXPECT_TRUE(Done("e2"));
  EXPECT_TRUE(Done("e4"));
  EXPECT_FALSE(Done("e5"));
  EXPECT_EQ(rt::ReadInt(rt::At(Std()["e4"], "start")), 1);
  EXPECT_EQ(TraceSince("run "), (Lines{"e2 @rm_a", "e4 @rm_a"}));
  EXPECT_FALSE(Shown("cheater_progress_list"));
  EXPECT_FALSE(Panel().is_progress_executing_now);

  // Done ones shown: a press on one before the first open element marks nothing.
  Click("spr_cheater_progress_check_back");
  EXPECT_EQ(Text(cheater::kShowDoneLabel), "hide done");
  Click("spr_cheater_progress_back");
  EXPECT_EQ(ListedProgress(), (Lines{"e1", "e2", "e3", "e4", "e5"}));
  EXPECT_DOUBLE_EQ(rt.O("spr_cheater_progress_1").GetColor().b, 0.8);
  EXPECT_DOUBLE_EQ(rt.O("spr_cheater_progress_5").GetColor().b, 1);
  Click("spr_cheater_progress_3");
  EXPECT_FALSE(Done("e5"));
  EXPECT_EQ(TraceSince("run "), Lines{});
  // Hidden again, the list keeps no records left over from the longer one.
  Click("spr_cheater_progress_check_back");
  Click("spr_cheater_progress_back");
  EXPECT_EQ(ListedProgress(), (Lines{"e5"}));
}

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
  EXPECT_FALSE(Shown("obj_cheater_room_arrow_right"));
  EXPECT_EQ(Click("spr_cheater_room_2"), rt::Delivery::Delivered);
  EXPECT_EQ(TraceSince("run "), (Lines{"e1 @rm_b"}));
  EXPECT_EQ(Text(cheater::kRoomLine), "rm_b");
  EXPECT_FALSE(Shown("cheater_room_list"));
  rt.Advance(1.5);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_b");
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_b");
}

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
  EXPECT_EQ(page.front(), "p41");
  EXPECT_TRUE(Shown("obj_cheater_progress_arrow_right"));
  EXPECT_FALSE(Shown("obj_cheater_progress_arrow_left"));
  // Each page shows its five columns; a move right shifts by one column.
  std::set<std::string> seen;
  int shift = 0;
  while (true) {
    const std::string first = Text("txt_cheater_progress_" + std::to_string(35 * shift + 1));
    seen.insert(first);
    if (!Shown("obj_cheater_progress_arrow_right")) break;
    ASSERT_EQ(Click("obj_cheater_progress_arrow_right"), rt::Delivery::Delivered);
    ++shift;
    EXPECT_DOUBLE_EQ(rt.O("cheater_progress_names").X(), -160.0 * shift);
  }
  // 240 open elements: the last page starts at the fourth column's worth.
  EXPECT_EQ(shift, 2);
  page = ListedProgress();
  std::vector<std::string> all;
  for (int n = 1; n <= 240; ++n) all.push_back(Text("txt_cheater_progress_" + std::to_string(n)));
  EXPECT_EQ(all[35], "p76");
  EXPECT_EQ(all[59], "p120") << "the elements after the done ones further down are not skipped";
  EXPECT_EQ(all.back(), "p300");
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 240u);
  EXPECT_EQ(page.back(), "p300");
  // Back to the start.
  Click("obj_cheater_progress_arrow_left");
  Click("obj_cheater_progress_arrow_left");
  EXPECT_EQ(Panel().Shift("progress"), 0);
  EXPECT_DOUBLE_EQ(rt.O("cheater_progress_names").X(), 0);
  EXPECT_FALSE(Shown("obj_cheater_progress_arrow_left"));
}

TEST_F(CheaterTest, MenuStepOnAnElementWithoutRecordDoesNothingAndTracesIt) {
  auto& panel = Panel();
  rt.Call([&] { C().Game_().progress_names = {"rep_scene"}; });
  const rt::Value before = State();
  SkipLines();
  EXPECT_TRUE(rt.SendPlatform(rt::msg::kPanelKey, {{"key", cheater::kStepKey}}));
  EXPECT_EQ(State(), before);
  EXPECT_EQ(TraceSince("[ cheater ] "), (Lines{"no progress record for rep_scene; nothing done"}));
  rt.Call([&] { panel.ProgressExecute(1, 1); });
  EXPECT_EQ(State(), before);
  EXPECT_FALSE(panel.is_progress_executing_now);
}

TEST_F(CheaterTest, ReviewKeysAreHeardAndLeaveTheProgressAlone) {
  EnterChapter("level1");
  for (int key : {19, 123, 107, 187, 109, 189}) {
    EXPECT_TRUE(rt.SendPlatform(rt::msg::kPanelKey, {{"key", key}}));
    EXPECT_FALSE(Done("e1")) << key;
  }
}

}  // namespace
}  // namespace core_test
