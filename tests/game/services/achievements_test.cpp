// Achievement counts, held pop-ups, the shared scene countdown and the find speed.
#include <gtest/gtest.h>

#include "game/shared/room.h"
#include "tests/game/services/services_fixture.h"

namespace services_test {
namespace {

using Lines = std::vector<std::string>;

// Drives the scene timing and achievement counting of game::common_impl with the fixture's clock.
// The expected times rest on a countdown of 600 s per scene: an entry of start_room holds the
// scene name, its number of visits and the seconds left.
class AchievementsTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    InChapter();
    for (const char* r : {"ho_x", "ho_y", "mg_z"}) rt.scene().Create(r, rt::Scene::kLevel);
  }
  // An achievement is stored as three numbers, the count first and the goal last. get<int> gives
  // the same result for 2 and 2.0, so a test about the stored number type has to look at the value
  // itself.
  int Count(const std::string& id) { return State()["achiev"][id][0].get<int>(); }
  // Achievement toasts that reached their goal, in order.
  Lines Reached() {
    Lines out;
    // TakeNew hands out the lines added since its last call, so tests call it first to drop
    // earlier toasts. The 37 below is the length of the prefix and must change with its text.
    for (const std::string& l : rt.trace().TakeNew())
      if (l.rfind("[ common_impl ] achievement reached: ", 0) == 0) out.push_back(l.substr(37));
    return out;
  }
  void Show(const std::string& room) {
    Do([&] { C().GotoRoom(room); });
    // This second lets the room change finish. Visit starts its timing afterwards, so the second
    // is not part of the measured time.
    rt.Advance(1);
  }
  // A timed visit of `seconds` that ends in a win when `win` is set.
  void Visit(const std::string& scene, double seconds, bool win) {
    Show(scene);
    Impl().StartTimePassing(scene);
    rt.Advance(seconds);
    // A win removes the scene's entry from start_room; closing keeps it with the seconds left,
    // which the next visit goes on from.
    if (win) Impl().EndTimePassing(scene);
    else Impl().StopwatchHoClose();
  }
  game::common_impl& A() { return Impl(); }
};

TEST_F(AchievementsTest, HeldPopupsShowInOrderAndOnlyAtTheirGoal) {
  rt.trace().TakeNew();
  A().CheckAchiev("mg");
  A().CheckAchiev("mg");
  EXPECT_EQ(Reached(), (Lines{"one_mg_without_skip"}));
  A().PauseAchiev(1);
  // The third win is held for five ids, those ending in _mg_without_skip, though one toast
  // follows. Whether a goal is met decides what shows on release: three_mg has 3 of 3, one_mg was
  // shown before, and the others are still short.
  A().CheckAchiev("mg");
  EXPECT_TRUE(Reached().empty());
  EXPECT_EQ(A().paused_achiev_tab.size(), 5u);
  A().PauseAchiev(0);
  EXPECT_EQ(Reached(), (Lines{"three_mg_without_skip"})) << "seven stands at 3 of 5";
  EXPECT_EQ(Count("seven_mg_without_skip"), 3);
  A().CheckAchiev("other");
  EXPECT_EQ(Count("all_mg_without_skip"), 3);
}

// Counts are whole numbers in the save, not 1.0, 2.0 ...; a count a save holds as 2.0 goes on.
TEST_F(AchievementsTest, CountsAreSavedAsWholeNumbers) {
  // The goal of ten_item_ho is 1, so this also shows that CompleteAchiev goes on counting past a
  // goal: 2.0 becomes 3.
  State()["achiev"]["ten_item_ho"][0] = 2.0;
  A().CompleteAchiev("ten_item_ho");
  A().CompleteAchiev("one_mg_without_skip");
  for (const char* id : {"ten_item_ho", "one_mg_without_skip"}) {
    const rt::Value& count = State()["achiev"][id][0];
    EXPECT_TRUE(count.is_number_integer()) << id << " " << count.dump();
  }
  EXPECT_EQ(State()["achiev"]["ten_item_ho"][0].dump(), "3");
  Visit("ho_x", 5, false);
  Visit("ho_x", 5, false);
  // Without this flag the loop would pass on a list that has no entry for ho_x.
  bool seen = false;
  for (const rt::Value& e : State()["start_room"])
    if (e[0] == "ho_x") {
      seen = true;
      EXPECT_EQ(e[1].dump(), "2") << "visits";
    }
  EXPECT_TRUE(seen);
}

