// The statue's stone puzzle: swaps by drag and drop, the mirror, reset and skip, the win, a carry
// cut short by leaving the close-up, and arrangements read back from a save.
#include "game/levels/level3/rm_wingswishstreet/statueundercover.h"

#include <algorithm>

#include "tests/game/level3/street_fixture.h"

namespace level3_test {
namespace {

using game::statueundercover;

class StatuePuzzleTest : public WingswishTest {
 protected:
  // A null state plants no record, so the puzzle starts from its own arrangement. Anything else,
  // even text that is no list, goes in as a game begun but not done.
  void Ready(const rt::Value& state = rt::Value()) {
    // This has to come before At, which enters the level from the save: a state written later
    // would miss the check made on loading.
    if (!state.is_null()) Std()["win_statueundercover"] = {{"done", 0}, {"start", 1}, {"skip", 0}, {"state", state}};
    At(With(Playable(), {"get_sharpknife"}));
    Zoom("zz_statueundercover");
  }
  static std::vector<std::string> With(std::vector<std::string> a, std::vector<std::string> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  bool IsWon() { return Done("win_statueundercover"); }
};

// Entry i is the stone lying in slot i + 1: stone 7 in slot 1, stone 5 in slot 9. Stone 9 lies in
// slot 5, and no stone starts in its own slot. A refused save falls back to this same arrangement.
const std::vector<int> kStart = {7, 3, 8, 1, 9, 4, 2, 6, 5};

TEST_F(StatuePuzzleTest, ADropOnAStoneSwapsTheTwoAndElsewhereGoesHome) {
  Ready();
  EXPECT_EQ(Stones(), kStart);
  EXPECT_TRUE(O("int_button_reset").Visible());
  // Onto stone 3 in slot 2: 7 and 3 change places.
  Swap(7, 3);
  EXPECT_EQ(Stones(), (std::vector<int>{3, 7, 8, 1, 9, 4, 2, 6, 5}));
  EXPECT_FALSE(Locked());
  // Slots count from 1 and stone_pos from 0, so slot 1 is entry 0. A stone's X and Y are relative
  // to the close-up, without the 490 and 320 that a pointer position needs.
  EXPECT_EQ(O(statueundercover::Stone(3)).X(), statueundercover::stone_pos[0].x);
  EXPECT_EQ(O(statueundercover::Stone(7)).Y(), statueundercover::stone_pos[1].y);
  // Let go between the slots: back to its own.
  DragTo(8, {700, 400});
  // No time has passed since the release, so this catches the lock while the stone is still on its
  // way home.
  EXPECT_TRUE(Locked()) << "held until the stone has landed";
  rt.Advance(2);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Stones(), (std::vector<int>{3, 7, 8, 1, 9, 4, 2, 6, 5}));
  EXPECT_EQ(O(statueundercover::Stone(8)).X(), statueundercover::stone_pos[2].x);
  // Slots 8 and 9 overlap by a strip: a point in both takes the lower slot.
  const rt::Vec2 strip{490 - 97.5, 320 + 225};
  DragTo(5, strip);
  rt.Advance(2);
  EXPECT_EQ(Stones()[7], 5) << "stone 5 went to slot 8";
  EXPECT_EQ(Stones()[8], 6);
}

TEST_F(StatuePuzzleTest, SwapsToTheTargetWinWithoutTheSkip) {
  Ready();
  // Each stone to its slot: the stone in slot i swapped with stone i, the last swap by hand.
  std::vector<std::pair<int, int>> swaps;
  std::vector<int> board = Stones();
  // The swaps are worked out on a copy of the board, one slot at a time, so a slot once filled is
  // not disturbed again. From the start the pairs are 1-7, 2-3, 3-8, 4-7, 5-9, 6-7 and 7-8; by
  // then slots 8 and 9 are right as well.
  for (int i = 1; i <= 9; ++i) {
    const int there = board[static_cast<size_t>(i - 1)];
    if (there == i) continue;
    swaps.push_back({i, there});
    std::swap(board[static_cast<size_t>(i - 1)], *std::find(board.begin(), board.end(), i));
  }
  ASSERT_FALSE(swaps.empty());
  // Stops one short of the end, because Swap lets 1.5 seconds pass and would run over the moment
  // between the last drop and the win. The last pair is dropped by hand and followed for only 0.6
  // seconds.
  for (size_t k = 0; k + 1 < swaps.size(); ++k) Swap(swaps[k].first, swaps[k].second);
  const auto [a, b] = swaps.back();
  rt.input().DragStart(statueundercover::Stone(a));
  rt.input().Drop(statueundercover::Stone(a), statueundercover::Stone(b));
  rt.Advance(0.6);
  EXPECT_EQ(Stones(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_TRUE(Locked()) << "held from the last drop through the cover's cross-fade";
  EXPECT_FALSE(IsWon());
  rt.Advance(1.5);
  EXPECT_TRUE(IsWon());
  EXPECT_FALSE(Locked());
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_statueundercover") << "the win leaves the close-up open";
  EXPECT_FALSE(O("obj_statueundercover_game").Input());
  EXPECT_TRUE(O("obj_statueundercover_hand_up").Input());
  EXPECT_FALSE(Exists("spr_wingswishstreet_statue_mirror_1"));
  EXPECT_EQ(O("spr_wingswishstreet_statue_mirror_2").Alpha(), 1);
  EXPECT_FALSE(O("int_button_skip").Visible());
  // The mark for a game won without help; the skip test expects it to be absent.
  EXPECT_EQ(rt.State()["noskipgames"]["win_statueundercover"], 1);
  EXPECT_TRUE(Click("obj_statueundercover_hand_up"));
  EXPECT_TRUE(Done("get_oldglasscutter"));
}

TEST_F(StatuePuzzleTest, TheSkipSolvesAndWinsAfterItsFades) {
  Ready();
  Tap("obj_statueundercover_mirror_show");
  EXPECT_TRUE(Puzzle().hint_shown);
  rt.Call([&] { Puzzle().Skip(); });
  EXPECT_FALSE(Puzzle().hint_shown) << "the skip hides the mirror's picture first";
  EXPECT_TRUE(Locked());
  // The stones are in place by now but the win is not yet recorded: the skip has two stages, and
  // the lock spans both.
  rt.Advance(0.65);
  EXPECT_EQ(Stones(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_FALSE(IsWon());
  rt.Advance(1.1);
  EXPECT_TRUE(IsWon());
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Std()["win_statueundercover"]["skip"], 1);
  EXPECT_FALSE(rt.State()["noskipgames"].contains("win_statueundercover"));
}

TEST_F(StatuePuzzleTest, TheResetPutsBackOnlyTheSwappedStones) {
  Ready();
  // On an untouched board the reset must not take the lock, since no fade would follow to release
  // it.
  rt.Call([&] { Puzzle().Reset(); });
  EXPECT_FALSE(Locked()) << "nothing to put back";
  Swap(7, 3);
  rt.Call([&] { Puzzle().Reset(); });
  EXPECT_TRUE(Locked());
  // Only stones out of their starting slot fade. Stone 9 has not left slot 5, so it must stay
  // still while 7 and 3 go back.
  EXPECT_TRUE(O(statueundercover::Stone(7)).Animating(rt::Prop::Alpha));
  EXPECT_FALSE(O(statueundercover::Stone(9)).Animating(rt::Prop::Alpha));
  rt.Advance(0.7);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Stones(), kStart);
  EXPECT_EQ(O(statueundercover::Stone(7)).X(), statueundercover::stone_pos[0].x);
}

TEST_F(StatuePuzzleTest, TheMirrorShowsTheTargetForAMoment) {
  Ready();
  Tap("obj_statueundercover_mirror_show");
  // The mirror refuses clicks while its picture is up, so a second tap cannot start the show again
  // halfway. Input returns together with the first picture.
  EXPECT_FALSE(O("obj_statueundercover_mirror_show").Input());
  rt.Advance(0.4);
  EXPECT_EQ(O("spr_statueundercover_mirror_2").Alpha(), 1);
  rt.Advance(2.3);
  EXPECT_FALSE(Puzzle().hint_shown);
  EXPECT_EQ(O("spr_statueundercover_mirror_1").Alpha(), 1);
  EXPECT_TRUE(O("obj_statueundercover_mirror_show").Input());
}

// A stone carried when the close-up is left stays the statue's: back in its slot, the arrangement
// whole, the stones taking input again at the next opening.
TEST_F(StatuePuzzleTest, LeavingMidCarryKeepsTheStone) {
  Ready();
  rt.input().DragStart(statueundercover::Stone(7));
  // A carried stone leaves 0 in its slot, and that 0 is in the stored state too. Leaving must
  // write the stone back, or the save would hold an arrangement that the load refuses.
  EXPECT_EQ(Stones()[0], 0);
  EXPECT_TRUE(Click("obj_int_frame_subroom_button"));
  rt.Settle(2);
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_EQ(Stones(), kStart);
  EXPECT_EQ(Puzzle().current, 0);
  EXPECT_FALSE(O("int_button_skip").Visible());
  Zoom("zz_statueundercover");
  EXPECT_EQ(O(statueundercover::Stone(7)).X(), statueundercover::stone_pos[0].x);
  EXPECT_TRUE(O("int_button_skip").Visible());
  // Stone 1 lies in slot 4, so this swap shows that both the stone once carried and an untouched
  // one take input again.
  Swap(7, 1);
  EXPECT_EQ(Stones(), (std::vector<int>{1, 3, 8, 7, 9, 4, 2, 6, 5}));
}

// Leaving and coming back, and reloading, keep the arrangement.
TEST_F(StatuePuzzleTest, TheArrangementOutlivesTheCloseUpAndTheLevel) {
  Ready();
  Swap(7, 3);
  Unzoom();
  Zoom("zz_statueundercover");
  EXPECT_EQ(Stones()[0], 3);
  // The profile is written before the level is entered again, so the arrangement below is one that
  // went through a save.
  rt.profiles().SaveAll();
  Enter();
  rt.Settle(3);
  Zoom("zz_statueundercover");
  EXPECT_EQ(Stones(), (std::vector<int>{3, 7, 8, 1, 9, 4, 2, 6, 5}));
  EXPECT_EQ(O(statueundercover::Stone(7)).Y(), statueundercover::stone_pos[1].y);
}

// One saved state and the board expected from it. The text names the case in the test's name and
// in a failure message.
struct SavedBoard {
  const char* what;
  rt::Value state;
  std::vector<int> loaded;
};

class StatueSaveTest : public StatuePuzzleTest, public ::testing::WithParamInterface<SavedBoard> {};

TEST_P(StatueSaveTest, ASavedArrangementIsCheckedBeforeItIsPlayed) {
  const SavedBoard& b = GetParam();
  Ready(b.state);
  EXPECT_EQ(Stones(), b.loaded) << b.what;
  EXPECT_FALSE(Locked());
  // The first two stones change places on whatever board was loaded, so slot 1 must then hold what
  // slot 2 held: 7 for the kept board, 3 for those that fell back to the start.
  Swap(Stones()[0], Stones()[1]);
  EXPECT_EQ(Stones()[0], b.loaded[1]) << "the puzzle plays on";
}

// Only the first case holds each of 1 to 9 once, and only it survives. One bad entry discards the
// whole list rather than being mended: a 0 left by a carry, a second 7 where 3 is missing, a 19,
// or the text "7", which is not read as a number.
INSTANTIATE_TEST_SUITE_P(
    Saves, StatueSaveTest,
    ::testing::Values(SavedBoard{"kept", rt::Value::array({3, 7, 8, 1, 9, 4, 2, 6, 5}), {3, 7, 8, 1, 9, 4, 2, 6, 5}},
                      SavedBoard{"carried", rt::Value::array({0, 3, 8, 1, 9, 4, 2, 6, 5}), kStart},
                      SavedBoard{"twice", rt::Value::array({7, 7, 8, 1, 9, 4, 2, 6, 5}), kStart},
                      SavedBoard{"out of range", rt::Value::array({7, 3, 8, 1, 19, 4, 2, 6, 5}), kStart},
                      SavedBoard{"short", rt::Value::array({7, 3, 8}), kStart},
                      SavedBoard{"text", rt::Value::array({"7", 3, 8, 1, 9, 4, 2, 6, 5}), kStart},
                      SavedBoard{"not a list", rt::Value("x"), kStart}),
    [](const ::testing::TestParamInfo<SavedBoard>& p) {
      // Test names in GoogleTest may not hold spaces, so "out of range" becomes out_of_range.
      std::string n = p.param.what;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

// No stone is dropped here: a board stored solved but not done must win by opening the close-up,
// or the player would have no move left to finish it with.
TEST_F(StatuePuzzleTest, ASolvedSaveWinsAtTheNextOpening) {
  Ready(rt::Value::array({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  rt.Advance(1.5);
  EXPECT_TRUE(IsWon());
  EXPECT_FALSE(Locked());
}

}  // namespace
}  // namespace level3_test
