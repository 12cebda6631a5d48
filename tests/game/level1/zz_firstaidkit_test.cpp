// The first-aid kit's code lock (code 5 2 8 2): entries judged one by one, a wrong one resets the
// code with a blink, the stored entries survive leaving, a saved state opens the lock only when
// it is the code, and a damaged saved state starts the lock afresh.
#include <string>
#include <vector>

#include "tests/game/level1/rm_fishermanshouse_fixture.h"

namespace level1_test {
namespace {

// Presses the lock's named buttons and reads the outcome from the saved record, the hint target,
// the digit sprites and the input lock. A test calls Ready first, then enters digits with Press,
// or with raw input calls when it has to look inside a running animation. The saved state is a
// pair: the next slot to fill, counted from 1, and the four entries, so 5 and 2 entered give 3 and
// {5, 2, 0, 0}.
class FirstaidkitLockTest : public FishermanshouseTest {
 protected:
  // The keypad live, optionally from a saved lock state.
  void Ready(std::optional<rt::Value> state = std::nullopt) {
    // The record has to be in place before Start and Zoom, since the lock takes up its saved state
    // as the kit opens. Without a state nothing is written, and a record the progress already
    // holds stays in force.
    if (state) Std()["win_firstaidkit"] = {{"done", 0}, {"start", 0}, {"state", *state}};
    Start({"use_amuletcaduceus", "use_paperwithhint"});
    Zoom("zz_firstaidkit");
  }
  std::vector<int> Entries() {
    auto e = Lock().Entries();
    return {e.begin(), e.end()};
  }
  std::string DigitPicture(int i) { return O("spr_firstaidkit_code_number_" + std::to_string(i)).Picture(); }
};

TEST_F(FirstaidkitLockTest, TheRightCodeOpensTheKitAndTheHintFollowsTheEntries) {
  Ready();
  EXPECT_EQ(LockState(), rt::Value::array({1, rt::Value::array({0, 0, 0, 0})})) << "the start state is saved";
  EXPECT_EQ(Hint(), "obj_firstaidkit_button_5");
  const std::vector<std::string> next = {"obj_firstaidkit_button_2", "obj_firstaidkit_button_8",
                                         "obj_firstaidkit_button_2"};
  int i = 0;
  for (int n : {5, 2, 8}) {
    Press({n});
    EXPECT_EQ(Hint(), next[static_cast<size_t>(i++)]);
    EXPECT_FALSE(Locked());
  }
  // The newest digit sits at (-3, 55) and each further entry moves the older ones by (-21, -5).
  // After three entries the first has moved twice, from -3 to -45 and from 55 to 45.
  EXPECT_EQ(O("spr_firstaidkit_code_number_1").Pos(), (rt::Vec2{-45, 45})) << "right-aligned, newest in slot 4";
  EXPECT_EQ(O("spr_firstaidkit_code_number_3").Pos(), (rt::Vec2{-3, 55}));
  // Raw input rather than Press, so that the clock can stop 0.5 s in, with the win recorded and
  // the screen still locked.
  rt.input().Press("obj_firstaidkit_button_2");
  rt.input().Release("obj_firstaidkit_button_2");
  rt.Advance(0.5);
  EXPECT_TRUE(Done("win_firstaidkit")) << "marked before the animation";
  EXPECT_TRUE(Locked());
  rt.Settle(5);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_firstaidkit") << "the win leaves the kit open";
  EXPECT_FALSE(Exists("obj_firstaidkit_game"));
  EXPECT_FALSE(Exists("spr_firstaidkit_open_lock"));
  EXPECT_FALSE(Exists("obj_fishermanshouse_first_closed"));
  EXPECT_EQ(O("spr_fishermanshouse_first_open").Alpha(), 1);
  EXPECT_TRUE(rt.scene().TakesInput("spr_firstaidkit_gear14"));
  EXPECT_TRUE(Click("spr_firstaidkit_gear14"));
  EXPECT_TRUE(Done("get_gear1"));
}

TEST_F(FirstaidkitLockTest, AWrongEntryAtAnyPositionResetsTheWholeCode) {
  // The last digit of each row is the wrong one, after a right prefix of zero to three digits; in
  // 5 2 8 8 the fourth should be 2.
  const std::vector<std::vector<int>> presses = {{1}, {5, 9}, {5, 2, 2}, {5, 2, 8, 8}};
  for (const auto& seq : presses) {
    SCOPED_TRACE(::testing::PrintToString(seq));
    Ready();
    for (size_t k = 0; k + 1 < seq.size(); ++k) Press({seq[k]});
    rt.input().Press("obj_firstaidkit_button_" + std::to_string(seq.back()));
    rt.input().Release("obj_firstaidkit_button_" + std::to_string(seq.back()));
    // At 0.4 s the counter, entries and hint are back at the start although the blink still holds
    // the lock.
    rt.Advance(0.4);
    EXPECT_EQ(Plays("assets/levels/level1/rm_fishermanshouse/audio/aud_resetcode"), 1);
    EXPECT_EQ(Lock().Counter(), 1);
    EXPECT_EQ(Entries(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Hint(), "obj_firstaidkit_button_5");
    EXPECT_TRUE(Locked()) << "blocked through the blink";
    rt.Settle(5);
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(Done("win_firstaidkit"));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(O("spr_firstaidkit_code_number_" + std::to_string(i)).Alpha(), 0);
    EXPECT_EQ(O("obj_firstaidkit_code").Alpha(), 1);
    Press({5, 2, 8, 2});
    EXPECT_TRUE(Done("win_firstaidkit")) << "the code works after the reset";
    // Ready() without a state writes no record, so the win is wiped here; otherwise the next
    // sequence would begin with it already recorded.
    rt.State()["progress"]["std"] = rt::Value::object();
  }
}

TEST_F(FirstaidkitLockTest, APressDuringTheCheckIsNotTaken) {
  Ready();
  rt.input().Press("obj_firstaidkit_button_5");
  rt.input().Release("obj_firstaidkit_button_5");
  rt.Advance(0.1);
  // 2 is the right second digit, so a counter still at 2 shows that the press was dropped, not
  // judged.
  rt.input().Press("obj_firstaidkit_button_2");
  rt.input().Release("obj_firstaidkit_button_2");
  rt.Settle(5);
  EXPECT_EQ(Lock().Counter(), 2);
  EXPECT_EQ(Entries(), (std::vector<int>{5, 0, 0, 0}));
}

TEST_F(FirstaidkitLockTest, StoredEntriesComeBackInTheirSlotsAfterLeaving) {
  Ready();
  Press({5, 2});
  Unzoom();
  rt.Call([&] { Cmn().GotoRoom("rm_square"); });
  rt.Settle(3);
  rt.Call([&] { Cmn().GotoRoom("rm_fishermanshouse"); });
  rt.Settle(3);
  Zoom("zz_firstaidkit");
  EXPECT_EQ(LockState(), rt::Value::array({3, rt::Value::array({5, 2, 0, 0})}));
  EXPECT_EQ(O("spr_firstaidkit_code_number_1").Pos(), (rt::Vec2{-24, 50}));
  EXPECT_EQ(O("spr_firstaidkit_code_number_2").Pos(), (rt::Vec2{-3, 55}));
  EXPECT_EQ(DigitPicture(2), "assets/levels/level1/rm_fishermanshouse/zz_firstaidkit/2");
  EXPECT_EQ(O("spr_firstaidkit_code_number_3").Alpha(), 0);
  EXPECT_EQ(Hint(), "obj_firstaidkit_button_8");
  Press({8, 2});
  EXPECT_TRUE(Done("win_firstaidkit"));
}

TEST_F(FirstaidkitLockTest, FourSavedEntriesOpenOnOpeningOnlyWhenTheyAreTheCode) {
  // Counter 5 stands one past the last slot: all four entries are in and none is left to press.
  Ready(rt::Value::array({5, rt::Value::array({5, 2, 8, 2})}));
  rt.Settle(5);
  EXPECT_TRUE(Done("win_firstaidkit")) << "opened without a press";
  EXPECT_FALSE(Locked());
}

TEST_F(FirstaidkitLockTest, DamagedSavedStatesAreTracedAndStartAfresh) {
  // A counter has to be a whole number from 1 to 5 beside exactly four whole digits that agree
  // with the code so far. The 12 is refused even though it stands in a slot the counter has not
  // reached.
  const std::vector<rt::Value> bad = {
      rt::Value::array({5, rt::Value::array({1, 1, 1, 1})}),  // four entries that are not the code
      rt::Value::array({3, rt::Value::array({5, 9, 0, 0})}),  // a wrong entry whose check never ran
      rt::Value::array({0, rt::Value::array({0, 0, 0, 0})}),
      rt::Value::array({6, rt::Value::array({5, 2, 8, 2})}),
      rt::Value::array({2, rt::Value::array({5, 0, 0, 12})}),
      rt::Value::array({2, rt::Value::array({5, 0, 0})}),
      rt::Value::array({"2", rt::Value::array({5, 0, 0, 0})}),
      rt::Value::array({2, rt::Value::array({5.5, 0, 0, 0})}),
      rt::Value("1234"),
  };
  for (const rt::Value& state : bad) {
    SCOPED_TRACE(state.dump());
    rt.trace().Clear();
    Ready(state);
    rt.Settle(5);
    EXPECT_FALSE(Done("win_firstaidkit"));
    EXPECT_EQ(LockState(), rt::Value::array({1, rt::Value::array({0, 0, 0, 0})}));
    bool traced = false;
    for (const auto& line : rt.trace().Lines()) traced = traced || line.find("code lock state") != std::string::npos;
    EXPECT_TRUE(traced);
    EXPECT_FALSE(Locked());
    Press({5, 2, 8, 2});
    EXPECT_TRUE(Done("win_firstaidkit"));
    rt.State()["progress"]["std"] = rt::Value::object();
  }
}

}  // namespace
}  // namespace level1_test