TEST_F(AchievementsTest, CollectorOnceTwentyFiveAreReached) {
  C().Game_().rm_achievements_array = game::common_impl::AchievementIds();
  // collector last in display order
  auto& ids = C().Game_().rm_achievements_array;
  // ids is a reference, so the move changes the array in Game_() itself. With collector last, the
  // other 25 ids fill the indexes 0 to 24.
  ids.erase(std::find(ids.begin(), ids.end(), "collector"));
  ids.push_back("collector");
  // Pop-ups are held from here on, so that one release at the end shows how often collector was
  // queued.
  A().PauseAchiev(1);
  // With 26 ids this fills the indexes 0 to 23, which is 24 goals. The counts are written
  // directly, past CompleteAchiev, so collector is still 0 afterwards.
  for (size_t i = 0; i + 2 < ids.size(); ++i) {
    State()["achiev"][ids[i]][0] = State()["achiev"][ids[i]][2];
  }
  EXPECT_EQ(Count("collector"), 0);
  A().CompleteAchiev(ids[ids.size() - 2]);  // the 25th goal
  EXPECT_EQ(Count("collector"), 1);
  // Further completions after the 25th goal must not queue collector again.
  A().CompleteAchiev("ten_item_ho");
  A().CompleteAchiev("ten_item_ho");
  rt.trace().TakeNew();
  A().PauseAchiev(0);
  const Lines shown = Reached();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "collector"), 1);
}

TEST_F(AchievementsTest, AQuickFirstVisitGrowsTheStreak) {
  Visit("ho_x", 50, true);
  EXPECT_EQ(Count("one_ho_less_one_min"), 1);
  EXPECT_EQ(State()["ho_count"], 1);
  EXPECT_EQ(State()["start_room"], rt::Value::array()) << "the entry goes with the win";
}

TEST_F(AchievementsTest, StreakOfThreeThenAResetAndTheAchievementCountsOnce) {
  // A win within 180 s adds one to ho_count, and the third in a row completes the achievement. The
  // 200 s win below sets the streak back to 0; reaching 3 again leaves the count at 1.
  for (int i = 0; i < 3; ++i) Visit("ho_x", 100, true);
  EXPECT_EQ(Count("three_ho_three_min"), 1);
  Visit("ho_x", 200, true);
  EXPECT_EQ(State()["ho_count"], 0);
  for (int i = 0; i < 3; ++i) Visit("ho_x", 100, true);
  EXPECT_EQ(State()["ho_count"], 3);
  EXPECT_EQ(Count("three_ho_three_min"), 1);
}

TEST_F(AchievementsTest, SecondVisitsAddUpTheirTime) {
  Visit("ho_x", 100, false);
  ASSERT_EQ(State()["start_room"].size(), 1u);
  // 600 s less the 100 s of the first visit.
  EXPECT_DOUBLE_EQ(State()["start_room"][0][2].get<double>(), 500);
  Show("rm_a");
  Visit("ho_x", 70, true);
  EXPECT_EQ(State()["ho_count"], 1) << "170 s in all";

  // The streak stands at 1 here, so the reset by 100 + 100 = 200 s can be seen.
  Visit("ho_y", 100, false);
  Show("rm_a");
  Visit("ho_y", 100, true);
  EXPECT_EQ(State()["ho_count"], 0) << "200 s on a later visit";
}

TEST_F(AchievementsTest, ASceneLongerThanTenMinutes) {
  // A streak of 2 is set beforehand, because a reset from 0 would show nothing.
  State()["ho_count"] = 2;
  Visit("ho_x", 700, true);
  EXPECT_EQ(Count("one_ho_more_ten_min"), 1);
  EXPECT_EQ(State()["ho_count"], 0);
}

TEST_F(AchievementsTest, MiniGamesWonBySkipCountNothing) {
  State()["ho_count"] = 2;
  // win_z is the progress record of mg_z. With skip set, the win changes neither the achievement
  // nor the streak, but the timing entry is still removed.
  Std()["win_z"] = {{"done", 0}, {"start", 1}, {"skip", 1}};
  Visit("mg_z", 10, true);
  EXPECT_EQ(Count("one_mg_less_one_min"), 0);
  EXPECT_EQ(State()["ho_count"], 2);
  EXPECT_EQ(State()["start_room"], rt::Value::array());

  Std()["win_z"]["skip"] = 0;
  // The skipped win removed the entry, so this is a first visit again. Its 10 s and the later 200
  // s make 210 s, over the 180 s limit.
  Visit("mg_z", 10, false);
  Show("rm_a");
  Visit("mg_z", 200, true);
  EXPECT_EQ(State()["ho_count"], 0) << "a later visit with more than 180 s used";
}

