// The door lock: the board's tables, selecting and exchanging plates, the win by play with what
// the throne room gets, skip and reset, leaving mid-selection, mid-exchange and mid-win, damaged
// saved layouts, and the replay from the extras room.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/level4/mg_doorlock/mg_doorlock.h"
#include "tests/game/level4/mg4a_fixture.h"

namespace level4_test {
namespace {

using game::mg_doorlock;

constexpr const char* kClick = "assets/levels/level4/mg_doorlock/audio/aud_clk_lock_elem";
constexpr const char* kChange = "assets/levels/level4/mg_doorlock/audio/aud_changelockelem";

// Entry i of the array is the plate on place i + 1, the same order the lock's record keeps under
// "state", so a layout can be compared with the saved record directly.
rt::Value Layout(const std::vector<int>& plates) {
  rt::Value v = rt::Value::array();
  for (int n : plates) v.push_back(n);
  return v;
}
// Indexed by place and holding plate numbers: plate 5 lies on place 1, plate 1 on place 3 and
// plate 2 on place 9. The tests compare it with the saved state after entry, so it has to stay
// equal to the module's own start layout.
const std::vector<int> kStart = {5, 9, 1, 6, 7, 11, 12, 4, 2, 8, 3, 10};
// One exchange (places 1 and 2) short of the solution.
const std::vector<int> kAlmost = {2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// Exchanges {selected plate, clicked neighbour} that solve a layout: column by column, each plate
// walked to its place through the places not yet solved.
std::vector<std::pair<int, int>> Solve(std::vector<int> s) {
  // The list is taken by value and serves as the working board; each exchange found is applied to
  // it at once, so the next search starts from the board as it will then stand.
  std::vector<std::pair<int, int>> out;
  // Thirteen entries let places 1 to 12 index directly; entry 0 stays unused.
  std::vector<bool> fixed(13, false);
  // Each column is finished, upper place then lower, before the next one starts. The places still
  // open then stay joined to each other, so a path to p that avoids the fixed places exists each
  // time.
  for (int c = 1; c <= 6; ++c)
    for (int p : {c, c + 6}) {
      // The place where plate p lies now, counted from 1.
      int cur = static_cast<int>(std::find(s.begin(), s.end(), p) - s.begin()) + 1;
      // A breadth-first search from cur. Zero in prev means not reached yet, which works because
      // no place is numbered 0; cur points to itself so that the search does not enter it again.
      std::vector<int> prev(13, 0);
      std::vector<int> queue{cur};
      prev[static_cast<size_t>(cur)] = cur;
      // The queue grows inside the loop, so it is walked by index with its size read anew each
      // time; iterators would not survive push_back.
      for (size_t k = 0; k < queue.size(); ++k)
        for (int q : mg_doorlock::Connect(queue[k]))
          if (!fixed[static_cast<size_t>(q)] && prev[static_cast<size_t>(q)] == 0) {
            prev[static_cast<size_t>(q)] = queue[k];
            queue.push_back(q);
          }
      std::vector<int> path;
      // Walks back from p to cur and puts each place in front, which leaves the steps in playing
      // order without cur itself. When the plate already lies on p the path is empty and no
      // exchange is recorded.
      for (int q = p; q != cur; q = prev[static_cast<size_t>(q)]) path.insert(path.begin(), q);
      for (int q : path) {
        // The pair names plates, not places, since that is what Exchange clicks, and it must be
        // read before the swap moves them. From kStart, plate 1 goes from place 3 over 2 to 1,
        // past plates 9 and 5, so the list opens with {1, 9} and {1, 5}.
        out.emplace_back(p, s[static_cast<size_t>(q - 1)]);
        std::swap(s[static_cast<size_t>(q - 1)], s[static_cast<size_t>(cur - 1)]);
        cur = q;
      }
      fixed[static_cast<size_t>(p)] = true;
    }
  return out;
}

// A one-sided neighbour would let an exchange be made in one direction and not taken back in the
// other, so each link is looked up from both ends.
TEST(DoorlockRules, NeighboursAreMutualAndTheStartIsUnsolved) {
  for (int p = 1; p <= mg_doorlock::kPlaces; ++p)
    for (int q : mg_doorlock::Connect(p)) {
      const auto& back = mg_doorlock::Connect(q);
      EXPECT_NE(std::find(back.begin(), back.end(), p), back.end()) << p << " " << q;
      const rt::Vec2 a = mg_doorlock::LockPos(p), b = mg_doorlock::LockPos(q);
      // Side by side in a row, or one above the other.
      EXPECT_TRUE((a.y == b.y && std::abs(a.x - b.x) == 130) || (a.x == b.x && a.y != b.y)) << p << " " << q;
    }
  // Places are 130 px apart in a row: place 7 opens the lower row at 160, and place 6 closes the
  // upper one at 160 + 5 * 130 = 810.
  EXPECT_EQ(mg_doorlock::LockPos(7).x, 160);
  EXPECT_EQ(mg_doorlock::LockPos(7).y, 563);
  EXPECT_EQ(mg_doorlock::LockPos(6).x, 810);
  bool solved = true;
  // Solved means that place p holds plate p for all twelve. A solved start would win as soon as
  // the room is entered.
  for (int p = 1; p <= 12; ++p) solved = solved && mg_doorlock::StartPos()[static_cast<size_t>(p - 1)] == p;
  EXPECT_FALSE(solved);
}

TEST(DoorlockRules, SavedLayoutsAreRangeChecked) {
  // Builds a record with just the two fields the check needs; skip defaults to 0, so a case names
  // it only when it matters.
  auto rec = [](rt::Value state, rt::Value skip = 0) { return rt::Value{{"skip", skip}, {"state", state}}; };
  std::vector<int> doubled = kStart;
  // Plate 9 now stands on places 1 and 2 and plate 5 is missing. The length and the range are
  // still right, so only a check for repeats can refuse it.
  doubled[0] = doubled[1];
  std::vector<int> short_list(kStart.begin(), kStart.end() - 1);
  std::vector<int> zero = kStart;
  // 0 and 13 are the nearest values outside the plates 1 to 12.
  zero[3] = 0;
  std::vector<int> thirteen = kStart;
  thirteen[3] = 13;
  rt::Value fraction = Layout(kStart);
  // Cut down to an integer, 5.5 would give the 5 that belongs here, and so would the text "5" if
  // it were converted. Both must be refused by their type, before any conversion.
  fraction[0] = 5.5;
  rt::Value text = Layout(kStart);
  text[0] = "5";
  // Each refused record differs from a valid one in a single respect, so a failure points at one
  // rule. Skip may be 0 or 1 but not 2, and the last case has no skip at all.
  const std::vector<std::pair<rt::Value, bool>> cases = {{rec(Layout(kStart)), true},
                                                         {rec(Layout(kAlmost), 1), true},
                                                         {rec(Layout(doubled)), false},
                                                         {rec(Layout(short_list)), false},
                                                         {rec(Layout(zero)), false},
                                                         {rec(Layout(thirteen)), false},
                                                         {rec(fraction), false},
                                                         {rec(text), false},
                                                         {rec(5), false},
                                                         {rec(Layout(kStart), 2), false},
                                                         {rt::Value{{"state", Layout(kStart)}}, false}};
  for (const auto& [r, ok] : cases) EXPECT_EQ(mg_doorlock::ValidRecord(r), ok) << r.dump();
}

// Starts no chapter by itself, because the replay tests enter from the menu; DoorlockTest adds the
// start of the story and the walk into the room.
class DoorlockBase : public Mg4aFixture {
 protected:
  // Looked up on every call, so no test holds a reference to the module across a ReloadChapter.
  mg_doorlock& M() { return *rt.modules().Get<mg_doorlock>("mg_doorlock"); }
  // A reference into the saved state, so tests can both read and damage the record. "ext" is the
  // chapter's own progress, "secret" that of a replay.
  rt::Value& Dl(const std::string& type = "ext") { return Rec("win_doorlock", type); }
  // A failed ASSERT in a helper ends only the helper; the test that called it goes on.
  void Choose(int n) { ASSERT_TRUE(Click(mg_doorlock::Plate(n))) << n; }
  // Plates a and b exchanged by two clicks, played to the end of their move.
  void Exchange(int a, int b) {
    // The first click holds the input while the lights come up, and 0.31 s is just past that. The
    // move then takes 0.5 s. The lock is not checked at the end, since an exchange that solves the
    // board keeps it held for the win.
    Choose(a);
    Let(0.31);
    ASSERT_FALSE(Locked());
    Choose(b);
    Let(0.51);
  }
  // Checks parent, position and angle together, because a plate changes all three when it moves
  // between the rows. The lower places 7 to 12 hold it turned by 3.14 exactly, not by pi, which
  // the tolerance of 1e-9 would tell apart.
  void ExpectOn(int n, int p) {
    EXPECT_EQ(O(mg_doorlock::Plate(n)).Parent(), mg_doorlock::Holder(p)) << n;
    EXPECT_DOUBLE_EQ(O(mg_doorlock::Plate(n)).X(), mg_doorlock::LockPos(p).x) << n;
    EXPECT_DOUBLE_EQ(O(mg_doorlock::Plate(n)).Y(), mg_doorlock::LockPos(p).y) << n;
    EXPECT_NEAR(O(mg_doorlock::Plate(n)).Angle(), p <= 6 ? 0 : 3.14, 1e-9) << n;
  }
  // Collected in rising plate order, so the result can be compared with a sorted list such as {1,
  // 2, 6, 9}.
  std::vector<int> Taking() {
    std::vector<int> out;
    for (int n = 1; n <= 12; ++n)
      if (rt.scene().TakesInput(mg_doorlock::Plate(n))) out.push_back(n);
    return out;
  }
  void EnterWith(const std::vector<int>& layout) {
    // The record has to be written before the room is entered, because entering is what puts the
    // plates where the record says.
    Dl()["state"] = Layout(layout);
    Dl()["skip"] = 0;
    Go("mg_doorlock");
    ASSERT_EQ(game::GetCurrentRoom(rt), "mg_doorlock");
  }
};

class DoorlockTest : public DoorlockBase {
 protected:
  void SetUp() override {
    DoorlockBase::SetUp();
    StartExt();
    Go("mg_doorlock");
    ASSERT_EQ(game::GetCurrentRoom(rt), "mg_doorlock");
  }
};

TEST_F(DoorlockTest, EnteredOnTheStartLayout) {
  EXPECT_EQ(Dl()["state"], Layout(kStart));
  EXPECT_EQ(Dl()["start"], 1);
  for (int p = 1; p <= 12; ++p) ExpectOn(kStart[static_cast<size_t>(p - 1)], p);
  EXPECT_EQ(Taking().size(), 12u);
  EXPECT_TRUE(O("int_button_skip").Visible());
  EXPECT_TRUE(rt.sound().IsPlaying(mg_doorlock::kHomeEnv));
  EXPECT_FALSE(Locked());
  // The main story's record is left alone.
  EXPECT_FALSE(Std().contains("win_doorlock"));
}

TEST_F(DoorlockTest, ASelectionLightsItsNeighboursAndOnlyTheyTakeInput) {
  // Hovered with nothing selected, a plate lights up and goes dark again.
  rt.input().Enter(mg_doorlock::Plate(5));
  // The two waits add up to 0.31 s: the light is past half after 0.15 s and full after the second
  // wait.
  Let(0.15);
  EXPECT_GT(O(mg_doorlock::Light(5)).Alpha(), 0.5);
  Let(0.16);
  EXPECT_EQ(O(mg_doorlock::Light(5)).Alpha(), 1);
  rt.input().Leave(mg_doorlock::Plate(5));
  Let(0.31);
  EXPECT_EQ(O(mg_doorlock::Light(5)).Alpha(), 0);
  Choose(1);  // on place 3: neighbours 2, 4 and 9 hold plates 9, 6 and 2
  EXPECT_EQ(M().Selected(), 1);
  EXPECT_TRUE(rt.sound().IsPlaying(kClick));
  EXPECT_TRUE(Locked());
  Let(0.31);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(mg_doorlock::Select(1)).Alpha(), 1);
  for (int m : {9, 6, 2}) EXPECT_EQ(O(mg_doorlock::Light(m)).Alpha(), 1) << m;
  EXPECT_EQ(O(mg_doorlock::Light(5)).Alpha(), 0);
  // The selected plate keeps its input beside its three neighbours, because a second click on it
  // is the way to cancel.
  EXPECT_EQ(Taking(), (std::vector<int>{1, 2, 6, 9}));
  // Hovering a neighbour only changes the cursor; its light stays.
  rt.input().Leave(mg_doorlock::Plate(2));
  EXPECT_EQ(O(mg_doorlock::Light(2)).Alpha(), 1);
  // A click on the selected plate cancels without holding the input.
  Choose(1);
  EXPECT_EQ(M().Selected(), 0);
  EXPECT_FALSE(Locked());
  Let(0.31);
  EXPECT_EQ(O(mg_doorlock::Select(1)).Alpha(), 0);
  for (int m : {9, 6, 2}) EXPECT_EQ(O(mg_doorlock::Light(m)).Alpha(), 0) << m;
  EXPECT_EQ(Taking().size(), 12u);
}

TEST_F(DoorlockTest, AVerticalExchangeTurnsBothPlatesAndSavesAtOnce) {
  Choose(1);
  Let(0.31);
  Choose(2);  // on place 9, below place 3
  EXPECT_EQ(M().Selected(), 0);
  EXPECT_TRUE(rt.sound().IsPlaying(kChange));
  EXPECT_TRUE(Locked());
  // Entries 2 and 8 are places 3 and 9. They are already exchanged while the plates are still in
  // the air, so leaving halfway cannot lose the move.
  EXPECT_EQ(Dl()["state"][2], 2);
  EXPECT_EQ(Dl()["state"][8], 1);
  EXPECT_EQ(O(mg_doorlock::Plate(1)).Parent(), mg_doorlock::kFly);
  Let(0.25);
  // Halfway through the 0.5 s move both plates have made half of the 3.14 turn, one on its way up
  // to it and the other on its way back to 0.
  EXPECT_NEAR(O(mg_doorlock::Plate(1)).Angle(), 1.57, 1e-6);
  EXPECT_NEAR(O(mg_doorlock::Plate(2)).Angle(), 1.57, 1e-6);
  EXPECT_NEAR(O(mg_doorlock::Plate(1)).Y(), (165 + 563) / 2.0, 1e-6);
  Let(0.26);
  ExpectOn(1, 9);
  ExpectOn(2, 3);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Taking().size(), 12u);
  for (int m : {9, 6, 2}) EXPECT_EQ(O(mg_doorlock::Light(m)).Alpha(), 0) << m;
}

TEST_F(DoorlockTest, TheLastExchangeHoldsTheInputThroughTheWinAndOpensTheStudy) {
  EnterWith(kAlmost);
  // Plates 2 and 1 lie on places 1 and 2, so this one exchange completes the order.
  Exchange(2, 1);
  // The move's end runs the win check under the held lock.
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Dl()["done"], 0);
  EXPECT_EQ(O(mg_doorlock::Holder(1)).Y(), 0);
  // With the 0.01 s that Exchange ran over, this fills the one second between the last move and
  // the opening. Half a second later the holders are at 42.5 of their 85 px, the upper row in one
  // direction and the lower in the other.
  Let(0.99);
  Let(0.5);
  EXPECT_NEAR(O(mg_doorlock::Holder(1)).Y(), 42.5, 1e-6);
  EXPECT_NEAR(O(mg_doorlock::Holder(7)).Y(), -42.5, 1e-6);
  EXPECT_TRUE(Locked());
  Let(0.51);
  EXPECT_EQ(Dl()["done"], 1);
  EXPECT_EQ(Dl()["skip"], 0);
  // Written only for a win by play; the skip test checks that the same entry stays away.
  EXPECT_EQ(State()["noskipgames"]["win_doorlock"], 1);
  EXPECT_EQ(State()["playedgames"]["win_doorlock"], 1);
  rt.Settle(2);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_lvl4throneroom");
  EXPECT_FALSE(O("int_button_skip").Visible());
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists("gmg_lvl4throneroom_doorlock"));
  EXPECT_EQ(O("grm_lvl4throneroom_study").Alpha(), 1);
  EXPECT_TRUE(O("grm_lvl4throneroom_study").Input());
  EXPECT_EQ(O("spr_lvl4throneroom_door_open").Alpha(), 1);
  // The lock stays open; entered again nothing takes input and skip and reset do nothing.
  Go("mg_doorlock");
  EXPECT_EQ(O(mg_doorlock::Holder(3)).Y(), 85);
  EXPECT_EQ(O(mg_doorlock::Holder(9)).Y(), -85);
  EXPECT_TRUE(Taking().empty());
  // Called on the module directly, past the skip and reset buttons. The solved state checked below
  // would have turned into the start layout if Reset had acted.
  rt.Call([&] { M().Skip(); });
  rt.Call([&] { M().Reset(); });
  EXPECT_EQ(Dl()["state"], Layout({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_FALSE(Locked());
}

TEST_F(DoorlockTest, SkipFromASelectionSettlesThePlatesAndWinsWithoutTheNoSkipMark) {
  Choose(5);
  Let(0.31);
  rt.Call([&] { M().Skip(); });
  EXPECT_EQ(Dl()["skip"], 1);
  EXPECT_EQ(M().Selected(), 0);
  EXPECT_TRUE(Locked());
  // Both sounds are due, the click for the selection being dropped and the other for the plates
  // being moved.
  EXPECT_TRUE(rt.sound().IsPlaying(kClick));
  EXPECT_TRUE(rt.sound().IsPlaying(kChange));
  EXPECT_EQ(O(mg_doorlock::Plate(5)).Parent(), mg_doorlock::kFly);
  Let(0.51);
  for (int n = 1; n <= 12; ++n) ExpectOn(n, n);
  EXPECT_EQ(O(mg_doorlock::Select(5)).Alpha(), 0);
  Let(0.5);
  EXPECT_TRUE(Locked());
  // The win is recorded within 1.52 s of the plates settling, sooner than after play, where the
  // holders are only halfway by then.
  Let(1.01);
  EXPECT_EQ(Dl()["done"], 1);
  EXPECT_FALSE(State()["noskipgames"].contains("win_doorlock"));
  rt.Settle(2);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_lvl4throneroom");
  EXPECT_FALSE(Locked());
}

TEST_F(DoorlockTest, ResetFliesThePlatesHomeAndDoesNothingFromTheStart) {
  // On the untouched start layout there is nothing to undo, so no lock, sound or timer may start.
  rt.Call([&] { M().Reset(); });
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(rt.sound().IsPlaying(kChange));
  EXPECT_FALSE(rt.sound().IsPlaying(kClick));
  EXPECT_FALSE(O(mg_doorlock::kTimer).Running());

  Exchange(1, 2);
  // Lets the exchange's own sound run out, so that the one heard below can only come from the
  // reset.
  Let(1);
  rt.Call([&] { M().Reset(); });
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(rt.sound().IsPlaying(kChange));
  // The start layout is in the record as soon as the reset begins, before the plates have flown
  // back.
  EXPECT_EQ(Dl()["state"], Layout(kStart));
  Let(0.51);
  for (int p = 1; p <= 12; ++p) ExpectOn(kStart[static_cast<size_t>(p - 1)], p);
  EXPECT_FALSE(Locked());

  // With only a selection to undo: the click, not the move.
  Let(1);
  Choose(7);
  Let(0.31);
  // Choosing plate 7 played the same click; it has to end first, or the check below would pass
  // without the reset making a sound.
  Let(1);
  rt.Call([&] { M().Reset(); });
  EXPECT_TRUE(rt.sound().IsPlaying(kClick));
  EXPECT_FALSE(rt.sound().IsPlaying(kChange));
  EXPECT_TRUE(Locked());
  Let(0.51);
  EXPECT_EQ(M().Selected(), 0);
  EXPECT_EQ(Taking().size(), 12u);
  EXPECT_FALSE(Locked());
}

TEST_F(DoorlockTest, ASelectionSurvivesLeavingButNotAReload) {
  Choose(1);
  Let(0.31);
  // Left by the way back.
  ASSERT_TRUE(Click("grm_doorlock_lvl4throneroom"));
  rt.Settle(2);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_lvl4throneroom");
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(O("int_button_skip").Visible());
  // The selection lives in the module and not in the saved record, so it is still there on return,
  // lights and input included, while the reload further down clears it.
  Go("mg_doorlock");
  EXPECT_EQ(M().Selected(), 1);
  EXPECT_EQ(O(mg_doorlock::Select(1)).Alpha(), 1);
  for (int m : {9, 6, 2}) EXPECT_EQ(O(mg_doorlock::Light(m)).Alpha(), 1) << m;
  EXPECT_EQ(Taking(), (std::vector<int>{1, 2, 6, 9}));
  EXPECT_FALSE(Locked());
  ReloadChapter();
  EXPECT_EQ(game::GetCurrentRoom(rt), "mg_doorlock");
  EXPECT_EQ(M().Selected(), 0);
  EXPECT_EQ(Taking().size(), 12u);
  EXPECT_EQ(O(mg_doorlock::Select(1)).Alpha(), 0);
}

TEST_F(DoorlockTest, LeavingMidMoveStopsItsTimerAndTheControlsWorkOnReturn) {
  // Left during a selection's light-up and during an exchange.
  for (bool exchange : {false, true}) {
    Choose(1);
    if (exchange) {
      Let(0.31);
      Choose(2);
    }
    // 0.1 s lies inside both the light-up and the 0.5 s move, so the lock is held in either pass
    // when the room is left.
    Let(0.1);
    ASSERT_TRUE(Locked());
    Go("rm_lvl4throneroom");
    EXPECT_FALSE(Locked()) << exchange;
    EXPECT_FALSE(O(mg_doorlock::kTimer).Running()) << exchange;
    // Longer than anything that was left to run, so a timer that had survived the exit would fire
    // here, outside its room.
    Let(2);
    Go("mg_doorlock");
    EXPECT_FALSE(Locked()) << exchange;
    if (exchange) {
      ExpectOn(1, 9);
      ExpectOn(2, 3);
      EXPECT_EQ(Taking().size(), 12u);
      // Played on from there: back again.
      Exchange(2, 1);
      ExpectOn(1, 3);
    } else {
      EXPECT_EQ(M().Selected(), 1);
      EXPECT_EQ(Taking(), (std::vector<int>{1, 2, 6, 9}));
      // Cancels the selection, which the second pass needs: there the first click on plate 1 must
      // select it again.
      Choose(1);
      EXPECT_EQ(M().Selected(), 0);
    }
    EXPECT_FALSE(Locked());
  }
}

TEST_F(DoorlockTest, AWinLeftWhileTheLockOpensIsRecordedOnce) {
  EnterWith(kAlmost);
  Exchange(2, 1);
  // Past the second of waiting and about halfway through the opening, with the win not yet
  // recorded by its normal end.
  Let(1.5);
  ASSERT_TRUE(Locked());
  Go("rm_lvl4throneroom");
  EXPECT_EQ(Dl()["done"], 1);
  EXPECT_EQ(State()["noskipgames"]["win_doorlock"], 1);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists("gmg_lvl4throneroom_doorlock"));
  EXPECT_TRUE(O("grm_lvl4throneroom_study").Input());
  // Time for a leftover win step to act; the room must not change again.
  Let(3);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_lvl4throneroom");
  Go("mg_doorlock");
  EXPECT_EQ(O(mg_doorlock::Holder(1)).Y(), 85);
  EXPECT_TRUE(Taking().empty());
}

TEST_F(DoorlockTest, ALayoutSavedSolvedWinsOnEntry) {
  // SetUp ends inside the mini-game, so the test leaves first and the solved layout is met by a
  // real entry. No plate is moved: entry itself starts the win.
  Go("rm_lvl4throneroom");
  EnterWith({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  EXPECT_TRUE(Locked());
  Let(2.01);
  EXPECT_EQ(Dl()["done"], 1);
  rt.Settle(2);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_lvl4throneroom");
}

TEST_F(DoorlockTest, DamagedSavedLayoutsStartFromTheStartLayout) {
  std::vector<int> doubled = kStart;
  // Place 5 held plate 7; now plate 1 stands there and on place 3, and plate 7 is missing.
  doubled[4] = 1;
  const std::vector<rt::Value> bad = {Layout(doubled), Layout({1, 2, 3}), rt::Value("5,9,1"),
                                      Layout({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), rt::Value::object()};
  for (const rt::Value& state : bad) {
    Dl()["state"] = state;
    ReloadChapter();
    EXPECT_TRUE(Traced("[ mg_doorlock ] Load: the saved layout is damaged")) << state.dump();
    // The repair reaches the record as well as the screen, so the damage is not met again on the
    // next load.
    EXPECT_EQ(Dl()["state"], Layout(kStart)) << state.dump();
    ASSERT_EQ(game::GetCurrentRoom(rt), "mg_doorlock");
    for (int p = 1; p <= 12; ++p) ExpectOn(kStart[static_cast<size_t>(p - 1)], p);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Taking().size(), 12u);
  }
  // Shows that the repaired board can be played: plate 1 leaves place 3 and plate 2 takes it.
  Exchange(1, 2);
  EXPECT_EQ(Dl()["state"][2], 2);
}

TEST_F(DoorlockTest, AReloadWithTheLockWonShowsItOpenAndTheDoorOpen) {
  // The win is written straight into the record, so what the throne room shows after the reload
  // can come only from saved data and not from the win sequence.
  Dl()["done"] = 1;
  Dl()["state"] = Layout({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  State()["progress"]["ext"]["common"]["currentroom"] = "rm_lvl4throneroom";
  ReloadChapter();
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_lvl4throneroom");
  EXPECT_FALSE(Exists("gmg_lvl4throneroom_doorlock"));
  EXPECT_EQ(O("spr_lvl4throneroom_door_open").Alpha(), 1);
  EXPECT_TRUE(O("grm_lvl4throneroom_study").Input());
}

using DoorlockReplayTest = DoorlockBase;

TEST_F(DoorlockReplayTest, EveryReplayStartsFromTheStartAndEndsWithTheResultWindow) {
  InMenuPlayed("doorlock");
  StartMgReplay("doorlock");
  // A replay keeps its own record under "secret", which is why the checks at the end find nothing
  // about the lock in either story progress.
  EXPECT_EQ(Dl("secret")["state"], Layout(kStart));
  EXPECT_FALSE(O("int_button_skip").Visible());
  EXPECT_TRUE(O("int_button_reset").Visible());
  EXPECT_TRUE(O("grm_doorlock_lvl4throneroom").Input());
  Exchange(1, 2);
  Choose(5);
  Let(0.31);
  // Left half done with a plate selected: the next replay starts afresh.
  EndReplay();
  StartMgReplay("doorlock");
  EXPECT_EQ(Dl("secret")["state"], Layout(kStart));
  EXPECT_EQ(M().Selected(), 0);
  EXPECT_EQ(O(mg_doorlock::Select(5)).Alpha(), 0);
  EXPECT_EQ(Taking().size(), 12u);
  // No skip in a replay; solved by play it ends with the result window and the story untouched.
  rt.Call([&] { M().Skip(); });
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Dl("secret")["state"], Layout(kStart));
  // The list was worked out for kStart, so it only fits because the replay was just shown to begin
  // there. A single exchange that failed would put all later ones out of step.
  for (const auto& [a, b] : Solve(kStart)) Exchange(a, b);
  EXPECT_EQ(Dl("secret")["state"], Layout({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  Let(2.02);
  EXPECT_EQ(Dl("secret")["done"], 1);
  EXPECT_TRUE(O("int_dialog_secretroom").Visible());
  EXPECT_TRUE(Taking().empty());
  EXPECT_FALSE(Std().contains("win_doorlock"));
  EXPECT_FALSE(rt::At(State()["progress"], "ext").contains("win_doorlock"));
  // Replayed after the win: closed and from the start again.
  EndReplay();
  StartMgReplay("doorlock");
  EXPECT_EQ(O(mg_doorlock::Holder(1)).Y(), 0);
  EXPECT_EQ(Taking().size(), 12u);
}

}  // namespace
}  // namespace level4_test
