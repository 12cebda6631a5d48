// The card battle on the empty stamp before the village: the cards' strikes and buffs as they are
// moved, the fold, the win, reset and skip, and what a save brings back.
#include <string>
#include <vector>

#include "game/levels/level4/rm_nearvillage/rm_nearvillage.h"
#include "tests/game/level4/room4_fixture.h"

namespace level4_test {
namespace {

using game::emptystamp;
using Pos = emptystamp::Pos;

class EmptystampTest : public Room4Test {
 protected:
  // The mosaic step is added to whatever a test asks for, as the close-up is played with it done.
  // An ASSERT that fails in a helper leaves only the helper, so the test itself runs on after it.
  void Open(std::vector<std::string> done = {}) {
    done.push_back("use_woodenmosaic");
    At("rm_nearvillage", done);
    ASSERT_EQ(C().GetCurrentRoom(), "rm_nearvillage");
    Zoom("zz_emptystamp");
    Start();
  }
  // Kept apart from Open because the field has to be brought up again after each return to the
  // close-up. The wait of 1.6 seconds covers its appearance, after which the lock must be free.
  void Start() {
    rt.Call([&] { Room().OpenMg(); });
    rt.Advance(1.6);
    ASSERT_TRUE(Puzzle().Playing());
    ASSERT_FALSE(Locked());
  }
  game::rm_nearvillage& Room() { return *rt.modules().Get<game::rm_nearvillage>("rm_nearvillage"); }
  emptystamp& Puzzle() { return Room().zz_emptystamp; }
  // Returns a copy, so a board kept in a variable is a snapshot that later moves do not change.
  emptystamp::Board B() { return Puzzle().Current(); }
  // Returns a reference into the live record: writing through it changes what the next save
  // stores.
  rt::Value& Rec() { return Ext()["win_emptystamp"]; }
  // Turns a board position into a pointer position by adding the close-up's origin. The half unit
  // aims inside a whole-number cell rather than at its edge. This overload would hide the
  // fixture's At for rooms, hence the using declaration after it.
  rt::Vec2 At(Pos p) {
    const rt::Vec2 zz = rt.scene().WorldPos("zz_emptystamp");
    return {zz.x + p.x + 0.5, zz.y + p.y + 0.5};
  }
  using Room4Test::At;
  // A card taken (from its pile with n 0) and moved to `to`, then dropped there (or at `drop`).
  void Move(int kind, int n, Pos to, std::optional<Pos> drop = std::nullopt) {
    // Number 0 takes the next card from the pile of that kind; 1 or 2 takes a card already laid
    // out. The first card drawn becomes number 1 and the second number 2, which is how later moves
    // address them.
    const std::string from = n == 0 ? "spr_emptystamp_choose_card_" + std::to_string(kind)
                                    : "spr_emptystamp_card_" + std::to_string(kind) + "_" + std::to_string(n);
    // A press that was not delivered stops the move here, with the name of the card or pile,
    // instead of showing up later as a wrong board.
    ASSERT_EQ(rt.input().Press(from).result, rt::Delivery::Delivered) << from;
    rt.input().MoveTo(At(to));
    if (drop) rt.input().MoveTo(At(*drop));
    rt.input().ReleaseHere();
    rt.Settle(1);
  }
  // A card let go at this point returns to its pile, and its strikes or buffs go with it.
  void Fold(int kind, int n) { Move(kind, n, {-175, 185}); }
  std::string Text(const std::string& name) { return O(name).Text(); }
};

TEST_F(EmptystampTest, TheSolutionPlayedByHandWinsWithoutTheSkip) {
  Open();
  Move(1, 0, emptystamp::WinPos(1, 1));
  Move(1, 0, emptystamp::WinPos(1, 2));
  Move(3, 0, emptystamp::WinPos(3, 1));
  Move(2, 0, emptystamp::WinPos(2, 1));
  // Four of the five cards are down. By the solution's stored record the second king is the one
  // that buffs soldier 1; without it the soldier strikes mob 3 with 1 against a health of 2, so
  // that mob still lives.
  EXPECT_FALSE(Done("win_emptystamp"));
  Move(2, 0, emptystamp::WinPos(2, 2));
  EXPECT_EQ(emptystamp::Living(B()), 0);
  EXPECT_EQ(Text("txt_emptystamp_enemies"), "0");
  rt.Settle(5);
  EXPECT_TRUE(Done("win_emptystamp"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(rt.State()["noskipgames"]["win_emptystamp"], 1);
  EXPECT_TRUE(O("spr_emptystamp_warbird").Input());
  for (const char* gone : {"obj_emptystamp_game", "gzz_emptystamp_mmg", "spr_emptystamp_game"})
    EXPECT_FALSE(Exists(gone)) << gone;
  // The close-up sets the drag mode to "none" while it is open for play; the win has to give the
  // usual one back.
  EXPECT_EQ(rt.device().drag_mode, "drag");
}

TEST_F(EmptystampTest, ACardDroppedWithoutAMoveStrikesNothingUntilMoved) {
  Open();
  // Press and release with no MoveTo between them, which the Move helper cannot do. Strikes are
  // worked out as a card moves, so this card lies on the board and has left its pile, yet strikes
  // nothing.
  ASSERT_EQ(rt.input().Press("spr_emptystamp_choose_card_1").result, rt::Delivery::Delivered);
  rt.input().ReleaseHere();
  rt.Settle(1);
  const emptystamp::Board b = B();
  ASSERT_TRUE(b.cards[0].has_value());
  EXPECT_EQ(b.strike[0], (std::array<int, 6>{}));
  EXPECT_EQ(Text("txt_emptystamp_choose_card_1_count"), "1");
  // Moved next to mob 2 it strikes it.
  Move(1, 1, {-41, -60});
  // The first index is the striker (0 and 1 the soldiers, 2 the archer) and the second is the mob,
  // counted from 0. Mob 2 has a health of 1, so a single strike brings it down.
  EXPECT_EQ(B().strike[0][1], 1);
  EXPECT_EQ(B().hp[1], 0);
  EXPECT_EQ(O("spr_emptystamp_mob_2_death").Alpha(), 1);
}

TEST_F(EmptystampTest, ASoldierKeepsItsBuffWhileEitherKingStandsByIt) {
  Open();
  // Soldier 1 beside mob 3 (health 2); both kings within reach of it.
  Move(1, 0, {-177, 40});
  EXPECT_EQ(B().hp[2], 1);
  Move(2, 0, {-177, 100});
  // A soldier strikes with 1, or with 2 when buffed. Mob 3 therefore goes from 2 to 1 by the
  // soldier alone and to 0 with a king beside it.
  EXPECT_EQ(B().buff[0], 1);
  EXPECT_EQ(B().hp[2], 0);
  Move(2, 0, {-120, 40});
  // Each king's effect is kept apart, indexed by king and then soldier. The buff is 1 if either is
  // set and does not add up to 2, which is why one king can leave without the soldier losing it.
  EXPECT_EQ(B().king[0][0], 1);
  EXPECT_EQ(B().king[1][0], 1);
  // The first king sent home: the second still strengthens.
  Fold(2, 1);
  EXPECT_EQ(B().buff[0], 1);
  EXPECT_EQ(B().hp[2], 0);
  // The second moved away: the soldier strikes with 1 again and the mob revives.
  Move(2, 2, {150, 150});
  // With neither king in reach the strike is 1 again and the hit points follow: 2 - 1 = 1. A dead
  // mob is not final until the battle is won.
  EXPECT_EQ(B().buff[0], 0);
  EXPECT_EQ(B().hp[2], 1);
}

// A place along the river and the archer's buff expected there: 1 inside the band, 0 outside.
struct ArcherCase {
  int x;
  int buff;
};
class EmptystampArcherTest : public EmptystampTest, public ::testing::WithParamInterface<ArcherCase> {};

TEST_P(EmptystampArcherTest, TheArcherStrikesOnlyFromTheRiverBand) {
  Open();
  const ArcherCase c = GetParam();
  Move(3, 0, {c.x, -102});
  EXPECT_EQ(B().archer_buff, c.buff) << c.x;
  int struck = 0;
  const emptystamp::Board b = B();
  for (int s : b.strike[2]) struck += s;
  // Compares two truths, so it fails both when the archer strikes outside the band and when it
  // does not strike inside. As a mob is in reach at each tested place, a zero sum can only come
  // from the band.
  EXPECT_EQ(struck > 0, c.buff == 1) << "a mob stands within its reach at " << c.x;
}

// Both edges are tested from either side: -70 and 100 still belong to the band, -71 and 101 do
// not.
INSTANTIATE_TEST_SUITE_P(Band, EmptystampArcherTest,
                         ::testing::Values(ArcherCase{-71, 0}, ArcherCase{-70, 1}, ArcherCase{0, 1}, ArcherCase{100, 1},
                                           ArcherCase{101, 0}));

TEST_F(EmptystampTest, AReachIsStrictAndTwoStrikesOnAMobComeOffOneByOne) {
  Open();
  // Exactly 103 from mob 2: out of a soldier's reach.
  Move(1, 0, {-41, 1});
  // A distance equal to the reach does not count. One unit closer, the next move strikes.
  EXPECT_EQ(B().hp[1], 1);
  Move(1, 1, {-41, 0});
  EXPECT_EQ(B().hp[1], 0);
  Move(3, 0, {0, -102});
  EXPECT_EQ(B().strike[2][1], 1);
  Fold(1, 1);
  // Hit points are health less the sum of the strikes, not below 0. Mob 2 has a health of 1 and
  // takes 1 + 1, so removing one strike still leaves it at 0. Adding the removed strike back to
  // the hit points would wrongly revive it.
  EXPECT_EQ(B().hp[1], 0) << "the archer still strikes it";
  EXPECT_TRUE(O("spr_emptystamp_choose_card_1").Input());
  EXPECT_EQ(Text("txt_emptystamp_choose_card_1_count"), "2");
  EXPECT_EQ(O("spr_emptystamp_card_1_1").Alpha(), 0);
  Fold(3, 1);
  // The last strike is gone, so the mob is back at its full health and counts among the six again.
  EXPECT_EQ(B().hp[1], 1);
  EXPECT_EQ(Text("txt_emptystamp_enemies"), "6");
}

TEST_F(EmptystampTest, AnEmptyPileTakesNoInputAndShowsNought) {
  Open();
  Move(3, 0, {0, 0});
  // There is only one archer, so a single draw empties the pile. The card on the board keeps its
  // own input, or it could not be moved or folded any more.
  EXPECT_FALSE(O("spr_emptystamp_choose_card_3").Input());
  EXPECT_EQ(Text("txt_emptystamp_choose_card_3_count"), "0");
  EXPECT_TRUE(O("spr_emptystamp_card_3_1").Input());
}

TEST_F(EmptystampTest, ResetEmptiesTheBoardAfterHalfASecond) {
  Open();
  // A copy, not a reference, so the comparison after the reset is with the old state and not with
  // itself.
  const rt::Value before = Rec()["state"];
  Puzzle().Reset();
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Rec()["state"], before) << "nothing on the board: nothing happens";
  Move(1, 0, {-41, -60});
  Move(3, 0, {0, 0});
  rt.Call([&] { Puzzle().Reset(); });
  EXPECT_TRUE(Locked());
  rt.Advance(0.6);
  EXPECT_FALSE(Locked());
  // A default Board is the starting one: cards in their piles, no strikes or buffs, the mobs at
  // full health. Comparing whole boards catches a strike left behind by a card that has gone.
  EXPECT_EQ(B(), emptystamp::Board{});
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(O("spr_emptystamp_choose_card_" + std::to_string(k)).Input());
  EXPECT_EQ(Text("txt_emptystamp_choose_card_1_count"), "2");
  EXPECT_EQ(Text("txt_emptystamp_choose_card_3_count"), "1");
  EXPECT_EQ(Text("txt_emptystamp_enemies"), "6");
  EXPECT_EQ(O("spr_emptystamp_mob_2_life_1").Alpha(), 1);
}

TEST_F(EmptystampTest, SkipLaysOutTheSolutionAndWinsWithoutTheNoSkipMark) {
  Open();
  // A card out of place beforehand, so the skip has to replace the player's layout and not merely
  // fill an empty board.
  Move(1, 0, {100, 100});
  rt.Call([&] { Puzzle().Skip(); });
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Rec()["skip"], 1);
  // The board is the solution at once, while the lock still holds; the win is recorded only later.
  EXPECT_EQ(B(), emptystamp::Solved());
  rt.Settle(5);
  EXPECT_TRUE(Done("win_emptystamp"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(rt.State()["noskipgames"].contains("win_emptystamp"));
  EXPECT_TRUE(O("spr_emptystamp_warbird").Input());
}

// A layout left with every mob dead (the game quit during the win) is won at the next opening.
TEST_F(EmptystampTest, ASavedSolvedLayoutWinsAtTheNextOpening) {
  rt::Value& rec = Ext()["win_emptystamp"];
  // Begun but not done, the state a game is left in when it ends between the last strike and the
  // win.
  rec = {{"done", 0}, {"start", 1}, {"skip", 0}};
  rt.Call([] {});
  {
    // The stored tables of the solution, written as the puzzle writes them.
    emptystamp::Board s = emptystamp::Solved();
    // The board keeps its five cards in one row, the save groups them by pile: 0 and 1 are the
    // soldiers, 2 and 3 the kings, 4 the archer.
    rt::Value cards = rt::Value::array({rt::Value::array({rt::Value::array({s.cards[0]->x, s.cards[0]->y}),
                                                          rt::Value::array({s.cards[1]->x, s.cards[1]->y})}),
                                        rt::Value::array({rt::Value::array({s.cards[2]->x, s.cards[2]->y}),
                                                          rt::Value::array({s.cards[3]->x, s.cards[3]->y})}),
                                        rt::Value::array({rt::Value::array({s.cards[4]->x, s.cards[4]->y})})});
    // In order: the cards, the hit points of the six mobs, the soldiers' buffs, the archer's buff.
    rec["state"] = rt::Value::array(
        {cards, rt::Value::array({0, 0, 0, 0, 0, 0}), rt::Value::array({1, 1}), rt::Value::array({1})});
    // Three rows of strikes by mob, for the soldiers and the archer, then one row for each king by
    // soldier. They must agree with the zero hit points: mob 5 takes 2 from soldier 2 and 1 from
    // the archer, 3 against a health of 2.
    rec["kill"] =
        rt::Value::array({rt::Value::array({2, 0, 2, 0, 0, 0}), rt::Value::array({0, 0, 0, 0, 2, 2}),
                          rt::Value::array({0, 1, 0, 1, 1, 0}), rt::Value::array({0, 1}), rt::Value::array({1, 0})});
  }
  At("rm_nearvillage", {"use_woodenmosaic"});
  // Makes sure that the load accepted the record. A refused one would give a fresh board, and the
  // test would then fail for another reason.
  ASSERT_EQ(B(), emptystamp::Solved());
  // The opening alone brings the field up and wins, holding the lock into the win.
  rt.Call([&] { Cmn().GotoSubRoom("zz_emptystamp"); });
  rt.Advance(0.6 + 1.6);
  // Start expects a free lock after the field comes up. Here it must stay taken, or the player
  // could move a card of a battle already won.
  EXPECT_TRUE(Locked()) << "the lock is held into the win";
  EXPECT_FALSE(Done("win_emptystamp"));
  rt.Settle(5);
  EXPECT_TRUE(Done("win_emptystamp"));
  EXPECT_FALSE(Locked());
}

// One value to spoil in a record that is otherwise in order.
struct DamagedCase {
  const char* what;
  const char* path;  // a JSON pointer into the record
  rt::Value value;
};
class EmptystampDamagedTest : public EmptystampTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(EmptystampDamagedTest, ADamagedSaveStartsTheBoardAfresh) {
  const DamagedCase c = GetParam();
  Open();
  // One real move first, so the record holds a card and a strike and a fresh board can be told
  // from one that was kept.
  Move(1, 0, {-41, -60});
  rt::Value& rec = Rec();
  // Overwrites the value in the live record, which is then saved and loaded again by entering the
  // room.
  rec[rt::Value::json_pointer(c.path)] = c.value;
  rt.profiles().SaveAll();
  At("rm_nearvillage", {"use_woodenmosaic"});
  EXPECT_EQ(B(), emptystamp::Board{}) << c.what;
  // The record itself has to be put right as well as the board, or the same damage would be met at
  // each later load.
  EXPECT_TRUE(emptystamp::StatePlayable(Rec())) << c.what;
  // The load must also leave a trace line, so that a lost layout can be explained. Only a part of
  // its text is looked for.
  bool traced = false;
  for (const auto& line : rt.trace().Lines()) traced = traced || line.find("card board") != std::string::npos;
  EXPECT_TRUE(traced) << c.what;
}

// Ranges alone do not settle it. In the fourth case 0 is a possible value for mob 6, but no strike
// accounts for it, so the stored hit points are checked against the strikes.
INSTANTIATE_TEST_SUITE_P(
    Saves, EmptystampDamagedTest,
    ::testing::Values(DamagedCase{"a card off the board", "/state/0/0/0", rt::Value::array({900, 0})},
                      DamagedCase{"a pile with a card too many", "/state/0/2", rt::Value::array({0, 0})},
                      DamagedCase{"hit points above health", "/state/1/0", 3},
                      DamagedCase{"hit points that do not follow the strikes", "/state/1/5", 0},
                      DamagedCase{"a strike of 5", "/kill/0/1", 5}, DamagedCase{"no kill records", "/kill", "x"}));

// The layout checks a load makes, one damage at a time on the record of a won battle: each bad
// layout is refused as a whole, and the record it was made from, and the start, are accepted.
class StampLayoutTest : public ::testing::Test {
 protected:
  static rt::Value Solved() {
    const emptystamp::Board s = emptystamp::Solved();
    auto at = [&](size_t c) { return rt::Value::array({s.cards[c]->x, s.cards[c]->y}); };
    rt::Value cards = rt::Value::array(
        {rt::Value::array({at(0), at(1)}), rt::Value::array({at(2), at(3)}), rt::Value::array({at(4)})});
    rt::Value rec = {{"done", 0}, {"start", 1}, {"skip", 0}};
    rec["state"] = rt::Value::array(
        {cards, rt::Value::array({0, 0, 0, 0, 0, 0}), rt::Value::array({1, 1}), rt::Value::array({1})});
    rec["kill"] =
        rt::Value::array({rt::Value::array({2, 0, 2, 0, 0, 0}), rt::Value::array({0, 0, 0, 0, 2, 2}),
                          rt::Value::array({0, 1, 0, 1, 1, 0}), rt::Value::array({0, 1}), rt::Value::array({1, 0})});
    return rec;
  }
  // The record before the first move: a 0 stands for a card in its pile, where a card on the board
  // has a pair of coordinates. The hit points are the mobs' full health, 1, 1, 2, 1, 2, 2.
  static rt::Value Start() {
    rt::Value rec = {{"done", 0}, {"start", 0}, {"skip", 0}};
    rec["state"] =
        rt::Value::array({rt::Value::array({rt::Value::array({0, 0}), rt::Value::array({0, 0}), rt::Value::array({0})}),
                          rt::Value::array({1, 1, 2, 1, 2, 2}), rt::Value::array({0, 0}), rt::Value::array({0})});
    rec["kill"] =
        rt::Value::array({rt::Value::array({0, 0, 0, 0, 0, 0}), rt::Value::array({0, 0, 0, 0, 0, 0}),
                          rt::Value::array({0, 0, 0, 0, 0, 0}), rt::Value::array({0, 0}), rt::Value::array({0, 0})});
    return rec;
  }
};

TEST_F(StampLayoutTest, EveryBadLayoutIsRefusedAndASoundOneKept) {
  EXPECT_TRUE(emptystamp::StatePlayable(Solved()));
  EXPECT_TRUE(emptystamp::StatePlayable(Start()));
  struct Bad {
    const char* what;
    const char* path;  // a JSON pointer into the won record
    rt::Value value;
  };
  // A null value means that the entry is taken out, not set to null. In the last case mob 1 is
  // struck by soldier 1 alone, so without that strike its hit points should be 1 and the stored 0
  // no longer fits.
  const std::vector<Bad> cases = {
      {"no state", "/state", nullptr},
      {"state not a list", "/state", "cards"},
      {"a part of the state missing", "/state/3", nullptr},
      {"a pile missing", "/state/0/2", nullptr},
      {"a pile with a card too few", "/state/0/0", rt::Value::array({0})},
      {"a card with one coordinate", "/state/0/1/0", rt::Value::array({10})},
      {"a coordinate as text", "/state/0/1/1", rt::Value::array({"10", 0})},
      {"a fractional coordinate", "/state/0/1/1", rt::Value::array({10.5, 0})},
      {"a card far past the border", "/state/0/2/0", rt::Value::array({0, 2 * emptystamp::kBorderY + 1})},
      {"a pile mark other than 0", "/state/0/2/0", 1},
      {"a negative hit point", "/state/1/0", -1},
      {"hit points of five mobs", "/state/1", rt::Value::array({0, 0, 0, 0, 0})},
      {"a soldier's buff of 2", "/state/2/0", 2},
      {"the archer's buff as a number", "/state/3", 1},
      {"a soldier's strike of 3", "/kill/1/4", 3},
      {"an archer's strike of 2", "/kill/2/1", 2},
      {"a king's effect of 2", "/kill/3/1", 2},
      {"a king's record missing", "/kill/4", nullptr},
      {"strikes that would leave a mob alive", "/kill/0/0", 0},
  };
  for (const Bad& c : cases) {
    // A new record for each case, so one damage cannot hide the effect of the next.
    rt::Value rec = Solved();
    const auto ptr = rt::Value::json_pointer(c.path);
    if (c.value.is_null()) {
      // Removal goes through the parent. The JSON library erases from a list by index and from an
      // object by key, so the last part of the path becomes a number only for a list.
      rt::Value& parent = rec[ptr.parent_pointer()];
      if (parent.is_array()) parent.erase(static_cast<size_t>(std::stoi(ptr.back())));
      else parent.erase(ptr.back());
    } else {
      rec[ptr] = c.value;
    }
    EXPECT_FALSE(emptystamp::StatePlayable(rec)) << c.what;
  }
  // A record that is a list has no named entries to look up, and must be refused before any are
  // read.
  EXPECT_FALSE(emptystamp::StatePlayable(rt::Value::array({1, 2})));
}

TEST_F(EmptystampTest, LeavingMidDragLetsGoAndTheGameComesBackThroughItsGate) {
  Open();
  ASSERT_EQ(rt.input().Press("spr_emptystamp_choose_card_1").result, rt::Delivery::Delivered);
  rt.input().MoveTo(At(Pos{-41, -60}));
  // What the input reports as dragged is the puzzle's common drag object, not the card that was
  // pressed.
  EXPECT_EQ(rt.input().Dragged(), emptystamp::kDrag);
  Unzoom();
  EXPECT_EQ(rt.input().Dragged(), "");
  EXPECT_EQ(rt.device().drag_mode, "drag");
  EXPECT_FALSE(Puzzle().Playing());
  const emptystamp::Board kept = B();
  Zoom("zz_emptystamp");
  // Coming back does not bring the field up by itself: it stays invisible until Start opens it,
  // though the drag mode already belongs to the puzzle.
  EXPECT_EQ(O("obj_emptystamp_game").Alpha(), 0);
  EXPECT_EQ(rt.device().drag_mode, "none");
  Start();
  EXPECT_EQ(B(), kept);
  // The card carried off its pile went back into it as the close-up closed over the drag.
  EXPECT_FALSE(kept.cards[0]);
  EXPECT_EQ(O("spr_emptystamp_card_1_1").Parent(), "obj_emptystamp_cards_drag");
  EXPECT_EQ(O("spr_emptystamp_card_1_1").Alpha(), 0);
}

}  // namespace
}  // namespace level4_test