// A won visit's time is stored in the won scene's own entry: with another timed scene shown, that
// scene keeps its stored time and the win counts the time the countdown shows.
TEST_F(AchievementsTest, AWinStoresItsTimeInItsOwnEntry) {
  Std()["win_z"] = {{"done", 0}, {"start", 1}, {"skip", 0}};
  Visit("ho_y", 100, false);
  Show("mg_z");
  Impl().StartTimePassing("mg_z");
  rt.Advance(100);
  // ho_y is shown again without starting its timing, so the countdown still belongs to mg_z. If
  // the win used the shown scene instead, the 500 s stored for ho_y would be lost.
  Show("ho_y");
  Impl().EndTimePassing("mg_z");
  EXPECT_EQ(Count("one_mg_less_one_min"), 0) << "100 s used";
  ASSERT_EQ(State()["start_room"].size(), 1u);
  EXPECT_EQ(State()["start_room"][0][0], "ho_y");
  EXPECT_DOUBLE_EQ(State()["start_room"][0][2].get<double>(), 500);
}

TEST_F(AchievementsTest, AMiniGameWinIsReportedWithItsSkip) {
  Std()["win_z"] = {{"done", 0}, {"start", 1}};
  Show("mg_z");
  Impl().StartTimePassing("mg_z");
  // Drops the reports made while the scene was opened, so that the indexes below count from the
  // win.
  rt.device().analytics.clear();
  // The flag is set on the port while win_z has no skip field. The win still completes
  // one_mg_less_one_min, as no time has passed.
  Impl().Port().skip_mg = true;
  Impl().EndTimePassing("mg_z");
  ASSERT_EQ(rt.device().analytics.size(), 2u);
  EXPECT_EQ(rt.device().analytics[0].code, 7);
  EXPECT_EQ(rt.device().analytics[1].code, 8) << "the achievement's offer";
  EXPECT_EQ(Count("one_mg_less_one_min"), 1);
}

TEST_F(AchievementsTest, ReplaysAreNeverTimed) {
  // With "secret" as the current progress, neither the scene countdown nor the find stopwatch may
  // leave a trace.
  C().Prg_().current = "secret";
  Show("ho_x");
  A().StartTimePassing("ho_x");
  A().StopwatchHoStart();
  EXPECT_EQ(State()["start_room"], rt::Value::array());
  EXPECT_FALSE(rt.scene().Exists("tmr_x_object_achiev"));
}

TEST_F(AchievementsTest, ThreeQuickFindsInARow) {
  Std()["win_x"] = {{"done", 0}, {"start", 1}, {"stage", {1, 2}}};
  Show("ho_x");
  // The first find creates the timer and ends at once, which gives 0. Later finds see the timer
  // and measure from the find before: 1 and 1.5, not a running total of 1 and 2.5.
  auto find = [&] {
    if (!rt.scene().Exists("tmr_x_object_achiev")) A().StopwatchHoStart();
    A().StopwatchHoEnd();
  };
  find();
  rt.Advance(1);
  find();
  rt.Advance(1.5);
  find();
  EXPECT_EQ(A().achiev.stopwatch, (std::vector<double>{0, 1, 1.5}));
  EXPECT_EQ(Count("three_item_ho"), 1);
  EXPECT_EQ(rt.O("tmr_x_object_achiev").Parent(), "ho_x");
  A().StopwatchHoClose();
  EXPECT_TRUE(A().achiev.stopwatch.empty());
  EXPECT_FALSE(rt.clock().TimerRunning("tmr_x_object_achiev"));
}

TEST_F(AchievementsTest, TheStopwatchStopsAfterTheLastFind) {
  // Stage 3 of 2 means that nothing is left to find, so ending a find leaves the timer stopped. At
  // 2 of 2 below, one stage is still open and the timer runs on.
  Std()["win_x"] = {{"done", 0}, {"start", 1}, {"stage", {3, 2}}};
  Show("ho_x");
  A().StopwatchHoStart();
  A().StopwatchHoEnd();
  EXPECT_FALSE(rt.clock().TimerRunning("tmr_x_object_achiev")) << "past the last stage";
  Std()["win_x"]["stage"] = {2, 2};
  A().StopwatchHoStart();
  A().StopwatchHoEnd();
  EXPECT_TRUE(rt.clock().TimerRunning("tmr_x_object_achiev"));
}

}  // namespace
}  // namespace services_test
