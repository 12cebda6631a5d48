// The mosaic in the source's second stash: swaps along the partner slots, the shortest solution,
// the win, reset and skip, the first stash's copy, and what a save brings back.
#include <map>
#include <queue>
#include <string>
#include <vector>

#include "tests/game/level4/lvl4stash_fixture.h"

namespace level4_test {
namespace {

using game::lvl4stash2;
using Order = lvl4stash2::Order;

// The shortest clicks (slots clicked) that bring the slots of one chain from `from` to the solved
// order, the other slots left alone.
std::vector<int> ShortestFor(const Order& from, int chain_slot) {
  std::vector<int> chain = {chain_slot};
  for (size_t i = 0; i < chain.size(); ++i) {
    const int next = lvl4stash2::pos[static_cast<size_t>(chain[i])].partner;
    bool known = false;
    for (int s : chain) known |= s == next;
    if (!known) chain.push_back(next);
    for (int s = 1; s <= lvl4stash2::kSlots; ++s)
      if (lvl4stash2::pos[static_cast<size_t>(s)].partner == chain[i]) {
        bool seen = false;
        for (int c : chain) seen |= c == s;
        if (!seen) chain.push_back(s);
      }
  }
  auto solved = [&](const Order& o) {
    for (int s : chain)
      if (o[static_cast<size_t>(s)] != lvl4stash2::win[static_cast<size_t>(s)]) return false;
    return true;
  };
  std::map<Order, std::vector<int>> path{{from, {}}};
  std::queue<Order> todo;
  todo.push(from);
  while (!todo.empty()) {
    const Order o = todo.front();
    todo.pop();
    if (solved(o)) return path[o];
    for (int s : chain) {
      const Order n = lvl4stash2::Swapped(o, s);
      if (path.count(n)) continue;
      path[n] = path[o];
      path[n].push_back(s);
      todo.push(n);
    }
  }
  return {-1};
}

TEST(MosaicRules, TheStartNeedsSixteenSwapsAndNoSwapLeavesItsChain) {
  std::vector<size_t> lengths;
  for (int first : {1, 2, 3, 4, 5}) lengths.push_back(ShortestFor(lvl4stash2::start, first).size());
  EXPECT_EQ(lengths, (std::vector<size_t>{1, 3, 4, 3, 5}));
  // Every partner has the other type: both tiles of a swap turn over.
  for (int s = 1; s <= lvl4stash2::kSlots; ++s)
    EXPECT_NE(lvl4stash2::pos[static_cast<size_t>(s)].type,
              lvl4stash2::pos[static_cast<size_t>(lvl4stash2::pos[static_cast<size_t>(s)].partner)].type)
        << s;
  // In the solved order every tile stands upright.
  for (int s = 1; s <= lvl4stash2::kSlots; ++s)
    EXPECT_EQ(lvl4stash2::Angle(lvl4stash2::win[static_cast<size_t>(s)], s), 0) << s;
}

class MosaicTest : public StashTest {
 protected:
  void Shown(std::vector<std::string> done = {}) {
    done.push_back("use_mosaicpart");
    Host(done);
    OpenUp(Mosaic());
    ASSERT_TRUE(Mosaic().Playing());
    ASSERT_FALSE(Locked());
  }
  rt::Value& Rec() { return Ext()["win_lvl4stash2"]; }
  std::string Tile(int p) { return "spr_lvl4stash_mosaic_" + std::to_string(p); }
  void ClickSlot(int s) { ClickOn(Tile(Mosaic().Current()[static_cast<size_t>(s)]), 0.6); }
};

TEST_F(MosaicTest, TheShortestSolutionPlayedByClicksWinsAndFreesTheStash) {
  Shown();
  for (int first : {1, 2, 3, 4, 5})
    for (int s : ShortestFor(Mosaic().Current(), first)) {
      ASSERT_FALSE(Done("win_lvl4stash2"));
      ClickSlot(s);
    }
  EXPECT_EQ(Mosaic().Current(), lvl4stash2::win);
  // The panel rests, slides aside, and only then the win frees the input.
  EXPECT_TRUE(Locked());
  rt.Advance(2);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Done("win_lvl4stash2"));
  rt.Advance(1.5);
  EXPECT_TRUE(Done("win_lvl4stash2"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(rt.State()["noskipgames"]["win_lvl4stash2"], 1);
  for (const char* free :
       {"obj_lvl4stash_healingtouchleaves", "spr_lvl4stash_needle", "obj_lvl4stash_use_beemedallion"})
    EXPECT_TRUE(O(free).Input()) << free;
  EXPECT_EQ(O("spr_lvl4source_stash_stone_2").Alpha(), 1);
  for (const char* gone : {"obj_lvl4stash_game2", "spr_lvl4source_stash_stone_1", "spr_lvl4stash_mosaic_1"})
    EXPECT_FALSE(Exists(gone)) << gone;
}

TEST_F(MosaicTest, ASwapHoldsTheLockTurnsBothTilesAndFollowsThePartners) {
  Shown();
  // Slot 2 holds tile 7; its partner is slot 8 (tile 4).
  rt.Call([&] { Mosaic().ClickMosaic(7); });
  rt.Advance(0.2);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(O(Tile(7)).Parent(), lvl4stash2::kFly);
  rt.Advance(0.4);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Mosaic().FindInd(7), 8);
  EXPECT_EQ(Mosaic().FindInd(4), 2);
  EXPECT_EQ(O(Tile(7)).Parent(), lvl4stash2::kGame);
  EXPECT_EQ(O(Tile(7)).X(), -102);
  EXPECT_EQ(O(Tile(7)).Y(), -26);
  EXPECT_DOUBLE_EQ(O(Tile(7)).Angle(), 0);  // tile 7 is at home in slot 8's type
  EXPECT_DOUBLE_EQ(O(Tile(4)).Angle(), lvl4stash2::kTurned);
  // Clicked again it goes on to slot 8's partner, slot 7, and turns over.
  Run([&] { Mosaic().ClickMosaic(7); }, 0.6);
  EXPECT_EQ(Mosaic().FindInd(7), 7);
  EXPECT_DOUBLE_EQ(O(Tile(7)).Angle(), lvl4stash2::kTurned);
  // Either tile of slots 1 and 6 swaps the same two.
  Run([&] { Mosaic().ClickMosaic(1); }, 0.6);
  EXPECT_EQ(Mosaic().FindInd(1), 1);
  Run([&] { Mosaic().ClickMosaic(1); }, 0.6);
  EXPECT_EQ(Mosaic().FindInd(1), 6);
  // A click while a swap runs does nothing.
  rt.Call([&] { Mosaic().ClickMosaic(11); });
  rt.Call([&] { Mosaic().ClickMosaic(11); });
  rt.Advance(0.6);
  EXPECT_EQ(Mosaic().FindInd(11), 10);
}

TEST_F(MosaicTest, ResetDoesNothingAtTheStartAndFadesOnlyTheTilesOutOfPlace) {
  Shown();
  Run([&] { Mosaic().Reset(); }, 0.1);
  EXPECT_FALSE(Locked());
  ClickSlot(1);
  Run([&] { Mosaic().Reset(); }, 0.2);
  EXPECT_TRUE(Locked());
  EXPECT_LT(O(Tile(1)).Alpha(), 1);
  EXPECT_EQ(O(Tile(11)).Alpha(), 1);
  EXPECT_EQ(Mosaic().Current(), lvl4stash2::start);  // stored at once
  rt.Advance(1);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(Tile(1)).Alpha(), 1);
  EXPECT_EQ(O(Tile(1)).X(), -189);
  EXPECT_EQ(O(Tile(1)).Y(), -26);
  ClickSlot(1);
  EXPECT_EQ(Mosaic().FindInd(1), 1);
}

TEST_F(MosaicTest, SkipSolvesFromAnyOrderAndCountsNoNoSkipWin) {
  Shown();
  ClickSlot(2);
  Run([&] { Mosaic().Skip(); }, 0.1);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(rt::Num(Rec()["skip"]), 1);
  rt.Advance(4.5);
  EXPECT_TRUE(Done("win_lvl4stash2"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(rt.State()["noskipgames"].contains("win_lvl4stash2"));
}

TEST_F(MosaicTest, TheFirstStashShowsTheStoredOrderAndAClosedMosaicTakesNoClicks) {
  Shown();
  ClickSlot(1);
  rt.Call([&] { Mosaic().PreDrawScene(); });
  EXPECT_EQ(O("spr_lvl4stash_mosaic_2_1").X(), -189);
  EXPECT_EQ(O("spr_lvl4stash_mosaic_2_1").Y(), -26);
  EXPECT_DOUBLE_EQ(O("spr_lvl4stash_mosaic_2_1").Angle(), 0);
  CloseUp(Mosaic());
  Run([&] { Mosaic().ClickMosaic(2); }, 0.6);
  EXPECT_EQ(Mosaic().FindInd(2), 6);
  EXPECT_FALSE(Locked());
  OpenUp(Mosaic());
  Run([&] { Mosaic().ClickMosaic(2); }, 0.6);
  EXPECT_EQ(Mosaic().FindInd(2), 1);
  EXPECT_FALSE(Locked());
}

TEST_F(MosaicTest, BeforeTheMosaicPartsTheTilesArePlacedButNotPlayed) {
  Host({});
  OpenUp(Mosaic());
  EXPECT_FALSE(Mosaic().Playing());
  Run([&] { Mosaic().ClickMosaic(2); }, 0.6);
  EXPECT_EQ(Mosaic().FindInd(2), 1);
  EXPECT_EQ(O(Tile(2)).X(), -189);
}

TEST_F(MosaicTest, AStoredSolvedOrderWinsOnOpening) {
  Host({"use_mosaicpart"});
  rt.Call([&] {
    rt::Value list = rt::Value::array();
    for (int s = 1; s <= lvl4stash2::kSlots; ++s) list.push_back(lvl4stash2::win[static_cast<size_t>(s)]);
    Rec()["state"] = list;
  });
  OpenUp(Mosaic());
  rt.Advance(3.5);
  EXPECT_TRUE(Done("win_lvl4stash2"));
  EXPECT_FALSE(Locked());
}

class MosaicDamagedTest : public MosaicTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MosaicDamagedTest, ADamagedSaveStartsTheMosaicAfresh) {
  Saved({"use_mosaicpart"});
  Ext()["win_lvl4stash2"] = {{"done", 0}, {"start", 1}, {"skip", 0}, {"state", rt::Value::parse(GetParam())}};
  rt.profiles().SaveAll();
  Shown();
  EXPECT_TRUE(rt.trace().Contains("the saved mosaic is out of range")) << GetParam();
  EXPECT_EQ(Mosaic().Current(), lvl4stash2::start);
  EXPECT_EQ(Rec()["state"].size(), 21u);
  EXPECT_EQ(O(Tile(2)).X(), -189);
}

INSTANTIATE_TEST_SUITE_P(Saves, MosaicDamagedTest,
                         ::testing::Values("{}", "[2,7,11]",
                                           // a tile twice, one out of range, a text
                                           "[2,2,11,17,21,1,6,4,8,5,10,16,15,19,3,9,12,14,13,18,20]",
                                           "[2,7,11,17,21,1,6,4,8,5,10,16,15,19,3,9,12,14,13,18,22]",
                                           "[\"2\",7,11,17,21,1,6,4,8,5,10,16,15,19,3,9,12,14,13,18,20]",
                                           // tiles 1 and 7 traded across chains: no swap could ever solve it
                                           "[2,1,11,17,21,7,6,4,8,5,10,16,15,19,3,9,12,14,13,18,20]"),
                         [](const auto& param) { return std::to_string(param.index); });

}  // namespace
}  // namespace level4_test
